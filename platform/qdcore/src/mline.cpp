// Bulge segments of plan outlines: measures, points, sides, parallels, crossings.
#include <algorithm>
#include <cmath>

#include "ArcMath.h"
#include "kytyp/KYRGeometry.h"
#include "qdcore/QDStorages.h"

using qd::Arc;

namespace {
// A straight segment set up for many point tests, by the same steps as paramOf, getPointOnLine
// and getDistance take for it, so the answers are the same.
struct StraightProbe {
  explicit StraightProbe(const MLine& l) : start(l.start), d(l.end - l.start), dd(qd::dot(d, d)) {}
  double paramOf(const FPoint& p) const { return dd == 0.0 ? 0.0 : std::clamp(qd::dot(p - start, d) / dd, 0.0, 1.0); }
  bool contains(const FPoint& p, double tol = kQDEqualPoint) const {
    // Along an axis the nearest point keeps the start's other coordinate exactly: a point that
    // far off already is out, without the division.
    if ((d.y == 0.0 && std::fabs(p.y - start.y) > tol * (1.0 + 1e-9)) || (d.x == 0.0 && std::fabs(p.x - start.x) > tol * (1.0 + 1e-9)))
      return false;
    const double u = paramOf(p);
    return qd::withinDistance(p.distance2(start + d * (std::isfinite(u) ? u : 0.0)), tol);
  }

  FPoint start, d;
  double dd;
};
}  // namespace

double FPoint::distance(const FPoint& p) const { return std::sqrt(distance2(p)); }
double FPoint::length() const { return std::sqrt(x * x + y * y); }

MLine::MLine(const KyrEntityGeometry& g) {
  if (g.geometryType() == kKyrLine && g.line()) {
    const KyGePoint3d s = g.line()->startPoint(), e = g.line()->endPoint();
    set({s.x, s.y}, {e.x, e.y});
  } else if (g.geometryType() == kKyrCircArc && g.circArc()) {
    const KyGeCircArc3d& a = *g.circArc();
    const double sw = a.sweep();
    if (sw > 0.0 && sw < qd::kTwoPi - 1e-9) {
      const KyGePoint3d s = a.startPoint(), e = a.endPoint();
      set({s.x, s.y}, {e.x, e.y}, std::tan(sw / 4.0) * (a.normal().z < 0 ? -1.0 : 1.0));
    }
  }
}

bool MLine::isArc() const { return std::fabs(bulge) > kQDBulgeTol && std::isfinite(bulge); }

bool MLine::isValid() const { return qd::finite(start) && qd::finite(end) && std::isfinite(bulge) && !start.isEqual(end); }

double MLine::length() const {
  Arc a;
  if (qd::arcOf(*this, a)) return a.r * std::fabs(a.sweep);
  return start.distance(end);
}

double MLine::radius() const {
  Arc a;
  return qd::arcOf(*this, a) ? a.r : 0.0;
}

double MLine::sweep() const {
  Arc a;
  return qd::arcOf(*this, a) ? a.sweep : 0.0;
}

double MLine::angle() const {
  const FPoint d = end - start;
  return d.x == 0.0 && d.y == 0.0 ? 0.0 : qd::toDegrees(std::atan2(d.y, d.x));
}

double MLine::startAngle() const {
  Arc a;
  return qd::arcOf(*this, a) ? qd::toDegrees(a.a0) : 0.0;
}

double MLine::endAngle() const {
  Arc a;
  return qd::arcOf(*this, a) ? qd::toDegrees(a.a0 + a.sweep) : 0.0;
}

FPoint MLine::getPointOnLine(double t) const {
  if (!std::isfinite(t)) t = 0.0;
  Arc a;
  if (qd::arcOf(*this, a)) return a.at(t);
  return start + (end - start) * t;
}

FPoint MLine::middle() const { return getPointOnLine(0.5); }

FPoint MLine::center() const {
  Arc a;
  return qd::arcOf(*this, a) ? a.c : middle();
}

bool MLine::getCenter(FPoint& c) const {
  Arc a;
  if (!qd::arcOf(*this, a)) return false;
  c = a.c;
  return true;
}

FPoint MLine::tangentAt(double t) const {
  Arc a;
  if (qd::arcOf(*this, a)) {
    const double ang = a.a0 + a.sweep * t, s = a.sweep > 0 ? 1.0 : -1.0;
    return {-std::sin(ang) * s, std::cos(ang) * s};
  }
  const FPoint d = end - start;
  const double len = d.length();
  return len > 0.0 ? d * (1.0 / len) : FPoint();
}

