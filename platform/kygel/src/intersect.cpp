// Curve-curve intersections: exact for lines, circles and ellipses, numeric for the rest.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygeutil.h"

namespace {
void appendUnique(KyGePoint3dArray& pts, size_t from, const KyGePoint3d& p, const KyGeTol& tol) {
  for (size_t i = from; i < pts.size(); ++i)
    if (pts[i].isEqualTo(p, tol)) return;
  pts.push_back(p);
}

bool exactPair(const KyGeCurve3d& a, const KyGeCurve3d& b, KyGePoint3dArray& pts, size_t from, const KyGeTol& tol) {
  const bool la = a.isKindOf(KyGe::kLinearEnt3d), lb = b.isKindOf(KyGe::kLinearEnt3d);
  int n = 0;
  KyGePoint3d p1, p2;
  if (la && lb) {
    if (static_cast<const KyGeLinearEnt3d&>(a).intersectWith(static_cast<const KyGeLinearEnt3d&>(b), p1, tol)) appendUnique(pts, from, p1, tol);
    return true;
  }
  if (la || lb) {
    const auto& line = static_cast<const KyGeLinearEnt3d&>(la ? a : b);
    const KyGeCurve3d& o = la ? b : a;
    if (o.type() == KyGe::kCircArc3d)
      static_cast<const KyGeCircArc3d&>(o).intersectWith(line, n, p1, p2, tol);
    else if (o.type() == KyGe::kEllipArc3d)
      static_cast<const KyGeEllipArc3d&>(o).intersectWith(line, n, p1, p2, tol);
    else
      return false;
  } else if (a.type() == KyGe::kCircArc3d && b.type() == KyGe::kCircArc3d) {
    static_cast<const KyGeCircArc3d&>(a).intersectWith(static_cast<const KyGeCircArc3d&>(b), n, p1, p2, tol);
  } else {
    return false;
  }
  if (n >= 1) appendUnique(pts, from, p1, tol);
  if (n >= 2) appendUnique(pts, from, p2, tol);
  return true;
}

// A stand-in for an unbounded straight curve: the segment of it that covers the other curve.
KyGeLineSeg3d clipLine(const KyGeLinearEnt3d& line, const KyGeCurve3d& other) {
  KyGePoint3dArray s;
  other.getSamplePoints(64, s);
  KyGeInterval iv;
  line.getInterval(iv);
  double lo = 1e300, hi = -1e300;
  for (const KyGePoint3d& p : s) {
    const double t = line.paramOf(p);
    lo = std::min(lo, t), hi = std::max(hi, t);
  }
  const KyGePoint3d a = s.empty() ? line.pointOnLine() : s.front();
  double size = 0.0;
  for (const KyGePoint3d& p : s) size = std::max(size, p.distanceTo(a));
  lo -= size + 1.0, hi += size + 1.0;
  if (iv.isBoundedBelow()) lo = std::max(lo, iv.lowerBound());
  if (iv.isBoundedAbove()) hi = std::min(hi, iv.upperBound());
  if (hi < lo) hi = lo;
  return KyGeLineSeg3d(line.evalPoint(lo), line.evalPoint(hi));
}

// Gauss-Newton on c1(s) - c2(t) = 0 from a starting pair, parameters kept inside the intervals.
bool refinePair(const KyGeCurve3d& c1, const KyGeInterval& i1, double& s, const KyGeCurve3d& c2, const KyGeInterval& i2, double& t) {
  for (int it = 0; it < 50; ++it) {
    const KyGeVector3d f = c1.evalPoint(s) - c2.evalPoint(t);
    if (f.length() == 0.0) return true;
    const KyGeVector3d a = c1.getDerivative(s, 1), b = -c2.getDerivative(t, 1);
    const double aa = a.dotProduct(a), ab = a.dotProduct(b), bb = b.dotProduct(b);
    const double det = aa * bb - ab * ab;
    if (std::fabs(det) <= 1e-30 * (aa * bb + 1e-300)) return false;
    const double ra = -a.dotProduct(f), rb = -b.dotProduct(f);
    const double ds = (ra * bb - rb * ab) / det, dt = (aa * rb - ab * ra) / det;
    s = std::clamp(s + ds, i1.lowerBound(), i1.upperBound());
    t = std::clamp(t + dt, i2.lowerBound(), i2.upperBound());
    if (std::fabs(ds) <= 1e-15 * (1 + std::fabs(s)) && std::fabs(dt) <= 1e-15 * (1 + std::fabs(t))) return true;
  }
  return true;
}

void numericPair(const KyGeCurve3d& c1, const KyGeCurve3d& c2, KyGePoint3dArray& pts, size_t from, const KyGeTol& tol) {
  KyGeInterval i1, i2;
  c1.getInterval(i1);
  c2.getInterval(i2);
  if (!i1.isBounded() || !i2.isBounded()) return;
  KyGePoint3dArray a, b;
  KyGeDoubleArray pa, pb;
  // Sampling deviation relative to the curves' size keeps the pair count modest.
  KyGePoint3dArray probe;
  c1.getSamplePoints(16, probe);
  c2.getSamplePoints(16, probe);
  double size = 0.0;
  for (const KyGePoint3d& p : probe) size = std::max(size, p.distanceTo(probe.front()));
  const double eps = std::max(1e-4 * size, tol.equalPoint());
  c1.getSamplePoints(i1.lowerBound(), i1.upperBound(), eps, a, &pa);
  c2.getSamplePoints(i2.lowerBound(), i2.upperBound(), eps, b, &pb);
  const double accept = std::max(tol.equalPoint(), 1e-9 * (1.0 + size));
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    for (size_t j = 0; j + 1 < b.size(); ++j) {
      // Closest approach of the two chords, as fractions u and v along them.
      const KyGeVector3d d1 = a[i + 1] - a[i], d2 = b[j + 1] - b[j], r = a[i] - b[j];
      const double aa = d1.dotProduct(d1), bb = d2.dotProduct(d2), ab = d1.dotProduct(d2);
      const double den = aa * bb - ab * ab;
      double u = 0.0, v = 0.0;
      if (den > 1e-30 * aa * bb && aa > 0 && bb > 0) {
        u = std::clamp((ab * d2.dotProduct(r) - bb * d1.dotProduct(r)) / den, 0.0, 1.0);
        v = std::clamp((ab * u + d2.dotProduct(r)) / bb, 0.0, 1.0);
      }
      const KyGePoint3d q1 = a[i] + d1 * u, q2 = b[j] + d2 * v;
      if (q1.distanceTo(q2) > 4.0 * eps + accept) continue;
      double s = pa[i] + (pa[i + 1] - pa[i]) * u, t = pb[j] + (pb[j + 1] - pb[j]) * v;
      refinePair(c1, i1, s, c2, i2, t);
      const KyGePoint3d x = c1.evalPoint(s);
      if (x.distanceTo(c2.evalPoint(t)) <= accept) appendUnique(pts, from, x, KyGeTol(std::max(accept, tol.equalPoint()) * 10, tol.equalVector()));
    }
  }
}
}  // namespace

