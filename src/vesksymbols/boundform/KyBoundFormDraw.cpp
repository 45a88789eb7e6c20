// The bound form's picture: the base line, then per segment the band's elements and its outer
// edge, or one hatch for the hatch bands; the preview is the base and outer lines only.
#include <algorithm>
#include <cmath>

#include "KyBandMath.h"
#include "KyBoundForm.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "polyline/KyPlineGeometry.h"

namespace {

using namespace kyband;


// The usable part of one segment: a straight range from N to O, or an arc between two angles;
// positions are lengths from its start.
struct Range {
  bool line = true;
  KyGePoint3d N, O;
  double d = 0.0;  // direction of a straight range
  KyGeCircArc3d arc;
  double a0 = 0.0, a1 = 0.0, R = 1.0, L = 0.0, bulge = 0.0;

  KyGePoint3d at(double s) const { return line ? polar(N, d, s) : arc.evalPoint(a0 + s / R); }
  // The direction of travel at s.
  double dirAt(double s) const {
    if (line) return d;
    const KyGePoint3d q = at(s);
    return dirAngle(arc.center(), q) + (arc.normal().z >= 0 ? kPi / 2 : -kPi / 2);
  }
};

// One drawing call's state: the base and outer lines, the joined corners and the counter.
struct BandDraw {
  IKyGeometryBuilder* builder = nullptr;
  kyrPline3d base, outer;
  KyJoinedVertices joined;
  double sigma = kPi / 2, h = 0.0, p = 0.0;
  double radiusFactor = 0.0, pitchFactor = 0.0;
  int32_t drawId = 1;
  int n = 0;  // base vertices

  int32_t next() { return drawId++; }
  bool isJoined(int j) const { return j < joined.GetSize() && joined[j]; }
  KyGePoint3d outerAt(int j) const { return outer.getPointAt(j < outer.numVerts() ? j : 0); }

  // The working range of segment i between the perpendiculars of its joined corners.
  bool range(int i, Range& r) const;
  bool halfWidthArc(int i, KyGeCircArc3d& arc) const;
  KyGePoint3d halfAt(int j) const { return half.getPointAt(j < half.numVerts() ? j : 0); }
  bool waterproof = false;
  void dashes(const Range& r);
  void insulation(int i, const Range& r);
  void waterproofing(int i, const Range& r);

