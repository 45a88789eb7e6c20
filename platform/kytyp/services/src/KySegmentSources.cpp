// Hands the vertex data of input segments on to the result pieces of the polygon work: the clipper
// knows nothing of it, so each result segment finds the input segment it lies on afterwards.
#include <algorithm>
#include <cmath>

#include "KyPolygonKernel.h"

namespace kyrpoly {
namespace {

// A result segment lies on an input segment when its ends and middle are this close to it
// (drawing units): well above the clipper's grid, well below any wall or drawing detail.
constexpr double kOnTol = 1e-5;
// The same for a chord the arc restoring left as it was: it leaves its arc by up to the sagitta.
constexpr double kChordTol = kMaxSagitta + kOnTol;

// One result segment with its points and parameters: 0 at its start, 1 at its end.
class SegGeom {
 public:
  explicit SegGeom(const Seg2& s) : m_seg(s) {
    m_arc = arcOf(s, m_cx, m_cy, m_r, m_a0, m_sweep);
    m_length = m_arc ? m_r * std::fabs(m_sweep) : std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
  }
  bool isArc() const { return m_arc; }
  double length() const { return m_length; }
  double sweep() const { return m_sweep; }

  KyGePoint2d pointAt(double t) const {
    if (t <= 0) return m_seg.a;
    if (t >= 1) return m_seg.b;
    if (m_arc) return KyGePoint2d(m_cx + m_r * std::cos(m_a0 + m_sweep * t), m_cy + m_r * std::sin(m_a0 + m_sweep * t));
    return KyGePoint2d(m_seg.a.x + (m_seg.b.x - m_seg.a.x) * t, m_seg.a.y + (m_seg.b.y - m_seg.a.y) * t);
  }

  // The parameter of the point's projection; points a little before the start come out negative.
  double paramOf(const KyGePoint2d& p) const {
    if (m_arc) {
      constexpr double kTwoPi = 2 * 3.14159265358979323846;
      double a = std::atan2(p.y - m_cy, p.x - m_cx) - m_a0;
      if (m_sweep < 0) a = -a;
      a = std::fmod(std::fmod(a, kTwoPi) + kTwoPi, kTwoPi);
      if (a > (std::fabs(m_sweep) + kTwoPi) / 2) a -= kTwoPi;
      return a / std::fabs(m_sweep);
    }
    const double dx = m_seg.b.x - m_seg.a.x, dy = m_seg.b.y - m_seg.a.y, l2 = dx * dx + dy * dy;
    return l2 > 0 ? ((p.x - m_seg.a.x) * dx + (p.y - m_seg.a.y) * dy) / l2 : 0;
  }

