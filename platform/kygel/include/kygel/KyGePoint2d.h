// Points in the plane.
#pragma once

#include "kygel/KyGeVector2d.h"

class KyGePoint2d {
public:
  static const KyGePoint2d kOrigin;

  constexpr KyGePoint2d() = default;
  constexpr KyGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  KyGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double distanceTo(const KyGePoint2d& p) const;
  bool isEqualTo(const KyGePoint2d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGePoint2d& transformBy(const KyGeMatrix2d& m);
  KyGePoint2d& rotateBy(double angle, const KyGePoint2d& center = kOrigin);
  KyGeVector2d asVector() const { return {x, y}; }

  KyGePoint2d operator+(const KyGeVector2d& v) const { return {x + v.x, y + v.y}; }
  KyGePoint2d operator-(const KyGeVector2d& v) const { return {x - v.x, y - v.y}; }
  KyGeVector2d operator-(const KyGePoint2d& p) const { return {x - p.x, y - p.y}; }
  KyGePoint2d& operator+=(const KyGeVector2d& v) { x += v.x; y += v.y; return *this; }
  KyGePoint2d& operator-=(const KyGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  bool operator==(const KyGePoint2d& p) const { return x == p.x && y == p.y; }
  bool operator!=(const KyGePoint2d& p) const { return !(*this == p); }

  double x = 0.0;
  double y = 0.0;
};
