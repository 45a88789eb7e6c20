// Circular arcs and circles in space.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGePlane.h"
#include "kygeutil.h"

namespace {
struct ArcData : KyGeEntityData {
  KyGePoint3d c;
  KyGeVector3d n = KyGeVector3d::kZAxis;
  KyGeVector3d ref = KyGeVector3d::kXAxis;
  double r = 1.0;
  double a0 = 0.0;
  double a1 = KyGe::kTwoPi;
  KyGeEntityData* clone() const override { return new ArcData(*this); }
  KyGeVector3d y() const { return n.crossProduct(ref); }
};

// A reference vector for a normal: the unit in-plane part of want, or of the normal's perpVector.
bool inPlaneUnit(const KyGeVector3d& n, const KyGeVector3d& want, KyGeVector3d& out) {
  KyGeVector3d v = want - n * want.dotProduct(n);
  if (!kyge::unit(v)) return false;
  out = v;
  return true;
}

bool angleInRange(const ArcData& d, double ang, double eps) {
  for (int k = -1; k <= 1; ++k) {
    const double a = ang + k * KyGe::kTwoPi;
    if (a >= d.a0 - eps && a <= d.a1 + eps) return true;
  }
  return false;
}

double angleOf(const ArcData& d, const KyGePoint3d& p, bool& defined) {
  const KyGeVector3d w = p - d.c;
  const double u = w.dotProduct(d.ref), v = w.dotProduct(d.y());
  defined = !(u == 0.0 && v == 0.0);
  return defined ? kyge::normAngle(std::atan2(v, u)) : d.a0;
}

bool onArcRange(const ArcData& d, const KyGePoint3d& p, const KyGeTol& tol) {
  bool defined;
  const double a = angleOf(d, p, defined);
  return angleInRange(d, a, tol.equalPoint() / d.r);
}
}  // namespace

KyGeCircArc3d::KyGeCircArc3d() : KyGeCurve3d(new ArcData) {}
KyGeCircArc3d::KyGeCircArc3d(const KyGePoint3d& c, const KyGeVector3d& n, double r) : KyGeCircArc3d() { set(c, n, r); }
KyGeCircArc3d::KyGeCircArc3d(const KyGePoint3d& c, const KyGeVector3d& n, const KyGeVector3d& ref, double r, double a0, double a1)
    : KyGeCircArc3d() {
  set(c, n, ref, r, a0, a1);
}
KyGeCircArc3d::KyGeCircArc3d(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3) : KyGeCircArc3d() { set(p1, p2, p3); }

KyGeCircArc3d& KyGeCircArc3d::set(const KyGePoint3d& c, const KyGeVector3d& n, double r) {
  return set(c, n, n.perpVector(), r, 0.0, KyGe::kTwoPi);
}

KyGeCircArc3d& KyGeCircArc3d::set(const KyGePoint3d& c, const KyGeVector3d& normal, const KyGeVector3d& refVec, double r, double a0, double a1) {
  KyGeVector3d n = normal, ref;
  if (!kyge::unit(n) || !(r > 0.0) || !std::isfinite(r) || !inPlaneUnit(n, refVec, ref)) return *this;
  ArcData& d = data<ArcData>();
  d.c = c, d.n = n, d.ref = ref, d.r = r;
  setAngles(a0, a1);
  return *this;
}

KyGeCircArc3d& KyGeCircArc3d::set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3) {
  KyGe::ErrorCondition err;
  return set(p1, p2, p3, err);
}

KyGeCircArc3d& KyGeCircArc3d::set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3, KyGe::ErrorCondition& err) {
  const KyGeTol& tol = KyGeContext::gTol;
  err = p1.isEqualTo(p2, tol) ? KyGe::kEqualArg1Arg2 : p1.isEqualTo(p3, tol) ? KyGe::kEqualArg1Arg3 : p2.isEqualTo(p3, tol) ? KyGe::kEqualArg2Arg3 : KyGe::kOk;
  if (err != KyGe::kOk) return *this;
  const KyGeVector3d a = p2 - p1, b = p3 - p1, n = a.crossProduct(b);
  // Collinear when the middle point lies within the point tolerance of the chord p1-p3.
  if (n.length() / b.length() <= tol.equalPoint() || n.lengthSqrd() == 0.0) {
    err = KyGe::kLinearlyDependentArg1Arg2Arg3;
    return *this;
  }
  const double nn = n.lengthSqrd();
  const KyGePoint3d c = p1 + (b.crossProduct(n) * a.lengthSqrd() + n.crossProduct(a) * b.lengthSqrd()) / (2.0 * nn);
  ArcData& d = data<ArcData>();
  d.c = c;
  d.n = n / std::sqrt(nn);
  d.r = c.distanceTo(p1);
  d.ref = (p1 - c) / d.r;
  d.a0 = 0.0;
  bool defined;
  const double end = angleOf(d, p3, defined);
  d.a1 = end > 0.0 ? end : KyGe::kTwoPi;
  return *this;
}

