// The platform polyline.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kytyp/KYRGeometry.h"

KyGeTol gDefPolTol(1e-6, 1e-6);

namespace {
struct Vtx {
  Vtx() = default;
  explicit Vtx(const KyGePoint3d& pt, double b = 0.0, double s = 0.0, double e = 0.0, const KyGeVector3d& nn = KyGeVector3d())
      : p(pt), bulge(b), w0(s), w1(e), n(nn) {}
  KyGePoint3d p;
  double bulge = 0.0;
  double w0 = 0.0;
  double w1 = 0.0;
  KyGeVector3d n;  // zero: the polyline's normal
  uint32_t data = 0;
  double rdata = 0.0;
};

struct PlineData : KyGeEntityData {
  std::vector<Vtx> v;
  bool closed = false;
  KyGeVector3d normal = KyGeVector3d::kZAxis;
  KyGeEntityData* clone() const override { return new PlineData(*this); }
};

bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
double finiteOr0(double d) { return std::isfinite(d) ? d : 0.0; }
}  // namespace

#define PD data<PlineData>()

kyrPline3d::kyrPline3d() : KyGeCurve3d(new PlineData) {}

kyrPline3d::kyrPline3d(const KyGePoint3d* points, int n, const KyGeVector3d& normal, bool closed) : kyrPline3d() {
  set(points, n, normal);
  setClosed(closed);
}

void kyrPline3d::reset() {
  PD.v.clear();
  PD.closed = false;
}

void kyrPline3d::set(const KyGePoint3d* points, int n, const KyGeVector3d& normal) {
  reset();
  if (!normal.isZeroLength()) PD.normal = normal.normal();
  if (!points) return;
  for (int i = 0; i < n; ++i)
    if (finite(points[i])) PD.v.push_back(Vtx{points[i]});
}

bool kyrPline3d::addVertex(const KyGePoint3d& pt, double bulge, double w0, double w1, const KyGeVector3d* normal, const KyGeTol& tol) {
  if (!finite(pt)) return false;
  if (!PD.v.empty() && PD.v.back().p.isEqualTo(pt, tol)) return false;
  Vtx v{pt, finiteOr0(bulge), finiteOr0(w0), finiteOr0(w1)};
  if (normal && !normal->isZeroLength()) v.n = normal->normal();
  PD.v.push_back(v);
  return true;
}

bool kyrPline3d::addVertexAt(int i, const KyGePoint3d& pt, double bulge, double w0, double w1) {
  if (i < 0 || i > numVerts() || !finite(pt)) return false;
  PD.v.insert(PD.v.begin() + i, Vtx{pt, finiteOr0(bulge), finiteOr0(w0), finiteOr0(w1)});
  return true;
}

bool kyrPline3d::removeVertexAt(int i) {
  if (i < 0 || i >= numVerts()) return false;
  PD.v.erase(PD.v.begin() + i);
  return true;
}

