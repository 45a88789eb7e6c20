// KyrMap, the plain chained hash map of the second map header: the hashing, sizing, entry blocks
// and growth of KyrMapEx without the insertion-order view.
#pragma once

#include "kyrcore/kyrhashcore.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class KyrMap : public KyrHashTable<KEY, ARG_KEY, VALUE, ARG_VALUE, KyrMapSites, false> {
  using Base = KyrHashTable<KEY, ARG_KEY, VALUE, ARG_VALUE, KyrMapSites, false>;

 public:
  explicit KyrMap(int64_t nBlockSize = 10) : Base(nBlockSize, false) {}
  KyrMap(const KyrMap& src) : Base(src.m_nBlockSize, false) { *this = src; }

  KyrMap& operator=(const KyrMap& src) {
    if (&src == this) return *this;
    this->RemoveAll();
    this->m_nBlockSize = src.m_nBlockSize;
    this->m_nHashTableSize = src.m_nHashTableSize;
    this->m_fWarned = src.m_fWarned;
    if (src.IsEmpty()) return *this;
    this->InitHashTable(src.m_nHashTableSize, true);
    for (uint32_t b = 0; b < src.m_nHashTableSize; ++b)
      for (auto* p = src.m_pHashTable[b]; p; p = p->pNext) (*this)[p->key] = p->value;
    return *this;
  }

  bool operator==(const KyrMap& other) const {
    if (this->m_nCount != other.m_nCount) return false;
    for (uint32_t b = 0; this->m_pHashTable && b < this->m_nHashTableSize; ++b)
      for (auto* p = this->m_pHashTable[b]; p; p = p->pNext) {
        const VALUE* v = other.PLookup(p->key);
        if (!v || !KyrCompareMapValues(p->value, *v)) return false;
      }
    return true;
  }
};
