// Circular arcs and circles in space.
#pragma once

#include "kygel/KyGeCurve3d.h"

class KyGeLinearEnt3d;
class KyGeLine3d;
class KyGePlane;

// An arc lies in the plane through center with the unit normal. Its parameter is the angle,
// counter-clockwise about the normal from refVec (a unit vector in the plane):
//   point(t) = center + radius * (cos t * refVec + sin t * (normal x refVec)).
// The start angle is kept in [0, 2pi) and the end angle in (start, start + 2pi]; a circle runs
// from 0 to 2pi. Invalid input (zero normal, zero or negative radius, collinear points) leaves the
// arc unchanged and is reported through the returned flag or ErrorCondition.
// The fillet of radius r in the corner where the straight piece from a to corner meets the one from
// corner to b: the tangent points t1 (on the first piece) and t2 (on the second) and the signed
// sweep of the arc about normal. False, outputs untouched, for a radius that is not positive,
// pieces of zero length, collinear or folded-back pieces, or pieces too short for the radius.
bool kyGeFilletCorner(const KyGePoint3d& a, const KyGePoint3d& corner, const KyGePoint3d& b, double r,
                      const KyGeVector3d& normal, KyGePoint3d& t1, KyGePoint3d& t2, double& sweep,
                      const KyGeTol& tol = KyGeContext::gTol);

class KyGeCircArc3d : public KyGeCurve3d {
public:
  KyGeCircArc3d();  // unit circle about the origin in the XY plane
  KyGeCircArc3d(const KyGePoint3d& center, const KyGeVector3d& normal, double radius);
  KyGeCircArc3d(const KyGePoint3d& center, const KyGeVector3d& normal, const KyGeVector3d& refVec, double radius, double startAng, double endAng);
  KyGeCircArc3d(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3);

  KyGeCircArc3d& set(const KyGePoint3d& center, const KyGeVector3d& normal, double radius);
  KyGeCircArc3d& set(const KyGePoint3d& center, const KyGeVector3d& normal, const KyGeVector3d& refVec, double radius, double startAng, double endAng);
  // The arc from p1 through p2 to p3. Equal or collinear points: kEqualArg.. or
  // kLinearlyDependentArg1Arg2Arg3 in err, and the arc stays as it was.
  KyGeCircArc3d& set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3);
  KyGeCircArc3d& set(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3, KyGe::ErrorCondition& err);
  // The arc from start to end whose bulge is tan(sweep / 4): positive turns counter-clockwise
  // about normal, negative clockwise (the arc then runs from end to start in its own parameter,
  // and startPoint() is the given end). False for equal points or a zero bulge (a straight piece).
  bool setFromBulge(const KyGePoint3d& start, const KyGePoint3d& end, double bulge, const KyGeVector3d& normal = KyGeVector3d::kZAxis);

  KyGeCircArc3d& setCenter(const KyGePoint3d& center);
  bool setRadius(double radius);  // false for a radius that is not positive
  // Angles as described above; end == start (or a sweep of 2pi or more) makes a full circle.
  bool setAngles(double startAng, double endAng);
  // A new normal and reference vector; false when they are zero or not perpendicular.
  bool setAxes(const KyGeVector3d& normal, const KyGeVector3d& refVec);

  KyGePoint3d center() const;
  double radius() const;
  KyGeVector3d normal() const;
  KyGeVector3d refVec() const;
  double startAng() const;
  double endAng() const;
  double sweep() const { return endAng() - startAng(); }
  KyGePoint3d startPoint() const;
  KyGePoint3d endPoint() const;
  KyGePoint3d midPoint() const;
  void getPlane(KyGePlane& plane) const;
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;
  // Inside the full circle, in its plane.
  bool isInside(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  // The tangent line at a point of the arc; false when the point is not on it.
  bool tangent(const KyGePoint3d& p, KyGeLine3d& line, const KyGeTol& tol = KyGeContext::gTol) const;

  // Crossing points with a linear entity, within both intervals: n = 0, 1 (tangent or one inside
  // the intervals) or 2. A line through the centre of a circle gives two points.
  bool intersectWith(const KyGeLinearEnt3d& line, int& n, KyGePoint3d& p1, KyGePoint3d& p2, const KyGeTol& tol = KyGeContext::gTol) const;
  // Crossing points with another arc; concentric arcs of one radius (overlap) give n = 0 and false.
  bool intersectWith(const KyGeCircArc3d& arc, int& n, KyGePoint3d& p1, KyGePoint3d& p2, const KyGeTol& tol = KyGeContext::gTol) const;
  using KyGeCurve3d::intersectWith;

  KyGe::EntityId type() const override { return KyGe::kCircArc3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kCircArc3d || KyGeCurve3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeCircArc3d(*this); }
  KyGeCircArc3d& transformBy(const KyGeMatrix3d& m) override;
  bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const override;

  void getInterval(KyGeInterval& interval) const override;
  bool setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  double paramOf(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  using KyGeCurve3d::closestPointTo;
  double length(double fromParam, double toParam, double tol = 1e-10) const override;
  using KyGeCurve3d::length;
  double paramAtLength(double datumParam, double len, bool posParamDir = true, double tol = 1e-10) const override;
  // Reverses the direction: the normal is negated and the same points run from end to start.
  KyGeCircArc3d& reverseParam() override;
};
