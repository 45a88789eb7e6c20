// Comparisons of reals with a tolerance, decimal rounding and the small comparison objects.
#pragma once

#include <cmath>

#include "kyrrt/KyrStringW.h"

constexpr double kyrDefaultEps = 1e-5;

inline bool FEQ(double a, double b, double tol = kyrDefaultEps) { return a - tol <= b && b <= a + tol; }
inline bool FNE(double a, double b, double tol = kyrDefaultEps) { return !FEQ(a, b, tol); }
inline bool FLT(double a, double b, double tol = kyrDefaultEps) { return a < b - tol; }
inline bool FGE(double a, double b, double tol = kyrDefaultEps) { return !FLT(a, b, tol); }
inline bool FGT(double a, double b, double tol = kyrDefaultEps) { return b < a - tol; }
inline bool FLE(double a, double b, double tol = kyrDefaultEps) { return !FGT(a, b, tol); }

// x to n decimal places (negative n: tens, hundreds...); halves round upwards, also below zero.
// Values that do not fit the scale (infinite, NaN or overflowing) come back unchanged.
inline double kyrRound(double x, int n) {
  const double scale = std::pow(10.0, n);
  if (!std::isfinite(x) || !std::isfinite(scale) || scale == 0.0) return x;
  const double scaled = x * scale;
  if (!std::isfinite(scaled)) return x;
  return std::floor(scaled + 0.5) / scale;
}

struct KyrDoubleEqual {
  bool operator()(const double* a, const double* b) const { return std::fabs(*a - *b) <= 1e-4; }
};
struct KyrDoubleLess {
  bool operator()(const double* a, const double* b) const { return *a < *b; }
};

// Ordinal, case-sensitive.
inline bool kyrStringsDiffer(const KyrStringW& a, const KyrStringW& b) {
  return a.GetLength() != b.GetLength() || a != b;
}
