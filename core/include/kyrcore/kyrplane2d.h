// Plan geometry of points in XY: direction, distance and the point at a direction and distance.
#pragma once

#include <cmath>

#include "kygel/KyGePoint3d.h"

// The direction from p to q in the XY plane, in (-pi, pi].
inline double angle2d(const KyGePoint3d& p, const KyGePoint3d& q) { return std::atan2(q.y - p.y, q.x - p.x); }
// The distance of the X and Y coordinates only.
inline double distance2d(const KyGePoint3d& p, const KyGePoint3d& q) { return std::hypot(q.x - p.x, q.y - p.y); }
// The point at distance d from p in the direction angle; its Z is always 0.
inline KyGePoint3d polar2d(const KyGePoint3d& p, double angle, double d) {
  return KyGePoint3d(p.x + d * std::cos(angle), p.y + d * std::sin(angle), 0.0);
}
