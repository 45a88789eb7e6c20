// The node storage's build: items cut at their contacts into pieces, pieces merged into links
// between nodes, and the links ordered round each node.
//
// Pairs of items come from a grid of their rectangles, cell by cell. The order in which an item
// meets its points decides, between two points within the tolerance, which one names the node:
// that order is part of the result, and the grid's cells are chosen as they are for it.
#include <algorithm>
#include <cmath>
#include <span>

#include "ArcMath.h"
#include "NodeIndex.h"
#include "NodeStorage.h"
#include "kyrcore/kyrtrace.h"

namespace {

using qd::CellGrid;
using qd::CellEntry;

// The grid that pairs the items: cells about the size of an average item, at most a few per item.
void fillPairGrid(CellGrid& grid, const FRect& box, const std::vector<FRect>& items, double tol) {
  const double w = std::max(box.right - box.left, tol), h = std::max(box.top - box.bottom, tol);
  double avg = 0.0;
  for (const FRect& r : items) avg += std::max(r.right - r.left, r.top - r.bottom);
  avg = items.empty() ? w : avg / double(items.size());
  const double maxCells = 4.0 * double(items.size()) + 16.0;
  double cell = std::max({avg, std::sqrt(w * h / maxCells), tol * 4.0});
  int nx = int(std::min(w / cell + 1.0, 1e6)), ny = int(std::min(h / cell + 1.0, 1e6));
  while (double(nx) * double(ny) > maxCells * 4.0) {
    cell *= 2.0;
    nx = int(w / cell + 1.0), ny = int(h / cell + 1.0);
  }
  grid.fill(box, cell, nx, ny, items, tol);
}

// A point that is exactly an end of a straight item: its cut (parameter 0 or 1, that point) is
// there already, so leaving it out changes nothing. An arc's end may come back with a parameter a
// little off 1, which would change the piece.
bool isOwnEnd(const MLine& l, const FPoint& p) { return (p == l.start || p == l.end) && !l.isArc(); }

// Every pair of items whose rectangles meet within tol, once: from the one cell that holds the
// lower-left corner of their overlap, and the big items against all others.
template <class F>
void forEachPair(const CellGrid& grid, const std::vector<FRect>& items, double tol, F f) {
  // The grid's margin is tol and its cells keep the order of the coordinates, so the corner's
  // cell is the later of the two items' first cells: one of them starts in this column, and one
  // (maybe the same) in this row.
  const auto overlap = [tol](const FRect& a, const FRect& b) {
    return a.left <= b.right + tol && b.left <= a.right + tol && a.bottom <= b.top + tol && b.bottom <= a.top + tol;
  };
  for (int y = 0; y < grid.ny(); ++y)
    for (int x = 0; x < grid.nx(); ++x) {
      const std::span<const CellEntry> c = grid.at(x, y);
      for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = i + 1; j < c.size(); ++j)
          // Items of a valid line have boxes, so intersects() comes down to the overlap.
          if ((c[i].starts | c[j].starts) == 3 && overlap(items[size_t(c[i].item)], items[size_t(c[j].item)])) f(c[i].item, c[j].item);
    }
  std::vector<char> isBig(items.size(), 0);
  for (int b : grid.big()) isBig[size_t(b)] = 1;
  for (int b : grid.big())
    for (size_t j = 0; j < items.size(); ++j)
      if (int(j) != b && (!isBig[j] || int(j) > b) && items[size_t(b)].intersects(items[j], tol)) f(b, int(j));
}

// The piece of a segment between parameters t0 < t1, with the given end points.
MLine piece(const MLine& l, double t0, double t1, const FPoint& a, const FPoint& b) {
  MLine p(a, b, 0.0, l.flags);
  if (l.isArc()) p.bulge = std::tan(4.0 * std::atan(l.bulge) * (t1 - t0) / 4.0);
  return p;
}

// The direction of a straight line along an axis as atan2 gives it for the unit tangent, one of
// whose components is a zero and the other of the sign of the line's (where the square of the
// length neither overflows nor underflows); false for other lines. Most walls come here.
bool axisAngle(const MLine& l, double& angle) {
  static const double kEast = qd::normAngle(std::atan2(0.0, 1.0)), kNorth = qd::normAngle(std::atan2(1.0, 0.0)),
                      kWest = qd::normAngle(std::atan2(0.0, -1.0)), kSouth = qd::normAngle(std::atan2(-1.0, 0.0));
  const FPoint d = l.end - l.start;
  const double m = std::fabs(d.x) + std::fabs(d.y);
  if ((d.x == 0.0) == (d.y == 0.0) || !(m > 1e-150 && m < 1e150) || l.isArc()) return false;
  angle = d.y == 0.0 ? (d.x > 0.0 ? kEast : kWest) : (d.y > 0.0 ? kNorth : kSouth);
  return true;
}