 private:
  Seg2 m_seg;
  bool m_arc = false;
  double m_cx = 0, m_cy = 0, m_r = 0, m_a0 = 0, m_sweep = 0, m_length = 0;
};

}  // namespace

void SegmentSources::add(const kyrPline3d* pline) {
  if (!pline) return;
  const int n = pline->numVerts(), segs = pline->numSegs();
  for (int i = 0; i < segs && n > 1; ++i) {
    Source s{segOf(*pline, i), pline->getVertexData(i), pline->getRVertexData(i), 0, 0, 0, 0};
    double cx, cy, r, a0, sweep;
    if (arcOf(s.seg, cx, cy, r, a0, sweep)) {
      s.minx = cx - r, s.miny = cy - r, s.maxx = cx + r, s.maxy = cy + r;
    } else {
      s.minx = std::min(s.seg.a.x, s.seg.b.x), s.miny = std::min(s.seg.a.y, s.seg.b.y);
      s.maxx = std::max(s.seg.a.x, s.seg.b.x), s.maxy = std::max(s.seg.a.y, s.seg.b.y);
    }
    m_anyData = m_anyData || s.data != 0 || s.rdata != 0;
    m_sources.push_back(s);
  }
}

const SegmentSources::Source* SegmentSources::sourceUnder(const KyGePoint2d& p0, const KyGePoint2d& mid, const KyGePoint2d& p1,
                                                          double tol) const {
  for (const Source& s : m_sources) {
    if (mid.x < s.minx - tol || mid.x > s.maxx + tol || mid.y < s.miny - tol || mid.y > s.maxy + tol) continue;
    if (distToSeg(s.seg, mid) <= tol && distToSeg(s.seg, p0) <= tol && distToSeg(s.seg, p1) <= tol) return &s;
  }
  return nullptr;
}

void SegmentSources::carryTo(kyrPline3d& piece) const {
  if (!m_anyData || piece.numVerts() < 2) return;
  const int n = piece.numVerts(), segs = piece.numSegs();
  kyrPline3d out(piece);
  out.reset();  // keeps the polyline's normal
  struct Part {
    double t0;
    uint32_t data;
    double rdata;
  };
  for (int i = 0; i < segs; ++i) {
    const SegGeom g(segOf(piece, i));
    // Cut where an input segment starts or ends on this one: the data may change there.
    std::vector<double> cuts{0.0, 1.0};
    if (g.length() > kOnTol) {
      const Seg2 s = segOf(piece, i);
      for (const Source& src : m_sources)
        for (const KyGePoint2d& e : {src.seg.a, src.seg.b}) {
          if (distToSeg(s, e) > kOnTol) continue;
          const double t = g.paramOf(e);
          if (!std::isfinite(t)) continue;
          if (t * g.length() > kOnTol && (1 - t) * g.length() > kOnTol) cuts.push_back(t);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return (b - a) * g.length() <= kOnTol; }), cuts.end());
    if (cuts.back() < 1.0) cuts.back() = 1.0;  // unique keeps the first of a close pair
    std::vector<Part> parts;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double t0 = cuts[k], t1 = cuts[k + 1];
      const KyGePoint2d p0 = g.pointAt(t0), mid = g.pointAt((t0 + t1) / 2), p1 = g.pointAt(t1);
      const Source* src = sourceUnder(p0, mid, p1, kOnTol);
      if (!src) src = sourceUnder(p0, mid, p1, kChordTol);
      const uint32_t data = src ? src->data : 0u;
      const double rdata = src ? src->rdata : 0.0;
      if (!parts.empty() && parts.back().data == data && parts.back().rdata == rdata) continue;
      parts.push_back(Part{t0, data, rdata});
    }
    const KyGePoint3d start = piece.getPointAt(i);
    const KyGeVector3d normal = piece.getNormalAt(i);
    const bool ownNormal = !normal.isEqualTo(piece.normal());
    double w0 = 0, w1 = 0;
    piece.getWidthsAt(i, w0, w1);
    for (size_t j = 0; j < parts.size(); ++j) {
      const double t0 = parts[j].t0, t1 = j + 1 < parts.size() ? parts[j + 1].t0 : 1.0;
      const KyGePoint2d p = g.pointAt(t0);
      const KyGePoint3d at = j == 0 ? start : KyGePoint3d(p.x, p.y, start.z);
      const double bulge = g.isArc() ? std::tan(g.sweep() * (t1 - t0) / 4) : 0.0;
      out.addVertexAt(out.numVerts(), at, bulge, w0, w1);
      if (ownNormal) out.setNormalAt(out.numVerts() - 1, normal);
      out.setVertexData(out.numVerts() - 1, parts[j].data);
      out.setRVertexData(out.numVerts() - 1, parts[j].rdata);
    }
  }
  if (segs < n) {
    const int last = n - 1;
    out.addVertexAt(out.numVerts(), piece.getPointAt(last), piece.getBulgeAt(last));
    out.setVertexData(out.numVerts() - 1, piece.getVertexData(last));
    out.setRVertexData(out.numVerts() - 1, piece.getRVertexData(last));
  }
  out.setClosed(piece.isClosed());
  piece = out;
}

}  // namespace kyrpoly
