// Elliptic arcs and full ellipses in space.
#pragma once

#include "kygel/KyGeCurve3d.h"

class KyGeCircArc3d;
class KyGeLinearEnt3d;

// point(t) = center + majorRadius * cos t * majorAxis + minorRadius * sin t * minorAxis, with
// unit, perpendicular axes; the normal is majorAxis x minorAxis. Angles as for circular arcs:
// start in [0, 2pi), end in (start, start + 2pi]. Invalid input leaves the ellipse unchanged.
class KyGeEllipArc3d : public KyGeCurve3d {
public:
  KyGeEllipArc3d();  // the unit circle in the XY plane
  KyGeEllipArc3d(const KyGePoint3d& center, const KyGeVector3d& majorAxis, const KyGeVector3d& minorAxis, double majorRadius, double minorRadius);
  KyGeEllipArc3d(const KyGePoint3d& center, const KyGeVector3d& majorAxis, const KyGeVector3d& minorAxis, double majorRadius, double minorRadius,
                 double startAng, double endAng);
  explicit KyGeEllipArc3d(const KyGeCircArc3d& arc);

  // False (and nothing changed) for zero or parallel axes or radii that are not positive.
  bool set(const KyGePoint3d& center, const KyGeVector3d& majorAxis, const KyGeVector3d& minorAxis, double majorRadius, double minorRadius);
  bool set(const KyGePoint3d& center, const KyGeVector3d& majorAxis, const KyGeVector3d& minorAxis, double majorRadius, double minorRadius,
           double startAng, double endAng);
  KyGeEllipArc3d& set(const KyGeCircArc3d& arc);
  bool setAngles(double startAng, double endAng);

  KyGePoint3d center() const;
  KyGeVector3d majorAxis() const;
  KyGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  KyGeVector3d normal() const;
  double startAng() const;
  double endAng() const;
  KyGePoint3d startPoint() const;
  KyGePoint3d endPoint() const;
  bool isCircular(const KyGeTol& tol = KyGeContext::gTol) const;
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const override;

  // Crossing points with a linear entity within both intervals (n = 0, 1 or 2).
  bool intersectWith(const KyGeLinearEnt3d& line, int& n, KyGePoint3d& p1, KyGePoint3d& p2, const KyGeTol& tol = KyGeContext::gTol) const;
  using KyGeCurve3d::intersectWith;

  KyGe::EntityId type() const override { return KyGe::kEllipArc3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kEllipArc3d || KyGeCurve3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeEllipArc3d(*this); }
  KyGeEllipArc3d& transformBy(const KyGeMatrix3d& m) override;
  bool isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol = KyGeContext::gTol) const override;

  void getInterval(KyGeInterval& interval) const override;
  bool setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  KyGeEllipArc3d& reverseParam() override;
};
