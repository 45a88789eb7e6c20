// The node storage: its links and what it answers about them and its nodes.
#include <algorithm>
#include <cmath>

#include "ArcMath.h"
#include "NodeStorage.h"

namespace qd {

HRESULT Link::QueryInterface(REFIID id, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!(id == IID_IUnknown) && !(id == IID_ILink)) return E_NOINTERFACE;
  *out = static_cast<ILink*>(this);
  return S_OK;
}

void Link::addVector(CVector* v) {
  if (v == first || std::find(more.begin(), more.end(), v) != more.end()) return;
  v->AddRef();
  if (!first)
    first = v;
  else
    more.push_back(v);
}

void Link::releaseVectors() {
  if (first) first->Release();
  for (CVector* v : more) v->Release();
  first = nullptr;
  more.clear();
}

void NodeStorage::clear() {
  for (Link& l : m_links) l.releaseVectors();
  m_links.clear();
  m_nodes.clear();
  m_outStart.clear();
  m_out.clear();
  m_extents = FRect();
  m_gridMade = false;
  m_grid.clear();
}

const CellGrid& NodeStorage::linkGrid() const {
  if (m_gridMade || m_links.empty()) return m_grid;
  m_gridMade = true;
  std::vector<FRect> boxes(m_links.size());
  for (size_t i = 0; i < m_links.size(); ++i) boxes[i] = m_links[i].line.extents();
  const FRect& box = m_extents;
  const double w = std::max(box.right - box.left, m_tol), h = std::max(box.top - box.bottom, m_tol);
  // About one link per cell.
  double cell = std::max(std::sqrt(w * h / (double(m_links.size()) + 1.0)), m_tol * 4.0);
  const int nx = int(std::min(w / cell + 1.0, 4096.0)), ny = int(std::min(h / cell + 1.0, 4096.0));
  cell = std::max(w / nx, h / ny);
  m_grid.fill(box, cell, nx, ny, boxes, 0.0);
  return m_grid;
}

bool NodeStorage::getNode(int index, FPoint& point) const {
  if (index < 0 || index >= getNodeCount()) return false;
  point = m_nodes[size_t(index)];
  return true;
}

int NodeStorage::getNodeLinkCount(int node) const { return node >= 0 && node < getNodeCount() ? int(nodeOut(node).size()) : 0; }

int NodeStorage::getNodeLink(int node, int k) const {
  if (k < 0 || k >= getNodeLinkCount(node)) return -1;
  return nodeOut(node)[size_t(k)] / 2;
}

// Links are handed out to be marked (hidden, used) through a storage that is itself const here.
ILink* NodeStorage::getLink(int index) const {
  return index >= 0 && index < getLinkCount() ? const_cast<Link*>(&m_links[size_t(index)]) : nullptr;
}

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
  const CellGrid& grid = linkGrid();
  if (rect.isEmpty() || grid.isEmpty() || !rect.intersects(grid.box(), m_tol)) return 0;
  const int x0 = grid.cellX(rect.left - m_tol), x1 = grid.cellX(rect.right + m_tol);
  const int y0 = grid.cellY(rect.bottom - m_tol), y1 = grid.cellY(rect.top + m_tol);
  std::vector<int> found(grid.big());
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (const CellEntry& e : grid.at(x, y)) found.push_back(e.item);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (int li : found)
    if (touchesRect(m_links[size_t(li)].line, rect, m_tol)) out.Add(li);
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
  rect = m_extents;
  return true;
}

}  // namespace qd

INodeStorage* CreateNodeStorage(int sizeCode) {
  static const int kCapacity[] = {4194304, 262144, 16384, 1024, 64};
  if (sizeCode < 0 || sizeCode > 4) return nullptr;
  return new qd::NodeStorage(kCapacity[sizeCode]);
}
