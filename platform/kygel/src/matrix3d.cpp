// Affine transformations of space.
#include <cmath>
#include <cstring>

#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePlane.h"

const KyGeMatrix3d KyGeMatrix3d::kIdentity;

namespace {
KyGeVector3d column(const KyGeMatrix3d& m, int c) { return {m.entry[0][c], m.entry[1][c], m.entry[2][c]}; }

void setColumn(KyGeMatrix3d& m, int c, double x, double y, double z) {
  m.entry[0][c] = x;
  m.entry[1][c] = y;
  m.entry[2][c] = z;
}

double det3(const double a[3][3]) {
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}
}  // namespace

KyGeMatrix3d::KyGeMatrix3d() { setToIdentity(); }

KyGeMatrix3d& KyGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

KyGeMatrix3d KyGeMatrix3d::operator*(const KyGeMatrix3d& m) const {
  KyGeMatrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0.0;
      for (int k = 0; k < 4; ++k) s += entry[r][k] * m.entry[k][c];
      out.entry[r][c] = s;
    }
  return out;
}

KyGeMatrix3d& KyGeMatrix3d::setToProduct(const KyGeMatrix3d& a, const KyGeMatrix3d& b) { return *this = a * b; }
KyGeMatrix3d& KyGeMatrix3d::preMultBy(const KyGeMatrix3d& left) { return *this = left * *this; }
KyGeMatrix3d& KyGeMatrix3d::postMultBy(const KyGeMatrix3d& right) { return *this = *this * right; }

bool KyGeMatrix3d::operator==(const KyGeMatrix3d& m) const { return std::memcmp(entry, m.entry, sizeof entry) == 0; }

bool KyGeMatrix3d::inverse(KyGeMatrix3d& out, double tol) const {
  // Gauss-Jordan with partial pivoting on the full 4x4, so projective rows are handled too.
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = entry[r][c];
      a[r][c + 4] = r == c ? 1.0 : 0.0;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    if (std::fabs(a[pivot][c]) <= tol || a[pivot][c] == 0.0) return false;
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    const double p = a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] /= p;
    for (int r = 0; r < 4; ++r) {
      if (r == c || a[r][c] == 0.0) continue;
      const double f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.entry[r][c] = a[r][c + 4];
  return true;
}

KyGeMatrix3d& KyGeMatrix3d::invert() {
  KyGeMatrix3d inv;
  if (inverse(inv)) *this = inv;
  return *this;
}

KyGeMatrix3d KyGeMatrix3d::inverse() const {
  KyGeMatrix3d inv(*this);
  return inv.invert();
}

bool KyGeMatrix3d::isSingular(const KyGeTol& tol) const {
  // Relative to the matrix's own scale, so a small uniform scaling is not singular.
  const double s = scale();
  return s == 0.0 || std::fabs(det()) <= tol.equalVector() * s * s * s;
}

KyGeMatrix3d& KyGeMatrix3d::transposeIt() {
  for (int r = 0; r < 4; ++r)
    for (int c = r + 1; c < 4; ++c) std::swap(entry[r][c], entry[c][r]);
  return *this;
}

KyGeMatrix3d KyGeMatrix3d::transpose() const {
  KyGeMatrix3d t(*this);
  return t.transposeIt();
}

bool KyGeMatrix3d::isEqualTo(const KyGeMatrix3d& m, const KyGeTol& tol) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const double d = std::fabs(entry[r][c] - m.entry[r][c]);
      // The translation column is a point, the rest are vectors.
      if (d > (c == 3 ? tol.equalPoint() : tol.equalVector())) return false;
    }
  return true;
}

double KyGeMatrix3d::det() const {
  double a[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) a[r][c] = entry[r][c];
  return det3(a);
}

bool KyGeMatrix3d::isScaledOrtho(const KyGeTol& tol) const {
  if (entry[3][0] != 0.0 || entry[3][1] != 0.0 || entry[3][2] != 0.0 || entry[3][3] != 1.0) return false;
  const KyGeVector3d x = column(*this, 0), y = column(*this, 1), z = column(*this, 2);
  if (x.isZeroLength(tol) || y.isZeroLength(tol) || z.isZeroLength(tol)) return false;
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool KyGeMatrix3d::isUniScaledOrtho(const KyGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  const double lx = column(*this, 0).length(), ly = column(*this, 1).length(), lz = column(*this, 2).length();
  const double t = tol.equalVector() * lx;
  return std::fabs(lx - ly) <= t && std::fabs(lx - lz) <= t;
}

double KyGeMatrix3d::scale() const {
  return std::max(column(*this, 0).length(), std::max(column(*this, 1).length(), column(*this, 2).length()));
}

KyGeMatrix3d& KyGeMatrix3d::setCoordSystem(const KyGePoint3d& o, const KyGeVector3d& x, const KyGeVector3d& y, const KyGeVector3d& z) {
  setToIdentity();
  setColumn(*this, 0, x.x, x.y, x.z);
  setColumn(*this, 1, y.x, y.y, y.z);
  setColumn(*this, 2, z.x, z.y, z.z);
  setColumn(*this, 3, o.x, o.y, o.z);
  return *this;
}

void KyGeMatrix3d::getCoordSystem(KyGePoint3d& o, KyGeVector3d& x, KyGeVector3d& y, KyGeVector3d& z) const {
  x = column(*this, 0);
  y = column(*this, 1);
  z = column(*this, 2);
  const KyGeVector3d t = column(*this, 3);
  o.set(t.x, t.y, t.z);
}

KyGeMatrix3d& KyGeMatrix3d::setTranslation(const KyGeVector3d& v) {
  setColumn(*this, 3, v.x, v.y, v.z);
  return *this;
}

KyGeVector3d KyGeMatrix3d::translation() const { return column(*this, 3); }

KyGeMatrix3d& KyGeMatrix3d::setToTranslation(const KyGeVector3d& v) { return setToIdentity().setTranslation(v); }

KyGeMatrix3d& KyGeMatrix3d::setToRotation(double angle, const KyGeVector3d& axis, const KyGePoint3d& center) {
  setToIdentity();
  if (axis.length() == 0.0) return *this;
  KyGeVector3d x = KyGeVector3d::kXAxis, y = KyGeVector3d::kYAxis, z = KyGeVector3d::kZAxis;
  x.rotateBy(angle, axis);
  y.rotateBy(angle, axis);
  z.rotateBy(angle, axis);
  // p' = c + R (p - c) = R p + (c - R c).
  const KyGeVector3d c = center.asVector();
  const KyGeVector3d t = c - (x * c.x + y * c.y + z * c.z);
  return setCoordSystem(KyGePoint3d(t.x, t.y, t.z), x, y, z);
}

KyGeMatrix3d& KyGeMatrix3d::setToScaling(double f, const KyGePoint3d& center) {
  const KyGeVector3d t = center.asVector() * (1.0 - f);
  return setCoordSystem(KyGePoint3d(t.x, t.y, t.z), KyGeVector3d(f, 0, 0), KyGeVector3d(0, f, 0), KyGeVector3d(0, 0, f));
}

KyGeMatrix3d& KyGeMatrix3d::setToMirroring(const KyGePlane& plane) {
  setToIdentity();
  const KyGeVector3d n = plane.normal();
  const double d = plane.pointOnPlane().asVector().dotProduct(n);
  // p' = p - 2 ((p.n) - d) n with a unit normal.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) entry[r][c] -= 2.0 * n[r] * n[c];
    entry[r][3] = 2.0 * d * n[r];
  }
  return *this;
}

