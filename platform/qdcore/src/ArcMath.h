// Inner helpers of the core's bulge geometry (not installed).
#pragma once

#include <algorithm>
#include <cmath>

#include "kygel/KyGe.h"
#include "qdcore/QDGeometry.h"

namespace qd {

constexpr double kPi = KyGe::kPi;
constexpr double kTwoPi = KyGe::kTwoPi;

inline KyGePoint2d ge(const FPoint& p) { return {p.x, p.y}; }
inline FPoint fp(const KyGePoint2d& p) { return {p.x, p.y}; }
inline double cross(const FPoint& a, const FPoint& b) { return a.x * b.y - a.y * b.x; }
inline double dot(const FPoint& a, const FPoint& b) { return a.x * b.x + a.y * b.y; }
inline bool finite(const FPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline double normAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  // fmod gives back any angle smaller than a turn unchanged; most come from atan2.
  if (std::fabs(a) >= kTwoPi) a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return a >= kTwoPi ? 0.0 : a;
}
// sqrt(d2) <= t, the same answer as comparing the root, which is taken only where the squares
// cannot tell (within 1e-12 of t * t, far beyond its rounding).
inline bool withinDistance(double d2, double t) {
  if (t > 1e-150 && t < 1e150) {
    const double t2 = t * t;
    if (d2 < t2 * (1.0 - 1e-12)) return true;
    if (d2 > t2 * (1.0 + 1e-12)) return false;
  }
  return std::sqrt(d2) <= t;
}
inline double toDegrees(double a) { return normAngle(a) * 180.0 / kPi; }
inline const KyGeTol& tol() {
  static const KyGeTol t(kQDEqualPoint, 1e-9);
  return t;
}

// The circle of an arc segment: centre, radius, the angle of the start seen from the centre and the
// signed sweep (positive counter-clockwise). Valid only for an arc with distinct ends.
struct Arc {
  FPoint c;
  double r = 0.0;
  double a0 = 0.0;
  double sweep = 0.0;

  FPoint at(double t) const {
    const double a = a0 + sweep * t;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  // Parameter in [0, 1] of an angle when it lies within the sweep (with an angular slack); -1 else.
  double paramOfAngle(double a, double slack) const {
    double d = sweep > 0 ? normAngle(a - a0) : normAngle(a0 - a);
    const double s = std::fabs(sweep);
    if (d > s + slack && d > kTwoPi - slack) d -= kTwoPi;  // just before the start
    if (d < -slack || d > s + slack) return -1.0;
    return std::clamp(d / s, 0.0, 1.0);
  }
};

inline bool arcOf(const MLine& l, Arc& a) {
  if (!l.isArc()) return false;
  const FPoint d = l.end - l.start;
  const double c = d.length();
  const double b = l.bulge;
  if (c <= kQDEqualPoint || !std::isfinite(b)) return false;
  const FPoint left{-d.y / c, d.x / c};
  const FPoint m = (l.start + l.end) * 0.5;
  a.c = m + left * (c * (1.0 - b * b) / (4.0 * b));
  a.r = c * (1.0 + b * b) / (4.0 * std::fabs(b));
  a.a0 = std::atan2(l.start.y - a.c.y, l.start.x - a.c.x);
  a.sweep = 4.0 * std::atan(b);
  return std::isfinite(a.r) && finite(a.c);
}

// All points shared by two segments, sorted along a: real crossings and, for overlapping pieces,
// the ends of the shared parts; at most four. None when either segment is invalid; the second
// form takes both as valid.
int segmentPoints(const MLine& a, const MLine& b, FPoint pts[4]);
int validSegmentPoints(const MLine& a, const MLine& b, FPoint pts[4]);

// The bulge of the counter-clockwise arc from s to e about c (0 when undefined).
inline double ccwBulge(const FPoint& c, const FPoint& s, const FPoint& e) {
  if (s.isEqual(c) || e.isEqual(c) || s.isEqual(e)) return 0.0;
  double sw = normAngle(std::atan2(e.y - c.y, e.x - c.x) - std::atan2(s.y - c.y, s.x - c.x));
  if (sw <= 0.0) return 0.0;
  return std::tan(sw / 4.0);
}

}  // namespace qd
