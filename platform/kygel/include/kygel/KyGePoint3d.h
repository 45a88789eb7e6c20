// Points in space.
#pragma once

#include <vector>

#include "kygel/KyGeVector3d.h"

class KyGeMatrix3d;
class KyGePlane;

class KyGePoint3d {
public:
  static const KyGePoint3d kOrigin;

  constexpr KyGePoint3d() = default;
  constexpr KyGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  KyGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }

  double distanceTo(const KyGePoint3d& p) const;
  bool isEqualTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;

  // The foot of the perpendicular on the plane.
  KyGePoint3d orthoProject(const KyGePlane& plane) const;
  // Along dir onto the plane; the point itself when dir runs parallel to the plane.
  KyGePoint3d project(const KyGePlane& plane, const KyGeVector3d& dir) const;

  KyGePoint3d& transformBy(const KyGeMatrix3d& m);
  KyGePoint3d& rotateBy(double angle, const KyGeVector3d& axis, const KyGePoint3d& center = kOrigin);
  KyGePoint3d& scaleBy(double factor, const KyGePoint3d& center = kOrigin);
  KyGePoint3d& mirror(const KyGePlane& plane);

  KyGeVector3d asVector() const { return {x, y, z}; }

  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
  KyGePoint3d operator+(const KyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  KyGePoint3d operator-(const KyGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  KyGeVector3d operator-(const KyGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  KyGePoint3d& operator+=(const KyGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  KyGePoint3d& operator-=(const KyGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  KyGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  // Exact comparison; use isEqualTo for geometry.
  bool operator==(const KyGePoint3d& p) const { return x == p.x && y == p.y && z == p.z; }
  bool operator!=(const KyGePoint3d& p) const { return !(*this == p); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

KyGePoint3d operator*(const KyGeMatrix3d& m, const KyGePoint3d& p);
KyGeVector3d operator*(const KyGeMatrix3d& m, const KyGeVector3d& v);

using KyGePoint3dArray = std::vector<KyGePoint3d>;
using KyGeVector3dArray = std::vector<KyGeVector3d>;
using KyGeDoubleArray = std::vector<double>;
