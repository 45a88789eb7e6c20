// Small value operations around the kernel types: matrix helpers, rounding to a step, point order
// and optional values.
#pragma once

#include <cmath>
#include <new>

#include "kygel/KyGe.h"
#include "kytyp/kyrGeomPrims.h"

inline KyGeMatrix3d* kyrConstructMatrix(void* p) { return ::new (p) KyGeMatrix3d(); }
inline bool kyrIsIdentity(const KyGeMatrix3d& m, const KyGeTol& tol = KyGeContext::gTol) { return m.isEqualTo(KyGeMatrix3d::kIdentity, tol); }

// a rounded to a multiple of step, halves away from zero (with a little slack so that values just
// under a half that arrived there by arithmetic still round up). A zero step leaves a.
inline double kyrRoundToStep(double a, double b) {
  if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b)) return a;
  return a > 0.0 ? std::trunc(a / b + 0.500001) * b : std::trunc(a / b - 0.500001) * b;
}
inline bool kyrLessTol(double a, double b, double c) { return a < b - c; }
inline bool kyrNotLessTol(double a, double b, double c) { return a >= b - c; }
inline bool kyrEqualTol(double a, double b, double c) { return a - c <= b && b <= a + c; }
inline signed char kyrSign(double x) { return x > 0.0 ? 1 : x < 0.0 ? -1 : 0; }

inline void kyrSwapPoints(KyGePoint3d& a, KyGePoint3d& b) {
  if (&a == &b) return;
  const KyGePoint3d t = a;
  a = b;
  b = t;
}
// By x, then y, then z; equal points are not ordered.
inline bool kyrPointLess(const KyGePoint3d& p, const KyGePoint3d& q) {
  if (p.x != q.x) return p.x < q.x;
  if (p.y != q.y) return p.y < q.y;
  return p.z < q.z;
}

struct kyrPointPair {
  KyGePoint3d m_first;
  KyGePoint3d m_second;
};
inline kyrPointPair* kyrConstructPointPair(void* p) { return ::new (p) kyrPointPair(); }
inline kyrTriangle* kyrConstructTriangle(void* p) { return ::new (p) kyrTriangle(); }
inline kyrTriangle* kyrCopyConstructTriangle(void* p, const kyrTriangle& t) { return ::new (p) kyrTriangle(t); }

// A value with a flag that tells whether it was set. Resetting keeps the value.
template <class T>
struct KyrOptional {
  T m_value{};
  bool m_bSet = false;

  KyrOptional() = default;
  KyrOptional(const T& v) : m_value(v), m_bSet(true) {}  // NOLINT
  void Set(const T& v) {
    m_value = v;
    m_bSet = true;
  }
  KyrOptional& operator=(const T& v) {
    Set(v);
    return *this;
  }
  bool Exist() const { return m_bSet; }
  void Reset() { m_bSet = false; }
  const T& Get() const { return m_value; }
  T& Get() { return m_value; }
};
typedef KyrOptional<KyGePoint3d> kyrOptPoint;
typedef KyrOptional<KyGeLineSeg3d> kyrOptLineSeg;