bool KyGeCircArc3d::setFromBulge(const KyGePoint3d& start, const KyGePoint3d& endIn, double bulge, const KyGeVector3d& normal) {
  KyGeVector3d n = normal;
  if (!kyge::unit(n) || bulge == 0.0 || !std::isfinite(bulge)) return false;
  // The end is taken in the plane through the start.
  const KyGePoint3d end = endIn - n * (endIn - start).dotProduct(n);
  if (start.isEqualTo(end)) return false;
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  const KyGePoint3d& from = bulge > 0 ? start : end;
  const KyGePoint3d& to = bulge > 0 ? end : start;
  const double chord = from.distanceTo(to);
  const double r = chord / (2.0 * std::sin(0.5 * sweep));
  KyGeVector3d left = n.crossProduct(to - from);
  kyge::unit(left);
  const KyGePoint3d c = from + (to - from) * 0.5 + left * (r * std::cos(0.5 * sweep));
  ArcData& d = data<ArcData>();
  d.c = c, d.n = n, d.r = r;
  d.ref = (from - c) / r;
  d.a0 = 0.0, d.a1 = sweep;
  return true;
}

KyGeCircArc3d& KyGeCircArc3d::setCenter(const KyGePoint3d& c) { data<ArcData>().c = c; return *this; }

bool KyGeCircArc3d::setRadius(double r) {
  if (!(r > 0.0) || !std::isfinite(r)) return false;
  data<ArcData>().r = r;
  return true;
}

bool KyGeCircArc3d::setAngles(double a0, double a1) {
  if (!std::isfinite(a0) || !std::isfinite(a1)) return false;
  ArcData& d = data<ArcData>();
  const double sweep = kyge::normSweep(a0, a1);
  d.a0 = kyge::normAngle(a0);
  d.a1 = d.a0 + sweep;
  return true;
}

bool KyGeCircArc3d::setAxes(const KyGeVector3d& normal, const KyGeVector3d& refVec) {
  KyGeVector3d n = normal, ref = refVec;
  if (!kyge::unit(n) || !kyge::unit(ref) || !ref.isPerpendicularTo(n)) return false;
  data<ArcData>().n = n;
  return inPlaneUnit(n, ref, data<ArcData>().ref);
}

KyGePoint3d KyGeCircArc3d::center() const { return data<ArcData>().c; }
double KyGeCircArc3d::radius() const { return data<ArcData>().r; }
KyGeVector3d KyGeCircArc3d::normal() const { return data<ArcData>().n; }
KyGeVector3d KyGeCircArc3d::refVec() const { return data<ArcData>().ref; }
double KyGeCircArc3d::startAng() const { return data<ArcData>().a0; }
double KyGeCircArc3d::endAng() const { return data<ArcData>().a1; }
KyGePoint3d KyGeCircArc3d::startPoint() const { return evalPoint(startAng()); }
KyGePoint3d KyGeCircArc3d::endPoint() const { return evalPoint(endAng()); }
KyGePoint3d KyGeCircArc3d::midPoint() const { return evalPoint(0.5 * (startAng() + endAng())); }
void KyGeCircArc3d::getPlane(KyGePlane& plane) const { plane.set(center(), refVec(), data<ArcData>().y()); }

bool KyGeCircArc3d::isClosed(const KyGeTol& tol) const {
  const ArcData& d = data<ArcData>();
  return (KyGe::kTwoPi - (d.a1 - d.a0)) * d.r <= tol.equalPoint();
}

bool KyGeCircArc3d::isInside(const KyGePoint3d& p, const KyGeTol& tol) const {
  const ArcData& d = data<ArcData>();
  if (std::fabs((p - d.c).dotProduct(d.n)) > tol.equalPoint()) return false;
  return p.distanceTo(d.c) < d.r - tol.equalPoint();
}

bool KyGeCircArc3d::tangent(const KyGePoint3d& p, KyGeLine3d& line, const KyGeTol& tol) const {
  if (!isOn(p, tol)) return false;
  line.set(p, getDerivative(paramOf(p, tol), 1));
  return true;
}

