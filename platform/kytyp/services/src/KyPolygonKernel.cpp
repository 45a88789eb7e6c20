// The polygon work of the geometry services (see KyPolygonKernel.h).
#include "KyPolygonKernel.h"

#include <polyclipping/clipper.hpp>

#include "kytyp/KyJournal.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kyrpoly {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Segments of the outline, the closing one included even for an open polyline.
std::vector<Seg2> outlineSegs(const kyrPline3d& pl) {
  std::vector<Seg2> segs;
  const int n = pl.numVerts();
  for (int i = 0; i < n; ++i) {
    Seg2 s = segOf(pl, i);
    if (i == n - 1 && !pl.isClosed()) s.bulge = 0;
    segs.push_back(s);
  }
  return segs;
}

double angleBetween(double ux, double uy, double vx, double vy) { return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy); }

ClipperLib::Path toPath(const std::vector<KyGePoint2d>& pts) {
  ClipperLib::Path path;
  path.reserve(pts.size());
  for (const KyGePoint2d& p : pts) {
    const ClipperLib::IntPoint ip(ClipperLib::cInt(std::llround(p.x * kScale)), ClipperLib::cInt(std::llround(p.y * kScale)));
    if (path.empty() || !(path.back() == ip)) path.push_back(ip);
  }
  if (path.size() > 1 && path.front() == path.back()) path.pop_back();
  return path;
}

std::vector<KyGePoint2d> fromPath(const ClipperLib::Path& path) {
  std::vector<KyGePoint2d> pts;
  pts.reserve(path.size());
  for (const ClipperLib::IntPoint& ip : path) pts.emplace_back(double(ip.X) / kScale, double(ip.Y) / kScale);
  return pts;
}

void collectRegions(const ClipperLib::PolyNode& outer, const ArcRestorer& restorer, double z, const SegmentSources& sources,
                    RegionList& out) {
  PlineRegion region;
  region.m_outer = restorer.restore(fromPath(outer.Contour), true, z);
  orient(region.m_outer, true);
  sources.carryTo(region.m_outer);
  std::vector<const ClipperLib::PolyNode*> islands;
  for (const ClipperLib::PolyNode* hole : outer.Childs) {
    kyrPline3d h = restorer.restore(fromPath(hole->Contour), true, z);
    orient(h, false);
    sources.carryTo(h);
    region.m_holes.Add(h);
    for (const ClipperLib::PolyNode* island : hole->Childs) islands.push_back(island);
  }
  out.push_back(region);
  for (const ClipperLib::PolyNode* island : islands) collectRegions(*island, restorer, z, sources, out);
}

}  // namespace

Seg2 segOf(const kyrPline3d& pl, int i) {
  const int n = pl.numVerts();
  const KyGePoint3d a = pl.getPointAt(i), b = pl.getPointAt((i + 1) % n);
  return Seg2{KyGePoint2d(a.x, a.y), KyGePoint2d(b.x, b.y), pl.getBulgeAt(i)};
}

bool arcOf(const Seg2& s, double& cx, double& cy, double& r, double& a0, double& sweep) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double c = std::hypot(dx, dy);
  if (s.bulge == 0 || !std::isfinite(s.bulge) || c <= 1e-12) return false;
  sweep = 4 * std::atan(s.bulge);
  const double h = c / 2 * (1 - s.bulge * s.bulge) / (2 * s.bulge);  // signed distance to the left
  cx = (s.a.x + s.b.x) / 2 - dy / c * h;
  cy = (s.a.y + s.b.y) / 2 + dx / c * h;
  r = std::hypot(s.a.x - cx, s.a.y - cy);
  a0 = std::atan2(s.a.y - cy, s.a.x - cx);
  return true;
}

double distToSeg(const Seg2& s, const KyGePoint2d& p) {
  double cx, cy, r, a0, sweep;
  if (arcOf(s, cx, cy, r, a0, sweep)) {
    double t = std::atan2(p.y - cy, p.x - cx) - a0;
    if (sweep < 0) t = -t;
    t = std::fmod(std::fmod(t, kTwoPi) + kTwoPi, kTwoPi);
    if (t <= std::fabs(sweep)) return std::fabs(std::hypot(p.x - cx, p.y - cy) - r);
    return std::min(std::hypot(p.x - s.a.x, p.y - s.a.y), std::hypot(p.x - s.b.x, p.y - s.b.y));
  }
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
}

