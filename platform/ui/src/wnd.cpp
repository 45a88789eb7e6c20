// CCmdTarget and CWnd: message maps, routing of commands and notifications, and the window members.
#include <algorithm>

#include "kyui/kyui_driver.h"
#include "kyui_internal.h"
#include "kyui/kyui_resources.h"

namespace {
// Calls fn for each entry of the object's maps, most derived first, until fn answers true.
template <class Fn>
bool forEachEntry(const CCmdTarget* target, Fn&& fn) {
  for (const AFX_MSGMAP* map = target->GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
      if (fn(*e)) return true;
    if (!map->pfnGetBaseMap) break;
  }
  return false;
}
bool idIn(const AFX_MSGMAP_ENTRY& e, UINT id) { return id >= e.nID && id <= e.nLastID; }
}  // namespace

// ---- CCmdTarget ----
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id, int kind) const {
  const AFX_MSGMAP_ENTRY* found = nullptr;
  forEachEntry(this, [&](const AFX_MSGMAP_ENTRY& e) {
    if (e.nKind != kind || e.nMessage != message) return false;
    if (kind != kyUiMsgMessage && e.nCode != code) return false;
    if ((kind == kyUiMsgCommand || kind == kyUiMsgNotify || kind == kyUiMsgUpdateUi) && !idIn(e, id)) return false;
    found = &e;
    return true;
  });
  return found;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_UPDATE_COMMAND_UI) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, 0, nID, kyUiMsgUpdateUi);
    if (!e) return FALSE;
    if (!pHandlerInfo) e->pfn(this, 0, 0, nID, pExtra);
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, UINT(nCode), nID, kyUiMsgCommand);
  if (!e) return FALSE;
  if (!pHandlerInfo) e->pfn(this, 0, 0, nID, pExtra);
  return TRUE;
}

// ---- CCmdUI ----
void CCmdUI::Enable(BOOL on) {
  if (m_pMenu) m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  else if (m_pOther) m_pOther->EnableWindow(on);
  m_bEnableChanged = TRUE;
}
void CCmdUI::SetCheck(int check) {
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
  else if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, WPARAM(check));
}
void CCmdUI::SetText(LPCTSTR text) {
  if (m_pMenu) {
    const UINT state = m_pMenu->GetMenuState(m_nID, MF_BYCOMMAND);
    m_pMenu->ModifyMenu(m_nID, MF_BYCOMMAND | MF_STRING | (state & (MF_CHECKED | MF_GRAYED | MF_DISABLED)), m_nID, text);
  } else if (m_pOther) {
    m_pOther->SetWindowText(text);
  }
}
BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!target) return FALSE;
  m_bEnableChanged = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (!handled && disableIfNoHandler && !m_bEnableChanged) {
    int probe = 0;
    if (!target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &probe)) Enable(FALSE);
  }
  return handled;
}

// ---- CWnd ----
const CWnd CWnd::wndTop, CWnd::wndBottom, CWnd::wndTopMost, CWnd::wndNoTopMost;

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, entries};
  return &map;
}
const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

CWnd::~CWnd() {
  if (m_hWnd && IsWindow(m_hWnd) && m_hWnd->object == this) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND h) { return IsWindow(h) ? h->object : nullptr; }
