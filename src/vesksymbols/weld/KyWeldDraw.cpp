// The weld seam's picture: per segment the working range between the trimmed corners, then
// passes of series along it with their base-line pieces and marks.
#include <algorithm>
#include <cmath>

#include "KyWeld.h"
#include "boundform/KyBandMath.h"
#include "boundform/KyBoundForm.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "polyline/KyPlineGeometry.h"

namespace {

using namespace kyband;

// A segment of the weld being placed that would carry more marks than this is drawn plain.
constexpr double kPreviewMarks = 500.0;

struct WeldDraw {
  IKyGeometryBuilder* builder = nullptr;
  const kyrPline3d* path = nullptr;
  KyWeldSides sides;
  kyrPline3d left, right;
  KyJoinedVertices leftJoined, rightJoined;
  int type = 0, f = 0, v = 0, segments = 0;
  double h = 0, d = 0, p = 0, w = 0, SL = 0, SP = 0, SI = 0, g = 0;
  bool thick = false, visible = true, preview = false;

  int sideOf(int j) const { return sides.GetSize() == 0 ? 0 : (j < sides.GetSize() && sides[j] != 0 ? 1 : 0); }
  static bool flag(const KyJoinedVertices& joined, int j) { return j < joined.GetSize() && joined[j]; }
  int prevSegment(int j) const { return j > 0 ? j - 1 : (path->isClosedLogically() ? segments - 1 : -1); }
  int nextSegment(int j) const { return j + 1 < segments ? j + 1 : (path->isClosedLogically() ? 0 : -1); }