void journal(const wchar_t* service, const wchar_t* call) { KyJournal::instance().record(service, call); }

bool isUsable(const kyrPline3d& pline) {
  for (int i = 0, n = pline.numVerts(); i < n; ++i) {
    const KyGePoint3d p = pline.getPointAt(i);
    const double b = pline.getBulgeAt(i);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(b)) return false;
    if (std::fabs(p.x) > kMaxCoord || std::fabs(p.y) > kMaxCoord) return false;
  }
  return true;
}

double signedArea(const kyrPline3d& pline) {
  double area = 0;
  for (const Seg2& s : outlineSegs(pline)) {
    area += (s.a.x * s.b.y - s.b.x * s.a.y) / 2;
    double cx, cy, r, a0, sweep;
    if (arcOf(s, cx, cy, r, a0, sweep)) area += r * r * (sweep - std::sin(sweep)) / 2;  // the circular segment
  }
  return area;
}

void orient(kyrPline3d& pline, bool ccw) {
  if (!pline.isClosed() || pline.numVerts() < 2) return;
  const double area = signedArea(pline);
  if ((ccw && area < 0) || (!ccw && area > 0)) reverseKeepingSegmentData(pline);
}

void reverseKeepingSegmentData(kyrPline3d& pline) {
  const int n = pline.numVerts(), segs = pline.numSegs();
  std::vector<uint32_t> data(n);
  std::vector<double> rdata(n);
  for (int i = 0; i < n; ++i) data[i] = pline.getVertexData(i), rdata[i] = pline.getRVertexData(i);
  pline.reverseParam();
  // Segment i of the reversed polyline is segment segs - 1 - i of the original.
  for (int i = 0; i < segs; ++i) {
    pline.setVertexData(i, data[segs - 1 - i]);
    pline.setRVertexData(i, rdata[segs - 1 - i]);
  }
  if (segs < n) pline.setVertexData(n - 1, data[n - 1]), pline.setRVertexData(n - 1, rdata[n - 1]);
}

kyrPline3d closedCopy(const kyrPline3d& p, double tol) {
  kyrPline3d c(p);
  if (!c.isClosed() && c.numVerts() > 2 && c.getPointAt(0).isEqualTo(c.getPointAt(c.numVerts() - 1), KyGeTol(tol, tol))) {
    c.removeVertexAt(c.numVerts() - 1);
    c.setClosed(true);
  }
  return c;
}

// ---- arcs through the clipper ----

void ArcRestorer::flatten(const kyrPline3d& pline, std::vector<KyGePoint2d>& pts, bool closed) {
  pts.clear();
  const int n = pline.numVerts();
  const int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    const Seg2 s = segOf(pline, i);
    pts.push_back(s.a);
    double cx, cy, r, a0, sweep;
    if (!arcOf(s, cx, cy, r, a0, sweep)) continue;
    const double bySag = r > kMaxSagitta ? 2 * std::acos(1 - kMaxSagitta / r) : kPi;
    const double stepWanted = std::min(kMaxStep, bySag);
    const int chords = std::clamp(int(std::ceil(std::fabs(sweep) / stepWanted)), 1, kMaxChords);
    const double step = sweep / chords;
    Arc arc{cx, cy, r, a0, sweep, std::fabs(step), r * (1 - std::cos(step / 2)), cx + r, cy + r, cx - r, cy - r, int(m_arcs.size())};
    for (const Arc& other : m_arcs)
      if (std::fabs(other.cx - cx) <= 1e-7 && std::fabs(other.cy - cy) <= 1e-7 && std::fabs(other.r - r) <= 1e-7) {
        arc.circle = other.circle;
        break;
      }
    for (int k = 0; k <= chords; ++k) {
      const double t = a0 + step * k;
      const double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
      if (k > 0 && k < chords) pts.emplace_back(x, y);
      arc.minx = std::min(arc.minx, x), arc.miny = std::min(arc.miny, y);
      arc.maxx = std::max(arc.maxx, x), arc.maxy = std::max(arc.maxy, y);
    }
    m_arcs.push_back(arc);
  }
  if (!closed && n > 0) pts.push_back(segOf(pline, n - 1).a);
}

