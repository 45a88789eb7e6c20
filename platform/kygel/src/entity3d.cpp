// The entity handle and the numeric defaults of curves.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kygel/KyGeCircArc3d.h"
#include "kygel/KyGeCompositeCurve3d.h"
#include "kygel/KyGeEllipArc3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygeutil.h"

KyGeEntity3d::~KyGeEntity3d() { delete m_pData; }

KyGeEntity3d::KyGeEntity3d(const KyGeEntity3d& other) : m_pData(other.m_pData->clone()) {}

KyGeEntity3d& KyGeEntity3d::operator=(const KyGeEntity3d& other) {
  if (this == &other) return *this;
  KyGeEntityData* copy = other.m_pData->clone();
  delete m_pData;
  m_pData = copy;
  return *this;
}

bool KyGeEntity3d::isEqualTo(const KyGeEntity3d& other, const KyGeTol&) const { return type() == other.type(); }

namespace kyge {

KyGeVector3d numericDerivative(const KyGeCurve3d& c, double t, int order) {
  if (order <= 0) return {};
  const double h = 1e-4 * (1.0 + std::fabs(t));
  return (c.getDerivative(t + h, order - 1) - c.getDerivative(t - h, order - 1)) / (2.0 * h);
}

int solveQuadratic(double a, double b, double c, double& r0, double& r1, double disTol) {
  if (a == 0.0) {
    if (b == 0.0) return 0;
    r0 = r1 = -c / b;
    return 1;
  }
  double dis = b * b - 4.0 * a * c;
  if (dis < -disTol) return 0;
  if (dis <= disTol) {
    r0 = r1 = -b / (2.0 * a);
    return 1;
  }
  // The form that avoids cancellation between b and the root.
  const double q = -0.5 * (b + std::copysign(std::sqrt(dis), b));
  r0 = q / a;
  r1 = q != 0.0 ? c / q : r0;
  if (r0 > r1) std::swap(r0, r1);
  return 2;
}

}  // namespace kyge

// ---- KyGeCurve3d

namespace {
// The bounded part of an interval that searches may walk; unbounded sides get a finite stand-in.
void searchRange(const KyGeCurve3d& c, double& lo, double& hi) {
  KyGeInterval iv;
  c.getInterval(iv);
  lo = iv.isBoundedBelow() ? iv.lowerBound() : -1e6;
  hi = iv.isBoundedAbove() ? iv.upperBound() : 1e6;
  if (iv.isBoundedBelow() && !iv.isBoundedAbove()) hi = lo + 1e6;
  if (!iv.isBoundedBelow() && iv.isBoundedAbove()) lo = hi - 1e6;
}

double gauss5(const KyGeCurve3d& c, double a, double b) {
  static const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
  static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891, 0.2369268850561891};
  const double m = 0.5 * (a + b), h = 0.5 * (b - a);
  double s = 0.0;
  for (int i = 0; i < 5; ++i) s += w[i] * c.getDerivative(m + h * x[i], 1).length();
  return s * h;
}

double adaptiveLength(const KyGeCurve3d& c, double a, double b, double whole, double tol, int depth) {
  const double m = 0.5 * (a + b);
  const double left = gauss5(c, a, m), right = gauss5(c, m, b);
  if (depth <= 0 || std::fabs(left + right - whole) <= tol) return left + right;
  return adaptiveLength(c, a, m, left, tol * 0.5, depth - 1) + adaptiveLength(c, m, b, right, tol * 0.5, depth - 1);
}

double distSq(const KyGeCurve3d& c, double t, const KyGePoint3d& p) { return (c.evalPoint(t) - p).lengthSqrd(); }
}  // namespace

void KyGeCurve3d::getInterval(KyGeInterval& interval, KyGePoint3d& start, KyGePoint3d& end) const {
  getInterval(interval);
  if (interval.isBoundedBelow()) start = evalPoint(interval.lowerBound());
  if (interval.isBoundedAbove()) end = evalPoint(interval.upperBound());
}

bool KyGeCurve3d::setInterval(const KyGeInterval&) { return false; }

KyGePoint3d KyGeCurve3d::evalPoint(double param, int numDeriv, KyGeVector3dArray& derivs) const {
  derivs.clear();
  for (int k = 1; k <= numDeriv; ++k) derivs.push_back(getDerivative(param, k));
  return evalPoint(param);
}

