// Tails, start-side markers and the stream blocks of the straight and polar axis bases.
#include "axes/CStraightAxis.h"

#include <cmath>

#include "axes/AxisBlock.h"
#include "axes/AxisParamManagers.h"
#include "axes/PointLineHelpers.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyExplodedEntities.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

double angleOf(const KyGeVector3d& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) a += kTwoPi;
  return a >= kTwoPi ? 0.0 : a;
}

double ccwAngle(const KyGeVector3d& a, const KyGeVector3d& b) {
  double d = angleOf(b) - angleOf(a);
  if (d < 0.0) d += kTwoPi;
  return d >= kTwoPi ? d - kTwoPi : d;
}

// ---- straight axis ----

bool CStraightAxis::SetTailAngle(const KyGePoint3d& point, bool bStart) {
  const KyGeVector3d d = GetOutwardDirection(bStart);
  const KyGeVector3d v = point - GetTailKinkPoint(bStart);
  if (v.isZeroLength()) return false;
  double a = d.angleTo(v);
  if (d.crossProduct(v).z < 0.0) a = -a;
  if (std::fabs(a) >= kHalfPi) return false;
  return SetTailAngle(a, bStart);
}

bool CStraightAxis::SetTailAngle(double angle, bool bStart) {
  if (!(angle >= -kHalfPi && angle < kHalfPi)) return false;
  (bStart ? m_tailAngleStart : m_tailAngleEnd) = angle;
  return true;
}

bool CStraightAxis::SetOneSide(bool oneSide) {
  m_isTwoSide = !oneSide;
  return true;
}

bool CStraightAxis::ToggleTwoSide() {
  m_isTwoSide = !m_isTwoSide;
  return true;
}

double CStraightAxis::GetTailExtension(bool bStart) const {
  const IAxisParamManager* pm = GetPM();
  return pm ? pm->getTailExtension(bStart) * GetScale() : 0.0;
}

KyGePoint3d CStraightAxis::GetTailKinkPoint(bool bStart) const {
  const KyGePoint3d p = bStart ? GetAxisStartPoint() : GetAxisEndPoint();
  return p + GetOutwardDirection(bStart) * GetTailExtension(bStart);
}

double CStraightAxis::markerOffset(bool bStart) const {
  const IAxisParamManager* pm = GetPM();
  if (!pm) return 0.0;
  return pm->getTailRun() / std::cos(std::fabs(GetTailAngle(bStart))) * GetScale();
}

double CStraightAxis::GetTailLength(bool bStart) const { return markerOffset(bStart) - GetMarkerRadius(); }

double CStraightAxis::GetTailProjection() const { return GetTailLength(false) * std::cos(std::fabs(GetTailAngle(false))); }

KyGeVector3d CStraightAxis::GetTailDirection(bool bStart) const {
  KyGeVector3d t = GetOutwardDirection(bStart);
  t.rotateBy(GetTailAngle(bStart), KyGeVector3d::kZAxis);
  if (!t.isZeroLength()) t.normalize();
  return t;
}

KyGePoint3d CStraightAxis::GetTailEndPoint(bool bStart) const {
  return GetTailKinkPoint(bStart) + GetTailDirection(bStart) * GetTailLength(bStart);
}

double CStraightAxis::GetFreeExtension() const {
  const IAxisParamManager* pm = GetPM();
  return pm ? pm->getFreeExtension() * GetScale() : 0.0;
}

KyGePoint3d CStraightAxis::GetExtensionPoint(bool bStart) const {
  const KyGePoint3d p = bStart ? GetAxisStartPoint() : GetAxisEndPoint();
  return p + GetOutwardDirection(bStart) * GetFreeExtension();
}

double CStraightAxis::GetDistanceToSideLine(const KyGePoint3d& point, bool bStart) const {
  const KyGePoint3d p = bStart ? GetAxisStartPoint() : GetAxisEndPoint();
  return distanceToLine(p, p + GetOutwardDirection(bStart), point);
}

bool CStraightAxis::IsParallelTo(const CStraightAxis* other, bool bStart, bool bStartOther) const {
  if (!KYR_ASSERT(other)) return false;
  const KyGeVector3d a = GetOutwardDirection(bStart), b = other->GetOutwardDirection(bStartOther);
  if (a.isZeroLength() || b.isZeroLength()) return false;
  return a.angleTo(b) < 1e-4;
}

KyGePoint3d CStraightAxis::GetMarkerCenter(int index, bool bStart) const {
  return GetTailKinkPoint(bStart) + GetTailDirection(bStart) * (markerOffset(bStart) + 2.0 * index * GetMarkerRadius());
}

CMarker CStraightAxis::makeMarker(int index, bool bStart) const {
  CMarker marker = CAxis::makeMarker(index);
  marker.center = GetMarkerCenter(index, bStart);
  return marker;
}