  // The crossing of the segment [a, b] with path segment k, when one exists.
  bool crossSegment(int k, const KyGePoint3d& a, const KyGePoint3d& b, const KyGeVector3d* along, KyGePoint3d& out) const;
  void segment(int j);
};

bool WeldDraw::crossSegment(int k, const KyGePoint3d& a, const KyGePoint3d& b, const KyGeVector3d* along, KyGePoint3d& out) const {
  if (k < 0) return false;
  if (path->segType(k) == kyrPline3d::kLine) {
    const KyGePoint3d s = path->getPointAt(k), e = path->getPointAt((k + 1) % path->numVerts());
    if (along && (s - e).angleTo(*along) >= kPi / 2) return false;
    return intersectLines(s, e, a, b, out, kySegmentSegment);
  }
  KyGeCircArc3d arc;
  return KyDirectedArcAt(*path, k, arc) && intersectCurveWithSegment(arc, a, b, out);
}

void WeldDraw::segment(int j) {
  const kyrPline3d::SegType kind = path->segType(j);
  if (kind != kyrPline3d::kLine && kind != kyrPline3d::kArc) return;
  const int s = sideOf(j);
  const double phi = s == 0 ? kPi / 2 : -kPi / 2;
  const int prev = prevSegment(j), next = nextSegment(j);
  const int sp = prev < 0 ? 1 - s : sideOf(prev);
  const int sn = next < 0 ? s : sideOf(next);
  const KyJoinedVertices& hatchFlags = s == 0 ? leftJoined : rightJoined;
  const kyrPline3d& hatchOffset = s == 0 ? left : right;
  const bool oneSide = type <= 8;
  const bool line = kind == kyrPline3d::kLine;
  const KyGePoint3d P0 = path->getPointAt(j), P1 = path->getPointAt((j + 1) % path->numVerts());

  KyGeCircArc3d arc;
  double R = 1.0, bulge = path->getBulgeAt(j), t0 = 0.0, t1 = 0.0;
  KyGePoint3d Z, D = P0, E = P1;
  const double alpha = dirAngle(P0, P1);
  if (line) {
    const KyGeVector3d along = E - D;
    auto trim = [&](int vertex, bool start) {
      KyGePoint3d& moved = start ? D : E;
      if (oneSide) {
        if (!flag(hatchFlags, vertex)) return;
        KyGePoint3d K = start ? P0 : P1;
        if ((start ? sp : sn) == s) {
          K = hatchOffset.getPointAt(vertex);
        } else {
          const KyGeVector3d dir = start ? along : -along;
          KyGePoint3d x;
          if (crossSegment(start ? prev : next, polar(D, alpha + phi, d), polar(E, alpha + phi, d), &dir, x)) K = x;
        }
        KyGePoint3d foot;
        if (intersectLines(K, polar(K, alpha + phi, 10), D, E, foot, kyLineSegment)) moved = foot;
        return;
      }
      for (const auto* side : {&leftJoined, &rightJoined}) {
        if (!flag(*side, vertex)) continue;
        const KyGePoint3d K = (side == &leftJoined ? left : right).getPointAt(vertex);
        KyGePoint3d foot;
        if (intersectLines(K, polar(K, alpha + kPi / 2, 10), D, E, foot, kyLineSegment)) moved = foot;
      }
    };
    trim(j, true);
    trim(j + 1, false);
  } else {
    if (!KyDirectedArcAt(*path, j, arc)) return;
    R = arc.radius();
    Z = arc.center();
    auto radial = [&](const KyGePoint3d& K, double reach, bool start) {
      KyGePoint3d x;
      if (!intersectCurveWithSegment(arc, polar(K, dirAngle(Z, K), reach), Z, x)) return;
      if (start) {
        D = x;
        t0 = arcAngleBetween(arc, P0, D);
      } else {
        E = x;
        t1 = arcAngleBetween(arc, P1, E);
      }
    };
    auto trim = [&](int vertex, bool start) {
      const double reach = (start ? 2 : 10) * d;
      if (oneSide) {
        if (!flag(hatchFlags, vertex)) return;
        KyGePoint3d K = start ? P0 : P1;
        if ((start ? sp : sn) == s) {
          K = hatchOffset.getPointAt(vertex);
        } else {
          double r = std::fabs(sgn(bulge) - sgn(phi)) < kEps ? R - d : R + d;
          if (r < 0) r = kEps;
          KyGeCircArc3d shifted(Z, arc.normal(), arc.refVec(), r, arc.startAng(), arc.endAng());
          const int k = start ? prev : next;
          KyGePoint3d x;
          if (k >= 0 && path->segType(k) == kyrPline3d::kLine) {
            if (intersectCurveWithSegment(shifted, path->getPointAt(k), path->getPointAt((k + 1) % path->numVerts()), x)) K = x;
          } else if (KyGeCircArc3d other; k >= 0 && KyDirectedArcAt(*path, k, other)) {
            int count = 0;
            KyGePoint3d a, b;
            if (shifted.intersectWith(other, count, a, b) && count > 0) K = count > 1 ? b : a;
          }
        }
        radial(K, reach, start);
        return;
      }
      if (flag(leftJoined, vertex)) radial(left.getPointAt(vertex), reach, start);
      if (flag(rightJoined, vertex)) radial(right.getPointAt(vertex), reach, start);
    };
    trim(j, true);
    trim(j + 1, false);
  }
  const double len = line ? planar(D, E) : std::fabs((arc.endAng() - t1) - (arc.startAng() + t0)) * R;

  if (preview && p > kEps && len / p > kPreviewMarks) {
    if (line)
      builder->addLineSeg(KyGeLineSeg3d(P0, P1), -1);
    else
      builder->addCircArc(arc, -1);
    return;
  }

  // The position: a point on a straight segment, the working arc's start angle on an arc.
  KyGePoint3d pos = D;
  double ws = line ? 0.0 : arc.startAng();
  auto advance = [&](double t) {
    if (line)
      pos = polar(pos, alpha, t);
    else
      ws += t / R;
  };
  auto at = [&]() { return line ? pos : arc.evalPoint(ws); };
  const double bulgeSign = line ? 1.0 : sgn(bulge);
  auto addArcPiece = [&](double from, double sweep) {
    KyGeCircArc3d piece(Z, arc.normal(), arc.refVec(), R, from, from + sweep), flat;
    arcToXYArc(flat, piece, sweep);
    builder->addArc(flat.center(), flat.radius(), flat.startAng(), flat.endAng(), KyGeVector3d::kZAxis, -1);
  };
  auto mark = [&]() {
    const KyGePoint3d Q = at();
    KyGePoint3d Q2 = line ? polar(Q, alpha, w) : arc.evalPoint(ws + w / R);
    double gamma = line ? alpha : dirAngle(Q, Q2);
    auto hatchSide = [&](const KyGePoint3d& X, double t) {
      if (!line && (f == 0 || f == 2)) return polar(X, dirAngle(Z, X), -t * bulgeSign * sgn(phi));
      return polar(X, gamma + phi, t);
    };
    auto otherSide = [&](const KyGePoint3d& X, double t) {
      if (!line && (f == 0 || f == 2)) return polar(X, dirAngle(Z, X), t * bulgeSign * sgn(phi));
      return polar(X, gamma - phi, t);
    };
    switch (f) {
      case 0: builder->addLine(thick ? hatchSide(Q, h) : Q, hatchSide(Q, d), 0.0, -1); break;
      case 1:
        builder->addLine(thick ? hatchSide(Q, h) : Q, hatchSide(Q2, d), 0.0, -1);
        builder->addLine(thick ? hatchSide(Q2, h) : Q2, hatchSide(Q, d), 0.0, -1);
        break;
      case 2: builder->addLine(otherSide(Q, d), hatchSide(Q, d), 0.0, -1); break;
      default:
        builder->addLine(hatchSide(Q, d), otherSide(Q2, d), 0.0, -1);
        builder->addLine(otherSide(Q, d), hatchSide(Q2, d), 0.0, -1);
        break;
    }
  };

  const bool even = type % 2 == 0;
  double c = 0.0;
  bool first = true, marksOn = true;
  while (c < len - kEps) {
    const double before = c;
    const double rem = len - c;
    bool last = false;
    double L = rem, beta = 0.0;
    if (SL < rem - kEps) {
      L = SL;
      beta = SL / R;
    } else {
      last = true;
      beta = line ? 0.0 : std::fabs(arc.endAng() - (first ? ws + t0 : ws));
    }
    const double x = v == 0 ? len : L;
    const int n = p > kEps ? int(x / p) : 0;
    const double m = std::max(0.0, (x - p * (n - 1) - w) / 2);
    if (visible) {
      if (!even && first) {
        if (line)
          builder->addLine(P0, P1, 0.0, -1);
        else
          builder->addCircArc(arc, -1);
      } else if (even) {
        if (line) {
          if (first)
            builder->addLine(P0, polar(P0, alpha, planar(P0, D) + L), 0.0, -1);
          else if (last)
            builder->addLine(pos, P1, 0.0, -1);
          else
            builder->addLine(pos, polar(pos, alpha, L), 0.0, -1);
        } else {
          addArcPiece(ws, first ? t0 + beta : beta);
        }
      }
    }
    if (first && !line) ws += t0;
    first = false;
    advance(m);
    c += m;
    if (v == 0) {
      for (int k = 0; k < n; ++k) {
        mark();
        advance(p);
      }
      c = len;
      break;
    }
    for (int k = 0; k < n; ++k) {
      if (v != 3 || marksOn) mark();
      const double step = k + 1 < n ? p : w;
      advance(step);
      c += step;
    }
    advance(m + g);
    c += m + g;
    if (v == 3) marksOn = !marksOn;
    // Sizes that make a pass consume nothing would never reach the end of the segment.
    if (c - before <= 1e-9) break;
  }
  if (even && visible) {
    const double e = c - len;
    if (e >= -kEps && e < SP - kEps) {
      if (line) {
        builder->addLine(polar(P1, alpha, -0.1 * SP), P1, 0.0, -1);
      } else {
        KyGeCircArc3d tail(Z, arc.normal(), arc.refVec(), R, arc.endAng() - 0.1 * SP / R, arc.endAng());
        builder->addCircArc(tail, -1);
      }
    }
  }
}

}  // namespace