double KyGeCurve3d::paramOf(const KyGePoint3d& p, const KyGeTol&) const {
  double lo, hi;
  searchRange(*this, lo, hi);
  const int n = std::max(4, searchSamples());
  const double step = (hi - lo) / n;
  int best = 0;
  double bestD = std::numeric_limits<double>::max();
  for (int i = 0; i <= n; ++i) {
    const double d = distSq(*this, lo + i * step, p);
    if (d < bestD) bestD = d, best = i;
  }
  if (step == 0.0) return lo;
  // Golden-section search in the two pieces around the best sample.
  double a = lo + std::max(0, best - 1) * step, b = lo + std::min(n, best + 1) * step;
  const double g = 0.6180339887498949;
  double x1 = b - g * (b - a), x2 = a + g * (b - a);
  double f1 = distSq(*this, x1, p), f2 = distSq(*this, x2, p);
  for (int it = 0; it < 200 && b - a > 1e-15 * (1.0 + std::fabs(a)); ++it) {
    if (f1 < f2) {
      b = x2, x2 = x1, f2 = f1, x1 = b - g * (b - a), f1 = distSq(*this, x1, p);
    } else {
      a = x1, x1 = x2, f1 = f2, x2 = a + g * (b - a), f2 = distSq(*this, x2, p);
    }
  }
  double t = 0.5 * (a + b);
  // The ends are candidates too: the search may stop just short of them.
  if (distSq(*this, lo, p) <= distSq(*this, t, p)) t = lo;
  if (distSq(*this, hi, p) < distSq(*this, t, p)) t = hi;
  return t;
}

KyGePoint3d KyGeCurve3d::closestPointTo(const KyGePoint3d& p, const KyGeTol& tol) const { return evalPoint(paramOf(p, tol)); }

KyGePoint3d KyGeCurve3d::closestPointTo(const KyGeCurve3d& other, KyGePoint3d& pointOnOther, const KyGeTol& tol) const {
  KyGePoint3dArray samples;
  getSamplePoints(std::max(8, searchSamples()), samples);
  KyGePoint3d best = samples.empty() ? evalPoint(0.0) : samples.front();
  double bestD = std::numeric_limits<double>::max();
  for (const KyGePoint3d& s : samples) {
    const double d = other.closestPointTo(s, tol).distanceTo(s);
    if (d < bestD) bestD = d, best = s;
  }
  // Alternating projections converge to a pair of mutually closest points.
  KyGePoint3d q = other.closestPointTo(best, tol);
  for (int it = 0; it < 100; ++it) {
    const KyGePoint3d p = closestPointTo(q, tol);
    const KyGePoint3d q2 = other.closestPointTo(p, tol);
    const bool done = p.isEqualTo(best, tol) && q2.isEqualTo(q, tol);
    best = p, q = q2;
    if (done) break;
  }
  pointOnOther = q;
  return best;
}

double KyGeCurve3d::distanceTo(const KyGePoint3d& p, const KyGeTol& tol) const { return closestPointTo(p, tol).distanceTo(p); }

bool KyGeCurve3d::isOn(const KyGePoint3d& p, const KyGeTol& tol) const { return distanceTo(p, tol) <= tol.equalPoint(); }

bool KyGeCurve3d::isOn(const KyGePoint3d& p, double& param, const KyGeTol& tol) const {
  param = paramOf(p, tol);
  return evalPoint(param).isEqualTo(p, tol);
}

double KyGeCurve3d::length(double t0, double t1, double tol) const {
  if (!std::isfinite(t0) || !std::isfinite(t1)) return 0.0;
  if (t0 > t1) std::swap(t0, t1);
  if (t1 == t0) return 0.0;
  double lo, hi;
  searchRange(*this, lo, hi);
  const double span = hi > lo ? hi - lo : t1 - t0;
  const int pieces = std::clamp(static_cast<int>(std::ceil(searchSamples() * (t1 - t0) / span)), 1, 4096);
  const double step = (t1 - t0) / pieces;
  double sum = 0.0;
  for (int i = 0; i < pieces; ++i) {
    const double a = t0 + i * step, b = i + 1 == pieces ? t1 : a + step;
    sum += adaptiveLength(*this, a, b, gauss5(*this, a, b), std::max(tol, 1e-14) / pieces, 12);
  }
  return sum;
}

double KyGeCurve3d::length() const {
  KyGeInterval iv;
  getInterval(iv);
  return iv.isBounded() ? length(iv.lowerBound(), iv.upperBound()) : -1.0;
}

