// The report-view list control: columns, rows, states and the LVN_ notifications.
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_resources.h"

namespace {
KyUiListViewData* lv(HWND w) { return kyUiData<KyUiListViewData>(w); }
bool validRow(KyUiListViewData* d, int row) { return d && row >= 0 && row < int(d->rows.size()); }
int stateImage(UINT state) { return int((state & 0xF000) >> 12); }
bool setOneState(HWND list, int row, UINT state, UINT mask) {
  KyUiListViewData* d = lv(list);
  if (!validRow(d, row)) return false;
  const UINT old = d->rows[size_t(row)].state;
  const UINT next = (old & ~mask) | (state & mask);
  if (next == old) return true;
  NMLISTVIEW nm{};
  nm.iItem = row;
  nm.uChanged = LVIF_STATE;
  nm.uOldState = old;
  nm.uNewState = next;
  nm.lParam = d->rows[size_t(row)].data;
  if (kyUiNotify(list, &nm.hdr, LVN_ITEMCHANGING)) return false;
  d = lv(list);
  if (!validRow(d, row)) return false;
  d->rows[size_t(row)].state = next;
  nm.iItem = row;
  kyUiNotify(list, &nm.hdr, LVN_ITEMCHANGED);
  return true;
}

}  // namespace

bool kyUiListSetState(HWND list, int row, UINT state, UINT mask) {
  KyUiListViewData* d = lv(list);
  if (!d) return false;
  if (row == -1) {
    bool all = true;
    for (int i = 0; i < int(d->rows.size()); ++i) all = setOneState(list, i, state, mask) && all;
    return all;
  }
  if (!validRow(d, row)) return false;
  // One selected row at a time in a single-selection list.
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (list->style & LVS_SINGLESEL)) {
    for (int i = 0; i < int(d->rows.size()); ++i)
      if (i != row && (d->rows[size_t(i)].state & LVIS_SELECTED)) setOneState(list, i, 0, LVIS_SELECTED);
  }
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) {
    for (int i = 0; lv(list) && i < int(lv(list)->rows.size()); ++i)
      if (i != row && (lv(list)->rows[size_t(i)].state & LVIS_FOCUSED)) setOneState(list, i, 0, LVIS_FOCUSED);
  }
  return setOneState(list, row, state, mask);
}

void kyUiListClickRow(HWND list, int row, bool doubleClick) {
  SetFocus(list);
  KyUiListViewData* d = lv(list);
  if (!d) return;
  for (int i = 0; lv(list) && i < int(lv(list)->rows.size()); ++i)
    if (i != row && (lv(list)->rows[size_t(i)].state & LVIS_SELECTED)) setOneState(list, i, 0, LVIS_SELECTED);
  if (validRow(lv(list), row)) {
    kyUiListSetState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (lv(list)) lv(list)->selectionMark = row;
  }
  NMITEMACTIVATE nm{};
  nm.iItem = row;
  kyUiNotify(list, &nm.hdr, doubleClick ? NM_DBLCLK : NM_CLICK);
  if (doubleClick && validRow(lv(list), row)) {
    NMITEMACTIVATE act{};
    act.iItem = row;
    kyUiNotify(list, &act.hdr, LVN_ITEMACTIVATE);
  }
}