void KyGeCircArc3d::getInterval(KyGeInterval& iv) const { iv.set(startAng(), endAng()); }

bool KyGeCircArc3d::setInterval(const KyGeInterval& iv) { return iv.isBounded() && setAngles(iv.lowerBound(), iv.upperBound()); }

KyGePoint3d KyGeCircArc3d::evalPoint(double t) const {
  const ArcData& d = data<ArcData>();
  return d.c + (d.ref * std::cos(t) + d.y() * std::sin(t)) * d.r;
}

KyGeVector3d KyGeCircArc3d::getDerivative(double t, int order) const {
  if (order <= 0) return {};
  // Each derivative turns the radius vector a quarter ahead.
  const ArcData& d = data<ArcData>();
  const double s = t + order * KyGe::kHalfPi;
  return (d.ref * std::cos(s) + d.y() * std::sin(s)) * d.r;
}

double KyGeCircArc3d::paramOf(const KyGePoint3d& p, const KyGeTol&) const {
  const ArcData& d = data<ArcData>();
  bool defined;
  double a = angleOf(d, p, defined);
  if (!defined) return d.a0;
  if (a < d.a0) a += KyGe::kTwoPi;
  if (a <= d.a1) return a;
  // Outside the arc: the nearer end.
  return p.distanceTo(evalPoint(d.a0)) <= p.distanceTo(evalPoint(d.a1)) ? d.a0 : d.a1;
}

KyGePoint3d KyGeCircArc3d::closestPointTo(const KyGePoint3d& p, const KyGeTol& tol) const { return evalPoint(paramOf(p, tol)); }

double KyGeCircArc3d::length(double t0, double t1, double) const {
  if (!std::isfinite(t0) || !std::isfinite(t1)) return 0.0;
  return std::fabs(t1 - t0) * radius();
}

double KyGeCircArc3d::paramAtLength(double datum, double len, bool posDir, double) const {
  if (!std::isfinite(len)) return datum;
  const double t = datum + (posDir ? len : -len) / radius();
  return std::clamp(t, startAng(), endAng());
}

KyGeCircArc3d& KyGeCircArc3d::reverseParam() {
  ArcData& d = data<ArcData>();
  const KyGeVector3d ref = d.ref * std::cos(d.a1) + d.y() * std::sin(d.a1);
  const double sweep = d.a1 - d.a0;
  d.n = -d.n;
  d.ref = ref;
  d.a0 = 0.0, d.a1 = sweep;
  return *this;
}

KyGeCircArc3d& KyGeCircArc3d::transformBy(const KyGeMatrix3d& m) {
  ArcData& d = data<ArcData>();
  KyGeVector3d ref = m * d.ref, y = m * d.y();
  const double scale = ref.length();
  KyGeVector3d n = ref.crossProduct(y);
  // A singular matrix would flatten the circle; the arc is then left as it was.
  if (!(scale > 0.0) || !kyge::unit(n) || !kyge::unit(ref)) return *this;
  d.c = m * d.c;
  d.n = n;
  d.ref = ref;
  d.r *= scale;
  return *this;
}

bool KyGeCircArc3d::isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const KyGeCircArc3d&>(other);
  return center().isEqualTo(o.center(), tol) && std::fabs(radius() - o.radius()) <= tol.equalPoint() && normal().isEqualTo(o.normal(), tol) &&
         startPoint().isEqualTo(o.startPoint(), tol) && endPoint().isEqualTo(o.endPoint(), tol) && isClosed(tol) == o.isClosed(tol);
}

bool KyGeCircArc3d::intersectWith(const KyGeLinearEnt3d& line, int& n, KyGePoint3d& p1, KyGePoint3d& p2, const KyGeTol& tol) const {
  n = 0;
  const ArcData& d = data<ArcData>();
  KyGePoint3d cand[2];
  int count = 0;
  const KyGeVector3d dir = line.direction();
  const KyGePoint3d P = line.pointOnLine();
  if (dir.isZeroLength()) {
    cand[count++] = P;
  } else if (std::fabs(dir.dotProduct(d.n)) > tol.equalVector()) {
    // Through the plane: at most the one piercing point.
    const double s = (d.c - P).dotProduct(d.n) / dir.dotProduct(d.n);
    cand[count++] = P + dir * s;
  } else {
    if (std::fabs((P - d.c).dotProduct(d.n)) > tol.equalPoint()) return false;
    const KyGeVector3d w = (P - d.n * (P - d.c).dotProduct(d.n)) - d.c;
    const double along = w.dotProduct(dir);
    const double h = (w - dir * along).length();
    if (std::fabs(h - d.r) <= tol.equalPoint()) {
      cand[count++] = d.c + w - dir * along;
    } else if (h < d.r) {
      const double s = std::sqrt(d.r * d.r - h * h);
      cand[count++] = d.c + w + dir * (-along - s);
      cand[count++] = d.c + w + dir * (-along + s);
    }
  }
  for (int i = 0; i < count; ++i) {
    const KyGePoint3d& x = cand[i];
    if (std::fabs(x.distanceTo(d.c) - d.r) > tol.equalPoint() || std::fabs((x - d.c).dotProduct(d.n)) > tol.equalPoint()) continue;
    if (!onArcRange(d, x, tol) || !line.isOn(x, tol)) continue;
    (n == 0 ? p1 : p2) = x;
    ++n;
  }
  return n > 0;
}

