// The chained hash table behind KyrMapEx and KyrMap: prime bucket counts, entries from blocks
// through a free list, growth by ten when an insertion meets a sixth entry in one chain, and
// (for KyrMapEx) the raw slots that record the insertion order.
#pragma once

#include <cstdint>
#include <new>

#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrhash.h"

// Shared by a map and its raw positions: the positions tell the map whether it may pack, and the
// block outlives the map while a position holds it.
struct KyrRawShared {
  int32_t nRefs;
  bool fMapAlive;
};

// The report sites of one map header.
struct KyrMapExSites {
  static constexpr const char* file = KYRTEMPL;
  static constexpr int ctorRange = 2456, ctorPositive = 2457, initEmpty = 3114, initFreeOld = 3129, initAlloc = 3134,
                       growFree = 3104, newFreeList = 3239, newCount = 3244, freeRaw = 3264, freeCount = 3280,
                       removeAllFree = 3200, chainReport = 3313, nextNoTable = 3473, nextNullPos = 3476,
                       nextNotFound = 3484;
};
struct KyrMapSites {
  static constexpr const char* file = "KyrMapHeader.h";
  static constexpr int ctorRange = 162, ctorPositive = 163, initEmpty = 530, initFreeOld = 545, initAlloc = 550,
                       growFree = 520, newFreeList = 627, newCount = 632, freeRaw = 0, freeCount = 651,
                       removeAllFree = 594, chainReport = 684, nextNoTable = 845, nextNullPos = 848,
                       nextNotFound = 856;
};

