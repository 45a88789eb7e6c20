// Joined offsets of a path, connecting arcs where offset pieces do not meet, and corner fillets.
#include <cmath>

#include "KyPlineGeometry.h"
#include "kyrcore/kyrplane2d.h"
#include "module/VeskModuleTol.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const KyGeTol kLocalTol(1e-4, 1e-4);

double signOf(double v) { return v >= 0 ? 1.0 : -1.0; }

// Vertices go in without the equal-point check of addVertex: a collapsed piece is 1e-4 long.
void appendVertex(kyrPline3d& pline, const KyGePoint3d& p) {
  pline.addVertexAt(pline.numVerts(), p);
  pline.setNormalAt(pline.numVerts() - 1, KyGeVector3d::kZAxis);
}
void insertVertex(kyrPline3d& pline, int i, const KyGePoint3d& p, double bulge) {
  pline.addVertexAt(i, p, bulge);
  pline.setNormalAt(i, KyGeVector3d::kZAxis);
}

// One offset piece: a line A-B, or a directed arc with its bulge.
struct Piece {
  bool valid = false;
  bool arc = false;
  bool collapsed = false;
  KyGePoint3d a, b;
  KyGeCircArc3d circle;
  double bulge = 0.0;
};

// The radius an arc of bulge g and radius r gets in an offset by d at angle a; collapsed when it vanishes.
double offsetRadius(double r, double g, double a, double d, bool& collapsed) {
  collapsed = false;
  if (signOf(g) != signOf(a)) return r + d;
  collapsed = !(r - d - 1e-4 > 1e-4);
  return r - d;
}

Piece straightPiece(const KyGePoint3d& start, const KyGePoint3d& end, double a, double d) {
  Piece piece;
  piece.valid = true;
  const double h = angle2d(start, end);
  piece.a = polar2d(start, h + a, d);
  piece.b = polar2d(end, h + a, d);
  return piece;
}

// A collapsed arc stands as the line from its centre to its centre + (1e-4, 0, 0).
Piece collapsedPiece(const KyGePoint3d& centre) {
  Piece piece;
  piece.valid = true;
  piece.collapsed = true;
  piece.a = centre;
  piece.b = centre + KyGeVector3d(1e-4, 0, 0);
  return piece;
}

Piece arcPiece(const KyGeCircArc3d& arc) {
  Piece piece;
  piece.valid = true;
  piece.arc = true;
  piece.circle = arc;
  piece.bulge = KyBulgeOfArc(arc);
  piece.a = arc.startPoint();
  piece.b = arc.endPoint();
  return piece;
}

// Segment i of p offset by d at angle a.
Piece offsetPiece(const kyrPline3d& p, int i, double a, double d) {
  const kyrPline3d::SegType type = p.segType(i);
  if (type == kyrPline3d::kLine) return straightPiece(p.getPointAt(i), p.getPointAt((i + 1) % p.numVerts()), a, d);
  KyGeCircArc3d arc;
  if (type != kyrPline3d::kArc || !KyDirectedArcAt(p, i, arc)) return Piece();
  bool collapsed = false;
  const double r = offsetRadius(arc.radius(), p.getBulgeAt(i), a, d, collapsed);
  // A collapsing arc keeps its centre only: the piece from there to a point 1e-4 away.
  if (collapsed) return collapsedPiece(arc.center());
  arc.setRadius(r);
  return arcPiece(arc);
}

// Q's own segment 0, as already offset (the next piece of the closing vertex).
Piece ownPiece(const kyrPline3d& q) {
  KyGeCircArc3d arc;
  if (KyDirectedArcAt(q, 0, arc)) return arcPiece(arc);
  Piece piece;
  piece.valid = q.numVerts() > 1;
  piece.a = q.getPointAt(0);
  piece.b = q.getPointAt(1);
  return piece;
}

// The angular shift of an arc end moved from old to x, in (-pi, pi].
double shiftOf(const KyGePoint3d& centre, const KyGePoint3d& old, const KyGePoint3d& x) {
  double delta = angle2d(centre, old) - angle2d(centre, x);
  if (delta > kPi) delta -= 2 * kPi;
  if (delta < -kPi) delta += 2 * kPi;
  return delta;
}
void moveArcEnd(Piece& piece, const KyGePoint3d& x) {
  const double delta = shiftOf(piece.circle.center(), piece.circle.endPoint(), x);
  const double s = piece.circle.startAng(), e = piece.circle.endAng();
  piece.circle.setAngles(s, piece.bulge > 0 ? e - delta : e + delta);
  piece.bulge = KyBulgeOfArc(piece.circle);
  piece.b = x;
}
void moveArcStart(Piece& piece, const KyGePoint3d& x) {
  const double delta = shiftOf(piece.circle.center(), piece.circle.startPoint(), x);
  const double s = piece.circle.startAng(), e = piece.circle.endAng();
  piece.circle.setAngles(piece.bulge > 0 ? s - delta : s + delta, e);
  piece.bulge = KyBulgeOfArc(piece.circle);
  piece.a = x;
}

