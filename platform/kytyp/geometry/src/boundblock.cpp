// Bounding blocks and the platform matrix.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kytyp/kyrBoundBlock.h"

namespace {
// Edges along x, y and z in that order, none negative or too long to have an exact length.
bool edgesAlongWorldAxes(const _kyrBoundBlock& b) {
  const KyGeVector3d* d = b.m_dir;
  if (d[0].y != 0 || d[0].z != 0 || d[1].x != 0 || d[1].z != 0 || d[2].x != 0 || d[2].y != 0) return false;
  for (int i = 0; i < 3; ++i)
    if (!(d[i][i] >= 0 && d[i][i] < 1e150)) return false;
  return true;
}

// True when the block merges along the world axes: an ortho block, or one whose frame (see frame())
// comes out as the world axes: edges along them in order, zero edges completed from the others. A
// block with only its y edge gets a turned frame and takes the general merge.
bool mergesAlongWorldAxes(const _kyrBoundBlock& b) {
  if (b.m_bOrtho) return true;
  if (!edgesAlongWorldAxes(b)) return false;
  const double tol = KyGeContext::gTol.equalVector();
  return !(b.m_dir[0].x <= tol && b.m_dir[1].y > tol && b.m_dir[2].z <= tol);
}

// Widens lo and hi by the block's corners along the world axes: the values the general merge
// projects onto them. False for a corner that is not finite, whose projection the general merge
// decides.
bool widenByCorners(const _kyrBoundBlock& b, double lo[3], double hi[3]) {
  if (edgesAlongWorldAxes(b)) {
    for (int i = 0; i < 3; ++i) {
      const double a = b.m_base[i], z = b.m_base[i] + b.m_dir[i][i];
      if (!std::isfinite(a) || !std::isfinite(z)) return false;
      lo[i] = std::min(lo[i], a);
      hi[i] = std::max(hi[i], z);
    }
    return true;
  }
  KyGePoint3d c[8];
  b.getCorners(c);
  for (const KyGePoint3d& p : c)
    for (int i = 0; i < 3; ++i) {
      if (!std::isfinite(p[i])) return false;
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  return true;
}
}  // namespace

_kyrBoundBlock::_kyrBoundBlock(bool ortho) : m_bOrtho(ortho) {}

_kyrBoundBlock::_kyrBoundBlock(const _kyrBoundBlock& o)
    : m_bOrtho(o.m_bOrtho), m_points(o.m_points), m_bValid(o.m_bValid), m_base{o.m_base[0], o.m_base[1], o.m_base[2]}, m_dir{o.m_dir[0], o.m_dir[1], o.m_dir[2]} {}

_kyrBoundBlock& _kyrBoundBlock::operator=(const _kyrBoundBlock& o) {
  if (this == &o) return *this;
  m_bOrtho = o.m_bOrtho;
  m_points = o.m_points;
  m_bValid = o.m_bValid;
  for (int i = 0; i < 3; ++i) {
    m_base[i] = o.m_base[i];
    m_dir[i] = o.m_dir[i];
  }
  return *this;
}

_kyrBoundBlock::_kyrBoundBlock(const KyGePoint3d& p1, const KyGePoint3d& p2) : m_bOrtho(true) { setMinMax(p1, p2); }

_kyrBoundBlock& _kyrBoundBlock::set(const KyGePoint3d& base, const KyGeVector3d& e1, const KyGeVector3d& e2, const KyGeVector3d& e3) {
  m_base[0] = base.x;
  m_base[1] = base.y;
  m_base[2] = base.z;
  m_dir[0] = e1;
  m_dir[1] = e2;
  m_dir[2] = e3;
  m_bValid = true;
  return *this;
}

_kyrBoundBlock& _kyrBoundBlock::setMinMax(const KyGePoint3d& p1, const KyGePoint3d& p2) {
  const KyGePoint3d lo(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  const KyGePoint3d hi(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
  return set(lo, {hi.x - lo.x, 0, 0}, {0, hi.y - lo.y, 0}, {0, 0, hi.z - lo.z});
}

void _kyrBoundBlock::reset() {
  m_bValid = false;
  m_base[0] = m_base[1] = m_base[2] = 0.0;
  m_dir[0] = m_dir[1] = m_dir[2] = KyGeVector3d();
}

void _kyrBoundBlock::frame(KyGeVector3d axes[3]) const {
  static const KyGeVector3d world[3] = {KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, KyGeVector3d::kZAxis};
  int have = 0;
  int idx[3];
  for (int i = 0; i < 3; ++i) {
    axes[i] = m_dir[i].isZeroLength() ? KyGeVector3d() : m_dir[i].normal();
    if (!axes[i].isZeroLength()) idx[have++] = i;
  }
  if (have == 3) return;
  if (have == 0) {
    for (int i = 0; i < 3; ++i) axes[i] = world[i];
    return;
  }
  if (have == 1) {
    // The world axis least parallel to the one edge completes the frame.
    const KyGeVector3d a = axes[idx[0]];
    int best = 0;
    for (int k = 1; k < 3; ++k)
      if (std::fabs(world[k].dotProduct(a)) < std::fabs(world[best].dotProduct(a))) best = k;
    const KyGeVector3d b = (world[best] - a * world[best].dotProduct(a)).normal();
    const int i1 = (idx[0] + 1) % 3, i2 = (idx[0] + 2) % 3;
    axes[i1] = b;
    axes[i2] = a.crossProduct(b).normal();
    return;
  }
  const int missing = 3 - idx[0] - idx[1];
  axes[missing] = axes[(missing + 1) % 3].crossProduct(axes[(missing + 2) % 3]).normal();
}

void _kyrBoundBlock::getCorners(KyGePoint3d c[8]) const {
  const KyGePoint3d b = basePoint();
  for (int k = 0; k < 8; ++k) c[k] = b + m_dir[0] * double(k & 1) + m_dir[1] * double((k >> 1) & 1) + m_dir[2] * double((k >> 2) & 1);
}

void _kyrBoundBlock::get2dCorners(KyGePoint3d c[4]) const {
  const KyGePoint3d b = basePoint();
  c[0] = b;
  c[1] = b + m_dir[0];
  c[2] = b + m_dir[0] + m_dir[1];
  c[3] = b + m_dir[1];
}

bool _kyrBoundBlock::getMinMaxPoints(KyGePoint3d& mn, KyGePoint3d& mx) const {
  if (!m_bValid) return false;
  KyGePoint3d c[8];
  getCorners(c);
  mn = mx = c[0];
  for (const KyGePoint3d& p : c)
    for (int i = 0; i < 3; ++i) {
      mn[i] = std::min(mn[i], p[i]);
      mx[i] = std::max(mx[i], p[i]);
    }
  return true;
}

KyGeVector3d _kyrBoundBlock::getDxyz() const { return {m_dir[0].length(), m_dir[1].length(), m_dir[2].length()}; }
KyGePoint3d _kyrBoundBlock::center() const { return basePoint() + (m_dir[0] + m_dir[1] + m_dir[2]) * 0.5; }

_kyrBoundBlock& _kyrBoundBlock::addPoint(const KyGePoint3d& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return *this;
  const double at[3] = {p.x, p.y, p.z};
  if (m_bValid && mergesAlongWorldAxes(*this) && mergeAlongWorldAxes(at, at)) return *this;
  _kyrBoundBlock point(true);
  point.set(p, {}, {}, {});
  return mergeWith(point);
}

_kyrBoundBlock& _kyrBoundBlock::mergeWith(const _kyrBoundBlock& other) {
  if (!other.m_bValid) return *this;
  if (!m_bValid) {
    const bool ortho = m_bOrtho;
    KyrArray<KyGePoint3d, const KyGePoint3d&> points(m_points);
    *this = other;
    m_bOrtho = ortho;
    m_points = points;
    if (m_bOrtho) makeOrthogonal();
    return *this;
  }
  if (mergesAlongWorldAxes(*this)) {
    double lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::numeric_limits<double>::max();
      hi[i] = -std::numeric_limits<double>::max();
    }
    if (widenByCorners(other, lo, hi) && mergeAlongWorldAxes(lo, hi)) return *this;
  }
  KyGeVector3d axes[3];
  if (m_bOrtho) {
    axes[0] = KyGeVector3d::kXAxis;
    axes[1] = KyGeVector3d::kYAxis;
    axes[2] = KyGeVector3d::kZAxis;
  } else {
    frame(axes);
  }
  double lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    lo[i] = std::numeric_limits<double>::max();
    hi[i] = -std::numeric_limits<double>::max();
  }
  KyGePoint3d corners[16];
  getCorners(corners);
  other.getCorners(corners + 8);
  for (const KyGePoint3d& c : corners)
    for (int i = 0; i < 3; ++i) {
      const double d = c.asVector().dotProduct(axes[i]);
      lo[i] = std::min(lo[i], d);
      hi[i] = std::max(hi[i], d);
    }
  const KyGePoint3d base = KyGePoint3d::kOrigin + axes[0] * lo[0] + axes[1] * lo[1] + axes[2] * lo[2];
  return set(base, axes[0] * (hi[0] - lo[0]), axes[1] * (hi[1] - lo[1]), axes[2] * (hi[2] - lo[2]));
}

// The general merge along the world axes without its frame and projections: the same corner values,
// so the same block. False, the block untouched, when a corner is not finite.
bool _kyrBoundBlock::mergeAlongWorldAxes(const double otherLo[3], const double otherHi[3]) {
  double lo[3] = {otherLo[0], otherLo[1], otherLo[2]}, hi[3] = {otherHi[0], otherHi[1], otherHi[2]};
  if (!widenByCorners(*this, lo, hi)) return false;
  // 0.0 + lo as the general merge sums it: no negative zero in the base.
  set(KyGePoint3d(0.0 + lo[0], 0.0 + lo[1], 0.0 + lo[2]), {hi[0] - lo[0], 0, 0}, {0, hi[1] - lo[1], 0}, {0, 0, hi[2] - lo[2]});
  return true;
}

_kyrBoundBlock& _kyrBoundBlock::transformBy(const KyGeMatrix3d& m) {
  if (!m_bValid) return *this;
  KyGePoint3d b = basePoint();
  b.transformBy(m);
  KyGeVector3d d[3] = {m_dir[0], m_dir[1], m_dir[2]};
  for (KyGeVector3d& v : d) v.transformBy(m);
  set(b, d[0], d[1], d[2]);
  if (m_bOrtho) makeOrthogonal();
  return *this;
}

_kyrBoundBlock& _kyrBoundBlock::makeOrthogonal() {
  KyGePoint3d mn, mx;
  if (getMinMaxPoints(mn, mx)) setMinMax(mn, mx);
  return *this;
}

_kyrBoundBlock _kyrBoundBlock::getOrthogonal() const {
  _kyrBoundBlock b(*this);
  return b.makeOrthogonal();
}

bool _kyrBoundBlock::contains(const KyGePoint3d& p, const KyGeTol& tol) const {
  if (!m_bValid) return false;
  KyGeVector3d axes[3];
  frame(axes);
  const KyGeVector3d d = p - basePoint();
  for (int i = 0; i < 3; ++i) {
    const double t = d.dotProduct(axes[i]);
    const double len = m_dir[i].length();
    if (t < -tol.equalPoint() || t > len + tol.equalPoint()) return false;
  }
  return true;
}

bool _kyrBoundBlock::contains(const _kyrBoundBlock& other, const KyGeTol& tol) const {
  if (!m_bValid || !other.m_bValid) return false;
  KyGePoint3d c[8];
  other.getCorners(c);
  for (const KyGePoint3d& p : c)
    if (!contains(p, tol)) return false;
  return true;
}

bool _kyrBoundBlock::intersects(const _kyrBoundBlock& other, const KyGeTol& tol) const {
  KyGePoint3d a0, a1, b0, b1;
  if (!getMinMaxPoints(a0, a1) || !other.getMinMaxPoints(b0, b1)) return false;
  for (int i = 0; i < 3; ++i)
    if (a1[i] < b0[i] - tol.equalPoint() || b1[i] < a0[i] - tol.equalPoint()) return false;
  return true;
}

int _kyrBoundBlock::getMBBType(const KyGeTol& tol) const {
  if (!m_bValid) return 0;
  int dims = 0;
  for (const KyGeVector3d& d : m_dir)
    if (d.length() > tol.equalPoint()) ++dims;
  return dims + 1;
}

bool _kyrBoundBlock::isEqualTo(const _kyrBoundBlock& o, const KyGeTol& tol) const {
  if (m_bValid != o.m_bValid) return false;
  if (!m_bValid) return true;
  if (!basePoint().isEqualTo(o.basePoint(), tol)) return false;
  for (int i = 0; i < 3; ++i)
    if (!m_dir[i].isEqualTo(o.m_dir[i], KyGeTol(tol.equalPoint(), std::max(tol.equalPoint(), tol.equalVector())))) return false;
  return true;
}

bool kyrMatrix::setCoordSystemPVV(const KyGePoint3d& p, const KyGeVector3d& v1, const KyGeVector3d& v2) {
  if (v1.isZeroLength() || v2.isZeroLength() || v1.isParallelTo(v2)) return false;
  const KyGeVector3d x = v1.normal();
  const KyGeVector3d z = v1.crossProduct(v2).normal();
  const KyGeVector3d y = z.crossProduct(x).normal();
  setCoordSystem(p, x, y, z);
  return true;
}

void kyrMatrix::getCoordSystemPVV(KyGePoint3d& p, KyGeVector3d& v1, KyGeVector3d& v2) const {
  KyGeVector3d z;
  getCoordSystem(p, v1, v2, z);
}