KyGeMatrix3d& KyGeMatrix3d::setToMirroring(const KyGePoint3d& p) { return setToScaling(-1.0, p); }

KyGeMatrix3d& KyGeMatrix3d::setToMirroring(const KyGeLine3d& line) { return setToRotation(KyGe::kPi, line.direction(), line.pointOnLine()); }

KyGeMatrix3d& KyGeMatrix3d::setToAlignCoordSys(const KyGePoint3d& fo, const KyGeVector3d& fx, const KyGeVector3d& fy, const KyGeVector3d& fz,
                                               const KyGePoint3d& to, const KyGeVector3d& tx, const KyGeVector3d& ty, const KyGeVector3d& tz) {
  KyGeMatrix3d from, target, fromInv;
  from.setCoordSystem(fo, fx, fy, fz);
  target.setCoordSystem(to, tx, ty, tz);
  if (!from.inverse(fromInv, 1e-300)) return setToIdentity();
  return *this = target * fromInv;
}

KyGeMatrix3d& KyGeMatrix3d::setToPlaneToWorld(const KyGePlane& plane) {
  KyGePoint3d o;
  KyGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  return setCoordSystem(o, u, v, plane.normal());
}

KyGeMatrix3d& KyGeMatrix3d::setToWorldToPlane(const KyGePlane& plane) { return setToPlaneToWorld(plane).invert(); }

KyGeMatrix3d KyGeMatrix3d::translation(const KyGeVector3d& v) { return KyGeMatrix3d().setToTranslation(v); }
KyGeMatrix3d KyGeMatrix3d::rotation(double a, const KyGeVector3d& axis, const KyGePoint3d& c) { return KyGeMatrix3d().setToRotation(a, axis, c); }
KyGeMatrix3d KyGeMatrix3d::scaling(double f, const KyGePoint3d& c) { return KyGeMatrix3d().setToScaling(f, c); }
KyGeMatrix3d KyGeMatrix3d::mirroring(const KyGePlane& plane) { return KyGeMatrix3d().setToMirroring(plane); }
KyGeMatrix3d KyGeMatrix3d::mirroring(const KyGePoint3d& p) { return KyGeMatrix3d().setToMirroring(p); }
KyGeMatrix3d KyGeMatrix3d::mirroring(const KyGeLine3d& line) { return KyGeMatrix3d().setToMirroring(line); }
KyGeMatrix3d KyGeMatrix3d::alignCoordSys(const KyGePoint3d& fo, const KyGeVector3d& fx, const KyGeVector3d& fy, const KyGeVector3d& fz,
                                         const KyGePoint3d& to, const KyGeVector3d& tx, const KyGeVector3d& ty, const KyGeVector3d& tz) {
  return KyGeMatrix3d().setToAlignCoordSys(fo, fx, fy, fz, to, tx, ty, tz);
}
KyGeMatrix3d KyGeMatrix3d::worldToPlane(const KyGePlane& plane) { return KyGeMatrix3d().setToWorldToPlane(plane); }
KyGeMatrix3d KyGeMatrix3d::planeToWorld(const KyGePlane& plane) { return KyGeMatrix3d().setToPlaneToWorld(plane); }

KyGePoint3d operator*(const KyGeMatrix3d& m, const KyGePoint3d& p) {
  double r[4];
  for (int i = 0; i < 4; ++i) r[i] = m.entry[i][0] * p.x + m.entry[i][1] * p.y + m.entry[i][2] * p.z + m.entry[i][3];
  // A projective row that sends the point to infinity leaves the affine result.
  if (r[3] != 1.0 && r[3] != 0.0) return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
  return {r[0], r[1], r[2]};
}

KyGeVector3d operator*(const KyGeMatrix3d& m, const KyGeVector3d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z, m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
          m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z};
}