bool kyrPline3d::setPointAt(int i, const KyGePoint3d& pt) {
  if (i < 0 || i >= numVerts() || !finite(pt)) return false;
  PD.v[i].p = pt;
  return true;
}
KyGePoint3d kyrPline3d::getPointAt(int i) const { return i < 0 || i >= numVerts() ? KyGePoint3d() : PD.v[i].p; }
bool kyrPline3d::setBulgeAt(int i, double bulge) {
  if (i < 0 || i >= numVerts() || !std::isfinite(bulge)) return false;
  PD.v[i].bulge = bulge;
  return true;
}
double kyrPline3d::getBulgeAt(int i) const { return i < 0 || i >= numVerts() ? 0.0 : PD.v[i].bulge; }
bool kyrPline3d::setWidthsAt(int i, double w0, double w1) {
  if (i < 0 || i >= numVerts()) return false;
  PD.v[i].w0 = finiteOr0(w0);
  PD.v[i].w1 = finiteOr0(w1);
  return true;
}
bool kyrPline3d::getWidthsAt(int i, double& w0, double& w1) const {
  if (i < 0 || i >= numVerts()) return false;
  w0 = PD.v[i].w0;
  w1 = PD.v[i].w1;
  return true;
}
bool kyrPline3d::setNormalAt(int i, const KyGeVector3d& n) {
  if (i < 0 || i >= numVerts() || n.isZeroLength()) return false;
  PD.v[i].n = n.normal();
  return true;
}
KyGeVector3d kyrPline3d::getNormalAt(int i) const {
  if (i < 0 || i >= numVerts() || PD.v[i].n.isZeroLength()) return PD.normal;
  return PD.v[i].n;
}
void kyrPline3d::setConstantWidth(double w) {
  for (Vtx& v : PD.v) v.w0 = v.w1 = finiteOr0(w);
}
bool kyrPline3d::setVertexData(int i, uint32_t d) {
  if (i < 0 || i >= numVerts()) return false;
  PD.v[i].data = d;
  return true;
}
uint32_t kyrPline3d::getVertexData(int i) const { return i < 0 || i >= numVerts() ? 0u : PD.v[i].data; }
void kyrPline3d::resetVertexData(uint32_t keepMask) {
  for (Vtx& v : PD.v) v.data &= keepMask;
}
bool kyrPline3d::setRVertexData(int i, double value) {
  if (i < 0 || i >= numVerts()) return false;
  PD.v[i].rdata = value;
  return true;
}
double kyrPline3d::getRVertexData(int i) const { return i < 0 || i >= numVerts() ? 0.0 : PD.v[i].rdata; }
void kyrPline3d::setClosed(bool closed) { PD.closed = closed; }
bool kyrPline3d::isClosed(const KyGeTol&) const { return PD.closed; }
bool kyrPline3d::isClosedLogically(const KyGeTol& tol) const {
  if (PD.closed) return numVerts() > 1;
  return numVerts() > 2 && PD.v.front().p.isEqualTo(PD.v.back().p, tol);
}
KyGeVector3d kyrPline3d::normal() const { return PD.normal; }

int kyrPline3d::numVerts() const { return int(PD.v.size()); }
int kyrPline3d::numSegs() const {
  const int n = numVerts();
  if (n < 2) return 0;
  return PD.closed ? n : n - 1;
}

kyrPline3d::SegType kyrPline3d::segType(int i, const KyGeTol& tol) const {
  if (i < 0 || i >= numSegs()) return kEmpty;
  const Vtx& a = PD.v[i];
  const Vtx& b = PD.v[(i + 1) % numVerts()];
  if (a.p.isEqualTo(b.p, tol)) return kEmpty;
  return std::fabs(a.bulge) > 1e-10 ? kArc : kLine;
}

bool kyrPline3d::arcOf(int i, KyGeCircArc3d& arc, bool& clockwise) const {
  if (segType(i, KyGeTol(1e-12, 1e-12)) != kArc) return false;
  const Vtx& a = PD.v[i];
  const Vtx& b = PD.v[(i + 1) % numVerts()];
  clockwise = a.bulge < 0;
  return arc.setFromBulge(a.p, b.p, a.bulge, getNormalAt(i));
}

bool kyrPline3d::getLineSegAt(int i, KyGeLineSeg3d& seg) const {
  if (i < 0 || i >= numSegs()) return false;
  seg.set(PD.v[i].p, PD.v[(i + 1) % numVerts()].p);
  return true;
}

bool kyrPline3d::getArcSegAt(int i, KyGeCircArc3d& arc) const {
  bool cw = false;
  return arcOf(i, arc, cw);
}

KyGeCurve3d* kyrPline3d::getSegAt(int i, const KyGeTol& tol) const {
  if (i < 0 || i >= numSegs()) return nullptr;
  if (segType(i, tol) == kArc) {
    auto* arc = new KyGeCircArc3d;
    bool cw = false;
    if (arcOf(i, *arc, cw)) {
      // In the polyline's direction: a clockwise arc runs from the segment's end in its own parameter.
      if (cw) arc->reverseParam();
      return arc;
    }
    delete arc;
  }
  auto* seg = new KyGeLineSeg3d;
  getLineSegAt(i, *seg);
  return seg;
}