  // Waterproofing: the half-width line, the dash and space lengths carried over vertices.
  kyrPline3d half;
  double dash = 0.0, space = 0.0, rd = 0.0, rs = 0.0;
  void outerEdge(int i);
  void hatchBand(int type, double angleDeg);
};

// The perpendicular through f against the segment [s, e]: the foot replaces pt when it is nearer o.
void trimLineEnd(const KyGePoint3d& f, double a, const KyGePoint3d& s, const KyGePoint3d& e, const KyGePoint3d& o,
                 const KyGePoint3d& current, KyGePoint3d& pt) {
  KyGePoint3d foot;
  if (!intersectLines(f, polar(f, a, 1.0), s, e, foot, kyLineSegment)) return;
  if (planar(foot, o) < planar(current, o)) pt = foot;
}

// Where the ray from the arc's centre through f, prolonged by extra, crosses the arc.
bool crossingBeyond(const KyGeCircArc3d& arc, const KyGePoint3d& f, double extra, KyGePoint3d& out) {
  const KyGePoint3d c = arc.center();
  const KyGePoint3d far = polar(f, dirAngle(c, f), extra);
  return intersectCurveWithSegment(arc, far, c, out);
}

// The waterproofing's arc halfway across the band: the half-width line's own arc between two
// joined corners, else the base arc moved by half the width, ended at the half-width line's
// vertex of each joined corner.
bool BandDraw::halfWidthArc(int i, KyGeCircArc3d& arc) const {
  if (isJoined(i) && isJoined(i + 1)) return KyDirectedArcAt(half, i, arc);
  const double bulge = base.getBulgeAt(i);
  const double radius = arc.radius() + (sgn(bulge) == sgn(sigma) ? -h / 2 : h / 2);
  if (radius <= kEps) return false;
  const KyGeCircArc3d moved(arc.center(), arc.normal(), arc.refVec(), radius, arc.startAng(), arc.endAng());
  const KyGePoint3d c = moved.center();
  const KyGePoint3d a = isJoined(i) ? halfAt(i) : moved.startPoint();
  const KyGePoint3d b = isJoined(i + 1) ? halfAt(i + 1) : moved.endPoint();
  double sweep = bulge > 0 ? dirAngle(c, b) - dirAngle(c, a) : dirAngle(c, a) - dirAngle(c, b);
  if (sweep < 0) sweep += 2 * kPi;
  if ((a - c).isZeroLength()) return false;
  arc = KyGeCircArc3d(c, moved.normal(), (a - c).normal(), radius, 0.0, sweep);
  return true;
}

bool BandDraw::range(int i, Range& r) const {
  const int e = (i + 1) % n;
  r.bulge = base.getBulgeAt(i);
  if (base.segType(i) == kyrPline3d::kLine) {
    const KyGePoint3d s0 = base.getPointAt(i), s1 = base.getPointAt(e);
    r.line = true;
    r.N = s0;
    r.O = s1;
    r.d = dirAngle(s0, s1);
    if (isJoined(i)) trimLineEnd(outerAt(i), r.d + sigma, s0, s1, r.O, r.N, r.N);
    if (isJoined(i + 1)) {
      KyGePoint3d o = r.O;
      trimLineEnd(outerAt(i + 1), r.d + sigma, s0, s1, r.O, r.N, o);
      r.O = o;
    }
    r.L = planar(r.N, r.O);
    return true;
  }
  if (!KyDirectedArcAt(base, i, r.arc)) return false;
  if (waterproof && !halfWidthArc(i, r.arc)) return false;
  r.line = false;
  r.R = r.arc.radius();
  r.a0 = r.arc.startAng();
  r.a1 = r.arc.endAng();
  // Trim angles from the arc's own ends to where the rays through the corners cross it.
  double t0 = 0.0, t1 = 0.0;
  KyGePoint3d x;
  if (isJoined(i) && crossingBeyond(r.arc, outerAt(i), 2 * h, x)) t0 = arcAngleBetween(r.arc, r.arc.startPoint(), x);
  if (isJoined(i + 1) && crossingBeyond(r.arc, outerAt(i + 1), 10 * h, x)) t1 = arcAngleBetween(r.arc, r.arc.endPoint(), x);
  // The dashes' line meets the base line's own corner ray first.
  if (waterproof && isJoined(i) && crossingBeyond(r.arc, base.getPointAt(i), 0.75 * h, x))
    t0 = arcAngleBetween(r.arc, r.arc.startPoint(), x);
  if (waterproof && isJoined(i + 1) && crossingBeyond(r.arc, base.getPointAt(e), 0.75 * h, x))
    t1 = arcAngleBetween(r.arc, r.arc.endPoint(), x);
  r.a0 += t0;
  r.a1 -= t1;
  r.L = std::max(0.0, (r.a1 - r.a0) * r.R);
  r.N = r.at(0.0);
  r.O = r.at(r.L);
  return true;
}

void BandDraw::dashes(const Range& r) {
  const int count = p > kEps ? int(r.L / p) : 0;
  double s = (r.L - count * p) / 2;
  for (int k = 0; k <= count; ++k, s += p) {
    const KyGePoint3d N = r.at(s);
    if (r.line)
      builder->addLine(N, polar(N, r.d + sigma, h), 0.0, next());
    else
      builder->addLine(N, polar(N, dirAngle(r.arc.center(), N), -h * sgn(sigma) * sgn(r.bulge)), 0.0, next());
  }
}

// One end of a straight insulation range at a joined corner: the loop that rounds the corner and
// how far the wave starts (or ends) away from the corner.
struct InsulationCorner {
  bool loop = false;    // the corner keeps a loop of the wave (the band lies inside the corner)
  bool pieces = false;  // corner pieces are drawn
  double trim = 0.0;
  bool haveT = false;   // the fillet's far point was found
  KyGePoint3d G, A, Q, P1, P2, T;
  KyGeVector3d V, along;
};

// The direction of travel of a directed arc at its point q.
KyGeVector3d arcTangentAt(const KyGeCircArc3d& arc, const KyGePoint3d& q) {
  const KyGeVector3d radial = q - arc.center();
  if (radial.isZeroLength()) return KyGeVector3d::kXAxis;
  const KyGeVector3d t(-radial.y, radial.x, 0.0);
  return (arc.normal().z >= 0 ? t : -t).normal();
}

// Loops of radius K touching the base line and the outer edge in turn, joined by their tangents.
void BandDraw::insulation(int i, const Range& r) {
  const double K = h * radiusFactor;
  const int segments = base.isClosedLogically() ? n : n - 1;
  const int e = (i + 1) % n;
  // The corner of vertex j seen from this segment: start (at its first vertex) or end.
  auto corner = [&](int j, bool start) {
    InsulationCorner c;
    if (!isJoined(j)) return c;
    const int other = start ? (i > 0 ? i - 1 : (base.isClosedLogically() ? segments - 1 : -1)) : (i + 1 < segments ? i + 1 : (base.isClosedLogically() ? 0 : -1));
    if (other < 0) return c;
    KyGeVector3d t0, t1, o0, o1;
    segmentEndTangents(base, i, kEps, kEps, t0, t1);
    segmentEndTangents(base, other, kEps, kEps, o0, o1);
    const KyGeVector3d along = start ? t0 : t1;
    c.along = along;
    const KyGePoint3d B = base.getPointAt(start ? i : e), F = outerAt(start ? i : j);
    if ((F - B).isZeroLength()) return c;
    c.V = (F - B).normal();
    double phi = along.angleTo(c.V);
    if (phi > kPi / 2) phi = kPi - phi;
    // The turn from the incoming to the outgoing tangent, counter-clockwise.
    const KyGeVector3d in = start ? o1 : t1, out = start ? t0 : o0;
    double turn = std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
    if (turn < 0) turn += 2 * kPi;
    const bool away = (turn > kPi && sigma > 0) || (turn < kPi && sigma < 0);
    c.loop = !away;
    if (phi <= kPi / 8 || K <= kEps) return c;
    const double dist = K / std::fabs(std::sin(kPi - phi));
    c.G = away ? F - c.V * dist : B + c.V * dist;
    c.A = away ? c.G + c.V * K : c.G - c.V * K;
    const KyGeVector3d across(-c.V.y, c.V.x, 0);
    c.P1 = c.G + across * K;
    c.P2 = c.G - across * K;
    const double d1 = (c.P1 - KyGePoint3d::kOrigin).dotProduct(along), d2 = (c.P2 - KyGePoint3d::kOrigin).dotProduct(along);
    c.Q = start ? (d1 > d2 ? c.P1 : c.P2) : (d1 < d2 ? c.P1 : c.P2);
    // The foot of the loop's side on the outer edge (away) or on the base line.
    const KyGePoint3d s0 = away ? outerAt(i) : base.getPointAt(i), s1 = away ? outerAt(i + 1) : base.getPointAt(e);
    KyGePoint3d Z;
    KyGeVector3d tau = KyGeVector3d::kXAxis;
    KyGeCircArc3d against;
    if (r.line) {
      if (intersectLines(c.Q, c.Q + c.V, s0, s1, Z, kyLineLine)) {
        c.trim = planar(away ? F : B, Z);
        if (!(s1 - s0).isZeroLength()) tau = (s1 - s0).normal();
      }
    } else if (KyDirectedArcAt(away ? outer : base, i, against) &&
               intersectCurveWithSegment(against, c.Q - c.V * (2 * h), c.Q + c.V * (2 * h), Z)) {
      c.trim = against.radius() * arcAngleBetween(against, away ? F : B, Z);
      tau = arcTangentAt(against, Z);
    }
    const KyGeVector3d ref = away ? c.V : -c.V;
    const double psi = foldAngle((start ? tau : -tau).angleTo(ref));
    const double rounding = r.line ? K : 0.97 * K;
    if (std::fabs(std::sin(psi / 2)) > 1e-12) c.trim += rounding * std::fabs(std::cos(psi / 2)) / std::fabs(std::sin(psi / 2));
    c.pieces = true;
    return c;
  };
  InsulationCorner first = corner(i, true), last = corner(i + 1, false);
  const bool startLoop = first.loop, endLoop = last.loop;
  double pitch = h * pitchFactor;
  int count = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const double half = startLoop != endLoop ? pitch / 2 : 0.0;
    const double A = r.L + half - first.trim - last.trim;
    count = pitch > kEps ? int(A / pitch + 1e-9) : 0;
    const double rem = A - count * pitch;
    if (rem > kEps && count > 0) pitch += rem / count;
    if (count == 0 && rem > pitch / 2) {
      count = 1;
      pitch = rem;
    }
  }
  if (startLoop && endLoop && count > 0) ++count;
  if (count == 0 || K <= kEps) return;
  // The sweep from a circle's contact point to where the tangent line leaves it.
  const KyGePoint3d c0(0, K, 0), c1(pitch / 2, h - K, 0);
  const KyGePoint3d mid((c0.x + c1.x) / 2, (c0.y + c1.y) / 2, 0);
  const double delta = planar(c0, mid);
  const double c = std::clamp(delta > kEps ? K / delta : 1.0, -1.0, 1.0);
  const double theta = dirAngle(c0, c1) - std::acos(c) + kPi / 2;
  const double side = sgn(sigma);
  // An arc about centre from local angle a to local angle b (local: 0 along travel, +pi/2 to the band).
  auto arcPiece = [&](const KyGePoint3d& centre, double dir, double a, double b) {
    const double w0 = dir + side * a, w1 = dir + side * b;
    builder->addArc(centre, K, std::min(w0, w1), std::max(w0, w1), KyGeVector3d::kZAxis, next());
  };
  auto onCircle = [&](const KyGePoint3d& centre, double dir, double a) { return polar(centre, dir + side * a, K); };
  // The loop about the corner and its fillet into the line it meets.
  auto cornerPieces = [&](InsulationCorner& k, bool start) {
    if (!k.pieces) return;
    const KyGeVector3d qa = k.Q - k.G, aa = k.A - k.G;
    double between = std::atan2(qa.x * aa.y - qa.y * aa.x, qa.x * aa.x + qa.y * aa.y);
    if (between < 0) between += 2 * kPi;
    const double turnBy = between < kPi ? between - kPi / 4 : between + kPi / 4;
    const double a0 = std::atan2(qa.y, qa.x) + turnBy;
    const KyGePoint3d M = polar(k.G, a0, K);
    KyGeCircArc3d loop;
    KyGe::ErrorCondition err = KyGe::kOk;
    loop.set(k.Q, M, k.A, err);
    if (err != KyGe::kOk) return;
    builder->addCircArc(loop, next());
    const bool away = !k.loop;
    KyGePoint3d Z, T;
    if (r.line) {
      const KyGeVector3d t = (r.O - r.N).isZeroLength() ? KyGeVector3d::kXAxis : (r.O - r.N).normal();
      const KyGePoint3d s0 = away ? r.N : outerAt(i), s1 = away ? r.O : outerAt(i + 1);
      if (!intersectLines(k.Q, k.Q + k.V, s0, s1, Z, kyLineLine)) return;
      T = start ? Z + t * K : Z - t * K;
    } else {
      // On arcs the feet are crossings with the arc the loop's side meets.
      KyGeCircArc3d against = r.arc;
      if (!away && !KyDirectedArcAt(outer, i, against)) return;
      const KyGeVector3d reach = k.V * (2 * h);
      if (!intersectCurveWithSegment(against, k.Q - reach, k.Q + reach, Z)) return;
      const KyGePoint3d from = start ? k.Q + k.along * K : k.Q - k.along * K;
      if (!intersectCurveWithSegment(against, from, away ? from - reach : from + reach, T)) return;
    }
    k.T = T;
    k.haveT = true;
    const double rounding = r.line ? K : 0.97 * K;
    kyrPline3d fillet;
    for (const KyGePoint3d& p : {k.Q, Z, T}) fillet.addVertex(p);
    if (!filletPolylineCorners(KyGeVector3d::kZAxis, &fillet, rounding, 0.0, 0.0, nullptr) || fillet.numVerts() < 4) return;
    KyGeCircArc3d round;
    if (!KyDirectedArcAt(fillet, 1, round)) return;
    builder->addCircArc(round, next());
    const KyGePoint3d near = planar(k.Q, round.startPoint()) < planar(k.Q, round.endPoint()) ? round.startPoint() : round.endPoint();
    builder->addLine(k.Q, near, 0.0, next());
  };
  cornerPieces(first, true);
  cornerPieces(last, false);
  double s = 0.0;
  if (first.trim > kEps) {
    // On an arc a loop starts half a pitch before the fillet's far point.
    const double toT = !r.line && first.haveT ? r.R * arcAngleBetween(r.arc, r.N, first.T) : first.trim;
    s = startLoop ? toT - pitch / 2 : first.trim;
  }
  for (int k = 0; k < count; ++k) {
    const bool openStart = startLoop && k == 0, openEnd = endLoop && k == count - 1;
    const double dir = r.dirAt(s);
    const KyGePoint3d N = r.at(s);
    const KyGePoint3d lower = polar(N, dir + sigma, K);
    if (!openStart) arcPiece(lower, dir, -kPi / 2, -kPi / 2 + theta);
    const double su = s + pitch / 2;
    const double dirU = r.dirAt(su);
    const KyGePoint3d U = polar(r.at(su), dirU + sigma, h);
    const KyGePoint3d upper = polar(U, dirU - sigma, K);
    arcPiece(upper, dirU, openEnd ? kPi / 2 : kPi / 2 - theta, openStart ? kPi / 2 : kPi / 2 + theta);
    if (!openStart) builder->addLine(onCircle(lower, dir, -kPi / 2 + theta), onCircle(upper, dirU, kPi / 2 + theta), 0.0, next());
    const double sn = s + pitch;
    if (!openEnd) {
      const double dirN = r.dirAt(sn);
      const KyGePoint3d nextLower = polar(r.at(sn), dirN + sigma, K);
      arcPiece(nextLower, dirN, -kPi / 2 - theta, -kPi / 2);
      builder->addLine(onCircle(upper, dirU, kPi / 2 - theta), onCircle(nextLower, dirN, -kPi / 2 - theta), 0.0, next());
    }
    s = sn;
  }
}

