// Infinite lines, segments and rays.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGePlane.h"
#include "kygeutil.h"

namespace {
struct LinearData : KyGeEntityData {
  KyGePoint3d p;
  KyGeVector3d v;
  KyGeEntityData* clone() const override { return new LinearData(*this); }
};

KyGeVector3d unitOrZero(const KyGeVector3d& v) {
  KyGeVector3d u = v;
  return kyge::unit(u) ? u : KyGeVector3d();
}
}  // namespace

const KyGeLine3d KyGeLine3d::kXAxis(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis);
const KyGeLine3d KyGeLine3d::kYAxis(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis);
const KyGeLine3d KyGeLine3d::kZAxis(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis);

KyGeLinearEnt3d::KyGeLinearEnt3d() : KyGeCurve3d(new LinearData) { data<LinearData>().v = KyGeVector3d::kXAxis; }

void KyGeLinearEnt3d::setRaw(const KyGePoint3d& p, const KyGeVector3d& v) {
  data<LinearData>().p = p;
  data<LinearData>().v = v;
}

KyGePoint3d KyGeLinearEnt3d::pointOnLine() const { return data<LinearData>().p; }
KyGeVector3d KyGeLinearEnt3d::direction() const { return unitOrZero(data<LinearData>().v); }
void KyGeLinearEnt3d::getLine(KyGeLine3d& line) const { line.set(pointOnLine(), direction()); }
bool KyGeLinearEnt3d::isDegenerate(const KyGeTol& tol) const {
  // A segment is degenerate when its ends coincide, whatever its parametrisation.
  return data<LinearData>().v.length() <= tol.equalPoint() || data<LinearData>().v.length() == 0.0;
}

void KyGeLinearEnt3d::getInterval(KyGeInterval& iv) const {
  if (boundedBelow() && boundedAbove()) iv.set(0.0, 1.0);
  else if (boundedBelow()) iv.set(true, 0.0);
  else iv.set();
}

KyGePoint3d KyGeLinearEnt3d::evalPoint(double t) const { return data<LinearData>().p + data<LinearData>().v * t; }

KyGeVector3d KyGeLinearEnt3d::getDerivative(double, int order) const { return order == 1 ? data<LinearData>().v : KyGeVector3d(); }

double KyGeLinearEnt3d::paramOf(const KyGePoint3d& pt, const KyGeTol&) const {
  const LinearData& d = data<LinearData>();
  const double vv = d.v.lengthSqrd();
  if (vv == 0.0) return 0.0;
  double t = (pt - d.p).dotProduct(d.v) / vv;
  if (boundedBelow()) t = std::max(t, 0.0);
  if (boundedAbove()) t = std::min(t, 1.0);
  return t;
}

KyGePoint3d KyGeLinearEnt3d::closestPointTo(const KyGePoint3d& p, const KyGeTol& tol) const { return evalPoint(paramOf(p, tol)); }

double KyGeLinearEnt3d::length(double t0, double t1, double) const {
  if (!std::isfinite(t0) || !std::isfinite(t1)) return 0.0;
  return std::fabs(t1 - t0) * data<LinearData>().v.length();
}

double KyGeLinearEnt3d::paramAtLength(double datum, double len, bool posDir, double) const {
  const double speed = data<LinearData>().v.length();
  if (speed == 0.0 || !std::isfinite(len)) return datum;
  double t = datum + (posDir ? len : -len) / speed;
  if (boundedBelow()) t = std::max(t, 0.0);
  if (boundedAbove()) t = std::min(t, 1.0);
  return t;
}

bool KyGeLinearEnt3d::isClosed(const KyGeTol&) const { return false; }

KyGeLinearEnt3d& KyGeLinearEnt3d::transformBy(const KyGeMatrix3d& m) {
  LinearData& d = data<LinearData>();
  const KyGePoint3d a = m * d.p;
  if (boundedAbove()) {  // a segment: both ends map
    d.v = m * (d.p + d.v) - a;
  } else {
    d.v = unitOrZero(m * d.v);
  }
  d.p = a;
  return *this;
}

bool KyGeLinearEnt3d::isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const KyGeLinearEnt3d&>(other);
  if (type() == KyGe::kLine3d) return isColinearTo(o, tol);
  const LinearData &a = data<LinearData>(), &b = o.data<LinearData>();
  if (!a.p.isEqualTo(b.p, tol)) return false;
  if (type() == KyGe::kLineSeg3d) return (a.p + a.v).isEqualTo(b.p + b.v, tol);
  return a.v.isEqualTo(b.v, tol);
}

