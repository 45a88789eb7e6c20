// The arc axis.
#include "axes/CArcAxis.h"

#include <algorithm>
#include <cmath>

#include "kygel/KyGeCircArc3d.h"
#include "axes/AxisBlock.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
// A bulge of tan(theta / 4) for the counter-clockwise turn from a to b about c.
double bulgeBetween(const KyGePoint3d& c, const KyGePoint3d& a, const KyGePoint3d& b) {
  return std::tan(ccwAngle(a - c, b - c) / 4.0);
}
}  // namespace

CArcAxis::CArcAxis(const CArcAxis& other) : CAxis(), CStraightAxis(), CPolarAxis() { *this = other; }

CArcAxis& CArcAxis::operator=(const CArcAxis& other) {
  if (this == &other) return *this;
  copyFrom(other);
  copyStraight(other);
  copyPolar(other);
  m_startAngle = other.m_startAngle;
  m_angle = other.m_angle;
  return *this;
}

KyGePoint3d CArcAxis::pointAt(double angle) const {
  return m_center + KyGeVector3d(std::cos(angle), std::sin(angle), 0.0) * m_radius;
}

double CArcAxis::angleAt(const KyGePoint3d& p) const { return angleOf(p - m_center); }

bool CArcAxis::SetAngle(double sweep) {
  if (!(sweep > 0.0 && sweep < kTwoPi)) return false;
  m_angle = sweep;
  return true;
}

bool CArcAxis::SetStartAngle(const KyGePoint3d& point) { return SetStartAngle(angleAt(point)); }

bool CArcAxis::SetStartAngle(double angle) {
  if (!(angle >= 0.0 && angle < kTwoPi)) return false;
  double sweep = m_angle - (angle - m_startAngle);
  if (sweep < 0.0) sweep += kTwoPi;
  if (sweep >= kTwoPi) sweep -= kTwoPi;
  if (std::fabs(sweep) <= kAxisPointTol) return false;
  m_startAngle = angle;
  m_angle = sweep;
  return true;
}

bool CArcAxis::SetEndAngle(const KyGePoint3d& point) { return SetEndAngle(angleAt(point)); }

bool CArcAxis::SetEndAngle(double angle) {
  double sweep = angle - m_startAngle;
  if (sweep < 0.0) sweep += kTwoPi;
  if (!(sweep > 0.0 && sweep < kTwoPi)) return false;
  m_angle = sweep;
  return true;
}

bool CArcAxis::SetAngles(const KyGePoint3d& start, const KyGePoint3d& end) { return SetAngles(angleAt(start), angleAt(end)); }

bool CArcAxis::SetAngles(double startAngle, double endAngle) {
  if (!(startAngle >= 0.0 && startAngle < kTwoPi)) return false;
  double sweep = endAngle - startAngle;
  if (sweep < 0.0) sweep += kTwoPi;
  if (!(std::fabs(sweep) > kAxisPointTol && sweep < kTwoPi)) return false;
  m_startAngle = startAngle;
  m_angle = sweep;
  return true;
}

double CArcAxis::GetAngle() const {
  KYR_ASSERT(m_angle > 0 && m_angle < 6.283185307179586476925286766559);
  return m_angle;
}

double CArcAxis::GetEndAngle() const {
  const double end = m_startAngle + m_angle;
  return end >= kTwoPi ? end - kTwoPi : end;
}

KyGeVector3d CArcAxis::GetOutwardDirection(bool bStart) const {
  const KyGeVector3d r = (bStart ? GetAxisStartPoint() : GetAxisEndPoint()) - m_center;
  // Clockwise at the start, counter-clockwise at the end: away from the arc.
  KyGeVector3d t = bStart ? KyGeVector3d(r.y, -r.x, 0.0) : KyGeVector3d(-r.y, r.x, 0.0);
  if (!t.isZeroLength()) t.normalize();
  return t;
}

KyGeCircArc3d CArcAxis::kernelArc() const {
  return KyGeCircArc3d(m_center, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, m_radius, m_startAngle, m_startAngle + m_angle);
}

void CArcAxis::sortCrossPoints(AxisPointArray& points) const {
  const KyGeVector3d from = GetAxisStartPoint() - m_center;
  std::sort(points.begin(), points.end(), [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    return ccwAngle(from, a - m_center) < ccwAngle(from, b - m_center);
  });
}

