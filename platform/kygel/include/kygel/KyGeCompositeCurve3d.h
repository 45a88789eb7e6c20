// A chain of bounded curves seen as one curve.
#pragma once

#include "kygel/KyGeCurve3d.h"

// The composite owns copies of its pieces. Its parameter concatenates the pieces' intervals:
// piece i occupies [s_i, s_i + length of its interval], starting at 0. Pieces need not touch;
// the composite is closed when the end of the last meets the start of the first.
class KyGeCompositeCurve3d : public KyGeCurve3d {
public:
  KyGeCompositeCurve3d();
  explicit KyGeCompositeCurve3d(const std::vector<const KyGeCurve3d*>& curves);
  KyGeCompositeCurve3d(const KyGeCompositeCurve3d& other) = default;
  KyGeCompositeCurve3d& operator=(const KyGeCompositeCurve3d& other) = default;

  // False (and nothing changed) when a piece is null or unbounded.
  bool setCurveList(const std::vector<const KyGeCurve3d*>& curves);
  int numCurves() const;
  const KyGeCurve3d* curveAt(int i) const;  // null outside the range
  // The piece that holds a global parameter and the local parameter on it (-1 for an empty chain).
  double globalToLocalParam(double param, int& index) const;
  double localToGlobalParam(double param, int index) const;

  KyGe::EntityId type() const override { return KyGe::kCompositeCrv3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kCompositeCrv3d || KyGeCurve3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeCompositeCurve3d(*this); }
  KyGeCompositeCurve3d& transformBy(const KyGeMatrix3d& m) override;

  void getInterval(KyGeInterval& interval) const override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  double length(double fromParam, double toParam, double tol = 1e-10) const override;
  using KyGeCurve3d::length;
  KyGeCompositeCurve3d& reverseParam() override;
  bool intersectWith(const KyGeCurve3d& other, KyGePoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const override;

protected:
  int searchSamples() const override;
};
