// The small polyline helpers: conversions, intersections, tangents, the UCS rectangle and the
// decomposition by length.
#include "polyline/KyPlineHelpers.h"

#include <cmath>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyStyleManager.h"
#include "module/SiteModule.h"
#include "placement/CKyUCSSink.h"

namespace {
using KyGe::kPi;
constexpr double kTol = 0.0001;
const KyGeTol kLocalTol(0.0001, 0.0001);

KyGePoint3d nearerOf(int n, const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& to) {
  if (n == 1) return a;
  return a.distanceTo(to) < b.distanceTo(to) ? a : b;  // equal distances give the second
}

// The kernel's intersection of two planar circles of the arcs' centres, normals and radii.
KyGeCircArc3d circleOf(const KyGeCircArc3d& arc) { return KyGeCircArc3d(arc.center(), arc.normal(), arc.radius()); }
}  // namespace

double DirectionAngle(const KyGePoint3d& a, const KyGePoint3d& b) { return std::atan2(b.y - a.y, b.x - a.x); }

KyGePoint3d PointAtAngle(const KyGePoint3d& p, double angle, double distance) {
  return KyGePoint3d(p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), 0.0);
}

double PlanarDistance(const KyGePoint3d& a, const KyGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool IsPickOptionOn(CKyUCSSink* /*sink*/) {
  int32_t first = 0, second = 0;
  if (gpKyStyleManager && SUCCEEDED(gpKyStyleManager->getSettingsWord(first, second)) && (first & 0x200)) return true;
  return KyGetBoolParam(1038, KYR_STD_CUSTOM);
}

bool TransformPlineCheckMirror(const KyGeMatrix3d& matrix, kyrPline3d& pline, bool& mirrored) {
  mirrored = false;
  if (pline.numVerts() == 0) return false;
  KyGeVector3d t = pline.getFirstDerivative(0.0);
  const KyGeVector3d n = pline.getNormalAt(0);
  if (t.length() < 1e-12 || n.length() < 1e-12) return false;
  t.normalize();
  KyGeVector3d s = t;
  s.rotateBy(kPi / 2, n);
  const KyGeVector3d w1 = t.crossProduct(s).normal();
  pline.transformBy(matrix);
  KyGeVector3d t2 = t, s2 = s;
  t2.transformBy(matrix);
  s2.transformBy(matrix);
  const KyGeVector3d w2 = t2.crossProduct(s2).normal();
  mirrored = !w1.isEqualTo(w2, kLocalTol);
  return true;
}

bool CloseCoincidentEnds(kyrPline3d& pline) {
  const int n = pline.numVerts();
  if (n < 2 || pline.isClosed()) return false;
  const KyGePoint3d first = pline.getPointAt(0);
  if (!pline.getPointAt(n - 1).isEqualTo(first, kLocalTol)) return false;
  while (pline.numVerts() > 1 && pline.getPointAt(pline.numVerts() - 1).isEqualTo(first, kLocalTol))
    pline.removeVertexAt(pline.numVerts() - 1);
  pline.setClosed(true);
  return true;
}

bool OptimizePline(kyrPline3d& pline) {
  pline.optimize(gDefPolTol);
  return pline.numVerts() > 1;
}

bool JoinPlinesToContour(const kyrPline3d& first, const kyrPline3d& second, kyrPline3d& out) {
  if (first.isClosed() || second.isClosed()) return false;
  out = first;
  if (out.numVerts() > 0) out.setBulgeAt(out.numVerts() - 1, 0.0);
  for (int k = second.numVerts() - 1; k >= 1; --k) out.addVertexAt(out.numVerts(), second.getPointAt(k), -second.getBulgeAt(k - 1));
  if (second.numVerts() > 0) out.addVertexAt(out.numVerts(), second.getPointAt(0), 0.0);
  out.setClosed(true);
  return true;
}

bool GetLastFixedTangent(const kyrPline3d& pline, KyGeVector3d& direction, KyGePoint3d& point) {
  direction = KyGeVector3d::kXAxis;
  point = KyGePoint3d::kOrigin;
  const int n = pline.numVerts();
  if (n < 2) return false;
  point = pline.getPointAt(n - 2);
  const int segs = pline.numSegs();
  if (segs <= 1) return true;
  const int i = segs - 2;
  switch (pline.segType(i)) {
    case kyrPline3d::kLine: {
      KyGeLineSeg3d seg;
      pline.getLineSegAt(i, seg);
      direction = (seg.endPoint() - seg.startPoint()).normal();
      return true;
    }
    case kyrPline3d::kArc: {
      KyGeCircArc3d arc;
      pline.getArcSegAt(i, arc);
      direction = (arc.endPoint() - arc.center()).normal();
      direction.rotateBy(kPi / 2, arc.normal());
      return true;
    }
    default:
      return false;
  }
}

bool GetDirectionBeforeLast(const kyrPline3d& pline, KyGeVector3d& direction) {
  const int n = pline.numVerts();
  if (n < 3) return false;
  const double param = pline.paramOf(pline.getPointAt(n - 2), gDefPolTol);
  const KyGeVector3d d = pline.getFirstDerivative(param - 0.0001);
  if (d.length() < 1e-12) return false;
  direction = d.normal();
  return true;
}

bool IntersectLines(const KyGePoint3d& p1, const KyGePoint3d& p2, const KyGePoint3d& p3, const KyGePoint3d& p4,
                    KyGePoint3d& out, int mode) {
  if (mode < 0 || mode > 3 || p1.isEqualTo(p2, gSiteTol) || p3.isEqualTo(p4, gSiteTol)) return false;
  const KyGeLine3d line1(p1, p2), line2(p3, p4);
  const KyGeLineSeg3d seg1(p1, p2), seg2(p3, p4);
  const KyGeLinearEnt3d& a = (mode == 2 || mode == 3) ? static_cast<const KyGeLinearEnt3d&>(seg1) : line1;
  const KyGeLinearEnt3d& b = (mode == 1 || mode == 3) ? static_cast<const KyGeLinearEnt3d&>(seg2) : line2;
  return a.intersectWith(b, out, gSiteTol);
}

bool ProjectPointOnRay(const KyGePoint3d& p, const KyGeVector3d& u, const KyGePoint3d& q, KyGePoint3d& out) {
  const KyGeVector3d pq = q - p;
  const double length = pq.length(), ul = u.length();
  if (length < 1e-12 || ul < 1e-12) {
    out = p;
    return true;
  }
  const double cosAlpha = u.dotProduct(pq) / (ul * length);
  out = p + u * (length * cosAlpha);
  return true;
}

bool IntersectArcArc(const KyGeCircArc3d& a, const KyGeCircArc3d& b, bool nearStart, KyGePoint3d& out, int mode) {
  const KyGePoint3d from = nearStart ? a.startPoint() : a.endPoint();
  int n = 0;
  KyGePoint3d x1, x2;
  if (mode == 0) {
    if (a.center().isEqualTo(b.center(), gSiteTol) && a.normal().isParallelTo(b.normal(), gSiteTol) &&
        std::fabs(a.radius() - b.radius()) <= 0.00001) {
      out = from;
      return true;
    }
    if (!circleOf(a).intersectWith(circleOf(b), n, x1, x2, gSiteTol)) return false;
  } else if (mode == 3) {
    if (!a.intersectWith(b, n, x1, x2, gSiteTol)) return false;
  } else {
    return false;
  }
  if (n < 1) return false;
  out = nearerOf(n, x1, x2, from);
  return true;
}

bool IntersectArcLine(const KyGeCircArc3d& arc, const KyGePoint3d& p1, const KyGePoint3d& p2, bool nearStart,
                      KyGePoint3d& out, int mode) {
  if (p1.isEqualTo(p2, gSiteTol)) return false;
  int n = 0;
  KyGePoint3d x1, x2;
  if (mode == 0) {
    if (!circleOf(arc).intersectWith(KyGeLine3d(p1, p2), n, x1, x2, gSiteTol)) return false;
  } else if (mode == 3) {
    if (!arc.intersectWith(KyGeLineSeg3d(p1, p2), n, x1, x2, gSiteTol)) return false;
  } else {
    return false;
  }
  if (n < 1) return false;
  out = nearerOf(n, x1, x2, nearStart ? arc.startPoint() : arc.endPoint());
  return true;
}

bool IntersectCurveWithSegment(const KyGeCurve3d& curve, const KyGePoint3d& p1, const KyGePoint3d& p2, KyGePoint3d& out) {
  if (p1.isEqualTo(p2, gSiteTol)) return false;
  KyGePoint3dArray points;
  if (!curve.intersectWith(KyGeLineSeg3d(p1, p2), points, gSiteTol) || points.empty()) return false;
  out = points.front();
  return true;
}

bool IntersectArcTowardCentre(const KyGeCircArc3d& arc, const KyGePoint3d& p, KyGePoint3d& out) {
  const KyGePoint3d c = arc.center();
  int n = 0;
  KyGePoint3d x1, x2;
  if (!p.isEqualTo(c, gSiteTol) && arc.intersectWith(KyGeLineSeg3d(p, c), n, x1, x2, gSiteTol) && n > 0) {
    out = x1;
    return true;
  }
  const KyGeVector3d toward = c - p;
  if (toward.length() < 1e-12) return false;
  const KyGePoint3d far = p + toward.normal() * (toward.length() + arc.radius());
  if (arc.intersectWith(KyGeLineSeg3d(p, far), n, x1, x2, gSiteTol) && n > 0) {
    out = x1;
    return true;
  }
  return false;
}

bool GetArcTangentPoints(const KyGeCircArc3d& arc, const KyGePoint3d& p, kyrPoint3dArray& points) {
  points.RemoveAll();
  const KyGePoint3d c = arc.center();
  const double d = PlanarDistance(p, c);
  if (d <= arc.radius() + kTol) return false;
  const KyGePoint3d middle = p + (c - p) * 0.5;
  const KyGeCircArc3d thales(middle, arc.normal(), p.distanceTo(c) / 2);
  int n = 0;
  KyGePoint3d x1, x2;
  if (!arc.intersectWith(thales, n, x1, x2) || n != 2) return false;
  points.Add(x1);
  points.Add(x2);
  return true;
}

bool MakeUcsRectangle(const CKyUCSSink& sink, const KyGePoint3d& p1, const KyGePoint3d& p2, double s, kyrPline3d& out) {
  if (s < 0.001 - kTol) return false;
  const KyGeVector3d& X = sink.m_ucsXAxis;
  const KyGeVector3d& Y = sink.m_ucsYAxis;
  KyGePoint3d c1, c2;
  const bool has1 = IntersectLines(p1, p1 + X * s, p2, p2 + Y * s, c1, 0);
  const bool has2 = IntersectLines(p1, p1 + Y * s, p2, p2 + X * s, c2, 0);
  KyGePoint3d corners[4];
  if (has1 && has2 && (c1 - p1).length() >= s - kTol && (c2 - p1).length() >= s - kTol) {
    corners[0] = p1, corners[1] = c1, corners[2] = p2, corners[3] = c2;
  } else {
    corners[0] = p1, corners[1] = p1 + X * s, corners[2] = p1 + X * s + Y * s, corners[3] = p1 + Y * s;
  }
  out.reset();
  for (const KyGePoint3d& corner : corners) out.addVertexAt(out.numVerts(), corner, 0.0);
  out.setClosed(true);
  return true;
}

double GetTangentArcBulge(const KyGeVector3d& t, const KyGePoint3d& p1, const KyGePoint3d& p2) {
  const KyGeVector3d chord = p2 - p1;
  if (chord.length() < 1e-12 || t.length() < 1e-12) return 0.0;
  const KyGeVector3d c = chord.normal();
  const double alpha = t.angleTo(c, KyGeVector3d::kZAxis);
  const double side = alpha < kPi - kTol ? kPi / 2 : -kPi / 2;
  KyGeVector3d radial = t, bisector = c;
  radial.rotateBy(side, KyGeVector3d::kZAxis);
  bisector.rotateBy(side, KyGeVector3d::kZAxis);
  const KyGePoint3d middle = p1 + chord * 0.5;
  KyGePoint3d m;
  if (!KyGeLine3d(p1, radial).intersectWith(KyGeLine3d(middle, bisector), m)) return 0.0;
  const KyGeVector3d r1 = p1 - m, r2 = p2 - m;
  if (r1.length() < 1e-12 || r2.length() < 1e-12) return 0.0;
  const double beta = r1.normal().angleTo(r2.normal(), KyGeVector3d::kZAxis);
  if (side > 0) return std::tan(beta / 4);
  return -std::tan(std::fabs(beta - 2 * kPi) / 4);
}

int DecomposePline(const kyrPline3d& pline, kyrPoint3dArray& points, KySiteDoubleArray& bulges, KySiteDoubleArray& params) {
  points.RemoveAll();
  bulges.RemoveAll();
  params.RemoveAll();
  const int n = pline.numVerts();
  if (n == 0) return 0;
  for (int i = 0; i < n; ++i) {
    points.Add(pline.getPointAt(i));
    bulges.Add(pline.getBulgeAt(i));
  }
  const int segs = pline.numSegs();
  params.Add(0.0);
  double total = 0.0;
  for (int i = 0; i < segs; ++i) {
    KyGeCurve3d* seg = pline.getSegAt(i);
    if (seg) {
      total += seg->length();
      delete seg;
    }
    params.Add(total);
  }
  return n;
}

int PlineToGeometries(const kyrPline3d& pline, KyrGeomEntArray& out) {
  out.RemoveAll();
  for (int i = 0; i < pline.numSegs(); ++i) {
    switch (pline.segType(i)) {
      case kyrPline3d::kLine: {
        KyGeLineSeg3d seg;
        if (pline.getLineSegAt(i, seg)) out.Add(KyrEntityGeometry(seg));
        break;
      }
      case kyrPline3d::kArc: {
        KyGeCircArc3d arc;
        if (pline.getArcSegAt(i, arc)) {
          KyrEntityGeometry entry;
          entry = arc;
          out.Add(entry);
        }
        break;
      }
      default:
        break;
    }
  }
  return int(out.GetSize());
}