void CArcAxis::validateCrossPoints(AxisPointArray& points) const {
  CAxis::validateCrossPoints(points);
  const KyGePoint3d s = GetAxisStartPoint(), e = GetAxisEndPoint();
  for (int i = points.GetCount() - 1; i >= 0; --i)
    if (points[i].isEqualTo(s) || points[i].isEqualTo(e)) points.RemoveAt(i);
}

void CArcAxis::getPolyline(kyrPline3d& pline, bool bSimpleDraw) const {
  pline.reset();
  appendTail(pline, true);
  const KyGePoint3d s = GetAxisStartPoint(), e = GetAxisEndPoint();
  AxisPointArray along;
  along.Add(s);
  if (!bSimpleDraw)
    for (const KyGePoint3d& p : m_crossPoints) along.Add(p);
  along.Add(e);
  for (int i = 0; i + 1 < along.GetCount(); ++i)
    pline.addVertex(along[i], bulgeBetween(m_center, along[i], along[i + 1]), 0.0, 0.0, &KyGeVector3d::kZAxis, gDefPolTol);
  pline.addVertex(e, 0.0, 0.0, 0.0, &KyGeVector3d::kZAxis, gDefPolTol);
  appendTail(pline, false);
}

KyGePoint3d CArcAxis::GetClosestPoint(const KyGePoint3d& p) const { return kernelArc().closestPointTo(p); }

bool CArcAxis::IsPointOn(const KyGePoint3d& p) const { return kernelArc().isOn(p); }

double CArcAxis::GetParamAtPoint(const KyGePoint3d& p) const {
  if (!IsPointOn(p)) return -1.0;
  return ccwAngle(GetAxisStartPoint() - m_center, p - m_center);
}

KyGePoint3d CArcAxis::GetPointAtParam(double angle) const {
  if (angle <= kAxisParamSnap) return GetAxisStartPoint();
  if (angle >= m_angle - kAxisParamSnap) return GetAxisEndPoint();
  return pointAt(m_startAngle + angle);
}

HRESULT CArcAxis::transform(const KyGeMatrix3d& tfm) {
  KyGePoint3d sPoint = GetAxisStartPoint(), ePoint = GetAxisEndPoint();
  ERRRET2(CAxis::transform(tfm));
  ERRRET2(CStraightAxis::transform(tfm));
  ERRRET2(CPolarAxis::transform(tfm));
  if (isMirrorTransform(tfm)) {
    // The markers stay at the same physical end.
    if (IsOneSide() != IsMarkerHidden()) {
      ToggleTwoSide();
      ToggleMarkerHidden();
    }
    std::swap(sPoint, ePoint);
  }
  sPoint.transformBy(tfm);
  ePoint.transformBy(tfm);
  RETERRIF(!SetAngles(sPoint, ePoint), E_FAIL);
  return S_OK;
}

HRESULT CArcAxis::onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) {
  ERRRET2(CAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  ERRRET2(CStraightAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  ERRRET2(CPolarAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  return S_OK;
}

void CArcAxis::GetBoundBlock(_kyrBoundBlock& block) const {
  block.mergeWith(KyrEntityGeometry(kernelArc()).getBoundBlock());
  if (!IsMarkerHidden())
    for (int i = 0; i < GetMarkersCount(); ++i) block.mergeWith(makeMarker(i, false).GetBoundBlock());
  if (!IsOneSide())
    for (int i = 0; i < GetMarkersCount(); ++i) block.mergeWith(makeMarker(i, true).GetBoundBlock());
}

// Version 3.0 after the axis, straight and polar blocks: the start angle and the sweep.
HRESULT CArcAxis::onWrite(IKyrStream* pStream) const {
  ERRRET2(CAxis::onWrite(pStream));
  ERRRET2(writeStraightBlock(pStream));
  ERRRET2(writePolarBlock(pStream));
  return axis_block::write(pStream, m_startAngle, m_angle);
}

HRESULT CArcAxis::onRead(IKyrStream* pStream) {
  ERRRET2(CAxis::onRead(pStream));
  ERRRET2(readStraightBlock(pStream));
  ERRRET2(readPolarBlock(pStream));
  return axis_block::read(pStream, m_startAngle, m_angle);
}
