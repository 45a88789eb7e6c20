// The circular axis.
#include "axes/CCircullarAxis.h"

#include <algorithm>
#include <cmath>

#include "axes/AxisParamManagers.h"
#include "kygel/KyGeCircArc3d.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyExplodedEntities.h"
#include "axes/AxisBlock.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
// The sliver left out of a circle drawn without a marker gap.
constexpr double kSliver = 1e-4;

KyGeVector3d turned(const KyGeVector3d& v, double angle) {
  KyGeVector3d t = v;
  t.rotateBy(angle, KyGeVector3d::kZAxis);
  return t;
}
}  // namespace

CCircullarAxis::CCircullarAxis(const CCircullarAxis& other) : CAxis(), CPolarAxis() { *this = other; }

CCircullarAxis& CCircullarAxis::operator=(const CCircullarAxis& other) {
  if (this == &other) return *this;
  copyFrom(other);
  copyPolar(other);
  m_markerAngle = other.m_markerAngle;
  return *this;
}

bool CCircullarAxis::SetMarkerAngle(const KyGePoint3d& point) { return SetMarkerAngle(angleOf(point - m_center)); }

bool CCircullarAxis::SetMarkerAngle(double angle) {
  if (!(angle >= 0.0 && angle < kTwoPi)) return false;
  m_markerAngle = angle;
  return true;
}

double CCircullarAxis::GetMarkerAngle() const {
  KYR_ASSERT(m_markerAngle >= 0 && m_markerAngle < 6.283185307179586476925286766559);
  return m_markerAngle;
}

KyGePoint3d CCircullarAxis::GetMarkerCenter(int) const {
  return m_center + KyGeVector3d(std::cos(m_markerAngle), std::sin(m_markerAngle), 0.0) * m_radius;
}

void CCircullarAxis::getDrawnArcEnds(KyGePoint3d& p, KyGePoint3d& q) const {
  const double r = GetMarkerRadius();
  if (IsMarkerHidden() || r > m_radius) {
    p = m_center + KyGeVector3d(m_radius, 0.0, 0.0);
    q = m_center + turned(KyGeVector3d(m_radius, 0.0, 0.0), -kSliver);
    return;
  }
  // The chord from the marker position to p or q is r long: the gap ends on the marker circle.
  const KyGeVector3d v = GetMarkerCenter(0) - m_center;
  const double a = 2.0 * std::asin(r / 2.0 / m_radius);
  p = m_center + turned(v, a);
  q = m_center + turned(v, -a);
}

void CCircullarAxis::sortCrossPoints(AxisPointArray& points) const {
  const KyGeVector3d from(std::cos(m_markerAngle), std::sin(m_markerAngle), 0.0);
  std::sort(points.begin(), points.end(), [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    return ccwAngle(from, a - m_center) < ccwAngle(from, b - m_center);
  });
}

void CCircullarAxis::getPolyline(kyrPline3d& pline, bool bSimpleDraw) const {
  pline.reset();
  if (std::fabs(m_radius) <= kAxisPointTol) return;
  KyGePoint3d p, q;
  getDrawnArcEnds(p, q);
  AxisPointArray along;
  along.Add(p);
  if (!bSimpleDraw)
    for (const KyGePoint3d& c : m_crossPoints) along.Add(c);
  along.Add(q);
  for (int i = 0; i + 1 < along.GetCount(); ++i) {
    const double bulge = std::tan(ccwAngle(along[i] - m_center, along[i + 1] - m_center) / 4.0);
    pline.addVertex(along[i], bulge, 0.0, 0.0, &KyGeVector3d::kZAxis, gDefPolTol);
  }
  pline.addVertex(q, 0.0, 0.0, 0.0, &KyGeVector3d::kZAxis, gDefPolTol);
}

KyGePoint3d CCircullarAxis::GetMiddlePoint() const {
  return m_center + KyGeVector3d(std::cos(m_markerAngle + 3.141592653589793), std::sin(m_markerAngle + 3.141592653589793), 0.0) * m_radius;
}

KyGeCircArc3d CCircullarAxis::kernelCircle() const { return KyGeCircArc3d(m_center, KyGeVector3d::kZAxis, m_radius); }

KyGePoint3d CCircullarAxis::GetClosestPoint(const KyGePoint3d& p) const { return kernelCircle().closestPointTo(p); }

bool CCircullarAxis::IsPointOn(const KyGePoint3d& p) const {
  KyGePoint3d a, b;
  getDrawnArcEnds(a, b);
  const double from = angleOf(a - m_center), to = angleOf(b - m_center);
  const KyGeCircArc3d drawn(m_center, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, m_radius, from, to > from ? to : to + kTwoPi);
  return drawn.isOn(p);
}

HRESULT CCircullarAxis::transform(const KyGeMatrix3d& tfm) {
  KyGePoint3d mCenter = GetMarkerCenter(0);
  ERRRET2(CAxis::transform(tfm));
  ERRRET2(CPolarAxis::transform(tfm));
  mCenter.transformBy(tfm);
  RETERRIF(!SetMarkerAngle(mCenter), E_FAIL);
  return S_OK;
}

HRESULT CCircullarAxis::onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) {
  ERRRET2(CAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  ERRRET2(CPolarAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  return S_OK;
}

void CCircullarAxis::GetBoundBlock(_kyrBoundBlock& block) const {
  block.mergeWith(KyrEntityGeometry(kernelCircle()).getBoundBlock());
  if (!IsMarkerHidden())
    for (int i = 0; i < GetMarkersCount(); ++i) block.mergeWith(makeMarker(i).GetBoundBlock());
}

HRESULT CCircullarAxis::explode(KyExplodedEntities& ents) {
  if (!IsMarkerHidden()) {
    ERRRET2(explodeAxisLine(ents));
    ERRRET2(explodeMarkers(ents));
    return S_OK;
  }
  const IAxisParamManager* pm = GetPM();
  RETERRIF(!pm, E_FAIL);
  KyExplodedEntity* circle = ents.create(IID_IKyCircle);
  IKyCircle* pCircle = circle ? circle->face<IKyCircle>(IID_IKyCircle) : nullptr;
  RETERRIF(!pCircle, E_FAIL);
  ERRRET2(pCircle->set(m_center, m_radius));
  circle->setColor(DWORD(pm->getAxisColor()));
  circle->setLineWeight(pm->getAxisLineWeight());
  circle->setLineTypeCode(kAxisLineType);
  circle->setLineTypeScale(GetScale());
  circle->setLayer(pm->getAxisLayer().c_str());
  return S_OK;
}

// Version 3.0 after the axis and polar blocks: the marker angle.
HRESULT CCircullarAxis::onWrite(IKyrStream* pStream) const {
  ERRRET2(CAxis::onWrite(pStream));
  ERRRET2(writePolarBlock(pStream));
  return axis_block::write(pStream, m_markerAngle);
}

HRESULT CCircullarAxis::onRead(IKyrStream* pStream) {
  ERRRET2(CAxis::onRead(pStream));
  ERRRET2(readPolarBlock(pStream));
  return axis_block::read(pStream, m_markerAngle);
}