// Joins the current piece (ending at vertex i + 1 of q) with the next one at their intersection.
void joinPieces(kyrPline3d& q, KyJoinedVertices& joined, int i, Piece& cur, Piece& next, bool wrap) {
  const bool curArc = cur.arc && !cur.collapsed, nextArc = next.arc && !next.collapsed;
  KyGePoint3d x;
  if (!curArc && !nextArc) {
    if (KyGeLine3d(cur.a, cur.b).isParallelTo(KyGeLine3d(next.a, next.b), kLocalTol)) return;
    if (!IntersectLinear(cur.a, cur.b, next.a, next.b, x, kyLineLine)) return;
  } else if (curArc && !nextArc) {
    if (!IntersectArcLine(cur.circle, next.a, next.b, false, x, kyLineLine)) return;
    moveArcEnd(cur, x);
    q.setBulgeAt(i, cur.bulge);
  } else if (!curArc) {
    if (!IntersectArcLine(next.circle, cur.a, cur.b, true, x, kyLineLine)) return;
    moveArcStart(next, x);
    q.setBulgeAt(i + 1, next.bulge);
    if (wrap) q.setBulgeAt(0, next.bulge);
  } else {
    if (!IntersectArcs(cur.circle, next.circle, false, x, kyLineLine)) return;
    moveArcEnd(cur, x);
    moveArcStart(next, x);
    q.setBulgeAt(i, cur.bulge);
    q.setBulgeAt(i + 1, next.bulge);
    if (wrap) q.setBulgeAt(0, next.bulge);
  }
  q.setPointAt(i + 1, x);
  if (i + 1 < joined.GetSize()) joined[i + 1] = true;
  if (!wrap) return;
  KyGePoint3d first = q.getPointAt(0);
  first.x = x.x;
  first.y = x.y;
  q.setPointAt(0, first);
  if (joined.GetSize() > 0) joined[0] = true;
}

// The end point of P's segment p (or start of segment i) shifted as the offset shifts it.
KyGePoint3d offsetEnd(const kyrPline3d& p, int seg, bool atEnd, double a, double d) {
  const KyGePoint3d s = p.getPointAt(seg), e = p.getPointAt((seg + 1) % p.numVerts());
  KyGeCircArc3d arc;
  if (std::fabs(p.getBulgeAt(seg)) <= 1e-4 || !KyDirectedArcAt(p, seg, arc)) return polar2d(atEnd ? e : s, angle2d(s, e) + a, d);
  bool collapsed = false;
  arc.setRadius(std::fabs(offsetRadius(arc.radius(), p.getBulgeAt(seg), a, d, collapsed)));
  return atEnd ? arc.endPoint() : arc.startPoint();
}

}  // namespace

bool OffsetPlineJoined(kyrPline3d& q, KyJoinedVertices& joined, double a, double d, const kyrPline3d& p) {
  if (std::fabs(a) <= 1e-4) return false;
  q.reset();
  int n = p.numSegs();
  if (n > 1 && p.segType(n - 1) == kyrPline3d::kEmpty) --n;
  const bool closed = p.isClosed();
  Piece next;
  for (int i = 0; i < n; ++i) {
    Piece cur = (i == 0 || !next.valid) ? offsetPiece(p, i, a, d) : next;
    if (!cur.valid) {
      next = Piece();
      if (i + 1 < n) next = offsetPiece(p, i + 1, a, d);
      continue;
    }
    if (i == 0) appendVertex(q, cur.a);
    q.setBulgeAt(i, cur.arc && !cur.collapsed ? cur.bulge : 0.0);
    appendVertex(q, cur.b);
    const bool wrap = i == n - 1 && closed;
    next = Piece();
    if (wrap)
      next = ownPiece(q);
    else if (i < n - 1)
      next = offsetPiece(p, i + 1, a, d);
    if (next.valid && !cur.collapsed) joinPieces(q, joined, i, cur, next, wrap);
  }
  return true;
}

