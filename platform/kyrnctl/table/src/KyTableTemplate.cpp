// Table templates of the standards database. A template is an element of kind 601 whose first
// table lists records, one per line:
//   kind "col":   c, value = width
//   kind "row":   r, value = height, section, hidden (0/1 in align)
//   kind "cell":  r, c, text (a text starting with "=" is a formula), align (property 1),
//                 value = text height (property 6), edges (mask) with edge_value
//   kind "merge": r, c to r2, c2
// Rows and columns come into being as the records name them.
#include <cmath>

#include "KyTable.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr int kTemplateKind = 601;

// Holds one reference of a database object (they are not objects of the platform's live registry,
// so the smart pointers of the core refuse them).
template <class T>
struct Held {
  explicit Held(T* p) : p(p) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T* p;
};

struct Columns {
  int kind, r, c, r2, c2, value, section, text, align, edges, edgeValue;
};

int32_t whole(IDBTable* t, int row, int col) {
  const double v = col >= 0 ? t->GetNumber(row, col) : 0.0;
  return std::isfinite(v) && std::fabs(v) < 2e9 ? int32_t(std::lround(v)) : -1;
}

// Reads the records into grid; E_FAIL for a record that names a place outside the limits.
HRESULT readTemplate(IDBTable* t, KyTableGrid& grid) {
  const Columns k{t->GetColumnIndex(L"kind"),    t->GetColumnIndex(L"r"),     t->GetColumnIndex(L"c"),
                  t->GetColumnIndex(L"r2"),      t->GetColumnIndex(L"c2"),    t->GetColumnIndex(L"value"),
                  t->GetColumnIndex(L"section"), t->GetColumnIndex(L"text"),  t->GetColumnIndex(L"align"),
                  t->GetColumnIndex(L"edges"),   t->GetColumnIndex(L"edge_value")};
  RETERRIF(k.kind < 0 || k.r < 0 || k.c < 0, E_FAIL);
  const int n = t->GetRowCount();
  // First the extent, so that every record finds its cell.
  int32_t rows = 0, cols = 0;
  for (int i = 0; i < n; ++i) {
    const wchar_t* kind = t->GetText(i, k.kind);
    const std::wstring what = kind ? kind : L"";
    const int32_t r = whole(t, i, k.r), c = whole(t, i, k.c);
    if (what == L"col" || what == L"cell") {
      RETERRIF(c < 0 || c >= KyTableGrid::kMaxCols, E_FAIL);
      cols = std::max(cols, c + 1);
    }
    if (what == L"row" || what == L"cell") {
      RETERRIF(r < 0 || r >= KyTableGrid::kMaxRows, E_FAIL);
      rows = std::max(rows, r + 1);
    }
  }
  ERRRET2(grid.setColCount(cols));
  ERRRET2(grid.setRowCount(rows));
  for (int i = 0; i < n; ++i) {
    const wchar_t* kind = t->GetText(i, k.kind);
    const std::wstring what = kind ? kind : L"";
    const int32_t r = whole(t, i, k.r), c = whole(t, i, k.c);
    const double value = k.value >= 0 ? t->GetNumber(i, k.value) : 0.0;
    RETERRIF(!std::isfinite(value) || value < 0.0, E_FAIL);
    if (what == L"col") {
      grid.setWidth(c, value);
    } else if (what == L"row") {
      KyTableRow& row = grid.row(r);
      row.height = value;
      row.section = whole(t, i, k.section);
      row.hidden = whole(t, i, k.align) == 1;
    } else if (what == L"cell") {
      KyTableCell& cell = grid.cell(r, c);
      const wchar_t* text = k.text >= 0 ? t->GetText(i, k.text) : nullptr;
      (text && text[0] == L'=' ? cell.formula : cell.text) = text ? text : L"";
      cell.format[1] = std::max(0, whole(t, i, k.align));
      cell.format[6] = value;
      const int32_t mask = whole(t, i, k.edges), edge = whole(t, i, k.edgeValue);
      for (int side = 0; side < 4 && mask > 0; ++side)
        if (mask & (1 << side)) cell.edges[side] = edge;
    } else if (what == L"merge") {
      ERRRET2(grid.merge(KyTableRange{c, r, whole(t, i, k.c2), whole(t, i, k.r2)}));
    }
  }
  return S_OK;
}

}  // namespace

HRESULT KyTable::loadFromBase(double id, INT_PTR) {
  RETERRIF(kyrDbIdIsUnknown(id), KYR_E_TABLE_TEMPLATE_NOT_FOUND);
  const Held<IDBBrowser> base(kyrGetStandardsDatabase());
  // Without the database file there is nothing to load from.
  RETERRIF(!base.p || !base->Open(), E_FAIL);
  const Held<IDBElement> element(base->GetElement(0, id, 0));
  RETERRIF(!element.p || element->GetKind() != kTemplateKind, KYR_E_TABLE_TEMPLATE_NOT_FOUND);
  const Held<IDBTable> records(element->GetTable(1, 1, 0));
  RETERRIF(!records.p || FAILED(records->Load()), E_FAIL);
  KyTableGrid grid;
  ERRRET2(readTemplate(records.p, grid));
  writeEnabled();
  m_grid = std::move(grid);
  return S_OK;
}
