// Unbounded lines of the plane and the crossings of line and circle carriers.
#pragma once

#include "kygel/KyGeCurve2d.h"

// point(t) = pointOnLine() + t * direction(), t unbounded; the direction is a unit vector.
// A line built from equal points has no direction: it meets nothing and reports itself degenerate.
class KyGeLine2d {
public:
  KyGeLine2d() = default;  // the X axis
  KyGeLine2d(const KyGePoint2d& p, const KyGeVector2d& dir) { set(p, dir); }
  KyGeLine2d(const KyGePoint2d& p1, const KyGePoint2d& p2) { set(p1, p2 - p1); }
  KyGeLine2d& set(const KyGePoint2d& p, const KyGeVector2d& dir);

  KyGePoint2d pointOnLine() const { return m_point; }
  KyGeVector2d direction() const { return m_dir; }
  bool isDegenerate() const { return m_dir.x == 0.0 && m_dir.y == 0.0; }
  double paramOf(const KyGePoint2d& p) const { return (p - m_point).dotProduct(m_dir); }
  KyGePoint2d evalPoint(double t) const { return m_point + m_dir * t; }
  KyGePoint2d closestPointTo(const KyGePoint2d& p) const { return evalPoint(paramOf(p)); }
  // Signed distance: positive on the left of the direction.
  double signedDistanceTo(const KyGePoint2d& p) const { return m_dir.crossProduct(p - m_point); }

  // The crossing of two lines; false for parallel (also coincident) or degenerate lines.
  // Lines are parallel when the sine of their angle is at most tol.equalVector().
  bool intersectWith(const KyGeLine2d& other, KyGePoint2d& pt, const KyGeTol& tol = KyGeContext::gTol) const;
  // The crossings with the circle about center: n = 0, 1 (a tangent within tol.equalPoint()) or 2,
  // ordered along the line's direction.
  bool intersectWithCircle(const KyGePoint2d& center, double radius, int& n, KyGePoint2d& p1, KyGePoint2d& p2,
                           const KyGeTol& tol = KyGeContext::gTol) const;

private:
  KyGePoint2d m_point;
  KyGeVector2d m_dir = KyGeVector2d::kXAxis;
};

namespace KyGe {
// The crossings of two full circles: n = 0, 1 (touching within tol.equalPoint()) or 2; concentric
// circles (also equal ones) give n = 0 and false.
bool intersectCircles(const KyGePoint2d& c1, double r1, const KyGePoint2d& c2, double r2, int& n, KyGePoint2d& p1, KyGePoint2d& p2,
                      const KyGeTol& tol = KyGeContext::gTol);
}  // namespace KyGe
