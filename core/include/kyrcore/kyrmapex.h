// KyrMapEx, the hash map with an optional insertion-order view, its raw positions, and
// KyrHashsetEx, the set built on it.
#pragma once

#include "kyrcore/kyrhashcore.h"

// A walking position over a map's insertion order. Holds one reference on the map's shared block,
// so it may outlive the map (then it may be copied and destroyed, not read with).
struct KyrRawPosition {
  int32_t iLogical = -1;
  int32_t iPhysical = -1;
  int32_t nDirection = 0;
  KyrRawShared* pShared = nullptr;

  KyrRawPosition() = default;
  KyrRawPosition(int32_t logical, int32_t physical, int32_t direction, KyrRawShared* shared)
      : iLogical(logical), iPhysical(physical), nDirection(direction) {
    attach(shared);
  }
  KyrRawPosition(const KyrRawPosition& o) : iLogical(o.iLogical), iPhysical(o.iPhysical), nDirection(o.nDirection) {
    attach(o.pShared);
  }
  KyrRawPosition& operator=(const KyrRawPosition& o) {
    iLogical = o.iLogical;
    iPhysical = o.iPhysical;
    nDirection = o.nDirection;
    if (o.pShared != pShared) {
      release();
      attach(o.pShared);
    }
    return *this;
  }
  ~KyrRawPosition() { release(); }

  void swap(KyrRawPosition& o) {
    std::swap(iLogical, o.iLogical);
    std::swap(iPhysical, o.iPhysical);
    std::swap(nDirection, o.nDirection);
    std::swap(pShared, o.pShared);
  }
  KyrRawPosition& operator++() {
    ++iLogical;
    ++iPhysical;
    nDirection = 1;
    return *this;
  }
  KyrRawPosition operator++(int) {
    KyrRawPosition before(*this);
    ++*this;
    return before;
  }
  KyrRawPosition& operator--() {
    --iLogical;
    --iPhysical;
    nDirection = -1;
    return *this;
  }
  KyrRawPosition operator--(int) {
    KyrRawPosition before(*this);
    --*this;
    return before;
  }
  bool operator<(int64_t n) const { return iLogical < n; }
  bool IsValid() const { return nDirection != 0; }

  void release() {
    if (pShared && --pShared->nRefs == 0 && !pShared->fMapAlive) kyrFree(pShared, KYRTEMPL, 0);
    pShared = nullptr;
  }

