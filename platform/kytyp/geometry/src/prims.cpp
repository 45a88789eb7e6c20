// Text, hatch, arrow, mesh, triangle, solids and extended properties.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kytyp/KYRGeometry.h"
#include "kytyp/kyrTextMetrics.h"

// ---------------------------------------------------------------- text

kyrText::kyrText(const wchar_t* text, const KyGePoint3d& position, double height, const KyGeVector3d& direction, int hAlign, int vAlign)
    : m_text(text ? text : L""), m_position(position), m_direction(direction.isZeroLength() ? KyGeVector3d::kXAxis : direction.normal()),
      m_hAlign(hAlign), m_vAlign(vAlign), m_height(height) {}

void kyrText::SetText(const wchar_t* text) {
  const wchar_t* t = text ? text : L"";
  if (m_text != t || isModified()) m_text = t;
  setModified(true);
}
void kyrText::SetStyle(const wchar_t* style) {
  const wchar_t* s = style ? style : L"";
  if (m_style != s || isModified()) m_style = s;
  setModified(true);
}
void kyrText::SetAlignment(int code) {
  if (code < 0 || code > 8) return;
  if (code == GetAlignment() && !isModified()) return;
  m_hAlign = code % 3;
  m_vAlign = code / 3;
  setModified(true);
}
void kyrText::SetHeight(double height) {
  if (!std::isfinite(height) || std::fabs(height - m_height) <= 1e-4) return;
  m_height = height;
  setModified(true);
}
void kyrText::SetDirection(const KyGeVector3d& direction) {
  if (direction.isZeroLength()) return;
  if (direction.normal().isEqualTo(m_direction) && !isModified()) return;
  m_direction = direction.normal();
  setModified(true);
}
void kyrText::SetPosition(const KyGePoint3d& position) {
  if (position.isEqualTo(m_position) && !isModified()) return;
  m_position = position;
  setModified(true);
}

void kyrText::Prepare(KyGePoint3d* extents) {
  m_width = kyrTextWidth(m_text.c_str(), m_height, m_widthFactor, m_text.GetLength());
  if (!extents) return;
  const KyGeVector3d x = m_direction.isZeroLength() ? KyGeVector3d::kXAxis : m_direction.normal();
  const KyGeVector3d y = m_normal.crossProduct(x).normal();
  const double dx = m_hAlign == kKyrHTextCenter ? -m_width / 2 : m_hAlign == kKyrHTextRight ? -m_width : 0.0;
  const double dy = m_vAlign == kKyrVTextMiddle ? -m_height / 2 : m_vAlign == kKyrVTextTop ? -m_height : 0.0;
  const KyGePoint3d bl = m_position + x * dx + y * dy;
  extents[0] = bl;
  extents[1] = bl + x * m_width;
  extents[2] = bl + x * m_width + y * m_height;
  extents[3] = bl + y * m_height;
}

_kyrBoundBlock kyrText::getBoundBlock() const {
  kyrText t(*this);
  KyGePoint3d c[4];
  t.Prepare(c);
  _kyrBoundBlock b(false);
  for (const KyGePoint3d& p : c) b.addPoint(p);
  return b;
}

kyrText& kyrText::transformBy(const KyGeMatrix3d& m) {
  m_position.transformBy(m);
  KyGeVector3d d = m_direction * m_height;
  d.transformBy(m);
  if (!d.isZeroLength()) {
    m_height = d.length();
    m_direction = d.normal();
  }
  m_normal.transformBy(m);
  m_normal = m_normal.isZeroLength() ? KyGeVector3d::kZAxis : m_normal.normal();
  return *this;
}

bool kyrText::operator==(const kyrText& o) const {
  return m_text == o.m_text && m_style == o.m_style && m_position == o.m_position && m_direction == o.m_direction && m_hAlign == o.m_hAlign &&
         m_vAlign == o.m_vAlign && m_height == o.m_height && m_widthFactor == o.m_widthFactor && m_oblique == o.m_oblique &&
         m_rotation == o.m_rotation;
}

// ---------------------------------------------------------------- hatch

bool kyrHatch::addLoop(const kyrPline3d& loop) {
  if (loop.numVerts() < 2) return false;
  kyrPline3d closed(loop);
  closed.setClosed(true);
  m_loops.Add(closed);
  return true;
}

