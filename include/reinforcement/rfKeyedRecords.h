// Grouping and keyed records of the reinforcement project: groups of objects by criterion or by key,
// identifier and text records, counting of distribution steps, step ranges and optional values.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrtempl.h"
#include "reinforcement/rfInterfaces.h"

// Two criteria are the same when they are the same pointer; a missing one matches no other;
// otherwise the criterion decides.
inline bool rfSameCriteria(IRFGroupCriteria* a, IRFGroupCriteria* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  if (!KyrIsValidPtr(a) || !KyrIsValidPtr(b)) {
    kyrAlert(L"ALERT! rfSameCriteria, a criterion is invalid");
    return false;
  }
  try {
    return a->IsEqual(b);
  } catch (...) {
    kyrAlert(L"ALERT! rfSameCriteria, calling [pCriteria]->IsEqual(..)");
    return false;
  }
}

// The objects of the parts updater that share one criterion: their positions in the input.
struct RFCriteriaGroup {
  RFGroupCriteriaPtr m_pCriteria;
  KyrArray<int32_t, int32_t> m_indices;

  RFCriteriaGroup() = default;
  RFCriteriaGroup(const RFCriteriaGroup& src) : m_pCriteria(src.m_pCriteria.p), m_indices(src.m_indices) {}
  RFCriteriaGroup& operator=(const RFCriteriaGroup& src) {
    if (&src == this) return *this;
    m_pCriteria = src.m_pCriteria.p;  // asked again for the criterion
    m_indices = src.m_indices;
    return *this;
  }
  void Clear() { m_indices.RemoveAll(); }
};

class RFCriteriaGroupList : public KyrArray<RFCriteriaGroup> {
 public:
  // Regroups the objects of items (an interface array); criteriaOf(counted object) gives its
  // criterion (a RFGroupCriteriaPtr, empty when it has none).
  template <class ITEMS, class CRITERIA_OF>
  void Rebuild(const ITEMS& items, CRITERIA_OF&& criteriaOf) {
    SetSize(0, -1);
    FreeExtra();
    for (int32_t i = 0; i < items.GetSize(); ++i) {
      auto item = items.GetAt(i);  // empty when the element is empty or dead
      RFGroupCriteriaPtr criteria = criteriaOf(item);
      AddItem(criteria, i);
    }
  }
  void AddItem(const RFGroupCriteriaPtr& criteria, int32_t index) {
    for (RFCriteriaGroup& g : *this)
      if (rfSameCriteria(g.m_pCriteria.p, criteria.p)) {
        g.m_indices.SetAtGrow(g.m_indices.GetSize(), index);
        return;
      }
    RFCriteriaGroup fresh;
    fresh.m_pCriteria = criteria.p;
    fresh.m_indices.Add(index);
    Add(fresh);
  }
};

// Identifiers of the project wrappers: three identifiers, a key, a fourth identifier.
struct RFWorkIDQuad {
  kyrWorkID m_id1;
  kyrWorkID m_id2;
  kyrWorkID m_id3;
  int32_t m_key = 0;
  kyrWorkID m_id4;
};

struct RFKeyGroup {
  int32_t m_key = 0;
  KyrArray<int32_t, int32_t> m_indices;
};

// Quadruples grouped by their key, groups in order of first appearance.
class RFKeyGroupList : public KyrArray<RFKeyGroup> {
 public:
  void Rebuild(const KyrArray<RFWorkIDQuad>& quads) {
    SetSize(0, -1);
    FreeExtra();
    for (int32_t i = 0; i < quads.GetSize(); ++i) AddItem(quads[i].m_key, i);
  }
  void AddItem(int32_t key, int32_t index) {
    for (RFKeyGroup& g : *this)
      if (g.m_key == key) {
        g.m_indices.SetAtGrow(g.m_indices.GetSize(), index);
        return;
      }
    RFKeyGroup fresh;
    fresh.m_key = key;
    fresh.m_indices.Add(index);
    Add(fresh);
  }
};

