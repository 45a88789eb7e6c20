// Linear dimensions across a family of parallel straight axes: the chunk of a rectangular grid,
// stand-alone construction lines (by work id) and the concentric family of a polar grid.
#pragma once

#include <memory>

#include "axes/CStraightAxis.h"
#include "dimensions/DimEventsLink.h"
#include "dimensions/LinesDimer.h"

class CLinesAbstractSorter;
class CParallelLinesSorter;
class IVeskEntityCLine;

class ParallelLinesDimer : public LinesDimer<CStraightAxis> {
 public:
  ParallelLinesDimer(IActiveSorterReader<CStraightAxis>* sorter, bool buildCommonDim, bool buildChainDim,
                     bool refreshDims, bool isBackDims)
      : LinesDimer<CStraightAxis>(sorter, buildCommonDim, buildChainDim, refreshDims), m_isBackDims(isBackDims) {}

  bool IsBackDims() override { return m_isBackDims; }
  bool BuildCommonDim(CStraightAxis* pFirst, CStraightAxis* pLast, const KyrArray<kyrWorkID>* skipIds) override;
  bool BuildChainDim(CStraightAxis* pThis, CStraightAxis* pPrev, int count, const KyrArray<kyrWorkID>* skipIds) override;
  double GetDistance(CStraightAxis* axis, CStraightAxis* prev) override;
  kyrWorkID CreateDim() override;
  HRESULT onWrite(IKyrStream* pStream) override;
  HRESULT onRead(IKyrStream* pStream) override;
  virtual KyGePoint3d GetDimLineBase(CStraightAxis* axis, CStraightAxis* prev);
  virtual void GetDimPoints(KyGePoint3d& p0, KyGePoint3d& p1, CStraightAxis* axis, CStraightAxis* prev);

  void SetBackDims(bool back) { m_isBackDims = back; }

 protected:
  // Null when the id's object is gone and could not be made again; the id may be replaced.
  IKyLinearDimension* OpenDim(kyrWorkID& id, OpenedDim& holder);
  void PlaceDim(IKyLinearDimension* pDim, const kyrWorkID& id, CStraightAxis* pThis, CStraightAxis* pPrev, int row);
  // Writes only what differs; true when anything was written.
  bool writeDim(IKyLinearDimension* pDim, const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGePoint3d& p2,
                const KyGeVector3d& direction);
  KyGePoint3d endPoint(const CStraightAxis* axis) const {
    return m_isBackDims ? axis->GetAxisStartPoint() : axis->GetAxisEndPoint();
  }
  KyGePoint3d markerPoint(const CStraightAxis* axis) const { return axis->GetMarkerCenter(0, m_isBackDims); }
  double rowOffset(int row);

  bool m_isBackDims;
};

class ParallelLinesDimerByWID : public ParallelLinesDimer {
 public:
  ParallelLinesDimerByWID(CParallelLinesSorter* sorter, bool buildCommonDim, bool buildChainDim, bool isBackDims = false);
  ~ParallelLinesDimerByWID() override;

  // Ties every dimension to its construction lines so that it follows them.
  void AssociateDims();
  void UpdateLineDims(IVeskEntityCLine* line);

  // Names other parts of the system use.
  void UpdateLine(IVeskEntityCLine* line) { UpdateLineDims(line); }
  void Commit() { AssociateDims(); }
  void Detach() { ForgetDims(); }

 private:
  PointerDimStorage<CStraightAxis> m_ownStorage;
  CParallelLinesSorter* m_pLineSorter;
  DimEventsLink<ParallelLinesDimerByWID> m_events;
};

// What a polar grid gives its concentric dimensioner.
class IPolarGridCentre {
 public:
  virtual KyGePoint3d getPolarCentre() = 0;

 protected:
  ~IPolarGridCentre() = default;
};

class PolarLinesDimer : public ParallelLinesDimer {
 public:
  PolarLinesDimer(IActiveSorterReader<CStraightAxis>* sorter, bool buildCommonDim, bool buildChainDim, bool isBackDims)
      : ParallelLinesDimer(sorter, buildCommonDim, buildChainDim, false, isBackDims) {}

  void SetPolarGrid(IPolarGridCentre* grid) { m_pPolarGrid = grid; }
  bool BuildCommonDim(CStraightAxis* pFirst, CStraightAxis* pLast, const KyrArray<kyrWorkID>* skipIds) override;
  double GetDistance(CStraightAxis* axis, CStraightAxis* prev) override;
  KyGePoint3d GetDimLineBase(CStraightAxis* axis, CStraightAxis* prev) override;
  void GetDimPoints(KyGePoint3d& p0, KyGePoint3d& p1, CStraightAxis* axis, CStraightAxis* prev) override;

 private:
  // Without a grid the origin stands in for the centre.
  KyGePoint3d centre() { return m_pPolarGrid ? m_pPolarGrid->getPolarCentre() : KyGePoint3d(); }

  IPolarGridCentre* m_pPolarGrid = nullptr;
};
