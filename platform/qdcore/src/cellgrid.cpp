// The node storage's grid of rectangles.
#include "CellGrid.h"

namespace qd {

CellRange CellGrid::range(const FRect& r, double margin) const {
  return {cellX(r.left - margin), cellY(r.bottom - margin), cellX(r.right + margin), cellY(r.top + margin)};
}

void CellGrid::fill(const FRect& box, double cell, int nx, int ny, const std::vector<FRect>& items, double margin) {
  clear();
  m_box = box, m_cell = cell, m_nx = nx, m_ny = ny;
  if (isEmpty()) return;
  std::vector<CellRange> ranges(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const CellRange r = ranges[i] = range(items[i], margin);
    if (int64_t(r.x1 - r.x0 + 1) * int64_t(r.y1 - r.y0 + 1) > kMaxCellsPerItem) m_big.push_back(int(i));
  }
  std::vector<char> isBig(items.size(), 0);
  for (int b : m_big) isBig[size_t(b)] = 1;
  fillBuckets(m_cells, size_t(nx) * size_t(ny), [&](auto&& emit) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (isBig[i]) continue;
      const CellRange& r = ranges[i];
      for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
          emit(size_t(y) * size_t(m_nx) + size_t(x), CellEntry{int(i), (x == r.x0 ? 1 : 0) | (y == r.y0 ? 2 : 0)});
    }
  });
}

void CellGrid::clear() {
  m_nx = m_ny = 0;
  m_box = FRect();
  m_cells.clear();
  m_big.clear();
}

}  // namespace qd
