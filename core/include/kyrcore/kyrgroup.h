// Grouping of items by key: each group keeps its key and the positions of its items in the input.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kyrrt/KyrStringW.h"
#include "kyrcore/kyrarray.h"

template <class KEY>
struct KyrGroup {
  KEY key{};
  KyrArray<int32_t, int32_t> indices;
};

// Key policies: `equal` decides membership; `before(a, b)` orders new groups, or `ordered` is false
// for the order of first appearance.
struct KyrGroupByText {
  using Key = KyrStringW;
  static constexpr bool ordered = true;
  static bool equal(const Key& a, const Key& b) { return a == b; }
  static bool before(const Key& a, const Key& b) { return lstrcmpW(a.c_str(), b.c_str()) < 0; }
};
struct KyrGroupByTextFirstSeen : KyrGroupByText {
  static constexpr bool ordered = false;
};
struct KyrGroupByNumber {
  using Key = double;
  static constexpr bool ordered = true;
  static bool equal(double a, double b) { return std::fabs(a - b) <= 1e-4; }
  static bool before(double a, double b) { return b > a; }
};
// Document paths: equal when the same buffer or equal ignoring case; ordered case-sensitively.
struct KyrGroupByDocument : KyrGroupByText {
  static bool equal(const Key& a, const Key& b) {
    return a.m_pchData == b.m_pchData || lstrcmpiW(a.c_str(), b.c_str()) == 0;
  }
};
// A kind with a name, in order of first appearance.
struct KyrKindName {
  int32_t kind = -1;
  KyrStringW name;
};
struct KyrGroupByKindName {
  using Key = KyrKindName;
  static constexpr bool ordered = false;
  static bool equal(const Key& a, const Key& b) { return a.kind == b.kind && a.name == b.name; }
  static bool before(const Key&, const Key&) { return false; }
};
// A link to a key object: the same object is the same group; groups ordered by the object's
// number, groups without an object last.
struct KyrLinkKey {
  const void* object = nullptr;
  double number = 0;
};
struct KyrGroupByLink {
  using Key = KyrLinkKey;
  static constexpr bool ordered = true;
  static bool equal(const Key& a, const Key& b) { return a.object == b.object; }
  static bool before(const Key& a, const Key& b) {
    if (!a.object) return false;
    return !b.object || a.number < b.number;
  }
};

template <class POLICY>
class KyrGroupList : public KyrArray<KyrGroup<typename POLICY::Key>> {
 public:
  using Key = typename POLICY::Key;
  using Group = KyrGroup<Key>;

  // Regroups every item; extract(item) gives its key (also for a missing item).
  template <class ITEMS, class EXTRACT>
  void Rebuild(const ITEMS& items, EXTRACT&& extract) {
    this->SetSize(0);
    this->FreeExtra();
    for (int32_t i = 0; i < items.GetSize(); ++i) AddItem(extract(items.GetAt(i)), i);
  }
  // The same for the items whose positions are in the selection.
  template <class ITEMS, class EXTRACT>
  void Rebuild(const ITEMS& items, const KyrArray<int32_t, int32_t>& selection, EXTRACT&& extract) {
    this->SetSize(0);
    this->FreeExtra();
    for (int32_t i = 0; i < items.GetSize(); ++i)
      if (selection.Find(i)) AddItem(extract(items.GetAt(i)), i);
  }

  void AddItem(const Key& key, int32_t index) {
    for (Group& g : *this)
      if (POLICY::equal(g.key, key)) {
        g.indices.SetAtGrow(g.indices.GetSize(), index);
        return;
      }
    Group fresh;
    fresh.key = key;
    fresh.indices.Add(index);
    int32_t at = this->GetSize();
    if constexpr (POLICY::ordered) {
      for (int32_t i = 0; i < this->GetSize(); ++i)
        if (POLICY::before(key, (*this)[i].key)) {
          at = i;
          break;
        }
    }
    this->InsertAt(at, fresh, 1);
  }
};

// The designation of a diameter: U+E712, then the number with 7 decimals less trailing zeros and a
// trailing decimal separator.
inline KyrStringW kyrDiameterDesignation(double diameter) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.7f", diameter);
  size_t n = std::strlen(digits);
  while (n > 0 && digits[n - 1] == '0') --n;
  if (n > 0 && (digits[n - 1] == '.' || digits[n - 1] == ',')) --n;
  digits[n] = 0;
  std::wstring text(1, wchar_t(0xE712));
  for (size_t i = 0; i < n; ++i) text.push_back(wchar_t(digits[i]));
  return KyrStringW(text);
}
