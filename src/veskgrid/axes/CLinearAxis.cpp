// The linear axis.
#include "axes/CLinearAxis.h"

#include <algorithm>
#include <cmath>

#include "kygel/KyGeLinearEnt3d.h"
#include "axes/AxisBlock.h"
#include "kyrcore/kyrtrace.h"

CLinearAxis::CLinearAxis() : m_end(100.0, 0.0, 0.0) {}

CLinearAxis::CLinearAxis(const CLinearAxis& other) : CAxis(), CStraightAxis() { *this = other; }

CLinearAxis& CLinearAxis::operator=(const CLinearAxis& other) {
  if (this == &other) return *this;
  copyFrom(other);
  copyStraight(other);
  m_start = other.m_start;
  m_end = other.m_end;
  return *this;
}

bool CLinearAxis::SetAxisStartPoint(const KyGePoint3d& p) {
  if (p.distanceTo(m_end) < kAxisPointTol) return false;
  m_start = p;
  return true;
}

bool CLinearAxis::SetAxisEndPoint(const KyGePoint3d& p) {
  if (p.distanceTo(m_start) < kAxisPointTol) return false;
  m_end = p;
  return true;
}

bool CLinearAxis::SetAxisPoints(const KyGePoint3d& start, const KyGePoint3d& end) {
  if (start.distanceTo(end) < kAxisPointTol) return false;
  m_start = start;
  m_end = end;
  return true;
}

KyGeVector3d CLinearAxis::GetOutwardDirection(bool bStart) const {
  KyGeVector3d direction = m_end - m_start;
  if (!KYR_ASSERT(!direction.isZeroLength())) return KyGeVector3d(0, 0, 0);
  direction.normalize();
  return bStart ? -direction : direction;
}

void CLinearAxis::sortCrossPoints(AxisPointArray& points) const {
  std::sort(points.begin(), points.end(),
            [this](const KyGePoint3d& a, const KyGePoint3d& b) { return m_start.distanceTo(a) < m_start.distanceTo(b); });
}

void CLinearAxis::getPolyline(kyrPline3d& pline, bool bSimpleDraw) const {
  pline.reset();
  auto add = [&pline](const KyGePoint3d& p) { pline.addVertex(p, 0.0, 0.0, 0.0, &KyGeVector3d::kZAxis, gDefPolTol); };
  appendTail(pline, true);
  add(m_start);
  if (!bSimpleDraw)
    for (const KyGePoint3d& p : m_crossPoints) add(p);
  add(m_end);
  appendTail(pline, false);
}

bool CLinearAxis::SetLength(double length) {
  if (!(length >= kAxisPointTol)) return false;
  KyGeVector3d d = m_end - m_start;
  if (d.isZeroLength()) return false;
  d.normalize();
  m_end = m_start + d * length;
  return true;
}

KyGePoint3d CLinearAxis::GetMiddlePoint() const { return m_start + (m_end - m_start) / 2.0; }

KyGePoint3d CLinearAxis::GetClosestPoint(const KyGePoint3d& p) const {
  if (m_start.isEqualTo(m_end)) return m_start;
  return KyGeLineSeg3d(m_start, m_end).closestPointTo(p);
}

bool CLinearAxis::IsPointOn(const KyGePoint3d& p) const {
  if (m_start.isEqualTo(m_end)) return p.isEqualTo(m_start);
  return KyGeLineSeg3d(m_start, m_end).isOn(p);
}

double CLinearAxis::GetParamAtPoint(const KyGePoint3d& p) const { return IsPointOn(p) ? m_start.distanceTo(p) : -1.0; }

KyGePoint3d CLinearAxis::GetPointAtParam(double distance) const {
  if (distance <= kAxisParamSnap) return m_start;
  if (distance >= GetLength() - kAxisParamSnap) return m_end;
  KyGeVector3d d = m_end - m_start;
  d.normalize();
  return m_start + d * distance;
}

HRESULT CLinearAxis::transform(const KyGeMatrix3d& tfm) {
  ERRRET2(CAxis::transform(tfm));
  ERRRET2(CStraightAxis::transform(tfm));
  m_start.transformBy(tfm);
  m_end.transformBy(tfm);
  return S_OK;
}

HRESULT CLinearAxis::onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) {
  ERRRET2(CAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  ERRRET2(CStraightAxis::onDraw(pG, bSimpleDraw, iGSMarker));
  return drawAxisLine(pG, bSimpleDraw, iGSMarker);
}

void CLinearAxis::GetBoundBlock(_kyrBoundBlock& block) const {
  block.addPoint(m_start);
  block.addPoint(m_end);
  if (!IsMarkerHidden())
    for (int i = 0; i < GetMarkersCount(); ++i) block.mergeWith(makeMarker(i, false).GetBoundBlock());
  if (!IsOneSide())
    for (int i = 0; i < GetMarkersCount(); ++i) block.mergeWith(makeMarker(i, true).GetBoundBlock());
}

// Version 3.0 after the axis and straight blocks: the start and the end point.
HRESULT CLinearAxis::onWrite(IKyrStream* pStream) const {
  ERRRET2(CAxis::onWrite(pStream));
  ERRRET2(writeStraightBlock(pStream));
  return axis_block::write(pStream, m_start, m_end);
}

HRESULT CLinearAxis::onRead(IKyrStream* pStream) {
  ERRRET2(CAxis::onRead(pStream));
  ERRRET2(readStraightBlock(pStream));
  return axis_block::read(pStream, m_start, m_end);
}
