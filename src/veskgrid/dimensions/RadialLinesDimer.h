// Angular dimensions between radial straight axes that start at one centre: the radial chunk of a
// polar grid and stand-alone radial construction lines (by work id).
#pragma once

#include "axes/CLinearAxis.h"
#include "dimensions/DimEventsLink.h"
#include "dimensions/LinesDimer.h"

class CRadialLinesSorter;
class IVeskEntityCLine;

class RadialLinesDimer : public LinesDimer<CLinearAxis> {
 public:
  RadialLinesDimer(IActiveSorterReader<CLinearAxis>* sorter, bool buildCommonDim, bool buildChainDim, bool refreshDims)
      : LinesDimer<CLinearAxis>(sorter, buildCommonDim, buildChainDim, refreshDims) {}

  bool BuildCommonDim(CLinearAxis* pFirst, CLinearAxis* pLast, const KyrArray<kyrWorkID>* skipIds) override;
  bool BuildChainDim(CLinearAxis* pThis, CLinearAxis* pPrev, int count, const KyrArray<kyrWorkID>* skipIds) override;
  // The angle turning counter-clockwise from the axis to the other, in [0, 2pi).
  double GetDistance(CLinearAxis* axis, CLinearAxis* prev) override;
  kyrWorkID CreateDim() override;

  // On the bisector from the axis towards prev, as long as the nearer marker's distance.
  static KyGeVector3d GetArcDirection(const CLinearAxis* prev, const CLinearAxis* axis);

 protected:
  IKyAngularDimension* OpenDim(kyrWorkID& id, OpenedDim& holder);
  void PlaceDim(IKyAngularDimension* pDim, const kyrWorkID& id, CLinearAxis* pThis, CLinearAxis* pPrev, int row);
};

class RadialLinesDimerByWID : public RadialLinesDimer {
 public:
  RadialLinesDimerByWID(CRadialLinesSorter* sorter, bool buildCommonDim, bool buildChainDim);
  ~RadialLinesDimerByWID() override;

  void AssociateDims();
  void UpdateLineDims(IVeskEntityCLine* line);

  // Names other parts of the system use.
  void UpdateLine(IVeskEntityCLine* line) { UpdateLineDims(line); }
  void Commit() { AssociateDims(); }
  void Detach() { ForgetDims(); }

 private:
  PointerDimStorage<CLinearAxis> m_ownStorage;
  CRadialLinesSorter* m_pLineSorter;
  DimEventsLink<RadialLinesDimerByWID> m_events;
};
