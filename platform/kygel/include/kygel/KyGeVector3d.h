// Free vectors in space: directions, displacements, derivatives.
#pragma once

#include "kygel/KyGeTol.h"

class KyGeMatrix3d;

class KyGeVector3d {
public:
  static const KyGeVector3d kIdentity;  // the zero vector, identity of addition
  static const KyGeVector3d kXAxis;
  static const KyGeVector3d kYAxis;
  static const KyGeVector3d kZAxis;

  constexpr KyGeVector3d() = default;
  constexpr KyGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  KyGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  // The unit vector; a vector no longer than tol.equalVector() comes back unchanged (zero stays zero).
  KyGeVector3d normal(const KyGeTol& tol = KyGeContext::gTol) const;
  KyGeVector3d& normalize(const KyGeTol& tol = KyGeContext::gTol);
  // As above; flag is KyGe::k0This when the vector was too short to normalise.
  KyGeVector3d& normalize(const KyGeTol& tol, KyGe::ErrorCondition& flag);

  // A perpendicular chosen by the arbitrary-axis rule: Z x this, or Y x this when this is close to
  // the Z axis (|x| and |y| below 1/64 of its length). For a vector in the XY plane this is the
  // counter-clockwise quarter turn (-y, x, 0); stored drawings depend on that side. Not normalised.
  KyGeVector3d perpVector() const;

  // The angle between the two vectors, 0..pi; 0 when either is zero.
  double angleTo(const KyGeVector3d& v) const;
  // The angle from this to v turning counter-clockwise about ref, 0..2pi (2pi itself never returned).
  double angleTo(const KyGeVector3d& v, const KyGeVector3d& ref) const;
  // Rotation about an axis through the origin, right-hand rule; a zero axis leaves the vector.
  KyGeVector3d& rotateBy(double angle, const KyGeVector3d& axis);
  KyGeVector3d& transformBy(const KyGeMatrix3d& m);  // the linear part only
  KyGeVector3d& mirror(const KyGeVector3d& normalToPlane);

  KyGeVector3d crossProduct(const KyGeVector3d& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x}; }
  double dotProduct(const KyGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }

  // Zero-length vectors are neither parallel, codirectional nor perpendicular to anything.
  bool isZeroLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isUnitLength(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isParallelTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isCodirectionalTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isEqualTo(const KyGeVector3d& v, const KyGeTol& tol = KyGeContext::gTol) const;

  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  KyGeVector3d operator+(const KyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  KyGeVector3d operator-(const KyGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  KyGeVector3d operator-() const { return {-x, -y, -z}; }
  KyGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  // Division by zero leaves the vector as it is.
  KyGeVector3d operator/(double s) const { return s == 0.0 ? *this : KyGeVector3d(x / s, y / s, z / s); }
  KyGeVector3d& operator+=(const KyGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  KyGeVector3d& operator-=(const KyGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  KyGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
  KyGeVector3d& operator/=(double s) { return *this = *this / s; }
  // Exact comparison; use isEqualTo for geometry.
  bool operator==(const KyGeVector3d& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const KyGeVector3d& v) const { return !(*this == v); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline KyGeVector3d operator*(double s, const KyGeVector3d& v) { return {s * v.x, s * v.y, s * v.z}; }