// A thick dashed line inside the band: dashes and spaces run on across vertices, and a filled
// triangle closes each joined corner that a dash crosses.
void BandDraw::waterproofing(int i, const Range& r) {
  const double w = h;
  // The point of the dashes' line at position s of the range.
  auto mid = [&](double s) { return r.line ? polar(r.at(s), r.d + sigma, w / 2) : r.at(s); };
  auto cornerDistance = [&](double s, int j) {
    const KyGePoint3d v = halfAt(j);
    return r.line ? planar(mid(s), v) : r.R * arcAngleBetween(r.arc, r.at(s), v);
  };
  auto patch = [&](double s, int j) {
    const KyGePoint3d N = r.at(s), B = base.getPointAt(j % n), F = outerAt(j);
    if (r.line) {
      const KyGePoint3d pts[] = {N, planar(N, B) > kEps ? B : polar(N, r.d + sigma, w), F, N};
      drawFilledOutline(builder, pts, 4, next());
      return;
    }
    const double out = (w / 2) * sgn(sigma) * sgn(r.bulge);
    const double radial = dirAngle(r.arc.center(), N);
    const KyGePoint3d a = polar(N, radial, -out), far = planar(N, F) > planar(N, B) ? F : B;
    const KyGePoint3d pts[] = {a, far, polar(N, radial, out), a};
    drawFilledOutline(builder, pts, 4, next());
  };
  const double L = r.L;
  auto fit = [&](double pos, double x) { return L - pos - x <= kEps ? L - pos : x; };
  auto none = [](double x) { return std::fabs(x) <= kEps; };
  const bool closed = base.isClosedLogically();
  double pos = 0.0;
  while (L - pos > kEps) {
    const double before = pos;
    if (!none(rs) && isJoined(i)) {
      if (rs >= L - kEps) {
        rs -= L;
        break;
      }
      rs -= cornerDistance(pos, i);
    }
    pos += rs;
    rs = 0.0;
    if (i == 0 && closed && none(pos)) rd = dash;
    double piece = 0.0;
    if (none(rd)) {
      piece = fit(pos, dash);
      rd = dash - piece;
    } else {
      if (isJoined(i)) {
        patch(pos, i);
        rd = std::max(0.0, rd - cornerDistance(pos, i));
      }
      piece = fit(pos, rd);
      rd -= piece;
    }
    kyrPline3d stroke;
    stroke.addVertex(mid(pos), r.line ? 0.0 : std::tan(piece / r.R / 4) * (r.arc.normal().z >= 0 ? 1.0 : -1.0));
    stroke.addVertex(mid(pos + piece));
    stroke.setConstantWidth(w);
    drawWidePolyline(builder, stroke);
    pos += piece;
    if (!none(rd) && isJoined(i + 1)) {
      patch(pos, i + 1);
      rd = std::max(0.0, rd - cornerDistance(pos, i + 1));
    }
    const double gap = fit(pos, space);
    if (none(rd)) rs = space - gap;
    pos += gap;
    if (!none(rs) && !none(gap) && isJoined(i + 1)) rs = std::max(0.0, rs - cornerDistance(pos, i + 1));
    // Dash and space lengths of nothing would never reach the end of the range.
    if (pos - before <= 1e-9) break;
  }
}

