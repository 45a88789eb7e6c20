#include "kyDistributionLayout.h"

#include <cmath>

#include "kyrcore/kyrtrace.h"
#include "kytyp/kyrBoundBlock.h"

HRESULT KyDistributionLayout::calcAbsMatrixForDistance(KyGeMatrix3d& tfm, double rDistance) {
  if (!KYR_ASSERT(m_trajectory.Valid())) return E_FAIL;
  MObjPtr<IKyTrajectory> path = m_trajectory.Get();
  if (!KYR_ASSERT(!path->isInfinite(true))) return E_FAIL;
  const bool bIsEndInfinite = path->isInfinite(false);
  const double rLength = path->getLength();
  double d = rDistance;
  if (!m_bTrajectoryForward) {
    if (!KYR_ASSERT(!bIsEndInfinite)) return E_FAIL;
    if (!KYR_ASSERT(FGE(rLength, 0.0))) return E_FAIL;
    d = rLength - d;
  }
  if (!bIsEndInfinite && d > rLength + kyrDefaultEps) d = rLength;
  return m_trajectory.GetTransformation(tfm, d, !m_bObjectsTurnedPerpToTraj);
}

HRESULT KyDistributionLayout::getItemDistance(double& rDistance, int iRange, int iItem) {
  rDistance = m_Ranges.GetItemDistance(iRange, iItem);
  RETERRIF(rDistance < 0, E_FAIL);
  return S_OK;
}

HRESULT KyDistributionLayout::calcAbsMatrixForItem(KyGeMatrix3d& tfm, int iRange, int iItem) {
  double rItemDist = 0.0;
  ERRRET2(getItemDistance(rItemDist, iRange, iItem));
  return calcAbsMatrixForDistance(tfm, rItemDist);
}

HRESULT KyDistributionLayout::calcAbsMatrixForReducedIntervalItem(KyGeMatrix3d& tfm) {
  const double rDistance = m_Ranges.GetItemDistance(m_Ranges.GetReducedItemIndex());
  RETERRIF(rDistance < 0, E_FAIL);
  return calcAbsMatrixForDistance(tfm, rDistance);
}

HRESULT KyDistributionLayout::getItemPos(KyGePoint3d& pnt, int iRange, int iItem) {
  if (!m_trajectory.Valid()) return E_FAIL;
  KyGeMatrix3d tfm;
  ERRRET2(calcAbsMatrixForItem(tfm, iRange, iItem));
  pnt = KyGePoint3d::kOrigin;
  pnt.transformBy(tfm);
  return S_OK;
}

HRESULT KyDistributionLayout::getItemDirection(KyGeVector3d& v, int iRange, int iItem) {
  if (!m_trajectory.Valid()) return E_FAIL;
  KyGeMatrix3d tfm;
  ERRRET2(calcAbsMatrixForItem(tfm, iRange, iItem));
  v = KyGeVector3d::kYAxis;
  v.transformBy(tfm);
  return S_OK;
}

HRESULT KyDistributionLayout::getDistanceTransformation(KyGeMatrix3d& tfm, double rDistance) {
  if (!m_trajectory.Valid()) return E_FAIL;
  KyGeMatrix3d tfmOrigin;
  ERRRET2(calcAbsMatrixForItem(tfmOrigin, 0, 0));
  KyGeMatrix3d at;
  ERRRET2(calcAbsMatrixForDistance(at, rDistance));
  tfm = at * tfmOrigin.inverse();
  return S_OK;
}

HRESULT KyDistributionLayout::getItemTransformation(KyGeMatrix3d& tfm, int iRange, int iItem) {
  double rDistance = 0.0;
  ERRRET2(getItemDistance(rDistance, iRange, iItem));
  return getDistanceTransformation(tfm, rDistance);
}

