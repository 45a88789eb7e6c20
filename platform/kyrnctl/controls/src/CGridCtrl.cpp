// The grid control on the headless user interface.
#include "kyrnctl/CGridCtrl.h"

#include <mutex>

#include "kyrrt/KyrText.h"
#include "kyui/kyui_driver.h"

namespace {
bool parseCell(const std::string& text, int* row, int* column) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  try {
    size_t used = 0;
    *row = std::stoi(text.substr(0, colon), &used);
    if (used != colon) return false;
    const std::string c = text.substr(colon + 1);
    *column = std::stoi(c, &used);
    return used == c.size();
  } catch (...) {
    return false;
  }
}

HRESULT scriptAction(CWnd& control, const std::string& action, const std::string& argument, std::string* error) {
  auto* grid = dynamic_cast<CGridCtrl*>(&control);
  if (!grid) return *error = "not a grid", E_INVALIDARG;
  const size_t blank = argument.find(' ');
  const std::string cell = argument.substr(0, blank);
  std::string text = blank == std::string::npos ? std::string() : argument.substr(blank + 1);
  int r = 0, c = 0;
  if (!parseCell(cell, &r, &c)) return *error = "needs ROW:COL", E_INVALIDARG;
  if (!grid->IsValid(r, c)) return *error = "no cell " + cell, E_INVALIDARG;
  if (action == "set") {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (!grid->EditCell(r, c, kyrUtf8ToWide(text.c_str()))) return *error = "the cell refused the edit", E_INVALIDARG;
    return S_OK;
  }
  if (action == "select") return grid->ClickCell(r, c) ? S_OK : (*error = "the click was refused", E_INVALIDARG);
  if (action == "row") return grid->RightClickCell(r, c) ? S_OK : (*error = "the right click was refused", E_INVALIDARG);
  return *error = "a grid takes @set, @select and @row", E_INVALIDARG;
}
}  // namespace

void CGridCtrl::RegisterClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterWindowClass(kyGridCtrlClass, [] { return new CGridCtrl; });
    KyUiDriver::instance().setControlActions(kyGridCtrlClass, scriptAction);
  });
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
  RegisterClass();
  return CWnd::Create(kyGridCtrlClass, L"", style, rect, parent, id);
}

BOOL CGridCtrl::SetRowCount(int rows) {
  if (rows < 0) return FALSE;
  m_cells.resize(size_t(rows), std::vector<Cell>(size_t(m_columns)));
  if (m_focus.row >= rows) m_focus = CCellID();
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int columns) {
  if (columns < 0) return FALSE;
  m_columns = columns;
  for (auto& row : m_cells) row.resize(size_t(columns));
  m_widths.resize(size_t(columns), 64);
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int rows) {
  if (rows < 0) return FALSE;
  if (GetRowCount() < rows) SetRowCount(rows);
  m_fixedRows = rows;
  return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= m_columns) return FALSE;
  m_widths[size_t(column)] = width;
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int column) const {
  return column >= 0 && column < m_columns ? m_widths[size_t(column)] : 0;
}

bool CGridCtrl::IsValid(int row, int column) const {
  return row >= 0 && row < GetRowCount() && column >= 0 && column < m_columns;
}

BOOL CGridCtrl::SetItemText(int row, int column, LPCTSTR text) {
  if (!IsValid(row, column)) return FALSE;
  m_cells[size_t(row)][size_t(column)].text = text ? text : L"";
  return TRUE;
}

CString CGridCtrl::GetItemText(int row, int column) const {
  return IsValid(row, column) ? CString(m_cells[size_t(row)][size_t(column)].text.c_str()) : CString();
}

BOOL CGridCtrl::SetItemFgColour(int row, int column, COLORREF colour) {
  if (!IsValid(row, column)) return FALSE;
  m_cells[size_t(row)][size_t(column)].colour = colour;
  return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int row, int column) const {
  return IsValid(row, column) ? m_cells[size_t(row)][size_t(column)].colour : 0;
}

int CGridCtrl::InsertRow(LPCTSTR heading, int before) {
  if (before < 0 || before > GetRowCount()) before = GetRowCount();
  m_cells.insert(m_cells.begin() + before, std::vector<Cell>(size_t(m_columns)));
  if (m_columns > 0 && heading) m_cells[size_t(before)][0].text = heading;
  if (m_focus.row >= before) ++m_focus.row;
  return before;
}

BOOL CGridCtrl::DeleteRow(int row) {
  if (row < 0 || row >= GetRowCount()) return FALSE;
  m_cells.erase(m_cells.begin() + row);
  if (m_focus.row == row) m_focus = CCellID();
  else if (m_focus.row > row) --m_focus.row;
  return TRUE;
}

BOOL CGridCtrl::DeleteAllItems() {
  m_cells.clear();
  m_columns = 0;
  m_fixedRows = 0;
  m_widths.clear();
  m_focus = CCellID();
  return TRUE;
}

void CGridCtrl::SetFocusCell(int row, int column) { m_focus = IsValid(row, column) ? CCellID(row, column) : CCellID(); }

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol) {
  m_selStart = CCellID(minRow, minCol);
  m_selEnd = CCellID(maxRow, maxCol);
}

BOOL CGridCtrl::GetCellRect(int row, int column, CRect& rect) const {
  if (!IsValid(row, column)) return FALSE;
  int x = 0;
  for (int c = 0; c < column; ++c) x += m_widths[size_t(c)];
  rect = CRect(x, row * kRowHeight, x + m_widths[size_t(column)], (row + 1) * kRowHeight);
  return TRUE;
}

LRESULT CGridCtrl::notify(UINT code, int row, int column) {
  NM_GRIDVIEW nm{};
  nm.iRow = row;
  nm.iColumn = column;
  return kyUiNotifyOwner(this, &nm.hdr, code);
}

BOOL CGridCtrl::EditCell(int row, int column, const std::wstring& text) {
  if (!IsValid(row, column) || row < m_fixedRows) return FALSE;
  SetFocusCell(row, column);
  if (notify(LVN_BEGINLABELEDITW, row, column) < 0) return FALSE;
  const std::wstring before = m_cells[size_t(row)][size_t(column)].text;
  m_cells[size_t(row)][size_t(column)].text = text;
  if (notify(LVN_ENDLABELEDITW, row, column) == -1 && IsValid(row, column))
    m_cells[size_t(row)][size_t(column)].text = before;
  return TRUE;
}

BOOL CGridCtrl::ClickCell(int row, int column) {
  if (!IsValid(row, column)) return FALSE;
  SetFocusCell(row, column);
  SetSelectedRange(row, column, row, column);
  notify(NM_CLICK, row, column);
  return TRUE;
}

BOOL CGridCtrl::RightClickCell(int row, int column) {
  if (!IsValid(row, column)) return FALSE;
  notify(NM_RCLICK, row, column);
  return TRUE;
}
