// The planar arrangement of loose curves (see KyContourGraph.h).
#include "KyContourGraph.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace kyrpoly {
namespace {

struct Seg {
  KyGePoint2d a, b;
  double minx, maxx;
  std::vector<double> cuts;  // fractions along a -> b
};

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Fraction of p along s when p lies within tol of the segment (strictly between its ends).
bool fractionOn(const Seg& s, const KyGePoint2d& p, double tol, double& t) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, l2 = dx * dx + dy * dy;
  if (l2 <= 0) return false;
  t = ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / l2;
  if (t <= 0 || t >= 1) return false;
  return std::hypot(s.a.x + t * dx - p.x, s.a.y + t * dy - p.y) <= tol;
}

void cutPair(Seg& s, Seg& r, double tol) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, ex = r.b.x - r.a.x, ey = r.b.y - r.a.y;
  const double den = cross(dx, dy, ex, ey);
  double t;
  // Touches and overlaps: an end of one on the other.
  if (fractionOn(s, r.a, tol, t)) s.cuts.push_back(t);
  if (fractionOn(s, r.b, tol, t)) s.cuts.push_back(t);
  if (fractionOn(r, s.a, tol, t)) r.cuts.push_back(t);
  if (fractionOn(r, s.b, tol, t)) r.cuts.push_back(t);
  if (std::fabs(den) <= 1e-300) return;
  const double u = cross(r.a.x - s.a.x, r.a.y - s.a.y, ex, ey) / den;
  const double v = cross(r.a.x - s.a.x, r.a.y - s.a.y, dx, dy) / den;
  if (u > 0 && u < 1 && v > 0 && v < 1) {
    s.cuts.push_back(u);
    r.cuts.push_back(v);
  }
}

}  // namespace

ContourGraph::ContourGraph(const kyrGeomEntArray& entries, double tol) : m_tol(std::max(tol, 1e-9)) {
  std::vector<std::vector<KyGePoint2d>> chains;
  bool haveZ = false;
  for (const KyrEntityGeometry& e : entries) {
    kyrPline3d curve;
    if (!entryToPline(e, curve) || curve.numVerts() < 2 || !isUsable(curve)) continue;
    if (!haveZ) m_z = curve.getPointAt(0).z, haveZ = true;
    std::vector<KyGePoint2d> pts;
    const bool closed = curve.isClosed();
    m_restorer.flatten(curve, pts, closed);
    if (closed && !pts.empty()) pts.push_back(pts.front());
    chains.push_back(pts);
  }
  build(chains);
}

int ContourGraph::vertexAt(const KyGePoint2d& p) {
  // Ends closer than the tolerance are one vertex: a grid of tolerance-sized cells finds them.
  const double cell = std::max(m_tol, 1e-6);
  const long long cx = std::llround(std::floor(p.x / cell)), cy = std::llround(std::floor(p.y / cell));
  for (long long i = cx - 1; i <= cx + 1; ++i)
    for (long long j = cy - 1; j <= cy + 1; ++j) {
      auto it = m_grid.find({i, j});
      if (it == m_grid.end()) continue;
      for (int v : it->second)
        if (std::hypot(m_verts[v].x - p.x, m_verts[v].y - p.y) <= m_tol) return v;
    }
  m_verts.push_back(p);
  m_grid[{cx, cy}].push_back(int(m_verts.size() - 1));
  return int(m_verts.size() - 1);
}

