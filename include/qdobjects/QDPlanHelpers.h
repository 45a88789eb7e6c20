// Small plan helpers the plan classes of every floor-plan module share: plane geometry beside the core
// ones, the sign of a value with a tolerance, angle normalisation, and the module-wide floor-name cache.
#pragma once

#include <cmath>

#include "kyrcore/kyrplane2d.h"
#include "kytyp/KYRVariant.h"

// (point - centre)^2 - radius^2 in XY: negative inside the circle, zero on it, positive outside.
inline double circlePower2d(const KyGePoint3d& point, const KyGePoint3d& centre, double radius) {
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  return dx * dx + dy * dy - radius * radius;
}
inline KyGePoint3d& polarPoint2d(KyGePoint3d& out, const KyGePoint3d& base, double angle, double distance) {
  out = polar2d(base, angle, distance);
  return out;
}

// 0 within the tolerance of 0, else the sign.
inline double signWithTolerance(double a, double t) {
  if (a - t <= 0.0 && a + t >= 0.0) return 0.0;
  return a - t > 0.0 ? 1.0 : -1.0;
}

// Degrees into [-1e-5, 359.99999): a value just below 0 stays as it is, any other turn is taken off
// however many times it was made.
inline double normalizeAngle(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < -1e-5) a += 360.0;
  if (a >= 359.99999) a -= 360.0;
  return a;
}
// Radians into [0, 2 pi), the same full normalisation.
inline double normalizeAngleRadians(double radians) {
  constexpr double kTurn = 2.0 * 3.14159265358979323846;
  double a = std::fmod(radians, kTurn);
  if (a < 0.0) a += kTurn;
  if (a >= kTurn) a -= kTurn;
  return a;
}

// The sorted floor names of the working document, rebuilt only when the objects changed.
struct FloorNameCache {
  int64_t stamp = -1;
  KyrStringArray names;
  // The walls' rebuild of the names; null leaves them as they are.
  typedef void (*Rebuild)(KyrStringArray& names);
  // Runs the rebuild when the objects manager's change stamp moved since the last one.
  const KyrStringArray& getNames(Rebuild rebuild, int64_t currentStamp) {
    if (stamp != currentStamp) {
      if (rebuild) rebuild(names);
      stamp = currentStamp;
    }
    return names;
  }
};
