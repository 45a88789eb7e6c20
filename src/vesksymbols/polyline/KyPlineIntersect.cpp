// Intersections of lines and arcs, tangent bulges, segment tangents and transforms of a path.
#include <cmath>

#include "KyPlineGeometry.h"
#include "kyrcore/kyrplane2d.h"
#include "module/VeskModuleTol.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The one point, or of two the one nearer ref; the second when both are equally near.
bool choosePoint(int n, const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& ref, KyGePoint3d& out) {
  if (n == 1) {
    out = a;
    return true;
  }
  if (n != 2) return false;
  out = Distance3d(a, ref) < Distance3d(b, ref) ? a : b;
  return true;
}

KyGeCircArc3d fullCircleOf(const KyGeCircArc3d& arc) { return KyGeCircArc3d(arc.center(), arc.normal(), arc.radius()); }

}  // namespace

double Distance3d(const KyGePoint3d& p, const KyGePoint3d& q) {
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z));
}

bool DirectionsDiffer(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3) {
  return std::fabs(angle2d(p3, p2) - angle2d(p3, p1)) > 1e-4;
}

bool IntersectLinear(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3, const KyGePoint3d& p4,
                     KyGePoint3d& out, int kind) {
  if (kind < kyLineLine || kind > kySegmentSegment) return false;
  if (p1.isEqualTo(p2, gModuleTol) || p3.isEqualTo(p4, gModuleTol)) return false;
  const KyGeLine3d l1(p1, p2), l2(p3, p4);
  const KyGeLineSeg3d s1(p1, p2), s2(p3, p4);
  const KyGeLinearEnt3d& first = (kind == kySegmentLine || kind == kySegmentSegment) ? static_cast<const KyGeLinearEnt3d&>(s1) : l1;
  const KyGeLinearEnt3d& second = (kind == kyLineSegment || kind == kySegmentSegment) ? static_cast<const KyGeLinearEnt3d&>(s2) : l2;
  KyGePoint3d x;
  if (!first.intersectWith(second, x, gModuleTol)) return false;
  out = x;
  return true;
}

bool IntersectArcLine(const KyGeCircArc3d& arc, const KyGePoint3d& p1, const KyGePoint3d& p2, bool nearStart, KyGePoint3d& out,
                      int kind) {
  if (p1.isEqualTo(p2, gModuleTol)) return false;
  int n = 0;
  KyGePoint3d a, b;
  if (kind == kyLineLine) {
    if (!fullCircleOf(arc).intersectWith(KyGeLine3d(p1, p2), n, a, b, gModuleTol)) return false;
  } else if (kind == kySegmentSegment) {
    if (!arc.intersectWith(KyGeLineSeg3d(p1, p2), n, a, b, gModuleTol)) return false;
  } else {
    return false;
  }
  return choosePoint(n, a, b, nearStart ? arc.startPoint() : arc.endPoint(), out);
}

bool IntersectArcs(const KyGeCircArc3d& first, const KyGeCircArc3d& second, bool nearStart, KyGePoint3d& out, int kind) {
  int n = 0;
  KyGePoint3d a, b;
  if (kind == kyLineLine) {
    if (first.center().isEqualTo(second.center(), gModuleTol) && first.normal().isParallelTo(second.normal(), gModuleTol) &&
        std::fabs(first.radius() - second.radius()) <= 1e-5) {
      out = nearStart ? first.startPoint() : first.endPoint();
      return true;
    }
    if (!fullCircleOf(first).intersectWith(fullCircleOf(second), n, a, b, gModuleTol)) return false;
  } else if (kind == kySegmentSegment) {
    if (!first.intersectWith(second, n, a, b, gModuleTol)) return false;
  } else {
    return false;
  }
  return choosePoint(n, a, b, nearStart ? first.startPoint() : first.endPoint(), out);
}

bool IntersectArcSegment(const KyGeCircArc3d& arc, const KyGePoint3d& p1, const KyGePoint3d& p2, KyGePoint3d& out) {
  if (p1.isEqualTo(p2, gModuleTol)) return false;
  int n = 0;
  KyGePoint3d a, b;
  if (!arc.intersectWith(KyGeLineSeg3d(p1, p2), n, a, b, gModuleTol) || n < 1) return false;
  out = a;
  return true;
}