bool KyGeLinearEnt3d::intersectWith(const KyGeLinearEnt3d& o, KyGePoint3d& pt, const KyGeTol& tol) const {
  const LinearData &a = data<LinearData>(), &b = o.data<LinearData>();
  const bool da = isDegenerate(tol), db = o.isDegenerate(tol);
  // A degenerate segment is a point: it meets what passes through it.
  if (da || db) {
    if (da && db) {
      if (!a.p.isEqualTo(b.p, tol)) return false;
      pt = a.p;
      return true;
    }
    const KyGePoint3d& p = da ? a.p : b.p;
    if (!(da ? o.isOn(p, tol) : isOn(p, tol))) return false;
    pt = p;
    return true;
  }
  if (isParallelTo(o, tol)) return false;
  // Closest points of the two carrier lines.
  const KyGeVector3d r = a.p - b.p;
  const double aa = a.v.dotProduct(a.v), bb = b.v.dotProduct(b.v), ab = a.v.dotProduct(b.v);
  const double den = aa * bb - ab * ab;
  if (den <= 0.0) return false;
  const double s = (ab * b.v.dotProduct(r) - bb * a.v.dotProduct(r)) / den;
  const double t = (aa * b.v.dotProduct(r) - ab * a.v.dotProduct(r)) / den;
  const KyGePoint3d pa = a.p + a.v * s, pb = b.p + b.v * t;
  if (!pa.isEqualTo(pb, tol)) return false;  // skew
  // Inside both intervals, with the point tolerance at the ends.
  const KyGePoint3d x = pa + (pb - pa) * 0.5;
  if (!isOn(x, tol) || !o.isOn(x, tol)) return false;
  pt = x;
  return true;
}

bool KyGeLinearEnt3d::intersectWith(const KyGePlane& plane, KyGePoint3d& pt, const KyGeTol& tol) const { return plane.intersectWith(*this, pt, tol); }

bool KyGeLinearEnt3d::isParallelTo(const KyGeLinearEnt3d& o, const KyGeTol& tol) const { return data<LinearData>().v.isParallelTo(o.data<LinearData>().v, tol); }

bool KyGeLinearEnt3d::isParallelTo(const KyGePlane& plane, const KyGeTol& tol) const { return plane.isParallelTo(*this, tol); }

bool KyGeLinearEnt3d::isPerpendicularTo(const KyGeLinearEnt3d& o, const KyGeTol& tol) const {
  return data<LinearData>().v.isPerpendicularTo(o.data<LinearData>().v, tol);
}

bool KyGeLinearEnt3d::isColinearTo(const KyGeLinearEnt3d& o, const KyGeTol& tol) const {
  if (!isParallelTo(o, tol)) return false;
  KyGeLine3d mine;
  getLine(mine);
  return mine.isOn(o.pointOnLine(), tol);
}

// ---- the three kinds

KyGeLine3d::KyGeLine3d() {}
KyGeLine3d::KyGeLine3d(const KyGePoint3d& p, const KyGeVector3d& dir) { set(p, dir); }
KyGeLine3d::KyGeLine3d(const KyGePoint3d& p, const KyGePoint3d& q) { set(p, q); }
KyGeLine3d& KyGeLine3d::set(const KyGePoint3d& p, const KyGeVector3d& dir) { setRaw(p, unitOrZero(dir)); return *this; }
KyGeLine3d& KyGeLine3d::set(const KyGePoint3d& p, const KyGePoint3d& q) { return set(p, q - p); }
KyGeLine3d& KyGeLine3d::reverseParam() { setRaw(pointOnLine(), -direction()); return *this; }

KyGeLineSeg3d::KyGeLineSeg3d() {}
KyGeLineSeg3d::KyGeLineSeg3d(const KyGePoint3d& s, const KyGePoint3d& e) { set(s, e); }
KyGeLineSeg3d::KyGeLineSeg3d(const KyGePoint3d& s, const KyGeVector3d& v) { set(s, v); }
KyGeLineSeg3d& KyGeLineSeg3d::set(const KyGePoint3d& s, const KyGePoint3d& e) { setRaw(s, e - s); return *this; }
KyGeLineSeg3d& KyGeLineSeg3d::set(const KyGePoint3d& s, const KyGeVector3d& v) { setRaw(s, v); return *this; }
KyGePoint3d KyGeLineSeg3d::startPoint() const { return evalPoint(0.0); }
KyGePoint3d KyGeLineSeg3d::endPoint() const { return evalPoint(1.0); }
KyGePoint3d KyGeLineSeg3d::midPoint() const { return evalPoint(0.5); }
double KyGeLineSeg3d::length() const { return getDerivative(0.0, 1).length(); }
KyGeLineSeg3d& KyGeLineSeg3d::reverseParam() { return set(endPoint(), startPoint()); }

KyGeRay3d::KyGeRay3d() {}
KyGeRay3d::KyGeRay3d(const KyGePoint3d& p, const KyGeVector3d& dir) { set(p, dir); }
KyGeRay3d::KyGeRay3d(const KyGePoint3d& p, const KyGePoint3d& q) { set(p, q); }
KyGeRay3d& KyGeRay3d::set(const KyGePoint3d& p, const KyGeVector3d& dir) { setRaw(p, unitOrZero(dir)); return *this; }
KyGeRay3d& KyGeRay3d::set(const KyGePoint3d& p, const KyGePoint3d& q) { return set(p, q - p); }
