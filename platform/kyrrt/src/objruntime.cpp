// The runtime half of the object base: counts, interface lists, weak shared data, live registry.
#include <dlfcn.h>

#include <bit>
#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "KyrObjRuntime.h"

namespace {

struct IIDEntry {
  GUID iid;
  ptrdiff_t offset;
};
using IIDVector = std::vector<IIDEntry>;

IIDVector* entries(const KyrIIDList* list) { return list ? static_cast<IIDVector*>(list->m_pImpl) : nullptr; }

bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// An open-addressing table keyed by address (0 is never a key), linear probing with backward-shift
// deletion, no node to allocate or chase: every base object enters and leaves the registry.
template <class V>
class AddressTable {
 public:
  V* find(uintptr_t key) {
    if (m_slots.empty()) return nullptr;
    for (size_t i = home(key);; i = (i + 1) & mask()) {
      if (m_slots[i].key == key) return &m_slots[i].value;
      if (!m_slots[i].key) return nullptr;
    }
  }
  // The entry of key, default-made when new.
  V& at(uintptr_t key) {
    if ((m_size + 1) * 2 > m_slots.size()) grow();
    size_t i = home(key);
    for (; m_slots[i].key; i = (i + 1) & mask())
      if (m_slots[i].key == key) return m_slots[i].value;
    m_slots[i].key = key;
    m_slots[i].value = V();
    ++m_size;
    return m_slots[i].value;
  }
  void erase(uintptr_t key) {
    if (m_slots.empty()) return;
    size_t hole = home(key);
    for (; m_slots[hole].key != key; hole = (hole + 1) & mask())
      if (!m_slots[hole].key) return;
    // Pulls back each later entry of the run whose home is not between the hole and itself.
    for (size_t j = (hole + 1) & mask(); m_slots[j].key; j = (j + 1) & mask()) {
      if (((j - home(m_slots[j].key)) & mask()) >= ((j - hole) & mask())) {
        m_slots[hole] = std::move(m_slots[j]);
        hole = j;
      }
    }
    m_slots[hole].key = 0;
    m_slots[hole].value = V();
    --m_size;
  }
  size_t size() const { return m_size; }

 private:
  struct Slot {
    uintptr_t key = 0;
    V value{};
  };
  size_t mask() const { return m_slots.size() - 1; }
  // Pages land at random, addresses of one page side by side: objects made one after another
  // then share the table's cache lines, where a fully mixed hash costs a memory miss each.
  size_t home(uintptr_t key) const {
    const size_t page = size_t((uint64_t(key >> 12) * 0x9E3779B97F4A7C15ull) >> m_shift);
    return (page + ((key >> 3) & 511)) & mask();
  }
  void grow() {
    std::vector<Slot> old = std::move(m_slots);
    const size_t capacity = old.empty() ? 1024 : old.size() * 2;
    m_slots = std::vector<Slot>(capacity);
    m_shift = 64 - unsigned(std::countr_zero(capacity));
    for (Slot& s : old) {
      if (!s.key) continue;
      size_t i = home(s.key);
      while (m_slots[i].key) i = (i + 1) & mask();
      m_slots[i] = std::move(s);
    }
  }

  std::vector<Slot> m_slots;
  size_t m_size = 0;
  unsigned m_shift = 64;
};

// What the registry knows of one live base part. Most objects register a handful of addresses:
// those stay inline, so entering allocates nothing of its own.
struct LiveObject {
  static constexpr size_t kInline = 6;
  uintptr_t blockStart = 0;
  uintptr_t blockEnd = 0;
  uintptr_t inlineAddresses[kInline] = {};
  size_t count = 0;
  std::vector<uintptr_t> more;

  bool has(uintptr_t a) const {
    for (size_t i = 0; i < count && i < kInline; ++i)
      if (inlineAddresses[i] == a) return true;
    for (uintptr_t m : more)
      if (m == a) return true;
    return false;
  }
  void add(uintptr_t a) {
    if (count < kInline)
      inlineAddresses[count] = a;
    else
      more.push_back(a);
    ++count;
  }
  template <class F>
  void each(F f) const {
    for (size_t i = 0; i < count && i < kInline; ++i) f(inlineAddresses[i]);
    for (uintptr_t m : more) f(m);
  }
};

class LiveRegistry {
 public:
  void pending(uintptr_t start, size_t size) {
    std::lock_guard lock(m_mutex);
    m_pending[start] = start + size;
  }
  void dropped(uintptr_t start) {
    std::lock_guard lock(m_mutex);
    m_pending.erase(start);
  }
  void enter(uintptr_t part, size_t partSize) {
    std::lock_guard lock(m_mutex);
    LiveObject& rec = m_objects.at(part);
    if (rec.count || rec.blockEnd) return;  // entered already (a base part entered twice)
    addAddress(rec, part);
    // A pending block that holds the part is the object's own: claim it. An object built inside
    // another live object finds its container's block claimed already and keeps its addresses only.
    if (m_pending.empty()) return;
    auto it = m_pending.upper_bound(part);
    if (it != m_pending.begin()) {
      --it;
      if (part >= it->first && part + (partSize ? partSize : 1) <= it->second) {
        rec.blockStart = it->first;
        rec.blockEnd = it->second;
        m_blocks[it->first] = it->second;
        m_pending.erase(it);
      }
    }
  }
  void address(uintptr_t part, uintptr_t address) {
    std::lock_guard lock(m_mutex);
    LiveObject* rec = m_objects.find(part);
    if (!rec || rec->has(address)) return;
    addAddress(*rec, address);
  }
  void leave(uintptr_t part) {
    std::lock_guard lock(m_mutex);
    LiveObject* rec = m_objects.find(part);
    if (!rec) return;
    rec->each([this](uintptr_t a) {
      if (int* n = m_exact.find(a); n && --*n <= 0) m_exact.erase(a);
    });
    if (rec->blockEnd) m_blocks.erase(rec->blockStart);
    m_objects.erase(part);
  }
  bool live(uintptr_t p) {
    std::lock_guard lock(m_mutex);
    if (m_exact.find(p)) return true;
    auto it = m_blocks.upper_bound(p);
    if (it == m_blocks.begin()) return false;
    --it;
    return p >= it->first && p < it->second;
  }
  int64_t count() {
    std::lock_guard lock(m_mutex);
    return int64_t(m_objects.size());
  }

