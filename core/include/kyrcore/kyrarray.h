// KyrArray, the dynamic array of the core headers: elements relocate as raw bytes, every bad index
// or count is reported and answered safely, elements passed in from the array itself are copied
// first.
//
// Where an element address or reference must be given and there is no element, the answer is the
// array type's marker element: a static default element, reset on every such answer, that is never
// one of the array's elements (IsMarker tells). Writing through it changes nothing of the array.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "kyrcore/kyrmem.h"

template <class KEY, class ARG_KEY>
class KyrHashsetEx;

// lstrcmpW order of two texts, each a platform string or a text pointer (null as empty).
inline bool kyrTextLess(const wchar_t* a, const wchar_t* b) { return lstrcmpW(a ? a : L"", b ? b : L"") < 0; }

template <class TYPE, class ARG_TYPE>
class KyrArray;

// One element of CopyTo: the target element's own assignment.
template <class OTHER, class OTHER_ARG, class ELEMENT>
inline void kyrCopyElementTo(KyrArray<OTHER, OTHER_ARG>& target, int32_t index, const ELEMENT& element) {
  target.SetAt(index, element);
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class KyrArray {
 public:
  using value_type = TYPE;

  KyrArray() = default;
  KyrArray(const KyrArray& src) { Copy(src); }
  explicit KyrArray(int64_t nSize) { SetSize(nSize, -1); }
  template <class K, class AK>
  explicit KyrArray(const KyrHashsetEx<K, AK>& set);
  ~KyrArray() {
    if (m_pData) {
      KyrDestructElements(m_pData, m_nSize);
      kyrFree(m_pData, KYRTEMPL, 982);
    }
    m_pData = nullptr;
    m_nSize = m_nMaxSize = m_nGrowBy = 0;
  }

  KyrArray& operator=(const KyrArray& src) { return Copy(src); }
  template <class K, class AK>
  KyrArray& operator=(const KyrHashsetEx<K, AK>& set);

  KyrArray& Copy(const KyrArray& src) {
    if (&src == this) return *this;
    SetSize(src.m_nSize, -1);
    m_nGrowBy = src.m_nGrowBy;
    KyrCopyElements(m_pData, src.m_pData, src.m_nSize);
    return *this;
  }

  bool operator==(const KyrArray& other) const {
    if (&other == this) return true;
    if (other.m_nSize != m_nSize) return false;
    for (int32_t i = 0; i < m_nSize; ++i)
      if (!kyrElementEquals(m_pData[i], other.m_pData[i])) return false;
    return true;
  }

  // ---- size and storage ----
  int32_t GetSize() const { return m_nSize; }
  int32_t GetCount() const { return m_nSize; }
  bool IsEmpty() const { return m_nSize == 0; }
  int32_t GetUpperBound() const { return m_nSize - 1; }
  int32_t GetCapacity() const { return m_nMaxSize; }
  int32_t GetGrowBy() const { return m_nGrowBy; }

  void SetSize(int64_t nNewSize, int64_t nGrowBy = -1);
  void FreeExtra();
  void RemoveAll() {
    SetSize(0, -1);
    FreeExtra();
  }
  void JumpToNewBlock();

  // ---- access ----
  TYPE* GetData() {
    if (kyrFailIf(m_nSize <= 0, KYRTEMPL, 896, "(m_nSize<=0)")) return std::addressof(Marker());
    return m_pData;
  }
  const TYPE* GetData() const {
    if (kyrFailIf(m_nSize <= 0, KYRTEMPL, 903, "(m_nSize<=0)")) return std::addressof(Marker());
    return m_pData;
  }
  TYPE* GetLast() {
    if (kyrFailIf(m_nSize <= 0, KYRTEMPL, 910, "(m_nSize<=0)")) return std::addressof(Marker());
    return m_pData + m_nSize - 1;
  }
  const TYPE* GetLast() const {
    if (kyrFailIf(m_nSize <= 0, KYRTEMPL, 917, "(m_nSize<=0)")) return std::addressof(Marker());
    return m_pData + m_nSize - 1;
  }
  TYPE& ElementAt(int64_t nIndex) {
    if (!validIndex(nIndex, 758, 759)) return Marker();
    return m_pData[nIndex];
  }
  const TYPE& ElementAt(int64_t nIndex) const {
    if (!validIndex(nIndex, 766, 767)) return Marker();
    return m_pData[nIndex];
  }
  TYPE& operator[](int64_t nIndex) { return ElementAt(nIndex); }
  const TYPE& operator[](int64_t nIndex) const { return ElementAt(nIndex); }
  // A bad index gives a default element; nothing outside the array is read.
  TYPE GetAt(int64_t nIndex) const {
    if (!validIndex(nIndex, 740, 741)) return TYPE();
    return m_pData[nIndex];
  }
  void SetAt(int64_t nIndex, ARG_TYPE newElement) {
    if (!validIndex(nIndex, 748, 749)) return;
    if (std::addressof(m_pData[nIndex]) != static_cast<const void*>(std::addressof(newElement)))
      m_pData[nIndex] = newElement;
  }
  // True for the marker element that stands for "no element".
  static bool IsMarker(const TYPE* p) { return p == std::addressof(Marker()); }

  TYPE* begin() { return m_pData; }
  TYPE* end() { return m_pData + m_nSize; }
  const TYPE* begin() const { return m_pData; }
  const TYPE* end() const { return m_pData + m_nSize; }

  template <class F>
  void ForEach(F&& f) {
    for (int32_t i = 0; i < m_nSize; ++i) f(m_pData + i);
  }

  // ---- single elements ----
  void SetAtGrow(int64_t nIndex, ARG_TYPE newElement);
  int32_t Add(ARG_TYPE newElement) {
    const int32_t i = m_nSize;
    append(newElement);
    return i;
  }
  KyrArray& operator<<(ARG_TYPE newElement) {
    append(newElement);
    return *this;
  }
  void RemoveAt(int64_t nIndex, int64_t nCount = 1);
  void RemoveLast();

  // ---- search, insertion, reordering, sorting ----
  bool Find(ARG_TYPE element, int64_t start = 0) const {
    int32_t index;
    return Find(element, index, start);
  }
  bool Find(ARG_TYPE element, int32_t& index, int64_t start = 0) const {
    if (!kyrCheck(start < 0x100000000LL, KYRTEMPL, 1583, "(start)<0x100000000L")) return false;
    index = -1;
    for (int64_t i = std::max<int64_t>(start, 0); i < m_nSize; ++i)
      if (kyrElementEquals(m_pData[i], element)) {
        index = int32_t(i);
        return true;
      }
    return false;
  }
  bool RemoveValue(ARG_TYPE element, int64_t start = 0) {
    int32_t index;
    if (!Find(element, index, start)) return false;
    RemoveAt(index, 1);
    return true;
  }
  bool AddUnique(ARG_TYPE element) {
    if (m_pData && isLive(std::addressof(element))) return false;
    if (m_pData && Find(element, 0)) return false;
    SetAtGrow(m_nSize, element);
    return true;
  }
  // Appends each element of other not held yet; true when anything was added.
  bool AddDistinct(const KyrArray& other) {
    const KyrArray copy(other);  // other may be this array
    bool added = false;
    for (const TYPE& e : copy) added |= AddUnique(e);
    return added;
  }

  void InsertAt(int64_t nIndex, ARG_TYPE newElement, int64_t nCount = 1);
  void InsertAt(int64_t nIdxTo, const KyrArray& arrayFrom, int64_t nIdxFrom, int64_t nCount);
  void InsertAt(int64_t nIdxTo, const KyrArray& arrayFrom) { InsertAt(nIdxTo, arrayFrom, 0, arrayFrom.m_nSize); }
  void InsertAt(int64_t nIdxTo, int64_t nCount, const TYPE* pArr);
  void Append(const KyrArray& arrayFrom) { InsertAt(m_nSize, arrayFrom); }
  void Append(int64_t nCount, const TYPE* pArr) { InsertAt(m_nSize, nCount, pArr); }

  void Move(int64_t destIndex, int64_t srcIndex, int64_t nCount);
  KyrArray& Swap(int64_t idx1, int64_t idx2);
  void Reverse();
  void Rotate(int32_t n);

  void Sort(bool ascending = true, int64_t iFrom = 0, int64_t nItems = 0) {
    int64_t lo, hi;
    if (!sortRange(iFrom, nItems, 1505, 1506, 1509, 1510, lo, hi)) return;
    if (ascending)
      quickSort(lo, hi, [](const TYPE& a, const TYPE& b) { return a < b; },
                [](const TYPE& a, const TYPE& b) { return a > b; });
    else
      quickSort(lo, hi, [](const TYPE& a, const TYPE& b) { return a > b; },
                [](const TYPE& a, const TYPE& b) { return a < b; });
  }
  // cmp(a, b) answers whether a sorts before b.
  template <class Cmp>
    requires std::predicate<Cmp&, const TYPE&, const TYPE&>
  void Sort(Cmp cmp, bool ascending = true, int64_t iFrom = 0, int64_t nItems = 0) {
    int64_t lo, hi;
    if (!sortRange(iFrom, nItems, 1460, 1461, 1464, 1465, lo, hi)) return;
    if (ascending)
      quickSort(lo, hi, [&](const TYPE& e, const TYPE& p) { return cmp(e, p); },
                [&](const TYPE& e, const TYPE& p) { return cmp(p, e); });
    else
      quickSort(lo, hi, [&](const TYPE& e, const TYPE& p) { return cmp(p, e); },
                [&](const TYPE& e, const TYPE& p) { return cmp(e, p); });
  }
  // Records sorted by the text (a platform string or a text pointer) in one of their fields.
  template <class FIELD>
  void SortByString(FIELD field, bool ascending = true) {
    Sort([field](const TYPE& a, const TYPE& b) { return kyrTextLess(a.*field, b.*field); }, ascending);
  }
  // The same over the positions first to last, both included.
  template <class FIELD>
  void SortByText(int64_t first, int64_t last, bool ascending, FIELD field) {
    if (last < first) return;
    Sort([field](const TYPE& a, const TYPE& b) { return kyrTextLess(a.*field, b.*field); }, ascending, first,
         last - first + 1);
  }

  // The index of the element whose key (getKey(element)) equals key, or -1. Up to 4 elements are
  // compared one by one; above that, with sorted set, the keys are taken as ascending and halved.
  template <class K, class GETKEY>
  int32_t FindSorted(const K& key, bool sorted, GETKEY getKey) const {
    if (!sorted || m_nSize <= 4) {
      for (int32_t i = 0; i < m_nSize; ++i)
        if (getKey(m_pData[i]) == key) return i;
      return -1;
    }
    int32_t lo = 0, hi = m_nSize - 1;
    while (lo <= hi) {
      const int32_t mid = lo + (hi - lo) / 2;
      const auto& k = getKey(m_pData[mid]);
      if (k == key) return mid;
      if (k < key)
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return -1;
  }
  template <class K>
  int32_t FindSorted(const K& key, bool sorted) const {
    return FindSorted(key, sorted, [](const TYPE& e) -> const TYPE& { return e; });
  }

  // Arrays of owned object pointers: deletes every object, then empties the array.
  void DeleteAll()
    requires std::is_pointer_v<TYPE>
  {
    try {
      for (int32_t i = 0; i < m_nSize; ++i) delete m_pData[i];
    } catch (...) {
      RemoveAll();
      throw;
    }
    RemoveAll();
  }

  // Fills target with the same elements, each converted by the target element's assignment (for
  // interface arrays: the query for the target's interface). Target ends with the same size.
  // The element conversion is kyrCopyElementTo, which interface arrays overload (kyrifarray.h).
  template <class OTHER, class OTHER_ARG>
  void CopyTo(KyrArray<OTHER, OTHER_ARG>& target) const {
    target.SetSize(m_nSize, -1);
    for (int32_t i = 0; i < m_nSize && i < target.GetSize(); ++i) kyrCopyElementTo(target, i, GetAt(i));
  }

 protected:
  static TYPE& Marker() {
    static TYPE s_marker{};
    s_marker = TYPE();
    return s_marker;
  }
  bool isLive(const void* p) const {
    return m_pData && p >= static_cast<const void*>(m_pData) && p < static_cast<const void*>(m_pData + m_nSize);
  }
  bool validIndex(int64_t nIndex, int lineRange32, int lineRange) const {
    if (!kyrCheck(nIndex < 0x100000000LL, KYRTEMPL, lineRange32, "(nIndex)<0x100000000L")) return false;
    return kyrCheck(nIndex >= 0 && nIndex < m_nSize, KYRTEMPL, lineRange, "(nIndex >= 0 && nIndex < m_nSize)");
  }
  int32_t growStep() const {
    if (m_nGrowBy != 0) return m_nGrowBy;
    const int32_t step = std::max(m_nSize / 2, 10);
    const int32_t limit = std::max(int32_t(0x100000 / sizeof(TYPE)), 10);
    return std::min(step, limit);
  }
  // The capacity a block that must hold newSize elements grows to: at least one step.
  int64_t grownCapacity(int64_t newSize) const { return std::max(int64_t(m_nMaxSize) + growStep(), newSize); }
  // Reallocates the block to newMax elements; the elements move as raw bytes.
  void moveToBlock(int64_t newMax);
  // Grows a full array by one step for an append; false where SetSize must do it.
  bool growForAppend();
  // Appending within the capacity stays inline and small; growth and self-insertion are out of
  // the way, in appendSlowly.
  void append(ARG_TYPE newElement) {
    const int32_t i = m_nSize;
    if (i >= m_nMaxSize || mayBeOwnElement(newElement)) [[unlikely]] {
      appendSlowly(newElement);
      return;
    }
    placeLast(newElement);
  }
  // Growth takes the shortest way; self-insertion and what growForAppend leaves go through
  // SetAtGrow.
  [[gnu::noinline, gnu::cold]] void appendSlowly(ARG_TYPE newElement) {
    if (mayBeOwnElement(newElement) || (m_nSize >= m_nMaxSize && !growForAppend())) {
      SetAtGrow(m_nSize, newElement);
      return;
    }
    placeLast(newElement);
  }
  // Constructs and assigns the element after the last one, within the capacity.
  void placeLast(ARG_TYPE newElement) {
    const int32_t i = m_nSize;
    TYPE* slot = m_pData + uint32_t(i);
    KyrConstructElement(slot);
    if constexpr (std::is_nothrow_assignable_v<TYPE&, ARG_TYPE>) {
      // The size is written last, so a store of the element cannot make the compiler reload it.
      *slot = newElement;
      m_nSize = i + 1;
    } else {
      m_nSize = i + 1;  // counted first: a throwing assignment leaves a default element to destroy
      *slot = newElement;
    }
  }
  // An argument passed by value is a copy and never one of the elements.
  bool mayBeOwnElement(ARG_TYPE element) const {
    if constexpr (std::is_reference_v<ARG_TYPE>)
      return isLive(std::addressof(element));
    else
      return false;
  }
  // Opens nCount fresh elements at nIndex (< m_nSize) by one raw move; false when refused.
  bool openGap(int64_t nIndex, int64_t nCount) {
    const int32_t oldSize = m_nSize;
    SetSize(int64_t(oldSize) + nCount, -1);
    if (m_nSize != oldSize + nCount) return false;
    KyrDestructElements(m_pData + oldSize, nCount);
    std::memmove(static_cast<void*>(m_pData + nIndex + nCount), static_cast<const void*>(m_pData + nIndex),
                 size_t(oldSize - nIndex) * sizeof(TYPE));
    KyrConstructElements(m_pData + nIndex, nCount);
    return true;
  }
  bool sortRange(int64_t iFrom, int64_t nItems, int l1, int l2, int l3, int l4, int64_t& lo, int64_t& hi) const;
  template <class Before, class After>
  void quickSort(int64_t lo, int64_t hi, Before before, After after);

  TYPE* m_pData = nullptr;
  int32_t m_nSize = 0;
  int32_t m_nMaxSize = 0;
  int32_t m_nGrowBy = 0;
};

using kyrIntArray = KyrArray<int32_t, int32_t>;

#include "kyrcore/kyrarray_impl.h"