// ---- CHeaderCtrl, CListCtrl ----
int CHeaderCtrl::GetItemCount() const {
  KyUiListViewData* d = IsWindow(m_hWnd) ? lv(m_hWnd->parent) : nullptr;
  return d ? int(d->columns.size()) : -1;
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_LISTVIEW, L"", style, rect, parent, id);
}
int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || column < 0) return -1;
  column = std::min(column, int(d->columns.size()));
  d->columns.insert(d->columns.begin() + column, KyUiListViewData::Column{heading ? heading : L"", format, width < 0 ? 60 : width});
  for (auto& row : d->rows)
    if (int(row.texts.size()) > column && column > 0) row.texts.insert(row.texts.begin() + column, std::wstring());
  return column;
}
int CListCtrl::InsertColumn(int column, const LVCOLUMNW* info) {
  if (!info) return -1;
  return InsertColumn(column, (info->mask & LVCF_TEXT) ? info->pszText : L"", (info->mask & LVCF_FMT) ? info->fmt : LVCFMT_LEFT,
                      (info->mask & LVCF_WIDTH) ? info->cx : -1);
}
BOOL CListCtrl::DeleteColumn(int column) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || column < 0 || column >= int(d->columns.size())) return FALSE;
  d->columns.erase(d->columns.begin() + column);
  for (auto& row : d->rows)
    if (int(row.texts.size()) > column) row.texts.erase(row.texts.begin() + column);
  return TRUE;
}
BOOL CListCtrl::GetColumn(int column, LVCOLUMNW* info) const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || !info || column < 0 || column >= int(d->columns.size())) return FALSE;
  const auto& c = d->columns[size_t(column)];
  if (info->mask & LVCF_FMT) info->fmt = c.format;
  if (info->mask & LVCF_WIDTH) info->cx = c.width;
  if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0) {
    lstrcpynW(info->pszText, c.text.c_str(), info->cchTextMax);
  }
  return TRUE;
}
int CListCtrl::GetColumnWidth(int column) const {
  KyUiListViewData* d = lv(m_hWnd);
  return d && column >= 0 && column < int(d->columns.size()) ? d->columns[size_t(column)].width : 0;
}
BOOL CListCtrl::SetColumnWidth(int column, int width) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || column < 0 || column >= int(d->columns.size())) return FALSE;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    size_t longest = width == LVSCW_AUTOSIZE_USEHEADER ? d->columns[size_t(column)].text.size() : 0;
    for (const auto& row : d->rows)
      if (int(row.texts.size()) > column) longest = std::max(longest, row.texts[size_t(column)].size());
    width = int(longest) * kyUiBaseUnitX + 12;
  }
  d->columns[size_t(column)].width = width;
  return TRUE;
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d) return nullptr;
  if (!d->header) {
    d->header = std::make_unique<CHeaderCtrl>();
    kyUiCreateWindow(0, L"SysHeader32", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, m_hWnd, 0, d->header.get());
  }
  return d->header.get();
}

