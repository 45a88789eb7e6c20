// Small records and operations of the reinforcement module compiled with the core containers.
#pragma once

#include <cmath>

#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrWorkID.h"

// The base of the commands' undo actions.
class UndoAction {
 public:
  virtual ~UndoAction() = default;
  virtual void Do() = 0;
};

// Undo actions owned by the list; destroying a list that still holds actions rolls them back.
class KyrUndoList : public KyrArray<UndoAction*, UndoAction*> {
 public:
  KyrUndoList() = default;
  ~KyrUndoList() { UndoAll(); }
  KyrUndoList(const KyrUndoList&) = delete;
  KyrUndoList& operator=(const KyrUndoList&) = delete;

  // Runs the actions newest first; one that throws does not stop the others. Then deletes them all.
  void UndoAll() {
    for (int32_t i = GetSize() - 1; i >= 0; --i) {
      try {
        if (UndoAction* a = GetAt(i)) a->Do();
      } catch (...) {
      }
    }
    DeleteAll();
  }
};

// A range of a mesh chunk.
struct RangeRecord {
  int32_t itemsCount = 0;
  double interval = 0;
  double indent = 0;
};

// The lengths of a mesh chunk's ranges; the chunk's other fields belong to the mesh model.
struct ChunkRanges {
  KyrArray<RangeRecord> ranges;
  double leftIndent = 0;
  double rightIndent = 0;
  double reducedInterval = 0;

  double GetLeftIndent() const { return leftIndent; }
  double GetRightIndent() const { return rightIndent; }
  double GetReducedInterval() const { return reducedInterval; }
  double GetLength(bool withEnds) const {
    double length = 0;
    for (const RangeRecord& r : ranges) {
      length += r.indent;
      if (r.itemsCount >= 2) length += r.interval * (r.itemsCount - 1);
    }
    length += std::fabs(reducedInterval);
    if (withEnds) length += leftIndent + rightIndent;
    return length;
  }
};

// Options of the reinforced-area geometry request.
struct RFAreaRequestOptions {
  bool flag1 = true;
  bool flag2 = true;
  bool flag3 = false;
  bool flag4 = false;
  int32_t value = 0;
  KyrArray<int32_t, int32_t> kinds;
  double tolerance1 = 0.00001;
  double tolerance2 = 0.00001;
  int32_t mode = 1;
  RFAreaRequestOptions() { kinds.Add(4); }
};

// Passes one value on to every element that answers an interface: query(element) gives the
// interface or null, call(interface, argument) the setter's result. The result is S_OK when any
// element succeeded, E_FAIL when none did and one failed, S_FALSE otherwise.
template <class ARG, class QUERY, class CALL>
struct KyrApplyToEach {
  ARG argument;
  QUERY query;
  CALL call;
  HRESULT result = S_FALSE;

  template <class ELEMENT>
  void operator()(ELEMENT* element) {
    auto itf = query(*element);
    if (!itf) return;
    const HRESULT hr = call(itf, argument);
    if (hr == S_OK)
      result = S_OK;
    else if (FAILED(hr) && result != S_OK)
      result = E_FAIL;
  }
};
template <class ARG, class QUERY, class CALL>
KyrApplyToEach<ARG, QUERY, CALL> kyrApplyToEach(ARG argument, QUERY query, CALL call) {
  return {argument, query, call};
}

// An assembly unit: its identifier, the identifiers of its members and three values.
template <class ID = kyrWorkID>
struct KyrAssemblyUnit {
  ID id;
  KyrArray<ID> members;
  double values[3] = {0, 0, 0};
};

// The first and last elements go to the out-parameters and leave the array (at least two needed).
inline bool kyrTakeEnds(KyrArray<int32_t, int32_t>& points, int32_t& first, int32_t& last) {
  if (!kyrCheck(points.GetSize() >= 2, KYRTEMPL, 0, "(points.GetSize() >= 2)")) return false;
  first = *points.GetData();
  last = *points.GetLast();
  points.RemoveAt(0, 1);
  points.RemoveLast();
  return true;
}
