// Small numeric helpers shared by the kernel's sources (not installed).
#pragma once

#include <cmath>

#include "kygel/KyGeCurve3d.h"

namespace kyge {

// The angle brought into [0, 2pi).
inline double normAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, KyGe::kTwoPi);
  if (a < 0.0) a += KyGe::kTwoPi;
  return a >= KyGe::kTwoPi ? 0.0 : a;
}

// A sweep from start to end brought into (0, 2pi]; zero or a full turn and more give 2pi.
inline double normSweep(double start, double end) {
  double s = end - start;
  if (!std::isfinite(s) || s >= KyGe::kTwoPi || s == 0.0) return KyGe::kTwoPi;
  if (s < 0.0) s = std::fmod(s, KyGe::kTwoPi) + KyGe::kTwoPi;
  return s >= KyGe::kTwoPi || s <= 0.0 ? KyGe::kTwoPi : s;
}

// Derivatives above what a class computes exactly: central differences of the order below.
KyGeVector3d numericDerivative(const KyGeCurve3d& c, double t, int order);

// Unit vector; false when v is zero (v unchanged then).
inline bool unit(KyGeVector3d& v) {
  const double len = v.length();
  if (len == 0.0 || !std::isfinite(len)) return false;
  v /= len;
  return true;
}

// Real roots of a t^2 + b t + c = 0 in r0 <= r1; the count (a double root counts once).
// A discriminant within disTol of zero is taken as a tangent contact.
int solveQuadratic(double a, double b, double c, double& r0, double& r1, double disTol);

}  // namespace kyge
