// The node storage: vectors split at their crossings into links between merged nodes.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "ArcMath.h"
#include "NodeStorage.h"
#include "kyrcore/kyrtrace.h"

namespace qd {
int segmentPoints(const MLine& a, const MLine& b, FPoint pts[4]);
}

namespace {

using qd::Link;

// A uniform grid over rectangles; a pair of rectangles is reported from the one cell that holds
// the lower-left corner of their overlap, so each pair comes once. Rectangles that would cover
// too many cells (long diagonals) stay out of the grid and are paired with every item instead,
// which keeps the grid's memory linear.
class BoxGrid {
public:
  BoxGrid(const FRect& box, const std::vector<FRect>& items, double tol) : m_box(box), m_tol(tol) {
    const double w = std::max(box.right - box.left, tol), h = std::max(box.top - box.bottom, tol);
    double avg = 0.0;
    for (const FRect& r : items) avg += std::max(r.right - r.left, r.top - r.bottom);
    avg = items.empty() ? w : avg / double(items.size());
    const double maxCells = 4.0 * double(items.size()) + 16.0;
    m_cell = std::max({avg, std::sqrt(w * h / maxCells), tol * 4.0});
    m_nx = int(std::min(w / m_cell + 1.0, 1e6));
    m_ny = int(std::min(h / m_cell + 1.0, 1e6));
    while (double(m_nx) * double(m_ny) > maxCells * 4.0) {
      m_cell *= 2.0;
      m_nx = int(w / m_cell + 1.0), m_ny = int(h / m_cell + 1.0);
    }
    m_cells.resize(size_t(m_nx) * size_t(m_ny));
    for (size_t i = 0; i < items.size(); ++i) {
      int x0, y0, x1, y1;
      range(items[i], x0, y0, x1, y1);
      if (int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1) > kMaxCellsPerItem) {
        m_big.push_back(int(i));
        continue;
      }
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) m_cells[size_t(y) * size_t(m_nx) + size_t(x)].push_back(int(i));
    }
  }

  int cellX(double x) const { return std::clamp(int((x - m_box.left) / m_cell), 0, m_nx - 1); }
  int cellY(double y) const { return std::clamp(int((y - m_box.bottom) / m_cell), 0, m_ny - 1); }
  void range(const FRect& r, int& x0, int& y0, int& x1, int& y1) const {
    x0 = cellX(r.left - m_tol), x1 = cellX(r.right + m_tol);
    y0 = cellY(r.bottom - m_tol), y1 = cellY(r.top + m_tol);
  }

  template <class F>
  void forEachPair(const std::vector<FRect>& items, F f) const {
    for (int y = 0; y < m_ny; ++y)
      for (int x = 0; x < m_nx; ++x) {
        const std::vector<int>& c = m_cells[size_t(y) * size_t(m_nx) + size_t(x)];
        for (size_t i = 0; i < c.size(); ++i)
          for (size_t j = i + 1; j < c.size(); ++j) {
            const FRect &a = items[size_t(c[i])], &b = items[size_t(c[j])];
            if (!a.intersects(b, m_tol)) continue;
            if (cellX(std::max(a.left, b.left) - m_tol) != x || cellY(std::max(a.bottom, b.bottom) - m_tol) != y) continue;
            f(c[i], c[j]);
          }
      }
    std::vector<char> isBig(items.size(), 0);
    for (int b : m_big) isBig[size_t(b)] = 1;
    for (int b : m_big)
      for (size_t j = 0; j < items.size(); ++j)
        if (int(j) != b && (!isBig[j] || int(j) > b) && items[size_t(b)].intersects(items[j], m_tol)) f(b, int(j));
  }

private:
  static constexpr int64_t kMaxCellsPerItem = 256;
  FRect m_box;
  double m_tol;
  double m_cell = 1.0;
  int m_nx = 1, m_ny = 1;
  std::vector<std::vector<int>> m_cells;
  std::vector<int> m_big;
};

