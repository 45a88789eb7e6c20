// Surfaces: the base of surfaces and the infinite plane.
#pragma once

#include "kygel/KyGeCurve3d.h"

class KyGeLinearEnt3d;
class KyGeLine3d;

class KyGeSurface : public KyGeEntity3d {
public:
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kSurface || KyGeEntity3d::isKindOf(id); }

  virtual KyGePoint3d evalPoint(double u, double v) const = 0;
  virtual KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const = 0;
  double distanceTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  // Appends the points where the curve meets the surface; true when a point was appended.
  virtual bool kyr_intersectWithCurve(const KyGeCurve3d& curve, KyGePoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const;

protected:
  using KyGeEntity3d::KyGeEntity3d;
  // Signed distance of p from the surface near p (along the surface normal at its closest point).
  virtual double signedGap(const KyGePoint3d& p, const KyGeTol& tol) const;
};

// The plane through an origin spanned by unit, perpendicular axes u and v; normal = u x v.
// evalPoint(a, b) = origin + a * u + b * v. Zero or parallel input leaves the plane unchanged.
class KyGePlane : public KyGeSurface {
public:
  static const KyGePlane kXYPlane;
  static const KyGePlane kYZPlane;
  static const KyGePlane kZXPlane;

  KyGePlane();  // the XY plane
  KyGePlane(const KyGePoint3d& origin, const KyGeVector3d& normal);
  KyGePlane(const KyGePoint3d& origin, const KyGeVector3d& uAxis, const KyGeVector3d& vAxis);
  KyGePlane(const KyGePoint3d& p1, const KyGePoint3d& origin, const KyGePoint3d& p2);
  KyGePlane(double a, double b, double c, double d);  // a x + b y + c z + d = 0

  // The u axis of a plane from a normal is the normal's perpVector made unit.
  KyGePlane& set(const KyGePoint3d& origin, const KyGeVector3d& normal);
  KyGePlane& set(const KyGePoint3d& origin, const KyGeVector3d& uAxis, const KyGeVector3d& vAxis);
  KyGePlane& set(const KyGePoint3d& p1, const KyGePoint3d& origin, const KyGePoint3d& p2);
  KyGePlane& set(double a, double b, double c, double d);

  KyGePoint3d pointOnPlane() const;
  KyGeVector3d normal() const;
  void getCoordSystem(KyGePoint3d& origin, KyGeVector3d& uAxis, KyGeVector3d& vAxis) const;
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  // Positive on the side the normal points to.
  double signedDistanceTo(const KyGePoint3d& p) const;

  bool intersectWith(const KyGeLinearEnt3d& line, KyGePoint3d& pt, const KyGeTol& tol = KyGeContext::gTol) const;
  // The line where two planes meet; false for parallel planes.
  bool intersectWith(const KyGePlane& plane, KyGeLine3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isParallelTo(const KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isParallelTo(const KyGeLinearEnt3d& line, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isPerpendicularTo(const KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isCoplanarTo(const KyGePlane& plane, const KyGeTol& tol = KyGeContext::gTol) const;
  void paramOf(const KyGePoint3d& p, double& u, double& v) const;

  KyGe::EntityId type() const override { return KyGe::kPlane; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kPlane || id == KyGe::kPlanarEnt || KyGeSurface::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGePlane(*this); }
  KyGePlane& transformBy(const KyGeMatrix3d& m) override;
  bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const override;

  KyGePoint3d evalPoint(double u, double v) const override;
  KyGePoint3d closestPointTo(const KyGePoint3d& p, const KyGeTol& tol = KyGeContext::gTol) const override;
  bool kyr_intersectWithCurve(const KyGeCurve3d& curve, KyGePoint3dArray& pts, const KyGeTol& tol = KyGeContext::gTol) const override;

protected:
  double signedGap(const KyGePoint3d& p, const KyGeTol& tol) const override { (void)tol; return signedDistanceTo(p); }
};
