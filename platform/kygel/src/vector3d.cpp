// Tolerances, intervals, vectors and points in space.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kygel/KyGeInterval.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePlane.h"

KyGeTol KyGeContext::gTol;

const KyGeVector3d KyGeVector3d::kIdentity(0, 0, 0);
const KyGeVector3d KyGeVector3d::kXAxis(1, 0, 0);
const KyGeVector3d KyGeVector3d::kYAxis(0, 1, 0);
const KyGeVector3d KyGeVector3d::kZAxis(0, 0, 1);
const KyGePoint3d KyGePoint3d::kOrigin(0, 0, 0);

// ---- KyGeInterval

KyGeInterval::KyGeInterval(double lower, double upper, double tol) : m_tol(tol) { set(lower, upper); }

KyGeInterval::KyGeInterval(bool boundedBelow, double bound, double tol) : m_tol(tol) { set(boundedBelow, bound); }

double KyGeInterval::length() const { return isBounded() ? m_upper - m_lower : -1.0; }

bool KyGeInterval::isSingleton() const { return isBounded() && m_upper - m_lower <= m_tol; }

bool KyGeInterval::contains(double value) const {
  if (m_boundedBelow && value < m_lower - m_tol) return false;
  if (m_boundedAbove && value > m_upper + m_tol) return false;
  return true;
}

bool KyGeInterval::isEqualTo(const KyGeInterval& o) const {
  if (m_boundedBelow != o.m_boundedBelow || m_boundedAbove != o.m_boundedAbove) return false;
  const double tol = std::max(m_tol, o.m_tol);
  if (m_boundedBelow && std::fabs(m_lower - o.m_lower) > tol) return false;
  return !m_boundedAbove || std::fabs(m_upper - o.m_upper) <= tol;
}

KyGeInterval& KyGeInterval::set(double lower, double upper) {
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_boundedBelow = m_boundedAbove = true;
  return *this;
}

KyGeInterval& KyGeInterval::set(bool boundedBelow, double bound) {
  m_lower = m_upper = bound;
  m_boundedBelow = boundedBelow;
  m_boundedAbove = !boundedBelow;
  return *this;
}

KyGeInterval& KyGeInterval::set() {
  m_lower = m_upper = 0.0;
  m_boundedBelow = m_boundedAbove = false;
  return *this;
}

KyGeInterval& KyGeInterval::setLower(double lower) {
  m_lower = lower;
  m_boundedBelow = true;
  if (m_boundedAbove && m_upper < m_lower) std::swap(m_lower, m_upper);
  return *this;
}

KyGeInterval& KyGeInterval::setUpper(double upper) {
  m_upper = upper;
  m_boundedAbove = true;
  if (m_boundedBelow && m_upper < m_lower) std::swap(m_lower, m_upper);
  return *this;
}

// ---- KyGeVector3d

// Beyond the square root of the largest double, or below that of the smallest normal one, the squares
// overflow or vanish: there the length is taken without squaring whole components, so that a finite
// vector keeps a finite length and its normal is a unit vector.
double KyGeVector3d::length() const {
  const double squares = lengthSqrd();
  if (squares >= DBL_MIN && squares <= DBL_MAX) return std::sqrt(squares);
  return std::hypot(x, y, z);
}

KyGeVector3d KyGeVector3d::normal(const KyGeTol& tol) const {
  const double len = length();
  if (len <= tol.equalVector() || len == 0.0) return *this;
  // Only a vector of components near the largest double has no finite length; a quarter of it has.
  if (std::isinf(len) && std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) return (*this * 0.25).normal(tol);
  return {x / len, y / len, z / len};
}

KyGeVector3d& KyGeVector3d::normalize(const KyGeTol& tol) { return *this = normal(tol); }

KyGeVector3d& KyGeVector3d::normalize(const KyGeTol& tol, KyGe::ErrorCondition& flag) {
  flag = isZeroLength(tol) ? KyGe::k0This : KyGe::kOk;
  return normalize(tol);
}

