// Elliptic arcs in space.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygeutil.h"

namespace {
struct EllipData : KyGeEntityData {
  KyGePoint3d c;
  KyGeVector3d maj = KyGeVector3d::kXAxis, min = KyGeVector3d::kYAxis;
  double ra = 1.0, rb = 1.0, a0 = 0.0, a1 = KyGe::kTwoPi;
  KyGeEntityData* clone() const override { return new EllipData(*this); }
};
}  // namespace

KyGeEllipArc3d::KyGeEllipArc3d() : KyGeCurve3d(new EllipData) {}
KyGeEllipArc3d::KyGeEllipArc3d(const KyGePoint3d& c, const KyGeVector3d& maj, const KyGeVector3d& min, double ra, double rb) : KyGeEllipArc3d() {
  set(c, maj, min, ra, rb);
}
KyGeEllipArc3d::KyGeEllipArc3d(const KyGePoint3d& c, const KyGeVector3d& maj, const KyGeVector3d& min, double ra, double rb, double a0, double a1)
    : KyGeEllipArc3d() {
  set(c, maj, min, ra, rb, a0, a1);
}
KyGeEllipArc3d::KyGeEllipArc3d(const KyGeCircArc3d& arc) : KyGeEllipArc3d() { set(arc); }

bool KyGeEllipArc3d::set(const KyGePoint3d& c, const KyGeVector3d& maj, const KyGeVector3d& min, double ra, double rb) {
  return set(c, maj, min, ra, rb, 0.0, KyGe::kTwoPi);
}

bool KyGeEllipArc3d::set(const KyGePoint3d& c, const KyGeVector3d& majIn, const KyGeVector3d& minIn, double ra, double rb, double a0, double a1) {
  KyGeVector3d maj = majIn, min = minIn;
  if (!kyge::unit(maj) || !kyge::unit(min) || maj.isParallelTo(min) || !(ra > 0.0) || !(rb > 0.0) || !std::isfinite(ra + rb)) return false;
  // The minor axis is made exactly perpendicular, keeping its side.
  min -= maj * min.dotProduct(maj);
  kyge::unit(min);
  EllipData& d = data<EllipData>();
  d.c = c, d.maj = maj, d.min = min, d.ra = ra, d.rb = rb;
  return setAngles(a0, a1);
}

KyGeEllipArc3d& KyGeEllipArc3d::set(const KyGeCircArc3d& arc) {
  set(arc.center(), arc.refVec(), arc.normal().crossProduct(arc.refVec()), arc.radius(), arc.radius(), arc.startAng(), arc.endAng());
  return *this;
}

bool KyGeEllipArc3d::setAngles(double a0, double a1) {
  if (!std::isfinite(a0) || !std::isfinite(a1)) return false;
  EllipData& d = data<EllipData>();
  const double sweep = kyge::normSweep(a0, a1);
  d.a0 = kyge::normAngle(a0);
  d.a1 = d.a0 + sweep;
  return true;
}

KyGePoint3d KyGeEllipArc3d::center() const { return data<EllipData>().c; }
KyGeVector3d KyGeEllipArc3d::majorAxis() const { return data<EllipData>().maj; }
KyGeVector3d KyGeEllipArc3d::minorAxis() const { return data<EllipData>().min; }
double KyGeEllipArc3d::majorRadius() const { return data<EllipData>().ra; }
double KyGeEllipArc3d::minorRadius() const { return data<EllipData>().rb; }
KyGeVector3d KyGeEllipArc3d::normal() const { return majorAxis().crossProduct(minorAxis()); }
double KyGeEllipArc3d::startAng() const { return data<EllipData>().a0; }
double KyGeEllipArc3d::endAng() const { return data<EllipData>().a1; }
KyGePoint3d KyGeEllipArc3d::startPoint() const { return evalPoint(startAng()); }
KyGePoint3d KyGeEllipArc3d::endPoint() const { return evalPoint(endAng()); }
bool KyGeEllipArc3d::isCircular(const KyGeTol& tol) const { return std::fabs(majorRadius() - minorRadius()) <= tol.equalPoint(); }

bool KyGeEllipArc3d::isClosed(const KyGeTol& tol) const {
  return (KyGe::kTwoPi - (endAng() - startAng())) * majorRadius() <= tol.equalPoint();
}

void KyGeEllipArc3d::getInterval(KyGeInterval& iv) const { iv.set(startAng(), endAng()); }
bool KyGeEllipArc3d::setInterval(const KyGeInterval& iv) { return iv.isBounded() && setAngles(iv.lowerBound(), iv.upperBound()); }

