// Laying out and drawing the table: cell blocks with their fills, pictures and texts, then the
// edges, all in the table's frame mapped to the drawing by the placement matrix.
#include <algorithm>
#include <cmath>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "KyTable.h"
#include "kytyp/kyrPline3d.h"
#include "kytyp/kyrTextMetrics.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr double kDefaultTextHeight = 2.5;
constexpr double kDefaultMargin = 1.0;
constexpr double kLineSpacing = 1.5;  // line pitch in text heights
// Tables drawn inside cells draw their own nested tables down to this depth only.
constexpr int kMaxNesting = 4;
thread_local int t_nesting = 0;

double textHeight(const KyTableCell& c) { return c.format[6] > 0.0 ? c.format[6] : kDefaultTextHeight; }
double widthFactor(const KyTableCell& c) { return c.format[7] > 0.0 ? c.format[7] : 1.0; }
double margin(const KyTableCell& c) { return c.format[8] > 0.0 ? c.format[8] : kDefaultMargin; }
bool hasPicture(const KyTableCell& c, const KyTableFormulaResult& r) {
  return r.hasPicture || c.geometry.GetSize() > 0 || !c.nested.IsNull() || !c.block.empty();
}

double weight(int32_t v) { return v > 0 ? v : 0; }
bool isLine(int32_t v) { return v > 0 || v == kKyTableEdgeThin; }

// Restores the builder's traits the table changes.
struct TraitsGuard {
  explicit TraitsGuard(IKyGeometryBuilder* b)
      : builder(b), color(b->getColor()), lineWeight(b->getLineWeight()), height(b->getTextHeight()) {}
  ~TraitsGuard() {
    builder->setColor(color);
    builder->setLineWeight(lineWeight);
    builder->setTextHeight(height);
    builder->setTextWidthFactor(1.0);
  }
  IKyGeometryBuilder* builder;
  uint32_t color;
  int32_t lineWeight;
  double height;
};

}  // namespace

std::vector<std::wstring> KyTable::lines(const KyTableCell& cell, const std::wstring& text, double width, double height) {
  std::vector<std::wstring> out;
  const bool wrap = cell.format[3] == 1.0 && width > 0.0;
  const double wf = widthFactor(cell);
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(L'\n', start);
    const std::wstring paragraph = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!wrap) {
      out.push_back(paragraph);
    } else {
      // Words go on the line while it stays within the width; a word longer than the width
      // stands alone.
      std::wstring line;
      size_t at = 0;
      while (at <= paragraph.size()) {
        size_t space = paragraph.find(L' ', at);
        if (space == std::wstring::npos) space = paragraph.size();
        const std::wstring word = paragraph.substr(at, space - at);
        const std::wstring tried = line.empty() ? word : line + L" " + word;
        if (!line.empty() && kyrTextWidth(tried.c_str(), height, wf) > width) {
          out.push_back(line);
          line = word;
        } else {
          line = tried;
        }
        at = space + 1;
      }
      out.push_back(line);
    }
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return out;
}

