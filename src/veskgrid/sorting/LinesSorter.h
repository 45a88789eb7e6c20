// Construction lines known by their work ids, kept in the geometric order of their axes: across
// parallel lines, clockwise around a centre, or by radius. Every comparison opens both lines.
#pragma once

#include <cstring>
#include <set>

#include "kygel/KyGeVector3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kytyp/IKyObjectsManager.h"
#include "lines/AcDbConstructionLine.h"
#include "sorting/ActiveSorter.h"

class CAxis;
class CStraightAxis;
class CLinearAxis;

// A construction line opened by its work id, held while the value lives; null when the id does not
// open as one (a null id, another object, a line erased meanwhile).
class OpenedCLine {
 public:
  explicit OpenedCLine(const kyrWorkID& id);
  AcDbConstructionLine* get() const { return m_pLine; }
  AcDbConstructionLine* operator->() const { return m_pLine; }
  explicit operator bool() const { return m_pLine != nullptr; }
  IVeskEntityCLine* face() const { return m_face.p; }
  IKyObject* object() const { return m_object.p; }

 private:
  MObjPtr<IKyObject> m_object;
  MObjPtr<IVeskEntityCLine> m_face;
  AcDbConstructionLine* m_pLine = nullptr;
};

struct WorkIDGuidLess {
  bool operator()(const kyrWorkID& a, const kyrWorkID& b) const {
    return std::memcmp(&a.m_guid, &b.m_guid, sizeof(GUID)) < 0;
  }
};

class CWorkIDAbstractSorter : public ActiveSorter<kyrWorkID> {
 public:
  ~CWorkIDAbstractSorter() override { ActiveSorter<kyrWorkID>::Clear(); }

  virtual bool AddID(const kyrWorkID& id);
  virtual KyrArray<kyrWorkID> GetSortedIDs();
  virtual bool UpdateID(const kyrWorkID& id);
  virtual bool RemoveID(const kyrWorkID& id);
  virtual void ClearIDs();
  virtual int GetCount() { return m_count; }

 protected:
  // Drops a listed id by its element, found by pointer (its key may be gone with its line).
  void dropListed(const kyrWorkID* element);

  std::set<kyrWorkID, WorkIDGuidLess> m_ids;
};

class CLinesAbstractSorter : public CWorkIDAbstractSorter {
 public:
  virtual bool AddLine(kyrWorkID id);
  virtual KyrArray<kyrWorkID> GetLines() { return GetSortedIDs(); }
  virtual bool UpdateLine(kyrWorkID id);
  virtual bool RemoveLine(kyrWorkID id) { return RemoveID(id); }
  virtual void ClearLines() { ClearIDs(); }
  virtual int GetLinesCount() { return GetCount(); }
  virtual bool SortLines() { return Sort(); }

  // Listed lines that no longer open (erased meanwhile) leave the list; true when any left.
  bool dropLostLines();

  // Names other parts of the system use.
  bool Add(kyrWorkID id) { return AddLine(id); }
  KyrArray<kyrWorkID> GetItems() { return GetLines(); }
  bool Update(kyrWorkID id) { return UpdateLine(id); }
  bool Remove(kyrWorkID id) { return RemoveLine(id); }
  void Clear() { ClearLines(); }
  using ActiveSorter<kyrWorkID>::Add;
  using ActiveSorter<kyrWorkID>::Update;
  using ActiveSorter<kyrWorkID>::Remove;
};

class CLinesComparator {
 public:
  virtual bool Compare(const CAxis* line1, const CAxis* line2) = 0;

 protected:
  ~CLinesComparator() = default;
};

class CParallelLinesComparator : public CLinesComparator {
 public:
  bool Compare(const CAxis* line1, const CAxis* line2) override;
};

class CRadialLinesComparator : public CLinesComparator {
 public:
  explicit CRadialLinesComparator(const KyGeVector3d& base = KyGeVector3d(-1, 0, 0)) : m_baseDirection(base) {}
  bool Compare(const CAxis* line1, const CAxis* line2) override;
  void SetBaseDirection(const KyGeVector3d& dir) { m_baseDirection = dir; }
  const KyGeVector3d& GetBaseDirection() const { return m_baseDirection; }

 private:
  KyGeVector3d m_baseDirection;
};

class CPolarLinesRadiusComparator : public CLinesComparator {
 public:
  bool Compare(const CAxis* line1, const CAxis* line2) override;
};

class CLinesSorter : public CLinesAbstractSorter {
 public:
  explicit CLinesSorter(CLinesComparator* comparator) : m_pComparator(comparator) {}
  // A line that no longer opens goes behind every line that does; lost lines are equal.
  bool Less(const kyrWorkID* a, const kyrWorkID* b) override;

 protected:
  // The new line against the first listed one, then the base form.
  bool addAdmitted(kyrWorkID id, bool (*admits)(AcDbConstructionLine& added, AcDbConstructionLine& first));

  CLinesComparator* m_pComparator;
};

class CParallelLinesSorter : public CLinesSorter, public IActiveSorterReader<CStraightAxis> {
 public:
  CParallelLinesSorter() : CLinesSorter(&m_comparator) {}
  bool AddLine(kyrWorkID id) override;
  // Appends the straight axes in order; other and lost lines are skipped.
  void GetSorted(std::vector<CStraightAxis*>& out) override;
  using CLinesSorter::GetSorted;

 private:
  CParallelLinesComparator m_comparator;
};

class CRadialLinesSorter : public CLinesSorter, public IActiveSorterReader<CLinearAxis> {
 public:
  CRadialLinesSorter() : CLinesSorter(&m_comparator) {}
  bool AddLine(kyrWorkID id) override;
  void GetSorted(std::vector<CLinearAxis*>& out) override;
  using CLinesSorter::GetSorted;
  virtual void SetBaseDirection(const KyGeVector3d& dir) { m_comparator.SetBaseDirection(dir); }
  const KyGeVector3d& GetBaseDirection() const { return m_comparator.GetBaseDirection(); }

 private:
  CRadialLinesComparator m_comparator;
};

// A fan of less than a half turn is listed from the edge that follows its empty sector.
class CRadialLinesSorterAngleLess180 : public CRadialLinesSorter {
 public:
  bool UpdateLine(kyrWorkID id) override;
};

class CPolarLinesSorter : public CLinesSorter {
 public:
  CPolarLinesSorter() : CLinesSorter(&m_comparator) {}
  bool AddLine(kyrWorkID id) override;

 private:
  CPolarLinesRadiusComparator m_comparator;
};
