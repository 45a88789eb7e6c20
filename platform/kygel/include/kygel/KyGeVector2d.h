// Free vectors in the plane.
#pragma once

#include "kygel/KyGeTol.h"

class KyGeMatrix2d;

class KyGeVector2d {
public:
  static const KyGeVector2d kIdentity;  // the zero vector
  static const KyGeVector2d kXAxis;
  static const KyGeVector2d kYAxis;

  constexpr KyGeVector2d() = default;
  constexpr KyGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  KyGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  KyGeVector2d normal(const KyGeTol& tol = KyGeContext::gTol) const;  // zero stays zero
  KyGeVector2d& normalize(const KyGeTol& tol = KyGeContext::gTol);
  KyGeVector2d perpVector() const { return {-y, x}; }  // counter-clockwise quarter turn
  double angle() const;                               // polar angle, 0..2pi; 0 for zero
  double angleTo(const KyGeVector2d& v) const;        // 0..pi
  KyGeVector2d& rotateBy(double angle);
  KyGeVector2d& transformBy(const KyGeMatrix2d& m);
  double dotProduct(const KyGeVector2d& v) const { return x * v.x + y * v.y; }
  double crossProduct(const KyGeVector2d& v) const { return x * v.y - y * v.x; }  // z of the 3d product

  bool isZeroLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isParallelTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isCodirectionalTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isEqualTo(const KyGeVector2d& v, const KyGeTol& tol = KyGeContext::gTol) const;

  KyGeVector2d operator+(const KyGeVector2d& v) const { return {x + v.x, y + v.y}; }
  KyGeVector2d operator-(const KyGeVector2d& v) const { return {x - v.x, y - v.y}; }
  KyGeVector2d operator-() const { return {-x, -y}; }
  KyGeVector2d operator*(double s) const { return {x * s, y * s}; }
  KyGeVector2d operator/(double s) const { return s == 0.0 ? *this : KyGeVector2d(x / s, y / s); }
  KyGeVector2d& operator+=(const KyGeVector2d& v) { x += v.x; y += v.y; return *this; }
  KyGeVector2d& operator-=(const KyGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
  KyGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
  bool operator==(const KyGeVector2d& v) const { return x == v.x && y == v.y; }
  bool operator!=(const KyGeVector2d& v) const { return !(*this == v); }

  double x = 0.0;
  double y = 0.0;
};

inline KyGeVector2d operator*(double s, const KyGeVector2d& v) { return {s * v.x, s * v.y}; }
