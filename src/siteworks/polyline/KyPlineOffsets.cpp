// The heavier polyline operations: sideways offsets joined at their intersections, the offset to
// the outer or inner side of a contour, corner roundings, parts between two positions and the
// cutting of a polyline at its self-intersections.
#include <algorithm>
#include <cmath>
#include <vector>

#include "module/SiteModule.h"
#include "polyline/KyPlineHelpers.h"

namespace {
using KyGe::kPi;
constexpr double kTol = 0.0001;
const KyGeTol kLocalTol(0.0001, 0.0001);

double bulgeOfArc(const KyGeCircArc3d& arc) {
  const double b = std::tan((arc.endAng() - arc.startAng()) / 4);
  return arc.normal().z < 0 ? -b : b;
}

// An angle difference brought into [-pi, pi].
double wrapPi(double d) {
  while (d > kPi) d -= 2 * kPi;
  while (d < -kPi) d += 2 * kPi;
  return d;
}

// One shifted segment of an offset: straight P-Q, or an arc (perhaps collapsed to its centre).
struct Shifted {
  bool arc = false;
  bool collapsed = false;
  KyGePoint3d P, Q;
  KyGeCircArc3d A;
  double bulge = 0.0;
};

void setCollapsed(Shifted& s) {
  s.collapsed = true;
  s.bulge = 0.0;
  s.P = s.A.center();
  s.Q = s.P + KyGeVector3d(0.0001, 0.0, 0.0);
}

// Source segment i shifted by d at angle a from its direction. next: a collapsing arc keeps its old
// radius (it is marked collapsed and joins as the short straight segment at its centre).
Shifted shiftSegment(const kyrPline3d& src, int i, double a, double d, bool next) {
  Shifted s;
  if (src.segType(i) == kyrPline3d::kArc) {
    s.arc = true;
    src.getArcSegAt(i, s.A);
    const double bulge = src.getBulgeAt(i);
    const bool sameSide = (bulge >= 0) == (a >= 0);
    const double r = s.A.radius();
    bool collapse = false;
    if (sameSide) {
      if (r - d - kTol <= kTol) collapse = true;
      else s.A.setRadius(r - d);
    } else {
      s.A.setRadius(r + d);
    }
    s.bulge = bulge;
    if (collapse) {
      if (!next) s.A.setRadius(kTol);
      setCollapsed(s);
      return s;
    }
    s.P = s.A.startPoint();
    s.Q = s.A.endPoint();
    return s;
  }
  const KyGePoint3d S = src.getPointAt(i), E = src.getPointAt((i + 1) % src.numVerts());
  const double phi = DirectionAngle(S, E);
  s.P = PointAtAngle(S, phi + a, d);
  s.Q = PointAtAngle(E, phi + a, d);
  return s;
}

// Output segment 0 as it was written, for the closing join.
Shifted writtenFirst(const kyrPline3d& out) {
  Shifted s;
  s.P = out.getPointAt(0);
  s.Q = out.getPointAt(1);
  s.bulge = out.getBulgeAt(0);
  if (std::fabs(s.bulge) > kTol && s.A.setFromBulge(s.P, s.Q, s.bulge)) s.arc = true;
  return s;
}

// Moves an arc's end (or start) to X along its circle; the new bulge.
double moveArcEnd(KyGeCircArc3d& arc, const KyGePoint3d& x, double bulge, bool end) {
  const KyGePoint3d old = end ? arc.endPoint() : arc.startPoint();
  const double delta = wrapPi(DirectionAngle(arc.center(), old) - DirectionAngle(arc.center(), x));
  double start = arc.startAng(), stop = arc.endAng();
  if (end) stop = bulge > 0 ? stop - delta : stop + delta;
  else start = bulge > 0 ? start - delta : start + delta;
  arc.setAngles(start, stop);
  return bulgeOfArc(arc);
}
}  // namespace