void BandDraw::outerEdge(int i) {
  const int e = (i + 1) % n;
  if (base.segType(i) == kyrPline3d::kLine) {
    const KyGePoint3d s0 = base.getPointAt(i), s1 = base.getPointAt(e);
    const double d = dirAngle(s0, s1);
    const KyGePoint3d a = isJoined(i) ? outerAt(i) : polar(s0, d + sigma, h);
    KyGePoint3d b = isJoined(i + 1) ? outerAt(i + 1) : polar(s1, d + sigma, h);
    if (planar(s0, s1) <= 0.0) b = a;
    builder->addLine(a, b, 0.0, next());
    return;
  }
  KyGeCircArc3d arc;
  if (!KyDirectedArcAt(base, i, arc)) return;
  if (isJoined(i) && isJoined(i + 1)) {
    KyGeCircArc3d o;
    if (KyDirectedArcAt(outer, i, o)) builder->addCircArc(o, next());
    return;
  }
  const double bulge = base.getBulgeAt(i);
  const double r = arc.radius() + (sgn(bulge) == sgn(sigma) ? -h : h);
  if (r <= 0.0) return;
  KyGeCircArc3d shifted(arc.center(), arc.normal(), arc.refVec(), r, arc.startAng(), arc.endAng());
  const KyGePoint3d a = isJoined(i) ? outerAt(i) : shifted.startPoint();
  const KyGePoint3d b = isJoined(i + 1) ? outerAt(i + 1) : shifted.endPoint();
  const double sweep = arcSweepBetween(shifted, a, b);
  const KyGePoint3d c = shifted.center();
  KyGeCircArc3d rebuilt(c, shifted.normal(), (a - c).normal(), r, 0.0, sweep);
  KyGeCircArc3d flat;
  arcToXYArc(flat, rebuilt, 0.0);
  builder->addArc(flat.center(), flat.radius(), flat.startAng(), flat.endAng(), KyGeVector3d::kZAxis, next());
}

