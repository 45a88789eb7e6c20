// The platform's tree list on the headless user interface.
#include "kyrnctl/CxTreeListCtrl.h"

#include <mutex>

#include "kyrrt/KyrSettingsStore.h"
#include "kyrrt/KyrText.h"

namespace {
// "ROW:COL" or "ROW,COL" of a script line.
bool parseCell(const std::string& text, int* rowIndex, int* column) {
  const size_t sep = text.find_first_of(":,");
  if (sep == std::string::npos) return false;
  try {
    size_t used = 0;
    *rowIndex = std::stoi(text.substr(0, sep), &used);
    if (used != sep) return false;
    *column = std::stoi(text.substr(sep + 1), &used);
    return used == text.size() - sep - 1;
  } catch (...) {
    return false;
  }
}

std::string firstWord(const std::string& text, std::string* rest) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) {
    rest->clear();
    return {};
  }
  const size_t end = text.find(' ', start);
  if (end == std::string::npos) {
    rest->clear();
    return text.substr(start);
  }
  const size_t next = text.find_first_not_of(' ', end);
  *rest = next == std::string::npos ? std::string() : text.substr(next);
  return text.substr(start, end - start);
}

std::wstring widen(const std::string& text) { return kyrUtf8ToWide(text.c_str()); }

HRESULT scriptAction(CWnd& control, const std::string& action, const std::string& argument, std::string* error) {
  auto* list = dynamic_cast<CxTreeListCtrl*>(&control);
  if (!list) return *error = "not a tree list", E_INVALIDARG;
  std::string rest;
  const std::string first = firstWord(argument, &rest);
  int r = 0, c = 0;
  if (action == "set") {
    if (!parseCell(first, &r, &c)) return *error = "needs ROW:COL TEXT", E_INVALIDARG;
    std::string text = rest;
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    HTLITEM item = list->GetItem(r);
    if (!item || c < 0 || c >= list->GetColumnCount()) return *error = "no cell " + first, E_INVALIDARG;
    if (!list->EditCell(item, c, widen(text))) return *error = "the cell refused the edit", E_INVALIDARG;
    return S_OK;
  }
  if (action == "check") {
    if (first != "0" && first != "1") return *error = "needs 0|1 ROW:COL", E_INVALIDARG;
    if (!parseCell(rest, &r, &c)) return *error = "needs 0|1 ROW:COL", E_INVALIDARG;
    HTLITEM item = list->GetItem(r);
    if (!item || list->GetItemCheckState(item, c) < 0) return *error = "no check box at " + rest, E_INVALIDARG;
    if (!list->ClickCheck(item, c, first == "1" ? TL_CHECKED : TL_UNCHECKED))
      return *error = "the owner refused the check", E_INVALIDARG;
    return S_OK;
  }
  if (action == "row" || action == "select") {
    HTLITEM item = nullptr;
    try {
      item = list->GetItem(std::stoi(first));
    } catch (...) {
    }
    if (!item) return *error = "no row " + first, E_INVALIDARG;
    list->SelectItem(item, 0);
    return S_OK;
  }
  return *error = "a tree list takes @set, @check and @row", E_INVALIDARG;
}
}  // namespace

void CxTreeListCtrl::RegisterClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterWindowClass(kyTreeListClass, [] { return new CxTreeListCtrl; });
    KyUiDriver::instance().setControlActions(kyTreeListClass, scriptAction);
  });
}

CxTreeListCtrl* CxTreeListCtrl::FromDialogItem(CWnd* dialog, int id) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  return item ? dynamic_cast<CxTreeListCtrl*>(CWnd::FromHandle(item->GetSafeHwnd())) : nullptr;
}

int CxTreeListCtrl::InsertColumn(int index, const wchar_t* title, int format, int width) {
  if (index < 0 || index > int(m_columns.size())) index = int(m_columns.size());
  Column column;
  column.title = title ? title : L"";
  column.format = format;
  column.width = width;
  m_columns.insert(m_columns.begin() + index, column);
  for (Row* r : m_rows) r->cells.insert(r->cells.begin() + index, Cell{});
  return index;
}

