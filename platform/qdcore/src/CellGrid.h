// A uniform grid of rectangles for the node storage (not installed): each rectangle is listed in
// every cell it covers, a cell's rectangles in increasing order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "Buckets.h"
#include "qdcore/QDGeometry.h"

namespace qd {

// The cells an item covers, both ends included.
struct CellRange {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// An item listed in a cell, with whether the cell is in its first column (bit 1) and in its
// first row (bit 2).
struct CellEntry {
  int item;
  int starts;
};

class CellGrid {
public:
  // Rectangles that would cover more cells (long diagonals) stay out of the cells and are listed
  // apart, which keeps the grid's memory linear.
  static constexpr int64_t kMaxCellsPerItem = 256;

  // nx by ny cells of `cell` units from the box's lower-left corner; each item grown by margin.
  void fill(const FRect& box, double cell, int nx, int ny, const std::vector<FRect>& items, double margin);
  void clear();

  bool isEmpty() const { return m_nx == 0 || m_ny == 0; }
  int nx() const { return m_nx; }
  int ny() const { return m_ny; }
  const FRect& box() const { return m_box; }
  // The cell of a coordinate; coordinates outside the box fall into the border cells.
  int cellX(double x) const { return std::clamp(int((x - m_box.left) / m_cell), 0, m_nx - 1); }
  int cellY(double y) const { return std::clamp(int((y - m_box.bottom) / m_cell), 0, m_ny - 1); }
  std::span<const CellEntry> at(int x, int y) const { return m_cells.of(size_t(y) * size_t(m_nx) + size_t(x)); }
  const std::vector<int>& big() const { return m_big; }

private:
  CellRange range(const FRect& r, double margin) const;

  FRect m_box;
  double m_cell = 1.0;
  int m_nx = 0, m_ny = 0;
  Buckets<CellEntry> m_cells;
  std::vector<int> m_big;
};

}  // namespace qd