FPoint MLine::normal(const FPoint* p) const {
  const FPoint t = tangentAt(p ? paramOf(*p) : 0.0);
  return {t.y, -t.x};  // the right side
}

double MLine::paramOf(const FPoint& p) const {
  Arc a;
  if (qd::arcOf(*this, a)) {
    if (p.isEqual(a.c, 1e-12)) return 0.0;
    const double t = a.paramOfAngle(std::atan2(p.y - a.c.y, p.x - a.c.x), 0.0);
    if (t >= 0.0) return t;
    return p.distance2(start) <= p.distance2(end) ? 0.0 : 1.0;
  }
  return StraightProbe(*this).paramOf(p);
}

FPoint MLine::getNearestPoint(const FPoint& p) const { return getPointOnLine(paramOf(p)); }

double MLine::getDistance(const FPoint& p) const { return p.distance(getNearestPoint(p)); }

double MLine::getDistance(const FPoint& a, const FPoint& b) const {
  Arc arc;
  if (qd::arcOf(*this, arc)) {
    double d = std::atan2(b.y - arc.c.y, b.x - arc.c.x) - std::atan2(a.y - arc.c.y, a.x - arc.c.x);
    if (arc.sweep < 0) d = -d;
    d = qd::normAngle(d);
    if (d > qd::kPi) d -= qd::kTwoPi;
    return arc.r * d;
  }
  const FPoint d = end - start;
  const double len = d.length();
  return len > 0.0 ? qd::dot(b - a, d) / len : 0.0;
}

bool MLine::getPointAtDistance(double d, FPoint& out) const {
  const double len = length();
  if (!std::isfinite(d) || len <= 0.0 || std::fabs(d) > len + kQDEqualPoint) return false;
  const double t = std::clamp(d < 0 ? 1.0 + d / len : d / len, 0.0, 1.0);
  out = getPointOnLine(t);
  return true;
}

FPoint MLine::getPointAtDistance(const FPoint& from, double d) const {
  if (!std::isfinite(d)) return from;
  Arc a;
  if (qd::arcOf(*this, a)) {
    const double r = from.distance(a.c);
    if (r <= 0.0) return from;
    const double ang = std::atan2(from.y - a.c.y, from.x - a.c.x) + (a.sweep > 0 ? d : -d) / a.r;
    return {a.c.x + r * std::cos(ang), a.c.y + r * std::sin(ang)};
  }
  const FPoint v = end - start;
  const double len = v.length();
  return len > 0.0 ? from + v * (d / len) : from;
}

MLine MLine::getParallel(double offset) const {
  MLine out(*this);
  if (!std::isfinite(offset)) return out;
  Arc a;
  if (qd::arcOf(*this, a)) {
    const double r = a.sweep > 0 ? a.r + offset : a.r - offset;
    if (r <= kQDEqualPoint) return MLine(a.c, a.c, 0.0, flags);
    const double k = r / a.r;
    out.start = a.c + (start - a.c) * k;
    out.end = a.c + (end - a.c) * k;
    return out;
  }
  const FPoint n = normal();
  out.start = start + n * offset;
  out.end = end + n * offset;
  return out;
}

int MLine::getPointDisposition(const FPoint& p) const {
  Arc a;
  if (qd::arcOf(*this, a)) {
    const double d = p.distance(a.c) - a.r;
    if (std::fabs(d) <= kQDEqualPoint) return 0;
    return (d > 0) == (a.sweep > 0) ? 1 : -1;
  }
  const FPoint d = end - start;
  const double len = d.length();
  if (len <= kQDEqualPoint) return 0;
  const double side = qd::cross(d, p - start) / len;
  if (std::fabs(side) <= kQDEqualPoint) return 0;
  return side < 0 ? 1 : -1;
}

bool MLine::isContain(const FPoint& p, double t) const {
  if (isArc()) return getDistance(p) <= t;
  return StraightProbe(*this).contains(p, t);
}