_kyrBoundBlock kyrHatch::getBoundBlock() const {
  _kyrBoundBlock b(false);
  for (const kyrPline3d& l : m_loops) b.mergeWith(l.kyr_boundBlock());
  return b;
}

kyrHatch& kyrHatch::transformBy(const KyGeMatrix3d& m) {
  for (kyrPline3d& l : m_loops) l.transformBy(m);
  m_origin.transformBy(m);
  return *this;
}

bool kyrHatch::contains(const KyGePoint3d& p) const {
  // Even-odd count of crossings of a ray along +X, over the loops sampled finely enough for arcs.
  int crossings = 0;
  for (const kyrPline3d& l : m_loops) {
    KyGePoint3dArray pts;
    KyGeInterval iv;
    l.getInterval(iv);
    l.getSamplePoints(iv.lowerBound(), iv.upperBound(), 1e-4, pts);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const KyGePoint3d& a = pts[i];
      const KyGePoint3d& b = pts[i + 1];
      if ((a.y > p.y) != (b.y > p.y)) {
        const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x > p.x) ++crossings;
      }
    }
  }
  return crossings % 2 == 1;
}

// ---------------------------------------------------------------- arrows

kyrArrow::kyrArrow(const KyGePoint3d& base, const KyGeVector3d& direction, int code, double size, double width)
    : m_base(base), m_direction(direction.isZeroLength() ? KyGeVector3d::kXAxis : direction.normal()), m_code(code), m_size(size),
      m_width(width < 0 ? size / 3.0 : width) {}

kyrPline3d kyrArrow::outline() const {
  kyrPline3d p;
  if (m_code == kArrowNone || m_size <= 0) return p;
  const KyGeVector3d d = m_direction.isZeroLength() ? KyGeVector3d::kXAxis : m_direction.normal();
  KyGeVector3d n = KyGeVector3d::kZAxis.crossProduct(d);
  n = n.isZeroLength() ? d.perpVector().normal() : n.normal();
  const KyGePoint3d back = m_base - d * m_size;
  const KyGePoint3d pts[3] = {m_base, back + n * (m_width / 2), back - n * (m_width / 2)};
  p.set(pts, 3);
  p.setClosed(true);
  return p;
}

_kyrBoundBlock kyrArrow::getBoundBlock() const {
  const kyrPline3d o = outline();
  if (o.numVerts() == 0) {
    _kyrBoundBlock b(false);
    return b.addPoint(m_base);
  }
  return o.kyr_boundBlock();
}

kyrArrow& kyrArrow::transformBy(const KyGeMatrix3d& m) {
  m_base.transformBy(m);
  KyGeVector3d d = m_direction * m_size;
  d.transformBy(m);
  const double s = m.scale();
  if (!d.isZeroLength()) {
    m_size = d.length();
    m_direction = d.normal();
  }
  m_width *= s;
  return *this;
}

bool kyrArrow::intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  return outline().intersectWith(line, pts, tol);
}

bool kyrArrow::intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  const kyrPline3d o = outline();
  return o.numVerts() > 0 && o.intersectBy(other, pts, tol);
}

// ---------------------------------------------------------------- mesh, triangle

bool kyrMesh::addFace(int a, int b, int c) {
  const int n = m_points.GetSize();
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return false;
  m_faces.Add(a);
  m_faces.Add(b);
  m_faces.Add(c);
  return true;
}
_kyrBoundBlock kyrMesh::getBoundBlock() const {
  _kyrBoundBlock b(false);
  for (const KyGePoint3d& p : m_points) b.addPoint(p);
  return b;
}
kyrMesh& kyrMesh::transformBy(const KyGeMatrix3d& m) {
  for (KyGePoint3d& p : m_points) p.transformBy(m);
  return *this;
}