bool KyGeCircArc3d::intersectWith(const KyGeCircArc3d& arc, int& n, KyGePoint3d& p1, KyGePoint3d& p2, const KyGeTol& tol) const {
  n = 0;
  const ArcData &a = data<ArcData>(), &b = arc.data<ArcData>();
  KyGePoint3d cand[2];
  int count = 0;
  if (a.n.isParallelTo(b.n, tol)) {
    if (std::fabs((b.c - a.c).dotProduct(a.n)) > tol.equalPoint()) return false;
    KyGeVector3d u = b.c - a.c;
    const double dist = u.length();
    if (dist <= tol.equalPoint()) return false;  // concentric: none, or an overlap
    u /= dist;
    const double sum = a.r + b.r, diff = std::fabs(a.r - b.r);
    if (std::fabs(dist - sum) <= tol.equalPoint()) {
      cand[count++] = a.c + u * a.r;
    } else if (std::fabs(dist - diff) <= tol.equalPoint()) {
      cand[count++] = a.c + u * (a.r >= b.r ? a.r : -a.r);
    } else if (dist < sum && dist > diff) {
      const double along = (dist * dist + a.r * a.r - b.r * b.r) / (2.0 * dist);
      const double h = std::sqrt(std::max(0.0, a.r * a.r - along * along));
      const KyGeVector3d side = a.n.crossProduct(u);
      cand[count++] = a.c + u * along - side * h;
      cand[count++] = a.c + u * along + side * h;
    }
  } else {
    // Non-parallel planes: both circles meet the line the planes share.
    KyGePlane pa, pb;
    getPlane(pa);
    arc.getPlane(pb);
    KyGeLine3d common;
    if (!pa.intersectWith(pb, common, tol)) return false;
    KyGeCircArc3d full(a.c, a.n, a.ref, a.r, 0.0, KyGe::kTwoPi);
    int m = 0;
    full.intersectWith(common, m, cand[0], cand[1], tol);
    count = m;
  }
  for (int i = 0; i < count; ++i) {
    const KyGePoint3d& x = cand[i];
    if (std::fabs(x.distanceTo(b.c) - b.r) > tol.equalPoint() || !onArcRange(a, x, tol) || !onArcRange(b, x, tol)) continue;
    (n == 0 ? p1 : p2) = x;
    ++n;
  }
  return n > 0;
}

bool kyGeFilletCorner(const KyGePoint3d& a, const KyGePoint3d& corner, const KyGePoint3d& b, double r,
                      const KyGeVector3d& normal, KyGePoint3d& t1, KyGePoint3d& t2, double& sweep, const KyGeTol& tol) {
  if (!(r > 0.0) || !std::isfinite(r)) return false;
  const KyGeVector3d in = corner - a, out = b - corner;
  const double lenIn = in.length(), lenOut = out.length();
  if (lenIn <= tol.equalPoint() || lenOut <= tol.equalPoint()) return false;
  const KyGeVector3d d1 = in / lenIn, d2 = out / lenOut;
  // The turn between the pieces; a straight run or a fold-back has no finite fillet.
  const double turn = d1.angleTo(d2);
  if (turn <= tol.equalVector() || KyGe::kPi - turn <= tol.equalVector()) return false;
  const double cut = r * std::tan(turn / 2.0);
  if (cut > lenIn + tol.equalPoint() || cut > lenOut + tol.equalPoint()) return false;
  const double side = d1.crossProduct(d2).dotProduct(normal);
  t1 = corner - d1 * cut;
  t2 = corner + d2 * cut;
  sweep = side >= 0.0 ? turn : -turn;
  return true;
}
