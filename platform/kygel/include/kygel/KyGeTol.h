// Tolerances of the geometry kernel, its entity type identifiers and error conditions.
#pragma once

// Conventions of the whole kernel (every header relies on them):
// - right-handed coordinates, angles in radians, counter-clockwise about the normal seen from its tip;
// - comparisons are tolerance-aware: two points are equal when their distance is at most
//   KyGeTol::equalPoint(), two vectors when the length of their difference is at most equalVector();
// - no operation divides by zero: degenerate input leaves the object unchanged and is reported by a
//   return value or a KyGe::ErrorCondition, never by NaN.
class KyGeTol {
public:
  KyGeTol() = default;
  KyGeTol(double equalPointTol, double equalVectorTol) : m_equalPoint(equalPointTol), m_equalVector(equalVectorTol) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  // Negative tolerances make no sense; they are taken by magnitude.
  void setEqualPoint(double t) { m_equalPoint = t < 0 ? -t : t; }
  void setEqualVector(double t) { m_equalVector = t < 0 ? -t : t; }

private:
  double m_equalPoint = 1e-10;
  double m_equalVector = 1e-10;
};

struct KyGeContext {
  // The global tolerance that every defaulted tolerance argument reads; modules may change it.
  static KyGeTol gTol;
};

namespace KyGe {

// Type identifiers of the entities. The curve numbers are fixed: geometry entries and stored
// drawings dispatch on them. 1001 is reserved for the platform polyline built on the composite curve.
enum EntityId {
  kEntity2d = 1,
  kEntity3d = 2,
  kPointEnt3d = 3,
  kCurve2d = 4,
  kCurve3d = 5,
  kLinearEnt2d = 6,
  kLinearEnt3d = 7,
  kCircArc2d = 10,
  kCircArc3d = 11,
  kEllipArc3d = 17,
  kLine3d = 19,
  kLineSeg2d = 22,
  kLineSeg3d = 23,
  kRay3d = 27,
  kSplineEnt3d = 40,
  kNurbCurve3d = 42,
  kCompositeCrv3d = 49,
  kSurface = 54,
  kPlanarEnt = 55,
  kPlane = 56,
  kNurbSurface = 60,
  kOffsetCurve3d = 64,
  kPline3d = 1001,
};

enum ErrorCondition {
  kOk = 0,
  k0This,
  k0Arg1,
  k0Arg2,
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint,
  kTooManyPoints,
};

// How an offset curve is closed up where the offsets of neighbouring pieces leave gaps.
enum OffsetCrvExtType { kFillet = 0, kChamfer = 1, kExtend = 2 };

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = 0.5 * kPi;

}  // namespace KyGe
