// Unbounded lines of the plane and the crossings of line and circle carriers.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeLine2d.h"

KyGeLine2d& KyGeLine2d::set(const KyGePoint2d& p, const KyGeVector2d& dir) {
  m_point = p;
  const double len = dir.length();
  m_dir = len > 0.0 && std::isfinite(len) ? dir / len : KyGeVector2d();
  return *this;
}

bool KyGeLine2d::intersectWith(const KyGeLine2d& other, KyGePoint2d& pt, const KyGeTol& tol) const {
  if (isDegenerate() || other.isDegenerate()) return false;
  const double den = m_dir.crossProduct(other.m_dir);
  if (std::fabs(den) <= tol.equalVector()) return false;
  const double t = (other.m_point - m_point).crossProduct(other.m_dir) / den;
  pt = evalPoint(t);
  return true;
}

bool KyGeLine2d::intersectWithCircle(const KyGePoint2d& center, double radius, int& n, KyGePoint2d& p1, KyGePoint2d& p2,
                                     const KyGeTol& tol) const {
  n = 0;
  if (isDegenerate() || !(radius > 0.0)) return false;
  const double along = paramOf(center);
  const KyGePoint2d foot = evalPoint(along);
  const double h = foot.distanceTo(center);
  if (std::fabs(h - radius) <= tol.equalPoint()) {
    p1 = foot;
    n = 1;
  } else if (h < radius) {
    const double q = std::sqrt(radius * radius - h * h);
    p1 = foot - m_dir * q;
    p2 = foot + m_dir * q;
    n = 2;
  }
  return n > 0;
}

bool KyGe::intersectCircles(const KyGePoint2d& c1, double r1, const KyGePoint2d& c2, double r2, int& n, KyGePoint2d& p1, KyGePoint2d& p2,
                            const KyGeTol& tol) {
  n = 0;
  if (!(r1 > 0.0) || !(r2 > 0.0)) return false;
  KyGeVector2d u = c2 - c1;
  const double dist = u.length();
  if (dist <= tol.equalPoint()) return false;
  u = u / dist;
  const double sum = r1 + r2, diff = std::fabs(r1 - r2);
  if (std::fabs(dist - sum) <= tol.equalPoint()) {
    p1 = c1 + u * r1;
    n = 1;
  } else if (std::fabs(dist - diff) <= tol.equalPoint()) {
    p1 = c1 + u * (r1 >= r2 ? r1 : -r1);
    n = 1;
  } else if (dist < sum && dist > diff) {
    const double along = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - along * along));
    p1 = c1 + u * along - u.perpVector() * h;
    p2 = c1 + u * along + u.perpVector() * h;
    n = 2;
  }
  return n > 0;
}