int ArcRestorer::arcOfEdge(const KyGePoint2d& a, const KyGePoint2d& b) const {
  for (size_t i = 0; i < m_arcs.size(); ++i) {
    const Arc& arc = m_arcs[i];
    const double tol = arc.sag + 4 / kScale;
    if (std::min(a.x, b.x) < arc.minx - tol || std::max(a.x, b.x) > arc.maxx + tol || std::min(a.y, b.y) < arc.miny - tol ||
        std::max(a.y, b.y) > arc.maxy + tol)
      continue;
    if (std::fabs(std::hypot(a.x - arc.cx, a.y - arc.cy) - arc.r) > tol) continue;
    if (std::fabs(std::hypot(b.x - arc.cx, b.y - arc.cy) - arc.r) > tol) continue;
    // A chord longer than a few flattening steps is a straight edge that happens to end on the circle.
    const double span = std::fabs(angleBetween(a.x - arc.cx, a.y - arc.cy, b.x - arc.cx, b.y - arc.cy));
    if (span > 2.5 * arc.step + 1e-9) continue;
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    double t = std::atan2(my - arc.cy, mx - arc.cx) - arc.a0;
    if (arc.sweep < 0) t = -t;
    t = std::fmod(std::fmod(t, kTwoPi) + kTwoPi, kTwoPi);
    if (t > std::fabs(arc.sweep) + 1e-9) continue;
    return int(i);
  }
  return -1;
}

namespace {

// The point of the line through p0 and p nearest p that lies on the circle; false when the line
// misses the circle.
bool lineOnCircle(const KyGePoint2d& p0, const KyGePoint2d& p, double cx, double cy, double r, KyGePoint2d& out) {
  const double len = std::hypot(p.x - p0.x, p.y - p0.y);
  if (len <= 1e-12) return false;
  const double dx = (p.x - p0.x) / len, dy = (p.y - p0.y) / len;
  const double fx = p0.x - cx, fy = p0.y - cy;
  const double b = fx * dx + fy * dy, c = fx * fx + fy * fy - r * r;
  double disc = b * b - c;
  if (disc < -1e-9 * r * r) return false;
  disc = std::sqrt(std::max(disc, 0.0));
  const KyGePoint2d s1(p0.x + (-b + disc) * dx, p0.y + (-b + disc) * dy), s2(p0.x + (-b - disc) * dx, p0.y + (-b - disc) * dy);
  out = std::hypot(s1.x - p.x, s1.y - p.y) <= std::hypot(s2.x - p.x, s2.y - p.y) ? s1 : s2;
  return true;
}

// The crossing of two circles nearest p; false when they do not meet.
bool circlesMeet(double ax, double ay, double ar, double bx, double by, double br, const KyGePoint2d& p, KyGePoint2d& out) {
  const double d = std::hypot(bx - ax, by - ay);
  if (d <= 1e-12) return false;
  const double a = (ar * ar - br * br + d * d) / (2 * d);
  double h2 = ar * ar - a * a;
  if (h2 < -1e-9 * ar * ar) return false;
  const double h = std::sqrt(std::max(h2, 0.0));
  const double ux = (bx - ax) / d, uy = (by - ay) / d;
  const KyGePoint2d base(ax + a * ux, ay + a * uy);
  const KyGePoint2d s1(base.x - h * uy, base.y + h * ux), s2(base.x + h * uy, base.y - h * ux);
  out = std::hypot(s1.x - p.x, s1.y - p.y) <= std::hypot(s2.x - p.x, s2.y - p.y) ? s1 : s2;
  return true;
}

}  // namespace