// The outgoing direction of a half-edge.
double leavingAngle(const MLine& l) {
  double angle;
  if (axisAngle(l, angle)) return angle;
  const FPoint t = l.tangentAt(0.0);
  return qd::normAngle(std::atan2(t.y, t.x));
}

// The signed curvature that orders half-edges leaving in one direction.
double leavingCurvature(const MLine& l) {
  const double r = l.radius();
  return r > 0.0 ? (l.bulge > 0 ? 1.0 / r : -1.0 / r) : 0.0;
}

}  // namespace

namespace qd {

long NodeStorage::build(const NodeStorageParams& params) { return build(params.source, params.tolerance); }

long NodeStorage::build(IVectorStorage* source, double tolerance) {
  clear();
  RETERRIF(!source, E_INVALIDARG);
  m_tol = std::isfinite(tolerance) && tolerance > 0.0 ? tolerance : kQDEqualPoint;

  std::vector<Item> items;
  items.reserve(size_t(std::max(source->count(), 0)));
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
  HalfEdges halfEdges;
  const long hr = addPieces(items, findContacts(items), halfEdges);
  if (FAILED(hr)) return hr;
  sortNodeLinks(halfEdges);
  return S_OK;
}

// Split points of every item: every point it shares with another item, in the order found.
NodeStorage::Contacts NodeStorage::findContacts(const std::vector<Item>& items) const {
  std::vector<FRect> boxes(items.size());
  std::vector<char> valid(items.size());
  FRect all;
  for (size_t i = 0; i < items.size(); ++i) {
    boxes[i] = items[i].line.extents();
    valid[i] = items[i].line.isValid();
    all.add(boxes[i]);
  }
  Contacts contacts;
  contacts.sameEnd.assign(2 * items.size(), -1);
  const auto sameEnds = [&](int earlier, int later) {
    const MLine &e = items[size_t(earlier)].line, &l = items[size_t(later)].line;
    for (int k = 0; k < 2; ++k) {
      const FPoint& p = k ? l.end : l.start;
      int& same = contacts.sameEnd[size_t(2 * later + k)];
      if (same < 0 && p == e.start) same = 2 * earlier;
      if (same < 0 && p == e.end) same = 2 * earlier + 1;
    }
  };
  std::vector<std::pair<int, FPoint>> shared;
  if (!items.empty()) {
    CellGrid grid;
    fillPairGrid(grid, all, boxes, m_tol);
    forEachPair(grid, boxes, m_tol, [&](int a, int b) {
      FPoint pts[4];
      const int n = valid[size_t(a)] && valid[size_t(b)] ? validSegmentPoints(items[size_t(a)].line, items[size_t(b)].line, pts) : 0;
      for (int k = 0; k < n; ++k) {
        if (!isOwnEnd(items[size_t(a)].line, pts[k])) shared.push_back({a, pts[k]});
        if (!isOwnEnd(items[size_t(b)].line, pts[k])) shared.push_back({b, pts[k]});
      }
      sameEnds(std::min(a, b), std::max(a, b));
    });
  }
  fillBuckets(contacts.splits, items.size(), [&](auto&& emit) {
    for (const auto& [item, p] : shared) emit(size_t(item), p);
  });
  return contacts;
}

// Cuts every item at its split points into pieces between nodes. Pieces that several items lay
// over the same ground (the same nodes, the same middle) become one link with all their vectors.
long NodeStorage::addPieces(const std::vector<Item>& items, const Contacts& contacts, HalfEdges& halfEdges) {
  NodeIndex index(m_tol, m_nodes, 2 * items.size());
  // The node of each item end looked up at exactly that point and found in the point's own cell.
  // An end of a later item at the same point finds the same node (nodes only join a cell's end),
  // so it takes it from here without a lookup.
  std::vector<int> endNode(2 * items.size(), -1);
  const auto nodeAt = [&](const FPoint& p, int end) {
    const int same = end >= 0 ? contacts.sameEnd[size_t(end)] : -1;
    if (same >= 0 && endNode[size_t(same)] >= 0) return endNode[size_t(end)] = endNode[size_t(same)];
    bool ownCell = false;
    const int node = index.at(p, ownCell);
    if (end >= 0 && ownCell) endNode[size_t(end)] = node;
    return node;
  };
  m_links.reserve(items.size());
  // The links met at each node, newest first, as half-edges: nodeFirst per node, then per
  // half-edge the next one leaving the same node. The walk reads no link: the node at the far
  // end is the one the twin leaves.
  std::vector<int> nodeFirst, next;
  std::vector<int>& from = halfEdges.from;
  next.reserve(2 * items.size());
  from.reserve(2 * items.size());
  halfEdges.angle.reserve(2 * items.size());
  const auto addHalfEdge = [&](int he, int at, const MLine& line) {
    next.push_back(nodeFirst[size_t(at)]);
    nodeFirst[size_t(at)] = he;
    from.push_back(at);
    halfEdges.angle.push_back(leavingAngle(line));
  };
  std::vector<std::pair<double, FPoint>> cuts;
  for (size_t i = 0; i < items.size(); ++i) {
    const MLine& l = items[i].line;
    cuts.assign({{0.0, l.start}, {1.0, l.end}});
    for (const FPoint& p : contacts.splits.of(i)) cuts.push_back({l.paramOf(p), p});
    std::sort(cuts.begin(), cuts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The same point met through several neighbours needs one node lookup.
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [this](const auto& a, const auto& b) { return a.second.isEqual(b.second, m_tol * 0.5); }),
               cuts.end());
    const auto endOf = [&](size_t k) {
      if (k == 0 && cuts[k].second == l.start) return int(2 * i);
      return k + 1 == cuts.size() && cuts[k].second == l.end ? int(2 * i + 1) : -1;
    };
    int prevNode = nodeAt(cuts[0].second, endOf(0));
    size_t prev = 0;
    for (size_t k = 1; k < cuts.size(); ++k) {
      const int node = nodeAt(cuts[k].second, endOf(k));
      if (node == prevNode) continue;
      const MLine p = piece(l, cuts[prev].first, cuts[k].first, m_nodes[size_t(prevNode)], m_nodes[size_t(node)]);
      prev = k;
      const int start = prevNode;
      prevNode = node;
      if (!p.isValid()) continue;
      if (nodeFirst.size() < m_nodes.size()) nodeFirst.resize(m_nodes.size(), -1);
      Link* found = nullptr;
      for (int he = nodeFirst[size_t(start)]; he >= 0 && !found; he = next[size_t(he)]) {
        Link& other = m_links[size_t(he / 2)];
        if (from[size_t(he ^ 1)] == node && other.line.middle().isEqual(p.middle(), m_tol)) found = &other;
      }
      if (found) {
        found->addVector(items[i].vector);
        continue;
      }
      if (int(m_links.size()) >= m_capacity) {
        clear();
        LOGERR(E_OUTOFMEMORY);
        return E_OUTOFMEMORY;
      }
      const int li = int(m_links.size());
      Link& link = m_links.emplace_back();
      link.line = p;
      link.node[0] = start, link.node[1] = node;
      link.addVector(items[i].vector);
      m_extents.add(p.extents());
      MLine back = p;
      back.reverse();
      addHalfEdge(2 * li, start, p);
      addHalfEdge(2 * li + 1, node, back);
    }
  }
  return S_OK;
}