int CListCtrl::InsertItem(int index, LPCTSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, -1, 0); }
int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0);
}
int CListCtrl::InsertItem(const LVITEMW* info) {
  if (!info) return -1;
  return InsertItem(info->mask, info->iItem, (info->mask & LVIF_TEXT) ? info->pszText : nullptr, info->state,
                    info->stateMask, info->iImage, info->lParam);
}
int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM lParam) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || index < 0) return -1;
  index = std::min(index, int(d->rows.size()));
  KyUiListViewData::Row row;
  row.texts.push_back((mask & LVIF_TEXT) && text && text != LPSTR_TEXTCALLBACKW ? text : L"");
  if (mask & LVIF_PARAM) row.data = lParam;
  if (mask & LVIF_IMAGE) row.image = image;
  if (d->exStyle & LVS_EX_CHECKBOXES) row.state = INDEXTOSTATEIMAGEMASK(1);
  if (mask & LVIF_STATE) row.state = (row.state & ~stateMask) | (state & stateMask);
  d->rows.insert(d->rows.begin() + index, std::move(row));
  if (d->selectionMark >= index) ++d->selectionMark;
  NMLISTVIEW nm{};
  nm.iItem = index;
  nm.lParam = lParam;
  kyUiNotify(m_hWnd, &nm.hdr, LVN_INSERTITEM);
  return index;
}
BOOL CListCtrl::DeleteItem(int index) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!validRow(d, index)) return FALSE;
  NMLISTVIEW nm{};
  nm.iItem = index;
  nm.lParam = d->rows[size_t(index)].data;
  kyUiNotify(m_hWnd, &nm.hdr, LVN_DELETEITEM);
  d = lv(m_hWnd);
  if (!validRow(d, index)) return FALSE;
  d->rows.erase(d->rows.begin() + index);
  if (d->selectionMark == index) d->selectionMark = -1;
  else if (d->selectionMark > index) --d->selectionMark;
  return TRUE;
}
BOOL CListCtrl::DeleteAllItems() {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d) return FALSE;
  NMLISTVIEW nm{};
  nm.iItem = -1;
  // A TRUE answer to the first notice spares the per-row notices, as on Windows.
  const bool quiet = kyUiNotify(m_hWnd, &nm.hdr, LVN_DELETEALLITEMS) != 0;
  while (lv(m_hWnd) && !lv(m_hWnd)->rows.empty()) {
    if (quiet) {
      lv(m_hWnd)->rows.clear();
      break;
    }
    DeleteItem(int(lv(m_hWnd)->rows.size()) - 1);
  }
  if (lv(m_hWnd)) lv(m_hWnd)->selectionMark = -1;
  return TRUE;
}
int CListCtrl::GetItemCount() const {
  KyUiListViewData* d = lv(m_hWnd);
  return d ? int(d->rows.size()) : 0;
}
BOOL CListCtrl::SetItemText(int index, int sub, LPCTSTR text) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!validRow(d, index) || sub < 0 || (sub > 0 && sub >= int(d->columns.size()))) return FALSE;
  auto& texts = d->rows[size_t(index)].texts;
  if (int(texts.size()) <= sub) texts.resize(size_t(sub) + 1);
  texts[size_t(sub)] = text ? text : L"";
  return TRUE;
}
CString CListCtrl::GetItemText(int index, int sub) const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!validRow(d, index) || sub < 0) return CString();
  const auto& texts = d->rows[size_t(index)].texts;
  return sub < int(texts.size()) ? CString(texts[size_t(sub)]) : CString();
}
int CListCtrl::GetItemText(int index, int sub, LPTSTR buffer, int max) const {
  if (!buffer || max <= 0) return 0;
  const CString t = GetItemText(index, sub);
  lstrcpynW(buffer, t, max);
  return std::min(t.GetLength(), max - 1);
}
BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!validRow(d, index)) return FALSE;
  d->rows[size_t(index)].data = LPARAM(data);
  return TRUE;
}
DWORD_PTR CListCtrl::GetItemData(int index) const {
  KyUiListViewData* d = lv(m_hWnd);
  return validRow(d, index) ? DWORD_PTR(d->rows[size_t(index)].data) : 0;
}
BOOL CListCtrl::SetItem(const LVITEMW* info) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!info || !validRow(d, info->iItem)) return FALSE;
  if ((info->mask & LVIF_TEXT) && !SetItemText(info->iItem, info->iSubItem, info->pszText)) return FALSE;
  d = lv(m_hWnd);
  if (info->mask & LVIF_PARAM) d->rows[size_t(info->iItem)].data = info->lParam;
  if (info->mask & LVIF_IMAGE) d->rows[size_t(info->iItem)].image = info->iImage;
  if (info->mask & LVIF_STATE) return kyUiListSetState(m_hWnd, info->iItem, info->state, info->stateMask);
  return TRUE;
}
BOOL CListCtrl::GetItem(LVITEMW* info) const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!info || !validRow(d, info->iItem)) return FALSE;
  const auto& row = d->rows[size_t(info->iItem)];
  if ((info->mask & LVIF_TEXT) && info->pszText && info->cchTextMax > 0)
    GetItemText(info->iItem, info->iSubItem, info->pszText, info->cchTextMax);
  if (info->mask & LVIF_PARAM) info->lParam = row.data;
  if (info->mask & LVIF_IMAGE) info->iImage = row.image;
  if (info->mask & LVIF_STATE) info->state = row.state & info->stateMask;
  return TRUE;
}
UINT CListCtrl::GetItemState(int index, UINT mask) const {
  KyUiListViewData* d = lv(m_hWnd);
  return validRow(d, index) ? d->rows[size_t(index)].state & mask : 0;
}
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) { return kyUiListSetState(m_hWnd, index, state, mask); }
BOOL CListCtrl::SetItemState(int index, LVITEMW* info) {
  return info ? kyUiListSetState(m_hWnd, index, info->state, info->stateMask) : FALSE;
}
int CListCtrl::GetNextItem(int start, int flags) const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d) return -1;
  const UINT want = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  for (int i = std::max(start + 1, 0); i < int(d->rows.size()); ++i)
    if ((d->rows[size_t(i)].state & want) == want) return i;
  return -1;
}
UINT CListCtrl::GetSelectedCount() const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d) return 0;
  return UINT(std::count_if(d->rows.begin(), d->rows.end(), [](const auto& r) { return (r.state & LVIS_SELECTED) != 0; }));
}
// A position is the row index + 1, so that null ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(intptr_t(first) + 1);
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  const int row = int(reinterpret_cast<intptr_t>(pos)) - 1;
  const int next = GetNextItem(row, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(intptr_t(next) + 1);
  return row;
}
int CListCtrl::GetSelectionMark() const {
  KyUiListViewData* d = lv(m_hWnd);
  return d ? d->selectionMark : -1;
}
int CListCtrl::SetSelectionMark(int index) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d) return -1;
  const int old = d->selectionMark;
  d->selectionMark = index;
  return old;
}
BOOL CListCtrl::GetCheck(int index) const { return stateImage(GetItemState(index, LVIS_STATEIMAGEMASK)) == 2; }
BOOL CListCtrl::SetCheck(int index, BOOL check) {
  return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
DWORD CListCtrl::GetExtendedStyle() const {
  KyUiListViewData* d = lv(m_hWnd);
  return d ? d->exStyle : 0;
}
DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d) return 0;
  const DWORD old = d->exStyle;
  d->exStyle = style;
  if ((style & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (auto& row : d->rows)
      if (!(row.state & LVIS_STATEIMAGEMASK)) row.state |= INDEXTOSTATEIMAGEMASK(1);
  return old;
}
int CListCtrl::FindItem(LVFINDINFOW* find, int start) const {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || !find) return -1;
  for (int i = std::max(start + 1, 0); i < int(d->rows.size()); ++i) {
    const auto& row = d->rows[size_t(i)];
    if (find->flags & LVFI_PARAM) {
      if (row.data == find->lParam) return i;
      continue;
    }
    if (!find->psz) continue;
    const std::wstring a = kyUiLower(row.texts[0]), b = kyUiLower(find->psz);
    if ((find->flags & LVFI_PARTIAL) ? a.compare(0, b.size(), b) == 0 : a == b) return i;
  }
  return -1;
}
int CListCtrl::GetCountPerPage() const {
  if (!IsWindow(m_hWnd)) return 0;
  return std::max(1, int((m_hWnd->rect.bottom - m_hWnd->rect.top) / 17));
}
CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || kind < 0 || kind > 2) return nullptr;
  CImageList* old = d->lists[kind];
  d->lists[kind] = list;
  return old;
}
CImageList* CListCtrl::GetImageList(int kind) const {
  KyUiListViewData* d = lv(m_hWnd);
  return d && kind >= 0 && kind <= 2 ? d->lists[kind] : nullptr;
}
BOOL CListCtrl::SortItems(int (*compare)(LPARAM, LPARAM, LPARAM), DWORD_PTR sortData) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || !compare) return FALSE;
  std::stable_sort(d->rows.begin(), d->rows.end(), [&](const auto& a, const auto& b) {
    return compare(a.data, b.data, LPARAM(sortData)) < 0;
  });
  return TRUE;
}
BOOL CListCtrl::SetItemCountEx(int count, DWORD) {
  KyUiListViewData* d = lv(m_hWnd);
  if (!d || count < 0) return FALSE;
  d->rows.resize(size_t(count), KyUiListViewData::Row{{std::wstring()}, 0, 0, -1});
  return TRUE;
}