KyGeVector3d KyGeVector3d::perpVector() const {
  const double limit = length() / 64.0;
  if (std::fabs(x) < limit && std::fabs(y) < limit) return kYAxis.crossProduct(*this);
  return kZAxis.crossProduct(*this);
}

double KyGeVector3d::angleTo(const KyGeVector3d& v) const {
  // atan2 of |cross| and dot stays accurate near 0 and pi, where acos loses digits.
  const double c = crossProduct(v).length();
  const double d = dotProduct(v);
  if (c == 0.0 && d == 0.0) return 0.0;
  return std::atan2(c, d);
}

double KyGeVector3d::angleTo(const KyGeVector3d& v, const KyGeVector3d& ref) const {
  const double a = angleTo(v);
  if (crossProduct(v).dotProduct(ref) >= 0.0) return a;
  const double r = KyGe::kTwoPi - a;
  return r >= KyGe::kTwoPi ? 0.0 : r;
}

KyGeVector3d& KyGeVector3d::rotateBy(double angle, const KyGeVector3d& axis) {
  const double len = axis.length();
  if (len == 0.0) return *this;
  const KyGeVector3d k = axis / len;
  const double c = std::cos(angle), s = std::sin(angle);
  // Rodrigues: v cos + (k x v) sin + k (k.v)(1 - cos).
  *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
  return *this;
}

KyGeVector3d& KyGeVector3d::transformBy(const KyGeMatrix3d& m) { return *this = m * *this; }

KyGeVector3d& KyGeVector3d::mirror(const KyGeVector3d& normalToPlane) {
  const double nn = normalToPlane.lengthSqrd();
  if (nn == 0.0) return *this;
  return *this -= normalToPlane * (2.0 * dotProduct(normalToPlane) / nn);
}

bool KyGeVector3d::isZeroLength(const KyGeTol& tol) const { return length() <= tol.equalVector(); }

bool KyGeVector3d::isUnitLength(const KyGeTol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

bool KyGeVector3d::isParallelTo(const KyGeVector3d& v, const KyGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal().crossProduct(v.normal()).length() <= tol.equalVector();
}

bool KyGeVector3d::isCodirectionalTo(const KyGeVector3d& v, const KyGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool KyGeVector3d::isPerpendicularTo(const KyGeVector3d& v, const KyGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal().dotProduct(v.normal())) <= tol.equalVector();
}

bool KyGeVector3d::isEqualTo(const KyGeVector3d& v, const KyGeTol& tol) const { return (*this - v).length() <= tol.equalVector(); }

// ---- KyGePoint3d

double KyGePoint3d::distanceTo(const KyGePoint3d& p) const { return (*this - p).length(); }

bool KyGePoint3d::isEqualTo(const KyGePoint3d& p, const KyGeTol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

KyGePoint3d KyGePoint3d::orthoProject(const KyGePlane& plane) const { return plane.closestPointTo(*this); }

KyGePoint3d KyGePoint3d::project(const KyGePlane& plane, const KyGeVector3d& dir) const {
  const KyGeVector3d n = plane.normal();
  const double dn = dir.dotProduct(n);
  if (std::fabs(dn) <= 1e-300 || dir.isZeroLength()) return *this;
  return *this - dir * (plane.signedDistanceTo(*this) / dn);
}

KyGePoint3d& KyGePoint3d::transformBy(const KyGeMatrix3d& m) { return *this = m * *this; }

KyGePoint3d& KyGePoint3d::rotateBy(double angle, const KyGeVector3d& axis, const KyGePoint3d& center) {
  KyGeVector3d v = *this - center;
  return *this = center + v.rotateBy(angle, axis);
}

KyGePoint3d& KyGePoint3d::scaleBy(double factor, const KyGePoint3d& center) { return *this = center + (*this - center) * factor; }

KyGePoint3d& KyGePoint3d::mirror(const KyGePlane& plane) { return *this -= plane.normal() * (2.0 * plane.signedDistanceTo(*this)); }
