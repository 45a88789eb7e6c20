// Plane geometry functions: bulges, sides, circles, points and segment areas.
#include <cmath>

#include "ArcMath.h"
#include "qdcore/QDPlane.h"
#include "kytyp/kyrPline3d.h"

double MCalcBulge(const FPoint& center, const FPoint& start, const FPoint& end, const FPoint* fourth) {
  const double ccw = qd::ccwBulge(center, start, end);
  if (!fourth || ccw == 0.0) return ccw;
  // The counter-clockwise arc lies on the right of the chord; a point on the left asks for the
  // other arc, clockwise from start to end.
  if (MCalcPoint2LineDisposition(start, end, *fourth) >= 0) return ccw;
  return -qd::ccwBulge(center, end, start);
}

int MCalcPoint2LineDisposition(const FPoint& start, const FPoint& end, const FPoint& p) { return MLine(start, end).getPointDisposition(p); }

double MCalcDAngle(double a1, double a2) {
  if (!std::isfinite(a1) || !std::isfinite(a2)) return 0.0;
  double d = std::fmod(a2 - a1, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d;
}

bool MGetCircleBy3Points(FPoint& center, double& radius, const FPoint& p1, const FPoint& p2, const FPoint& p3) {
  if (!qd::finite(p1) || !qd::finite(p2) || !qd::finite(p3)) return false;
  // The core's tolerance decides first, so the kernel (at its own, finer one) only meets good input.
  if (p1.isEqual(p2) || p1.isEqual(p3) || p2.isEqual(p3) || MCalcPoint2LineDisposition(p1, p3, p2) == 0) return false;
  KyGeCircArc2d arc;
  KyGe::ErrorCondition err = KyGe::kOk;
  arc.set(qd::ge(p1), qd::ge(p2), qd::ge(p3), err);
  if (err != KyGe::kOk) return false;
  center = qd::fp(arc.center());
  radius = arc.radius();
  return true;
}

bool MCrossCircleByLine(FPoint& first, FPoint& second, const FPoint& center, double radius, const FPoint& l1, const FPoint& l2) {
  if (l1.isEqual(l2) || !(radius > 0.0) || !std::isfinite(radius)) return false;
  int n = 0;
  KyGePoint2d q1, q2;
  if (!KyGeLine2d(qd::ge(l1), qd::ge(l2)).intersectWithCircle(qd::ge(center), radius, n, q1, q2, qd::tol())) return false;
  first = qd::fp(q1);
  second = n > 1 ? qd::fp(q2) : first;
  return true;
}

FPoint MGetPoint(const FPoint& p, double angle, double distance) {
  if (!std::isfinite(angle) || !std::isfinite(distance)) return p;
  const double a = angle * qd::kPi / 180.0;
  return {p.x + distance * std::cos(a), p.y + distance * std::sin(a)};
}

FPoint MGetLinePointAtDistance(const FPoint& l1, const FPoint& l2, const FPoint& from, double distance) {
  return MLine(l1, l2).getPointAtDistance(from, distance);
}

FPoint VRMath::GetPoint(const FPoint& center, double radius, double angle) { return MGetPoint(center, angle, radius); }

namespace {
// Segment area from radius and the (unsigned) sweep in radians.
double segmentArea(double r, double sweep) { return 0.5 * r * r * (sweep - std::sin(sweep)); }

bool positive(double v) { return std::isfinite(v) && v > 0.0; }

// Solves f(s) = target for the sweep s in (0, 2pi) by bisection; f must be monotone there.
template <class F>
double solveSweep(F f, double target, bool increasing, double hi = qd::kTwoPi) {
  double lo = 1e-12;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((f(mid) < target) == increasing) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}
}  // namespace

double MCalcArcAreaCH(double chord, double height) {
  if (!positive(chord) || !positive(height)) return 0.0;
  const double sweep = 4.0 * std::atan(2.0 * height / chord);
  const double r = (chord * chord / 4.0 + height * height) / (2.0 * height);
  return segmentArea(r, sweep);
}

double MCalcArcAreaHL(double height, double length) {
  if (!positive(height) || !positive(length)) return 0.0;
  // height / length = (1 - cos(s/2)) / s grows with s only up to its peak at tan(s/4) = s/2
  // (about 267 degrees) and falls after it; beyond the peak two arcs share the ratio, so the
  // answer is the arc of the smaller sweep.
  const auto f = [](double x) { return (1.0 - std::cos(x / 2.0)) / x; };
  const double peak = 4.0 * solveSweep([](double w) { return std::tan(w) - 2.0 * w; }, 0.0, true, 1.5);
  const double ratio = height / length;
  if (ratio > f(peak)) return 0.0;
  const double s = solveSweep(f, ratio, true, peak);
  return segmentArea(length / s, s);
}

double MCalcArcAreaCL(double chord, double length) {
  if (!positive(chord) || !positive(length) || chord >= length) return 0.0;
  // chord / length = sin(s/2) / (s/2) falls from 1 to 0 over (0, 2pi).
  const double s = solveSweep([](double x) { return std::sin(x / 2.0) / (x / 2.0); }, chord / length, false);
  return segmentArea(length / s, s);
}

int MPoly2MLines(const kyrPline3d& polyline, MLineArray& out) {
  const int n = polyline.numVerts();
  const int segs = polyline.isClosed() ? n : n - 1;
  int added = 0;
  for (int i = 0; i < segs; ++i) {
    const KyGePoint3d a = polyline.getPointAt(i), b = polyline.getPointAt((i + 1) % n);
    const MLine l(FPoint(a.x, a.y), FPoint(b.x, b.y), polyline.getBulgeAt(i));
    if (!l.isValid()) continue;
    out.Add(l);
    ++added;
  }
  return added;
}
