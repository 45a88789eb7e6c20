// Vectors, points and transformations of the plane.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "kygel/KyGeMatrix2d.h"

const KyGeVector2d KyGeVector2d::kIdentity(0, 0);
const KyGeVector2d KyGeVector2d::kXAxis(1, 0);
const KyGeVector2d KyGeVector2d::kYAxis(0, 1);
const KyGePoint2d KyGePoint2d::kOrigin(0, 0);
const KyGeMatrix2d KyGeMatrix2d::kIdentity;

// As KyGeVector3d::length: no overflow or underflow of the squares for finite vectors.
double KyGeVector2d::length() const {
  const double squares = lengthSqrd();
  if (squares >= DBL_MIN && squares <= DBL_MAX) return std::sqrt(squares);
  return std::hypot(x, y);
}

KyGeVector2d KyGeVector2d::normal(const KyGeTol& tol) const {
  const double len = length();
  if (len <= tol.equalVector() || len == 0.0) return *this;
  if (std::isinf(len) && std::isfinite(x) && std::isfinite(y)) return (*this * 0.5).normal(tol);
  return {x / len, y / len};
}

KyGeVector2d& KyGeVector2d::normalize(const KyGeTol& tol) { return *this = normal(tol); }

double KyGeVector2d::angle() const {
  if (x == 0.0 && y == 0.0) return 0.0;
  const double a = std::atan2(y, x);
  return a < 0.0 ? a + KyGe::kTwoPi : a;
}

double KyGeVector2d::angleTo(const KyGeVector2d& v) const {
  const double c = std::fabs(crossProduct(v)), d = dotProduct(v);
  return c == 0.0 && d == 0.0 ? 0.0 : std::atan2(c, d);
}

KyGeVector2d& KyGeVector2d::rotateBy(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return set(x * c - y * s, x * s + y * c);
}

KyGeVector2d& KyGeVector2d::transformBy(const KyGeMatrix2d& m) { return *this = m * *this; }

bool KyGeVector2d::isZeroLength(const KyGeTol& tol) const { return length() <= tol.equalVector(); }

bool KyGeVector2d::isParallelTo(const KyGeVector2d& v, const KyGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal().crossProduct(v.normal())) <= tol.equalVector();
}

bool KyGeVector2d::isCodirectionalTo(const KyGeVector2d& v, const KyGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return (normal() - v.normal()).length() <= tol.equalVector();
}

bool KyGeVector2d::isEqualTo(const KyGeVector2d& v, const KyGeTol& tol) const { return (*this - v).length() <= tol.equalVector(); }

double KyGePoint2d::distanceTo(const KyGePoint2d& p) const { return (*this - p).length(); }
bool KyGePoint2d::isEqualTo(const KyGePoint2d& p, const KyGeTol& tol) const { return distanceTo(p) <= tol.equalPoint(); }
KyGePoint2d& KyGePoint2d::transformBy(const KyGeMatrix2d& m) { return *this = m * *this; }

KyGePoint2d& KyGePoint2d::rotateBy(double a, const KyGePoint2d& center) {
  KyGeVector2d v = *this - center;
  return *this = center + v.rotateBy(a);
}

KyGeMatrix2d::KyGeMatrix2d() { setToIdentity(); }

KyGeMatrix2d& KyGeMatrix2d::setToIdentity() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

KyGeMatrix2d KyGeMatrix2d::operator*(const KyGeMatrix2d& m) const {
  KyGeMatrix2d out;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double s = 0.0;
      for (int k = 0; k < 3; ++k) s += entry[r][k] * m.entry[k][c];
      out.entry[r][c] = s;
    }
  return out;
}

KyGeMatrix2d& KyGeMatrix2d::preMultBy(const KyGeMatrix2d& left) { return *this = left * *this; }
KyGeMatrix2d& KyGeMatrix2d::postMultBy(const KyGeMatrix2d& right) { return *this = *this * right; }
bool KyGeMatrix2d::operator==(const KyGeMatrix2d& m) const { return std::memcmp(entry, m.entry, sizeof entry) == 0; }

double KyGeMatrix2d::det() const { return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0]; }

double KyGeMatrix2d::scale() const {
  const double a = std::hypot(entry[0][0], entry[1][0]), b = std::hypot(entry[0][1], entry[1][1]);
  return a > b ? a : b;
}

bool KyGeMatrix2d::inverse(KyGeMatrix2d& out, double tol) const {
  double a[3][6];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 3] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 3; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 3; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (std::fabs(a[pivot][c]) <= tol || a[pivot][c] == 0.0) return false;
    if (pivot != c)
      for (int k = 0; k < 6; ++k) std::swap(a[c][k], a[pivot][k]);
    const double p = a[c][c];
    for (int k = 0; k < 6; ++k) a[c][k] /= p;
    for (int r = 0; r < 3; ++r) {
      if (r == c || a[r][c] == 0.0) continue;
      const double f = a[r][c];
      for (int k = 0; k < 6; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out.entry[r][c] = a[r][c + 3];
  return true;
}

KyGeMatrix2d& KyGeMatrix2d::invert() {
  KyGeMatrix2d inv;
  if (inverse(inv)) *this = inv;
  return *this;
}

KyGeMatrix2d KyGeMatrix2d::inverse() const {
  KyGeMatrix2d m(*this);
  return m.invert();
}

bool KyGeMatrix2d::isSingular(const KyGeTol& tol) const {
  const double s = scale();
  return s == 0.0 || std::fabs(det()) <= tol.equalVector() * s * s;
}

KyGeMatrix2d& KyGeMatrix2d::transposeIt() {
  for (int r = 0; r < 3; ++r)
    for (int c = r + 1; c < 3; ++c) std::swap(entry[r][c], entry[c][r]);
  return *this;
}

bool KyGeMatrix2d::isEqualTo(const KyGeMatrix2d& m, const KyGeTol& tol) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(entry[r][c] - m.entry[r][c]) > (c == 2 ? tol.equalPoint() : tol.equalVector())) return false;
  return true;
}