bool OffsetPline(kyrPline3d& out, KySiteBoolArray& flags, double a, double d, const kyrPline3d& src) {
  if (std::fabs(a) <= kTol) return false;
  out.reset();
  int n = src.numSegs();
  if (n > 1 && src.segType(n - 1) == kyrPline3d::kEmpty) --n;
  if (n < 1) return false;
  const bool closed = src.isClosed();
  auto flag = [&](int k) {
    if (k < flags.GetSize()) flags[k] = true;
  };
  Shifted cur = shiftSegment(src, 0, a, d, false);
  for (int i = 0; i < n; ++i) {
    if (i > 0 && cur.arc && std::fabs(cur.bulge) <= kTol && !cur.collapsed) setCollapsed(cur);
    if (i == 0) out.addVertexAt(0, cur.P, 0.0);
    out.setBulgeAt(i, cur.arc && !cur.collapsed ? cur.bulge : 0.0);
    out.addVertexAt(i + 1, cur.Q, 0.0);

    const bool closing = closed && i == n - 1;
    if (i + 1 >= n && !closing) break;
    Shifted next = closing ? writtenFirst(out) : shiftSegment(src, i + 1, a, d, true);
    const bool thisStraight = !cur.arc || cur.collapsed, thisArc = cur.arc;
    const bool nextStraight = !next.arc || next.collapsed, nextArc = next.arc && !next.collapsed;
    if (int(thisStraight) + int(thisArc) + int(nextStraight) + int(nextArc) == 2) {
      KyGePoint3d x;
      if (thisStraight && nextStraight) {
        const KyGeVector3d u = cur.Q - cur.P, v = next.Q - next.P;
        if (!u.isParallelTo(v, kLocalTol) && IntersectLines(cur.P, cur.Q, next.P, next.Q, x, 0)) {
          out.setPointAt(i + 1, x);
          flag(i + 1);
          if (closing) {
            out.setPointAt(0, x);
            flag(0);
          }
        }
      } else if (thisArc && nextStraight) {
        if (IntersectArcLine(cur.A, next.P, next.Q, false, x, 0)) {
          cur.bulge = moveArcEnd(cur.A, x, cur.bulge, true);
          out.setPointAt(i + 1, x);
          out.setBulgeAt(i, cur.bulge);
          flag(i + 1);
          if (closing) {
            const KyGePoint3d v0 = out.getPointAt(0);
            out.setPointAt(0, KyGePoint3d(x.x, x.y, v0.z));
            flag(0);
          }
        }
      } else if (thisStraight && nextArc) {
        if (IntersectArcLine(next.A, cur.P, cur.Q, true, x, 0)) {
          next.bulge = moveArcEnd(next.A, x, next.bulge, false);
          next.P = x;
          out.setPointAt(i + 1, x);
          out.setBulgeAt(i + 1, next.bulge);
          flag(i + 1);
          if (closing) {
            out.setPointAt(0, x);
            out.setBulgeAt(0, next.bulge);
            flag(0);
          }
        }
      } else if (IntersectArcArc(cur.A, next.A, false, x, 0)) {
        cur.bulge = moveArcEnd(cur.A, x, cur.bulge, true);
        next.bulge = moveArcEnd(next.A, x, next.bulge, false);
        next.P = x;
        out.setPointAt(i + 1, x);
        out.setBulgeAt(i, cur.bulge);
        out.setBulgeAt(i + 1, next.bulge);
        flag(i + 1);
        if (closing) {
          out.setPointAt(0, x);
          out.setBulgeAt(0, next.bulge);
          flag(0);
        }
      }
    }
    if (closing) break;
    cur = next;
    if (cur.arc && !cur.collapsed) cur.Q = cur.A.endPoint();
  }
  return true;
}

bool OffsetPlineSide(const kyrPline3d& src, double d, bool keepLonger, kyrPline3d& out) {
  kyrPline3dList plus, minus;
  src.getTrimmedOffset(d, plus, KyGe::kExtend, KyGeVector3d::kZAxis, gSiteTol);
  src.getTrimmedOffset(-d, minus, KyGe::kExtend, KyGeVector3d::kZAxis, gSiteTol);
  if (plus.GetSize() && minus.GetSize()) {
    const double lPlus = plus[0].length(), lMinus = minus[0].length();
    if (keepLonger) out = lMinus < lPlus - kTol ? plus[0] : minus[0];
    else out = lPlus >= lMinus - kTol ? minus[0] : plus[0];
    return true;
  }
  if (plus.GetSize()) out = plus[0];
  else if (minus.GetSize()) out = minus[0];
  else return false;
  return true;
}