void ContourGraph::build(const std::vector<std::vector<KyGePoint2d>>& chains) {
  std::vector<Seg> segs;
  for (const auto& chain : chains)
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      const KyGePoint2d& a = chain[i];
      const KyGePoint2d& b = chain[i + 1];
      if (std::hypot(a.x - b.x, a.y - b.y) <= 0) continue;
      segs.push_back(Seg{a, b, std::min(a.x, b.x), std::max(a.x, b.x), {}});
    }
  std::sort(segs.begin(), segs.end(), [](const Seg& l, const Seg& r) { return l.minx < r.minx; });
  for (size_t i = 0; i < segs.size(); ++i)
    for (size_t j = i + 1; j < segs.size() && segs[j].minx <= segs[i].maxx + m_tol; ++j) {
      const double ly0 = std::min(segs[i].a.y, segs[i].b.y), ly1 = std::max(segs[i].a.y, segs[i].b.y);
      const double ry0 = std::min(segs[j].a.y, segs[j].b.y), ry1 = std::max(segs[j].a.y, segs[j].b.y);
      if (ly0 > ry1 + m_tol || ry0 > ly1 + m_tol) continue;
      cutPair(segs[i], segs[j], m_tol);
    }
  // Undirected edges between joined vertices, each once.
  std::set<std::pair<int, int>> edges;
  for (Seg& s : segs) {
    std::sort(s.cuts.begin(), s.cuts.end());
    int prev = vertexAt(s.a);
    std::vector<double> ts = s.cuts;
    ts.push_back(1.0);
    for (double t : ts) {
      const int v = vertexAt(KyGePoint2d(s.a.x + t * (s.b.x - s.a.x), s.a.y + t * (s.b.y - s.a.y)));
      if (v != prev) edges.insert({std::min(prev, v), std::max(prev, v)});
      prev = v;
    }
  }
  // Ends that lead nowhere bound no face.
  std::vector<std::set<int>> adj(m_verts.size());
  for (const auto& [a, b] : edges) adj[a].insert(b), adj[b].insert(a);
  std::vector<int> stack;
  for (size_t v = 0; v < adj.size(); ++v)
    if (adj[v].size() == 1) stack.push_back(int(v));
  while (!stack.empty()) {
    const int v = stack.back();
    stack.pop_back();
    if (adj[v].size() != 1) continue;
    const int w = *adj[v].begin();
    adj[v].clear();
    adj[w].erase(v);
    if (adj[w].size() == 1) stack.push_back(w);
  }
  // Outgoing half-edges by angle, counter-clockwise.
  std::vector<std::vector<int>> around(m_verts.size());
  for (size_t v = 0; v < adj.size(); ++v) {
    around[v].assign(adj[v].begin(), adj[v].end());
    const KyGePoint2d& o = m_verts[v];
    std::sort(around[v].begin(), around[v].end(), [&](int a, int b) {
      return std::atan2(m_verts[a].y - o.y, m_verts[a].x - o.x) < std::atan2(m_verts[b].y - o.y, m_verts[b].x - o.x);
    });
  }
  // Each half-edge u -> v is followed by the edge out of v that comes just before v -> u in
  // counter-clockwise order: the face on the left is walked.
  std::map<std::pair<int, int>, bool> used;
  for (size_t u = 0; u < around.size(); ++u)
    for (int v0 : around[u]) {
      if (used[{int(u), v0}]) continue;
      Face face;
      int a = int(u), b = v0;
      for (size_t guard = 0; guard <= 2 * edges.size() + 2 && !used[{a, b}]; ++guard) {
        used[{a, b}] = true;
        face.pts.push_back(m_verts[a]);
        const std::vector<int>& ring = around[b];
        const size_t k = size_t(std::find(ring.begin(), ring.end(), a) - ring.begin());
        const int next = ring[(k + ring.size() - 1) % ring.size()];
        a = b;
        b = next;
      }
      for (size_t i = 0; i < face.pts.size(); ++i) {
        const KyGePoint2d& p = face.pts[i];
        const KyGePoint2d& q = face.pts[(i + 1) % face.pts.size()];
        face.area += cross(p.x, p.y, q.x, q.y) / 2;
      }
      if (face.pts.size() < 3 || std::fabs(face.area) <= m_tol * m_tol) continue;
      face.pline = m_restorer.restore(face.pts, true, m_z);
      m_faces.push_back(std::move(face));
    }
}

int ContourGraph::faceAround(const KyGePoint3d& p) const {
  int best = -1;
  for (size_t i = 0; i < m_faces.size(); ++i) {
    const Face& f = m_faces[i];
    if (f.area <= 0 || (best >= 0 && f.area >= m_faces[best].area)) continue;
    if (classifyPoint(f.pline, p, m_tol) > 0) best = int(i);
  }
  return best;
}

std::vector<int> ContourGraph::islandsOf(int face) const {
  std::vector<int> inside;
  if (face < 0 || face >= int(m_faces.size())) return inside;
  const kyrPline3d& outline = m_faces[face].pline;
  auto within = [&](const Face& f, const kyrPline3d& host) {
    for (const KyGePoint2d& p : f.pts)
      if (classifyPoint(host, KyGePoint3d(p.x, p.y, m_z), m_tol) <= 0) return false;
    return true;
  };
  for (size_t i = 0; i < m_faces.size(); ++i)
    if (m_faces[i].area < 0 && within(m_faces[i], outline)) inside.push_back(int(i));
  // Only the outermost islands: one inside another island's area belongs to that island.
  std::vector<int> result;
  for (int i : inside) {
    bool nested = false;
    for (int j : inside)
      if (j != i && std::fabs(m_faces[j].area) > std::fabs(m_faces[i].area) && within(m_faces[i], m_faces[j].pline)) nested = true;
    if (!nested) result.push_back(i);
  }
  return result;
}

HRESULT ContourGraph::outlines(RegionList& out) const {
  std::vector<Shape> shapes;
  for (const Face& f : m_faces)
    if (f.area > 0) shapes.push_back(Shape{&f.pline, false});
  return areaOperation(AreaOp::kUnion, shapes, {}, out);
}

}  // namespace kyrpoly