kyrPline3d ArcRestorer::restore(const std::vector<KyGePoint2d>& pts, bool closed, double z) const {
  kyrPline3d out;
  const int n = int(pts.size());
  if (n == 0) return out;
  const int edges = closed ? n : n - 1;
  std::vector<int> arcIdx(std::max(edges, 0)), circle(std::max(edges, 0));
  for (int k = 0; k < edges; ++k) {
    arcIdx[k] = arcOfEdge(pts[k], pts[(k + 1) % n]);
    circle[k] = arcIdx[k] < 0 ? -1 : m_arcs[arcIdx[k]].circle;
  }
  // A closed outline starts where one run ends, so that no arc is cut at the outline's start.
  int start = 0;
  if (closed)
    for (int k = 0; k < edges; ++k)
      if (circle[k] < 0 || circle[k] != circle[(k + edges - 1) % edges]) {
        start = k;
        break;
      }
  // Runs of chords of one circle become one piece of arc.
  struct Piece {
    KyGePoint2d p;
    int arc;  // -1 straight
    double sweep;
  };
  std::vector<Piece> pieces;
  for (int done = 0; done < edges;) {
    const int k = (start + done) % edges;
    if (circle[k] < 0) {
      pieces.push_back(Piece{pts[k], -1, 0.0});
      ++done;
      continue;
    }
    const Arc& arc = m_arcs[arcIdx[k]];
    double sweep = 0;
    while (done < edges) {
      const int e = (start + done) % edges;
      if (circle[e] != circle[k]) break;
      const KyGePoint2d& p = pts[e];
      const KyGePoint2d& q = pts[(e + 1) % n];
      const double d = angleBetween(p.x - arc.cx, p.y - arc.cy, q.x - arc.cx, q.y - arc.cy);
      if (std::fabs(sweep + d) > kPi + 1e-9) break;  // one bulge spans at most a half circle
      sweep += d;
      ++done;
    }
    pieces.push_back(Piece{pts[k], arcIdx[k], sweep});
  }
  const int m = int(pieces.size());
  const KyGePoint2d last = closed ? pieces[0].p : pts[n - 1];
  auto pointAt = [&](int i) { return i == m ? last : pieces[i].p; };
  // Where an arc meets another piece the clipper's point lies on a chord: put it back on the
  // true crossing of the two source curves (a straight source is exact in the flattened outline).
  std::vector<KyGePoint2d> snapped(m);
  for (int i = 0; i < m; ++i) {
    snapped[i] = pieces[i].p;
    if (!closed && i == 0) continue;
    const int prev = (i + m - 1) % m;
    const int inArc = pieces[prev].arc, outArc = pieces[i].arc;
    if (inArc < 0 && outArc < 0) continue;
    if (inArc >= 0 && outArc >= 0 && m_arcs[inArc].circle == m_arcs[outArc].circle) continue;
    const KyGePoint2d& p = pieces[i].p;
    KyGePoint2d q;
    bool ok = false;
    double reach = 1e-5;
    if (inArc >= 0 && outArc >= 0) {
      const Arc &a = m_arcs[inArc], &b = m_arcs[outArc];
      ok = circlesMeet(a.cx, a.cy, a.r, b.cx, b.cy, b.r, p, q);
      reach += 4 * (a.sag + b.sag);
    } else if (inArc >= 0) {
      const Arc& a = m_arcs[inArc];
      ok = lineOnCircle(pointAt(i + 1), p, a.cx, a.cy, a.r, q);
      reach += 4 * a.sag;
    } else {
      const Arc& b = m_arcs[outArc];
      ok = lineOnCircle(pieces[prev].p, p, b.cx, b.cy, b.r, q);
      reach += 4 * b.sag;
    }
    if (ok && std::hypot(q.x - p.x, q.y - p.y) <= reach) snapped[i] = q;
  }
  for (int i = 0; i < m; ++i) {
    double bulge = 0;
    if (pieces[i].arc >= 0) {
      const Arc& arc = m_arcs[pieces[i].arc];
      const KyGePoint2d a = snapped[i], b = (i + 1 < m) ? snapped[i + 1] : (closed ? snapped[0] : last);
      double sweep = angleBetween(a.x - arc.cx, a.y - arc.cy, b.x - arc.cx, b.y - arc.cy);
      // The same turn as the chords took, not the short way round.
      while (sweep - pieces[i].sweep > kPi) sweep -= kTwoPi;
      while (pieces[i].sweep - sweep > kPi) sweep += kTwoPi;
      bulge = std::tan(sweep / 4);
    }
    out.addVertex(KyGePoint3d(snapped[i].x, snapped[i].y, z), bulge, 0.0, 0.0, nullptr, KyGeTol(0, 0));
  }
  if (!closed) out.addVertex(KyGePoint3d(last.x, last.y, z), 0.0, 0.0, 0.0, nullptr, KyGeTol(0, 0));
  out.setClosed(closed);
  return out;
}

// ---- area operations ----

void addOutlines(std::vector<Shape>& shapes, const KyrArray<kyrPline3d, const kyrPline3d&>& plines) {
  for (const kyrPline3d& p : plines) shapes.push_back(Shape{&p, false});
}

void addRegion(std::vector<Shape>& shapes, const PlineRegion& region) {
  shapes.push_back(Shape{&region.m_outer, false});
  for (const kyrPline3d& h : region.m_holes) shapes.push_back(Shape{&h, true});
}