// Value equality for map comparison; value types without == are counted equal after a report.
template <class V>
inline bool KyrCompareMapValues(const V& a, const V& b) {
  if constexpr (requires { bool(a == b); }) {
    return bool(a == b);
  } else {
    kyrCheck(false, "KyrMapHeader.h", 919, "((((HRESULT)(((HRESULT)0x8000FFFFL))) < 0))");
    return true;
  }
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class SITES, bool RAW>
class KyrHashTable {
 public:
  using Traits = KyrKeyTraits<KEY, ARG_KEY>;

  struct CAssoc {
    CAssoc* pNext;
    uint32_t nBucket;  // all ones while free
    int32_t rawIndex;  // slot in the raw arrays, -1 when none
    union {
      KEY key;
    };
    union {
      VALUE value;
    };
    CAssoc() {}
    ~CAssoc() {}
  };

  explicit KyrHashTable(int64_t nBlockSize = 10, bool fRawAccess = false) {
    if (!kyrCheck(nBlockSize < 0x100000000LL, SITES::file, SITES::ctorRange, "(nBlockSize)<0x100000000L"))
      nBlockSize = 10;
    // A block size that is not positive would give no entries: the map works with 10 instead.
    if (!kyrCheck(nBlockSize > 0, SITES::file, SITES::ctorPositive, "(nBlockSize > 0)")) nBlockSize = 10;
    m_nBlockSize = int32_t(std::min<int64_t>(nBlockSize, INT32_MAX));
    if constexpr (RAW) {
      m_fRawAccessEnabled = fRawAccess;
      m_pRawShared = newShared();
    }
  }
  ~KyrHashTable() {
    if constexpr (RAW) {
      if (m_pRawShared && m_pRawShared->nRefs != 0)
        m_pRawShared->fMapAlive = false;  // the last position frees it
      else
        kyrFree(m_pRawShared, SITES::file, 0);
      m_pRawShared = nullptr;
    }
    RemoveAll();
  }
  KyrHashTable(const KyrHashTable&) = delete;
  KyrHashTable& operator=(const KyrHashTable&) = delete;

  int32_t GetCount() const { return m_nCount; }
  int32_t GetSize() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }
  uint32_t GetHashTableSize() const { return m_nHashTableSize; }
  bool HasHashTable() const { return m_pHashTable != nullptr; }

  bool Lookup(ARG_KEY key, VALUE& rValue) const {
    uint32_t nBucket;
    const CAssoc* p = findAssoc(key, nBucket);
    if (!p) return false;
    rValue = p->value;
    return true;
  }
  bool Exist(ARG_KEY key) const {
    uint32_t nBucket;
    return findAssoc(key, nBucket) != nullptr;
  }
  // Address of the value of key, or null; never grows the table.
  VALUE* PLookup(ARG_KEY key) {
    uint32_t nBucket;
    CAssoc* p = const_cast<CAssoc*>(findAssoc(key, nBucket));
    return p ? &p->value : nullptr;
  }
  const VALUE* PLookup(ARG_KEY key) const {
    uint32_t nBucket;
    const CAssoc* p = findAssoc(key, nBucket);
    return p ? &p->value : nullptr;
  }

  VALUE& operator[](ARG_KEY key) { return insert(key)->value; }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  bool RemoveKey(ARG_KEY key) {
    if (!m_pHashTable) return false;
    const uint32_t nBucket = Traits::hash(key) % m_nHashTableSize;
    for (CAssoc** pp = &m_pHashTable[nBucket]; *pp; pp = &(*pp)->pNext) {
      if (Traits::equal((*pp)->key, key)) {
        CAssoc* p = *pp;
        *pp = p->pNext;
        freeAssoc(p);
        return true;
      }
    }
    return false;
  }

  void RemoveAll() {
    if (!m_pHashTable) return;
    CAssoc** table = m_pHashTable;
    const uint32_t size = m_nHashTableSize;
    void* blocks = m_pBlocks;
    m_pHashTable = nullptr;
    m_nCount = 0;
    m_pFreeList = nullptr;
    m_pBlocks = nullptr;
    if constexpr (RAW) {
      m_nHoles = 0;
      m_KP.RemoveAll();
      m_VP.RemoveAll();
    }
    for (uint32_t b = 0; b < size; ++b)
      for (CAssoc* p = table[b]; p; p = p->pNext) {
        if (!m_fKeysOnly) p->value.~VALUE();
        p->key.~KEY();
        p->rawIndex = -1;
      }
    kyrFree(table, SITES::file, SITES::removeAllFree);
    kyrBlockChainRelease(&blocks);
  }

  // Owned object pointers as values: each is deleted, then the map is emptied (also on a throw).
  void DeleteAllValues()
    requires std::is_pointer_v<VALUE>
  {
    try {
      for (uint32_t b = 0; m_pHashTable && b < m_nHashTableSize; ++b)
        for (CAssoc* p = m_pHashTable[b]; p; p = p->pNext) delete p->value;
    } catch (...) {
      RemoveAll();
      throw;
    }
    RemoveAll();
  }

  bool InitHashTable(uint64_t wanted, bool allocNow = true) {
    if (wanted != m_nHashTableSize) {
      if (!kyrCheck(IsEmpty(), SITES::file, SITES::initEmpty, "(IsEmpty())")) return false;
      wanted = _fitHashTableSizeToSimpleNum(wanted);
    }
    if (wanted == m_nHashTableSize && (!allocNow || m_pHashTable)) return m_pHashTable != nullptr && allocNow;
    m_nHashTableSize = uint32_t(wanted);
    kyrFree(m_pHashTable, SITES::file, SITES::initFreeOld);
    m_pHashTable = nullptr;
    if (!allocNow) return false;
    m_pHashTable = static_cast<CAssoc**>(kyrAlloc(sizeof(CAssoc*) * m_nHashTableSize, SITES::file, SITES::initAlloc));
    std::memset(static_cast<void*>(m_pHashTable), 0, sizeof(CAssoc*) * m_nHashTableSize);
    return true;
  }

  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : KYR_BEFORE_START_POSITION; }

  // The entry at the position in bucket order; the position moves on (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (const CAssoc* p = nextAssoc(rNextPosition)) {
      rKey = p->key;
      rValue = p->value;
    }
  }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey) const {
    if (const CAssoc* p = nextAssoc(rNextPosition)) rKey = p->key;
  }
  void GetNextAssoc(POSITION& rNextPosition, const KEY*& pKey, VALUE*& pValue) {
    pKey = nullptr;
    pValue = nullptr;
    if (CAssoc* p = const_cast<CAssoc*>(nextAssoc(rNextPosition))) {
      pKey = &p->key;
      pValue = &p->value;
    }
  }

 protected:
  static KyrRawShared* newShared() {
    auto* s = static_cast<KyrRawShared*>(kyrAlloc(sizeof(KyrRawShared), SITES::file, 0));
    s->nRefs = 0;
    s->fMapAlive = true;
    return s;
  }

  const CAssoc* findAssoc(ARG_KEY key, uint32_t& nBucket) const {
    nBucket = Traits::hash(key) % m_nHashTableSize;
    if (!m_pHashTable) return nullptr;
    for (const CAssoc* p = m_pHashTable[nBucket]; p; p = p->pNext)
      if (Traits::equal(p->key, key)) return p;
    return nullptr;
  }

  // The insertion's search: meeting a sixth entry in one chain grows the table and searches again.
  CAssoc* findForInsert(ARG_KEY key, uint32_t& nBucket) {
    nBucket = Traits::hash(key) % m_nHashTableSize;
    if (!m_pHashTable) return nullptr;
    int passed = 0;
    for (CAssoc* p = m_pHashTable[nBucket]; p; p = p->pNext) {
      if (passed == 5) {
        if (growHashTable()) return findForInsert(key, nBucket);
        if (!m_fWarned) {
          m_fWarned = true;
          kyrDebugReportA("Increase size of hash table or optimize KyrHashKey function", kyrFlagsReport,
                          kyrColourAlarm, SITES::file, SITES::chainReport);
        }
      }
      if (Traits::equal(p->key, key)) return p;
      ++passed;
    }
    return nullptr;
  }

  bool growHashTable() {
    if (!m_pHashTable) return false;
    const uint32_t newSize = _fitHashTableSizeToSimpleNum(uint64_t(m_nHashTableSize) * 10);
    if (newSize == m_nHashTableSize) return false;
    CAssoc** oldTable = m_pHashTable;
    const uint32_t oldSize = m_nHashTableSize;
    auto* table = static_cast<CAssoc**>(kyrAlloc(sizeof(CAssoc*) * newSize, SITES::file, SITES::initAlloc));
    std::memset(static_cast<void*>(table), 0, sizeof(CAssoc*) * newSize);
    for (uint32_t b = 0; b < oldSize; ++b) {
      for (CAssoc* p = oldTable[b]; p;) {
        CAssoc* next = p->pNext;
        const uint32_t nb = Traits::hash(p->key) % newSize;
        p->nBucket = nb;
        p->pNext = table[nb];
        table[nb] = p;
        p = next;
      }
    }
    m_pHashTable = table;
    m_nHashTableSize = newSize;
    kyrFree(oldTable, SITES::file, SITES::growFree);
    return true;
  }

  CAssoc* insert(ARG_KEY key) {
    uint32_t nBucket;
    if (CAssoc* p = findForInsert(key, nBucket)) return p;
    if (!m_pHashTable) {
      InitHashTable(m_nHashTableSize, true);
      nBucket = Traits::hash(key) % m_nHashTableSize;
    }
    CAssoc* p = newAssoc(key);
    p->nBucket = nBucket;
    p->pNext = m_pHashTable[nBucket];
    m_pHashTable[nBucket] = p;
    return p;
  }

  CAssoc* newAssoc(ARG_KEY key) {
    if (!m_pFreeList) {
      if (void* block = kyrBlockChainAlloc(&m_pBlocks, size_t(m_nBlockSize), sizeof(CAssoc))) {
        auto* entries = reinterpret_cast<CAssoc*>(static_cast<char*>(block) + kyrBlockChainHeader);
        for (int32_t i = m_nBlockSize - 1; i >= 0; --i) {
          CAssoc* e = ::new (static_cast<void*>(entries + i)) CAssoc;
          e->nBucket = ~0u;
          e->rawIndex = -1;
          e->pNext = m_pFreeList;
          m_pFreeList = e;
        }
      }
    }
    // No block to be had: nothing is written, the insertion fails as out of memory.
    if (!kyrCheck(m_pFreeList != nullptr, SITES::file, SITES::newFreeList, "(m_pFreeList != 0)"))
      kyrOutOfMemory(SITES::file, SITES::newFreeList);
    CAssoc* p = m_pFreeList;
    ::new (static_cast<void*>(std::addressof(p->key))) KEY();
    try {
      p->key = key;
      if constexpr (RAW) {
        if (m_fRawAccessEnabled) {
          m_KP.Add(&p->key);
          if (!m_fKeysOnly) {
            try {
              m_VP.Add(&p->value);
            } catch (...) {
              m_KP.RemoveLast();
              throw;
            }
          }
        }
      }
    } catch (...) {
      p->key.~KEY();
      throw;
    }
    m_pFreeList = p->pNext;
    ++m_nCount;
    kyrCheck(m_nCount > 0, SITES::file, SITES::newCount, "(m_nCount > 0)");
    if (!m_fKeysOnly) ::new (static_cast<void*>(std::addressof(p->value))) VALUE();
    p->rawIndex = -1;
    if constexpr (RAW)
      if (m_fRawAccessEnabled) p->rawIndex = m_KP.GetSize() - 1;
    return p;
  }

  void freeAssoc(CAssoc* p) {
    if constexpr (RAW) {
      if (m_fRawAccessEnabled) {
        if (kyrCheck(p->rawIndex >= 0 && p->rawIndex < m_KP.GetSize(), SITES::file, SITES::freeRaw,
                     "(pAssoc->rawIndex >= 0 && pAssoc->rawIndex < m_KP.GetSize())")) {
          m_KP[p->rawIndex] = nullptr;
          if (!m_fKeysOnly) m_VP[p->rawIndex] = nullptr;
          ++m_nHoles;
        }
      }
    }
    if (!m_fKeysOnly) p->value.~VALUE();
    p->key.~KEY();
    p->rawIndex = -1;
    p->nBucket = ~0u;
    p->pNext = m_pFreeList;
    m_pFreeList = p;
    --m_nCount;
    kyrCheck(m_nCount >= 0, SITES::file, SITES::freeCount, "(m_nCount >= 0)");
    if (m_nCount == 0) RemoveAll();
  }

  const CAssoc* nextAssoc(POSITION& pos) const {
    if (!kyrCheck(m_pHashTable != nullptr, SITES::file, SITES::nextNoTable, "(m_pHashTable != 0)")) return nullptr;
    const CAssoc* p = reinterpret_cast<const CAssoc*>(pos);
    if (!kyrCheck(p != nullptr, SITES::file, SITES::nextNullPos, "(pAssocRet != 0)")) return nullptr;
    if (pos == KYR_BEFORE_START_POSITION) {
      p = nullptr;
      for (uint32_t b = 0; b < m_nHashTableSize && !p; ++b) p = m_pHashTable[b];
      if (!kyrCheck(p != nullptr, SITES::file, SITES::nextNotFound, "(pAssocRet != 0)")) {
        pos = nullptr;
        return nullptr;
      }
    }
    const CAssoc* next = p->pNext;
    for (uint32_t b = p->nBucket + 1; !next && b < m_nHashTableSize; ++b) next = m_pHashTable[b];
    pos = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
    return p;
  }

  CAssoc** m_pHashTable = nullptr;
  uint32_t m_nHashTableSize = kyrHashDefaultSize;
  int32_t m_nCount = 0;
  CAssoc* m_pFreeList = nullptr;
  void* m_pBlocks = nullptr;
  int32_t m_nBlockSize = 10;
  int32_t m_nHoles = 0;
  bool m_fRawAccessEnabled = false;
  KyrRawShared* m_pRawShared = nullptr;
  KyrArray<KEY*, KEY*> m_KP;
  KyrArray<VALUE*, VALUE*> m_VP;
  bool m_fWarned = false;
  bool m_fKeysOnly = false;
};
