// The bar as a distribution path: one side line of one base segment, shifted by half the diameter.
// Distances are measured on the unshifted path.
#include <cmath>
#include <memory>

#include "kyRod.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr double kDistanceTol = 1e-5;

void appendSegment(kyrPline3d& path, const kyrPline3d& axis, int j) {
  std::unique_ptr<KyGeCurve3d> segment(j >= 0 && j < axis.numSegs() ? axis.getSegAt(j) : nullptr);
  if (!KYR_ASSERT(segment)) return;
  Rod::appendCurve(path, segment.get());
}

void appendLine(kyrPline3d& path, const KyGePoint3d& a, const KyGePoint3d& b) {
  if (a.distanceTo(b) <= kDistanceTol) return;
  KyGeLineSeg3d line(a, b);
  Rod::appendCurve(path, &line);
}
}  // namespace

HRESULT VeskRodTrajectory::getPointAtDistance(KyGePoint3d& point, double d) {
  if (d < -kDistanceTol || d - kDistanceTol > getLength()) return E_INVALIDARG;
  if (m_plTrajectory.numSegs() == 0) return E_FAIL;
  KyGeInterval range;
  m_plTrajectory.getInterval(range);
  const double u = m_plTrajectory.paramAtLength(range.lowerBound(), std::max(0.0, std::min(d, getLength())));
  const KyGePoint3d p = m_plTrajectory.evalPoint(u);
  const KyGeVector3d t = m_plTrajectory.getFirstDerivative(u);
  if (t.isZeroLength()) return E_FAIL;
  KyGeVector3d n = t.perpVector();
  n.normalize();
  point = p + n * m_rOffset;
  return S_OK;
}

HRESULT VeskRodTrajectory::getAsPolyline(kyrPline3d& pline) {
  if (m_plTrajectory.numSegs() == 0) return E_FAIL;
  if (std::fabs(m_rOffset) <= 1e-12) {
    pline = m_plTrajectory;
    return S_OK;
  }
  kyrPline3dList pieces;
  if (!m_plTrajectory.getTrimmedOffset(m_rOffset, pieces, KyGe::OffsetCrvExtType(2)) || pieces.IsEmpty()) return E_FAIL;
  KYR_ASSERT(pieces.GetCount() == 1);
  pline = pieces[0];
  return S_OK;
}

HRESULT VeskRodTrajectory::getAsPolyline(kyrPline3d& pline, double s, double e) {
  if (!(s < e - kDistanceTol) || s < -kDistanceTol || e - kDistanceTol > getLength()) return E_INVALIDARG;
  kyrPline3d whole;
  ERRRET2(getAsPolyline(whole));
  KyGePoint3d ps, pe;
  ERRRET2(getPointAtDistance(ps, s));
  ERRRET2(getPointAtDistance(pe, e));
  const double us = whole.paramOf(whole.closestPointTo(ps)), ue = whole.paramOf(whole.closestPointTo(pe));
  if (!(us < ue)) return E_FAIL;
  kyrDoubleArray cuts;
  cuts.Add(us);
  cuts.Add(ue);
  KyGeInterval range;
  whole.getInterval(range);
  kyrPline3dList pieces;
  if (!whole.split(cuts, pieces) || pieces.IsEmpty()) return E_FAIL;
  // The piece between the cuts: the middle one, or the first when a cut fell on an end.
  int index = 0;
  if (us > range.lowerBound() + 1e-9) index = 1;
  if (index >= pieces.GetCount()) return E_FAIL;
  pline = pieces[index];
  return S_OK;
}

HRESULT VeskRodTrajectory::getDistanceAtPoint(double& distance, const KyGePoint3d& point) {
  kyrPline3d whole;
  ERRRET2(getAsPolyline(whole));
  const KyGePoint3d c = m_plTrajectory.closestPointTo(point);
  double d = 0.0;
  if (!m_plTrajectory.getDistAtPoint(c, d)) return E_FAIL;
  distance = d;
  return S_OK;
}

