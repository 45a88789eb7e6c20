// The node storage's merging of points into nodes, in one flat table: no list per cell.
#include "NodeIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qd {

NodeIndex::NodeIndex(double tol, std::vector<FPoint>& nodes, size_t expected) : m_tol(tol), m_cell(2.0 * tol), m_nodes(nodes) {
  // Plans share most end points, so nodes come to about half the points; the table grows when
  // more come, and staying small keeps it in the cache.
  const size_t size = std::bit_ceil(std::max<size_t>(expected / 2, 64));
  m_slots.resize(size);
  m_shift = 64 - std::countr_zero(size);
  m_next.reserve(expected / 2);
  const size_t bits = std::bit_ceil(std::max<size_t>(4 * expected, 4096));
  m_used.resize(bits / 64);
  m_usedShift = 64 - std::countr_zero(bits);
}

int NodeIndex::at(const FPoint& p, bool& inOwnCell) {
  const double fx = p.x / m_cell, fy = p.y / m_cell;
  const int64_t cx = int64_t(std::floor(fx)), cy = int64_t(std::floor(fy));
  // Most points repeat a node of their own cell; neighbours matter only near the cell's edges.
  int n = find(cx, cy, p);
  inOwnCell = n >= 0;
  if (n >= 0) return n;
  const double rx = fx - double(cx), ry = fy - double(cy), edge = m_tol / m_cell;
  const int dx0 = rx < edge ? -1 : 0, dx1 = rx > 1.0 - edge ? 1 : 0;
  const int dy0 = ry < edge ? -1 : 0, dy1 = ry > 1.0 - edge ? 1 : 0;
  for (int dy = dy0; dy <= dy1; ++dy)
    for (int dx = dx0; dx <= dx1; ++dx)
      if ((dx || dy) && (n = find(cx + dx, cy + dy, p)) >= 0) return n;
  m_nodes.push_back(p);
  n = int(m_nodes.size()) - 1;
  add(key(cx, cy), n);
  inOwnCell = true;
  return n;
}

int NodeIndex::find(int64_t x, int64_t y, const FPoint& p) const {
  const uint64_t k = key(x, y);
  if (!maybeUsed(k)) return -1;
  const Slot& s = m_slots[slotOf(k)];
  for (int n = s.first; n >= 0; n = m_next[size_t(n)])
    if (m_nodes[size_t(n)].isEqual(p, m_tol)) return n;
  return -1;
}

size_t NodeIndex::slotOf(uint64_t k) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t i = size_t(hash(k) >> m_shift);; i = (i + 1) & mask)
    if (m_slots[i].first < 0 || m_slots[i].key == k) return i;
}

void NodeIndex::add(uint64_t k, int node) {
  if (m_next.size() <= size_t(node)) m_next.resize(size_t(node) + 1, -1);
  Slot& s = m_slots[slotOf(k)];
  if (s.first >= 0) {
    m_next[size_t(s.last)] = node;
    s.last = node;
    return;
  }
  s = {k, node, node};
  markUsed(k);
  if (2 * ++m_count > m_slots.size()) grow();
}

void NodeIndex::grow() {
  std::vector<Slot> old(m_slots.size() * 2);
  old.swap(m_slots);
  --m_shift;
  for (const Slot& s : old)
    if (s.first >= 0) m_slots[slotOf(s.key)] = s;
}

}  // namespace qd
