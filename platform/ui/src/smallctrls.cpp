// Tab controls, up-down and progress controls, and tool tips.
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_resources.h"

// The common controls answer no window messages of their own here; their members act on the state.
LRESULT kyUiCommonControlProc(HWND, UINT, WPARAM, LPARAM, bool* handled) {
  *handled = false;
  return 0;
}

// ---- CTabCtrl ----
namespace {
KyUiTabData* tab(HWND w) { return kyUiData<KyUiTabData>(w); }
}
BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_TABCONTROL, L"", style, rect, parent, id);
}
LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
  TCITEMW info{};
  info.mask = TCIF_TEXT;
  info.pszText = const_cast<LPWSTR>(text);
  return InsertItem(index, &info);
}
LONG CTabCtrl::InsertItem(int index, TCITEMW* info) {
  KyUiTabData* d = tab(m_hWnd);
  if (!d || !info || index < 0) return -1;
  index = std::min(index, int(d->items.size()));
  KyUiTabData::Item it;
  if ((info->mask & TCIF_TEXT) && info->pszText) it.text = info->pszText;
  if (info->mask & TCIF_IMAGE) it.image = info->iImage;
  if (info->mask & TCIF_PARAM) it.data = info->lParam;
  d->items.insert(d->items.begin() + index, std::move(it));
  if (d->cur < 0) d->cur = 0;
  else if (d->cur >= index && d->items.size() > 1) ++d->cur;
  return index;
}
BOOL CTabCtrl::DeleteItem(int index) {
  KyUiTabData* d = tab(m_hWnd);
  if (!d || index < 0 || index >= int(d->items.size())) return FALSE;
  d->items.erase(d->items.begin() + index);
  if (d->cur == index) d->cur = -1;
  else if (d->cur > index) --d->cur;
  return TRUE;
}
BOOL CTabCtrl::DeleteAllItems() {
  KyUiTabData* d = tab(m_hWnd);
  if (!d) return FALSE;
  d->items.clear();
  d->cur = -1;
  return TRUE;
}
int CTabCtrl::GetItemCount() const {
  KyUiTabData* d = tab(m_hWnd);
  return d ? int(d->items.size()) : 0;
}
BOOL CTabCtrl::GetItem(int index, TCITEMW* info) const {
  KyUiTabData* d = tab(m_hWnd);
  if (!d || !info || index < 0 || index >= int(d->items.size())) return FALSE;
  const auto& it = d->items[size_t(index)];
  if ((info->mask & TCIF_TEXT) && info->pszText && info->cchTextMax > 0) lstrcpynW(info->pszText, it.text.c_str(), info->cchTextMax);
  if (info->mask & TCIF_IMAGE) info->iImage = it.image;
  if (info->mask & TCIF_PARAM) info->lParam = it.data;
  return TRUE;
}
BOOL CTabCtrl::SetItem(int index, TCITEMW* info) {
  KyUiTabData* d = tab(m_hWnd);
  if (!d || !info || index < 0 || index >= int(d->items.size())) return FALSE;
  auto& it = d->items[size_t(index)];
  if ((info->mask & TCIF_TEXT) && info->pszText) it.text = info->pszText;
  if (info->mask & TCIF_IMAGE) it.image = info->iImage;
  if (info->mask & TCIF_PARAM) it.data = info->lParam;
  return TRUE;
}
int CTabCtrl::GetCurSel() const {
  KyUiTabData* d = tab(m_hWnd);
  return d ? d->cur : -1;
}
int CTabCtrl::SetCurSel(int index) {
  KyUiTabData* d = tab(m_hWnd);
  if (!d || index < 0 || index >= int(d->items.size())) return -1;
  const int old = d->cur;
  d->cur = index;
  return old;
}
CImageList* CTabCtrl::SetImageList(CImageList* list) {
  KyUiTabData* d = tab(m_hWnd);
  if (!d) return nullptr;
  CImageList* old = d->list;
  d->list = list;
  return old;
}