 private:
  void attach(KyrRawShared* shared) {
    pShared = shared;
    if (pShared) ++pShared->nRefs;
  }
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class KyrMapEx : public KyrHashTable<KEY, ARG_KEY, VALUE, ARG_VALUE, KyrMapExSites, true> {
  using Base = KyrHashTable<KEY, ARG_KEY, VALUE, ARG_VALUE, KyrMapExSites, true>;

 public:
  using typename Base::CAssoc;
  using Base::m_fKeysOnly;
  using Base::m_fRawAccessEnabled;
  using Base::m_KP;
  using Base::m_nCount;
  using Base::m_nHoles;
  using Base::m_pHashTable;
  using Base::m_pRawShared;
  using Base::m_VP;

  explicit KyrMapEx(int64_t nBlockSize = 10, bool fRawAccess = false) : Base(nBlockSize, fRawAccess) {}
  KyrMapEx(const KyrMapEx& src) : Base(src.m_nBlockSize, src.m_fRawAccessEnabled) {
    this->m_nHashTableSize = src.m_nHashTableSize;
    m_fKeysOnly = src.m_fKeysOnly;
    *this = src;
  }
  KYR_DECLARE_CLASS_ALLOC(KYRTEMPL, 2296)

  KyrMapEx& operator=(const KyrMapEx& src) {
    if (&src == this) return *this;
    this->RemoveAll();
    m_fRawAccessEnabled = src.m_fRawAccessEnabled;
    this->m_nBlockSize = src.m_nBlockSize;
    this->m_nHashTableSize = src.m_nHashTableSize;
    this->m_fWarned = src.m_fWarned;
    if (!src.IsEmpty()) this->InitHashTable(src.m_nHashTableSize, true);
    src.forEachInOrder([&](const KEY& k, const VALUE* v) {
      VALUE& mine = (*this)[k];
      if (v && !m_fKeysOnly) mine = *v;
    });
    return *this;
  }

  bool operator==(const KyrMapEx& other) const {
    if (m_nCount != other.m_nCount) return false;
    bool equal = true;
    forEachInOrder([&](const KEY& k, const VALUE* v) {
      if (!equal) return;
      uint32_t nBucket;
      const CAssoc* p = other.findAssoc(k, nBucket);
      if (!p)
        equal = false;
      else if (!m_fKeysOnly && v && !KyrCompareMapValues(*v, p->value))
        equal = false;
    });
    return equal;
  }

  // Rebuilds an integer map as the histogram of the array, keys in order of first appearance.
  void Histogram(const KyrArray<int32_t, int32_t>& values)
    requires std::is_integral_v<KEY> && std::is_integral_v<VALUE>
  {
    KyrMapEx counts(10, true);
    for (int32_t v : values) ++counts[v];
    *this = counts;
  }

  // ---- insertion-order view ----
  KyrRawPosition GetRawStartPosition(bool fPack) {
    if (fPack) Pack(false);
    return rawPosition(true, 2913);
  }
  KyrRawPosition GetRawStartPosition() const { return rawPosition(true, 2887); }
  KyrRawPosition GetRawEndPosition(bool fPack) {
    if (fPack) Pack(false);
    return rawPosition(false, 2928);
  }
  KyrRawPosition GetRawEndPosition() const { return rawPosition(false, 2900); }

  // The key at the position after skipping holes in its direction, or null.
  KEY* K(KyrRawPosition& idx) { return readSlot(m_KP, idx, 2811, 2813, 2824, true); }
  const KEY* K(KyrRawPosition& idx) const { return readSlot(m_KP, idx, 2860, 2862, 2873, true); }
  VALUE* V(KyrRawPosition& idx) {
    if (m_fKeysOnly) return nullptr;
    return readSlot(m_VP, idx, 2791, 2793, 2804, false);
  }
  const VALUE* V(KyrRawPosition& idx) const {
    if (m_fKeysOnly) return nullptr;
    return readSlot(m_VP, idx, 2840, 2842, 2853, false);
  }
  KEY* GetKeyAtRaw(KyrRawPosition& idx) { return K(idx); }
  const KEY* GetKeyAtRaw(KyrRawPosition& idx) const { return K(idx); }
  VALUE* GetValueAtRaw(KyrRawPosition& idx) { return V(idx); }
  // Steps forwards; true while the position is before the end.
  bool GetNextRaw(KyrRawPosition& idx) const {
    ++idx;
    return idx.iLogical < m_nCount;
  }

  int32_t Pack(bool fForce) {
    if (kyrFailIf(!m_fRawAccessEnabled, KYRTEMPL, 2960, "(!m_fRawAccessEnabled)")) return 0;
    if (m_pRawShared && m_pRawShared->nRefs != 0) return 0;
    if (m_nHoles == 0) return 0;
    const int32_t slots = m_KP.GetSize();
    if (m_nHoles >= slots) {
      m_KP.SetSize(0);
      if (!m_fKeysOnly) m_VP.SetSize(0);
      const int32_t removed = m_nHoles;
      m_nHoles = 0;
      return removed;
    }
    if (!fForce && !(double(m_nHoles) / double(slots) > 0.5 && slots > 20)) return 0;
    int32_t write = 0;
    for (int32_t read = 0; read < slots; ++read) {
      KEY* k = m_KP[read];
      if (!k) continue;
      CAssoc* assoc = assocOfKey(k);
      assoc->rawIndex = write;
      m_KP[write] = k;
      if (!m_fKeysOnly) m_VP[write] = m_VP[read];
      ++write;
    }
    const int32_t removed = slots - write;
    m_KP.SetSize(write);
    if (!m_fKeysOnly) m_VP.SetSize(write);
    m_nHoles = 0;
    return removed;
  }

  bool GetRawPositions(KyrArray<KyrRawPosition>& positions) {
    if (kyrFailIf(!m_fRawAccessEnabled, KYRTEMPL, 2943, "((((HRESULT)(((HRESULT)0x80004005L))) < 0))")) {
      positions.RemoveAll();
      return false;
    }
    positions.SetSize(m_nCount);
    for (KyrRawPosition pos = GetRawStartPosition(true); pos.iLogical < m_nCount; ++pos) {
      if (!K(pos)) break;
      positions[pos.iLogical] = pos;
    }
    return true;
  }

  // Values with insertion-order ordinals idxFrom to idxUpTo (-1: to the last).
  bool GetValues(KyrArray<VALUE, ARG_VALUE>& values, int32_t idxFrom = 0, int32_t idxUpTo = -1) const {
    values.RemoveAll();
    if (this->IsEmpty()) return false;
    if (!m_fRawAccessEnabled) {
      kyrFailIf(idxFrom != 0 || idxUpTo != -1, KYRTEMPL, 3051, "(idxFrom!=0 || idxUpTo!=-1)");
      values.SetSize(m_nCount);
      int32_t i = 0;
      for (uint32_t b = 0; b < this->m_nHashTableSize; ++b)
        for (const CAssoc* p = m_pHashTable[b]; p; p = p->pNext) values[i++] = p->value;
      return true;
    }
    if (kyrFailIf(idxFrom < 0, KYRTEMPL, 3033, "(idxFrom<0)")) idxFrom = 0;
    if (idxUpTo < 0) idxUpTo = m_nCount - 1;
    if (kyrFailIf(idxUpTo < idxFrom, KYRTEMPL, 3036, "(idxUpTo < idxFrom)")) return false;
    values.SetSize(int64_t(idxUpTo) - idxFrom + 1);
    int32_t out = 0;
    for (KyrRawPosition pos = GetRawStartPosition(); pos.iLogical < m_nCount && pos.iLogical <= idxUpTo; ++pos) {
      const VALUE* v = V(pos);
      if (!v) break;
      if (pos.iLogical >= idxFrom) values[out++] = *v;
    }
    if (out < values.GetSize()) values.SetSize(out);
    return true;
  }

  // The keys into a set, in insertion order (bucket order without the view); false when empty.
  template <class SET>
  bool GetKeys(SET& keys) const {
    keys.RemoveAll();
    if (this->IsEmpty()) return false;
    keys.InitHashTable(uint64_t(m_nCount), true);
    forEachInOrder([&](const KEY& k, const VALUE*) { keys.Add(k); });
    return true;
  }

  // Every entry in insertion order (bucket order without the view).
  template <class F>
  void forEachInOrder(F&& f) const {
    if (!m_pHashTable) return;
    if (m_fRawAccessEnabled) {
      for (int32_t i = 0; i < m_KP.GetSize(); ++i)
        if (const KEY* k = m_KP[i]) f(*k, m_fKeysOnly ? nullptr : m_VP[i]);
      return;
    }
    for (uint32_t b = 0; b < this->m_nHashTableSize; ++b)
      for (const CAssoc* p = m_pHashTable[b]; p; p = p->pNext) f(p->key, m_fKeysOnly ? nullptr : &p->value);
  }

 protected:
  static CAssoc* assocOfKey(KEY* k) {
    static const ptrdiff_t s_keyOffset = [] {
      alignas(CAssoc) unsigned char probe[sizeof(CAssoc)];
      CAssoc* c = ::new (static_cast<void*>(probe)) CAssoc;
      return reinterpret_cast<char*>(std::addressof(c->key)) - reinterpret_cast<char*>(c);
    }();
    return reinterpret_cast<CAssoc*>(reinterpret_cast<char*>(k) - s_keyOffset);
  }
  KyrRawPosition rawPosition(bool start, int line) const {
    if (kyrFailIf(!m_fRawAccessEnabled, KYRTEMPL, line, "(!m_fRawAccessEnabled)")) return {};
    if (start) return KyrRawPosition(0, 0, 1, m_pRawShared);
    return KyrRawPosition(m_nCount - 1, m_KP.GetSize() - 1, -1, m_pRawShared);
  }
  template <class T>
  static T* readSlotImpl(const KyrArray<T*, T*>& slots, KyrRawPosition& idx, bool keys, int lRange, int lHole) {
    const int32_t n = slots.GetSize();
    if (kyrFailIf(idx.iPhysical < 0 || idx.iPhysical >= n, KYRTEMPL, lRange,
                  keys ? "(idx.iPhysical < 0 || idx.iPhysical >= nK)" : "(idx.iPhysical < 0 || idx.iPhysical >= nV)"))
      return nullptr;
    if (idx.nDirection > 0)
      while (!slots[idx.iPhysical] && idx.iPhysical < n - 1) ++idx.iPhysical;
    else
      while (!slots[idx.iPhysical] && idx.iPhysical > 0) --idx.iPhysical;
    T* p = slots[idx.iPhysical];
    if (kyrFailIf(p == nullptr, KYRTEMPL, lHole, keys ? "(*ppK==0)" : "(*ppV==0)")) return nullptr;
    return p;
  }
  template <class T>
  T* readSlot(const KyrArray<T*, T*>& slots, KyrRawPosition& idx, int lOff, int lRange, int lHole, bool keys) const {
    if (kyrFailIf(!m_fRawAccessEnabled, KYRTEMPL, lOff, "(!m_fRawAccessEnabled)")) return nullptr;
    return readSlotImpl(slots, idx, keys, lRange, lHole);
  }
};

// The set: a map whose values are never made, with the insertion-order view on and block size 10.
template <class KEY, class ARG_KEY = const KEY&>
class KyrHashsetEx : public KyrMapEx<KEY, ARG_KEY, BYTE, BYTE> {
  using Base = KyrMapEx<KEY, ARG_KEY, BYTE, BYTE>;