namespace {
// Point and derivative (with respect to the polyline parameter) of segment i at fraction f.
struct SegEval {
  const kyrPline3d& pl;
  int i;
  KyGeCircArc3d arc;
  bool isArc = false;
  bool cw = false;
  KyGePoint3d a, b;
  SegEval(const kyrPline3d& p, int index) : pl(p), i(index) {
    a = pl.getPointAt(i);
    b = pl.getPointAt((i + 1) % pl.numVerts());
    isArc = pl.getArcSegAt(i, arc);
    cw = pl.getBulgeAt(i) < 0;
  }
  double angle(double f) const { return cw ? arc.endAng() - f * arc.sweep() : arc.startAng() + f * arc.sweep(); }
  KyGePoint3d point(double f) const { return isArc ? arc.evalPoint(angle(f)) : a + (b - a) * f; }
  KyGeVector3d deriv(double f, int order) const {
    if (!isArc) return order == 1 ? b - a : KyGeVector3d();
    const double s = cw ? -arc.sweep() : arc.sweep();
    return arc.getDerivative(angle(f), order) * std::pow(s, order);
  }
  double length() const { return isArc ? arc.radius() * arc.sweep() : a.distanceTo(b); }
  double fractionOf(const KyGePoint3d& p) const {
    if (!isArc) {
      const KyGeVector3d d = b - a;
      const double dd = d.lengthSqrd();
      return dd == 0.0 ? 0.0 : std::clamp((p - a).dotProduct(d) / dd, 0.0, 1.0);
    }
    const double t = arc.paramOf(p);
    const double f = (t - arc.startAng()) / arc.sweep();
    return std::clamp(cw ? 1.0 - f : f, 0.0, 1.0);
  }
};
}  // namespace