bool FilletPlineCorners(const KyGeVector3d& normal, kyrPline3d* pline, double r, double s, double w, KySiteArcArray* arcs) {
  if (!pline || std::fabs(r) <= kTol) return false;
  if (arcs) arcs->RemoveAll();
  bool result = true;
  for (int i = 0; i < pline->numSegs(); ++i) {
    const bool closingCorner = pline->isClosed() && i == pline->numSegs() - 1;
    const int nextSeg = closingCorner ? 0 : i + 1;
    if (nextSeg >= pline->numSegs() || pline->segType(i) != kyrPline3d::kLine || pline->segType(nextSeg) != kyrPline3d::kLine)
      continue;
    const int corner = closingCorner ? 0 : i + 1;
    const KyGePoint3d P0 = pline->getPointAt(i), V = pline->getPointAt(corner);
    const KyGePoint3d P2 = pline->getPointAt((corner + 1) % pline->numVerts());
    const double phi1 = DirectionAngle(V, P0), phi2 = DirectionAngle(V, P2);
    const double l1 = PlanarDistance(V, P0), l2 = PlanarDistance(V, P2);
    if (std::fabs(DirectionAngle(P2, V) - DirectionAngle(V, P0)) <= kTol) continue;
    const double lmin = std::min(l1, l2), lmax = std::max(l1, l2);
    const KyGePoint3d A = PointAtAngle(V, phi1, lmin), B = PointAtAngle(V, phi2, lmin);
    const double theta = DirectionAngle(V, KyGePoint3d((A.x + B.x) / 2, (A.y + B.y) / 2, 0));
    const KyGePoint3d M = PointAtAngle(V, theta, lmax + w);
    double R = r;
    if (std::fabs(s) > kTol) {
      KyGePoint3d C;
      if (IntersectLines(PointAtAngle(P0, phi1 - s, w), PointAtAngle(V, phi1 - s, w), M, V, C, 0) &&
          std::fabs(DirectionAngle(C, V) - DirectionAngle(C, M)) > kTol)
        R = r + w;
    }
    const double h = std::fabs(phi2 - phi1) / 2;
    if (std::fabs(std::sin(h)) < 1e-12) continue;
    const double D = R / std::fabs(std::sin(h));
    const double t = D * std::fabs(std::cos(h));
    if (t - lmin > kTol) {
      result = false;
      continue;
    }
    const KyGePoint3d H = PointAtAngle(V, theta, D - R), K = PointAtAngle(V, phi1, t), N = PointAtAngle(V, phi2, t);
    if (H.isEqualTo(K, kLocalTol) || H.isEqualTo(N, kLocalTol)) continue;
    KyGe::ErrorCondition err = KyGe::kOk;
    KyGeCircArc3d arc;
    arc.set(K, H, N, err);
    if (err != KyGe::kOk) continue;
    if (arcs) arcs->Add(arc);
    double sigma = arc.endAng() - arc.startAng();
    if (sigma > kPi) sigma = 2 * kPi - sigma;
    double bulge = std::tan(sigma / 4);
    if ((P2 - V).angleTo(H - V, normal) > kPi) bulge = -bulge;
    pline->setPointAt(corner, N);
    if (closingCorner) pline->addVertexAt(pline->numVerts(), K, bulge);
    else pline->addVertexAt(i + 1, K, bulge);
  }
  return result;
}

namespace {
// The tangent length of radius r at the corner of the lines A-B and C-D.
double tangentLength(const KyGePoint3d& A, const KyGePoint3d& B, const KyGePoint3d& C, const KyGePoint3d& D, double r) {
  const double h = std::fabs(DirectionAngle(C, D) - DirectionAngle(B, A)) / 2;
  const double sh = std::fabs(std::sin(h));
  return sh < 1e-12 ? -1.0 : r / sh * std::fabs(std::cos(h));
}

bool codirectional(const KyGeVector3d& u, const KyGeVector3d& v) {
  return u.length() > 1e-12 && v.length() > 1e-12 && u.isCodirectionalTo(v, kLocalTol);
}

// The corner of arc segment i between straight neighbours: A-B before it, C-D after it. False when
// a neighbour is missing (end of an open polyline: *atEnd) or not straight.
bool straightNeighbours(const kyrPline3d& pline, int i, KyGePoint3d& A, KyGePoint3d& B, KyGePoint3d& C, KyGePoint3d& D,
                        bool* atEnd = nullptr) {
  const int segs = pline.numSegs(), verts = pline.numVerts();
  const bool closed = pline.isClosed();
  const int prev = i > 0 ? i - 1 : (closed ? segs - 1 : -1);
  const int next = i + 1 < segs ? i + 1 : (closed ? 0 : -1);
  if (atEnd) *atEnd = prev < 0 || next < 0;
  if (prev < 0 || next < 0 || prev == i || next == i) return false;
  if (std::fabs(pline.getBulgeAt(prev)) > kTol || std::fabs(pline.getBulgeAt(next)) > kTol) return false;
  A = pline.getPointAt(prev), B = pline.getPointAt(i);
  C = pline.getPointAt((i + 1) % verts), D = pline.getPointAt((next + 1) % verts);
  return true;
}
}  // namespace

