// Points merged into the nodes of the node storage (not installed).
#pragma once

#include <cstdint>
#include <vector>

#include "qdcore/QDGeometry.h"

namespace qd {

// A point within the tolerance of a node met before is that node; otherwise it becomes a new one.
// Nodes are binned in square cells of twice the tolerance: a cell's nodes are searched in the
// order they were made, the neighbouring cells only for a point near its cell's edge.
class NodeIndex {
public:
  NodeIndex(double tol, std::vector<FPoint>& nodes, size_t expected);
  // inOwnCell: the node was found in the point's own cell or made there.
  int at(const FPoint& p, bool& inOwnCell);

private:
  // One occupied cell: its key and the first and last of its nodes (first -1: a free slot).
  struct Slot {
    uint64_t key = 0;
    int first = -1;
    int last = -1;
  };
  static uint64_t key(int64_t x, int64_t y) { return (uint64_t(x) << 32) ^ uint64_t(uint32_t(y)); }
  // Fibonacci hashing spreads neighbouring cells over the table.
  static uint64_t hash(uint64_t key) { return key * 0x9E3779B97F4A7C15ull; }
  // False only for a cell without nodes.
  bool maybeUsed(uint64_t key) const {
    const uint64_t bit = hash(key) >> m_usedShift;
    return (m_used[bit >> 6] >> (bit & 63)) & 1;
  }
  void markUsed(uint64_t key) {
    const uint64_t bit = hash(key) >> m_usedShift;
    m_used[bit >> 6] |= uint64_t(1) << (bit & 63);
  }
  int find(int64_t x, int64_t y, const FPoint& p) const;
  // The slot of the key, or the free slot where it belongs.
  size_t slotOf(uint64_t key) const;
  void add(uint64_t key, int node);
  void grow();

  double m_tol, m_cell;
  std::vector<FPoint>& m_nodes;
  std::vector<int> m_next;    // per node: the next node of its cell, -1 after the last
  std::vector<Slot> m_slots;  // open addressing over a power of two, at most half full
  size_t m_count = 0;
  int m_shift = 64;
  // One bit per hash of the cells in use, small enough to stay in the cache: most neighbouring
  // cells are empty, and the bit tells so without reaching into the table.
  std::vector<uint64_t> m_used;
  int m_usedShift = 64;
};

}  // namespace qd