int kyrPline3d::getNearestSegment(const KyGePoint3d& p, const KyGeTol&) const {
  int best = -1;
  double bestDist = 0.0;
  for (int i = 0; i < numSegs(); ++i) {
    const SegEval s(*this, i);
    const double d = s.point(s.fractionOf(p)).distanceTo(p);
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

void kyrPline3d::getInterval(KyGeInterval& interval) const { interval.set(0.0, double(numSegs())); }

KyGePoint3d kyrPline3d::evalPoint(double param) const {
  const int ns = numSegs();
  if (ns == 0) return numVerts() ? PD.v[0].p : KyGePoint3d();
  if (!std::isfinite(param)) param = 0.0;
  param = std::clamp(param, 0.0, double(ns));
  const int i = std::min(int(std::floor(param)), ns - 1);
  return SegEval(*this, i).point(param - i);
}

KyGeVector3d kyrPline3d::getDerivative(double param, int order) const {
  const int ns = numSegs();
  if (ns == 0 || order < 1) return {};
  if (!std::isfinite(param)) param = 0.0;
  param = std::clamp(param, 0.0, double(ns));
  const int i = std::min(int(std::floor(param)), ns - 1);
  return SegEval(*this, i).deriv(param - i, order);
}

double kyrPline3d::paramOf(const KyGePoint3d& p, const KyGeTol& tol) const {
  const int i = getNearestSegment(p, tol);
  if (i < 0) return 0.0;
  return i + SegEval(*this, i).fractionOf(p);
}

KyGePoint3d kyrPline3d::closestPointTo(const KyGePoint3d& p, const KyGeTol& tol) const { return evalPoint(paramOf(p, tol)); }

bool kyrPline3d::isOn(const KyGePoint3d& p, const KyGeTol& tol) const {
  if (numVerts() == 0) return false;
  return closestPointTo(p, tol).distanceTo(p) <= tol.equalPoint();
}

double kyrPline3d::length(double from, double to, double) const {
  const int ns = numSegs();
  if (ns == 0 || !std::isfinite(from) || !std::isfinite(to)) return 0.0;
  if (from > to) std::swap(from, to);
  from = std::clamp(from, 0.0, double(ns));
  to = std::clamp(to, 0.0, double(ns));
  double len = 0.0;
  for (int i = std::min(int(std::floor(from)), ns - 1); i < ns && i < to; ++i) {
    const double f0 = std::max(from - i, 0.0);
    const double f1 = std::min(to - i, 1.0);
    if (f1 > f0) len += SegEval(*this, i).length() * (f1 - f0);
  }
  return len;
}

double kyrPline3d::paramAtLength(double datum, double len, bool forward, double) const {
  const int ns = numSegs();
  if (ns == 0 || !std::isfinite(datum) || !std::isfinite(len)) return 0.0;
  if (len < 0) {
    len = -len;
    forward = !forward;
  }
  double t = std::clamp(datum, 0.0, double(ns));
  while (true) {
    int i = forward ? std::min(int(std::floor(t)), ns - 1) : std::max(int(std::ceil(t)) - 1, 0);
    const double segLen = SegEval(*this, i).length();
    const double room = forward ? (i + 1 - t) * segLen : (t - i) * segLen;
    if (len <= room || (forward ? i == ns - 1 : i == 0)) {
      if (segLen <= 0.0) return forward ? i + 1.0 : double(i);
      const double dt = std::min(len, room) / segLen;
      return forward ? t + dt : t - dt;
    }
    len -= room;
    t = forward ? i + 1.0 : double(i);
  }
}

double kyrPline3d::getDistAtParam(double param) const { return length(0.0, param); }
double kyrPline3d::getParamAtDist(double dist) const { return paramAtLength(0.0, dist); }
bool kyrPline3d::getDistAtPoint(const KyGePoint3d& p, double& dist, const KyGeTol& tol) const {
  if (!isOn(p, tol)) return false;
  dist = getDistAtParam(paramOf(p, tol));
  return true;
}
bool kyrPline3d::getPointAtDist(double dist, KyGePoint3d& p) const {
  if (numSegs() == 0 || dist < -1e-10 || dist > length() + 1e-10) return false;
  p = evalPoint(getParamAtDist(dist));
  return true;
}

bool kyrPline3d::isValid(const KyGeTol& tol) const {
  if (numVerts() < 2) return false;
  for (int i = 0; i < numSegs(); ++i)
    if (segType(i, tol) != kEmpty) return true;
  return false;
}

double kyrPline3d::getSignedArea(const KyGeTol&) const {
  const int n = numVerts();
  if (n < 3 && !(n == 2 && std::fabs(PD.v[0].bulge) > 0)) return 0.0;
  const KyGePlane plane(KyGePoint3d::kOrigin, PD.normal);
  KyGePoint3d o;
  KyGeVector3d u, v;
  plane.getCoordSystem(o, u, v);
  double area = 0.0;
  for (int i = 0; i < n; ++i) {
    const KyGeVector3d a = PD.v[i].p.asVector(), b = PD.v[(i + 1) % n].p.asVector();
    area += 0.5 * (a.dotProduct(u) * b.dotProduct(v) - b.dotProduct(u) * a.dotProduct(v));
  }
  // Each bulged segment (the closing chord of an open polyline is straight) adds its circular segment.
  for (int i = 0; i < numSegs(); ++i) {
    const double bulge = PD.v[i].bulge;
    if (std::fabs(bulge) <= 1e-10) continue;
    const double chord = PD.v[i].p.distanceTo(PD.v[(i + 1) % n].p);
    if (chord == 0.0) continue;
    const double theta = 4.0 * std::atan(std::fabs(bulge));
    const double r = chord / (2.0 * std::sin(theta / 2.0));
    const double seg = 0.5 * r * r * (theta - std::sin(theta));
    const double side = getNormalAt(i).dotProduct(PD.normal) < 0 ? -1.0 : 1.0;
    area += (bulge > 0 ? seg : -seg) * side;
  }
  return area;
}

double kyrPline3d::getArea(const KyGeTol& tol) const { return std::fabs(getSignedArea(tol)); }

bool kyrPline3d::isClockWise(KyGeVector3d* normalOut, const KyGeTol& tol) const {
  if (normalOut) *normalOut = PD.normal;
  return getSignedArea(tol) < 0.0;
}

namespace {
// The block that adding points one by one to a fresh block (not ortho) makes, while each point is
// merged along the world axes: the same sums in the same order, without a block per point. It
// gives up (ok false) where the block would take its general merge: an extent that only runs
// along y, an extent too long, a corner that is not finite.
class AxisBlock {
 public:
  void add(const KyGePoint3d& p) {
    if (!m_ok || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    const double at[3] = {p.x, p.y, p.z};
    if (!m_valid) {
      for (int i = 0; i < 3; ++i) {
        m_base[i] = at[i];
        m_edge[i] = 0.0;
      }
      m_valid = true;
      return;
    }
    const double tol = KyGeContext::gTol.equalVector();
    for (int i = 0; i < 3; ++i) m_ok = m_ok && m_edge[i] >= 0 && m_edge[i] < 1e150;
    m_ok = m_ok && !(m_edge[0] <= tol && m_edge[1] > tol && m_edge[2] <= tol);
    double lo[3], hi[3];
    for (int i = 0; i < 3 && m_ok; ++i) {
      const double a = m_base[i], z = m_base[i] + m_edge[i];
      m_ok = std::isfinite(a) && std::isfinite(z);
      lo[i] = std::min(at[i], a);
      hi[i] = std::max(at[i], z);
    }
    if (!m_ok) return;
    for (int i = 0; i < 3; ++i) {
      m_base[i] = 0.0 + lo[i];
      m_edge[i] = hi[i] - lo[i];
    }
  }
  bool ok() const { return m_ok; }
  _kyrBoundBlock block() const {
    _kyrBoundBlock b(false);
    if (m_valid)
      b.set(KyGePoint3d(m_base[0], m_base[1], m_base[2]), {m_edge[0], 0, 0}, {0, m_edge[1], 0}, {0, 0, m_edge[2]});
    return b;
  }

 private:
  bool m_ok = true;
  bool m_valid = false;
  double m_base[3] = {0, 0, 0};
  double m_edge[3] = {0, 0, 0};
};
}  // namespace

namespace {
// The vertices, then the points of each arc segment where it is extreme along an axis.
template <class Add>
void forEachExtremePoint(const kyrPline3d& pl, Add add) {
  for (int i = 0; i < pl.numVerts(); ++i) add(pl.getPointAt(i));
  // One arc for all segments: each arc segment sets all of it.
  KyGeCircArc3d arc;
  for (int i = 0; i < pl.numSegs(); ++i) {
    if (!pl.getArcSegAt(i, arc)) continue;
    const KyGeVector3d u = arc.refVec(), w = arc.normal().crossProduct(u);
    for (int axis = 0; axis < 3; ++axis) {
      // The extremes along an axis lie where the tangent has no component along it.
      const double t0 = std::atan2(w[axis], u[axis]);
      for (double t : {t0, t0 + KyGe::kPi, t0 + KyGe::kTwoPi, t0 - KyGe::kPi}) {
        if (t >= arc.startAng() - 1e-12 && t <= arc.endAng() + 1e-12) add(arc.evalPoint(t));
      }
    }
  }
}
}  // namespace

_kyrBoundBlock kyrPline3d::kyr_boundBlock() const {
  AxisBlock fast;
  forEachExtremePoint(*this, [&](const KyGePoint3d& p) { fast.add(p); });
  if (fast.ok()) return fast.block();
  _kyrBoundBlock block(false);
  forEachExtremePoint(*this, [&](const KyGePoint3d& p) { block.addPoint(p); });
  return block;
}

bool kyrPline3d::intersectWith(const KyGeCurve3d& curve, KyGePoint3dArray& pts, const KyGeTol& tol) const {
  const size_t from = pts.size();
  for (int i = 0; i < numSegs(); ++i) {
    if (segType(i, tol) == kEmpty) continue;
    std::unique_ptr<KyGeCurve3d> seg(getSegAt(i, tol));
    KyGePoint3dArray found;
    seg->intersectWith(curve, found, tol);
    for (const KyGePoint3d& p : found) {
      // A crossing at a shared vertex is found by both segments.
      bool dup = false;
      for (size_t k = from; k < pts.size() && !dup; ++k) dup = pts[k].isEqualTo(p, tol);
      if (!dup) pts.push_back(p);
    }
  }
  return pts.size() > from;
}

bool kyrPline3d::intersectWith(const KyGeCurve3d& curve, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  KyGePoint3dArray found;
  intersectWith(curve, found, tol);
  for (const KyGePoint3d& p : found) pts.Add(p);
  return !found.empty();
}

bool kyrPline3d::intersectBy(const KyrEntityGeometry& other, kyrPoint3dArray& pts, const KyGeTol& tol) const {
  if (const KyGeCurve3d* c = other.asCurve()) return intersectWith(*c, pts, tol);
  const int32_t first = pts.GetSize();
  for (int i = 0; i < numSegs(); ++i) {
    if (segType(i, tol) == kEmpty) continue;
    std::unique_ptr<KyGeCurve3d> seg(getSegAt(i, tol));
    const KyrEntityGeometry piece(*seg);
    kyrPoint3dArray found;
    if (piece.geometryType() == kKyrLine) other.intersectBy(*piece.asLinearEnt(), found, tol);
    else intersectByEnt(*piece.circArc(), other, found, tol);
    for (const KyGePoint3d& p : found) {
      bool dup = false;
      for (int32_t k = first; k < pts.GetSize() && !dup; ++k) dup = pts[k].isEqualTo(p, tol);
      if (!dup) pts.Add(p);
    }
  }
  return pts.GetSize() > first;
}

namespace {
// The offset of one segment: its ends and bulge; false when an arc would lose its radius.
struct OffSeg {
  KyGePoint3d a, b;
  double bulge = 0.0;
  KyGeVector3d dir;  // of a straight piece
  uint32_t data = 0;  // the source segment's vertex data
};
}  // namespace

bool kyrPline3d::getTrimmedOffset(double distance, kyrPline3dList& out, KyGe::OffsetCrvExtType ext, const KyGeVector3d& normal,
                                  const KyGeTol& tol) const {
  if (!std::isfinite(distance) || numSegs() == 0) return false;
  const KyGeVector3d n = normal.isZeroLength() ? PD.normal : normal.normal();
  std::vector<OffSeg> segs;
  for (int i = 0; i < numSegs(); ++i) {
    if (segType(i, tol) == kEmpty) continue;
    const SegEval s(*this, i);
    OffSeg o;
    o.bulge = PD.v[i].bulge;
    o.data = PD.v[i].data;
    if (!s.isArc) {
      const KyGeVector3d d = (s.b - s.a).normal();
      const KyGeVector3d right = d.crossProduct(n).normal() * distance;
      o.a = s.a + right;
      o.b = s.b + right;
      o.dir = d;
    } else {
      // A counter-clockwise arc (about n) has its outside on the right.
      const bool ccw = s.arc.normal().dotProduct(n) > 0 ? !s.cw : s.cw;
      const double r = s.arc.radius() + (ccw ? distance : -distance);
      if (r <= tol.equalPoint()) return false;
      const KyGePoint3d c = s.arc.center();
      o.a = c + (s.a - c).normal() * r;
      o.b = c + (s.b - c).normal() * r;
    }
    segs.push_back(o);
  }
  if (segs.empty()) return false;
  const bool closed = PD.closed;
  // Corners: two straight neighbours meet where their offsets cross (extension); any other pair is
  // joined by the straight piece between the offset ends, or an arc about the corner for ext 0.
  kyrPline3d result;
  result.PD.normal = PD.normal;
  auto addV = [&](const KyGePoint3d& p, double bulge, uint32_t data) {
    if (!result.PD.v.empty() && result.PD.v.back().p.isEqualTo(p, tol)) {
      result.PD.v.back().bulge = bulge;
      result.PD.v.back().data = data;
      return;
    }
    Vtx v{p, bulge};
    v.data = data;
    result.PD.v.push_back(v);
  };
  const size_t m = segs.size();
  std::vector<KyGePoint3d> starts(m), ends(m);
  for (size_t k = 0; k < m; ++k) {
    starts[k] = segs[k].a;
    ends[k] = segs[k].b;
  }
  std::vector<bool> filletAfter(m, false);
  for (size_t k = 0; k < m; ++k) {
    const bool last = k + 1 == m;
    if (last && !closed) break;
    OffSeg& s0 = segs[k];
    OffSeg& s1 = segs[last ? 0 : k + 1];
    if (ends[k].isEqualTo(starts[last ? 0 : k + 1], tol)) continue;
    if (std::fabs(s0.bulge) <= 1e-10 && std::fabs(s1.bulge) <= 1e-10 && ext != KyGe::kFillet) {
      KyGeLine3d l0(s0.a, s0.dir), l1(s1.a, s1.dir);
      KyGePoint3d x;
      if (l0.intersectWith(l1, x, tol)) {
        ends[k] = x;
        starts[last ? 0 : k + 1] = x;
      }
    } else if (ext == KyGe::kFillet) {
      filletAfter[k] = true;
    }
  }
  for (size_t k = 0; k < m; ++k) {
    double joinBulge = 0.0;
    if (filletAfter[k]) {
      // An arc about the original corner from this end to the next start.
      const KyGePoint3d corner = PD.v[(k + 1) % numVerts()].p;
      const KyGeVector3d v0 = ends[k] - corner, v1 = starts[(k + 1) % m] - corner;
      const double ang = v0.angleTo(v1, n);
      const double sweep = ang > KyGe::kPi ? ang - KyGe::kTwoPi : ang;
      joinBulge = std::tan(sweep / 4.0);
    }
    addV(starts[k], segs[k].bulge, segs[k].data);
    addV(ends[k], joinBulge, 0);
  }
  if (closed) {
    if (result.PD.v.size() > 1 && result.PD.v.front().p.isEqualTo(result.PD.v.back().p, tol)) result.PD.v.pop_back();
    result.PD.closed = true;
  } else if (!result.PD.v.empty()) {
    result.PD.v.back().bulge = 0.0;
  }
  if (result.numVerts() < 2) return false;
  out.Add(result);
  return true;
}

bool kyrPline3d::split(const kyrDoubleArray& params, kyrPline3dList& out) const {
  const int ns = numSegs();
  if (ns == 0) return false;
  std::vector<double> cuts;
  for (double t : params)
    if (std::isfinite(t) && t > 1e-12 && t < ns - 1e-12) cuts.push_back(t);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return std::fabs(a - b) <= 1e-12; }), cuts.end());
  std::vector<double> bounds{0.0};
  bounds.insert(bounds.end(), cuts.begin(), cuts.end());
  bounds.push_back(double(ns));
  for (size_t k = 0; k + 1 < bounds.size(); ++k) {
    const double t0 = bounds[k], t1 = bounds[k + 1];
    kyrPline3d piece;
    piece.PD.normal = PD.normal;
    double t = t0;
    while (t < t1 - 1e-12) {
      const int i = std::min(int(std::floor(t + 1e-12)), ns - 1);
      const double segEnd = std::min(double(i + 1), t1);
      const double frac = segEnd - t;
      // A piece of an arc keeps its curvature: the bulge of the part of the sweep.
      const double b = PD.v[i].bulge;
      const double partBulge = b == 0.0 ? 0.0 : std::tan(std::atan(b) * frac);
      Vtx v{evalPoint(t), partBulge, PD.v[i].w0, PD.v[i].w1, PD.v[i].n};
      piece.PD.v.push_back(v);
      t = segEnd;
    }
    piece.PD.v.push_back(Vtx{evalPoint(t1)});
    out.Add(piece);
  }
  return true;
}