 public:
  KyrHashsetEx() : Base(10, true) { this->m_fKeysOnly = true; }
  KyrHashsetEx(const KyrHashsetEx& src) : KyrHashsetEx() { *this = src; }
  template <class A>
  explicit KyrHashsetEx(const KyrArray<KEY, A>& keys) : KyrHashsetEx() {
    Fill(keys);
  }
  KYR_DECLARE_CLASS_ALLOC(KYRTEMPL, 5199)

  KyrHashsetEx& operator=(const KyrHashsetEx& src) {
    if (&src == this) return *this;
    this->RemoveAll();
    this->m_fRawAccessEnabled = src.m_fRawAccessEnabled;
    this->m_nBlockSize = src.m_nBlockSize;
    this->m_nHashTableSize = src.m_nHashTableSize;
    this->m_fWarned = src.m_fWarned;
    if (!src.IsEmpty()) this->InitHashTable(src.m_nHashTableSize, true);
    src.forEachInOrder([&](const KEY& k, const BYTE*) { Add(k); });
    return *this;
  }

  // Empties the set and adds the array's elements in order; gives the array's size.
  template <class A>
  int32_t Fill(const KyrArray<KEY, A>& keys) {
    this->RemoveAll();
    this->InitHashTable(uint64_t(std::max(keys.GetSize(), 1)), true);
    for (const KEY& k : keys) Add(k);
    return keys.GetSize();
  }