bool AddRoundJoins(const kyrPline3d& p, kyrPline3d& q, const KyJoinedVertices& joined, double a, double d) {
  const int n = p.numSegs();
  const bool closed = p.isClosed();
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if ((i < joined.GetSize() && joined[i]) || (i == 0 && !closed)) continue;
    const int prev = i == 0 ? n - 1 : i - 1;
    const double gp = p.getBulgeAt(prev), gi = p.getBulgeAt(i);
    if (std::fabs(gp) <= 1e-4 && std::fabs(gi) <= 1e-4) continue;
    if (q.segType(k + prev) == kyrPline3d::kEmpty || q.segType(k + i) == kyrPline3d::kEmpty) continue;
    const KyGePoint3d e = offsetEnd(p, prev, true, a, d);
    if (std::fabs(gp) > 1e-4 && std::fabs(q.getBulgeAt(k + prev)) <= 1e-4) q.setBulgeAt(k + prev, gp);
    const KyGePoint3d s = offsetEnd(p, i, false, a, d);
    if (std::fabs(gi) > 1e-4 && std::fabs(q.getBulgeAt(k + i)) <= 1e-4) q.setBulgeAt(k + i, gi);
    // The third point lies between E and S on the circle of radius d about the vertex, so the arc
    // joins the two offset pieces round the outside of the corner.
    const KyGePoint3d v = p.getPointAt(i);
    KyGeVector3d mid = (e - v).normal() + (s - v).normal();
    const double dir = mid.isZeroLength() ? angle2d(v, e) - a : std::atan2(mid.y, mid.x);
    const double bulge = KYRGeomMakeArc(e, polar2d(v, dir, d), s);
    if (bulge == 0.0) return false;
    q.setPointAt(k + i, s);
    insertVertex(q, k + i, e, bulge);
    ++k;
  }
  if (closed) return true;
  insertVertex(q, 0, p.getPointAt(0), 0.0);
  appendVertex(q, p.getPointAt(p.numVerts() - 1));
  return true;
}

bool FilletPlineCorners(const KyGeVector3d& normal, kyrPline3d* pline, double r, double s, double e, KyCircArcArray* arcs) {
  if (!pline || std::fabs(r) <= 1e-4) return false;
  if (arcs) {
    arcs->SetSize(0);
    arcs->FreeExtra();
  }
  kyrPline3d& p = *pline;
  bool result = true;
  int n = p.numSegs();
  for (int i = 0; i < n; ++i) {
    double rr = r;
    if (p.segType(i) != kyrPline3d::kLine) continue;
    const int nv = p.numVerts();
    const KyGePoint3d start = p.getPointAt(i), corner = p.getPointAt((i + 1) % nv);
    const double th1 = angle2d(corner, start), l1 = distance2d(corner, start);
    const bool wrap = i == n - 1 && p.isClosed();
    if (i >= n - 1 && !wrap) break;
    const int j = wrap ? 0 : i + 1;
    if (p.segType(j) != kyrPline3d::kLine) continue;
    const KyGePoint3d w = p.getPointAt((j + 1) % nv);
    const double th2 = angle2d(corner, w), l2 = distance2d(corner, w);
    if (std::fabs(angle2d(w, corner) - angle2d(corner, start)) <= 1e-4) continue;
    const double shorter = std::min(l1, l2), longer = std::max(l1, l2);
    const KyGePoint3d a1 = polar2d(corner, th1, shorter), a2 = polar2d(corner, th2, shorter);
    const KyGePoint3d m((a1.x + a2.x) / 2, (a1.y + a2.y) / 2, 0.0);
    const double beta = angle2d(corner, m);
    const KyGePoint3d far = polar2d(m, beta, longer + e);
    if (std::fabs(s) > 1e-4) {
      KyGePoint3d x;
      if (IntersectLinear(far, corner, polar2d(start, th1 - s, e), polar2d(corner, th1 - s, e), x, kyLineLine) &&
          DirectionsDiffer(far, corner, x))
        rr = r + e;
    }
    const double delta = std::fabs(th2 - th1);
    const double c = rr / std::fabs(std::sin(delta / 2));
    const double t = c * std::fabs(std::cos(delta / 2));
    if (t - shorter > 1e-4) {
      result = false;
      continue;
    }
    const KyGePoint3d middle = polar2d(corner, beta, c - rr), t1 = polar2d(corner, th1, t), t2 = polar2d(corner, th2, t);
    if (middle.isEqualTo(t1, kLocalTol) || middle.isEqualTo(t2, kLocalTol)) continue;
    KyGe::ErrorCondition err = KyGe::kOk;
    KyGeCircArc3d arc;
    arc.set(t1, middle, t2, err);
    if (err != KyGe::kOk) continue;
    if (arcs) arcs->Add(arc);
    const double phi = (w - corner).angleTo(middle - corner, normal);
    const double sign = phi > kPi ? -1.0 : 1.0;
    double sweep = arc.endAng() - arc.startAng();
    if (sweep > kPi) sweep = 2 * kPi - sweep;
    const double bulge = sign * std::tan(sweep / 4);
    if (wrap) {
      p.setPointAt(0, t2);
      insertVertex(p, p.numVerts(), t1, bulge);
    } else {
      p.setPointAt(i + 1, t2);
      insertVertex(p, i + 1, t1, bulge);
    }
    n = p.numSegs();
  }
  return result;
}
