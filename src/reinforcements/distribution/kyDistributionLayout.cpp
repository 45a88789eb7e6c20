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

namespace {
KyGePoint3d middleOf(const KyGeLineSeg3d& ls) {
  const KyGePoint3d a = ls.startPoint();
  return a + (ls.endPoint() - a) * 0.5;
}

void addSide(kyrPline3d& pl, KyGeLineSeg3d ls, const KyGeMatrix3d& tfm, bool bUpper) {
  ls.transformBy(tfm);
  pl.addVertex(bUpper ? ls.endPoint() : ls.startPoint());
}

// Whether the indent border, moved by the indent, still lies outside the item border.
bool borderIsOutermost(const KyGeVector3d& v) {
  return v.isZeroLength(KyGeContext::gTol) || v.isCodirectionalTo(KyGeVector3d::kXAxis, KyGeContext::gTol);
}
}  // namespace

kyrPline3d KyDistributionLayout::buildEnvelope(bool bUpper, bool bIncludeEndCopies) {
  kyrPline3d plEnvelope;
  LOGERR2(buildEnvelopeBegin(plEnvelope, bIncludeEndCopies, bUpper));
  LOGERR2(buildEnvelopeMiddle(plEnvelope, bUpper));
  LOGERR2(buildEnvelopeEnd(plEnvelope, bIncludeEndCopies, bUpper));
  plEnvelope.optimize(gDefPolTol);
  return plEnvelope;
}

HRESULT KyDistributionLayout::buildEnvelopeBegin(kyrPline3d& pl, bool bIncludeEndCopies, bool bUpper) {
  return buildEnvelopeBorder(pl, true, bIncludeEndCopies, bUpper);
}

HRESULT KyDistributionLayout::buildEnvelopeMiddle(kyrPline3d& pl, bool bUpper) {
  KyGeLineSeg3d lsSourceProjection;
  ERRRET2(getSrcPrjOrigin(lsSourceProjection, false));
  const KyGePoint3d p = bUpper ? lsSourceProjection.endPoint() : lsSourceProjection.startPoint();
  for (int i = 0; i < m_Ranges.GetCount(); ++i) {
    for (int j = 0; j < m_Ranges.Get(i).GetCount(); ++j) {
      KyGeMatrix3d tfm;
      if (FAILED(calcAbsMatrixForItem(tfm, i, j))) {
        LOGERR2(E_FAIL);
        continue;
      }
      KyGePoint3d q = p;
      pl.addVertex(q.transformBy(tfm));
    }
  }
  return S_OK;
}

HRESULT KyDistributionLayout::buildEnvelopeEnd(kyrPline3d& pl, bool bIncludeEndCopies, bool bUpper) {
  return buildEnvelopeBorder(pl, false, bIncludeEndCopies, bUpper);
}

// The envelope's vertex at one end: the indent border when it lies outside the end copy, else the
// end copy's outer side (or its middle).
HRESULT KyDistributionLayout::buildEnvelopeBorder(kyrPline3d& pl, bool atStart, bool bIncludeEndCopies, bool bUpper) {
  KyGeLineSeg3d lsIndentBorder;
  KyGeLineSeg3d lsItemBorder;
  ERRRET2(getSrcPrjOrigin(lsIndentBorder, false, sps_Origin));
  const int itemSide = bIncludeEndCopies ? (atStart ? sps_Left : sps_Right) : sps_Middle;
  ERRRET2(getSrcPrjOrigin(lsItemBorder, false, itemSide));
  KyGeLineSeg3d moved = lsIndentBorder;
  const double shift = atStart ? -m_Ranges.GetLeftIndent() : m_Ranges.GetRightIndent();
  moved.transformBy(KyGeMatrix3d().setToTranslation({shift, 0, 0}));
  const KyGeVector3d v = atStart ? middleOf(lsItemBorder) - middleOf(moved) : middleOf(moved) - middleOf(lsItemBorder);
  KyGeMatrix3d tfm;
  if (borderIsOutermost(v)) {
    ERRRET2(calcAbsMatrixForDistance(tfm, atStart ? 0.0 : m_Ranges.GetLength(true)));
    addSide(pl, lsIndentBorder, tfm, bUpper);
    return S_OK;
  }
  const double reduced = m_Ranges.GetReducedInterval();
  if (atStart ? FGT(0.0, reduced) : FGT(reduced, 0.0)) {
    ERRRET2(calcAbsMatrixForReducedIntervalItem(tfm));
  } else if (atStart) {
    ERRRET2(calcAbsMatrixForItem(tfm, 0, 0));
  } else {
    const int last = m_Ranges.GetCount() - 1;
    ERRRET2(calcAbsMatrixForItem(tfm, last, last >= 0 ? m_Ranges.Get(last).GetCount() - 1 : 0));
  }
  addSide(pl, lsItemBorder, tfm, bUpper);
  return S_OK;
}