// ---- CSpinButtonCtrl ----
namespace {
KyUiSpinData* spin(HWND w) { return kyUiData<KyUiSpinData>(w); }
int clampToRange(const KyUiSpinData& d, int pos) {
  return std::clamp(pos, std::min(d.lower, d.upper), std::max(d.lower, d.upper));
}
}  // namespace
BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_UPDOWN, L"", style, rect, parent, id);
}
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  if (KyUiSpinData* d = spin(m_hWnd)) {
    d->lower = lower;
    d->upper = upper;
    d->pos = clampToRange(*d, d->pos);
  }
}
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  KyUiSpinData* d = spin(m_hWnd);
  lower = d ? d->lower : 0;
  upper = d ? d->upper : 0;
}
int CSpinButtonCtrl::SetPos(int pos) {
  KyUiSpinData* d = spin(m_hWnd);
  if (!d) return 0;
  const int old = d->pos;
  d->pos = clampToRange(*d, pos);
  if (IsWindow(d->buddy) && (m_hWnd->style & UDS_SETBUDDYINT)) SetWindowTextW(d->buddy, std::to_wstring(d->pos).c_str());
  return old;
}
int CSpinButtonCtrl::GetPos32(BOOL* error) const {
  KyUiSpinData* d = spin(m_hWnd);
  if (error) *error = d ? FALSE : TRUE;
  if (!d) return 0;
  // The buddy's text is the position when the buddy shows it.
  if (IsWindow(d->buddy) && (m_hWnd->style & UDS_SETBUDDYINT)) {
    CWnd* buddy = CWnd::FromHandle(d->buddy);
    CString text;
    buddy->GetWindowText(text);
    text.Trim();
    wchar_t* end = nullptr;
    const long v = std::wcstol(text, &end, 10);
    if (text.IsEmpty() || (end && *end)) {
      if (error) *error = TRUE;
    } else {
      d->pos = clampToRange(*d, int(v));
    }
  }
  return d->pos;
}
int CSpinButtonCtrl::GetPos() const { return GetPos32(nullptr); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  KyUiSpinData* d = spin(m_hWnd);
  if (!d) return nullptr;
  CWnd* old = CWnd::FromHandle(d->buddy);
  d->buddy = buddy ? buddy->m_hWnd : nullptr;
  return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const {
  KyUiSpinData* d = spin(m_hWnd);
  return d ? CWnd::FromHandle(d->buddy) : nullptr;
}

// ---- CProgressCtrl ----
namespace {
KyUiProgressData* progress(HWND w) { return kyUiData<KyUiProgressData>(w); }
}
BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_PROGRESS, L"", style, rect, parent, id);
}
void CProgressCtrl::SetRange32(int lower, int upper) {
  if (KyUiProgressData* d = progress(m_hWnd)) {
    d->lower = lower;
    d->upper = upper;
    d->pos = std::clamp(d->pos, std::min(lower, upper), std::max(lower, upper));
  }
}
void CProgressCtrl::GetRange(int& lower, int& upper) const {
  KyUiProgressData* d = progress(m_hWnd);
  lower = d ? d->lower : 0;
  upper = d ? d->upper : 0;
}
int CProgressCtrl::SetPos(int pos) {
  KyUiProgressData* d = progress(m_hWnd);
  if (!d) return 0;
  const int old = d->pos;
  d->pos = std::clamp(pos, std::min(d->lower, d->upper), std::max(d->lower, d->upper));
  return old;
}
int CProgressCtrl::GetPos() const {
  KyUiProgressData* d = progress(m_hWnd);
  return d ? d->pos : 0;
}
int CProgressCtrl::OffsetPos(int delta) { return SetPos(GetPos() + delta); }
int CProgressCtrl::SetStep(int step) {
  KyUiProgressData* d = progress(m_hWnd);
  if (!d) return 0;
  const int old = d->step;
  d->step = step;
  return old;
}
// Past the end the bar starts again from the beginning, as on Windows.
int CProgressCtrl::StepIt() {
  KyUiProgressData* d = progress(m_hWnd);
  if (!d) return 0;
  const int old = d->pos;
  int next = d->pos + d->step;
  if (next > std::max(d->lower, d->upper)) next = std::min(d->lower, d->upper) + (next - std::max(d->lower, d->upper));
  d->pos = std::clamp(next, std::min(d->lower, d->upper), std::max(d->lower, d->upper));
  return old;
}

// ---- tool tips ----
namespace {
KyUiToolTipData* tips(HWND w) { return kyUiData<KyUiToolTipData>(w); }
KyUiToolTipData::Tool* findTool(HWND tip, CWnd* wnd, UINT_PTR id) {
  KyUiToolTipData* d = tips(tip);
  if (!d) return nullptr;
  HWND h = wnd ? wnd->m_hWnd : nullptr;
  for (auto& t : d->tools)
    if (t.wnd == h && t.id == id) return &t;
  return nullptr;
}
}  // namespace

