// The bound form's picture: the base line, then per segment the band's elements and its outer
// edge, or one hatch for the hatch bands; the preview is the base and outer lines only.
#include <cmath>

#include "KyBandMath.h"
#include "KyBoundForm.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "polyline/KyPlineGeometry.h"

namespace {

using namespace kyband;


// One drawing call's state: the base and outer lines, the joined corners and the counter.
struct BandDraw {
  IKyGeometryBuilder* builder = nullptr;
  kyrPline3d base, outer;
  KyJoinedVertices joined;
  double sigma = kPi / 2, h = 0.0, p = 0.0;
  int32_t drawId = 1;
  int n = 0;  // base vertices

  int32_t next() { return drawId++; }
  bool isJoined(int j) const { return j < joined.GetSize() && joined[j]; }
  KyGePoint3d outerAt(int j) const { return outer.getPointAt(j < outer.numVerts() ? j : 0); }

  // The base arc of segment i with its sweep along the path.
  bool arcAt(int i, KyGeCircArc3d& arc) const { return KyDirectedArcAt(base, i, arc); }

  void dashLine(int i);
  void dashArc(int i);
  void outerEdge(int i);
  void hatchBand(int type, double angleDeg);
};

// The perpendicular through F(j) against the segment [n0, o]: the foot replaces pt when it is nearer o.
void trimLineEnd(const KyGePoint3d& f, double a, const KyGePoint3d& s, const KyGePoint3d& e, const KyGePoint3d& o,
                 const KyGePoint3d& current, KyGePoint3d& pt) {
  KyGePoint3d foot;
  if (!intersectLines(f, polar(f, a, 1.0), s, e, foot, kyLineSegment)) return;
  if (planar(foot, o) < planar(current, o)) pt = foot;
}

void BandDraw::dashLine(int i) {
  const int e = (i + 1) % n;
  const KyGePoint3d s0 = base.getPointAt(i), s1 = base.getPointAt(e);
  KyGePoint3d N = s0, O = s1;
  const double d = dirAngle(s0, s1);
  if (isJoined(i)) trimLineEnd(outerAt(i), d + sigma, s0, s1, O, N, N);
  if (isJoined(i + 1)) {
    KyGePoint3d o = O;
    trimLineEnd(outerAt(i + 1), d + sigma, s0, s1, O, N, o);
    O = o;
  }
  const double L = planar(N, O);
  const int count = p > kEps ? int(L / p) : 0;
  N = polar(N, d, (L - count * p) / 2);
  for (int k = 0; k <= count; ++k) {
    builder->addLine(N, polar(N, d + sigma, h), 0.0, next());
    N = polar(N, d, p);
  }
}

// Where the ray from the arc's centre through f, prolonged by extra, crosses the arc.
bool crossingBeyond(const KyGeCircArc3d& arc, const KyGePoint3d& f, double extra, KyGePoint3d& out) {
  const KyGePoint3d c = arc.center();
  const KyGePoint3d far = polar(f, dirAngle(c, f), extra);
  return intersectCurveWithSegment(arc, far, c, out);
}

void BandDraw::dashArc(int i) {
  KyGeCircArc3d arc;
  if (!arcAt(i, arc)) return;
  const double bulge = base.getBulgeAt(i);
  const double R = arc.radius();
  double start = arc.startAng(), end = arc.endAng();
  KyGePoint3d x;
  if (isJoined(i) && crossingBeyond(arc, outerAt(i), 2 * h, x)) start += arcAngleBetween(arc, arc.startPoint(), x);
  if (isJoined(i + 1) && crossingBeyond(arc, outerAt(i + 1), 10 * h, x)) end -= arcAngleBetween(arc, arc.endPoint(), x);
  if (end < start) return;
  const double L = (end - start) * R;
  const int count = p > kEps ? int(L / p) : 0;
  double t = start + (L - count * p) / 2 / R;
  const double towards = -h * sgn(sigma) * sgn(bulge);
  for (int k = 0; k <= count; ++k) {
    const KyGePoint3d N = arc.evalPoint(t);
    builder->addLine(N, polar(N, dirAngle(arc.center(), N), towards), 0.0, next());
    t += p / R;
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
  if (!arcAt(i, arc)) return;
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
      band.p = band.h * GetElPitchFactor();
      break;
    case BF_WATER_ISOLATION: band.h = GetLineWidth() * s; break;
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
    if (m_nType == BF_DASHBAND) {
      if (kind == kyrPline3d::kLine)
        band.dashLine(i);
      else
        band.dashArc(i);
    }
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
