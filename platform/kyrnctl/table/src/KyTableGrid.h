// The table's cells, rows, columns and merges without the entity around them: every row and column
// operation keeps the merges in step (a merge follows its rows, grows over rows inserted inside it,
// shrinks with deleted ones, and is dropped when a move tears it apart or it shrinks to one cell).
#pragma once

#include <string>
#include <vector>

#include "kyrnctl/IKyTable.h"

class IKyrStream;

struct KyTableCell {
  std::wstring text;
  std::wstring formula;  // with the leading "="; empty without one
  std::wstring style;    // format property 5
  double format[kKyTableFormatCount + 1] = {};  // numeric properties by number; [0] and [5] unused
  int32_t edges[4] = {};                        // top, right, bottom, left
  kyrGeomEntArray geometry;
  int32_t geometryFlag = 0;
  kyrWorkID nested;
  std::wstring block;
};

struct KyTableRow {
  int32_t section = kKyTableSection_None;
  double height = 8.0;
  bool hidden = false;
  std::vector<KyTableCell> cells;
};

class KyTableGrid {
 public:
  static constexpr int32_t kMaxRows = 100000;
  static constexpr int32_t kMaxCols = 1000;
  static constexpr double kDefaultWidth = 20.0;
  static constexpr double kDefaultHeight = 8.0;

  int32_t rowCount() const { return int32_t(m_rows.size()); }
  int32_t colCount() const { return int32_t(m_widths.size()); }
  bool hasCell(int32_t row, int32_t col) const { return hasRow(row) && col >= 0 && col < colCount(); }
  bool hasRow(int32_t row) const { return row >= 0 && row < rowCount(); }

  KyTableRow& row(int32_t r) { return m_rows[size_t(r)]; }
  const KyTableRow& row(int32_t r) const { return m_rows[size_t(r)]; }
  KyTableCell& cell(int32_t r, int32_t c) { return m_rows[size_t(r)].cells[size_t(c)]; }
  const KyTableCell& cell(int32_t r, int32_t c) const { return m_rows[size_t(r)].cells[size_t(c)]; }
  double width(int32_t c) const { return m_widths[size_t(c)]; }
  void setWidth(int32_t c, double w) { m_widths[size_t(c)] = w; }
  const std::vector<KyTableRange>& merges() const { return m_merges; }

  HRESULT setRowCount(int32_t count);
  HRESULT insertRows(int32_t at, int32_t section, int32_t count);
  HRESULT deleteRows(int32_t at, int32_t count);
  HRESULT moveRows(int32_t from, int32_t to, int32_t count);
  HRESULT copyRows(int32_t from, int32_t to, int32_t count, bool withGeometry);
  HRESULT rowMergeRange(int32_t row, int32_t& first, int32_t& count) const;

  HRESULT setColCount(int32_t count);
  HRESULT deleteCols(int32_t at, int32_t count);
  HRESULT copyCols(int32_t from, int32_t to, int32_t count, bool withTexts);

  HRESULT merge(const KyTableRange& range);
  HRESULT unmerge(const KyTableRange& range);
  // S_OK merged, S_FALSE a cell of its own.
  HRESULT mergeAt(int32_t row, int32_t col, KyTableRange& range) const;
  bool validRange(const KyTableRange& r) const {
    return hasCell(r.top, r.left) && hasCell(r.bottom, r.right) && r.left <= r.right && r.top <= r.bottom;
  }

  void write(IKyrStream* stream) const;
  // Reads into this (empty) grid; a failure leaves it in any state, so callers read into a spare.
  HRESULT read(IKyrStream* stream);

 private:
  // Rebuilds the merges after rows (or columns) were rearranged: origin[i] is the old index of the
  // new row i, -1 for a new row.
  void remapMerges(const std::vector<int32_t>& origin, bool rows);
  std::vector<int32_t> identity(int32_t n) const;
  KyTableRow blankRow(int32_t like, int32_t section) const;

  std::vector<KyTableRow> m_rows;
  std::vector<double> m_widths;
  std::vector<KyTableRange> m_merges;
};