void BandDraw::hatchBand(int type, double angleDeg) {
  closeBandOutline(base, outer, joined, sigma, h);
  kyrPline3d region;
  const int nb = base.numVerts();
  const bool closed = base.isClosedLogically();
  for (int j = 0; j < nb; ++j) region.addVertex(base.getPointAt(j), base.getBulgeAt(j));
  if (closed) region.addVertex(base.getPointAt(0), 0.0);
  const int no = outer.numVerts();
  for (int j = no - 1; j >= 1; --j) region.addVertex(outer.getPointAt(j), -outer.getBulgeAt(j - 1));
  if (closed) region.addVertex(outer.getPointAt(0), 0.0);
  region.setClosed(true);
  if (type == BF_BOUND_HATCH)
    ensureBoundHatchPattern();
  else
    ensureGroundBorderPattern();
  builder->addHatch(region, type == BF_BOUND_HATCH ? L"BoundHatch" : L"GroundBorder", angleDeg * kPi / 180 - kPi / 4, p / 4.5, 2,
                    0xFA000000, 0.0, next());
}

}  // namespace

HRESULT CKyBoundForm::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  builder->getGeometry().RemoveAll();
  builder->setColor(0xFC000000);
  builder->setLineWeight(-4);
  BandDraw band;
  band.builder = builder;
  if (!copyWorkPolyline(m_path, band.base)) return S_FALSE;
  builder->addPolyline(band.base, band.next());
  const bool preview = m_nPreview != 0 || ID().IsNull();
  const double s = getScale();
  band.sigma = m_nSide == 0 ? kPi / 2 : -kPi / 2;
  band.n = band.base.numVerts();
  double angle = 0.0;
  switch (m_nType) {
    case BF_DASHBAND:
      band.h = GetDashHeight() * s;
      band.p = GetDashPitch() * s;
      break;
    case BF_HEAT_ISOLATION:
      band.h = GetElHeight() * s;
      band.pitchFactor = GetElPitchFactor();
      band.radiusFactor = GetElRadiusFactor();
      band.p = band.h * band.pitchFactor;
      break;
    case BF_WATER_ISOLATION:
      band.waterproof = true;
      band.h = GetLineWidth() * s;
      band.dash = GetDashLength() * s;
      band.space = GetSpaceLength() * s;
      break;
    case BF_BOUND_HATCH:
      band.h = GetHatchDashHeight() * s;
      band.p = GetHatchDashPitch() * s;
      angle = GetHatchDashAngle();
      break;
    case BF_GROUND_BORDER:
      band.h = GetBorderDashHeight() * s;
      band.p = GetBorderDashPitch() * s;
      angle = GetBorderDashAngle();
      break;
    default: break;
  }
  const bool closed = band.base.isClosedLogically();
  band.joined.SetSize(band.n + (closed ? 1 : 0));
  for (int j = 0; j < band.joined.GetSize(); ++j) band.joined[j] = false;
  if (m_nType == BF_WATER_ISOLATION) {
    if (!offsetPolyline(band.half, band.joined, band.sigma, band.h / 2, band.base)) band.half = band.base;
    for (int j = 0; j < band.joined.GetSize(); ++j) band.joined[j] = false;
  }
  if (!offsetPolyline(band.outer, band.joined, band.sigma, band.h, band.base)) band.outer = band.base;
  if (preview) {
    builder->addPolyline(band.outer, band.next());
    return S_OK;
  }
  if (m_nType == BF_BOUND_HATCH || m_nType == BF_GROUND_BORDER) {
    band.hatchBand(m_nType, angle);
    return S_OK;
  }
  if (m_nType < BF_DASHBAND || m_nType > BF_WATER_ISOLATION) return S_OK;
  const int segments = closed ? band.n : band.n - 1;
  for (int i = 0; i < segments; ++i) {
    const kyrPline3d::SegType kind = band.base.segType(i);
    if (kind != kyrPline3d::kLine && kind != kyrPline3d::kArc) continue;
    Range r;
    if (!band.range(i, r)) continue;
    if (m_nType == BF_DASHBAND) band.dashes(r);
    if (m_nType == BF_HEAT_ISOLATION) band.insulation(i, r);
    if (m_nType == BF_WATER_ISOLATION) band.waterproofing(i, r);
    band.outerEdge(i);
  }
  return S_OK;
}

