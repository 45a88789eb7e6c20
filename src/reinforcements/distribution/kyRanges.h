// Where the items of a distribution stand along its path: a left indent, consecutive ranges of
// equally spaced items, an optional reduced interval with one extra item, and a right indent.
#pragma once

#include "kyrcore/kyrarray.h"
#include "kyrcore/kyrcompare.h"
#include "kytyp/IKyrStream.h"


class DistributionRange {
 public:
  DistributionRange() = default;
  DistributionRange(double indent, double step, int32_t count) : m_nCount(count), m_rStep(step), m_rIndent(indent) {}

  int32_t GetCount() const { return m_nCount; }
  void SetCount(int32_t count) { m_nCount = count; }
  double GetStep() const { return m_rStep; }
  void SetStep(double step) { m_rStep = step; }
  double GetIndent() const { return m_rIndent; }
  void SetIndent(double indent) { m_rIndent = indent; }
  double GetSketchRodDistance() const { return rSketchRodDistance; }
  void SetSketchRodDistance(double distance) { rSketchRodDistance = distance; }
  // From the first item to the last.
  double GetSpan() const { return m_nCount > 1 ? m_rStep * (m_nCount - 1) : 0.0; }

  HRESULT Write(IKyrStream* pStream) const;
  HRESULT Read(IKyrStream* pStream);

 private:
  int32_t m_nCount = 3;
  double m_rStep = 50.0;
  double m_rIndent = 50.0;
  double rSketchRodDistance = -1.0;
};

typedef KyrArray<DistributionRange, const DistributionRange&> DistributionRangeArray;

class KyRanges {
 public:
  int GetCount() const { return int(m_ranges.GetSize()); }
  const DistributionRange& Get(int i) const { return m_ranges[i]; }
  void Set(int i, const DistributionRange& range) { m_ranges[i] = range; }
  void Add(const DistributionRange& range) { m_ranges.Add(range); }
  void RemoveAt(int i) { m_ranges.RemoveAt(i); }
  void RemoveAll() { m_ranges.RemoveAll(); }

  double GetLeftIndent() const { return m_rLeftIndent; }
  void SetLeftIndent(double indent) { m_rLeftIndent = indent; }
  double GetRightIndent() const { return m_rRightIndent; }
  void SetRightIndent(double indent) { m_rRightIndent = indent; }
  double GetReducedInterval() const { return m_rReducedInterval; }
  void SetReducedInterval(double interval) { m_rReducedInterval = interval; }

  bool HasReducedItem() const { return !FEQ(m_rReducedInterval, 0.0); }
  // N: the items of every range and the reduced-interval item.
  int GetItemCount() const;
  // The flat number of the reduced-interval item, -1 when there is none.
  int GetReducedItemIndex() const;
  // The ranges length, with the two end indents when asked.
  double GetLength(bool withIndents) const;
  // Distances from the start of the path; -1 for an item that does not exist.
  double GetItemDistance(int iRange, int iItem) const;
  double GetItemDistance(int iFlat) const;
  // Where the sketch rod of a range stands from its first item; a stored value that no longer fits
  // gives the middle item's place.
  double GetSketchRodDistance(int iRange) const;

 private:
  DistributionRangeArray m_ranges;
  double m_rLeftIndent = 0.0;
  double m_rRightIndent = 0.0;
  double m_rReducedInterval = 0.0;
};
