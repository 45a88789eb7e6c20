// Stream forms of the geometry an entry holds as a kernel object and of the polyline: the fields
// each is stored as (see kyrGeomStream.h), how the writer takes them from the object, and the
// checks and construction by which the reader makes the object again. Values that are not finite
// never get here: the reader refuses them first.
#pragma once

#include "StreamTransfer.h"

namespace kyrstream {

template <int32_t Kind>
struct PointForm {
  KyGePoint3d p;
  template <class Dir>
  void fields(Dir& d) {
    d(p);
  }
  static PointForm of(const KyrEntityGeometry& e) { return {*e.point()}; }
  bool build(KyrEntityGeometry& out) const {
    out.setPoint(p, Kind);
    return true;
  }
};

struct LineForm {
  KyGePoint3d start, end;
  template <class Dir>
  void fields(Dir& d) {
    d(start, end);
  }
  static LineForm of(const KyrEntityGeometry& e) { return {e.line()->startPoint(), e.line()->endPoint()}; }
  bool build(KyrEntityGeometry& out) const {
    out = KyGeLineSeg3d(start, end);
    return true;
  }
};

// The infinite line and the ray: a point and a direction that is not zero.
template <class Line>
struct LinearForm {
  KyGePoint3d point;
  KyGeVector3d direction;
  template <class Dir>
  void fields(Dir& d) {
    d(point, direction);
  }
  static LinearForm of(const KyrEntityGeometry& e) {
    const KyGeLinearEnt3d& line = *held(e);
    return {line.pointOnLine(), line.direction()};
  }
  bool build(KyrEntityGeometry& out) const {
    if (direction.isZeroLength()) return false;
    out = Line(point, direction);
    return true;
  }