// ---- helpers shared with the weld seams ----

bool copyWorkPolyline(const kyrPline3d& source, kyrPline3d& out) {
  out.reset();
  const int n = source.numVerts();
  for (int j = 0; j < n; ++j) {
    const KyGePoint3d pt = source.getPointAt(j);
    const int last = out.numVerts() - 1;
    if (last >= 0) {
      const KyGePoint3d q = out.getPointAt(last);
      if (std::fabs(q.x - pt.x) <= kEps && std::fabs(q.y - pt.y) <= kEps && std::fabs(q.z - pt.z) <= kEps) out.removeVertexAt(last);
    }
    out.addVertex(pt, source.getBulgeAt(j));
    out.setNormalAt(out.numVerts() - 1, KyGeVector3d::kZAxis);
  }
  out.setClosed(source.isClosedLogically());
  return out.numVerts() >= 2;
}

double foldAngle(double x) {
  if (x > kPi) x = std::fabs(x - 2 * kPi);
  if (x < -kPi) x = std::fabs(x + 2 * kPi);
  return std::fabs(x);
}

double arcAngleBetween(const KyGeCircArc3d& arc, const KyGePoint3d& p, const KyGePoint3d& q) {
  const KyGePoint3d c = arc.center();
  return foldAngle(dirAngle(c, q) - dirAngle(c, p));
}

