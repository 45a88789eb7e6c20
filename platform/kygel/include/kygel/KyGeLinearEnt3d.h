// Straight curves: infinite lines, segments and rays.
#pragma once

#include "kygel/KyGeCurve3d.h"

class KyGePlane;
class KyGeLine3d;

// All three keep a point and a vector, and point = pointOnLine() + t * vector:
// - KyGeLine3d and KyGeRay3d: a unit vector, so t is the signed distance from the point
//   (interval unbounded, or [0, +inf) for the ray);
// - KyGeLineSeg3d: vector = end - start, so t runs over [0, 1].
// A zero vector (a segment with equal ends) is degenerate: it still evaluates, but has no
// direction, is parallel to nothing and meets only the lines that pass through its point.
class KyGeLinearEnt3d : public KyGeCurve3d {
public:
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kLinearEnt3d || KyGeCurve3d::isKindOf(id); }

  KyGePoint3d pointOnLine() const;
  KyGeVector3d direction() const;  // unit; zero for a degenerate entity
  void getLine(KyGeLine3d& line) const;
  bool isDegenerate(const KyGeTol& tol = KyGeContext::gTol) const;

  // The single meeting point of the two entities within their intervals. False for parallel
  // (including collinear) and skew entities and when the point lies outside either interval.
  bool intersectWith(const KyGeLinearEnt3d& other, KyGePoint3d& pt, const KyGeTol& tol = KyGeContext::gTol) const;
  // Where the entity pierces the plane; false when it runs parallel to it or stops short.
  bool intersectWith(const KyGePlane& plane, KyGePoint3d& pt, const KyGeTol& tol = KyGeContext::gTol) const;
  using KyGeCurve3d::intersectWith;

  bool isParallelTo(const KyGeLinearEnt3d& other, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isParallelTo(const KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGeLinearEnt3d& other, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isColinearTo(const KyGeLinearEnt3d& other, const KyGeTol& tol = KyGeContext::gTol) const;

  void getInterval(KyGeInterval& interval) const override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  double paramOf(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  using KyGeCurve3d::closestPointTo;
  double length(double fromParam, double toParam, double tol = 1e-10) const override;
  using KyGeCurve3d::length;
  double paramAtLength(double datumParam, double len, bool posParamDir = true, double tol = 1e-10) const override;
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;
  KyGeLinearEnt3d& transformBy(const KyGeMatrix3d& m) override;
  bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const override;

protected:
  KyGeLinearEnt3d();
  KyGeLinearEnt3d(const KyGeLinearEnt3d&) = default;
  KyGeLinearEnt3d& operator=(const KyGeLinearEnt3d&) = default;
  void setRaw(const KyGePoint3d& p, const KyGeVector3d& v);
  // The parameter range: both bounded for segments, from 0 for rays.
  virtual bool boundedBelow() const = 0;
  virtual bool boundedAbove() const = 0;
};

class KyGeLine3d : public KyGeLinearEnt3d {
public:
  static const KyGeLine3d kXAxis;
  static const KyGeLine3d kYAxis;
  static const KyGeLine3d kZAxis;

  KyGeLine3d();  // the X axis
  KyGeLine3d(const KyGePoint3d& p, const KyGeVector3d& dir);
  KyGeLine3d(const KyGePoint3d& p, const KyGePoint3d& q);
  KyGeLine3d& set(const KyGePoint3d& p, const KyGeVector3d& dir);
  KyGeLine3d& set(const KyGePoint3d& p, const KyGePoint3d& q);

  KyGe::EntityId type() const override { return KyGe::kLine3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kLine3d || KyGeLinearEnt3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeLine3d(*this); }
  KyGeLine3d& reverseParam() override;

protected:
  bool boundedBelow() const override { return false; }
  bool boundedAbove() const override { return false; }
};

class KyGeLineSeg3d : public KyGeLinearEnt3d {
public:
  KyGeLineSeg3d();  // from the origin to (1, 0, 0)
  KyGeLineSeg3d(const KyGePoint3d& start, const KyGePoint3d& end);
  KyGeLineSeg3d(const KyGePoint3d& start, const KyGeVector3d& v);  // end = start + v
  KyGeLineSeg3d& set(const KyGePoint3d& start, const KyGePoint3d& end);
  KyGeLineSeg3d& set(const KyGePoint3d& start, const KyGeVector3d& v);

  KyGePoint3d startPoint() const;
  KyGePoint3d endPoint() const;
  KyGePoint3d midPoint() const;
  // The point at fraction t from the start.
  KyGePoint3d baryComb(double t) const { return evalPoint(t); }
  double length() const;
  using KyGeLinearEnt3d::length;

  KyGe::EntityId type() const override { return KyGe::kLineSeg3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kLineSeg3d || KyGeLinearEnt3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeLineSeg3d(*this); }
  KyGeLineSeg3d& reverseParam() override;

protected:
  bool boundedBelow() const override { return true; }
  bool boundedAbove() const override { return true; }
};

class KyGeRay3d : public KyGeLinearEnt3d {
public:
  KyGeRay3d();  // from the origin along X
  KyGeRay3d(const KyGePoint3d& p, const KyGeVector3d& dir);
  KyGeRay3d(const KyGePoint3d& p, const KyGePoint3d& through);
  KyGeRay3d& set(const KyGePoint3d& p, const KyGeVector3d& dir);
  KyGeRay3d& set(const KyGePoint3d& p, const KyGePoint3d& through);

  KyGe::EntityId type() const override { return KyGe::kRay3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kRay3d || KyGeLinearEnt3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeRay3d(*this); }
  // A ray cannot run the other way from its own start: it stays as it is.
  KyGeRay3d& reverseParam() override { return *this; }

protected:
  bool boundedBelow() const override { return true; }
  bool boundedAbove() const override { return false; }
};
