// The construction line among the platform's geometry: drawing, bounds, transformation, its base
// curve for generic tools, and references that other objects keep to points on it.
//
// A reference parameter v says where its point lies: floor(v) picks the piece (1 the axis, 2 the
// end-side tail segment, 3 the start-side tail segment, 4 an arc's centre, 5 an arc counted from its
// start) and (v - floor(v)) x 2 is the fraction along that piece. An arc's piece 1 is counted
// clockwise from -X, as stored drawings have it, and holds only the points that stay below 2.
#include <cmath>

#include "axes/CArcAxis.h"
#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/kyrBoundBlock.h"
#include "lines/AcDbConstructionLine.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
const KyGeVector3d kMinusX(-1, 0, 0);
const KyGeVector3d kMinusZ(0, 0, -1);

// The fraction of the way from a to b at which p lies, when p is on the segment.
bool onSegment(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p, double& fraction) {
  const double length = a.distanceTo(b);
  if (length <= 0.0) return false;
  if (!KyGeLineSeg3d(a, b).closestPointTo(p).isEqualTo(p)) return false;
  fraction = a.distanceTo(p) / length;
  return true;
}
}  // namespace

HRESULT AcDbConstructionLine::onDraw(IKyGeometryBuilder* builder) {
  if (!m_pAxis || !builder) return S_OK;
  int marker = 1;
  m_pAxis->onDraw(builder, false, marker);
  return S_OK;
}

HRESULT AcDbConstructionLine::getBoundBlock(_kyrBoundBlock& box) {
  box.reset();
  if (!m_pAxis) return E_FAIL;
  m_pAxis->GetBoundBlock(box);
  return S_OK;
}

HRESULT AcDbConstructionLine::onTransform(const KyGeMatrix3d& matrix) {
  if (!m_pAxis) return E_FAIL;
  writeEnabled();
  return m_pAxis->transform(matrix);
}

HRESULT AcDbConstructionLine::getCurveGeometry(KyrEntityGeometry& geometry) {
  switch (getType()) {
    case axis_type_linear:
      geometry.clear();
      geometry = KyGeLineSeg3d(getStartPoint(), getEndPoint());
      return S_OK;
    case axis_type_arc:
      geometry.clear();
      geometry = KyGeCircArc3d(getCenter(), KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0), getRadius(), getStartAngle(),
                               getEndAngle());
      return S_OK;
    default:
      return E_NOTIMPL;
  }
}

HRESULT AcDbConstructionLine::setCurveGeometry(const KyrEntityGeometry& geometry) {
  switch (getType()) {
    case axis_type_linear: {
      const KyGeLineSeg3d* line = geometry.geometryType() == kKyrLine ? geometry.line() : nullptr;
      RETERRIF(!line, E_FAIL);
      RETERRIF(!setPoints(line->startPoint(), line->endPoint()), E_FAIL);
      return S_OK;
    }
    case axis_type_arc: {
      const KyGeCircArc3d* arc = geometry.geometryType() == kKyrCircArc ? geometry.circArc() : nullptr;
      RETERRIF(!arc, E_FAIL);
      double sAngle = arc->startAng(), eAngle = arc->endAng();
      while (sAngle >= kTwoPi) {
        sAngle -= kTwoPi;
        eAngle -= kTwoPi;
      }
      RETERRIF(!setAngles(sAngle, eAngle), E_FAIL);
      return S_OK;
    }
    default:
      return E_NOTIMPL;
  }
}

HRESULT AcDbConstructionLine::getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& p) {
  const int kind = getType();
  if (kind == axis_type_circ) return E_FAIL;
  if (!m_pStraightAxis) return E_NOTIMPL;
  const KyGePoint3d S = getStartPoint(), E = getEndPoint();
  double value = -1.0, fraction = 0.0;
  if (kind == axis_type_linear) {
    if (onSegment(S, E, p, fraction)) value = 1.0 + fraction * 0.5;
  } else if (p.isEqualTo(getCenter())) {
    value = 4.0;
  } else {
    const KyGeCircArc3d arc(getCenter(), KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0), getRadius(), getStartAngle(),
                            getEndAngle());
    if (arc.closestPointTo(p).isEqualTo(p)) {
      const double sweep = m_pArcAxis->GetAngle();
      const double a = kMinusX.angleTo(p - getCenter(), kMinusZ);
      value = 1.0 + a / sweep * 0.5;
      // Counted from -X the fraction passes 1 on most arcs, and the piece would read as a tail:
      // such points are counted from the arc's start instead, as piece 5.
      if (value >= 2.0) value = 5.0 + arcStartDirection().angleTo(p - getCenter(), KyGeVector3d(0, 0, 1)) / sweep * 0.5;
    }
  }
  if (value < 0.0 && onSegment(E, getTailBreakPoint(false), p, fraction)) value = 2.0 + fraction * 0.5;
  if (value < 0.0 && onSegment(S, getTailBreakPoint(true), p, fraction)) value = 3.0 + fraction * 0.5;
  if (value < 0.0) return E_FAIL;
  param.m_id = ID();
  param.m_param1 = value;
  return S_OK;
}

HRESULT AcDbConstructionLine::getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) {
  if (param.m_kind == 1) return E_NOTIMPL;
  const int kind = getType();
  if (kind == axis_type_circ) return E_FAIL;
  const double v = param.m_param1;
  const double c = std::floor(v), t = (v - c) * 2.0;
  const KyGePoint3d S = getStartPoint(), E = getEndPoint();
  if (c == 1.0) {
    if (kind == axis_type_linear) {
      point = S + (E - S) * t;
      return S_OK;
    }
    if (kind != axis_type_arc || !m_pArcAxis) return E_NOTIMPL;
    KyGeVector3d v0 = kMinusX;
    v0.rotateBy(t * m_pArcAxis->GetAngle(), kMinusZ);
    point = getCenter() + v0 * getRadius();
    return S_OK;
  }
  if (c == 2.0) {
    point = E + getDirection(false) * (t * E.distanceTo(getTailBreakPoint(false)));
    return S_OK;
  }
  if (c == 3.0) {
    point = S + getDirection(true) * (t * S.distanceTo(getTailBreakPoint(true)));
    return S_OK;
  }
  if (c == 4.0 && kind == axis_type_arc) {
    point = getCenter();
    return S_OK;
  }
  if (c == 5.0 && kind == axis_type_arc && m_pArcAxis) {
    KyGeVector3d v0 = arcStartDirection();
    v0.rotateBy(t * m_pArcAxis->GetAngle(), KyGeVector3d(0, 0, 1));
    point = getCenter() + v0 * getRadius();
    return S_OK;
  }
  return E_FAIL;
}

KyGeVector3d AcDbConstructionLine::arcStartDirection() {
  KyGeVector3d v(1, 0, 0);
  v.rotateBy(getStartAngle(), KyGeVector3d(0, 0, 1));
  return v;
}