namespace {
// The unit direction of a kernel line through two points; none for equal points.
FPoint unitOf(const FPoint& d) {
  // Along an axis the root of the square gives the length back exactly (where the square neither
  // overflows nor underflows), so the quotients are the sign and the zero: most walls come here.
  const auto plain = [](double v) { return std::fabs(v) > 1e-150 && std::fabs(v) < 1e150; };
  if (d.y == 0.0 && plain(d.x)) return {d.x > 0.0 ? 1.0 : -1.0, d.y};
  if (d.x == 0.0 && plain(d.y)) return {d.x, d.y > 0.0 ? 1.0 : -1.0};
  const double len = std::sqrt(d.x * d.x + d.y * d.y);
  return len > 0.0 && std::isfinite(len) ? FPoint(d.x / len, d.y / len) : FPoint();
}

// The crossing of two straight carriers step for step as two kernel lines (KyGeLine2d) find it,
// inline: every pair of touching walls comes here.
int straightCarrierPoints(const MLine& a, const MLine& b, FPoint& p) {
  const FPoint da = unitOf(a.end - a.start), db = unitOf(b.end - b.start), ab = b.start - a.start;
  const bool degenerate = (da.x == 0.0 && da.y == 0.0) || (db.x == 0.0 && db.y == 0.0);
  const double den = da.x * db.y - da.y * db.x;
  if (!degenerate && std::fabs(den) > qd::tol().equalVector()) {
    const double t = (ab.x * db.y - ab.y * db.x) / den;
    p = FPoint(a.start.x + da.x * t, a.start.y + da.y * t);
    return 1;
  }
  return std::fabs(da.x * ab.y - da.y * ab.x) <= kQDEqualPoint ? -1 : 0;
}

// Candidate points of two carriers: 0, 1 or 2; -1 when the carriers coincide.
int validCarrierPoints(const MLine& a, const MLine& b, FPoint& p1, FPoint& p2) {
  Arc aa, ab;
  const bool arcA = qd::arcOf(a, aa), arcB = qd::arcOf(b, ab);
  if (!arcA && !arcB) return straightCarrierPoints(a, b, p1);
  KyGePoint2d q1, q2;
  int n = 0;
  if (arcA && arcB) {
    if (aa.c.isEqual(ab.c) && std::fabs(aa.r - ab.r) <= kQDEqualPoint) return -1;
    KyGe::intersectCircles(qd::ge(aa.c), aa.r, qd::ge(ab.c), ab.r, n, q1, q2, qd::tol());
  } else {
    const MLine& line = arcA ? b : a;
    const Arc& arc = arcA ? aa : ab;
    KyGeLine2d(qd::ge(line.start), qd::ge(line.end)).intersectWithCircle(qd::ge(arc.c), arc.r, n, q1, q2, qd::tol());
  }
  if (n > 0) p1 = qd::fp(q1);
  if (n > 1) p2 = qd::fp(q2);
  return n;
}

int carrierPoints(const MLine& a, const MLine& b, FPoint& p1, FPoint& p2) {
  if (!a.isValid() || !b.isValid()) return 0;
  return validCarrierPoints(a, b, p1, p2);
}

void addDistinct(FPoint* pts, int& n, int cap, const FPoint& p) {
  for (int i = 0; i < n; ++i)
    if (pts[i].isEqual(p)) return;
  if (n < cap) pts[n++] = p;
}

// segmentPoints of two straight segments, whose carriers give n points (at most one) or -1.
int straightPoints(const MLine& a, const MLine& b, int n, const FPoint& c1, FPoint pts[4]) {
  const StraightProbe pa(a), pb(b);
  int count = 0;
  if (n > 0 && pa.contains(c1) && pb.contains(c1)) addDistinct(pts, count, 4, c1);
  for (const FPoint& p : {b.start, b.end})
    if (pa.contains(p)) addDistinct(pts, count, 4, p);
  for (const FPoint& p : {a.start, a.end})
    if (pb.contains(p)) addDistinct(pts, count, 4, p);
  if (count > 1) std::sort(pts, pts + count, [&pa](const FPoint& p, const FPoint& q) { return pa.paramOf(p) < pa.paramOf(q); });
  return count;
}
}  // namespace

namespace qd {
int validSegmentPoints(const MLine& a, const MLine& b, FPoint pts[4]) {
  FPoint c1, c2;
  if (!a.isArc() && !b.isArc()) return straightPoints(a, b, straightCarrierPoints(a, b, c1), c1, pts);
  const int n = validCarrierPoints(a, b, c1, c2);
  int count = 0;
  if (n < 0) {
    for (const FPoint& p : {b.start, b.end})
      if (a.isContain(p)) addDistinct(pts, count, 4, p);
    for (const FPoint& p : {a.start, a.end})
      if (b.isContain(p)) addDistinct(pts, count, 4, p);
  } else {
    if (n > 0 && a.isContain(c1) && b.isContain(c1)) addDistinct(pts, count, 4, c1);
    if (n > 1 && a.isContain(c2) && b.isContain(c2)) addDistinct(pts, count, 4, c2);
    // Ends that touch the other segment within tolerance although the carriers' point lies a
    // little apart (nearly parallel or tangent pieces).
    for (const FPoint& p : {b.start, b.end})
      if (a.isContain(p)) addDistinct(pts, count, 4, p);
    for (const FPoint& p : {a.start, a.end})
      if (b.isContain(p)) addDistinct(pts, count, 4, p);
  }
  std::sort(pts, pts + count, [&a](const FPoint& p, const FPoint& q) { return a.paramOf(p) < a.paramOf(q); });
  return count;
}

int segmentPoints(const MLine& a, const MLine& b, FPoint pts[4]) {
  if (!a.isValid() || !b.isValid()) return 0;
  return validSegmentPoints(a, b, pts);
}

}  // namespace qd