KyTable::Layout KyTable::layout() {
  Layout lay;
  const int32_t rows = m_grid.rowCount(), cols = m_grid.colCount();
  lay.results.resize(size_t(rows) * size_t(cols));
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      const KyTableCell& cell = m_grid.cell(r, c);
      KyTableFormulaResult& result = lay.results[size_t(r) * size_t(cols) + size_t(c)];
      if (cell.formula.empty()) {
        result.ok = true;
        result.text = cell.text;
      } else {
        result = evaluate(r, c);
      }
    }
  lay.x.assign(size_t(cols) + 1, 0.0);
  for (int32_t c = 0; c < cols; ++c) lay.x[size_t(c) + 1] = lay.x[size_t(c)] + m_grid.width(c);
  lay.y.assign(size_t(rows) + 1, 0.0);
  for (int32_t r = 0; r < rows; ++r) {
    const KyTableRow& row = m_grid.row(r);
    double h = row.hidden ? 0.0 : row.height;
    bool asked = false;
    double askedHeight = 0.0;
    for (int32_t c = 0; c < cols && !row.hidden; ++c) {
      const KyTableFormulaResult& res = lay.at(r, c, cols);
      if (res.hasHeight) askedHeight = asked ? std::max(askedHeight, res.height) : res.height;
      asked = asked || res.hasHeight;
    }
    if (asked) {
      h = askedHeight;
    } else if (m_styleFlag2 == 1 && !row.hidden) {
      // Rows grow to hold the wrapped texts of their single (unmerged) cells.
      for (int32_t c = 0; c < cols; ++c) {
        KyTableRange block;
        if (m_grid.mergeAt(r, c, block) == S_OK) continue;
        const KyTableCell& cell = m_grid.cell(r, c);
        const std::wstring& text = lay.at(r, c, cols).text;
        if (text.empty() || cell.format[14] == 1.0) continue;
        const double th = textHeight(cell), m = margin(cell);
        const size_t n = lines(cell, text, m_grid.width(c) - 2 * m, th).size();
        h = std::max(h, double(n) * th + double(n - 1) * (kLineSpacing - 1.0) * th + 2 * m);
      }
    }
    lay.y[size_t(r) + 1] = lay.y[size_t(r)] - h;
  }
  return lay;
}