 private:
  static const Line* held(const KyrEntityGeometry& e) {
    if constexpr (std::is_same_v<Line, KyGeRay3d>) return e.ray();
    else return e.xline();
  }
};

struct CircArcForm {
  KyGePoint3d center;
  KyGeVector3d normal, reference;
  double radius, start, end;
  template <class Dir>
  void fields(Dir& d) {
    d(center, normal, reference, radius, start, end);
  }
  static CircArcForm of(const KyrEntityGeometry& e) {
    const KyGeCircArc3d& a = *e.circArc();
    return {a.center(), a.normal(), a.refVec(), a.radius(), a.startAng(), a.endAng()};
  }
  bool build(KyrEntityGeometry& out) const {
    if (normal.isZeroLength() || reference.isZeroLength() || !(radius > 0.0)) return false;
    if (!normal.isPerpendicularTo(reference)) return false;
    out = KyGeCircArc3d(center, normal, reference, radius, start, end);
    return true;
  }
};

struct EllipArcForm {
  KyGePoint3d center;
  KyGeVector3d majorAxis, minorAxis;
  double majorRadius, minorRadius, start, end;
  template <class Dir>
  void fields(Dir& d) {
    d(center, majorAxis, minorAxis, majorRadius, minorRadius, start, end);
  }
  static EllipArcForm of(const KyrEntityGeometry& e) {
    const KyGeEllipArc3d& a = *e.ellipArc();
    return {a.center(), a.majorAxis(), a.minorAxis(), a.majorRadius(), a.minorRadius(), a.startAng(), a.endAng()};
  }
  bool build(KyrEntityGeometry& out) const {
    KyGeEllipArc3d arc;
    if (!arc.set(center, majorAxis, minorAxis, majorRadius, minorRadius, start, end)) return false;
    out = arc;
    return true;
  }
};

// Weights are empty for a curve that is not rational; a curve without control points is the
// kernel's default curve.
struct NurbCurveForm {
  int32_t degree;
  kyrDoubleArray knots;
  kyrPoint3dArray points;
  kyrDoubleArray weights;
  template <class Dir>
  void fields(Dir& d) {
    d(degree, knots, points, weights);
  }
  static NurbCurveForm of(const KyrEntityGeometry& e) {
    const KyGeNurbCurve3d& c = *e.spline();
    NurbCurveForm f{c.degree(), {}, {}, {}};
    for (int i = 0; i < c.numKnots(); ++i) f.knots.Add(c.knotAt(i));
    for (int i = 0; i < c.numControlPoints(); ++i) {
      f.points.Add(c.controlPointAt(i));
      if (c.isRational()) f.weights.Add(c.weightAt(i));
    }
    return f;
  }
  bool build(KyrEntityGeometry& out) const {
    KyGeNurbCurve3d c;
    if (!points.IsEmpty()) {
      if (degree < 1 || degree > 32) return false;
      const KyGeDoubleArray k(knots.begin(), knots.end()), w(weights.begin(), weights.end());
      if (c.set(degree, k, KyGePoint3dArray(points.begin(), points.end()), w) != KyGe::kOk) return false;
    }
    out = c;
    return true;
  }
};

// The base curve travels as an entry item of its own.
struct OffsetCurveForm {
  KyrEntityGeometry base;
  KyGeVector3d normal;
  double distance;
  bool sameDirection;
  KyGeMatrix3d matrix;
  template <class Dir>
  void fields(Dir& d) {
    d(base, normal, distance, sameDirection, matrix);
  }
  static OffsetCurveForm of(const KyrEntityGeometry& e) {
    const KyGeOffsetCurve3d& c = *e.offsetCurve();
    return {c.curve() ? KyrEntityGeometry(*c.curve()) : KyrEntityGeometry(), c.normal(), c.offsetDistance(), c.paramDirection(),
            c.transformation()};
  }
  bool build(KyrEntityGeometry& out) const {
    if (!base.asCurve() || normal.isZeroLength()) return false;
    KyGeOffsetCurve3d c(*base.asCurve(), normal, distance);
    if (!sameDirection) c.reverseParam();
    c.transformBy(matrix);
    out = c;
    return true;
  }
};

struct PlaneForm {
  KyGePoint3d origin;
  KyGeVector3d u, v;
  template <class Dir>
  void fields(Dir& d) {
    d(origin, u, v);
  }
  static PlaneForm of(const KyrEntityGeometry& e) {
    PlaneForm f;
    e.planeSegment()->getCoordSystem(f.origin, f.u, f.v);
    return f;
  }
  bool build(KyrEntityGeometry& out) const {
    if (u.isZeroLength() || v.isZeroLength() || u.isParallelTo(v)) return false;
    out = KyGePlane(origin, u, v);
    return true;
  }
};

// A surface without control points is the kernel's default surface.
struct NurbSurfaceForm {
  int32_t degreeU, degreeV, countU, countV;
  kyrPoint3dArray points;
  kyrDoubleArray knotsU, knotsV, weights;
  template <class Dir>
  void fields(Dir& d) {
    d(degreeU, degreeV, countU, countV, points, knotsU, knotsV, weights);
  }
  static NurbSurfaceForm of(const KyrEntityGeometry& e) {
    int du = 0, dv = 0, nu = 0, nv = 0;
    KyGePoint3dArray ctrl;
    KyGeDoubleArray ku, kv, w;
    e.nurbSurface()->getDefinition(du, dv, nu, nv, ctrl, ku, kv, w);
    NurbSurfaceForm f{du, dv, nu, nv, {}, {}, {}, {}};
    f.points.Append(int64_t(ctrl.size()), ctrl.data());
    f.knotsU.Append(int64_t(ku.size()), ku.data());
    f.knotsV.Append(int64_t(kv.size()), kv.data());
    f.weights.Append(int64_t(w.size()), w.data());
    return f;
  }
  bool build(KyrEntityGeometry& out) const {
    if (degreeU < 0 || degreeV < 0 || countU < 0 || countV < 0 || degreeU > 32 || degreeV > 32) return false;
    if (int64_t(countU) * countV != points.GetSize()) return false;
    KyGeNurbSurface surface;
    if (!points.IsEmpty() &&
        !surface.set(degreeU, degreeV, countU, countV, KyGePoint3dArray(points.begin(), points.end()),
                     KyGeDoubleArray(knotsU.begin(), knotsU.end()), KyGeDoubleArray(knotsV.begin(), knotsV.end()),
                     KyGeDoubleArray(weights.begin(), weights.end())))
      return false;
    out = surface;
    return true;
  }
};

// Per vertex: the point, (bulge, start width, end width), a word and a real of vertex data, and the
// vertex normal, (0, 0, 0) where the vertex uses the polyline's normal.
struct PlineForm {
  bool closed;
  KyGeVector3d normal;
  kyrPoint3dArray points;
  kyrDoubleArray segments;
  kyrDwordArray data;
  kyrDoubleArray realData, normals;
  template <class Dir>
  void fields(Dir& d) {
    d(closed, normal, points, segments, data, realData, normals);
  }
  static PlineForm of(const kyrPline3d& pl);
  bool build(kyrPline3d& pl) const;
};

}  // namespace kyrstream
