// Point functions of the symbols.
#include "geometry/KyPointFunctions.h"

#include <cmath>

#include "geometry/KyPlanar.h"

namespace {
constexpr double kParallel = 1e-4;
}  // namespace

double distance2d(const KyGePoint3d& a, const KyGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool intersectLines2d(KyGePoint3d& r, const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3,
                      const KyGePoint3d& p4) {
  const double det = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
  if (std::fabs(det) <= kParallel) return false;
  const double a1 = p2.y - p1.y, b1 = p1.x - p2.x, c1 = -(a1 * p1.x + b1 * p1.y);
  const double a2 = p4.y - p3.y, b2 = p3.x - p4.x, c2 = -(a2 * p3.x + b2 * p3.y);
  const double d = a1 * b2 - a2 * b1;
  r.x = (b1 * c2 - b2 * c1) / d;
  r.y = (c1 * a2 - c2 * a1) / d;
  return true;
}

KyGePoint3d& dropPerpendicular2d(KyGePoint3d& f, const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p) {
  f = KyGePoint3d(0, 0, 0);
  KyGePoint3d q;
  polarPoint2d(q, p, angle2d(a, b) + M_PI / 2, 1.0);
  // A line too short to have a direction (two equal points) is its one point.
  if (!intersectLines2d(f, a, b, p, q)) {
    f.x = a.x;
    f.y = a.y;
  }
  return f;
}

KyGePoint3d& polarPoint2d(KyGePoint3d& q, const KyGePoint3d& p, double angle, double distance) {
  q = KyGePoint3d(p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), 0.0);
  return q;
}

bool IsEqualPoint(const KyGePoint3d& a, const KyGePoint3d& b, double tolerance) {
  return std::fabs(b.x - a.x) <= tolerance && std::fabs(b.y - a.y) <= tolerance && std::fabs(b.z - a.z) <= tolerance;
}

void setPolarXY(KyGePoint3d& q, const KyGePoint3d& p, double angle, double distance) {
  q.x = p.x + distance * std::cos(angle);
  q.y = p.y + distance * std::sin(angle);
}

KyGePoint3d& midPoint(KyGePoint3d& m, const KyGePoint3d& a, const KyGePoint3d& b) {
  m = KyGePoint3d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
  return m;
}
