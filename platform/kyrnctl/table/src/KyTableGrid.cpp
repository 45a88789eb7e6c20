// Rows, columns and merges of the table.
#include "KyTableGrid.h"

#include <algorithm>
#include <cmath>

#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

namespace {

bool meets(const KyTableRange& a, const KyTableRange& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool contains(const KyTableRange& r, int32_t row, int32_t col) {
  return row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
}

// The merges wholly inside count rows (or columns) from from.
std::vector<KyTableRange> mergesWithin(const std::vector<KyTableRange>& merges, int32_t from, int32_t count, bool rows) {
  std::vector<KyTableRange> inner;
  for (const KyTableRange& m : merges)
    if ((rows ? m.top : m.left) >= from && (rows ? m.bottom : m.right) < from + count) inner.push_back(m);
  return inner;
}

// Gives copied rows (or columns) the merges of their originals, shift further on. A copy dropped
// inside a merge already belongs to it.
void addCopiedMerges(std::vector<KyTableRange>& merges, const std::vector<KyTableRange>& copied, int32_t shift, bool rows) {
  for (KyTableRange m : copied) {
    (rows ? m.top : m.left) += shift;
    (rows ? m.bottom : m.right) += shift;
    bool taken = false;
    for (const KyTableRange& o : merges) taken = taken || meets(o, m);
    if (!taken) merges.push_back(m);
  }
}

}  // namespace

std::vector<int32_t> KyTableGrid::identity(int32_t n) const {
  std::vector<int32_t> v(size_t(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) v[size_t(i)] = i;
  return v;
}

// A new row takes the formats and height of the row it continues, without texts or pictures.
KyTableRow KyTableGrid::blankRow(int32_t like, int32_t section) const {
  KyTableRow row;
  row.section = section;
  row.cells.resize(m_widths.size());
  if (!hasRow(like)) return row;
  const KyTableRow& model = m_rows[size_t(like)];
  row.height = model.height;
  for (size_t c = 0; c < row.cells.size(); ++c) {
    const KyTableCell& from = model.cells[c];
    KyTableCell& to = row.cells[c];
    to.style = from.style;
    std::copy(std::begin(from.format), std::end(from.format), std::begin(to.format));
    std::copy(std::begin(from.edges), std::end(from.edges), std::begin(to.edges));
  }
  return row;
}

void KyTableGrid::remapMerges(const std::vector<int32_t>& origin, bool rows) {
  // where[old index] = new index, -1 for a row that is gone; sized by the old indexes in use.
  size_t oldCount = 0;
  for (int32_t from : origin) oldCount = std::max(oldCount, size_t(std::max(from, -1) + 1));
  for (const KyTableRange& m : m_merges) oldCount = std::max(oldCount, size_t(rows ? m.bottom : m.right) + 1);
  std::vector<int32_t> where(oldCount, -1);
  for (size_t i = 0; i < origin.size(); ++i)
    if (origin[i] >= 0) where[size_t(origin[i])] = int32_t(i);
  std::vector<KyTableRange> kept;
  for (KyTableRange m : m_merges) {
    int32_t& lo = rows ? m.top : m.left;
    int32_t& hi = rows ? m.bottom : m.right;
    int32_t first = -1, last = -1;
    for (int32_t i = lo; i <= hi; ++i) {
      const int32_t at = where[size_t(i)];
      if (at < 0) continue;
      if (first < 0) first = at;
      last = at;
    }
    if (first < 0 || last < first) continue;
    // Every row between the new ends must be the merge's own or a new one: a move that put a
    // foreign row in between tears the merge apart.
    bool whole = true;
    for (int32_t i = first; i <= last && whole; ++i) {
      const int32_t from = origin[size_t(i)];
      whole = from < 0 || (from >= lo && from <= hi);
    }
    if (!whole) continue;
    lo = first;
    hi = last;
    if (m.left == m.right && m.top == m.bottom) continue;
    kept.push_back(m);
  }
  m_merges = std::move(kept);
}

// ---------------------------------------------------------------- rows

HRESULT KyTableGrid::setRowCount(int32_t count) {
  RETERRIF(count < 0 || count > kMaxRows, E_INVALIDARG);
  if (count < rowCount()) return deleteRows(count, rowCount() - count);
  if (count == rowCount()) return S_FALSE;
  const int32_t section = m_rows.empty() ? kKyTableSection_None : m_rows.back().section;
  return insertRows(rowCount(), section, count - rowCount());
}

HRESULT KyTableGrid::insertRows(int32_t at, int32_t section, int32_t count) {
  RETERRIF(at < 0 || at > rowCount() || count < 0, E_INVALIDARG);
  RETERRIF(count > kMaxRows - rowCount(), E_OUTOFMEMORY);
  if (count == 0) return S_FALSE;
  const KyTableRow model = blankRow(at > 0 ? at - 1 : at, section);
  std::vector<int32_t> origin = identity(rowCount());
  origin.insert(origin.begin() + at, size_t(count), -1);
  m_rows.insert(m_rows.begin() + at, size_t(count), model);
  remapMerges(origin, true);
  return S_OK;
}

HRESULT KyTableGrid::deleteRows(int32_t at, int32_t count) {
  RETERRIF(!hasRow(at) || count < 0, E_INVALIDARG);
  count = std::min(count, rowCount() - at);
  if (count == 0) return S_FALSE;
  std::vector<int32_t> origin = identity(rowCount());
  origin.erase(origin.begin() + at, origin.begin() + at + count);
  m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
  remapMerges(origin, true);
  return S_OK;
}

HRESULT KyTableGrid::moveRows(int32_t from, int32_t to, int32_t count) {
  RETERRIF(count < 0 || from < 0 || to < 0 || to > rowCount() || count > rowCount() - from, E_INVALIDARG);
  if (count == 0 || (to >= from && to <= from + count)) return S_FALSE;
  std::vector<int32_t> origin = identity(rowCount());
  auto rotate = [&](auto& v) {
    if (to < from)
      std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + count);
    else
      std::rotate(v.begin() + from, v.begin() + from + count, v.begin() + to);
  };
  rotate(origin);
  rotate(m_rows);
  remapMerges(origin, true);
  return S_OK;
}

HRESULT KyTableGrid::copyRows(int32_t from, int32_t to, int32_t count, bool withGeometry) {
  RETERRIF(count < 0 || from < 0 || to < 0 || to > rowCount() || count > rowCount() - from, E_INVALIDARG);
  RETERRIF(count > kMaxRows - rowCount(), E_OUTOFMEMORY);
  if (count == 0) return S_FALSE;
  std::vector<KyTableRow> copies(m_rows.begin() + from, m_rows.begin() + from + count);
  if (!withGeometry)
    for (KyTableRow& r : copies)
      for (KyTableCell& c : r.cells) {
        c.geometry.RemoveAll();
        c.geometryFlag = 0;
      }
  // Merges wholly inside the copied rows come along with them.
  const std::vector<KyTableRange> inner = mergesWithin(m_merges, from, count, true);
  std::vector<int32_t> origin = identity(rowCount());
  origin.insert(origin.begin() + to, size_t(count), -1);
  m_rows.insert(m_rows.begin() + to, copies.begin(), copies.end());
  remapMerges(origin, true);
  addCopiedMerges(m_merges, inner, to - from, true);
  return S_OK;
}

HRESULT KyTableGrid::rowMergeRange(int32_t row, int32_t& first, int32_t& count) const {
  RETERRIF(!hasRow(row), E_INVALIDARG);
  int32_t lo = row, hi = row;
  for (bool grown = true; grown;) {
    grown = false;
    for (const KyTableRange& m : m_merges)
      if (m.top <= hi && m.bottom >= lo && (m.top < lo || m.bottom > hi)) {
        lo = std::min(lo, m.top);
        hi = std::max(hi, m.bottom);
        grown = true;
      }
  }
  first = lo;
  count = hi - lo + 1;
  return S_OK;
}

// ---------------------------------------------------------------- columns

HRESULT KyTableGrid::setColCount(int32_t count) {
  RETERRIF(count < 0 || count > kMaxCols, E_INVALIDARG);
  if (count < colCount()) return deleteCols(count, colCount() - count);
  if (count == colCount()) return S_FALSE;
  m_widths.resize(size_t(count), kDefaultWidth);
  for (KyTableRow& r : m_rows) r.cells.resize(size_t(count));
  return S_OK;
}

HRESULT KyTableGrid::deleteCols(int32_t at, int32_t count) {
  RETERRIF(at < 0 || at >= colCount() || count < 0, E_INVALIDARG);
  count = std::min(count, colCount() - at);
  if (count == 0) return S_FALSE;
  std::vector<int32_t> origin = identity(colCount());
  origin.erase(origin.begin() + at, origin.begin() + at + count);
  m_widths.erase(m_widths.begin() + at, m_widths.begin() + at + count);
  for (KyTableRow& r : m_rows) r.cells.erase(r.cells.begin() + at, r.cells.begin() + at + count);
  remapMerges(origin, false);
  return S_OK;
}

HRESULT KyTableGrid::copyCols(int32_t from, int32_t to, int32_t count, bool withTexts) {
  RETERRIF(count < 0 || from < 0 || to < 0 || to > colCount() || count > colCount() - from, E_INVALIDARG);
  RETERRIF(count > kMaxCols - colCount(), E_OUTOFMEMORY);
  if (count == 0) return S_FALSE;
  std::vector<double> widths(m_widths.begin() + from, m_widths.begin() + from + count);
  for (KyTableRow& r : m_rows) {
    std::vector<KyTableCell> copies(r.cells.begin() + from, r.cells.begin() + from + count);
    if (!withTexts)
      for (KyTableCell& c : copies) {
        c.text.clear();
        c.formula.clear();
        c.geometry.RemoveAll();
        c.nested = kyrWorkID();
        c.block.clear();
      }
    r.cells.insert(r.cells.begin() + to, copies.begin(), copies.end());
  }
  const std::vector<KyTableRange> inner = mergesWithin(m_merges, from, count, false);
  std::vector<int32_t> origin = identity(colCount());
  origin.insert(origin.begin() + to, size_t(count), -1);
  m_widths.insert(m_widths.begin() + to, widths.begin(), widths.end());
  remapMerges(origin, false);
  addCopiedMerges(m_merges, inner, to - from, false);
  return S_OK;
}

// ---------------------------------------------------------------- merges

HRESULT KyTableGrid::merge(const KyTableRange& range) {
  RETERRIF(!validRange(range), E_INVALIDARG);
  if (range.left == range.right && range.top == range.bottom) return S_FALSE;
  KyTableRange r = range;
  // Merges the range meets are taken in, and the grown range may meet further ones.
  for (bool grown = true; grown;) {
    grown = false;
    for (auto it = m_merges.begin(); it != m_merges.end();)
      if (meets(*it, r)) {
        r = {std::min(r.left, it->left), std::min(r.top, it->top), std::max(r.right, it->right), std::max(r.bottom, it->bottom)};
        it = m_merges.erase(it);
        grown = true;
      } else {
        ++it;
      }
  }
  m_merges.push_back(r);
  return S_OK;
}

HRESULT KyTableGrid::unmerge(const KyTableRange& range) {
  RETERRIF(!validRange(range), E_INVALIDARG);
  const size_t before = m_merges.size();
  std::erase_if(m_merges, [&](const KyTableRange& m) { return meets(m, range); });
  return m_merges.size() < before ? S_OK : S_FALSE;
}

HRESULT KyTableGrid::mergeAt(int32_t row, int32_t col, KyTableRange& range) const {
  RETERRIF(!hasCell(row, col), E_INVALIDARG);
  for (const KyTableRange& m : m_merges)
    if (contains(m, row, col)) {
      range = m;
      return S_OK;
    }
  range = {col, row, col, row};
  return S_FALSE;
}

// ---------------------------------------------------------------- stream

void KyTableGrid::write(IKyrStream* stream) const {
  stream->putDword(DWORD(m_widths.size()));
  for (double w : m_widths) stream->putDouble(w);
  stream->putDword(DWORD(m_rows.size()));
  for (const KyTableRow& r : m_rows) {
    stream->putDword(DWORD(r.section));
    stream->putDouble(r.height);
    stream->putBool(r.hidden);
    for (const KyTableCell& c : r.cells) {
      stream->putString(c.text.c_str());
      stream->putString(c.formula.c_str());
      stream->putString(c.style.c_str());
      for (int32_t p = 1; p <= kKyTableFormatCount; ++p)
        if (p != 5) stream->putDouble(c.format[p]);
      for (int32_t e : c.edges) stream->putDword(DWORD(e));
      stream->putDword(DWORD(c.geometryFlag));
      stream->putGEArr(c.geometry);
      stream->putWorkID(c.nested);
      stream->putString(c.block.c_str());
    }
  }
  stream->putDword(DWORD(m_merges.size()));
  for (const KyTableRange& m : m_merges) {
    stream->putDword(DWORD(m.left));
    stream->putDword(DWORD(m.top));
    stream->putDword(DWORD(m.right));
    stream->putDword(DWORD(m.bottom));
  }
}

HRESULT KyTableGrid::read(IKyrStream* stream) {
  int32_t cols = 0, rows = 0, merges = 0;
  HRESULT hr = stream->getDword(cols);
  // Counts are only believed up to the limits; every element read consumes bytes, so a short
  // stream ends the loops with a failure instead of sizing anything.
  if (SUCCEEDED(hr) && (cols < 0 || cols > kMaxCols)) hr = E_FAIL;
  for (int32_t c = 0; SUCCEEDED(hr) && c < cols; ++c) {
    double w = 0.0;
    hr = stream->getDouble(w);
    if (SUCCEEDED(hr) && !(std::isfinite(w) && w >= 0.0)) hr = E_FAIL;
    m_widths.push_back(w);
  }
  if (SUCCEEDED(hr)) hr = stream->getDword(rows);
  if (SUCCEEDED(hr) && (rows < 0 || rows > kMaxRows)) hr = E_FAIL;
  for (int32_t r = 0; SUCCEEDED(hr) && r < rows; ++r) {
    KyTableRow row;
    stream->getDword(row.section);
    stream->getDouble(row.height);
    hr = stream->getBool(row.hidden);
    if (SUCCEEDED(hr) && !(std::isfinite(row.height) && row.height >= 0.0)) hr = E_FAIL;
    for (int32_t c = 0; SUCCEEDED(hr) && c < cols; ++c) {
      KyTableCell cell;
      KyrStringW text, formula, style, block;
      stream->getString(text);
      stream->getString(formula);
      stream->getString(style);
      for (int32_t p = 1; p <= kKyTableFormatCount; ++p)
        if (p != 5) stream->getDouble(cell.format[p]);
      for (int32_t& e : cell.edges) stream->getDword(e);
      stream->getDword(cell.geometryFlag);
      stream->getGEArr(cell.geometry);
      stream->getWorkID(cell.nested);
      hr = stream->getString(block);
      for (double f : cell.format)
        if (!std::isfinite(f)) hr = E_FAIL;
      cell.text = text.c_str();
      cell.formula = formula.c_str();
      cell.style = style.c_str();
      cell.block = block.c_str();
      row.cells.push_back(std::move(cell));
    }
    m_rows.push_back(std::move(row));
  }
  if (SUCCEEDED(hr)) hr = stream->getDword(merges);
  if (SUCCEEDED(hr) && (merges < 0 || merges > rows * cols)) hr = E_FAIL;
  for (int32_t i = 0; SUCCEEDED(hr) && i < merges; ++i) {
    KyTableRange m;
    stream->getDword(m.left);
    stream->getDword(m.top);
    stream->getDword(m.right);
    hr = stream->getDword(m.bottom);
    if (SUCCEEDED(hr) && !validRange(m)) hr = E_FAIL;
    m_merges.push_back(m);
  }
  if (SUCCEEDED(hr)) hr = stream->getError();
  return hr;
}