HRESULT CKyWeld::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  builder->getGeometry().RemoveAll();
  if (m_path.numVerts() == 0) return S_FALSE;
  const int c0 = builder->getGeometry().GetSize();
  builder->setColor(0xFC000000);
  builder->setLineWeight(-4);
  // Type 0 and types no path sets draw the plain polyline.
  if (m_weldType < 1 || m_weldType > 16) return CKyPolylineBasedEntity::onDraw(builder);

  WeldDraw weld;
  weld.builder = builder;
  weld.path = &m_path;
  GetHatchSides(weld.sides);
  weld.type = m_weldType;
  weld.f = (m_weldType - 1) / 4;
  weld.v = (m_weldType - 1) % 4;
  weld.preview = ID().IsNull();
  weld.visible = GetBaseLineVisibility();
  const double s = getScale();
  weld.h = GetBaseLineThickness() * s * 0.5;
  weld.thick = weld.h > kEps;
  const double hs = weld.thick ? weld.h : 0.0;
  double bigCrossHalf = GetBigCrossHalfHeight() * s, bigCrossPitch = GetBigCrossPitch() * s;
  weld.SL = GetSeriesLength() * s;
  if (weld.f == 3 && weld.thick) {
    bigCrossHalf += weld.h;
    bigCrossPitch += 2 * weld.h;
    weld.SL += 2 * weld.h;
  }
  const double heights[] = {GetSmallNotchHeight() * s, GetSmallCrossHeight() * s, GetBigNotchHalfHeight() * s, bigCrossHalf};
  const double pitches[] = {GetNotchPitch() * s, GetSmallCrossPitch() * s, GetNotchPitch() * s, bigCrossPitch};
  weld.d = heights[weld.f] + (weld.f == 3 ? 0.0 : hs);
  weld.p = pitches[weld.f];
  weld.w = weld.f == 1 ? GetSmallCrossHeight() * s : weld.f == 3 ? 2 * bigCrossHalf : 0.0;
  weld.SP = GetSpaceLength() * s;
  weld.SI = GetSeriesInterval() * s;
  weld.g = weld.v == 2 ? weld.SI : weld.SP;

  const bool closed = m_path.isClosedLogically();
  const int flags = m_path.numVerts() + (closed ? 1 : 0);
  for (KyJoinedVertices* joined : {&weld.leftJoined, &weld.rightJoined}) {
    joined->SetSize(flags);
    for (int k = 0; k < flags; ++k) (*joined)[k] = false;
  }
  offsetPolyline(weld.left, weld.leftJoined, kPi / 2, weld.d, m_path);
  offsetPolyline(weld.right, weld.rightJoined, -kPi / 2, weld.d, m_path);
  weld.segments = closed ? m_path.numVerts() : m_path.numVerts() - 1;
  for (int j = 0; j < weld.segments; ++j) weld.segment(j);
  if (builder->getGeometry().GetSize() == c0) return CKyPolylineBasedEntity::onDraw(builder);
  return S_OK;
}