HRESULT VeskRodTrajectory::getTangentAtDistance(KyGeVector3d& tangent, double d) {
  KyGePoint3d p;
  ERRRET2(getPointAtDistance(p, d));
  const double length = getLength();
  KYR_ASSERT(length > 0);
  double left = std::max(d - 1.0, 0.0), right = d + 1.0;
  if (length > kDistanceTol) right = std::min(right, length);
  kyrPline3d piece;
  ERRRET2(getAsPolyline(piece, left, right));
  const KyGeVector3d t = piece.getFirstDerivative(piece.paramOf(piece.closestPointTo(p)));
  if (t.isZeroLength()) return E_FAIL;
  tangent = t;
  return S_OK;
}

HRESULT VeskRodTrajectory::getDependencies(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  ids.Add(m_prm.m_id);
  return S_OK;
}

HRESULT VeskRodTrajectory::swapSide() {
  VeskRodParam prm(m_prm);
  prm.swapSide();
  m_prm = prm;
  return S_OK;
}

HRESULT VeskRodTrajectory::transformBy(const KyGeMatrix3d& matrix) {
  m_plTrajectory.transformBy(matrix);
  if (IsMirroring(matrix)) m_rOffset = -m_rOffset;
  return S_OK;
}

HRESULT VeskRodTrajectory::update() {
  {
    const VeskRodParam prm(m_prm);
    if (prm.m_id.IsNull() || (prm.getSide() != 2 && prm.getSide() != 3)) return E_FAIL;
  }
  if (!gpKyObjManager) return E_FAIL;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_prm.m_id), false);
  VeskRod* rod = IVeskRodPtr(object.p) ? VeskRod::FromObject(object) : nullptr;
  if (!rod) return E_FAIL;
  KyGeometryParam upgraded(m_prm);
  ERRRET2(rod->upgradeParam(upgraded));
  const KyrEntityGeometry geom = rod->GetAxisGeometry();
  if (!KYR_ASSERT(geom.geometryType() == kKyrPolyline) || !geom.pline()) return E_UNEXPECTED;
  const kyrPline3d& axis = *geom.pline();
  const VeskRodParam prm(upgraded);
  if (prm.getEnd() != VeskRodParam::kBody || prm.isIntermediate()) return E_FAIL;
  const int s = prm.getSegment();
  const int iAxisSeg = rod->getAxisSegment(s);
  RETWARNIF(iAxisSeg < 0, E_FAIL);
  kyrPline3d path;
  if (s == 0) {
    const int release = rod->getEndPartSegment(0, true);
    if (release >= 0) appendSegment(path, axis, release);
  }
  std::unique_ptr<KyGeCurve3d> body(iAxisSeg < axis.numSegs() ? axis.getSegAt(iAxisSeg) : nullptr);
  if (!KYR_ASSERT(body)) return E_FAIL;
  KyGePoint3d before, after;
  KyGePoint3d bodyStart, bodyEnd;
  body->hasStartPoint(bodyStart);
  body->hasEndPoint(bodyEnd);
  if (SUCCEEDED(rod->getAxesIntersection(before, s, s - 1))) appendLine(path, before, bodyStart);
  Rod::appendCurve(path, body.get());
  if (SUCCEEDED(rod->getAxesIntersection(after, s, s + 1))) appendLine(path, bodyEnd, after);
  if (rod->getBasePolyline().numSegs() == s + 1) {
    const int release = rod->getEndPartSegment(0, false);
    if (release >= 0) appendSegment(path, axis, release);
  }
  double r = 0.5 * rod->GetDiameter();
  VeskRodParam side(upgraded);
  if (rod->isMirrored()) side.swapSide();
  if (side.getSide() != 2) r = -r;
  path.optimize();
  if (path.isEqualTo(m_plTrajectory) && std::fabs(r - m_rOffset) <= kDistanceTol) return S_FALSE;
  m_prm = upgraded;
  m_rOffset = r;
  m_plTrajectory = path;
  return S_OK;
}