bool kyrTriangle::intersectBy(const KyGeLinearEnt3d& line, KyGePoint3d& pt, const KyGeTol& tol) const {
  const KyGeVector3d e1 = m_pt[1] - m_pt[0], e2 = m_pt[2] - m_pt[0];
  const KyGeVector3d n = e1.crossProduct(e2);
  if (n.isZeroLength(tol)) return false;
  const KyGePlane plane(m_pt[0], n);
  KyGePoint3d x;
  if (!line.intersectWith(plane, x, tol)) return false;
  // Barycentric test with the edges included.
  const KyGeVector3d w = x - m_pt[0];
  const double nn = n.lengthSqrd();
  const double u = w.crossProduct(e2).dotProduct(n) / nn;
  const double v = e1.crossProduct(w).dotProduct(n) / nn;
  const double eps = tol.equalPoint() / std::max(std::sqrt(nn), 1e-300) * std::max(e1.length(), e2.length());
  if (u < -eps || v < -eps || u + v > 1 + eps) return false;
  pt = x;
  return true;
}
_kyrBoundBlock kyrTriangle::getBoundBlock() const {
  _kyrBoundBlock b(false);
  for (const KyGePoint3d& p : m_pt) b.addPoint(p);
  return b;
}
kyrTriangle& kyrTriangle::transformBy(const KyGeMatrix3d& m) {
  for (KyGePoint3d& p : m_pt) p.transformBy(m);
  return *this;
}

// ---------------------------------------------------------------- solids

namespace {
// A linear entity as p + t v with its parameter range.
struct LineParam {
  KyGePoint3d p;
  KyGeVector3d v;
  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  explicit LineParam(const KyGeLinearEnt3d& l) {
    p = l.evalPoint(0.0);
    v = l.evalPoint(1.0) - p;
    KyGeInterval iv;
    l.getInterval(iv);
    if (iv.isBoundedBelow()) lo = iv.lowerBound();
    if (iv.isBoundedAbove()) hi = iv.upperBound();
  }
  bool inRange(double t, double eps) const { return t >= lo - eps && t <= hi + eps; }
  KyGePoint3d at(double t) const { return p + v * t; }
};

// Roots of a t^2 + b t + c; a touching pair (discriminant within tolerance of 0) counts once.
int quadRoots(double a, double b, double c, double r[2]) {
  if (std::fabs(a) < 1e-300) {
    if (std::fabs(b) < 1e-300) return 0;
    r[0] = -c / b;
    return 1;
  }
  double disc = b * b - 4 * a * c;
  const double scale = std::max({b * b, std::fabs(4 * a * c), 1e-300});
  if (disc < -1e-12 * scale) return 0;
  if (disc <= 1e-12 * scale) {
    r[0] = -b / (2 * a);
    return 1;
  }
  disc = std::sqrt(disc);
  r[0] = (-b - disc) / (2 * a);
  r[1] = (-b + disc) / (2 * a);
  return 2;
}

// Appends the points at the accepted parameters, ordered along the line, each once.
void emit(const LineParam& lp, std::vector<double> ts, kyrPoint3dArray& pts, const KyGeTol& tol) {
  std::sort(ts.begin(), ts.end());
  const int32_t first = pts.GetSize();
  for (double t : ts) {
    const KyGePoint3d x = lp.at(t);
    bool dup = false;
    for (int32_t k = first; k < pts.GetSize() && !dup; ++k) dup = pts[k].isEqualTo(x, KyGeTol(std::max(tol.equalPoint(), 1e-9), tol.equalVector()));
    if (!dup) pts.Add(x);
  }
}

// Side and caps of a solid of revolution whose radius runs linearly from r0 at the base to r1.
bool revolvedHits(const KyGePoint3d& base, const KyGeVector3d& axis, double r0, double r1, const KyGeLinearEnt3d& line, kyrPoint3dArray& pts,
                  const KyGeTol& tol) {
  const double h = axis.length();
  if (h <= 0 || !std::isfinite(h)) return false;
  const KyGeVector3d a = axis / h;
  const LineParam lp(line);
  const KyGeVector3d w0 = lp.p - base;
  const double s0 = w0.dotProduct(a), sv = lp.v.dotProduct(a);
  const KyGeVector3d q0 = w0 - a * s0, qv = lp.v - a * sv;
  const double k = (r1 - r0) / h;
  // |q(t)|^2 = (r0 + k s(t))^2
  const double rr0 = r0 + k * s0, rrv = k * sv;
  const double A = qv.lengthSqrd() - rrv * rrv;
  const double B = 2 * (q0.dotProduct(qv) - rr0 * rrv);
  const double C = q0.lengthSqrd() - rr0 * rr0;
  const double eps = tol.equalPoint() / std::max(lp.v.length(), 1e-300);
  std::vector<double> ts;
  double r[2];
  const int n = quadRoots(A, B, C, r);
  for (int i = 0; i < n; ++i) {
    const double s = s0 + sv * r[i];
    if (s >= -tol.equalPoint() && s <= h + tol.equalPoint() && r0 + k * s >= -tol.equalPoint() && lp.inRange(r[i], eps)) ts.push_back(r[i]);
  }
  if (std::fabs(sv) > 1e-300) {
    for (int cap = 0; cap < 2; ++cap) {
      const double t = ((cap ? h : 0.0) - s0) / sv;
      const double rad = cap ? r1 : r0;
      if (rad > 0 && lp.inRange(t, eps) && (q0 + qv * t).length() <= rad + tol.equalPoint()) ts.push_back(t);
    }
  }
  const int32_t before = pts.GetSize();
  emit(lp, ts, pts, tol);
  return pts.GetSize() > before;
}
}  // namespace

