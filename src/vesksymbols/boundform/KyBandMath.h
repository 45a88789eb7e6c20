// Planar helpers of the symbols drawn beside a path: direction angles, polar points, signs.
#pragma once

#include <cmath>

#include "kygel/KyGePoint3d.h"

namespace kyband {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-4;

inline double sgn(double x) { return x >= 0 ? 1.0 : -1.0; }
// The angle of the vector from a to b in XY.
inline double dirAngle(const KyGePoint3d& a, const KyGePoint3d& b) { return std::atan2(b.y - a.y, b.x - a.x); }
// The point at distance t from p at angle a, in the XY plane.
inline KyGePoint3d polar(const KyGePoint3d& p, double a, double t) {
  return KyGePoint3d(p.x + t * std::cos(a), p.y + t * std::sin(a), 0.0);
}
inline double planar(const KyGePoint3d& a, const KyGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace kyband