// Every key of map whose value has the bytes of value, appended to keys in the map's walk order.
template <class MAP, class KEYS>
void rfCollectKeysByValue(const MAP& map, const GUID& value, KEYS& keys) {
  map.forEachInOrder([&](const auto& key, const auto* mapped) {
    if (mapped && std::memcmp(static_cast<const void*>(mapped), &value, sizeof(GUID)) == 0) keys.Add(key);
  });
}

// Texts of a project item.
struct RFItemTexts {
  KyrStringW m_texts[7];
  int32_t m_value1 = 0;
  int32_t m_value2 = 0;
};
class RFItemTextsMap : public KyrMapEx<KyrStringW, const wchar_t*, RFItemTexts, const RFItemTexts&> {
 public:
  // Looks the key up or inserts it, then assigns the record.
  void Set(const wchar_t* key, const RFItemTexts& texts) { (*this)[key ? key : L""] = texts; }
};

// One run of equal steps of a rod distribution (32 bytes): its count, then the run's values.
struct RFStepRun {
  int32_t m_count = 0;
  double m_values[3] = {0, 0, 0};
};
static_assert(sizeof(RFStepRun) == 32, "a step run is copied as 32 bytes");

// The steps of a rod distribution: runs, then a remainder shorter than a step.
template <class RUN = RFStepRun>
struct RFDistributionSteps {
  KyrArray<RUN> m_runs;
  double m_remainder = 0;

  // The runs' counts, plus one for a remainder that is not zero.
  int32_t GetTotalCount() const {
    int64_t total = 0;
    for (const RUN& r : m_runs) total += r.m_count;
    if (std::fabs(m_remainder) > 1e-5) ++total;
    return int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  }
  int32_t GetLastIndex() const {
    if (m_remainder > 1e-5) return GetTotalCount() - 1;
    if (m_remainder < -1e-5) return 0;
    return -1;
  }
  void SetRun(int32_t index, const RUN& run) { m_runs.SetAt(index, run); }
};

// A range of positions of the project versions with the direction of its last shift.
struct RFStepRange {
  int32_t m_first = 0;
  int32_t m_second = 0;
  int32_t m_sign = 0;

  void Shift(int32_t n) {
    if (n == 0) return;
    m_first += n;
    m_second += n;
    m_sign = n < 0 ? -1 : 1;
  }
};

// A value that may be absent. Resetting keeps the value, only the flag goes.
template <class T>
class RFOptional {
 public:
  RFOptional() : m_value(), m_exist(false) {}
  explicit RFOptional(const T& value) : m_value(value), m_exist(true) {}
  void Set(const T& value) {
    m_value = value;
    m_exist = true;
  }
  RFOptional& operator=(const T& value) {
    Set(value);
    return *this;
  }
  bool Exist() const { return m_exist; }
  void Reset() { m_exist = false; }
  const T& Get() const { return m_value; }
  T& Get() { return m_value; }

 private:
  T m_value;
  bool m_exist;
};
template <class T>
struct RFOptionalPair {
  RFOptional<T> m_first;
  RFOptional<T> m_second;
};

// Calls owner's method on every element of array, in order.
template <class OWNER, class ARRAY, class R, class E>
void rfForEachElement(OWNER& owner, R (OWNER::*method)(E), ARRAY& array) {
  for (int32_t i = 0; i < array.GetSize(); ++i) (owner.*method)(array[i]);
}

// A keyed set of the array's objects (block size 10, insertion order kept).
template <class KEY, class ARG_KEY, class A>
KyrMapEx<KEY, ARG_KEY, BYTE, BYTE> rfKeyedSetOf(const KyrArray<KEY, A>& elements) {
  KyrMapEx<KEY, ARG_KEY, BYTE, BYTE> set(10, true);
  for (int32_t i = 0; i < elements.GetSize(); ++i) set.SetAt(elements[i], 1);
  return set;
}

// True for values below the stored bound.
struct RFBelowBound {
  int32_t m_bound = 0;
  bool operator()(int32_t value) const { return value < m_bound; }
};