double arcSweepBetween(const KyGeCircArc3d& arc, const KyGePoint3d& p, const KyGePoint3d& q) {
  const KyGePoint3d ctr = arc.center();
  auto full = [](double a) { return a < 0 ? a + 2 * kPi : a; };
  const double c = full(dirAngle(ctr, p)), e = full(dirAngle(ctr, q));
  double r = std::fabs(e - c);
  const bool clockwise = arc.normal().z < 0;
  if ((clockwise && c < e) || (!clockwise && c > e)) r = 2 * kPi - r;
  return r;
}

KyGeCircArc3d& arcToXYArc(KyGeCircArc3d& out, const KyGeCircArc3d& arc, double sweep) {
  const double a0 = dirAngle(arc.center(), arc.startPoint());
  if (std::fabs(sweep) <= kEps) sweep = arc.endAng();
  const double a1 = arc.normal().z >= 0 ? a0 + sweep : a0 - sweep;
  out.set(arc.center(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, arc.radius(), std::min(a0, a1), std::max(a0, a1));
  return out;
}

void drawWidePolyline(IKyGeometryBuilder* builder, const kyrPline3d& pline) {
  kyrPoint3dArray points;
  kyrDoubleArray bulges;
  for (int j = 0; j < pline.numVerts(); ++j) {
    points.Add(pline.getPointAt(j));
    bulges.Add(pline.getBulgeAt(j));
  }
  double w0 = 0.0, w1 = 0.0;
  pline.getWidthsAt(0, w0, w1);
  builder->addWidePolyline(points, bulges, w0, -1);
}

void drawFilledOutline(IKyGeometryBuilder* builder, const KyGePoint3d* points, int n, int32_t drawId) {
  kyrPline3d outline(points, n, KyGeVector3d::kZAxis, false);
  builder->addFilledOutline(outline, 0.0, 0.0, false, 0xFA000000, drawId);
}