KyGePoint3d KyGeEllipArc3d::evalPoint(double t) const {
  const EllipData& d = data<EllipData>();
  return d.c + d.maj * (d.ra * std::cos(t)) + d.min * (d.rb * std::sin(t));
}

KyGeVector3d KyGeEllipArc3d::getDerivative(double t, int order) const {
  if (order <= 0) return {};
  const EllipData& d = data<EllipData>();
  const double s = t + order * KyGe::kHalfPi;
  return d.maj * (d.ra * std::cos(s)) + d.min * (d.rb * std::sin(s));
}

KyGeEllipArc3d& KyGeEllipArc3d::reverseParam() {
  EllipData& d = data<EllipData>();
  // t -> -t runs the other way; negating the minor axis keeps the points.
  const double a0 = -d.a1, a1 = -d.a0;
  d.min = -d.min;
  d.a0 = kyge::normAngle(a0);
  d.a1 = d.a0 + (a1 - a0);
  return *this;
}

KyGeEllipArc3d& KyGeEllipArc3d::transformBy(const KyGeMatrix3d& m) {
  EllipData& d = data<EllipData>();
  // The images of the two semi-axes are conjugate diameters; turn them into principal axes.
  const KyGeVector3d u = m * (d.maj * d.ra), v = m * (d.min * d.rb);
  const double uu = u.lengthSqrd(), vv = v.lengthSqrd(), uv = u.dotProduct(v);
  const double t0 = 0.5 * std::atan2(2.0 * uv, uu - vv);
  KyGeVector3d p = u * std::cos(t0) + v * std::sin(t0), q = v * std::cos(t0) - u * std::sin(t0);
  const double ra = p.length(), rb = q.length();
  if (!(ra > 0.0) || !(rb > 0.0) || !kyge::unit(p) || !kyge::unit(q)) return *this;
  const double sweep = d.a1 - d.a0;
  d.c = m * d.c;
  d.maj = p, d.min = q, d.ra = ra, d.rb = rb;
  d.a0 = kyge::normAngle(d.a0 - t0);
  d.a1 = d.a0 + sweep;
  return *this;
}

bool KyGeEllipArc3d::isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const KyGeEllipArc3d&>(other);
  return center().isEqualTo(o.center(), tol) && std::fabs(majorRadius() - o.majorRadius()) <= tol.equalPoint() &&
         std::fabs(minorRadius() - o.minorRadius()) <= tol.equalPoint() && normal().isEqualTo(o.normal(), tol) &&
         startPoint().isEqualTo(o.startPoint(), tol) && endPoint().isEqualTo(o.endPoint(), tol) &&
         evalPoint(0.5 * (startAng() + endAng())).isEqualTo(o.evalPoint(0.5 * (o.startAng() + o.endAng())), tol);
}

bool KyGeEllipArc3d::intersectWith(const KyGeLinearEnt3d& line, int& n, KyGePoint3d& p1, KyGePoint3d& p2, const KyGeTol& tol) const {
  n = 0;
  const EllipData& d = data<EllipData>();
  const KyGeVector3d nrm = normal();
  const KyGeVector3d dir = line.direction();
  const KyGePoint3d P = line.pointOnLine();
  KyGePoint3d cand[2];
  int count = 0;
  if (dir.isZeroLength()) {
    cand[count++] = P;
  } else if (std::fabs(dir.dotProduct(nrm)) > tol.equalVector()) {
    cand[count++] = P + dir * ((d.c - P).dotProduct(nrm) / dir.dotProduct(nrm));
  } else {
    if (std::fabs((P - d.c).dotProduct(nrm)) > tol.equalPoint()) return false;
    // In the ellipse's own frame scaled to the unit circle the problem is a circle and a line.
    const KyGeVector3d w = P - d.c;
    const double x0 = w.dotProduct(d.maj) / d.ra, y0 = w.dotProduct(d.min) / d.rb;
    const double dx = dir.dotProduct(d.maj) / d.ra, dy = dir.dotProduct(d.min) / d.rb;
    double s0 = 0, s1 = 0;
    const double scale = std::max(d.ra, d.rb);
    const int k = kyge::solveQuadratic(dx * dx + dy * dy, 2 * (x0 * dx + y0 * dy), x0 * x0 + y0 * y0 - 1.0, s0, s1,
                                       4.0 * (dx * dx + dy * dy) * 2.0 * tol.equalPoint() / scale);
    if (k >= 1) cand[count++] = P + dir * s0;
    if (k == 2) cand[count++] = P + dir * s1;
  }
  for (int i = 0; i < count; ++i) {
    const KyGePoint3d& x = cand[i];
    if (!isOn(x, tol) || !line.isOn(x, tol)) continue;
    (n == 0 ? p1 : p2) = x;
    ++n;
  }
  return n > 0;
}