double KyGeCurve3d::paramAtLength(double datum, double len, bool posDir, double tol) const {
  double lo, hi;
  searchRange(*this, lo, hi);
  if (!(len > 0.0) || !std::isfinite(len)) return datum;
  const double end = posDir ? hi : lo;
  // The bracket grows from the datum by doubling steps, so a short length on a long curve never
  // measures the whole rest of the curve.
  const double sign = posDir ? 1.0 : -1.0;
  const double speed0 = getDerivative(datum, 1).length();
  double step = speed0 > 0.0 && std::isfinite(speed0) ? len / speed0 : std::fabs(end - datum);
  double a = datum, la = 0.0, b = datum, lb = 0.0;
  for (int grow = 0; grow < 200; ++grow) {
    b = a + sign * step;
    if (sign * (b - end) >= 0.0 || !std::isfinite(b)) {
      b = end;
      lb = length(datum, end, tol);
      if (len >= lb) return end;
      break;
    }
    lb = length(datum, b, tol);
    if (lb >= len) break;
    a = b;
    la = lb;
    step *= 2.0;
  }
  // Bisection guarded Newton on s(t) = len; s grows monotonically away from the datum.
  double t = lb > la ? a + (b - a) * ((len - la) / (lb - la)) : 0.5 * (a + b);
  for (int it = 0; it < 100; ++it) {
    const double f = length(datum, t, tol) - len;
    if (std::fabs(f) <= tol) break;
    if (f > 0.0) b = t; else a = t;
    const double speed = getDerivative(t, 1).length();
    double next = speed > 0.0 ? t - (posDir ? f : -f) / speed : 0.5 * (a + b);
    if (!(std::min(a, b) < next && next < std::max(a, b))) next = 0.5 * (a + b);
    t = next;
  }
  return t;
}

bool KyGeCurve3d::hasStartPoint(KyGePoint3d& p) const {
  KyGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedBelow()) return false;
  p = evalPoint(iv.lowerBound());
  return true;
}

bool KyGeCurve3d::hasEndPoint(KyGePoint3d& p) const {
  KyGeInterval iv;
  getInterval(iv);
  if (!iv.isBoundedAbove()) return false;
  p = evalPoint(iv.upperBound());
  return true;
}

bool KyGeCurve3d::isClosed(const KyGeTol& tol) const {
  KyGePoint3d s, e;
  return hasStartPoint(s) && hasEndPoint(e) && s.isEqualTo(e, tol);
}

void KyGeCurve3d::getSamplePoints(int numSample, KyGePoint3dArray& pts) const {
  double lo, hi;
  searchRange(*this, lo, hi);
  if (numSample < 2) numSample = 2;
  for (int i = 0; i < numSample; ++i) pts.push_back(evalPoint(lo + (hi - lo) * i / (numSample - 1)));
}

namespace {
// One call never makes more points than this, whatever the tolerance asks: a curve that would need
// more is approximated more coarsely rather than taking unbounded time and memory.
constexpr size_t kMaxSamplePoints = 1 << 16;

void refineSamples(const KyGeCurve3d& c, double a, const KyGePoint3d& pa, double b, const KyGePoint3d& pb, double eps, int depth,
                   KyGePoint3dArray& pts, KyGeDoubleArray* params, size_t& budget) {
  const double m = 0.5 * (a + b);
  const KyGePoint3d pm = c.evalPoint(m);
  const KyGeVector3d chord = pb - pa;
  const double cl = chord.length();
  const double dev = cl > 0.0 ? chord.crossProduct(pm - pa).length() / cl : pm.distanceTo(pa);
  if (depth > 0 && dev > eps && budget > 0) {
    --budget;
    refineSamples(c, a, pa, m, pm, eps, depth - 1, pts, params, budget);
    refineSamples(c, m, pm, b, pb, eps, depth - 1, pts, params, budget);
    return;
  }
  pts.push_back(pb);
  if (params) params->push_back(b);
}
}  // namespace

void KyGeCurve3d::getSamplePoints(double from, double to, double eps, KyGePoint3dArray& pts, KyGeDoubleArray* params) const {
  if (!std::isfinite(from) || !std::isfinite(to)) return;
  if (!(eps > 0.0)) eps = 1e-6;
  double lo, hi;
  searchRange(*this, lo, hi);
  const double span = hi > lo ? hi - lo : std::fabs(to - from);
  const double wanted = span > 0.0 ? std::ceil(searchSamples() * std::fabs(to - from) / span) : 1.0;
  const int pieces = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 1.0, double(kMaxSamplePoints / 4))) : 1;
  KyGePoint3d pa = evalPoint(from);
  pts.push_back(pa);
  if (params) params->push_back(from);
  if (to == from) return;
  // Each piece may split this often, so the points stay spread over the whole curve.
  const size_t share = (kMaxSamplePoints - size_t(pieces)) / size_t(pieces);
  const double step = (to - from) / pieces;
  for (int i = 0; i < pieces; ++i) {
    const double a = from + i * step, b = i + 1 == pieces ? to : a + step;
    const KyGePoint3d pb = evalPoint(b);
    size_t budget = share;
    refineSamples(*this, a, pa, b, pb, eps, 20, pts, params, budget);
    pa = pb;
  }
}
