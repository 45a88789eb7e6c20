// KyrArray: storage management, insertion, reordering and sorting.
#pragma once

#include "kyrcore/kyrarray.h"

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::SetSize(int64_t nNewSize, int64_t nGrowBy) {
  // Sizes beyond the 32-bit signed range are refused like the ones beyond 32 bits.
  if (!kyrCheck(nNewSize <= INT32_MAX, KYRTEMPL, 1093, "(nNewSize)<0x100000000L")) return;
  if (!kyrCheck(nGrowBy <= INT32_MAX, KYRTEMPL, 1094, "(nGrowBy)<0x100000000L")) return;
  if (!kyrCheck(nNewSize >= 0, KYRTEMPL, 1096, "(nNewSize >= 0)")) return;
  if (nGrowBy != -1) m_nGrowBy = int32_t(std::max<int64_t>(nGrowBy, 0));
  const int32_t newSize = int32_t(nNewSize);
  if ((kyrArraySwitches() & kyrSwitchJumpOnAdd) && newSize > m_nMaxSize) JumpToNewBlock();

  if (newSize == 0) {
    if (m_pData) KyrDestructElements(m_pData, m_nSize);
    m_nSize = 0;
    return;
  }
  if (!m_pData) {
    const int32_t capacity = std::max(newSize, m_nGrowBy);
    auto* block = static_cast<TYPE*>(kyrAlloc(size_t(capacity) * sizeof(TYPE), KYRTEMPL, 1124));
    kyrFillDead(block, size_t(capacity) * sizeof(TYPE));
    KyrConstructElements(block, newSize);
    m_pData = block;
    m_nSize = newSize;
    m_nMaxSize = capacity;
    return;
  }
  if (newSize <= m_nMaxSize) {
    if (newSize > m_nSize)
      KyrConstructElements(m_pData + m_nSize, newSize - m_nSize);
    else if (newSize < m_nSize)
      KyrDestructElements(m_pData + newSize, m_nSize - newSize);
    m_nSize = newSize;
    return;
  }
  const int64_t newMax = grownCapacity(newSize);
  if (!kyrCheck(newMax >= m_nMaxSize && newMax <= INT32_MAX, KYRTEMPL, 1172, "(nNewMax >= m_nMaxSize)")) return;
  moveToBlock(newMax);
  if (kyrCheck(newSize > m_nSize, KYRTEMPL, 1180, "(nNewSize > m_nSize)"))
    KyrConstructElements(m_pData + m_nSize, newSize - m_nSize);
  m_nSize = newSize;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::moveToBlock(int64_t newMax) {
  auto* block = static_cast<TYPE*>(kyrRealloc(m_pData, size_t(newMax) * sizeof(TYPE), KYRTEMPL, 1173));
  kyrFillDead(block + m_nSize, size_t(newMax - m_nSize) * sizeof(TYPE));
  m_pData = block;
  m_nMaxSize = int32_t(newMax);
}

template <class TYPE, class ARG_TYPE>
bool KyrArray<TYPE, ARG_TYPE>::growForAppend() {
  // SetSize covers, and reports, what this does not: the first block, the jump switch, the
  // 32-bit limit.
  if (!m_pData || m_nSize != m_nMaxSize || (kyrArraySwitches() & kyrSwitchJumpOnAdd)) return false;
  const int64_t newMax = grownCapacity(int64_t(m_nSize) + 1);
  if (newMax > INT32_MAX) return false;
  moveToBlock(newMax);
  return true;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nMaxSize == m_nSize) return;
  if (m_nSize == 0) {  // a reallocation to nothing: the block goes back
    kyrFree(m_pData, KYRTEMPL, 1203);
    m_pData = nullptr;
    m_nMaxSize = 0;
    return;
  }
  m_pData = static_cast<TYPE*>(kyrRealloc(m_pData, size_t(m_nSize) * sizeof(TYPE), KYRTEMPL, 1203));
  m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::JumpToNewBlock() {
  if (!kyrCheck(m_nMaxSize >= m_nSize, KYRTEMPL, 1074, "(m_nMaxSize>=m_nSize)")) return;
  if (m_nSize == 0) return;
  auto* block = static_cast<TYPE*>(kyrAlloc(size_t(m_nMaxSize) * sizeof(TYPE), KYRTEMPL, 1078));
  kyrFillDead(block, size_t(m_nMaxSize) * sizeof(TYPE));
  KyrConstructElements(block, m_nSize);
  KyrCopyElements(block, m_pData, m_nSize);
  KyrDestructElements(m_pData, m_nSize);
  kyrFree(m_pData, KYRTEMPL, 1086);
  m_pData = block;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::SetAtGrow(int64_t nIndex, ARG_TYPE newElement) {
  if (!kyrCheck(nIndex < 0x100000000LL, KYRTEMPL, 1213, "(nIndex)<0x100000000L")) return;
  if (!kyrCheck(nIndex >= 0, KYRTEMPL, 1214, "(nIndex >= 0)")) return;
  if (m_pData && m_nSize > 0 && nIndex >= m_nSize && isLive(std::addressof(newElement))) {
    kyrDebugReportA("KyrArray::SetAtGrow --- Self-insert, can cause problems !", kyrFlagsReport, kyrColourWarning,
                    KYRTEMPL, 1223);
    TYPE copy;
    copy = newElement;
    SetSize(nIndex + 1, -1);
    if (nIndex < m_nSize) m_pData[nIndex] = copy;
    return;
  }
  if (nIndex == m_nSize && m_nSize < m_nMaxSize) {  // appending within the capacity
    KyrConstructElements(m_pData + m_nSize, 1);
    ++m_nSize;
    m_pData[nIndex] = newElement;
    return;
  }
  if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
  if (nIndex < m_nSize) m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::RemoveAt(int64_t nIndex, int64_t nCount) {
  if (!kyrCheck(nIndex < 0x100000000LL, KYRTEMPL, 1240, "(nIndex)<0x100000000L")) return;
  if (!kyrCheck(nCount < 0x100000000LL, KYRTEMPL, 1241, "(nCount)<0x100000000L")) return;
  if (nCount == 0) return;
  if (!kyrCheck(nIndex >= 0, KYRTEMPL, 1246, "(nIndex >= 0)")) return;
  if (!kyrCheck(nCount > 0, KYRTEMPL, 1247, "(nCount > 0)")) return;
  if (!kyrCheck(nIndex + nCount <= m_nSize, KYRTEMPL, 1248, "(nIndex + nCount <= m_nSize)")) return;
  if (kyrArraySwitches() & kyrSwitchJumpOnRemove) JumpToNewBlock();
  KyrDestructElements(m_pData + nIndex, nCount);
  const int64_t tail = m_nSize - (nIndex + nCount);
  if (tail > 0)
    std::memmove(static_cast<void*>(m_pData + nIndex), static_cast<const void*>(m_pData + nIndex + nCount),
                 size_t(tail) * sizeof(TYPE));
  m_nSize -= int32_t(nCount);
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::RemoveLast() {
  if (!kyrCheck(m_nSize > 0, KYRTEMPL, 1265, "(m_nSize > 0)")) return;
  KyrDestructElements(m_pData + m_nSize - 1, 1);
  --m_nSize;
  if (kyrArraySwitches() & kyrSwitchJumpOnRemove) JumpToNewBlock();
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::InsertAt(int64_t nIndex, ARG_TYPE newElement, int64_t nCount) {
  if (!kyrCheck(nIndex < 0x100000000LL, KYRTEMPL, 1280, "(nIndex)<0x100000000L")) return;
  if (!kyrCheck(nCount < 0x100000000LL, KYRTEMPL, 1281, "(nCount)<0x100000000L")) return;
  if (nCount == 0) return;
  if (!kyrCheck(nIndex >= 0, KYRTEMPL, 1286, "(nIndex >= 0)")) return;
  if (!kyrCheck(nCount > 0, KYRTEMPL, 1287, "(nCount > 0)")) return;
  const void* source = std::addressof(newElement);
  if (m_pData && isLive(source)) {
    const int64_t at = static_cast<const TYPE*>(source) - m_pData;
    if (m_nSize + nCount > m_nMaxSize || at >= nIndex) {
      kyrDebugReportA("KyrArray::InsertAt --- Self-insert, can cause problems !", kyrFlagsReport, kyrColourWarning,
                      KYRTEMPL, 1301);
      TYPE copy;
      copy = newElement;
      InsertAt(nIndex, copy, nCount);
      return;
    }
  }
  if (nIndex < m_nSize) {
    if (!openGap(nIndex, nCount)) return;
  } else {
    SetSize(nIndex + nCount, -1);
  }
  if (!kyrCheck(m_nSize >= nIndex + nCount, KYRTEMPL, 1334, "(nIndex + nCount <= m_nSize)")) return;
  for (int64_t i = nIndex; i < nIndex + nCount; ++i) m_pData[i] = newElement;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::InsertAt(int64_t nIdxTo, const KyrArray& from, int64_t nIdxFrom, int64_t nCount) {
  if (!kyrCheck(nIdxTo < 0x100000000LL, KYRTEMPL, 1354, "(nIdxTo)<0x100000000L")) return;
  if (!kyrCheck(nIdxFrom < 0x100000000LL, KYRTEMPL, 1355, "(nIdxFrom)<0x100000000L")) return;
  if (!kyrCheck(nCount < 0x100000000LL, KYRTEMPL, 1356, "(nCount)<0x100000000L")) return;
  if (nCount == 0) return;
  if (!kyrCheck(nIdxTo >= 0 && nCount > 0, KYRTEMPL, 1361, "(nIdxTo >= 0 && nCount > 0)")) return;
  if (nIdxTo > m_nSize) return;
  if (kyrFailIf(IsBadReadPtr(&from, 1), KYRTEMPL, 1362, "((IsBadReadPtr((const void*)(&ArrayFrom),1)))")) return;
  if (kyrFailIf(nIdxFrom < 0 || nIdxFrom + nCount > from.GetSize(), KYRTEMPL, 1363,
                "(nIdxFrom<0 || nIdxFrom+nCount > ArrayFrom.GetSize())"))
    return;
  if (m_pData && &from == this) {
    kyrDebugReportA("KyrArray::InsertAt --- Self-insert, can cause problems !", kyrFlagsReport, kyrColourWarning,
                    KYRTEMPL, 1368);
    KyrArray copy;
    copy.InsertAt(0, nCount, m_pData + nIdxFrom);
    InsertAt(nIdxTo, copy, 0, nCount);
    return;
  }
  if (nIdxTo < m_nSize) {
    if (!openGap(nIdxTo, nCount)) return;
  } else {
    SetSize(nIdxTo + nCount, -1);
    if (m_nSize < nIdxTo + nCount) return;
  }
  for (int64_t k = nIdxFrom + nCount - 1; k >= nIdxFrom; --k) m_pData[nIdxTo + (k - nIdxFrom)] = from.m_pData[k];
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::InsertAt(int64_t nIdxTo, int64_t nCount, const TYPE* pArr) {
  if (!kyrCheck(nIdxTo < 0x100000000LL, KYRTEMPL, 1389, "(nIdxTo)<0x100000000L")) return;
  if (!kyrCheck(nCount < 0x100000000LL, KYRTEMPL, 1390, "(nCount)<0x100000000L")) return;
  if (nCount == 0) return;
  if (!kyrCheck(nIdxTo >= 0 && nCount > 0 && nIdxTo <= m_nSize, KYRTEMPL, 1395,
                "(nIdxTo >= 0 && nCount > 0 && nIdxTo<=m_nSize)"))
    return;
  if (IsBadReadPtr(pArr, UINT_PTR(nCount) * sizeof(TYPE))) return;
  if (m_pData && pArr < m_pData + m_nSize && m_pData < pArr + nCount) {
    const int64_t selfIdxFrom = pArr - m_pData;
    if (kyrFailIf(selfIdxFrom < 0 || selfIdxFrom + nCount > m_nSize, KYRTEMPL, 1405, "(selfIdxFrom + nCount > m_nSize)"))
      return;
    if (m_nSize + nCount > m_nMaxSize || m_pData + nIdxTo < pArr + nCount) {
      kyrDebugReportA("KyrArray::InsertAt --- Self-append, can cause problems !", kyrFlagsReport, kyrColourWarning,
                      KYRTEMPL, 1410);
      KyrArray copy;
      copy.InsertAt(0, nCount, pArr);
      InsertAt(nIdxTo, nCount, copy.m_pData);
      return;
    }
  }
  if (nIdxTo < m_nSize) {
    if (!openGap(nIdxTo, nCount)) return;
  } else {
    SetSize(nIdxTo + nCount, -1);
    if (m_nSize < nIdxTo + nCount) return;
  }
  for (int64_t i = 0; i < nCount; ++i) m_pData[nIdxTo + i] = pArr[i];
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::Move(int64_t destIndex, int64_t srcIndex, int64_t nCount) {
  if (!kyrCheck(destIndex < 0x100000000LL, KYRTEMPL, 1829, "(destIndex)<0x100000000L")) return;
  if (!kyrCheck(srcIndex < 0x100000000LL, KYRTEMPL, 1830, "(srcIndex)<0x100000000L")) return;
  if (!kyrCheck(nCount < 0x100000000LL, KYRTEMPL, 1831, "(nCount)<0x100000000L")) return;
  if (nCount == 0) return;
  const int64_t shift = destIndex - srcIndex;
  if (shift == 0) return;
  if (kyrFailIf(nCount < 0 || srcIndex < 0 || srcIndex + nCount > m_nSize || destIndex < 0 ||
                    destIndex + nCount > m_nSize,
                KYRTEMPL, 1846,
                "(nCount < 0 || srcIndex < 0 || srcIndex+nCount > m_nSize || destIndex < 0 || destIndex+nCount > m_nSize)"))
    return;
  const int64_t nOther = shift > 0 ? shift : -shift;
  // The displaced run O: after S when moving up, before S when moving down.
  const int64_t otherFrom = shift > 0 ? srcIndex + nCount : destIndex;
  const int64_t otherTo = shift > 0 ? srcIndex : destIndex + nCount;
  auto bytes = [](int64_t n) { return size_t(n) * sizeof(TYPE); };
  char* base = reinterpret_cast<char*>(m_pData);
  if (nOther < nCount) {
    void* tmp = kyrAlloc(bytes(nOther), KYRTEMPL, 1873);
    std::memcpy(tmp, base + bytes(otherFrom), bytes(nOther));
    std::memmove(base + bytes(destIndex), base + bytes(srcIndex), bytes(nCount));
    std::memcpy(base + bytes(otherTo), tmp, bytes(nOther));
    kyrFree(tmp, KYRTEMPL, 1880);
  } else {
    void* tmp = kyrAlloc(bytes(nCount), KYRTEMPL, 1863);
    std::memcpy(tmp, base + bytes(srcIndex), bytes(nCount));
    std::memmove(base + bytes(otherTo), base + bytes(otherFrom), bytes(nOther));
    std::memcpy(base + bytes(destIndex), tmp, bytes(nCount));
    kyrFree(tmp, KYRTEMPL, 1880);
  }
}

template <class TYPE, class ARG_TYPE>
KyrArray<TYPE, ARG_TYPE>& KyrArray<TYPE, ARG_TYPE>::Swap(int64_t idx1, int64_t idx2) {
  if (!kyrCheck(idx1 < 0x100000000LL, KYRTEMPL, 1793, "(idx1)<0x100000000L")) return *this;
  if (!kyrCheck(idx2 < 0x100000000LL, KYRTEMPL, 1794, "(idx2)<0x100000000L")) return *this;
  if (kyrFailIf(idx1 < 0 || idx2 < 0 || idx1 >= m_nSize || idx2 >= m_nSize, KYRTEMPL, 1796,
                "(idx1<0 || idx2<0 || idx1>=m_nSize || idx2>=m_nSize)"))
    return *this;
  if (idx1 != idx2) {
    alignas(TYPE) unsigned char buffer[sizeof(TYPE)];
    std::memcpy(buffer, static_cast<void*>(m_pData + idx1), sizeof(TYPE));
    std::memcpy(static_cast<void*>(m_pData + idx1), static_cast<void*>(m_pData + idx2), sizeof(TYPE));
    std::memcpy(static_cast<void*>(m_pData + idx2), buffer, sizeof(TYPE));
  }
  return *this;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::Reverse() {
  if (m_nSize <= 0) return;
  auto* block = static_cast<TYPE*>(kyrAlloc(size_t(m_nMaxSize) * sizeof(TYPE), KYRTEMPL, 1812));
  kyrFillDead(block + m_nSize, size_t(m_nMaxSize - m_nSize) * sizeof(TYPE));
  for (int32_t i = 0; i < m_nSize; ++i)
    std::memcpy(static_cast<void*>(block + i), static_cast<void*>(m_pData + (m_nSize - 1 - i)), sizeof(TYPE));
  kyrFree(m_pData, KYRTEMPL, 1821);
  m_pData = block;
}

template <class TYPE, class ARG_TYPE>
void KyrArray<TYPE, ARG_TYPE>::Rotate(int32_t n) {
  if (n == 0 || m_nSize == 0) return;
  // Any count is normalised into the size, also one below minus the size.
  const int64_t size = m_nSize;
  const int64_t shift = ((int64_t(n) % size) + size) % size;
  KyrArray temp;
  temp.SetSize(size, -1);
  for (int64_t i = 0; i < size; ++i) temp.m_pData[(shift + i) % size] = m_pData[i];
  Copy(temp);
}

template <class TYPE, class ARG_TYPE>
bool KyrArray<TYPE, ARG_TYPE>::sortRange(int64_t iFrom, int64_t nItems, int l1, int l2, int l3, int l4, int64_t& lo,
                                         int64_t& hi) const {
  if (!kyrCheck(iFrom < 0x100000000LL, KYRTEMPL, l1, "(iFrom)<0x100000000L")) return false;
  if (!kyrCheck(nItems < 0x100000000LL, KYRTEMPL, l2, "(nItems)<0x100000000L")) return false;
  if (m_nSize == 0) return false;
  if (kyrFailIf(IsBadReadPtr(m_pData, 1), KYRTEMPL, l3, "((IsBadReadPtr((const void*)(m_pData),1)))")) return false;
  if (kyrFailIf(iFrom < 0 || iFrom >= m_nSize || nItems < 0 || nItems > m_nSize, KYRTEMPL, l4,
                "(iFrom<0 || iFrom>=m_nSize || nItems<0 || nItems>m_nSize)"))
    return false;
  if (nItems == 0) nItems = m_nSize - iFrom;
  // A range running past the end is cut at the end.
  nItems = std::min<int64_t>(nItems, m_nSize - iFrom);
  if (nItems <= 1) return false;
  lo = iFrom;
  hi = iFrom + nItems - 1;
  return true;
}

// Hoare partition around the middle element; the smaller side recurses and the larger one loops,
// which bounds the depth and gives the same order as recursing on both.
template <class TYPE, class ARG_TYPE>
template <class Before, class After>
void KyrArray<TYPE, ARG_TYPE>::quickSort(int64_t lo, int64_t hi, Before advanceI, After retreatJ) {
  while (lo < hi) {
    const TYPE pivot = m_pData[(lo + hi) / 2];
    int64_t i = lo, j = hi;
    while (i <= j) {
      // The bounds only matter for a comparator that is not a strict order.
      while (i < hi && advanceI(m_pData[i], pivot)) ++i;
      while (j > lo && retreatJ(m_pData[j], pivot)) --j;
      if (j < i) break;
      if (i == j) {
        ++i;
        --j;
        break;
      }
      std::swap(m_pData[i], m_pData[j]);
      ++i;
      --j;
    }
    if (j - lo < hi - i) {
      if (lo < j) quickSort(lo, j, advanceI, retreatJ);
      lo = i;
    } else {
      if (i < hi) quickSort(i, hi, advanceI, retreatJ);
      hi = j;
    }
  }
}