std::wstring CxTreeListCtrl::GetColumnTitle(int column) const {
  return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].title : std::wstring();
}
int CxTreeListCtrl::GetColumnWidth(int column) const {
  return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)].width : 0;
}
void CxTreeListCtrl::SetColumnWidth(int column, int width) {
  if (column >= 0 && column < int(m_columns.size()) && width >= 0) m_columns[size_t(column)].width = width;
}
void CxTreeListCtrl::SetColumnToolTip(int column, const wchar_t* tip) {
  if (column >= 0 && column < int(m_columns.size())) m_columns[size_t(column)].tip = tip ? tip : L"";
}
void CxTreeListCtrl::SetTreeColumn(int column, int /*flags*/) { m_treeColumn = column; }

HTLITEM CxTreeListCtrl::InsertItem(const wchar_t* text, HTLITEM /*parent*/, HTLITEM /*after*/) {
  auto r = std::make_unique<Row>();
  r->cells.resize(m_columns.size());
  if (!r->cells.empty()) r->cells[0].text = text ? text : L"";
  m_rows.push_back(r.get());
  m_store.push_back(std::move(r));
  return reinterpret_cast<HTLITEM>(m_rows.back());
}

BOOL CxTreeListCtrl::DeleteAllItems() {
  m_rows.clear();
  m_store.clear();
  m_selected = nullptr;
  return TRUE;
}

HTLITEM CxTreeListCtrl::GetItem(int index) const {
  return index >= 0 && index < int(m_rows.size()) ? reinterpret_cast<HTLITEM>(m_rows[size_t(index)]) : nullptr;
}

int CxTreeListCtrl::GetItemIndex(HTLITEM item) const {
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (reinterpret_cast<HTLITEM>(m_rows[i]) == item) return int(i);
  return -1;
}

CxTreeListCtrl::Row* CxTreeListCtrl::row(HTLITEM item) {
  const int index = GetItemIndex(item);
  return index < 0 ? nullptr : m_rows[size_t(index)];
}
const CxTreeListCtrl::Row* CxTreeListCtrl::row(HTLITEM item) const {
  const int index = GetItemIndex(item);
  return index < 0 ? nullptr : m_rows[size_t(index)];
}
CxTreeListCtrl::Cell* CxTreeListCtrl::cell(HTLITEM item, int column) {
  Row* r = row(item);
  return r && column >= 0 && column < int(r->cells.size()) ? &r->cells[size_t(column)] : nullptr;
}
const CxTreeListCtrl::Cell* CxTreeListCtrl::cell(HTLITEM item, int column) const {
  const Row* r = row(item);
  return r && column >= 0 && column < int(r->cells.size()) ? &r->cells[size_t(column)] : nullptr;
}

BOOL CxTreeListCtrl::SetItemText(HTLITEM item, int column, const wchar_t* text) {
  Cell* c = cell(item, column);
  if (!c) return FALSE;
  c->text = text ? text : L"";
  return TRUE;
}
std::wstring CxTreeListCtrl::GetItemText(HTLITEM item, int column) const {
  const Cell* c = cell(item, column);
  return c ? c->text : std::wstring();
}
BOOL CxTreeListCtrl::SetItemData(HTLITEM item, LPARAM data) {
  Row* r = row(item);
  if (!r) return FALSE;
  r->data = data;
  return TRUE;
}
LPARAM CxTreeListCtrl::GetItemData(HTLITEM item) const {
  const Row* r = row(item);
  return r ? r->data : 0;
}
BOOL CxTreeListCtrl::SetItemImage(HTLITEM item, int column, int image) {
  Cell* c = cell(item, column);
  if (!c) return FALSE;
  c->image = image;
  return TRUE;
}
BOOL CxTreeListCtrl::SetItemCheckState(HTLITEM item, int column, int state) {
  Cell* c = cell(item, column);
  if (!c) return FALSE;
  c->checked = state;
  return TRUE;
}
int CxTreeListCtrl::GetItemCheckState(HTLITEM item, int column) const {
  const Cell* c = cell(item, column);
  return c ? c->checked : -1;
}
BOOL CxTreeListCtrl::SetItemEditCtrl(HTLITEM item, int column, int kind) {
  if (!item) {
    if (column < 0 || column >= int(m_columns.size())) return FALSE;
    m_columns[size_t(column)].editKind = kind;
    return TRUE;
  }
  Cell* c = cell(item, column);
  if (!c) return FALSE;
  c->editKind = kind;
  return TRUE;
}
int CxTreeListCtrl::GetItemEditCtrl(HTLITEM item, int column) const {
  if (column < 0 || column >= int(m_columns.size())) return TLE_NONE;
  const Cell* c = item ? cell(item, column) : nullptr;
  return c && c->editKind >= 0 ? c->editKind : m_columns[size_t(column)].editKind;
}
BOOL CxTreeListCtrl::SetItemBorder(HTLITEM item, int column, int border) {
  if (!item) return column >= 0 && column < int(m_columns.size());
  Cell* c = cell(item, column);
  if (!c) return FALSE;
  c->border = border;
  return TRUE;
}