// Merges points closer than the tolerance into one node.
class NodeIndex {
public:
  NodeIndex(double tol, std::vector<FPoint>& nodes, size_t expected) : m_tol(tol), m_cell(2.0 * tol), m_nodes(nodes) { m_map.reserve(expected); }
  int at(const FPoint& p) {
    const double fx = p.x / m_cell, fy = p.y / m_cell;
    const int64_t cx = int64_t(std::floor(fx)), cy = int64_t(std::floor(fy));
    // Most points repeat a node of their own cell; neighbours matter only near the cell's edges.
    int n = find(cx, cy, p);
    if (n >= 0) return n;
    const double rx = fx - double(cx), ry = fy - double(cy), edge = m_tol / m_cell;
    const int dx0 = rx < edge ? -1 : 0, dx1 = rx > 1.0 - edge ? 1 : 0;
    const int dy0 = ry < edge ? -1 : 0, dy1 = ry > 1.0 - edge ? 1 : 0;
    for (int dy = dy0; dy <= dy1; ++dy)
      for (int dx = dx0; dx <= dx1; ++dx)
        if ((dx || dy) && (n = find(cx + dx, cy + dy, p)) >= 0) return n;
    m_nodes.push_back(p);
    m_map[key(cx, cy)].push_back(int(m_nodes.size()) - 1);
    return int(m_nodes.size()) - 1;
  }

private:
  static uint64_t key(int64_t x, int64_t y) { return (uint64_t(x) << 32) ^ uint64_t(uint32_t(y)); }
  int find(int64_t x, int64_t y, const FPoint& p) const {
    const auto it = m_map.find(key(x, y));
    if (it == m_map.end()) return -1;
    for (int n : it->second)
      if (m_nodes[size_t(n)].isEqual(p, m_tol)) return n;
    return -1;
  }
  double m_tol, m_cell;
  std::vector<FPoint>& m_nodes;
  std::unordered_map<uint64_t, std::vector<int>> m_map;
};

// The piece of a segment between parameters t0 < t1, with the given end points.
MLine piece(const MLine& l, double t0, double t1, const FPoint& a, const FPoint& b) {
  MLine p(a, b, 0.0, l.flags);
  if (l.isArc()) p.bulge = std::tan(4.0 * std::atan(l.bulge) * (t1 - t0) / 4.0);
  return p;
}

struct Item {
  MLine line;
  CVector* vector;
};

// The outgoing direction of a half-edge and the signed curvature that orders equal directions.
void leaving(const MLine& l, double& angle, double& curvature) {
  const FPoint t = l.tangentAt(0.0);
  angle = qd::normAngle(std::atan2(t.y, t.x));
  const double r = l.radius();
  curvature = r > 0.0 ? (l.bulge > 0 ? 1.0 / r : -1.0 / r) : 0.0;
}

}  // namespace

namespace qd {

HRESULT Link::QueryInterface(REFIID id, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(id == IID_IUnknown) && !(id == IID_ILink)) return E_NOINTERFACE;
  *out = static_cast<ILink*>(this);
  return S_OK;
}

void NodeStorage::clear() {
  for (Link* l : m_links) {
    for (CVector* v : l->vectors) v->Release();
    delete l;
  }
  m_links.clear();
  m_nodes.clear();
  m_nodeOut.clear();
  m_cells.clear();
  m_bigLinks.clear();
  m_nx = m_ny = 0;
  m_gridBox = FRect();
}

long NodeStorage::build(const NodeStorageParams& params) { return build(params.source, params.tolerance); }

