// Non-uniform rational B-spline curves, also fitted through points.
#pragma once

#include "kygel/KyGeCurve3d.h"

// A curve of a degree, a clamped knot vector (numControlPoints + degree + 1 values, the first and
// last repeated degree + 1 times), control points and optional weights (none: all 1). Its parameter
// runs from the first to the last knot.
//
// Fitting interpolates the fit points with a cubic (of lower degree when there are fewer than four
// conditions): parameters by chord length, so the parameter is close to the arc length; a given end
// tangent is made unit and becomes the first derivative there. Consecutive fit points equal within
// the tolerance count once. An empty curve (no control points) evaluates to the origin.
class KyGeNurbCurve3d : public KyGeCurve3d {
public:
  KyGeNurbCurve3d();
  // weights empty or one per control point; invalid data gives an empty curve (isValid() false).
  KyGeNurbCurve3d(int degree, const KyGeDoubleArray& knots, const KyGePoint3dArray& controlPoints, const KyGeDoubleArray& weights = {});
  KyGeNurbCurve3d(const KyGePoint3dArray& fitPoints, const KyGeVector3d& startTangent, const KyGeVector3d& endTangent,
                  bool startTangentDefined, bool endTangentDefined, const KyGeTol& fitTol = KyGeContext::gTol);
  explicit KyGeNurbCurve3d(const KyGePoint3dArray& fitPoints, const KyGeTol& fitTol = KyGeContext::gTol);

  KyGe::ErrorCondition set(int degree, const KyGeDoubleArray& knots, const KyGePoint3dArray& controlPoints, const KyGeDoubleArray& weights = {});
  // kOk, or why the fit failed (fewer than two distinct points: kDegenerateGeometry; more than
  // 100000 points: kTooManyPoints). A failed fit leaves the curve as it was.
  KyGe::ErrorCondition setFitData(const KyGePoint3dArray& fitPoints, const KyGeVector3d& startTangent, const KyGeVector3d& endTangent,
                                  bool startTangentDefined, bool endTangentDefined, const KyGeTol& fitTol = KyGeContext::gTol);

  bool isValid() const;
  int degree() const;
  int numControlPoints() const;
  KyGePoint3d controlPointAt(int i) const;  // origin outside the range
  int numKnots() const;
  double knotAt(int i) const;  // 0 outside the range
  bool isRational() const;
  double weightAt(int i) const;  // 1 for non-rational curves and outside the range
  bool hasFitData() const;
  int numFitPoints() const;
  bool getFitPointAt(int i, KyGePoint3d& p) const;
  bool getFitTangents(KyGeVector3d& start, KyGeVector3d& end, bool& startDefined, bool& endDefined) const;
  double startParam() const;
  double endParam() const;
  KyGePoint3d startPoint() const { return evalPoint(startParam()); }
  KyGePoint3d endPoint() const { return evalPoint(endParam()); }

  KyGe::EntityId type() const override { return KyGe::kNurbCurve3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kNurbCurve3d || id == KyGe::kSplineEnt3d || KyGeCurve3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeNurbCurve3d(*this); }
  // Moves the control points; fit data moves along.
  KyGeNurbCurve3d& transformBy(const KyGeMatrix3d& m) override;
  bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const override;

  void getInterval(KyGeInterval& interval) const override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  // Same parameter range, run from the other end.
  KyGeNurbCurve3d& reverseParam() override;

protected:
  int searchSamples() const override;
};