CWnd* CWnd::FromHandle(HWND h) {
  if (!IsWindow(h)) return nullptr;
  if (h->object) return h->object;
  if (!h->wrapper) {
    h->wrapper.reset(kyUiMakeWrapper(h));
    h->wrapper->m_hWnd = h;
  }
  return h->wrapper.get();
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, void*) {
  if (m_hWnd && IsWindow(m_hWnd)) return FALSE;
  if ((style & WS_CHILD) && (!parent || !IsWindow(parent->m_hWnd))) return FALSE;
  HWND w = kyUiCreateWindow(exStyle, className ? className : L"", windowName ? windowName : L"", style, rect,
                            parent ? parent->m_hWnd : nullptr, int(id), this);
  if (!w) return FALSE;
  PreSubclassWindow();
  return TRUE;
}
BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }
BOOL CWnd::Attach(HWND h) {
  if (!IsWindow(h) || h->object || (m_hWnd && IsWindow(m_hWnd))) return FALSE;
  h->object = this;
  m_hWnd = h;
  return TRUE;
}
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (IsWindow(h) && h->object == this) h->object = nullptr;
  m_hWnd = nullptr;
  return h;
}
BOOL CWnd::SubclassWindow(HWND h) {
  if (!Attach(h)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, int(id)));
}
HWND CWnd::UnsubclassWindow() { return Detach(); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(::GetDlgItem(m_hWnd, id), message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return kyUiDefWindowProc(m_hWnd, message, wParam, lParam);
}
LRESULT CWnd::Default() {
  const KyUiCurrentMessage& cur = kyUiCurrentMessage();
  return DefWindowProc(cur.message, cur.wParam, cur.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (result) *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT r = 0;
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    if (result) *result = r;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0, kyUiMsgMessage);
  if (!e) return FALSE;
  const LRESULT r = e->pfn(this, wParam, lParam, 0, nullptr);
  if (result) *result = r;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control && IsWindow(control) && control->object && control != m_hWnd) {
    LRESULT r = 0;
    if (control->object->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
  }
  return OnCmdMsg(id, int(code), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  HWND from = header->hwndFrom;
  if (from && IsWindow(from) && from->object && from != m_hWnd) {
    if (from->object->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
  }
  const UINT id = UINT(header->idFrom);
  return forEachEntry(this, [&](const AFX_MSGMAP_ENTRY& e) {
    if (e.nKind != kyUiMsgNotify || e.nMessage != WM_NOTIFY || e.nCode != header->code || !idIn(e, id)) return false;
    return e.pfn(this, wParam, lParam, id, result) != 0;
  }) ? TRUE : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    return forEachEntry(this, [&](const AFX_MSGMAP_ENTRY& e) {
      return e.nKind == kyUiMsgReflectCommand && e.nCode == HIWORD(wParam) && e.pfn(this, wParam, lParam, 0, result) != 0;
    }) ? TRUE : FALSE;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return FALSE;
    return forEachEntry(this, [&](const AFX_MSGMAP_ENTRY& e) {
      return e.nKind == kyUiMsgReflectNotify && e.nCode == header->code && e.pfn(this, wParam, lParam, 0, result) != 0;
    }) ? TRUE : FALSE;
  }
  return FALSE;
}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// ---- family ----
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) {
  if (!IsWindow(m_hWnd)) return 0;
  const int old = m_hWnd->id;
  m_hWnd->id = id;
  return old;
}
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const {
  if (!IsWindow(m_hWnd)) return nullptr;
  return FromHandle(m_hWnd->owner ? m_hWnd->owner : m_hWnd->parent);
}
void CWnd::SetOwner(CWnd* owner) {
  if (IsWindow(m_hWnd)) m_hWnd->owner = owner ? owner->m_hWnd : nullptr;
}
CWnd* CWnd::GetTopLevelParent() const {
  HWND w = m_hWnd;
  while (IsWindow(w) && (w->style & WS_CHILD) && w->parent) w = w->parent;
  return FromHandle(w);
}
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetWindow(UINT cmd) const {
  if (!IsWindow(m_hWnd)) return nullptr;
  HWND w = m_hWnd;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : FromHandle(w->children.front());
  if (cmd == GW_OWNER) return FromHandle(w->owner);
  if (!w->parent) return nullptr;
  const auto& sib = w->parent->children;
  auto it = std::find(sib.begin(), sib.end(), w);
  if (it == sib.end()) return nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: return FromHandle(sib.front());
    case GW_HWNDLAST: return FromHandle(sib.back());
    case GW_HWNDNEXT: return it + 1 == sib.end() ? nullptr : FromHandle(*(it + 1));
    case GW_HWNDPREV: return it == sib.begin() ? nullptr : FromHandle(*(it - 1));
    default: return nullptr;
  }
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  if (!control || !IsWindow(control->m_hWnd)) return nullptr;
  std::vector<HWND> group = kyUiRadioGroup(control->m_hWnd);
  auto it = std::find(group.begin(), group.end(), control->m_hWnd);
  if (group.empty() || it == group.end()) return control;
  const size_t i = size_t(it - group.begin());
  const size_t n = group.size();
  return FromHandle(group[previous ? (i + n - 1) % n : (i + 1) % n]);
}
BOOL CWnd::IsChild(const CWnd* wnd) const {
  if (!wnd || !IsWindow(wnd->m_hWnd)) return FALSE;
  for (HWND p = wnd->m_hWnd->parent; p; p = p->parent)
    if (p == m_hWnd) return TRUE;
  return FALSE;
}
void CWnd::GetClassName(CString& name) const { name = IsWindow(m_hWnd) ? m_hWnd->cls : std::wstring(); }

