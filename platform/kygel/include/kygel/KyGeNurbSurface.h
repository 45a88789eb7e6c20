// Non-uniform rational B-spline surfaces.
#pragma once

#include "kygel/KyGePlane.h"

// Control points in rows: index = i * numControlPointsV + j, i along u. Clamped knot vectors as
// for curves; empty weights mean a non-rational surface. An empty surface evaluates to the origin.
class KyGeNurbSurface : public KyGeSurface {
public:
  KyGeNurbSurface();
  KyGeNurbSurface(int degreeU, int degreeV, int numControlPointsU, int numControlPointsV, const KyGePoint3dArray& controlPoints,
                  const KyGeDoubleArray& knotsU, const KyGeDoubleArray& knotsV, const KyGeDoubleArray& weights = {});
  // False (nothing changed) when the counts do not fit together.
  bool set(int degreeU, int degreeV, int numControlPointsU, int numControlPointsV, const KyGePoint3dArray& controlPoints,
           const KyGeDoubleArray& knotsU, const KyGeDoubleArray& knotsV, const KyGeDoubleArray& weights = {});

  bool isValid() const;
  int degreeU() const;
  int degreeV() const;
  int numControlPointsU() const;
  int numControlPointsV() const;
  void getEnvelope(KyGeInterval& u, KyGeInterval& v) const;
  // Everything set() takes, so that a surface can be stored and made again.
  void getDefinition(int& degreeU, int& degreeV, int& numControlPointsU, int& numControlPointsV, KyGePoint3dArray& controlPoints,
                     KyGeDoubleArray& knotsU, KyGeDoubleArray& knotsV, KyGeDoubleArray& weights) const;

  KyGe::EntityId type() const override { return KyGe::kNurbSurface; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kNurbSurface || KyGeSurface::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeNurbSurface(*this); }
  KyGeNurbSurface& transformBy(const KyGeMatrix3d& m) override;

  KyGePoint3d evalPoint(double u, double v) const override;
  KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;

protected:
  double signedGap(const KyGePoint3d& p, const KyGeTol& tol) const override;
};