bool KyGeCurve3d::intersectWith(const KyGeCurve3d& other, KyGePoint3dArray& pts, const KyGeTol& tol) const {
  const size_t from = pts.size();
  // A chain (also the platform polyline) answers piece by piece, so its pieces meet the other curve
  // exactly where they can.
  const bool otherIsChain = other.type() == KyGe::kCompositeCrv3d || other.type() == KyGe::kPline3d;
  const bool thisIsChain = type() == KyGe::kCompositeCrv3d || type() == KyGe::kPline3d;
  if (otherIsChain && !thisIsChain) {
    other.intersectWith(*this, pts, tol);
    return pts.size() > from;
  }
  if (exactPair(*this, other, pts, from, tol)) return pts.size() > from;
  KyGeInterval mine, theirs;
  getInterval(mine);
  other.getInterval(theirs);
  if (isKindOf(KyGe::kLinearEnt3d) && !mine.isBounded()) {
    numericPair(clipLine(static_cast<const KyGeLinearEnt3d&>(*this), other), other, pts, from, tol);
  } else if (other.isKindOf(KyGe::kLinearEnt3d) && !theirs.isBounded()) {
    numericPair(*this, clipLine(static_cast<const KyGeLinearEnt3d&>(other), *this), pts, from, tol);
  } else {
    numericPair(*this, other, pts, from, tol);
  }
  return pts.size() > from;
}