bool kyrCylinder::intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  return !isEmpty() && revolvedHits(m_base, m_axis, m_radius, m_radius, line, pts, tol);
}
bool kyrCone::intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  return !isEmpty() && revolvedHits(m_base, m_axis, m_baseRadius, m_topRadius, line, pts, tol);
}

bool kyrSphere::intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  if (isEmpty()) return false;
  const LineParam lp(line);
  const KyGeVector3d w = lp.p - m_center;
  double r[2];
  const int n = quadRoots(lp.v.lengthSqrd(), 2 * w.dotProduct(lp.v), w.lengthSqrd() - m_radius * m_radius, r);
  const double eps = tol.equalPoint() / std::max(lp.v.length(), 1e-300);
  std::vector<double> ts;
  for (int i = 0; i < n; ++i)
    if (lp.inRange(r[i], eps)) ts.push_back(r[i]);
  const int32_t before = pts.GetSize();
  emit(lp, ts, pts, tol);
  return pts.GetSize() > before;
}

bool kyrTorus::intersectBy(const KyGeLinearEnt3d& line, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  if (isEmpty()) return false;
  const LineParam lp(line);
  const double vl = lp.v.length();
  if (vl <= 0) return false;
  const KyGeVector3d nz = m_normal.normal();
  const double R = m_majorRadius, r = m_minorRadius;
  auto f = [&](double t) {
    const KyGeVector3d w = lp.at(t) - m_center;
    const double z = w.dotProduct(nz);
    const double rho = (w - nz * z).length();
    return (rho - R) * (rho - R) + z * z - r * r;
  };
  // The quartic has at most four roots, all within R + r of the centre's foot on the line.
  const double tc = (m_center - lp.p).dotProduct(lp.v) / (vl * vl);
  const double reach = (R + r) / vl * 1.01;
  const double lo = std::max(lp.lo, tc - reach), hi = std::min(lp.hi, tc + reach);
  if (!(lo <= hi)) return false;
  const int samples = 2000;
  std::vector<double> ts;
  double prevT = lo, prevF = f(lo);
  if (std::fabs(prevF) <= tol.equalPoint() * r) ts.push_back(lo);
  for (int i = 1; i <= samples; ++i) {
    const double t = lo + (hi - lo) * i / samples;
    const double ft = f(t);
    if ((prevF < 0) != (ft < 0)) {
      double a = prevT, b = t, fa = prevF;
      for (int it = 0; it < 100 && (b - a) * vl > 1e-13; ++it) {
        const double m = 0.5 * (a + b), fm = f(m);
        if ((fa < 0) == (fm < 0)) a = m, fa = fm;
        else b = m;
      }
      ts.push_back(0.5 * (a + b));
    } else if (i < samples) {
      // A touching contact: a local minimum that reaches zero.
      const double fn = f(lo + (hi - lo) * (i + 1) / samples);
      if (ft <= prevF && ft <= fn && ft >= 0 && ft <= 2 * r * tol.equalPoint() + 1e-12) ts.push_back(t);
    }
    prevT = t;
    prevF = ft;
  }
  const int32_t before = pts.GetSize();
  emit(lp, ts, pts, tol);
  return pts.GetSize() > before;
}