int MLine::crossAll(const MLine& other, FPoint& p1, FPoint& p2) const {
  FPoint pts[4];
  const int n = qd::segmentPoints(*this, other, pts);
  if (n > 0) p1 = pts[0];
  if (n > 1) p2 = pts[1];
  return std::min(n, 2);
}

bool MLine::cross(const MLine& other, FPoint& out) const {
  FPoint p2;
  return crossAll(other, out, p2) > 0;
}

int MLine::superCross(const MLine& other, FPoint& p1, FPoint& p2) const {
  FPoint c1, c2;
  const int n = carrierPoints(*this, other, c1, c2);
  if (n <= 0) return 0;
  p1 = c1;
  if (n > 1) p2 = c2;
  return n;
}

void MLine::reverse() {
  std::swap(start, end);
  bulge = -bulge;
}

void MLine::setSafeArc(const FPoint& s, const FPoint& e, const FPoint& c) {
  const bool clockwise = isArc() && bulge < 0;
  start = s, end = e;
  const double b = clockwise ? -qd::ccwBulge(c, e, s) : qd::ccwBulge(c, s, e);
  // A centre on the chord (half circle) is fine; one that makes no arc leaves a straight line.
  bulge = std::isfinite(b) && std::fabs(b) > kQDBulgeTol ? b : 0.0;
}

void MLine::setCenter(const FPoint& c) {
  const FPoint d = end - start;
  const double len2 = qd::dot(d, d);
  if (len2 <= kQDEqualPoint2 || !qd::finite(c)) return;
  // The projection of c onto the perpendicular bisector keeps both ends on the circle.
  const FPoint m = (start + end) * 0.5;
  const FPoint onBisector = c - d * (qd::dot(c - m, d) / len2);
  setSafeArc(start, end, onBisector);
}

void FPoint::transformBy(const KyGeMatrix3d& m) {
  const KyGePoint3d p = m * KyGePoint3d(x, y, 0.0);
  x = p.x;
  y = p.y;
}

void MLine::transformBy(const KyGeMatrix2d& m) {
  start = qd::fp(m * qd::ge(start));
  end = qd::fp(m * qd::ge(end));
  if (m.det() < 0) bulge = -bulge;
}

void MLine::transformBy(const KyGeMatrix3d& m) {
  const KyGePoint3d s = m * KyGePoint3d(start.x, start.y, 0.0), e = m * KyGePoint3d(end.x, end.y, 0.0);
  start = FPoint(s.x, s.y);
  end = FPoint(e.x, e.y);
  if (m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0] < 0) bulge = -bulge;
}

FRect MLine::extents() const {
  FRect r;
  r.add(start);
  r.add(end);
  Arc a;
  if (!qd::arcOf(*this, a)) return r;
  for (int k = 0; k < 4; ++k) {
    const double ang = k * qd::kPi / 2.0;
    if (a.paramOfAngle(ang, 0.0) >= 0.0) r.add(FPoint(a.c.x + a.r * std::cos(ang), a.c.y + a.r * std::sin(ang)));
  }
  return r;
}

CVector* MLine::asCVector() const { return CreateVector(*this); }

bool MLine::asEntityGeometry(KyrEntityGeometry& out) const {
  if (!isValid()) return false;
  const KyGePoint3d s(start.x, start.y, 0.0), e(end.x, end.y, 0.0);
  if (isArc()) {
    KyGeCircArc3d arc;
    // A clockwise arc turns counter-clockwise about -Z, so the entry keeps the direction of travel.
    const bool cw = bulge < 0;
    if (!arc.setFromBulge(s, e, cw ? -bulge : bulge, cw ? -KyGeVector3d::kZAxis : KyGeVector3d::kZAxis)) return false;
    out = arc;
  } else {
    out = KyGeLineSeg3d(s, e);
  }
  return true;
}

FRect MLineArray::extents() const {
  FRect r;
  for (const MLine& l : *this) r.add(l.extents());
  return r;
}
