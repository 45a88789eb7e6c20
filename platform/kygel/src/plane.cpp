// Surfaces: the shared curve intersection, planes and NURBS surfaces.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeNurbSurface.h"
#include "kygeutil.h"

namespace {
struct PlaneData : KyGeEntityData {
  KyGePoint3d o;
  KyGeVector3d u = KyGeVector3d::kXAxis, v = KyGeVector3d::kYAxis;
  KyGeEntityData* clone() const override { return new PlaneData(*this); }
};
}  // namespace

const KyGePlane KyGePlane::kXYPlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
const KyGePlane KyGePlane::kYZPlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
const KyGePlane KyGePlane::kZXPlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis);

double KyGeSurface::distanceTo(const KyGePoint3d& p, const KyGeTol& tol) const { return closestPointTo(p, tol).distanceTo(p); }
bool KyGeSurface::isOn(const KyGePoint3d& p, const KyGeTol& tol) const { return distanceTo(p, tol) <= tol.equalPoint(); }
double KyGeSurface::signedGap(const KyGePoint3d& p, const KyGeTol& tol) const { return distanceTo(p, tol); }

bool KyGeSurface::kyr_intersectWithCurve(const KyGeCurve3d& curve, KyGePoint3dArray& pts, const KyGeTol& tol) const {
  const size_t from = pts.size();
  KyGeInterval iv;
  curve.getInterval(iv);
  if (!iv.isBounded()) return false;
  KyGePoint3dArray samples;
  KyGeDoubleArray params;
  curve.getSamplePoints(iv.lowerBound(), iv.upperBound(), 1e-3, samples, &params);
  auto add = [&](const KyGePoint3d& p) {
    for (size_t i = from; i < pts.size(); ++i)
      if (pts[i].isEqualTo(p, tol)) return;
    pts.push_back(p);
  };
  double prevT = params.front(), prevG = signedGap(samples.front(), tol);
  if (std::fabs(prevG) <= tol.equalPoint()) add(samples.front());
  for (size_t i = 1; i < samples.size(); ++i) {
    const double t = params[i], g = signedGap(samples[i], tol);
    if (std::fabs(g) <= tol.equalPoint()) add(samples[i]);
    else if ((prevG < 0) != (g < 0) && std::fabs(prevG) > tol.equalPoint()) {
      // Bisection on the sign change of the gap.
      double a = prevT, b = t, ga = prevG;
      for (int it = 0; it < 200 && b - a > 1e-15 * (1 + std::fabs(a)); ++it) {
        const double m = 0.5 * (a + b), gm = signedGap(curve.evalPoint(m), tol);
        if ((gm < 0) == (ga < 0)) a = m, ga = gm; else b = m;
      }
      const KyGePoint3d x = curve.evalPoint(0.5 * (a + b));
      if (isOn(x, KyGeTol(std::max(tol.equalPoint(), 1e-9), tol.equalVector()))) add(x);
    }
    prevT = t, prevG = g;
  }
  return pts.size() > from;
}

KyGePlane::KyGePlane() : KyGeSurface(new PlaneData) {}
KyGePlane::KyGePlane(const KyGePoint3d& o, const KyGeVector3d& n) : KyGePlane() { set(o, n); }
KyGePlane::KyGePlane(const KyGePoint3d& o, const KyGeVector3d& u, const KyGeVector3d& v) : KyGePlane() { set(o, u, v); }
KyGePlane::KyGePlane(const KyGePoint3d& p1, const KyGePoint3d& o, const KyGePoint3d& p2) : KyGePlane() { set(p1, o, p2); }
KyGePlane::KyGePlane(double a, double b, double c, double d) : KyGePlane() { set(a, b, c, d); }

KyGePlane& KyGePlane::set(const KyGePoint3d& o, const KyGeVector3d& normal) {
  KyGeVector3d n = normal;
  if (!kyge::unit(n)) return *this;
  KyGeVector3d u = n.perpVector();
  kyge::unit(u);
  return set(o, u, n.crossProduct(u));
}

KyGePlane& KyGePlane::set(const KyGePoint3d& o, const KyGeVector3d& uIn, const KyGeVector3d& vIn) {
  KyGeVector3d u = uIn, v = vIn;
  if (!kyge::unit(u) || !kyge::unit(v) || u.isParallelTo(v)) return *this;
  v -= u * v.dotProduct(u);
  kyge::unit(v);
  PlaneData& d = data<PlaneData>();
  d.o = o, d.u = u, d.v = v;
  return *this;
}

KyGePlane& KyGePlane::set(const KyGePoint3d& p1, const KyGePoint3d& o, const KyGePoint3d& p2) { return set(o, p1 - o, p2 - o); }

KyGePlane& KyGePlane::set(double a, double b, double c, double dd) {
  const KyGeVector3d n(a, b, c);
  const double nn = n.lengthSqrd();
  if (nn == 0.0 || !std::isfinite(nn + dd)) return *this;
  return set(KyGePoint3d::kOrigin - n * (dd / nn), n);
}