int kyrPline3d::optimize(const KyGeTol& tol) {
  int removed = 0;
  // Zero-length segments go first: their start vertex disappears, the next keeps its own bulge.
  for (int i = 0; i < numSegs() && numVerts() > 2;) {
    const int j = (i + 1) % numVerts();
    if (PD.v[i].p.isEqualTo(PD.v[j].p, tol)) {
      if (j == 0) PD.v.pop_back();
      else PD.v.erase(PD.v.begin() + i);
      ++removed;
    } else {
      ++i;
    }
  }
  if (!PD.closed && numVerts() == 2 && PD.v[0].p.isEqualTo(PD.v[1].p, tol)) {
    PD.v.pop_back();
    ++removed;
  }
  // A vertex between two straight segments running the same way adds nothing.
  for (int i = 0; i < numVerts() && numVerts() > 2;) {
    const int n = numVerts();
    const bool inner = PD.closed || (i > 0 && i < n - 1);
    const int prev = (i + n - 1) % n, next = (i + 1) % n;
    if (inner && std::fabs(PD.v[prev].bulge) <= 1e-10 && std::fabs(PD.v[i].bulge) <= 1e-10) {
      const KyGeVector3d d0 = PD.v[i].p - PD.v[prev].p, d1 = PD.v[next].p - PD.v[i].p;
      if (d0.isCodirectionalTo(d1, KyGeTol(tol.equalPoint(), std::max(tol.equalVector(), 1e-9)))) {
        PD.v.erase(PD.v.begin() + i);
        ++removed;
        continue;
      }
    }
    ++i;
  }
  return removed;
}