// ---- text, style, state ----
void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowTextW(m_hWnd, text); }
void CWnd::GetWindowText(CString& text) const {
  const int n = GetWindowTextLength();
  std::wstring buf(size_t(n) + 1, L'\0');
  const int got = IsWindow(m_hWnd) ? int(::SendMessage(m_hWnd, WM_GETTEXT, WPARAM(n + 1), reinterpret_cast<LPARAM>(buf.data()))) : 0;
  buf.resize(size_t(std::max(got, 0)));
  text = buf;
}
int CWnd::GetWindowText(LPTSTR buffer, int max) const { return ::GetWindowTextW(m_hWnd, buffer, max); }
int CWnd::GetWindowTextLength() const { return int(::SendMessage(m_hWnd, WM_GETTEXTLENGTH, 0, 0)); }
DWORD CWnd::GetStyle() const { return IsWindow(m_hWnd) ? m_hWnd->style : 0; }
DWORD CWnd::GetExStyle() const { return IsWindow(m_hWnd) ? m_hWnd->exStyle : 0; }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (!IsWindow(m_hWnd)) return FALSE;
  const DWORD style = (m_hWnd->style & ~remove) | add;
  if (style == m_hWnd->style) return FALSE;
  m_hWnd->style = style;
  return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
  if (!IsWindow(m_hWnd)) return FALSE;
  const DWORD style = (m_hWnd->exStyle & ~remove) | add;
  if (style == m_hWnd->exStyle) return FALSE;
  m_hWnd->exStyle = style;
  return TRUE;
}
BOOL CWnd::ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL big) const {
  if (!IsWindow(m_hWnd)) return nullptr;
  return big ? m_hWnd->iconBig : m_hWnd->iconSmall;
}
void CWnd::SetRedraw(BOOL redraw) {
  if (IsWindow(m_hWnd)) m_hWnd->redraw = redraw != FALSE;
}
void CWnd::Invalidate(BOOL) {}
BOOL CWnd::EnableToolTips(BOOL) { return TRUE; }