KyGePoint3d KyGePlane::pointOnPlane() const { return data<PlaneData>().o; }
KyGeVector3d KyGePlane::normal() const { return data<PlaneData>().u.crossProduct(data<PlaneData>().v); }

void KyGePlane::getCoordSystem(KyGePoint3d& o, KyGeVector3d& u, KyGeVector3d& v) const {
  o = data<PlaneData>().o, u = data<PlaneData>().u, v = data<PlaneData>().v;
}

void KyGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
  const KyGeVector3d n = normal();
  a = n.x, b = n.y, c = n.z, d = -n.dotProduct(pointOnPlane().asVector());
}

double KyGePlane::signedDistanceTo(const KyGePoint3d& p) const { return (p - pointOnPlane()).dotProduct(normal()); }

bool KyGePlane::intersectWith(const KyGeLinearEnt3d& line, KyGePoint3d& pt, const KyGeTol& tol) const {
  const KyGeVector3d dir = line.direction(), n = normal();
  if (dir.isZeroLength()) {  // a degenerate segment meets the plane only when it lies on it
    if (std::fabs(signedDistanceTo(line.pointOnLine())) > tol.equalPoint()) return false;
    pt = line.pointOnLine();
    return true;
  }
  const double dn = dir.dotProduct(n);
  if (std::fabs(dn) <= tol.equalVector()) return false;
  const KyGePoint3d x = line.pointOnLine() - dir * (signedDistanceTo(line.pointOnLine()) / dn);
  if (!line.isOn(x, tol)) return false;
  pt = x;
  return true;
}

bool KyGePlane::intersectWith(const KyGePlane& other, KyGeLine3d& line, const KyGeTol& tol) const {
  const KyGeVector3d n1 = normal(), n2 = other.normal();
  KyGeVector3d dir = n1.crossProduct(n2);
  if (isParallelTo(other, tol) || !kyge::unit(dir)) return false;
  // The point of the line closest to the origin solves n1.x = d1, n2.x = d2, dir.x = 0.
  const double d1 = n1.dotProduct(pointOnPlane().asVector()), d2 = n2.dotProduct(other.pointOnPlane().asVector());
  const double c = n1.dotProduct(n2), den = 1.0 - c * c;
  const KyGeVector3d p = n1 * ((d1 - d2 * c) / den) + n2 * ((d2 - d1 * c) / den);
  line.set(KyGePoint3d(p.x, p.y, p.z), dir);
  return true;
}

bool KyGePlane::isParallelTo(const KyGePlane& o, const KyGeTol& tol) const { return normal().isParallelTo(o.normal(), tol); }
bool KyGePlane::isParallelTo(const KyGeLinearEnt3d& l, const KyGeTol& tol) const { return normal().isPerpendicularTo(l.direction(), tol); }
bool KyGePlane::isPerpendicularTo(const KyGePlane& o, const KyGeTol& tol) const { return normal().isPerpendicularTo(o.normal(), tol); }
bool KyGePlane::isCoplanarTo(const KyGePlane& o, const KyGeTol& tol) const {
  return isParallelTo(o, tol) && std::fabs(signedDistanceTo(o.pointOnPlane())) <= tol.equalPoint();
}

void KyGePlane::paramOf(const KyGePoint3d& p, double& u, double& v) const {
  const KyGeVector3d w = p - pointOnPlane();
  u = w.dotProduct(data<PlaneData>().u), v = w.dotProduct(data<PlaneData>().v);
}

KyGePlane& KyGePlane::transformBy(const KyGeMatrix3d& m) {
  const PlaneData d = data<PlaneData>();
  return set(m * d.o, m * d.u, m * d.v);
}

bool KyGePlane::isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const KyGePlane&>(other);
  return normal().isEqualTo(o.normal(), tol) && std::fabs(signedDistanceTo(o.pointOnPlane())) <= tol.equalPoint();
}

KyGePoint3d KyGePlane::evalPoint(double u, double v) const { return pointOnPlane() + data<PlaneData>().u * u + data<PlaneData>().v * v; }

KyGePoint3d KyGePlane::closestPointTo(const KyGePoint3d& p, const KyGeTol&) const { return p - normal() * signedDistanceTo(p); }

bool KyGePlane::kyr_intersectWithCurve(const KyGeCurve3d& curve, KyGePoint3dArray& pts, const KyGeTol& tol) const {
  if (!curve.isKindOf(KyGe::kLinearEnt3d)) return KyGeSurface::kyr_intersectWithCurve(curve, pts, tol);
  KyGePoint3d x;
  if (!intersectWith(static_cast<const KyGeLinearEnt3d&>(curve), x, tol)) return false;
  pts.push_back(x);
  return true;
}
