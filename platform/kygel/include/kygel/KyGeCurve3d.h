// Base of the spatial curves: evaluation, parameters, lengths, closest points, intersections.
#pragma once

#include "kygel/KyGeEntity3d.h"
#include "kygel/KyGeInterval.h"

// Every curve maps a parameter interval onto space. The defaults here work for any bounded curve
// numerically (sampling plus refinement); the analytic classes override them with exact answers.
class KyGeCurve3d : public KyGeEntity3d {
public:
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kCurve3d || KyGeEntity3d::isKindOf(id); }

  virtual void getInterval(KyGeInterval& interval) const = 0;
  void getInterval(KyGeInterval& interval, KyGePoint3d& start, KyGePoint3d& end) const;
  // Restricts the curve to a part of its natural interval; false when the class has no such notion
  // or the interval is not inside the natural one.
  virtual bool setInterval(const KyGeInterval& interval);

  virtual KyGePoint3d evalPoint(double param) const = 0;
  // Derivative of the given order (1 or 2; higher orders are computed numerically from order 2).
  virtual KyGeVector3d getDerivative(double param, int order = 1) const = 0;
  // The point and its first numDeriv derivatives in derivs (cleared first).
  KyGePoint3d evalPoint(double param, int numDeriv, KyGeVector3dArray& derivs) const;

  // The parameter of the point of the curve closest to p.
  virtual double paramOf(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  virtual KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  // The pair of closest points of two curves; the point of this curve is returned.
  KyGePoint3d closestPointTo(const KyGeCurve3d& other, KyGePoint3d& pointOnOther, const KyGeTol& tol = KyGeContext::gTol) const;
  double distanceTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  double getDistanceTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const { return distanceTo(p, tol); }
  virtual bool isOn(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint3d& p, double& param, const KyGeTol& tol = KyGeContext::gTol) const;

  // Arc length between two parameters (order free, always >= 0); 0 for an unbounded request.
  virtual double length(double fromParam, double toParam, double tol = 1e-10) const;
  // The length of the whole curve; -1 when the curve is unbounded.
  double length() const;
  // The parameter at the given arc length from datumParam, forward or backward; clamped to the
  // curve's ends when the length runs past them.
  virtual double paramAtLength(double datumParam, double len, bool posParamDir = true, double tol = 1e-10) const;

  bool hasStartPoint(KyGePoint3d& p) const;
  bool hasEndPoint(KyGePoint3d& p) const;
  virtual bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const;
  virtual KyGeCurve3d& reverseParam() = 0;

  // Appends to pts the points where the two curves meet (tangent contacts included, overlapping
  // stretches give their end points). The answer is true when a point was appended.
  virtual bool intersectWith(const KyGeCurve3d& other, KyGePoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;

  // Points along the curve from fromParam to toParam such that no chord strays from the curve by
  // more than approxEps; appended to pts (and their parameters to params when given).
  void getSamplePoints(double fromParam, double toParam, double approxEps, KyGePoint3dArray& pts, KyGeDoubleArray* params = nullptr) const;
  void getSamplePoints(int numSample, KyGePoint3dArray& pts) const;

protected:
  using KyGeEntity3d::KyGeEntity3d;
  // How many pieces a search over the whole interval samples; curves with many pieces ask for more.
  virtual int searchSamples() const { return 64; }
};

// A curve and a parameter on it.
class KyGePointOnCurve3d {
public:
  KyGePointOnCurve3d() = default;
  KyGePointOnCurve3d(const KyGeCurve3d& curve, double param) : m_curve(&curve), m_param(param) {}
  const KyGeCurve3d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  KyGePointOnCurve3d& setCurve(const KyGeCurve3d& curve) { m_curve = &curve; return *this; }
  KyGePointOnCurve3d& setParameter(double param) { m_param = param; return *this; }
  // The origin when no curve is set.
  KyGePoint3d point() const { return m_curve ? m_curve->evalPoint(m_param) : KyGePoint3d::kOrigin; }
  KyGeVector3d deriv(int order) const { return m_curve ? m_curve->getDerivative(m_param, order) : KyGeVector3d(); }

private:
  const KyGeCurve3d* m_curve = nullptr;
  double m_param = 0.0;
};