bool kyrPline3d::explode(kyrGeomEntList& out, const KyGeTol& tol) const {
  bool any = false;
  for (int i = 0; i < numSegs(); ++i) {
    if (segType(i, tol) == kEmpty) continue;
    std::unique_ptr<KyGeCurve3d> seg(getSegAt(i, tol));
    out.Add(KyrEntityGeometry(*seg));
    any = true;
  }
  return any;
}

kyrPline3d& kyrPline3d::orthoProject(const KyGePlane& plane, const KyGeTol&) {
  const KyGeVector3d pn = plane.normal();
  for (Vtx& v : PD.v) {
    v.p = v.p.orthoProject(plane);
    // Arcs stay arcs of the same sweep in the plane; their turning follows the side they face.
    const KyGeVector3d vn = v.n.isZeroLength() ? PD.normal : v.n;
    if (vn.dotProduct(pn) < 0) v.bulge = -v.bulge;
    v.n = KyGeVector3d();
  }
  PD.normal = pn;
  return *this;
}

bool kyrPline3d::isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol) const {
  if (other.type() != KyGe::kPline3d) return false;
  const kyrPline3d& o = static_cast<const kyrPline3d&>(other);
  if (o.numVerts() != numVerts() || o.PD.closed != PD.closed) return false;
  for (int i = 0; i < numVerts(); ++i) {
    if (!PD.v[i].p.isEqualTo(o.PD.v[i].p, tol)) return false;
    if (std::fabs(PD.v[i].bulge - o.PD.v[i].bulge) > std::max(tol.equalVector(), 1e-12)) return false;
  }
  return true;
}