bool SetFilletRadius(kyrPline3d* pline, double r) {
  if (!pline) return false;
  if (std::fabs(r) <= kTol) return true;
  for (int i = 0; i < pline->numSegs(); ++i) {
    if (pline->segType(i) != kyrPline3d::kArc) continue;
    KyGeCircArc3d arc;
    pline->getArcSegAt(i, arc);
    if (std::fabs(arc.radius() - r) <= kTol) continue;
    const int verts = pline->numVerts();
    KyGePoint3d A, B, C, D, X;
    if (!straightNeighbours(*pline, i, A, B, C, D)) continue;
    if (!IntersectLines(A, B, C, D, X, 0)) continue;
    if (!codirectional(B - A, X - A) || !codirectional(C - D, X - D)) continue;
    const double t = tangentLength(A, B, C, D, r);
    if (t < 0) continue;
    if (t < A.distanceTo(X) - kTol && t < D.distanceTo(X) - kTol) {
      pline->setPointAt(i, X + (A - X).normal() * t);
      pline->setPointAt((i + 1) % verts, X + (D - X).normal() * t);
      continue;
    }
    pline->removeVertexAt(i);
    const int at = i < pline->numVerts() ? i : 0;
    pline->setPointAt(at, X);
    pline->setBulgeAt(at, 0.0);
    if (i > 0) pline->setBulgeAt(i - 1, 0.0);
    --i;
  }
  return true;
}

bool RemoveFillets(kyrPline3d* pline, double r) {
  if (!pline) return false;
  if (std::fabs(r) <= kTol) return true;
  for (int i = 0; i < pline->numSegs(); ++i) {
    if (pline->segType(i) != kyrPline3d::kArc) continue;
    KyGeCircArc3d arc;
    pline->getArcSegAt(i, arc);
    if (std::fabs(arc.radius() - r) > kTol) continue;
    KyGePoint3d A, B, C, D;
    bool atEnd = false;
    if (!straightNeighbours(*pline, i, A, B, C, D, &atEnd)) {
      if (atEnd) return true;  // an end rounding ends the operation
      continue;
    }
    const double t = tangentLength(A, B, C, D, r);
    if (t < 0 || (B - A).length() < 1e-12) continue;
    const KyGePoint3d X = B + (B - A).normal() * t;
    pline->removeVertexAt(i);
    const int at = i < pline->numVerts() ? i : 0;
    pline->setPointAt(at, X);
    pline->setBulgeAt(at, 0.0);
    --i;
  }
  return true;
}

namespace {
double sign(double v) { return v < 0 ? -1.0 : 1.0; }

// Radius and sweep of a bulged segment of a chord length.
bool arcOfBulge(double bulge, double chord, double& R, double& sigma) {
  if (std::fabs(bulge) <= kTol || chord < 1e-12) return false;
  sigma = 4 * std::atan(std::fabs(bulge));
  R = chord / (2 * std::sin(sigma / 2));
  return R > 1e-12;
}
}  // namespace

