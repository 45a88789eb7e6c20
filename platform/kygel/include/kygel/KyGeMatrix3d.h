// Affine transformations of space as 4x4 matrices acting on column vectors.
#pragma once

#include "kygel/KyGePoint3d.h"

class KyGeLine3d;
class KyGePlane;

// entry[row][col]; the translation lies in column 3 and a point p maps to M * (p, 1).
// A product A * B applies B first. The default matrix is the identity.
class KyGeMatrix3d {
public:
  static const KyGeMatrix3d kIdentity;

  KyGeMatrix3d();

  KyGeMatrix3d& setToIdentity();
  KyGeMatrix3d& setToProduct(const KyGeMatrix3d& a, const KyGeMatrix3d& b);
  KyGeMatrix3d& preMultBy(const KyGeMatrix3d& left);    // this = left * this
  KyGeMatrix3d& postMultBy(const KyGeMatrix3d& right);  // this = this * right

  // Inversion of a singular matrix (|det| of the linear part at most tol) changes nothing:
  // invert() then leaves the matrix as it was, inverse(out, tol) answers false.
  KyGeMatrix3d& invert();
  KyGeMatrix3d inverse() const;
  bool inverse(KyGeMatrix3d& out, double tol = 1e-300) const;
  bool isSingular(const KyGeTol& tol = KyGeContext::gTol) const;
  KyGeMatrix3d& transposeIt();
  KyGeMatrix3d transpose() const;

  bool isEqualTo(const KyGeMatrix3d& m, const KyGeTol& tol = KyGeContext::gTol) const;
  // Orthogonal axes of one common length (rotations, mirrorings, uniform scalings).
  bool isUniScaledOrtho(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isScaledOrtho(const KyGeTol& tol = KyGeContext::gTol) const;
  double det() const;  // of the linear part; negative for a mirroring
  // The largest length of the images of the three unit axes.
  double scale() const;

  // Maps the world system onto the given one: origin to origin, X to xAxis, and so on.
  KyGeMatrix3d& setCoordSystem(const KyGePoint3d& origin, const KyGeVector3d& xAxis, const KyGeVector3d& yAxis, const KyGeVector3d& zAxis);
  void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& xAxis, KyGeVector3d& yAxis, KyGeVector3d& zAxis) const;
  KyGeMatrix3d& setTranslation(const KyGeVector3d& v);  // replaces column 3 only
  KyGeVector3d translation() const;

  KyGeMatrix3d& setToTranslation(const KyGeVector3d& v);
  KyGeMatrix3d& setToRotation(double angle, const KyGeVector3d& axis, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  KyGeMatrix3d& setToScaling(double factor, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  KyGeMatrix3d& setToMirroring(const KyGePlane& plane);
  KyGeMatrix3d& setToMirroring(const KyGePoint3d& point);
  KyGeMatrix3d& setToMirroring(const KyGeLine3d& line);  // half-turn about the line
  // Maps the "from" system onto the "to" system. Axes need not be unit or orthogonal; a "from"
  // system without volume gives the identity.
  KyGeMatrix3d& setToAlignCoordSys(const KyGePoint3d& fromOrigin, const KyGeVector3d& fromX, const KyGeVector3d& fromY, const KyGeVector3d& fromZ,
                                   const KyGePoint3d& toOrigin, const KyGeVector3d& toX, const KyGeVector3d& toY, const KyGeVector3d& toZ);
  // World to the plane's own system (origin, u, v, normal) and back.
  KyGeMatrix3d& setToWorldToPlane(const KyGePlane& plane);
  KyGeMatrix3d& setToPlaneToWorld(const KyGePlane& plane);

  static KyGeMatrix3d translation(const KyGeVector3d& v);
  static KyGeMatrix3d rotation(double angle, const KyGeVector3d& axis, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  static KyGeMatrix3d scaling(double factor, const KyGePoint3d& center = KyGePoint3d::kOrigin);
  static KyGeMatrix3d mirroring(const KyGePlane& plane);
  static KyGeMatrix3d mirroring(const KyGePoint3d& point);
  static KyGeMatrix3d mirroring(const KyGeLine3d& line);
  static KyGeMatrix3d alignCoordSys(const KyGePoint3d& fromOrigin, const KyGeVector3d& fromX, const KyGeVector3d& fromY, const KyGeVector3d& fromZ,
                                    const KyGePoint3d& toOrigin, const KyGeVector3d& toX, const KyGeVector3d& toY, const KyGeVector3d& toZ);
  static KyGeMatrix3d worldToPlane(const KyGePlane& plane);
  static KyGeMatrix3d planeToWorld(const KyGePlane& plane);

  KyGeMatrix3d operator*(const KyGeMatrix3d& m) const;
  KyGeMatrix3d& operator*=(const KyGeMatrix3d& m) { return postMultBy(m); }
  bool operator==(const KyGeMatrix3d& m) const;
  bool operator!=(const KyGeMatrix3d& m) const { return !(*this == m); }
  double operator()(int row, int col) const { return entry[row][col]; }
  double& operator()(int row, int col) { return entry[row][col]; }

  double entry[4][4];
};