BOOL CxTreeListCtrl::SelectItem(HTLITEM item, int column) {
  if (!row(item)) return FALSE;
  const bool changed = item != m_selected;
  m_selected = item;
  notify(TLN_SELCHANGED, item, column, {});
  if (changed) notify(TLN_SELITEMCHANGED, item, column, {});
  return TRUE;
}

// Widths as one text "w0,w1,...".
BOOL CxTreeListCtrl::SaveState(const wchar_t* section, const wchar_t* key) const {
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (!store) return FALSE;
  std::wstring widths;
  for (const Column& c : m_columns) widths += (widths.empty() ? L"" : L",") + std::to_wstring(c.width);
  const bool ok = store->SelectSection(section) == S_OK && store->WriteString(key, widths.c_str()) == S_OK;
  store->Release();
  return ok;
}

BOOL CxTreeListCtrl::LoadState(const wchar_t* section, const wchar_t* key) {
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (!store) return FALSE;
  KyrStringW widths;
  const bool ok = store->SelectSection(section) == S_OK && store->ReadString(key, widths) == S_OK;
  store->Release();
  if (!ok) return FALSE;
  const std::wstring text = widths.c_str();
  size_t start = 0;
  for (size_t column = 0; column < m_columns.size() && start <= text.size(); ++column) {
    const size_t end = std::min(text.find(L',', start), text.size());
    const std::wstring part = text.substr(start, end - start);
    if (!part.empty() && part.find_first_not_of(L"0123456789") == std::wstring::npos && part.size() < 6)
      m_columns[column].width = std::stoi(part);
    start = end + 1;
  }
  return TRUE;
}

LRESULT CxTreeListCtrl::notify(UINT code, HTLITEM item, int column, const std::wstring& text) {
  TLNM_ITEM nm;
  nm.hItem = item;
  nm.iSubItem = column;
  if (const Cell* c = cell(item, column)) {
    nm.item.text = c->text;
    nm.item.iChecked = c->checked;
  }
  nm.editText = text;
  nm.itemData = GetItemData(item);
  return kyUiNotifyOwner(this, &nm.hdr, code);
}

BOOL CxTreeListCtrl::EditCell(HTLITEM item, int column, const std::wstring& text) {
  Cell* c = cell(item, column);
  if (!c || GetItemEditCtrl(item, column) == TLE_NONE) return FALSE;
  if (notify(TLN_BEGINEDIT, item, column, {}) == 1) return FALSE;
  m_choices.clear();
  if (notify(TLN_PREPAREEDIT, item, column, {}) == 1) return FALSE;
  const std::wstring before = c->text;
  if (notify(TLN_ENDEDIT, item, column, text) == 1) return FALSE;
  // The owner may have shown the row anew while handling the end of the edit; what it wrote stays.
  if (Cell* after = cell(item, column); after && after->text == before) after->text = text;
  return TRUE;
}

BOOL CxTreeListCtrl::ClickCheck(HTLITEM item, int column, int state) {
  Cell* c = cell(item, column);
  if (!c || c->checked < 0) return FALSE;
  const int old = c->checked;
  c->checked = state;
  if (notify(TLN_CHECKED, item, column, {}) == 1) {
    if (Cell* back = cell(item, column)) back->checked = old;
    return FALSE;
  }
  return TRUE;
}
