// Small plane geometry of the level marks: the nearest point of a line, the crossing of two lines.
#pragma once

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"

#include <cmath>

// The point of the line through origin along dir nearest to p (origin for a zero dir).
inline KyGePoint3d VeskNearestOnLine(const KyGePoint3d& origin, const KyGeVector3d& dir, const KyGePoint3d& p) {
  const double len2 = dir.dotProduct(dir);
  if (len2 <= 0.0) return origin;
  return origin + dir * ((p - origin).dotProduct(dir) / len2);
}

// The crossing of two lines in the XY plane; false when they are parallel.
inline bool VeskCrossLines(const KyGePoint3d& p1, const KyGeVector3d& d1, const KyGePoint3d& p2, const KyGeVector3d& d2,
                           KyGePoint3d& at) {
  const double det = d1.x * d2.y - d1.y * d2.x;
  const double scale = d1.length() * d2.length();
  if (scale <= 0.0 || std::abs(det) <= 1e-10 * scale) return false;
  const KyGeVector3d w = p2 - p1;
  const double t = (w.x * d2.y - w.y * d2.x) / det;
  at = p1 + d1 * t;
  return true;
}

// The angle from a to b about the Z axis, in (-pi, pi].
inline double VeskAngleAboutZ(const KyGeVector3d& a, const KyGeVector3d& b) {
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
}