  KyrHashsetEx& Add(ARG_KEY key) {
    this->insert(key);
    return *this;
  }
  void Add(ARG_KEY key, BYTE) { this->insert(key); }
  bool contains(ARG_KEY key) const { return this->Exist(key); }

  // Removes the keys of other; gives how many were here.
  int32_t RemoveKeys(const KyrHashsetEx& other) {
    if (&other == this) {
      const int32_t n = this->GetCount();
      this->RemoveAll();
      return n;
    }
    int32_t removed = 0;
    other.forEachInOrder([&](const KEY& k, const BYTE*) { removed += this->RemoveKey(k) ? 1 : 0; });
    return removed;
  }
  KyrHashsetEx operator-(const KyrHashsetEx& other) const {
    KyrHashsetEx result(*this);
    result.RemoveKeys(other);
    return result;
  }
  KyrHashsetEx operator+(ARG_KEY key) const {
    KyrHashsetEx result(*this);
    result.Add(key);
    return result;
  }
};

template <class TYPE, class ARG_TYPE>
template <class K, class AK>
KyrArray<TYPE, ARG_TYPE>::KyrArray(const KyrHashsetEx<K, AK>& set) {
  *this = set;
}

template <class TYPE, class ARG_TYPE>
template <class K, class AK>
KyrArray<TYPE, ARG_TYPE>& KyrArray<TYPE, ARG_TYPE>::operator=(const KyrHashsetEx<K, AK>& set) {
  SetSize(set.GetCount(), -1);
  int32_t i = 0;
  set.forEachInOrder([&](const K& k, const BYTE*) {
    if (i < m_nSize) m_pData[i++] = k;
  });
  return *this;
}
