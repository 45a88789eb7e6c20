// Plane geometry the axis code shares.
#include "axes/PointLineHelpers.h"

#include "kygel/KyGeVector3d.h"

double projectPointOnLine(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& q, KyGePoint3d& foot) {
  const KyGeVector3d v = q - p1;
  if (v.isZeroLength()) {
    foot = p1;
    return 0.0;
  }
  const KyGeVector3d d = p2 - p1;
  if (d.isZeroLength()) return 0.0;
  foot = p1 + d * (v.dotProduct(d) / d.dotProduct(d));
  return q.distanceTo(foot);
}

double distanceToLine(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& q) {
  KyGePoint3d foot;
  return projectPointOnLine(p1, p2, q, foot);
}

bool isPointInSegmentBand(const KyGePoint3d& p1, const KyGePoint3d& p2, double w, const KyGePoint3d& q) {
  KyGeVector3d u = p1 - p2;
  if (u.isZeroLength()) return false;
  u.normalize();
  const KyGeVector3d n(-u.y * w, u.x * w, 0.0);
  const KyGePoint3d c[4] = {p1 + n, p1 - n, p2 - n, p2 + n};
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    const KyGePoint3d& a = c[i];
    const KyGePoint3d& b = c[(i + 1) % 4];
    const double ex = b.x - a.x, ey = b.y - a.y, qx = q.x - a.x, qy = q.y - a.y;
    const double z = ex * qy - qx * ey;
    if (z > 1e-5) ++sum;
    else if (z < -1e-5) --sum;
  }
  return sum == -4;
}
