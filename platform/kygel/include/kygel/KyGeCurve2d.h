// Plane curves: line segments and circular arcs in the plane, as plain values.
#pragma once

#include <utility>

#include "kygel/KyGeMatrix2d.h"

// point(t) = start + t * (end - start), t in [0, 1].
class KyGeLineSeg2d {
public:
  KyGeLineSeg2d() : m_end(1.0, 0.0) {}
  KyGeLineSeg2d(const KyGePoint2d& start, const KyGePoint2d& end) : m_start(start), m_end(end) {}
  KyGeLineSeg2d& set(const KyGePoint2d& start, const KyGePoint2d& end) { m_start = start; m_end = end; return *this; }

  KyGePoint2d startPoint() const { return m_start; }
  KyGePoint2d endPoint() const { return m_end; }
  KyGePoint2d midPoint() const { return evalPoint(0.5); }
  KyGePoint2d evalPoint(double t) const { return m_start + (m_end - m_start) * t; }
  KyGeVector2d direction() const { return (m_end - m_start).normal(); }
  double length() const { return m_start.distanceTo(m_end); }
  double paramOf(const KyGePoint2d& p) const;  // of the closest point, clamped to [0, 1]
  KyGePoint2d closestPointTo(const KyGePoint2d& p) const { return evalPoint(paramOf(p)); }
  double distanceTo(const KyGePoint2d& p) const { return closestPointTo(p).distanceTo(p); }
  bool isOn(const KyGePoint2d& p, const KyGeTol& tol = KyGeContext::gTol) const { return distanceTo(p) <= tol.equalPoint(); }
  bool isParallelTo(const KyGeLineSeg2d& s, const KyGeTol& tol = KyGeContext::gTol) const;
  // The single crossing point of the two segments; false for parallel or disjoint ones.
  bool intersectWith(const KyGeLineSeg2d& s, KyGePoint2d& pt, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGeLineSeg2d& transformBy(const KyGeMatrix2d& m);
  KyGeLineSeg2d& reverseParam() { std::swap(m_start, m_end); return *this; }

private:
  KyGePoint2d m_start;
  KyGePoint2d m_end;
};

// Counter-clockwise from the start angle to the end angle about the centre (measured from refVec),
// or clockwise when isClockWise() (then the points run from end angle back to start angle).
// Start in [0, 2pi), end in (start, start + 2pi]. Invalid input leaves the arc unchanged.
class KyGeCircArc2d {
public:
  KyGeCircArc2d() = default;  // the unit circle
  KyGeCircArc2d(const KyGePoint2d& center, double radius, double startAng = 0.0, double endAng = KyGe::kTwoPi,
                const KyGeVector2d& refVec = KyGeVector2d::kXAxis, bool isClockWise = false);

  KyGeCircArc2d& set(const KyGePoint2d& center, double radius, double startAng = 0.0, double endAng = KyGe::kTwoPi,
                     const KyGeVector2d& refVec = KyGeVector2d::kXAxis, bool isClockWise = false);
  // Through three points; collinear or equal points: err set and the arc unchanged.
  KyGeCircArc2d& set(const KyGePoint2d& p1, const KyGePoint2d& p2, const KyGePoint2d& p3, KyGe::ErrorCondition& err);
  // From start to end with bulge = tan(sweep / 4), positive counter-clockwise; false for equal
  // points or a zero bulge.
  bool set(const KyGePoint2d& start, const KyGePoint2d& end, double bulge);
  bool setAngles(double startAng, double endAng);

  KyGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  KyGeVector2d refVec() const { return m_ref; }
  bool isClockWise() const { return m_clockwise; }
  bool isClosed(const KyGeTol& tol = KyGeContext::gTol) const;
  // The point at the arc's own angle t (measured counter-clockwise from refVec).
  KyGePoint2d evalAngle(double t) const;
  KyGePoint2d startPoint() const { return evalAngle(m_clockwise ? m_end : m_start); }
  KyGePoint2d endPoint() const { return evalAngle(m_clockwise ? m_start : m_end); }
  double length() const { return m_radius * (m_end - m_start); }
  // Tolerant containment of an angle in the arc's range.
  bool containsAngle(double angle, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint2d& p, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGePoint2d closestPointTo(const KyGePoint2d& p) const;
  bool intersectWith(const KyGeLineSeg2d& s, int& n, KyGePoint2d& p1, KyGePoint2d& p2, const KyGeTol& tol = KyGeContext::gTol) const;
  bool intersectWith(const KyGeCircArc2d& a, int& n, KyGePoint2d& p1, KyGePoint2d& p2, const KyGeTol& tol = KyGeContext::gTol) const;

private:
  KyGePoint2d m_center;
  double m_radius = 1.0;
  double m_start = 0.0;
  double m_end = KyGe::kTwoPi;
  KyGeVector2d m_ref = KyGeVector2d::kXAxis;
  bool m_clockwise = false;
};
