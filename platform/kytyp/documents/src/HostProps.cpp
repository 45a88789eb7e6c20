// The shared copies of host properties: one per distinct value, counted, found by value.
#include "HostProps.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace {

size_t bitsOf(double d) {
  uint64_t b = 0;
  std::memcpy(&b, &d, sizeof b);
  return size_t(b);
}

size_t hashOf(const KyHostProps& p) {
  size_t h = std::hash<std::wstring>()(p.m_layer);
  for (size_t part : {std::hash<std::wstring>()(p.m_lineType), size_t(p.m_color), size_t(uint32_t(p.m_lineWeight)),
                      bitsOf(p.m_lineTypeScale), bitsOf(p.m_scale), bitsOf(p.m_unitScale), bitsOf(p.m_visibility)})
    h = (h ^ part) * 0x9E3779B97F4A7C15ull;
  return h;
}

struct EntryHash {
  using is_transparent = void;
  size_t operator()(const KySharedProps::Entry* e) const { return e->hash; }
};
struct EntryEqual {
  bool operator()(const KySharedProps::Entry* a, const KySharedProps::Entry* b) const { return a->value == b->value; }
};

class Pool {
 public:
  KySharedProps::Entry* take(const KyHostProps& value) {
    KySharedProps::Entry probe;
    probe.value = value;
    probe.hash = hashOf(value);
    std::lock_guard lock(m_lock);
    auto it = m_entries.find(&probe);
    KySharedProps::Entry* e = nullptr;
    if (it != m_entries.end()) {
      e = *it;
    } else {
      e = new KySharedProps::Entry();
      e->value = value;
      e->hash = probe.hash;
      m_entries.insert(e);
    }
    // Under the lock, so that a release that saw the count reach zero finds it taken again.
    e->refs.fetch_add(1, std::memory_order_relaxed);
    return e;
  }
  void release(KySharedProps::Entry* e) {
    if (e->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    std::lock_guard lock(m_lock);
    if (e->refs.load(std::memory_order_relaxed) != 0) return;
    m_entries.erase(e);
    delete e;
  }

 private:
  std::mutex m_lock;
  std::unordered_set<KySharedProps::Entry*, EntryHash, EntryEqual> m_entries;
};

// Never destroyed: objects may be released after this library's static data is gone.
Pool& pool() {
  static Pool* p = new Pool();
  return *p;
}

// The defaults are asked for by every new object: one reference kept for the life of the process.
KySharedProps::Entry* defaults() {
  static KySharedProps::Entry* e = pool().take(KyHostProps());
  return e;
}

}  // namespace

KySharedProps::KySharedProps() : m_pEntry(defaults()) { m_pEntry->refs.fetch_add(1, std::memory_order_relaxed); }

KySharedProps::KySharedProps(const KyHostProps& props) : m_pEntry(pool().take(props)) {}

KySharedProps::KySharedProps(const KySharedProps& other) : m_pEntry(other.m_pEntry) {
  m_pEntry->refs.fetch_add(1, std::memory_order_relaxed);
}

KySharedProps& KySharedProps::operator=(const KySharedProps& other) {
  Entry* old = m_pEntry;
  m_pEntry = other.m_pEntry;
  m_pEntry->refs.fetch_add(1, std::memory_order_relaxed);
  pool().release(old);
  return *this;
}

KySharedProps::~KySharedProps() { pool().release(m_pEntry); }