long NodeStorage::build(IVectorStorage* source, double tolerance) {
  clear();
  RETERRIF(!source, E_INVALIDARG);
  m_tol = std::isfinite(tolerance) && tolerance > 0.0 ? tolerance : kQDEqualPoint;

  std::vector<Item> items;
  for (int i = 0; i < source->count(); ++i) {
    CVector* v = source->getAt(i);
    if (!v || !v->isValid()) continue;
    if (v->GetKind() == CVector::kCircle) {
      const FPoint c = v->GetCenter(), e(c.x + v->GetRadius(), c.y), w(c.x - v->GetRadius(), c.y);
      items.push_back({MLine(e, w, 1.0), v});
      items.push_back({MLine(w, e, 1.0), v});
    } else {
      items.push_back({v->GetLine(), v});
    }
  }
  if (items.size() > size_t(m_capacity)) {
    LOGERR(E_OUTOFMEMORY);
    return E_OUTOFMEMORY;
  }

  // Split points of every item: its ends and every point it shares with another item.
  std::vector<FRect> boxes(items.size());
  FRect all;
  for (size_t i = 0; i < items.size(); ++i) {
    boxes[i] = items[i].line.extents();
    all.add(boxes[i]);
  }
  std::vector<std::vector<FPoint>> splits(items.size());
  if (!items.empty()) {
    const BoxGrid grid(all, boxes, m_tol);
    grid.forEachPair(boxes, [&](int a, int b) {
      FPoint pts[4];
      const int n = segmentPoints(items[size_t(a)].line, items[size_t(b)].line, pts);
      for (int k = 0; k < n; ++k) {
        splits[size_t(a)].push_back(pts[k]);
        splits[size_t(b)].push_back(pts[k]);
      }
    });
  }

  NodeIndex index(m_tol, m_nodes, 2 * items.size());
  std::vector<std::pair<double, FPoint>> cuts;
  std::vector<std::vector<int>> nodeLinks;  // links met so far at each node
  for (size_t i = 0; i < items.size(); ++i) {
    const MLine& l = items[i].line;
    cuts.assign({{0.0, l.start}, {1.0, l.end}});
    for (const FPoint& p : splits[i]) cuts.push_back({l.paramOf(p), p});
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The same point met through several neighbours needs one node lookup.
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [this](const auto& a, const auto& b) { return a.second.isEqual(b.second, m_tol * 0.5); }),
               cuts.end());
    int prevNode = index.at(cuts[0].second);
    size_t prev = 0;
    for (size_t k = 1; k < cuts.size(); ++k) {
      const int node = index.at(cuts[k].second);
      if (node == prevNode) continue;
      const MLine p = piece(l, cuts[prev].first, cuts[k].first, m_nodes[size_t(prevNode)], m_nodes[size_t(node)]);
      prev = k;
      const int from = prevNode;
      prevNode = node;
      if (!p.isValid()) continue;
      // One link per stretch of ground: a piece between the same nodes with the same middle joins it.
      if (nodeLinks.size() < m_nodes.size()) nodeLinks.resize(m_nodes.size());
      Link* found = nullptr;
      for (int li : nodeLinks[size_t(from)]) {
        Link* other = m_links[size_t(li)];
        if ((other->node[0] == node || other->node[1] == node) && other->line.middle().isEqual(p.middle(), m_tol)) found = other;
      }
      if (found) {
        if (std::find(found->vectors.begin(), found->vectors.end(), items[i].vector) == found->vectors.end()) {
          items[i].vector->AddRef();
          found->vectors.push_back(items[i].vector);
        }
        continue;
      }
      if (int(m_links.size()) >= m_capacity) {
        clear();
        LOGERR(E_OUTOFMEMORY);
        return E_OUTOFMEMORY;
      }
      Link* link = new Link();
      link->line = p;
      link->node[0] = from, link->node[1] = node;
      items[i].vector->AddRef();
      link->vectors.push_back(items[i].vector);
      nodeLinks[size_t(from)].push_back(int(m_links.size()));
      nodeLinks[size_t(node)].push_back(int(m_links.size()));
      m_links.push_back(link);
    }
  }
  sortNodeLinks();
  indexLinks();
  return S_OK;
}

void NodeStorage::sortNodeLinks() {
  m_nodeOut.assign(m_nodes.size(), {});
  for (size_t i = 0; i < m_links.size(); ++i) {
    m_nodeOut[size_t(m_links[i]->node[0])].push_back(int(2 * i));
    m_nodeOut[size_t(m_links[i]->node[1])].push_back(int(2 * i + 1));
  }
  for (std::vector<int>& out : m_nodeOut) {
    std::vector<std::pair<std::pair<double, double>, int>> keyed;
    keyed.reserve(out.size());
    for (int he : out) {
      double a, c;
      leaving(halfEdgeLine(he), a, c);
      keyed.push_back({{a, c}, he});
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t k = 0; k < out.size(); ++k) out[k] = keyed[k].second;
  }
}