HRESULT areaOperation(AreaOp op, const std::vector<Shape>& subjects, const std::vector<Shape>& clips, RegionList& out, Fill fill,
                      Fill clipFill) {
  ArcRestorer restorer;
  SegmentSources sources;
  for (const Shape& s : subjects) sources.add(s.pline);
  for (const Shape& s : clips) sources.add(s.pline);
  ClipperLib::Clipper clipper;
  double z = 0;
  bool haveZ = false;
  int subjectPaths = 0, allPaths = 0;
  auto add = [&](const std::vector<Shape>& shapes, ClipperLib::PolyType type) -> bool {
    for (const Shape& s : shapes) {
      if (!s.pline || !isUsable(*s.pline)) return false;
      if (s.pline->numVerts() < 2) continue;
      if (!haveZ) z = s.pline->getPointAt(0).z, haveZ = true;
      std::vector<KyGePoint2d> pts;
      restorer.flatten(*s.pline, pts, true);
      ClipperLib::Path path = toPath(pts);
      if (path.size() < 3) continue;
      if (ClipperLib::Orientation(path) == s.hole) ClipperLib::ReversePath(path);
      // False only for an outline without area, which adds nothing.
      if (!clipper.AddPath(path, type, true)) continue;
      ++allPaths;
      if (type == ClipperLib::ptSubject) ++subjectPaths;
    }
    return true;
  };
  if (!add(subjects, ClipperLib::ptSubject) || !add(clips, ClipperLib::ptClip)) return E_INVALIDARG;
  // Without subjects every operation but the union with clips and the exclusive or is empty; the
  // clipper refuses to run on nothing.
  if (allPaths == 0 || (subjectPaths == 0 && (op == AreaOp::kIntersection || op == AreaOp::kDifference))) return S_OK;
  static const ClipperLib::ClipType kTypes[] = {ClipperLib::ctUnion, ClipperLib::ctIntersection, ClipperLib::ctDifference,
                                                ClipperLib::ctXor};
  auto fillOf = [](Fill f) { return f == Fill::kEvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero; };
  ClipperLib::PolyTree tree;
  try {
    if (!clipper.Execute(kTypes[int(op)], tree, fillOf(fill), fillOf(clipFill))) return E_FAIL;
  } catch (const ClipperLib::clipperException&) {
    return E_FAIL;
  }
  for (const ClipperLib::PolyNode* node : tree.Childs) collectRegions(*node, restorer, z, sources, out);
  return S_OK;
}

// ---- points and curves ----

int classifyPoint(const kyrPline3d& outline, const KyGePoint3d& p3, double tol) {
  const KyGePoint2d p(p3.x, p3.y);
  double winding = 0;
  const std::vector<Seg2> segs = outlineSegs(outline);
  for (const Seg2& s : segs)
    if (distToSeg(s, p) <= tol) return 0;
  for (const Seg2& s : segs) {
    double cx, cy, r, a0, sweep;
    const bool arc = arcOf(s, cx, cy, r, a0, sweep);
    const double ux = s.a.x - p.x, uy = s.a.y - p.y, vx = s.b.x - p.x, vy = s.b.y - p.y;
    const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
    if (arc && std::fabs(cross) <= 1e-15 * (ux * ux + uy * uy + vx * vx + vy * vy) && dot < 0) {
      // On the chord itself: the arc passes half a turn round the point on its bulging side.
      winding += sweep > 0 ? kPi : -kPi;
      continue;
    }
    winding += std::atan2(cross, dot);
    if (!arc) continue;
    // Inside the circular segment between chord and arc the arc turns a full turn more than its chord.
    const double side = (s.b.x - s.a.x) * (p.y - s.a.y) - (s.b.y - s.a.y) * (p.x - s.a.x);
    if (std::hypot(p.x - cx, p.y - cy) < r && side * sweep < 0) winding += sweep > 0 ? kTwoPi : -kTwoPi;
  }
  return std::fabs(winding) > kPi ? 1 : -1;
}

int classifyPoint(const PlineRegion& region, const KyGePoint3d& p, double tol) {
  const int outer = classifyPoint(region.m_outer, p, tol);
  if (outer <= 0) return outer;
  for (const kyrPline3d& h : region.m_holes) {
    const int c = classifyPoint(h, p, tol);
    if (c == 0) return 0;
    if (c > 0) return -1;
  }
  return 1;
}