HRESULT KyDistributionLayout::getItemTransformations(std::vector<KyGeMatrix3d>& items) {
  for (int i = 0; i < m_Ranges.GetCount(); ++i) {
    for (int j = 0; j < m_Ranges.Get(i).GetCount(); ++j) {
      KyGeMatrix3d mx;
      if (FAILED(getItemTransformation(mx, i, j))) {
        LOGERR2(E_FAIL);
        continue;
      }
      items.push_back(mx);
    }
  }
  if (m_Ranges.HasReducedItem()) {
    KyGeMatrix3d tfmOrigin;
    ERRRET2(calcAbsMatrixForItem(tfmOrigin, 0, 0));
    KyGeMatrix3d mx;
    ERRRET2(calcAbsMatrixForReducedIntervalItem(mx));
    items.push_back(mx * tfmOrigin.inverse());
  }
  return S_OK;
}

bool KyDistributionLayout::canUseNoteType(int type) {
  if (type < 0 || type > 2) return false;
  if (type != 0 && m_ViewMode != 0 && m_ViewMode != 1) return false;
  if (type != 2) return true;
  kyrPline3d run;
  return getStraightRun(run);
}

bool KyDistributionLayout::getStraightRun(kyrPline3d& run) {
  const int last = m_Ranges.GetCount() - 1;
  if (last < 0 || !m_trajectory.Valid()) return false;
  const double first = m_Ranges.GetItemDistance(0, 0);
  const double end = m_Ranges.GetItemDistance(last, m_Ranges.Get(last).GetCount() - 1);
  if (first < 0 || end < 0) return false;
  if (FAILED(m_trajectory.GetAsPolyline(run, first, end))) return false;
  run.optimize(gDefPolTol);
  return run.numSegs() == 1 && run.segType(0) == kyrPline3d::kLine;
}

namespace {
double round3(double v) { return std::floor(v * 1000.0 + 0.5) / 1000.0; }
KyGePoint3d rounded(const KyGePoint3d& p) { return {round3(p.x), round3(p.y), round3(p.z)}; }
}  // namespace

HRESULT KyDistributionLayout::getSrcPrjOrigin(KyGeLineSeg3d& ls, bool bAlongTrajectory, int side) {
  KyGeMatrix3d tfmOrigin;
  ERRRET2(calcAbsMatrixForItem(tfmOrigin, 0, 0));
  const KyGeMatrix3d toItem = tfmOrigin.inverse();
  _kyrBoundBlock box;
  for (int i = 0; i < int(m_sourcegeometry.GetSize()); ++i) {
    KyrEntityGeometry entry(m_sourcegeometry[i]);
    entry.transformBy(toItem);
    const _kyrBoundBlock part = entry.getBoundBlock();
    if (!part.isEmpty()) box.mergeWith(part);
  }
  KyGePoint3d lo = KyGePoint3d::kOrigin;
  KyGePoint3d hi = KyGePoint3d::kOrigin;
  if (!box.isEmpty()) box.getMinMaxPoints(lo, hi);
  const bool fwd = m_bTrajectoryForward;
  if (!bAlongTrajectory) {
    double x0 = 0.0;
    if (side == sps_Left) x0 = fwd ? lo.x : hi.x;
    if (side == sps_Middle) x0 = (lo.x + hi.x) / 2.0;
    if (side == sps_Right) x0 = fwd ? hi.x : lo.x;
    ls.set(rounded({x0, lo.y, 0.0}), rounded({x0, hi.y, 0.0}));
  } else {
    double y0 = 0.0;
    if (side == sps_Left) y0 = fwd ? hi.y : lo.y;
    if (side == sps_Middle) y0 = (lo.y + hi.y) / 2.0;
    if (side == sps_Right) y0 = fwd ? lo.y : hi.y;
    ls.set(rounded({lo.x, y0, 0.0}), rounded({hi.x, y0, 0.0}));
  }
  return S_OK;
}

HRESULT KyDistributionLayout::getSourceProjection(KyGeLineSeg3d& ls, bool bAlongTrajectory, int side) {
  KyGeLineSeg3d lsProjection;
  ERRRET2(getSrcPrjOrigin(lsProjection, bAlongTrajectory, side));
  KyGeMatrix3d tfmOrigin;
  ERRRET2(calcAbsMatrixForItem(tfmOrigin, 0, 0));
  lsProjection.transformBy(tfmOrigin);
  ls = lsProjection;
  return S_OK;
}
