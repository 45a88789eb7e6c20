// Affine transformations of the plane as 3x3 matrices acting on column vectors.
#pragma once

#include "kygel/KyGePoint2d.h"

// entry[row][col]; translation in column 2; A * B applies B first; identity by default.
class KyGeMatrix2d {
public:
  static const KyGeMatrix2d kIdentity;

  KyGeMatrix2d();

  KyGeMatrix2d& setToIdentity();
  KyGeMatrix2d& preMultBy(const KyGeMatrix2d& left);
  KyGeMatrix2d& postMultBy(const KyGeMatrix2d& right);
  // A singular matrix is left unchanged by invert(); inverse(out) answers false for it.
  KyGeMatrix2d& invert();
  KyGeMatrix2d inverse() const;
  bool inverse(KyGeMatrix2d& out, double tol = 1e-300) const;
  bool isSingular(const KyGeTol& tol = KyGeContext::gTol) const;
  KyGeMatrix2d& transposeIt();
  double det() const;
  double scale() const;
  bool isEqualTo(const KyGeMatrix2d& m, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isUniScaledOrtho(const KyGeTol& tol = KyGeContext::gTol) const;

  KyGeMatrix2d& setCoordSystem(const KyGePoint2d& origin, const KyGeVector2d& xAxis, const KyGeVector2d& yAxis);
  void getCoordSystem(KyGePoint2d& origin, KyGeVector2d& xAxis, KyGeVector2d& yAxis) const;
  KyGeMatrix2d& setToTranslation(const KyGeVector2d& v);
  KyGeMatrix2d& setToRotation(double angle, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  KyGeMatrix2d& setToScaling(double factor, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  KyGeMatrix2d& setToMirroring(const KyGePoint2d& point);
  // Mirroring in the line through p along dir; a zero dir gives the identity.
  KyGeMatrix2d& setToMirroring(const KyGePoint2d& p, const KyGeVector2d& dir);
  // Maps the "from" system onto the "to" system; a degenerate "from" system gives the identity.
  KyGeMatrix2d& setToAlignCoordSys(const KyGePoint2d& fromOrigin, const KyGeVector2d& fromX, const KyGeVector2d& fromY,
                                   const KyGePoint2d& toOrigin, const KyGeVector2d& toX, const KyGeVector2d& toY);
  KyGeVector2d translation() const { return {entry[0][2], entry[1][2]}; }

  static KyGeMatrix2d translation(const KyGeVector2d& v);
  static KyGeMatrix2d rotation(double angle, const KyGePoint2d& center = KyGePoint2d::kOrigin);
  static KyGeMatrix2d scaling(double factor, const KyGePoint2d& center = KyGePoint2d::kOrigin);

  KyGeMatrix2d operator*(const KyGeMatrix2d& m) const;
  KyGeMatrix2d& operator*=(const KyGeMatrix2d& m) { return postMultBy(m); }
  bool operator==(const KyGeMatrix2d& m) const;

  double entry[3][3];
};

KyGePoint2d operator*(const KyGeMatrix2d& m, const KyGePoint2d& p);
KyGeVector2d operator*(const KyGeMatrix2d& m, const KyGeVector2d& v);
