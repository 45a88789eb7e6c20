// Planar geometry and text measurement of the symbols.
#include "geometry/KyPlanar.h"

#include <algorithm>
#include <cmath>

#include "kytyp/IKyNativeGate.h"
#include "kytyp/kyrGeomPrims.h"

namespace {
constexpr double kStraight = 1e-4;  // a line this close to an axis counts as parallel to it
constexpr double kTouch = 1e-6;     // a discriminant this small counts as one touching point
}  // namespace

double angle2d(const KyGePoint3d& from, const KyGePoint3d& to) { return std::atan2(to.y - from.y, to.x - from.x); }

void PerpendicularFoot2d(KyGePoint3d& out, const KyGePoint3d& p, const KyGePoint3d& a, const KyGePoint3d& b) {
  const double la = a.y - b.y, lb = b.x - a.x;
  if (std::fabs(la) <= kStraight) {
    out.x = p.x;
    out.y = a.y;
    return;
  }
  if (std::fabs(lb) <= kStraight) {
    out.x = a.x;
    out.y = p.y;
    return;
  }
  const double k = a.x * b.y - b.x * a.y;
  const double y = (la * la * p.y - la * lb * p.x - k * lb) / (lb * lb + la * la);
  out.x = -(lb * y + k) / la;
  out.y = y;
}

void NearestPointOnSegment2d(KyGePoint3d& out, const KyGePoint3d& p, const KyGePoint3d& a, const KyGePoint3d& b) {
  PerpendicularFoot2d(out, p, a, b);
  out.x = std::min(std::max(out.x, std::min(a.x, b.x)), std::max(a.x, b.x));
  out.y = std::min(std::max(out.y, std::min(a.y, b.y)), std::max(a.y, b.y));
}

int IntersectLineCircle2d(KyrArray<KyGePoint3d>& points, const KyGePoint3d& centre, double radius, const KyGePoint3d& p1,
                          const KyGePoint3d& p2) {
  const double ux = p1.x - centre.x, uy = p1.y - centre.y, vx = p2.x - centre.x, vy = p2.y - centre.y;
  const double a = uy - vy, b = vx - ux, k = ux * vy - vx * uy;
  double found[2][2];
  int n = 0;
  if (std::fabs(a) <= kStraight) {
    if (b == 0.0) return 0;  // p1 and p2 are one point: no line
    const double m = k / b;
    const double d = (radius - m) * (radius + m);
    auto add = [&](double x) {
      found[n][0] = x;
      found[n][1] = -(a * x + k) / b;
      ++n;
    };
    if (std::fabs(d) <= kTouch) {
      add(0.0);
    } else if (d > 0.0) {
      add(std::sqrt(d));
      add(-std::sqrt(d));
    }
  } else {
    const double t = 2.0 * b * k / (a * a), q = b * b / (a * a) + 1.0;
    const double d = t * t - 4.0 * q * (k / a - radius) * (k / a + radius);
    auto add = [&](double y) {
      found[n][0] = -(b * y + k) / a;
      found[n][1] = y;
      ++n;
    };
    if (std::fabs(d) <= kTouch) {
      add(-t / (2.0 * q));
    } else if (d > 0.0) {
      add((-t + std::sqrt(d)) / (2.0 * q));
      add((-t - std::sqrt(d)) / (2.0 * q));
    }
  }
  for (int i = 0; i < n; ++i) points.Add(KyGePoint3d(found[i][0] + centre.x, found[i][1] + centre.y, centre.z));
  return n;
}

double UcsXAngle(KyGeMatrix3d* rotation) {
  const KyGeMatrix3d ucs = gpKyNativeGate ? gpKyNativeGate->getUcsMatrix() : KyGeMatrix3d();
  KyGeVector3d x = KyGeVector3d::kXAxis;
  x.transformBy(ucs);
  const double angle = x.isParallelTo(KyGeVector3d::kZAxis) ? 0.0 : angle2d(KyGePoint3d(0, 0, 0), KyGePoint3d(x.x, x.y, 0));
  if (rotation) {
    const KyGePoint3d origin = KyGePoint3d(0, 0, 0).transformBy(ucs);
    *rotation = KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis, origin);
  }
  return angle;
}

double MeasureTextExtent(const wchar_t* text, const wchar_t* style, double height) {
  if (!text || !*text) return 0.0;
  kyrText t(text, KyGePoint3d(0, 0, 0), height, KyGeVector3d::kXAxis);
  if (style) t.SetStyle(style);
  t.Prepare(nullptr);
  return t.m_width;
}

bool FindTextExtentByTag(double& out, const kyrGeomEntArray& entries, int32_t tag) {
  for (int32_t i = entries.GetSize() - 1; i >= 0; --i) {
    const KyrEntityGeometry& e = entries[i];
    int32_t value = 0;
    if (e.geometryType() != kKyrText || !e.extendedProps().getIProperty(256, value) || value != tag) continue;
    kyrText text(*e.text());
    text.Prepare(nullptr);
    out = text.m_width;
    return true;
  }
  return false;
}