int ExtractPlinePart(const kyrPline3d& src, const kyrPoint3dArray& points, const KySiteDoubleArray& bulges,
                     const KySiteDoubleArray& params, double a, double b, double c, kyrPline3d& out) {
  out.reset();
  const int nv = int(points.GetSize()), np = int(params.GetSize());
  if (a < -kTol || b < -kTol || c < -kTol || nv == 0 || np == 0 || src.numVerts() == 0) return 0;
  KyGePoint3d P, Q;
  if (!src.getPointAtDist(a, P) || !src.getPointAtDist(c, Q)) return 0;
  auto point = [&](int k) { return points[k % nv]; };
  auto chordOf = [&](int seg) { return point(seg).distanceTo(point(seg + 1)); };
  auto add = [&](int k, double bulge) { out.addVertexAt(out.numVerts(), point(k), bulge); };
  const int top = std::min(nv, np - 1);

  enum { kNone, kForward, kBackward } walk = kNone;
  int first = -1, last = -1;
  if (a < b && b < c) {
    walk = kForward;
    for (int k = 0; k < np && params[k] <= a + kTol; ++k) first = k;
    for (int k = np - 1; k >= 0 && k >= first && params[k] >= c - kTol; --k) last = k;
    if (first >= 0 && last >= 0) {
      for (int k = first; k < last; ++k) add(k, bulges[k]);
      if (last == nv) add(0, bulges[nv - 1]);
      else add(last, last < nv ? bulges[last] : 0.0);
    }
  } else if (a > b && b > c) {
    walk = kBackward;
    for (int k = top; k >= 0 && params[k] >= a - kTol; --k) first = k;
    for (int k = 0; k < first && params[k] <= c + kTol; ++k) last = k;
    if (first >= 0 && last >= 0) {
      int k = first;
      if (first == nv) {
        add(0, -bulges[nv - 1]);
        k = nv - 1;
      }
      for (; k > last; --k) add(k, -bulges[k - 1]);
      add(last, last > 0 ? -bulges[last - 1] : 0.0);
    }
  } else if (a > c && ((a < b && b > c) || (a > b && b < c))) {
    walk = kForward;
    for (int k = 0; k < np && params[k] <= a + kTol; ++k) first = k;
    int below = -1;
    for (int k = 0; k < first && params[k] < c - kTol; ++k) below = k;
    if (first >= 0 && below >= 0) {
      last = below + 1;
      for (int k = first; k < nv; ++k) add(k, bulges[k]);
      for (int k = 0; k <= last; ++k) add(k, bulges[k % nv]);
    }
  } else if (a < c && ((a < b && b > c) || (a > b && b < c))) {
    walk = kBackward;
    int atOrBelow = -1;
    for (int k = 0; k < np && params[k] <= a + kTol; ++k) atOrBelow = k;
    first = atOrBelow + 1;
    for (int k = top; k >= 0; --k)
      if (params[k] <= c + kTol) {
        last = k;
        break;
      }
    if (atOrBelow >= 0 && last >= 0 && first <= nv) {
      for (int k = first; k >= 1; --k) add(k, -bulges[k - 1]);
      add(0, -bulges[nv - 1]);
      for (int k = nv - 1; k >= last && k >= 1; --k) add(k, -bulges[k - 1]);
    } else {
      first = last = -1;
    }
  }
  if (walk == kNone || first < 0 || last < 0 || out.numVerts() < 2) {
    out.reset();
    out.addVertexAt(0, P, 0.0);
    out.addVertexAt(1, Q, 0.0);
    return 2;
  }

  bool startArc = false, endArc = false;
  double startR = 0.0, endR = 0.0, startBulge = 0.0, endBulge = 0.0;
  if (std::fabs(params[std::min(first, np - 1)] - a) > kTol) {
    out.setPointAt(0, P);
    const int seg = walk == kForward ? first : first - 1;
    if (seg >= 0 && seg < nv) {
      double R = 0, sigma = 0;
      startBulge = bulges[seg];
      if (arcOfBulge(startBulge, chordOf(seg), R, sigma)) {
        const double phi = (a - params[seg]) / R;
        out.setBulgeAt(0, walk == kForward ? sign(startBulge) * std::tan((sigma - phi) / 4) : -sign(startBulge) * std::tan(phi / 4));
        startArc = true;
        startR = R;
      }
    }
  }
  if (std::fabs(params[std::min(last, np - 1)] - c) > kTol) {
    const int n = out.numVerts();
    out.setPointAt(n - 1, Q);
    const int seg = walk == kForward ? last - 1 : last;
    if (seg >= 0 && seg < nv && seg + 1 < np) {
      double R = 0, sigma = 0;
      endBulge = bulges[seg];
      if (arcOfBulge(endBulge, chordOf(seg), R, sigma)) {
        const double phi = walk == kForward ? (params[seg + 1] - c) / R : (params[seg + 1] - c) / R;
        out.setBulgeAt(n - 2, walk == kForward ? sign(endBulge) * std::tan((sigma - phi) / 4) : -sign(endBulge) * std::tan(phi / 4));
        endArc = true;
        endR = R;
      }
    }
  }
  if (startArc && endArc && out.numVerts() == 2)
    out.setBulgeAt(0, sign(out.getBulgeAt(0)) * std::tan(std::fabs(c - a) / (4 * startR)));
  (void)endR;
  return out.numVerts();
}