void NodeStorage::sortNodeLinks(const HalfEdges& halfEdges) {
  // Each node's half-edges with their angles beside them: the angles are read in order once.
  using Leaving = std::pair<double, int>;
  Buckets<Leaving> out;
  fillBuckets(out, m_nodes.size(), [&](auto&& emit) {
    for (size_t he = 0; he < halfEdges.from.size(); ++he) emit(size_t(halfEdges.from[he]), Leaving(halfEdges.angle[he], int(he)));
  });
  // Counter-clockwise by the leaving direction, then by curvature, then by half-edge.
  const auto before = [&](const Leaving& a, const Leaving& b) {
    if (a.first != b.first) return a.first < b.first;
    const double ca = leavingCurvature(halfEdgeLine(a.second)), cb = leavingCurvature(halfEdgeLine(b.second));
    return ca != cb ? ca < cb : a.second < b.second;
  };
  m_out.resize(out.values.size());
  for (size_t n = 0; n < m_nodes.size(); ++n) {
    const auto first = out.values.begin() + out.start[n], last = out.values.begin() + out.start[n + 1];
    std::sort(first, last, before);
    for (auto it = first; it != last; ++it) m_out[size_t(it - out.values.begin())] = it->second;
  }
  m_outStart = std::move(out.start);
}

}  // namespace qd