void kyrPline3d::getGripPoints(kyrPoint3dArray& pts) const {
  for (const Vtx& v : PD.v) pts.Add(v.p);
}

bool kyrPline3d::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  bool moved = false;
  for (int32_t i : indices)
    if (i >= 0 && i < numVerts()) {
      PD.v[i].p += offset;
      moved = true;
    }
  return moved;
}

kyrPline3d& kyrPline3d::transformBy(const KyGeMatrix3d& m) {
  // A mirroring turns counter-clockwise arcs into clockwise ones about the transformed normal.
  const bool flip = m.det() < 0;
  for (Vtx& v : PD.v) {
    v.p.transformBy(m);
    if (!v.n.isZeroLength()) v.n = KyGeVector3d(v.n).transformBy(m).normal();
    if (flip) v.bulge = -v.bulge;
    const double s = m.scale();
    v.w0 *= s;
    v.w1 *= s;
  }
  KyGeVector3d n = PD.normal;
  n.transformBy(m);
  if (!n.isZeroLength()) PD.normal = n.normal();
  return *this;
}

kyrPline3d& kyrPline3d::reverseParam() {
  const int n = numVerts();
  if (n < 2) return *this;
  std::vector<Vtx> r(n);
  if (PD.closed) {
    for (int k = 0; k < n; ++k) {
      r[k] = PD.v[(n - k) % n];
      const Vtx& seg = PD.v[(n - k - 1 + n) % n];
      r[k].bulge = -seg.bulge;
      r[k].w0 = seg.w1;
      r[k].w1 = seg.w0;
    }
  } else {
    for (int k = 0; k < n; ++k) {
      r[k] = PD.v[n - 1 - k];
      if (k < n - 1) {
        const Vtx& seg = PD.v[n - 2 - k];
        r[k].bulge = -seg.bulge;
        r[k].w0 = seg.w1;
        r[k].w1 = seg.w0;
      } else {
        r[k].bulge = 0.0;
      }
    }
  }
  PD.v.swap(r);
  return *this;
}