void NodeStorage::indexLinks() {
  std::vector<FRect> boxes(m_links.size());
  m_gridBox = FRect();
  for (size_t i = 0; i < m_links.size(); ++i) {
    boxes[i] = m_links[i]->line.extents();
    m_gridBox.add(boxes[i]);
  }
  m_cells.clear();
  m_bigLinks.clear();
  m_nx = m_ny = 0;
  if (m_links.empty()) return;
  const double w = std::max(m_gridBox.right - m_gridBox.left, m_tol), h = std::max(m_gridBox.top - m_gridBox.bottom, m_tol);
  // About one link per cell; links that would cover many cells are searched apart.
  m_cell = std::max(std::sqrt(w * h / (double(m_links.size()) + 1.0)), m_tol * 4.0);
  m_nx = int(std::min(w / m_cell + 1.0, 4096.0));
  m_ny = int(std::min(h / m_cell + 1.0, 4096.0));
  m_cell = std::max(w / m_nx, h / m_ny);
  m_cells.resize(size_t(m_nx) * size_t(m_ny));
  for (size_t i = 0; i < boxes.size(); ++i) {
    const int x0 = std::clamp(int((boxes[i].left - m_gridBox.left) / m_cell), 0, m_nx - 1);
    const int x1 = std::clamp(int((boxes[i].right - m_gridBox.left) / m_cell), 0, m_nx - 1);
    const int y0 = std::clamp(int((boxes[i].bottom - m_gridBox.bottom) / m_cell), 0, m_ny - 1);
    const int y1 = std::clamp(int((boxes[i].top - m_gridBox.bottom) / m_cell), 0, m_ny - 1);
    if (int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1) > 256) {
      m_bigLinks.push_back(int(i));
      continue;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) m_cells[size_t(y) * size_t(m_nx) + size_t(x)].push_back(int(i));
  }
}

MLine NodeStorage::halfEdgeLine(int he) const {
  MLine l = m_links[size_t(he / 2)]->line;
  if (he % 2) l.reverse();
  return l;
}

bool NodeStorage::getNode(int index, FPoint& point) const {
  if (index < 0 || index >= getNodeCount()) return false;
  point = m_nodes[size_t(index)];
  return true;
}

int NodeStorage::getNodeLinkCount(int node) const { return node >= 0 && node < getNodeCount() ? int(m_nodeOut[size_t(node)].size()) : 0; }

int NodeStorage::getNodeLink(int node, int k) const {
  if (k < 0 || k >= getNodeLinkCount(node)) return -1;
  return m_nodeOut[size_t(node)][size_t(k)] / 2;
}

ILink* NodeStorage::getLink(int index) const { return index >= 0 && index < getLinkCount() ? m_links[size_t(index)] : nullptr; }

int NodeStorage::getNextLink(int from) const {
  const int next = from < 0 ? 0 : from + 1;
  return next < getLinkCount() ? next : -1;
}

namespace {
bool touchesRect(const MLine& l, const FRect& r, double tol) {
  if (r.contains(l.start, tol) || r.contains(l.end, tol)) return true;
  const FPoint c[4] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
  for (int k = 0; k < 4; ++k) {
    FPoint pts[4];
    if (segmentPoints(l, MLine(c[k], c[(k + 1) % 4]), pts) > 0) return true;
  }
  return false;
}
}  // namespace

int NodeStorage::searchLinks(const FRect& rect, KyrArray<int>& out) const {
  out.RemoveAll();
  if (rect.isEmpty() || m_cells.empty() || !rect.intersects(m_gridBox, m_tol)) return 0;
  const int x0 = std::clamp(int((rect.left - m_tol - m_gridBox.left) / m_cell), 0, m_nx - 1);
  const int x1 = std::clamp(int((rect.right + m_tol - m_gridBox.left) / m_cell), 0, m_nx - 1);
  const int y0 = std::clamp(int((rect.bottom - m_tol - m_gridBox.bottom) / m_cell), 0, m_ny - 1);
  const int y1 = std::clamp(int((rect.top + m_tol - m_gridBox.bottom) / m_cell), 0, m_ny - 1);
  std::vector<int> found(m_bigLinks);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (int li : m_cells[size_t(y) * size_t(m_nx) + size_t(x)]) found.push_back(li);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (int li : found)
    if (touchesRect(m_links[size_t(li)]->line, rect, m_tol)) out.Add(li);
  return out.GetSize();
}

int NodeStorage::searchNodes(const FRect& rect, int* buffer, int size) const {
  if (!buffer || size <= 0 || rect.isEmpty()) return 0;
  int n = 0;
  for (size_t i = 0; i < m_nodes.size() && n < size; ++i)
    if (rect.contains(m_nodes[i], m_tol)) buffer[n++] = int(i);
  return n;
}

bool NodeStorage::getExtents(FRect& rect) const {
  if (m_links.empty()) return false;
  rect = m_gridBox;
  return true;
}

}  // namespace qd

INodeStorage* CreateNodeStorage(int sizeCode) {
  static const int kCapacity[] = {4194304, 262144, 16384, 1024, 64};
  if (sizeCode < 0 || sizeCode > 4) return nullptr;
  return new qd::NodeStorage(kCapacity[sizeCode]);
}