namespace {
_kyrBoundBlock revolvedBlock(const KyGePoint3d& base, const KyGeVector3d& axis, double r0, double r1) {
  _kyrBoundBlock b(false);
  const KyGeVector3d a = axis.isZeroLength() ? KyGeVector3d::kZAxis : axis.normal();
  const KyGeVector3d u = a.perpVector().normal(), v = a.crossProduct(u);
  const KyGePoint3d top = base + axis;
  for (const KyGeVector3d& d : {u, -u, v, -v}) {
    b.addPoint(base + d * r0);
    b.addPoint(top + d * r1);
  }
  b.addPoint(base);
  b.addPoint(top);
  // The corners above bound the circles in the frame of the axis; the world block encloses them.
  return b.makeOrthogonal();
}
}  // namespace

_kyrBoundBlock kyrCylinder::getBoundBlock() const { return revolvedBlock(m_base, m_axis, m_radius, m_radius); }
_kyrBoundBlock kyrCone::getBoundBlock() const { return revolvedBlock(m_base, m_axis, m_baseRadius, m_topRadius); }
_kyrBoundBlock kyrSphere::getBoundBlock() const {
  const KyGeVector3d d(m_radius, m_radius, m_radius);
  return _kyrBoundBlock(m_center - d, m_center + d);
}
_kyrBoundBlock kyrTorus::getBoundBlock() const {
  return revolvedBlock(m_center - m_normal.normal() * m_minorRadius, m_normal.normal() * (2 * m_minorRadius), m_majorRadius + m_minorRadius,
                       m_majorRadius + m_minorRadius);
}

kyrCylinder& kyrCylinder::transformBy(const KyGeMatrix3d& m) {
  m_base.transformBy(m);
  m_axis.transformBy(m);
  m_radius *= m.scale();
  return *this;
}
kyrCone& kyrCone::transformBy(const KyGeMatrix3d& m) {
  m_base.transformBy(m);
  m_axis.transformBy(m);
  m_baseRadius *= m.scale();
  m_topRadius *= m.scale();
  return *this;
}
kyrTorus& kyrTorus::transformBy(const KyGeMatrix3d& m) {
  m_center.transformBy(m);
  m_normal.transformBy(m);
  if (!m_normal.isZeroLength()) m_normal = m_normal.normal();
  m_majorRadius *= m.scale();
  m_minorRadius *= m.scale();
  return *this;
}
kyrSphere& kyrSphere::transformBy(const KyGeMatrix3d& m) {
  m_center.transformBy(m);
  m_radius *= m.scale();
  return *this;
}

// ---------------------------------------------------------------- extended properties

int32_t KyGeomExtendedPropArray::indexOf(int32_t id) const {
  for (int32_t i = 0; i < GetSize(); ++i)
    if ((*this)[i].m_id == id) return i;
  return -1;
}
void KyGeomExtendedPropArray::setIProperty(int32_t id, int32_t value) {
  KyGeomExtendedProp p;
  p.m_id = id;
  p.m_iValue = value;
  const int32_t i = indexOf(id);
  if (i < 0) Add(p);
  else SetAt(i, p);
}
void KyGeomExtendedPropArray::setSProperty(int32_t id, const wchar_t* value) {
  KyGeomExtendedProp p;
  p.m_id = id;
  p.m_bString = true;
  p.m_sValue = value ? value : L"";
  const int32_t i = indexOf(id);
  if (i < 0) Add(p);
  else SetAt(i, p);
}
bool KyGeomExtendedPropArray::getIProperty(int32_t id, int32_t& value) const {
  const int32_t i = indexOf(id);
  if (i < 0 || (*this)[i].m_bString) return false;
  value = (*this)[i].m_iValue;
  return true;
}
bool KyGeomExtendedPropArray::getSProperty(int32_t id, KyrStringW& value) const {
  const int32_t i = indexOf(id);
  if (i < 0 || !(*this)[i].m_bString) return false;
  value = (*this)[i].m_sValue;
  return true;
}
bool KyGeomExtendedPropArray::removeProperty(int32_t id) {
  const int32_t i = indexOf(id);
  if (i < 0) return false;
  RemoveAt(i);
  return true;
}
bool KyGeomExtendedPropArray::operator==(const KyGeomExtendedPropArray& o) const {
  if (GetSize() != o.GetSize()) return false;
  for (const KyGeomExtendedProp& p : *this) {
    const int32_t i = o.indexOf(p.m_id);
    if (i < 0 || !(o[i] == p)) return false;
  }
  return true;
}
