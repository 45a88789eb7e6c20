// A curve at a constant distance from another curve in a plane.
#pragma once

#include "kygel/KyGeCurve3d.h"

// point(t) = M * (base(t) + distance * unit(base'(t) x normal)): a positive distance lies to the
// right of the base's direction seen from the normal's tip (outside a counter-clockwise circle).
// The offset keeps its own copy of the base curve, an interval inside the base's interval, a
// reversed flag (then point(t) uses base(lo + hi - t)) and a transformation M applied afterwards.
// Where the base's derivative vanishes or runs along the normal, the base point is used.
class KyGeOffsetCurve3d : public KyGeCurve3d {
public:
  KyGeOffsetCurve3d();  // offset 0 from the X axis line with the Z axis as normal
  KyGeOffsetCurve3d(const KyGeCurve3d& baseCurve, const KyGeVector3d& planeNormal, double offsetDistance);

  const KyGeCurve3d* curve() const;
  KyGeVector3d normal() const;
  double offsetDistance() const;
  // True when the parameter runs the same way as the base's.
  bool paramDirection() const;
  KyGeMatrix3d transformation() const;

  KyGeOffsetCurve3d& setCurve(const KyGeCurve3d& baseCurve);
  KyGeOffsetCurve3d& setNormal(const KyGeVector3d& normal);
  KyGeOffsetCurve3d& setOffsetDistance(double distance);

  KyGe::EntityId type() const override { return KyGe::kOffsetCurve3d; }
  bool isKindOf(KyGe::EntityId id) const override { return id == KyGe::kOffsetCurve3d || KyGeCurve3d::isKindOf(id); }
  KyGeEntity3d* copy() const override { return new KyGeOffsetCurve3d(*this); }
  KyGeOffsetCurve3d& transformBy(const KyGeMatrix3d& m) override;

  void getInterval(KyGeInterval& interval) const override;
  bool setInterval(const KyGeInterval& interval) override;
  KyGePoint3d evalPoint(double param) const override;
  using KyGeCurve3d::evalPoint;
  KyGeVector3d getDerivative(double param, int order = 1) const override;
  KyGeOffsetCurve3d& reverseParam() override;

protected:
  int searchSamples() const override;
};