bool KyGeMatrix2d::isUniScaledOrtho(const KyGeTol& tol) const {
  const KyGeVector2d x(entry[0][0], entry[1][0]), y(entry[0][1], entry[1][1]);
  if (x.isZeroLength(tol) || y.isZeroLength(tol)) return false;
  return std::fabs(x.normal().dotProduct(y.normal())) <= tol.equalVector() && std::fabs(x.length() - y.length()) <= tol.equalVector() * x.length();
}

KyGeMatrix2d& KyGeMatrix2d::setCoordSystem(const KyGePoint2d& o, const KyGeVector2d& x, const KyGeVector2d& y) {
  setToIdentity();
  entry[0][0] = x.x; entry[1][0] = x.y;
  entry[0][1] = y.x; entry[1][1] = y.y;
  entry[0][2] = o.x; entry[1][2] = o.y;
  return *this;
}

void KyGeMatrix2d::getCoordSystem(KyGePoint2d& o, KyGeVector2d& x, KyGeVector2d& y) const {
  x.set(entry[0][0], entry[1][0]);
  y.set(entry[0][1], entry[1][1]);
  o.set(entry[0][2], entry[1][2]);
}

KyGeMatrix2d& KyGeMatrix2d::setToTranslation(const KyGeVector2d& v) { return setCoordSystem(KyGePoint2d(v.x, v.y), KyGeVector2d::kXAxis, KyGeVector2d::kYAxis); }

KyGeMatrix2d& KyGeMatrix2d::setToRotation(double a, const KyGePoint2d& c) {
  KyGeVector2d x = KyGeVector2d::kXAxis, y = KyGeVector2d::kYAxis;
  x.rotateBy(a);
  y.rotateBy(a);
  const KyGeVector2d t = c.asVector() - (x * c.x + y * c.y);
  return setCoordSystem(KyGePoint2d(t.x, t.y), x, y);
}

KyGeMatrix2d& KyGeMatrix2d::setToScaling(double f, const KyGePoint2d& c) {
  const KyGeVector2d t = c.asVector() * (1.0 - f);
  return setCoordSystem(KyGePoint2d(t.x, t.y), KyGeVector2d(f, 0), KyGeVector2d(0, f));
}

KyGeMatrix2d& KyGeMatrix2d::setToMirroring(const KyGePoint2d& p) { return setToScaling(-1.0, p); }

KyGeMatrix2d& KyGeMatrix2d::setToMirroring(const KyGePoint2d& p, const KyGeVector2d& dir) {
  setToIdentity();
  if (dir.length() == 0.0) return *this;
  const KyGeVector2d d = dir / dir.length();
  // Reflection about the direction: 2 d d^T - I, then fix the line's point.
  const KyGeVector2d x(2 * d.x * d.x - 1, 2 * d.x * d.y), y(2 * d.x * d.y, 2 * d.y * d.y - 1);
  const KyGeVector2d t = p.asVector() - (x * p.x + y * p.y);
  return setCoordSystem(KyGePoint2d(t.x, t.y), x, y);
}

KyGeMatrix2d& KyGeMatrix2d::setToAlignCoordSys(const KyGePoint2d& fo, const KyGeVector2d& fx, const KyGeVector2d& fy, const KyGePoint2d& to,
                                               const KyGeVector2d& tx, const KyGeVector2d& ty) {
  KyGeMatrix2d from, target, inv;
  from.setCoordSystem(fo, fx, fy);
  target.setCoordSystem(to, tx, ty);
  if (!from.inverse(inv)) return setToIdentity();
  return *this = target * inv;
}

KyGeMatrix2d KyGeMatrix2d::translation(const KyGeVector2d& v) { return KyGeMatrix2d().setToTranslation(v); }
KyGeMatrix2d KyGeMatrix2d::rotation(double a, const KyGePoint2d& c) { return KyGeMatrix2d().setToRotation(a, c); }
KyGeMatrix2d KyGeMatrix2d::scaling(double f, const KyGePoint2d& c) { return KyGeMatrix2d().setToScaling(f, c); }

KyGePoint2d operator*(const KyGeMatrix2d& m, const KyGePoint2d& p) {
  return {m.entry[0][0] * p.x + m.entry[0][1] * p.y + m.entry[0][2], m.entry[1][0] * p.x + m.entry[1][1] * p.y + m.entry[1][2]};
}

KyGeVector2d operator*(const KyGeMatrix2d& m, const KyGeVector2d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y};
}