// ---- geometry ----
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL) {
  SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (!IsWindow(m_hWnd)) return FALSE;
  HWND w = m_hWnd;
  RECT r = w->rect;
  if (!(flags & SWP_NOMOVE)) {
    const LONG width = r.right - r.left, height = r.bottom - r.top;
    r = RECT{x, y, x + width, y + height};
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + std::max(cx, 0);
    r.bottom = r.top + std::max(cy, 0);
  }
  const bool moved = r.left != w->rect.left || r.top != w->rect.top;
  const bool sized = (r.right - r.left) != (w->rect.right - w->rect.left) || (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
  w->rect = r;
  if (!(flags & SWP_NOZORDER) && w->parent) {
    auto& sib = w->parent->children;
    std::erase(sib, w);
    if (!insertAfter || insertAfter == &wndTop || insertAfter == &wndTopMost || insertAfter == &wndNoTopMost) {
      sib.insert(sib.begin(), w);
    } else if (insertAfter == &wndBottom) {
      sib.push_back(w);
    } else {
      auto it = std::find(sib.begin(), sib.end(), insertAfter->m_hWnd);
      sib.insert(it == sib.end() ? sib.end() : it + 1, w);
    }
  }
  if (flags & SWP_SHOWWINDOW) ::ShowWindow(w, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ::ShowWindow(w, SW_HIDE);
  if (moved) SendMessage(WM_MOVE, 0, MAKELPARAM(r.left, r.top));
  if (sized) SendMessage(WM_SIZE, 0, MAKELPARAM(r.right - r.left, r.bottom - r.top));
  return TRUE;
}
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(LPRECT rect) const {
  if (!rect) return;
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const {
  if (!rect) return;
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}
void CWnd::CenterWindow(CWnd* alternate) {
  if (!IsWindow(m_hWnd)) return;
  CRect outer(0, 0, 1280, 1024);
  CWnd* around = alternate ? alternate : GetOwner();
  if (around && IsWindow(around->m_hWnd)) around->GetWindowRect(&outer);
  CRect mine;
  GetWindowRect(&mine);
  POINT p{outer.left + (outer.Width() - mine.Width()) / 2, outer.top + (outer.Height() - mine.Height()) / 2};
  if ((m_hWnd->style & WS_CHILD) && m_hWnd->parent) ::ScreenToClient(m_hWnd->parent, &p);
  SetWindowPos(nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
void CWnd::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

// ---- dialog items ----
void CWnd::SetDlgItemText(int id, LPCTSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* item = GetDlgItem(id);
  if (!item) {
    text.Empty();
    return 0;
  }
  item->GetWindowText(text);
  return text.GetLength();
}
int CWnd::GetDlgItemText(int id, LPTSTR buffer, int max) const { return ::GetWindowTextW(::GetDlgItem(m_hWnd, id), buffer, max); }
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  SetDlgItemText(id, isSigned ? std::to_wstring(int(value)).c_str() : std::to_wstring(value).c_str());
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  if (translated) *translated = FALSE;
  CString text;
  if (!GetDlgItem(id)) return 0;
  GetDlgItemText(id, text);
  text.Trim();
  const std::wstring& s = text.str();
  size_t i = 0;
  bool negative = false;
  if (isSigned && i < s.size() && s[i] == L'-') negative = true, ++i;
  if (i >= s.size()) return 0;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < L'0' || s[i] > L'9') return 0;
    v = v * 10 + unsigned(s[i] - L'0');
    if (v > 0xFFFFFFFFull) return 0;
  }
  if (isSigned && (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
  if (translated) *translated = TRUE;
  return negative ? UINT(-(long long)v) : UINT(v);
}
void CWnd::CheckDlgButton(int id, UINT check) { SendDlgItemMessage(id, BM_SETCHECK, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return UINT(SendDlgItemMessage(id, BM_GETCHECK)); }
void CWnd::CheckRadioButton(int first, int last, int check) {
  for (int id = first; id <= last; ++id) SendDlgItemMessage(id, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED);
}
int CWnd::GetCheckedRadioButton(int first, int last) const {
  for (int id = first; id <= last; ++id)
    if (::GetDlgItem(m_hWnd, id) && IsDlgButtonChecked(id)) return id;
  return 0;
}
void CWnd::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!IsWindow(m_hWnd)) return;
  const std::vector<HWND> children = m_hWnd->children;
  for (HWND c : children) {
    if (!IsWindow(c) || c->id == IDC_STATIC || c->id == 0xFFFF) continue;
    CCmdUI ui;
    ui.m_nID = UINT(c->id);
    ui.m_pOther = FromHandle(c);
    const bool button = kyUiClassIs(c, KYUI_BUTTON);
    ui.DoUpdate(target, disableIfNoHandler && button);
  }
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) { return ::MessageBoxW(m_hWnd, text, caption, type); }


void CWnd::KyUiEndModal(INT_PTR result) {
  m_modalResult = result;
  m_modalEnded = TRUE;
}

// ---- default handlers ----
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return Default() ? TRUE : FALSE; }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return Default() ? TRUE : FALSE; }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }

// ---- the generic default processing ----
LRESULT kyUiDefWindowProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(w)) return 0;
  bool handled = false;
  const LRESULT r = kyUiControlProc(w, message, wParam, lParam, &handled);
  if (handled) return r;
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      return TRUE;
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<wchar_t*>(lParam);
      if (!buf || wParam == 0) return 0;
      const size_t n = std::min(w->text.size(), size_t(wParam) - 1);
      w->text.copy(buf, n);
      buf[n] = 0;
      return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
      return LRESULT(w->text.size());
    case WM_SETICON: {
      HICON icon = reinterpret_cast<HICON>(lParam);
      HICON& slot = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
      HICON old = slot;
      slot = icon;
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_CLOSE:
      if (kyUiClassIs(w, KYUI_DIALOG)) {
        ::SendMessage(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(w, IDCANCEL)));
      } else {
        DestroyWindow(w);
      }
      return 0;
    case WM_SETCURSOR:
      if ((w->style & WS_CHILD) && w->parent && ::SendMessage(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (LOWORD(lParam) == HTCLIENT) SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return FALSE;
    case WM_HELP:
    case WM_CONTEXTMENU:
      if ((w->style & WS_CHILD) && w->parent) return ::SendMessage(w->parent, message, wParam, lParam);
      return message == WM_HELP ? FALSE : 0;
    default:
      return 0;
  }
}