void CStraightAxis::appendTail(kyrPline3d& pline, bool bStart) const {
  auto add = [&pline](const KyGePoint3d& p) { pline.addVertex(p, 0.0, 0.0, 0.0, &KyGeVector3d::kZAxis, gDefPolTol); };
  const double e = GetTailExtension(bStart);
  const bool markers = bStart ? !IsOneSide() : !IsMarkerHidden();
  if (!markers) {
    if (std::fabs(GetFreeExtension()) > 1e-4) add(GetExtensionPoint(bStart));
    return;
  }
  if (bStart) {
    add(GetTailEndPoint(true));
    if (e > 1e-4) add(GetTailKinkPoint(true));
    return;
  }
  if (e > 1e-4) add(GetTailKinkPoint(false));
  add(GetTailEndPoint(false));
}

HRESULT CStraightAxis::transform(const KyGeMatrix3d& m) {
  if (!isMirrorTransform(m)) return S_OK;
  RETERRIF(!SetTailAngle( - GetTailAngle(false), false), E_FAIL);
  RETERRIF(!SetTailAngle( - GetTailAngle(true), true), E_FAIL);
  return S_OK;
}

HRESULT CStraightAxis::onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int&) {
  if (IsOneSide()) return S_OK;
  for (int i = 0; i < GetMarkersCount(); ++i) {
    const CMarker cmarker = makeMarker(i, true);
    ERRRET2(cmarker.drawMarker(pG, GetPM(), bSimpleDraw));
  }
  return S_OK;
}

HRESULT CStraightAxis::explode(KyExplodedEntities& ents) {
  ERRRET2(explodeAxisLine(ents));
  if (!IsMarkerHidden()) {
    ERRRET2(explodeMarkers(ents, false));
  }
  if (!IsOneSide()) {
    ERRRET2(explodeMarkers(ents, true));
  }
  return S_OK;
}

HRESULT CStraightAxis::explodeMarkers(KyExplodedEntities& ents, bool bStart) const {
  for (int i = 0; i < GetMarkersCount(); ++i) {
    const CMarker cmarker = makeMarker(i, bStart);
    ERRRET2(explodeMarker(ents, cmarker));
  }
  return S_OK;
}

void CStraightAxis::copyStraight(const CStraightAxis& other) {
  m_tailAngleEnd = other.m_tailAngleEnd;
  m_tailAngleStart = other.m_tailAngleStart;
  m_isTwoSide = other.m_isTwoSide;
}

// Version 3.0: the end-side and start-side tail angles and the two-sided flag.
HRESULT CStraightAxis::writeStraightBlock(IKyrStream* pStream) const {
  return axis_block::write(pStream, m_tailAngleEnd, m_tailAngleStart, m_isTwoSide);
}

HRESULT CStraightAxis::readStraightBlock(IKyrStream* pStream) {
  return axis_block::read(pStream, m_tailAngleEnd, m_tailAngleStart, m_isTwoSide);
}

HRESULT CStraightAxis::onWrite(IKyrStream* pStream) const {
  ERRRET2(CAxis::onWrite(pStream));
  return writeStraightBlock(pStream);
}

HRESULT CStraightAxis::onRead(IKyrStream* pStream) {
  ERRRET2(CAxis::onRead(pStream));
  return readStraightBlock(pStream);
}

// ---- polar axis ----

bool CPolarAxis::SetRadius(double radius) {
  if (!(radius > 0.0) || !std::isfinite(radius)) return false;
  m_radius = radius;
  return true;
}

bool CPolarAxis::SetCenter(const KyGePoint3d& center) {
  m_center = center;
  return true;
}

HRESULT CPolarAxis::transform(const KyGeMatrix3d& m) {
  m_center.transformBy(m);
  m_radius *= m.scale();
  return S_OK;
}

HRESULT CPolarAxis::onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) {
  return drawAxisLine(pG, bSimpleDraw, iGSMarker);
}

void CPolarAxis::copyPolar(const CPolarAxis& other) {
  m_radius = other.m_radius;
  m_center = other.m_center;
}

// Version 3.0: the radius and the centre.
HRESULT CPolarAxis::writePolarBlock(IKyrStream* pStream) const { return axis_block::write(pStream, m_radius, m_center); }

HRESULT CPolarAxis::readPolarBlock(IKyrStream* pStream) { return axis_block::read(pStream, m_radius, m_center); }

HRESULT CPolarAxis::onWrite(IKyrStream* pStream) const {
  ERRRET2(CAxis::onWrite(pStream));
  return writePolarBlock(pStream);
}

HRESULT CPolarAxis::onRead(IKyrStream* pStream) {
  ERRRET2(CAxis::onRead(pStream));
  return readPolarBlock(pStream);
}