int kyrPline3d::searchSamples() const { return std::max(64, numSegs() * 16); }

double KYRGeomGetParamAtPoint(const kyrPline3d& pline, const KyGePoint3d& p) { return pline.paramOf(p, gDefPolTol); }
KyGePoint3d KYRGeomGetPointAtParam(const kyrPline3d& pline, double param) { return pline.evalPoint(param); }
int KYRGeomGetNearestSegment(const kyrPline3d& pline, const KyGePoint3d& p) { return pline.getNearestSegment(p); }

double KYRGeomMakeArc(const KyGePoint3d& start, const KyGePoint3d& mid, const KyGePoint3d& end) {
  KyGeCircArc3d arc;
  KyGe::ErrorCondition err = KyGe::kOk;
  arc.set(start, mid, end, err);
  if (err != KyGe::kOk) return 0.0;
  const double b = std::tan(arc.sweep() / 4.0);
  // Counter-clockwise about +Z is positive, as the polyline's bulge is.
  return arc.normal().z < 0 ? -b : b;
}

bool KYRGeomCanConnectTo(const kyrPline3d& a, const kyrPline3d& b, const KyGeTol& tol) {
  if (a.numVerts() == 0 || b.numVerts() == 0 || a.isClosed() || b.isClosed()) return false;
  const KyGePoint3d a0 = a.getPointAt(0), a1 = a.getPointAt(a.numVerts() - 1);
  const KyGePoint3d b0 = b.getPointAt(0), b1 = b.getPointAt(b.numVerts() - 1);
  return a1.isEqualTo(b0, tol) || a1.isEqualTo(b1, tol) || a0.isEqualTo(b0, tol) || a0.isEqualTo(b1, tol);
}