int ExtractPlinePartByPoints(const kyrPline3d& src, const kyrPoint3dArray& points, const KySiteDoubleArray& bulges,
                             const KySiteDoubleArray& params, const KyGePoint3d& start, const KyGePoint3d& middle,
                             const KyGePoint3d& end, kyrPline3d& out) {
  double a = 0, b = 0, c = 0;
  if (!src.getDistAtPoint(start, a, kLocalTol) || !src.getDistAtPoint(middle, b, kLocalTol) ||
      !src.getDistAtPoint(end, c, kLocalTol))
    return 0;
  if (a < -kTol || b < -kTol || c < -kTol) return 0;
  if (src.isClosed() && params.GetSize() && src.numVerts() && end.isEqualTo(src.getPointAt(0), kLocalTol) &&
      std::fabs(c) <= kTol && a > c && b > c)
    c = params[params.GetSize() - 1];
  return ExtractPlinePart(src, points, bulges, params, a, b, c, out);
}

namespace {
double entryLength(const KyrEntityGeometry& e) {
  if (const KyGeCircArc3d* arc = e.geometryType() == kKyrCircArc ? e.circArc() : nullptr)
    return arc->radius() * (arc->endAng() - arc->startAng());
  if (const KyGeLineSeg3d* line = e.geometryType() == kKyrLine ? e.line() : nullptr)
    return line->startPoint().distanceTo(line->endPoint());
  return 0.0;
}

// The point's place on the entry's own curve as a fraction of it.
double fractionOn(const KyrEntityGeometry& e, const KyGePoint3d& p) {
  const KyGeCurve3d* curve = e.asCurve();
  if (!curve) return 0.0;
  KyGeInterval interval;
  curve->getInterval(interval);
  const double span = interval.upperBound() - interval.lowerBound();
  return span > 1e-12 ? (curve->paramOf(p) - interval.lowerBound()) / span : 0.0;
}
}  // namespace

int SplitPlineAtSelfIntersections(const kyrPline3d& pline, kyrPline3dList& out) {
  out.RemoveAll();
  KyrGeomEntArray entries;
  const int n = PlineToGeometries(pline, entries);
  if (n == 0) return 0;
  std::vector<double> len(static_cast<size_t>(n)), cum(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    len[size_t(k)] = entryLength(entries[k]);
    cum[size_t(k)] = len[size_t(k)] + (k ? cum[size_t(k - 1)] : 0.0);
  }
  std::vector<double> positions;
  const bool closed = pline.isClosed();
  for (int j = 0; j < n; ++j)
    for (int k = j + 2; k < n; ++k) {
      if (closed && j == 0 && k == n - 1) continue;
      kyrPoint3dArray points;
      if (!entries[j].intersectBy(entries[k], points)) continue;
      for (int64_t m = 0; m < points.GetSize(); ++m) {
        positions.push_back(fractionOn(entries[j], points[m]) * len[size_t(j)] + (j ? cum[size_t(j - 1)] : 0.0));
        positions.push_back(fractionOn(entries[k], points[m]) * len[size_t(k)] + cum[size_t(k - 1)]);
      }
    }
  if (positions.empty()) return 0;
  positions.push_back(0.0);
  positions.push_back(cum.back());
  std::stable_sort(positions.begin(), positions.end());
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  DecomposePline(pline, points, bulges, params);
  for (size_t k = 0; k + 1 < positions.size(); ++k) {
    const double p = positions[k], q = positions[k + 1];
    kyrPline3d piece;
    ExtractPlinePart(pline, points, bulges, params, p, p + (q - p) / 2, q, piece);
    out.Add(piece);
  }
  return int(out.GetSize());
}