CString kyUiRequestToolTip(CWnd* owner, UINT_PTR idFrom, UINT flags, HWND tipWindow) {
  if (!owner || !IsWindow(owner->m_hWnd)) return CString();
  NMTTDISPINFOW info{};
  info.hdr.hwndFrom = tipWindow;
  info.hdr.idFrom = idFrom;
  info.hdr.code = TTN_NEEDTEXTW;
  info.uFlags = flags;
  owner->SendMessage(WM_NOTIFY, WPARAM(idFrom), reinterpret_cast<LPARAM>(&info));
  info.szText[79] = 0;
  if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACKW && info.lpszText != info.szText) {
    if (IS_INTRESOURCE(info.lpszText)) {
      CString s;
      s.LoadString(UINT(ULONG_PTR(info.lpszText)));
      return s;
    }
    return CString(info.lpszText);
  }
  return CString(info.szText);
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CWnd::CreateEx(0, KYUI_TOOLTIPS, L"", WS_POPUP | style, RECT{0, 0, 0, 0}, parent, 0);
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT, UINT_PTR toolId) {
  KyUiToolTipData* d = tips(m_hWnd);
  if (!d || !wnd) return FALSE;
  const bool callback = text == LPSTR_TEXTCALLBACKW;
  std::wstring t;
  if (!callback && text && IS_INTRESOURCE(text)) t = CString(text).str();
  else if (!callback && text) t = text;
  if (auto* existing = findTool(m_hWnd, wnd, toolId)) {
    existing->text = t;
    existing->callback = callback;
    return TRUE;
  }
  d->tools.push_back(KyUiToolTipData::Tool{wnd->m_hWnd, toolId, t, callback});
  return TRUE;
}
BOOL CToolTipCtrl::AddTool(CWnd* wnd, UINT textId, LPCRECT rect, UINT_PTR toolId) {
  return AddTool(wnd, MAKEINTRESOURCE(textId), rect, toolId);
}
void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR toolId) {
  KyUiToolTipData* d = tips(m_hWnd);
  if (!d) return;
  HWND h = wnd ? wnd->m_hWnd : nullptr;
  std::erase_if(d->tools, [&](const auto& t) { return t.wnd == h && t.id == toolId; });
}
int CToolTipCtrl::GetToolCount() const {
  KyUiToolTipData* d = tips(m_hWnd);
  return d ? int(d->tools.size()) : 0;
}
void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR toolId) {
  if (auto* t = findTool(m_hWnd, wnd, toolId)) {
    t->callback = text == LPSTR_TEXTCALLBACKW;
    t->text = t->callback || !text ? std::wstring() : (IS_INTRESOURCE(text) ? CString(text).str() : std::wstring(text));
  }
}
void CToolTipCtrl::UpdateTipText(UINT textId, CWnd* wnd, UINT_PTR toolId) {
  UpdateTipText(MAKEINTRESOURCE(textId), wnd, toolId);
}
void CToolTipCtrl::GetText(CString& text, CWnd* wnd, UINT_PTR toolId) const {
  text.Empty();
  const auto* t = findTool(m_hWnd, wnd, toolId);
  if (!t) return;
  if (!t->callback) {
    text = t->text;
    return;
  }
  // The tool's owner answers: the tool-tip window's owner, else the tool window's parent.
  CWnd* owner = CWnd::FromHandle(m_hWnd->owner ? m_hWnd->owner : (IsWindow(t->wnd) ? t->wnd->parent : nullptr));
  const bool byWindow = toolId == 0;
  text = kyUiRequestToolTip(owner, byWindow ? UINT_PTR(t->wnd) : toolId, byWindow ? TTF_IDISHWND : 0, m_hWnd);
}
void CToolTipCtrl::Activate(BOOL active) {
  if (KyUiToolTipData* d = tips(m_hWnd)) d->active = active != FALSE;
}
BOOL CToolTipCtrl::IsActive() const {
  KyUiToolTipData* d = tips(m_hWnd);
  return d && d->active;
}
int CToolTipCtrl::SetMaxTipWidth(int width) {
  KyUiToolTipData* d = tips(m_hWnd);
  if (!d) return -1;
  const int old = d->maxWidth;
  d->maxWidth = width;
  return old;
}
