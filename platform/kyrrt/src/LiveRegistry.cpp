// The registry of live objects outside the object heap: exact addresses of objects on the stack,
// inside other objects or in static storage, and claimed blocks of other allocations.
#include "LiveRegistry.h"

#include <bit>
#include <mutex>
#include <vector>

namespace kyr::live {

namespace {

// An open-addressing table keyed by address (0 is never a key), linear probing with backward-shift
// deletion, no node to allocate or chase.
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
  // Lines of 64 bytes land at random, the addresses of one line side by side. Hashing whole pages
  // or regions to neighbouring slots piled the densely packed heap into long probe runs.
  size_t home(uintptr_t key) const {
    const size_t line = size_t((uint64_t(key >> 6) * 0x9E3779B97F4A7C15ull) >> m_shift);
    return (line + ((key >> 3) & 7)) & mask();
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

constexpr uintptr_t kPage = 4096;
constexpr uint32_t kNoRecord = ~uint32_t(0);

// What the registry knows of one heap page: how many records registered each aligned address in
// it, which base parts live in it, and which claimed blocks touch it. Objects made one after
// another share a page, so the registry's work for them stays in a few cache lines, where one
// table over all addresses costs a memory miss per call.
struct PageInfo {
  static constexpr size_t kSlots = 4096 / 8;
  uint16_t counts[kSlots] = {};
  uint32_t used = 0;  // nonzero counts, parts and blocks: the page is dropped at zero
  std::vector<std::pair<uint32_t, uint32_t>> parts;  // (offset in the page, record)
  std::vector<uint32_t> blocks;                      // records whose block touches the page
};

class LiveRegistry {
 public:
  void pending(uintptr_t start, size_t size) {
    std::lock_guard lock(m_mutex);
    for (auto& b : m_pending)
      if (b.first == start) {
        b.second = start + size;
        return;
      }
    m_pending.emplace_back(start, start + size);
  }
  void dropped(uintptr_t start) {
    std::lock_guard lock(m_mutex);
    for (size_t i = m_pending.size(); i-- > 0;)
      if (m_pending[i].first == start) {
        m_pending.erase(m_pending.begin() + ptrdiff_t(i));
        return;
      }
  }
  void enter(uintptr_t part, size_t partSize) {
    std::lock_guard lock(m_mutex);
    if (recordOf(part) != kNoRecord) return;  // entered already (a base part entered twice)
    const uint32_t index = newRecord();
    setRecord(part, index);
    LiveObject& rec = m_records[index];
    m_lastPart = part;
    m_lastRecord = index;
    rec.add(part);
    addExact(part);
    // A pending block that holds the part is the object's own: claim it. An object built inside
    // another live object finds its container's block claimed already and keeps its addresses only.
    // The newest pending block is nearly always the one.
    const uintptr_t partEnd = part + (partSize ? partSize : 1);
    for (size_t i = m_pending.size(); i-- > 0;) {
      const auto [start, end] = m_pending[i];
      if (part < start || partEnd > end) continue;
      rec.blockStart = start;
      rec.blockEnd = end;
      m_pending.erase(m_pending.begin() + ptrdiff_t(i));
      for (uintptr_t page = start & ~(kPage - 1); page < end; page += kPage) {
        PageInfo& info = pageAt(page);
        info.blocks.push_back(index);
        ++info.used;
      }
      break;
    }
  }
  void address(uintptr_t part, uintptr_t address) {
    // The part's own address went in when it entered.
    if (address == part) return;
    std::lock_guard lock(m_mutex);
    // An object registers its interfaces right after entering: the newest record answers first.
    const uint32_t index = part == m_lastPart ? m_lastRecord : recordOf(part);
    if (index == kNoRecord) return;
    LiveObject& rec = m_records[index];
    if (rec.has(address)) return;
    rec.add(address);
    addExact(address);
  }
  void leave(uintptr_t part) {
    std::lock_guard lock(m_mutex);
    const uint32_t index = recordOf(part);
    if (index == kNoRecord) return;
    if (part == m_lastPart) m_lastPart = 0;
    clearRecord(part);
    LiveObject& rec = m_records[index];
    rec.each([this](uintptr_t a) { dropExact(a); });
    for (uintptr_t page = rec.blockStart & ~(kPage - 1); rec.blockEnd && page < rec.blockEnd; page += kPage) {
      PageInfo* info = pageFind(page);
      if (!info) continue;
      for (uint32_t& b : info->blocks)
        if (b == index) {
          b = info->blocks.back();
          info->blocks.pop_back();
          --info->used;
          break;
        }
      release(page, info);
    }
    rec.blockStart = rec.blockEnd = 0;
    rec.count = 0;
    rec.more.clear();
    m_free.push_back(index);
  }
  bool live(uintptr_t p) {
    std::lock_guard lock(m_mutex);
    if (p & 7) {
      if (m_odd.find(p)) return true;
    }
    PageInfo* info = pageFind(p & ~(kPage - 1));
    if (!info) return false;
    if (!(p & 7) && info->counts[slot(p)]) return true;
    for (uint32_t b : info->blocks)
      if (p >= m_records[b].blockStart && p < m_records[b].blockEnd) return true;
    return false;
  }
  int64_t count() {
    std::lock_guard lock(m_mutex);
    return int64_t(m_records.size() - m_free.size());
  }

 private:
  static size_t slot(uintptr_t a) { return size_t((a & (kPage - 1)) >> 3); }

  // The calls for one object mostly land in one page: the last page found answers without a probe.
  PageInfo* pageFind(uintptr_t page) {
    if (page == m_lastPage) return m_pLastInfo;
    PageInfo** info = m_pages.find(page);
    if (!info) return nullptr;
    m_lastPage = page;
    m_pLastInfo = *info;
    return *info;
  }
  PageInfo& pageAt(uintptr_t page) {
    if (page == m_lastPage) return *m_pLastInfo;
    PageInfo*& info = m_pages.at(page);
    if (!info) {
      if (m_spare.empty()) {
        info = new PageInfo();
      } else {
        info = m_spare.back();
        m_spare.pop_back();
      }
    }
    m_lastPage = page;
    m_pLastInfo = info;
    return *info;
  }
  // An emptied page goes back to the spares: its counts are all zero and its lists empty again.
  void release(uintptr_t page, PageInfo* info) {
    if (info->used) return;
    if (page == m_lastPage) m_lastPage = 0;
    m_pages.erase(page);
    m_spare.push_back(info);
  }

  // Addresses that are not pointer-aligned are rare enough for a table of their own.
  void addExact(uintptr_t a) {
    if (a & 7) {
      ++m_odd.at(a);
      return;
    }
    PageInfo& info = pageAt(a & ~(kPage - 1));
    if (info.counts[slot(a)]++ == 0) ++info.used;
  }
  void dropExact(uintptr_t a) {
    if (a & 7) {
      if (int* n = m_odd.find(a); n && --*n <= 0) m_odd.erase(a);
      return;
    }
    const uintptr_t page = a & ~(kPage - 1);
    PageInfo* info = pageFind(page);
    if (!info || !info->counts[slot(a)]) return;
    if (--info->counts[slot(a)] == 0) {
      --info->used;
      release(page, info);
    }
  }
  uint32_t recordOf(uintptr_t part) {
    if (part == m_lastPart) return m_lastRecord;
    if (part & 7) {
      const uint32_t* r = m_oddParts.find(part);
      return r ? *r : kNoRecord;
    }
    PageInfo* info = pageFind(part & ~(kPage - 1));
    // A part's own address is always registered: an unregistered one needs no search.
    if (!info || !info->counts[slot(part)]) return kNoRecord;
    // Newest first: an object registers its interfaces right after it entered.
    const uint32_t offset = uint32_t(part & (kPage - 1));
    for (size_t i = info->parts.size(); i-- > 0;)
      if (info->parts[i].first == offset) return info->parts[i].second;
    return kNoRecord;
  }
  void setRecord(uintptr_t part, uint32_t index) {
    if (part & 7) {
      m_oddParts.at(part) = index;
      return;
    }
    PageInfo& info = pageAt(part & ~(kPage - 1));
    info.parts.emplace_back(uint32_t(part & (kPage - 1)), index);
    ++info.used;
  }
  void clearRecord(uintptr_t part) {
    if (part & 7) {
      m_oddParts.erase(part);
      return;
    }
    const uintptr_t page = part & ~(kPage - 1);
    PageInfo* info = pageFind(page);
    if (!info) return;
    const uint32_t offset = uint32_t(part & (kPage - 1));
    for (auto& entry : info->parts)
      if (entry.first == offset) {
        entry = info->parts.back();
        info->parts.pop_back();
        --info->used;
        break;
      }
    release(page, info);
  }
  // Records are reused newest first, so objects made one after another keep theirs close.
  uint32_t newRecord() {
    if (!m_free.empty()) {
      const uint32_t index = m_free.back();
      m_free.pop_back();
      return index;
    }
    m_records.emplace_back();
    return uint32_t(m_records.size() - 1);
  }

  std::mutex m_mutex;
  // Made but not yet constructed: seldom more than a few at once (objects built while building).
  std::vector<std::pair<uintptr_t, uintptr_t>> m_pending;
  AddressTable<PageInfo*> m_pages;
  uintptr_t m_lastPage = 0;  // 0: none (no object lives in page 0)
  PageInfo* m_pLastInfo = nullptr;
  std::vector<PageInfo*> m_spare;
  AddressTable<int> m_odd;
  AddressTable<uint32_t> m_oddParts;
  std::vector<LiveObject> m_records;
  std::vector<uint32_t> m_free;
  uintptr_t m_lastPart = 0;  // the newest entered part still live (0: none)
  uint32_t m_lastRecord = kNoRecord;
};

// Never destroyed: objects with static storage may leave the registry after this library's
// static data is gone.
LiveRegistry& registry() {
  static LiveRegistry* s_registry = new LiveRegistry();
  return *s_registry;
}

}  // namespace

void pending(uintptr_t start, size_t size) { registry().pending(start, size); }
void dropped(uintptr_t start) { registry().dropped(start); }
void enter(uintptr_t part, size_t partSize) { registry().enter(part, partSize); }
void address(uintptr_t part, uintptr_t address) { registry().address(part, address); }
void leave(uintptr_t part) { registry().leave(part); }
bool live(uintptr_t p) { return registry().live(p); }
int64_t count() { return registry().count(); }

}  // namespace kyr::live