bool entryToPline(const KyrEntityGeometry& entry, kyrPline3d& out) {
  out.reset();
  switch (entry.geometryType()) {
    case kKyrPolyline:
      out = *entry.pline();
      return true;
    case kKyrLine: {
      const KyGeLineSeg3d* l = entry.line();
      out.addVertex(l->startPoint());
      out.addVertex(l->endPoint(), 0.0, 0.0, 0.0, nullptr, KyGeTol(0, 0));
      return true;
    }
    case kKyrCircArc: {
      const KyGeCircArc3d* a = entry.circArc();
      const double sweep = a->sweep() * (a->normal().z < 0 ? -1 : 1);
      if (a->isClosed() || std::fabs(std::fabs(sweep) - kTwoPi) < 1e-12) {
        // A circle: two half circles about the plane's normal.
        const KyGePoint3d c = a->center();
        const double r = a->radius();
        out.addVertex(KyGePoint3d(c.x + r, c.y, c.z), 1.0);
        out.addVertex(KyGePoint3d(c.x - r, c.y, c.z), 1.0);
        out.setClosed(true);
        return true;
      }
      out.addVertex(a->startPoint(), std::tan(sweep / 4));
      out.addVertex(a->endPoint(), 0.0, 0.0, 0.0, nullptr, KyGeTol(0, 0));
      return true;
    }
    default:
      return false;
  }
}

void splitCurve(const kyrPline3d& curve, const RegionList& regions, double tol, KyrArray<kyrPline3d, const kyrPline3d&>& inside,
                KyrArray<kyrPline3d, const kyrPline3d&>& outside) {
  const KyGeTol kt(tol, tol);
  auto sideOf = [&](const KyGePoint3d& p) {
    for (const PlineRegion& r : regions)
      if (classifyPoint(r, p, tol) >= 0) return true;
    return false;
  };
  auto middleOf = [](const kyrPline3d& piece) {
    KyGePoint3d m;
    if (!piece.getPointAtDist(piece.length() / 2, m)) m = piece.getPointAt(0);
    return m;
  };
  kyrDoubleArray params;
  auto cutWith = [&](const kyrPline3d& boundary) {
    for (int j = 0, ns = boundary.numSegs(); j < ns; ++j) {
      std::unique_ptr<KyGeCurve3d> seg(boundary.getSegAt(j, kt));
      if (!seg) continue;
      kyrPoint3dArray pts;
      curve.intersectWith(*seg, pts, kt);
      for (const KyGePoint3d& p : pts) params.Add(curve.paramOf(p, kt));
    }
    // Ends of boundary pieces that run along the curve.
    for (int v = 0, nv = boundary.numVerts(); v < nv; ++v)
      if (curve.isOn(boundary.getPointAt(v), kt)) params.Add(curve.paramOf(boundary.getPointAt(v), kt));
  };
  for (const PlineRegion& r : regions) {
    cutWith(r.m_outer);
    for (const kyrPline3d& h : r.m_holes) cutWith(h);
  }
  kyrPline3dList pieces;
  if (params.IsEmpty() || !curve.split(params, pieces) || pieces.GetSize() <= 1) {
    if (curve.length() > tol) (sideOf(middleOf(curve)) ? inside : outside).Add(curve);
    return;
  }
  std::vector<bool> sides;
  for (const kyrPline3d& piece : pieces) sides.push_back(sideOf(middleOf(piece)));
  int first = 0, last = pieces.GetSize();
  if (curve.isClosed() && sides.front() == sides.back()) {
    // The piece through the start of a closed curve is one piece.
    kyrPline3d& joined = pieces[last - 1];
    const kyrPline3d& head = pieces[0];
    joined.setBulgeAt(joined.numVerts() - 1, head.getBulgeAt(0));
    for (int v = 1; v < head.numVerts(); ++v) joined.addVertex(head.getPointAt(v), head.getBulgeAt(v), 0.0, 0.0, nullptr, KyGeTol(0, 0));
    first = 1;
  }
  SegmentSources sources;
  sources.add(&curve);
  for (int k = first; k < last; ++k) {
    if (pieces[k].length() <= tol) continue;
    sources.carryTo(pieces[k]);
    (sides[k] ? inside : outside).Add(pieces[k]);
  }
}

}  // namespace kyrpoly
