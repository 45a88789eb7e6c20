// A flat open-addressing index from work ids to objects.
// Opening a drawing fills it with one random id per object: a node-based map pays an allocation
// and a cache miss or two per insert, this pays one probe into a single array.
#pragma once

#include <sys/mman.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "wincompat/wincompat.h"

template <class T>
class KyGuidTable {
 public:
  T* find(const GUID& id) const {
    if (m_slots.empty()) return nullptr;
    const Key k = keyOf(id);
    for (size_t i = home(k);; i = (i + 1) & mask()) {
      const Slot& s = m_slots[i];
      if (!s.value) return nullptr;
      if (s.key.lo == k.lo && s.key.hi == k.hi) return s.value;
    }
  }
  bool contains(const GUID& id) const { return find(id) != nullptr; }
  // Starts loading the slot of id, so that a later find or set of it does not wait on memory.
  [[gnu::always_inline]] void prefetch(const GUID& id) const {
    if (!m_slots.empty()) __builtin_prefetch(&m_slots[home(keyOf(id))], 1);
  }
  // Sets or replaces the entry of id; a null value removes it.
  void set(const GUID& id, T* value) {
    if (!value) {
      erase(id);
      return;
    }
    if ((m_size + 1) * 2 > m_slots.size()) rehash(m_slots.empty() ? kMinSlots : m_slots.size() * 2);
    const Key k = keyOf(id);
    size_t i = home(k);
    for (; m_slots[i].value; i = (i + 1) & mask()) {
      if (m_slots[i].key.lo == k.lo && m_slots[i].key.hi == k.hi) {
        m_slots[i].value = value;
        return;
      }
    }
    m_slots[i] = Slot{k, value};
    ++m_size;
  }
  void erase(const GUID& id) {
    if (m_slots.empty()) return;
    const Key k = keyOf(id);
    size_t hole = home(k);
    for (; !(m_slots[hole].key.lo == k.lo && m_slots[hole].key.hi == k.hi); hole = (hole + 1) & mask())
      if (!m_slots[hole].value) return;
    if (!m_slots[hole].value) return;
    // Pulls back each later entry of the run whose home is not between the hole and itself.
    for (size_t j = (hole + 1) & mask(); m_slots[j].value; j = (j + 1) & mask()) {
      if (((j - home(m_slots[j].key)) & mask()) >= ((j - hole) & mask())) {
        m_slots[hole] = m_slots[j];
        hole = j;
      }
    }
    m_slots[hole] = Slot{};
    --m_size;
  }
  // Room for count entries in all, so filling that many never rehashes.
  void reserve(size_t count) {
    size_t want = kMinSlots;
    while (want < count * 2) want *= 2;
    if (want > m_slots.size()) rehash(want);
  }
  // Gives back the room of entries gone (a large drawing closed), keeping room for those left.
  void shrink() {
    size_t want = kMinSlots;
    while (want < m_size * 2) want *= 2;
    if (want * 4 <= m_slots.size()) rehash(want);
  }
  void clear() {
    m_slots.release();
    m_size = 0;
    m_shift = 64;
  }
  size_t size() const { return m_size; }

 private:
  static constexpr size_t kMinSlots = 16;
  struct Key {
    uint64_t lo = 0, hi = 0;
  };
  // An empty slot is one without a value, so the all-zero id is a key like any other.
  struct Slot {
    Key key;
    T* value = nullptr;
  };
  static Key keyOf(const GUID& id) {
    static_assert(sizeof(GUID) == 16);
    Key k;
    std::memcpy(&k.lo, &id, 8);
    std::memcpy(&k.hi, reinterpret_cast<const char*>(&id) + 8, 8);
    return k;
  }
  size_t mask() const { return m_slots.size() - 1; }
  // Both words mixed: made ids may differ in either half only.
  size_t home(const Key& k) const {
    return size_t(((k.lo ^ (k.hi * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void rehash(size_t capacity) {
    SlotArray old = std::move(m_slots);
    m_slots = SlotArray(capacity);
    m_shift = 64 - unsigned(std::countr_zero(capacity));
    for (const Slot& s : old) {
      if (!s.value) continue;
      size_t i = home(s.key);
      while (m_slots[i].value) i = (i + 1) & mask();
      m_slots[i] = s;
    }
  }

  // The slots, zeroed. A table of a large drawing lies on huge pages where the system gives them:
  // its probes go to random places, and on small pages nearly each one would miss the address
  // cache as well.
  class SlotArray {
   public:
    SlotArray() = default;
    explicit SlotArray(size_t count) {
      const size_t bytes = count * sizeof(Slot);
      if (bytes < kHugePage) {
        m_slots = new Slot[count]();
      } else {
        // Twice the room, trimmed to whole huge pages at an aligned start; fresh pages are zero,
        // which is an empty slot.
        m_mapped = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        void* mapped = ::mmap(nullptr, m_mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t base = (start + kHugePage - 1) & ~(kHugePage - 1);
        if (base > start) ::munmap(mapped, base - start);
        if (start + kHugePage > base) ::munmap(reinterpret_cast<void*>(base + m_mapped), start + kHugePage - base);
        ::madvise(reinterpret_cast<void*>(base), m_mapped, MADV_HUGEPAGE);
        m_slots = reinterpret_cast<Slot*>(base);
      }
      m_count = count;
    }
    ~SlotArray() { release(); }
    SlotArray(const SlotArray&) = delete;
    SlotArray& operator=(const SlotArray&) = delete;
    SlotArray(SlotArray&& other) noexcept { *this = std::move(other); }
    SlotArray& operator=(SlotArray&& other) noexcept {
      if (this != &other) {
        release();
        std::swap(m_slots, other.m_slots);
        std::swap(m_count, other.m_count);
        std::swap(m_mapped, other.m_mapped);
      }
      return *this;
    }
    void release() {
      if (m_mapped) ::munmap(m_slots, m_mapped);
      else delete[] m_slots;
      m_slots = nullptr;
      m_count = m_mapped = 0;
    }
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    Slot& operator[](size_t i) { return m_slots[i]; }
    const Slot& operator[](size_t i) const { return m_slots[i]; }
    const Slot* begin() const { return m_slots; }
    const Slot* end() const { return m_slots + m_count; }

   private:
    static constexpr size_t kHugePage = size_t(2) << 20;
    Slot* m_slots = nullptr;
    size_t m_count = 0;
    size_t m_mapped = 0;  // bytes mapped for the slots; 0 when they came from new
  };

  SlotArray m_slots;
  size_t m_size = 0;
  unsigned m_shift = 64;
};