 private:
  void addAddress(LiveObject& rec, uintptr_t a) {
    rec.add(a);
    ++m_exact.at(a);
  }

  std::mutex m_mutex;
  std::map<uintptr_t, uintptr_t> m_pending;  // start -> end, made but not yet constructed
  std::map<uintptr_t, uintptr_t> m_blocks;   // start -> end, claimed by a live object
  AddressTable<int> m_exact;
  AddressTable<LiveObject> m_objects;
};

// Never destroyed: objects with static storage may leave the registry after this library's
// static data is gone.
LiveRegistry& registry() {
  static LiveRegistry* s_registry = new LiveRegistry();
  return *s_registry;
}

}  // namespace

extern "C" {

LONG kyrObjAddRef(LONG* count) {
  if (!count) return 0;
  if (*count <= 0) return *count;
  return ++*count;
}

LONG kyrObjRelease(LONG* count) {
  if (!count) return 0;
  if (*count <= 0) return *count;
  return --*count;
}

void kyrIIDListInit(KyrIIDList* list) {
  if (list) list->m_pImpl = new IIDVector();
}

void kyrIIDListCopy(KyrIIDList* dst, const KyrIIDList* src) {
  IIDVector* to = entries(dst);
  const IIDVector* from = entries(src);
  if (!to || to == from) return;
  if (from)
    *to = *from;
  else
    to->clear();
}

void kyrIIDListDestroy(KyrIIDList* list) {
  if (!list) return;
  delete entries(list);
  list->m_pImpl = nullptr;
}

void kyrIIDListRegister(KyrIIDList* list, const GUID* iid, ptrdiff_t offset) {
  IIDVector* v = entries(list);
  if (!v || !iid) return;
  for (IIDEntry& e : *v) {
    if (sameGuid(e.iid, *iid)) {
      e.offset = offset;
      return;
    }
  }
  v->push_back({*iid, offset});
}

bool kyrIIDListRemove(KyrIIDList* list, const GUID* iid) {
  IIDVector* v = entries(list);
  if (!v || !iid) return false;
  for (auto it = v->begin(); it != v->end(); ++it) {
    if (sameGuid(it->iid, *iid)) {
      v->erase(it);
      return true;
    }
  }
  return false;
}

int32_t kyrIIDListCount(const KyrIIDList* list) {
  const IIDVector* v = entries(list);
  return v ? int32_t(v->size()) : 0;
}

bool kyrIIDListAt(const KyrIIDList* list, int32_t index, GUID* iid, ptrdiff_t* offset) {
  const IIDVector* v = entries(list);
  if (!v || index < 0 || size_t(index) >= v->size()) return false;
  if (iid) *iid = (*v)[size_t(index)].iid;
  if (offset) *offset = (*v)[size_t(index)].offset;
  return true;
}

bool kyrIIDListFind(const KyrIIDList* list, const GUID* iid, ptrdiff_t* offset) {
  const IIDVector* v = entries(list);
  if (!v || !iid) return false;
  for (const IIDEntry& e : *v) {
    if (sameGuid(e.iid, *iid)) {
      if (offset) *offset = e.offset;
      return true;
    }
  }
  return false;
}

void kyrLiveBlockPending(const void* block, size_t size) {
  if (block && size) registry().pending(reinterpret_cast<uintptr_t>(block), size);
}
void kyrLiveBlockDropped(const void* block) {
  if (block) registry().dropped(reinterpret_cast<uintptr_t>(block));
}
void kyrLiveObjectEnter(const void* part, size_t partSize) {
  if (part) registry().enter(reinterpret_cast<uintptr_t>(part), partSize);
}
void kyrLiveObjectAddress(const void* part, const void* address) {
  if (part && address) registry().address(reinterpret_cast<uintptr_t>(part), reinterpret_cast<uintptr_t>(address));
}
void kyrLiveObjectLeave(const void* part) {
  if (part) registry().leave(reinterpret_cast<uintptr_t>(part));
}
bool kyrIsLiveObject(const void* p) { return p && registry().live(reinterpret_cast<uintptr_t>(p)); }
int64_t kyrLiveObjectCount() { return registry().count(); }

HMODULE kyrModuleToken(int which) {
  if (which != 0) return nullptr;
  Dl_info info{};
  if (!dladdr(__builtin_return_address(0), &info)) return nullptr;
  return info.dli_fbase;
}

bool kyrDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 10, "TracerPid:") == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  }
  return false;
}

void kyrBreakIfDebugged() {
  if (kyrDebuggerAttached()) std::raise(SIGTRAP);
}

}  // extern "C"

KyWeakPtrSharedData::KyWeakPtrSharedData(int flags) : m_nFlags(flags), m_bAlive(1) {}
KyWeakPtrSharedData::~KyWeakPtrSharedData() { m_bAlive = 0; }
bool KyWeakPtrSharedData::IsAlive() const { return m_bAlive != 0; }
void KyWeakPtrSharedData::SetDead() { m_bAlive = 0; }