void KyTable::drawCell(IKyGeometryBuilder* builder, const Layout& lay, const KyTableRange& block, const KyGeMatrix3d& frame) {
  const int32_t cols = m_grid.colCount();
  const KyTableCell& cell = m_grid.cell(block.top, block.left);
  const KyTableFormulaResult& result = lay.at(block.top, block.left, cols);
  const double x0 = lay.x[size_t(block.left)], x1 = lay.x[size_t(block.right) + 1];
  const double y0 = lay.y[size_t(block.top)], y1 = lay.y[size_t(block.bottom) + 1];
  if (x1 - x0 <= 1e-9 || y0 - y1 <= 1e-9) return;
  const double s = getScale();
  const KyGePoint3d centre((x0 + x1) / 2, (y0 + y1) / 2, 0.0);
  auto at = [&](double x, double y) {
    KyGePoint3d p(x, y, 0.0);
    return p.transformBy(frame);
  };

  if (cell.format[10] != 0.0) {
    const KyGePoint3d corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    builder->setColor(uint32_t(int64_t(cell.format[10])));
    builder->addFilledOutline(kyrPline3d(corners, 4, KyGeVector3d::kZAxis, true));
  }
  builder->setColor(cell.format[9] != 0.0 ? uint32_t(int64_t(cell.format[9])) : kKyrColorByBlock);

  const double m = margin(cell);
  const double innerW = std::max(0.0, x1 - x0 - 2 * m), innerH = std::max(0.0, y0 - y1 - 2 * m);
  if (hasPicture(cell, result)) {
    kyrGeomEntArray picture = result.hasPicture ? result.picture : cell.geometry;
    bool fitted = result.hasPicture || cell.geometryFlag == 1;
    if (!result.hasPicture && cell.geometry.GetSize() == 0 && t_nesting < kMaxNesting && gpKyObjManager) {
      // A nested table, else the objects of a block: whatever they draw becomes the picture.
      kyrWorkIDArray ids;
      if (!cell.nested.IsNull()) {
        ids.Add(cell.nested);
      } else if (IKyDocument* doc = getDbObject() ? getDbObject()->getDocument() : nullptr) {
        doc->getBlockObjects(cell.block.c_str(), ids);
      }
      ++t_nesting;
      for (const kyrWorkID& id : ids) {
        MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
        MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
        kyrGeomEntArray part;
        if (!db || FAILED(db->getGeometry(part))) continue;
        for (const KyrEntityGeometry& e : part) picture.Add(e);
      }
      --t_nesting;
      fitted = true;
    }
    KyGePoint3d lo, hi;
    if (picture.GetSize() > 0 && picture.getOrthoBoundBlock().getMinMaxPoints(lo, hi)) {
      const double dx = hi.x - lo.x, dy = hi.y - lo.y;
      double k = 1.0 / s;  // its own size: drawing units back into the frame
      if (fitted) {
        const double want = cell.format[6] > 0.0 ? cell.format[6] : result.pictureSize > 0.0 ? result.pictureSize : innerH;
        k = dy > 1e-12 ? want / dy : dx > 1e-12 ? innerW / dx : 1.0;
        if (dx > 1e-12) k = std::min(k, innerW / dx);
        if (dy > 1e-12) k = std::min(k, innerH / dy);
      }
      if (k > 0.0 && std::isfinite(k)) {
        const KyGePoint3d mid((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
        const KyGeMatrix3d place = frame * KyGeMatrix3d::translation(centre - KyGePoint3d::kOrigin) * KyGeMatrix3d::scaling(k) *
                                   KyGeMatrix3d::translation(KyGePoint3d::kOrigin - mid);
        for (const KyrEntityGeometry& e : picture) {
          KyrEntityGeometry moved(e);
          if (moved.transformBy(place)) builder->addEntry(moved);
        }
      }
    }
  }

  if (cell.format[14] == 1.0 || result.text.empty()) return;
  double th = textHeight(cell), wf = widthFactor(cell);
  std::vector<std::wstring> shown = lines(cell, result.text, innerW, th);
  double widest = 0.0;
  for (const std::wstring& l : shown) widest = std::max(widest, kyrTextWidth(l.c_str(), th, wf));
  const double n = double(shown.size());
  auto blockHeight = [&] { return n * th + (n - 1) * (kLineSpacing - 1.0) * th; };
  if (cell.format[4] == 1.0 && widest > innerW && widest > 0.0) wf *= innerW / widest;
  if (cell.format[4] == 2.0 && widest > 0.0 && blockHeight() > 0.0) {
    const double shrink = std::min({1.0, innerW / widest, innerH / blockHeight()});
    if (shrink > 0.0) th *= shrink;
    widest *= shrink;
  }
  const int hAlign = int(std::clamp(cell.format[1], 0.0, 2.0));
  const double ax = hAlign == 0 ? x0 + m : hAlign == 1 ? centre.x : x1 - m;
  const int vAlign = int(cell.format[2]);
  const double top = vAlign == 1 ? y0 - m : vAlign == 2 ? y1 + m + blockHeight() : centre.y + blockHeight() / 2;
  // Rotation turns the text block about the cell centre.
  const double angle = cell.format[11] * M_PI / 180.0;
  const KyGeMatrix3d turn = frame * KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis, centre);
  KyGeVector3d dir = KyGeVector3d::kXAxis;
  dir.transformBy(turn);
  if (dir.isZeroLength()) return;
  dir = dir.normal();
  builder->setTextHeight(th * s);
  builder->setTextWidthFactor(wf);
  const wchar_t* style = cell.style.empty() ? nullptr : cell.style.c_str();
  const bool underline = cell.format[13] == 1.0 || result.underline;
  for (size_t i = 0; i < shown.size(); ++i) {
    const double ly = top - th / 2 - double(i) * kLineSpacing * th;
    KyGePoint3d p(ax, ly, 0.0);
    builder->addText(p.transformBy(turn), dir, shown[i].c_str(), style, hAlign, 1);
    if (underline && !shown[i].empty()) {
      const double w = kyrTextWidth(shown[i].c_str(), th, wf);
      const double left = hAlign == 0 ? ax : hAlign == 1 ? ax - w / 2 : ax - w;
      KyGePoint3d a(left, ly - 0.7 * th, 0.0), b(left + w, ly - 0.7 * th, 0.0);
      builder->addLine(a.transformBy(turn), b.transformBy(turn));
    }
  }
}

int32_t KyTable::edgeBetween(int32_t rowA, int32_t colA, int32_t sideA, int32_t rowB, int32_t colB, int32_t sideB) {
  const bool hasA = m_grid.hasCell(rowA, colA), hasB = m_grid.hasCell(rowB, colB);
  if (!hasA && !hasB) return kKyTableEdgeNone;
  if (!hasA || !hasB) {
    const int32_t v = hasA ? m_grid.cell(rowA, colA).edges[sideA] : m_grid.cell(rowB, colB).edges[sideB];
    if (v == 0) return m_styleFlag1 == 1 ? kKyTableEdgeFrame : kKyTableEdgeThin;
    return v;
  }
  const int32_t a = m_grid.cell(rowA, colA).edges[sideA], b = m_grid.cell(rowB, colB).edges[sideB];
  if (a == 0 && b == 0) return kKyTableEdgeThin;
  if (!isLine(a) && !isLine(b)) return kKyTableEdgeNone;
  if (!isLine(a)) return b;
  if (!isLine(b)) return a;
  return weight(a) >= weight(b) ? a : b;
}

void KyTable::drawEdges(IKyGeometryBuilder* builder, const Layout& lay, const KyGeMatrix3d& frame) {
  const int32_t rows = m_grid.rowCount(), cols = m_grid.colCount();
  std::vector<int32_t> shown;
  for (int32_t r = 0; r < rows; ++r)
    if (lay.y[size_t(r)] - lay.y[size_t(r) + 1] > 1e-9) shown.push_back(r);
  auto sameBlock = [&](int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    KyTableRange a, b;
    if (m_grid.mergeAt(r1, c1, a) != S_OK || m_grid.mergeAt(r2, c2, b) != S_OK) return false;
    return a.left == b.left && a.top == b.top;
  };
  auto line = [&](double xa, double ya, double xb, double yb, int32_t value) {
    if (!isLine(value)) return;
    builder->setLineWeight(value);
    KyGePoint3d p(xa, ya, 0.0), q(xb, yb, 0.0);
    builder->addLine(p.transformBy(frame), q.transformBy(frame));
  };
  builder->setColor(kKyrColorByBlock);
  for (size_t k = 0; k <= shown.size(); ++k) {
    const int32_t above = k > 0 ? shown[k - 1] : -1, below = k < shown.size() ? shown[k] : -1;
    const double y = below >= 0 ? lay.y[size_t(below)] : lay.y[size_t(above) + 1];
    for (int32_t c = 0; c < cols; ++c) {
      if (above >= 0 && below >= 0 && sameBlock(above, c, below, c)) continue;
      line(lay.x[size_t(c)], y, lay.x[size_t(c) + 1], y, edgeBetween(above, c, 2, below, c, 0));
    }
  }
  for (int32_t r : shown)
    for (int32_t k = 0; k <= cols; ++k) {
      if (k > 0 && k < cols && sameBlock(r, k - 1, r, k)) continue;
      line(lay.x[size_t(k)], lay.y[size_t(r)], lay.x[size_t(k)], lay.y[size_t(r) + 1], edgeBetween(r, k - 1, 1, r, k, 3));
    }
}

HRESULT KyTable::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  TraitsGuard traits(builder);
  const Layout lay = layout();
  KyGeMatrix3d frame;
  getMatrix(frame);
  for (int32_t r = 0; r < m_grid.rowCount(); ++r)
    for (int32_t c = 0; c < m_grid.colCount(); ++c) {
      KyTableRange block;
      // A merged block is drawn once, from its top left cell.
      if (m_grid.mergeAt(r, c, block) == S_OK && (block.top != r || block.left != c)) continue;
      drawCell(builder, lay, block, frame);
    }
  drawEdges(builder, lay, frame);
  if (!m_title.empty() && !lay.x.empty()) {
    const double s = getScale();
    KyGePoint3d p(lay.x.back() / 2, kDefaultMargin, 0.0);
    KyGeVector3d dir = m_xAxis;
    builder->setColor(kKyrColorByBlock);
    builder->setTextHeight(kDefaultTextHeight * 1.4 * s);
    builder->setTextWidthFactor(1.0);
    builder->addText(p.transformBy(frame), dir, m_title.c_str(), nullptr, 1, 2);
  }
  return S_OK;
}