double TangentArcBulge(const KyGePoint3d& p0, const KyGePoint3d& p1, const KyGeVector3d& t) {
  const KyGeVector3d c = (p1 - p0).normal();
  const double b = t.angleTo(c, KyGeVector3d::kZAxis);
  const double side = b < kPi ? kPi / 2 : -kPi / 2;
  const KyGeVector3d d0 = KyGeVector3d(t).rotateBy(side, KyGeVector3d::kZAxis);
  const KyGeVector3d dc = KyGeVector3d(c).rotateBy(side, KyGeVector3d::kZAxis);
  const KyGePoint3d m(0.5 * (p0.x + p1.x), 0.5 * (p0.y + p1.y), 0.5 * (p0.z + p1.z));
  KyGePoint3d centre;
  // p1 straight ahead along t: no arc turns there, and a bulge of 0 leaves the segment straight.
  if (!IntersectLinear(p0, p0 + d0, m, m + dc, centre, kyLineLine)) return 0.0;
  const double theta = (p0 - centre).normal().angleTo((p1 - centre).normal(), KyGeVector3d::kZAxis);
  return side > 0 ? std::tan(theta / 4) : -std::tan(std::fabs(theta - 2 * kPi) / 4);
}

bool TransformPlineCheckFlip(const KyGeMatrix3d& m, kyrPline3d& pline, bool& flipped) {
  flipped = false;
  if (pline.numVerts() == 0) return false;
  KyGeVector3d t = pline.getFirstDerivative(0.0);
  const KyGeVector3d n = pline.getNormalAt(0);
  if (t.isZeroLength(gDefPolTol) || n.isZeroLength(gDefPolTol)) return false;
  t.normalize();
  const KyGeVector3d mm = KyGeVector3d(t).rotateBy(kPi / 2, n);
  const KyGeVector3d n1 = t.crossProduct(mm).normal();
  pline.transformBy(m);
  const KyGeVector3d t2 = KyGeVector3d(t).transformBy(m);
  const KyGeVector3d m2 = KyGeVector3d(mm).transformBy(m);
  const KyGeVector3d n2 = t2.crossProduct(m2).normal();
  flipped = !n1.isEqualTo(n2, KyGeTol(1e-4, 1e-4));
  return true;
}

bool SegmentEndTangents(const kyrPline3d& pline, int k, double startInset, double endInset, KyGeVector3d& t0, KyGeVector3d& t1) {
  t0 = t1 = KyGeVector3d::kXAxis;
  KyGeCurve3d* curve = pline.getSegAt(k, gDefPolTol);
  if (!curve) return false;
  KyGeInterval interval(1e-12);
  curve->getInterval(interval);
  double s0 = 0.0, s1 = 1.0;
  interval.getBounds(s0, s1);
  delete curve;
  const double span = s1 - s0;
  if (!(std::fabs(span) > 0.0)) return false;
  // The polyline's parameter runs over [k, k + 1] along the segment, as the segment's own does over [s0, s1].
  const double u0 = k + startInset / span;
  const double u1 = k + 1 - endInset / span;
  t0 = pline.getFirstDerivative(u0).normal();
  t1 = pline.getFirstDerivative(u1).normal();
  return true;
}

bool KyDirectedArcAt(const kyrPline3d& pline, int i, KyGeCircArc3d& arc) {
  if (i < 0 || i >= pline.numSegs() || pline.segType(i) != kyrPline3d::kArc) return false;
  const double bulge = pline.getBulgeAt(i);
  const KyGePoint3d a = pline.getPointAt(i), b = pline.getPointAt((i + 1) % pline.numVerts());
  return bulge >= 0 ? arc.setFromBulge(a, b, bulge, KyGeVector3d::kZAxis) : arc.setFromBulge(a, b, -bulge, -KyGeVector3d::kZAxis);
}

double KyBulgeOfArc(const KyGeCircArc3d& arc) {
  const double b = std::tan((arc.endAng() - arc.startAng()) / 4);
  return arc.normal().z >= 0 ? b : -b;
}
