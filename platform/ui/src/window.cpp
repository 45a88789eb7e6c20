// Window handles: creation and destruction, SendMessage and PostMessage, the pump with its timers,
// focus, cursors and the live-object counts.
#include <algorithm>
#include <atomic>
#include <cwctype>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "kyui/kyui_driver.h"
#include "kyui_internal.h"
#include "kyui/kyui_resources.h"

namespace {
struct Registry {
  std::mutex mutex;
  std::unordered_map<HWND, std::unique_ptr<KyUiWindow>> windows;
};
Registry& registry() {
  static Registry r;
  return r;
}
std::atomic<size_t> gGdiObjects{0}, gMenus{0};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  ULONGLONG due;
  TIMERPROC proc;
  uint64_t order;
};
struct ThreadState {
  std::deque<MSG> posted;
  std::vector<Timer> timers;
  ULONGLONG now = 0;
  uint64_t timerOrder = 0;
  HWND focus = nullptr;
  HCURSOR cursor = nullptr;
  KyUiCurrentMessage current{};
};
ThreadState& state() {
  thread_local ThreadState s;
  return s;
}

std::map<std::wstring, std::function<CWnd*()>>& classes() {
  static std::map<std::wstring, std::function<CWnd*()>> c;
  return c;
}

// Posted messages delivered per pump call before the pump gives up on a queue that refills itself.
constexpr size_t kMaxDelivered = 100000;

bool deliver(const MSG& msg) {
  if (!IsWindow(msg.hwnd)) return false;
  MSG copy = msg;
  // The loop gives each window from the target up to its top-level a look first, as a modal loop does.
  for (HWND w = msg.hwnd; w && IsWindow(w); w = w->parent) {
    if (w->object && w->object->PreTranslateMessage(&copy)) return true;
    if (!(w->style & WS_CHILD)) break;
  }
  SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  return true;
}
}  // namespace

std::wstring kyUiLower(const std::wstring& s) {
  std::wstring r = s;
  for (wchar_t& c : r) c = kyUiCharLower(c);
  return r;
}
bool kyUiClassIs(HWND w, const wchar_t* cls) { return w && kyUiLower(w->cls) == kyUiLower(cls); }
KyUiCurrentMessage& kyUiCurrentMessage() { return state().current; }

void kyUiRegisterWindowClass(const wchar_t* name, std::function<CWnd*()> factory) {
  if (name) classes()[kyUiLower(name)] = std::move(factory);
}

CWnd* kyUiMakeWrapperFromRegistry(HWND w) {
  auto it = classes().find(kyUiLower(w->cls));
  return it != classes().end() && it->second ? it->second() : nullptr;
}

BOOL IsWindow(HWND hWnd) {
  if (!hWnd) return FALSE;
  std::lock_guard lock(registry().mutex);
  return registry().windows.count(hWnd) ? TRUE : FALSE;
}

HWND kyUiCreateWindow(DWORD exStyle, const std::wstring& cls, const std::wstring& text, DWORD style, const RECT& rect,
                      HWND parent, int id, CWnd* object) {
  if (parent && !IsWindow(parent)) return nullptr;
  auto owned = std::make_unique<KyUiWindow>();
  HWND w = owned.get();
  w->cls = cls;
  w->text = text;
  w->style = style;
  w->exStyle = exStyle;
  w->id = id;
  w->rect = rect;
  if (style & WS_CHILD) w->parent = parent;
  else w->owner = parent;
  {
    std::lock_guard lock(registry().mutex);
    registry().windows.emplace(w, std::move(owned));
  }
  if (w->parent) w->parent->children.push_back(w);
  w->data = kyUiMakeControlData(w);
  if (object) {
    object->m_hWnd = w;
    w->object = object;
  }
  SendMessage(w, WM_CREATE, 0, 0);
  return w;
}

size_t kyUiLiveWindows() {
  std::lock_guard lock(registry().mutex);
  return registry().windows.size();
}
size_t kyUiLiveGdiObjects() { return gGdiObjects; }
void kyUiGdiCreated() { ++gGdiObjects; }
void kyUiGdiDestroyed() {
  if (gGdiObjects) --gGdiObjects;
}
void kyUiMenuCreated() { ++gMenus; }
void kyUiMenuDestroyed() {
  if (gMenus) --gMenus;
}
HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(-1); }
DWORD GetGuiResources(HANDLE, DWORD flags) {
  if (flags == GR_GDIOBJECTS) return DWORD(kyUiLiveGdiObjects());
  if (flags == GR_USEROBJECTS) return DWORD(kyUiLiveWindows() + gMenus);
  return 0;
}

BOOL DestroyWindow(HWND w) {
  if (!IsWindow(w) || w->destroying) return FALSE;
  w->destroying = true;
  SendMessage(w, WM_DESTROY, 0, 0);
  const std::vector<HWND> children = w->children;
  for (HWND c : children) DestroyWindow(c);
  SendMessage(w, WM_NCDESTROY, 0, 0);
  ThreadState& s = state();
  std::erase_if(s.timers, [w](const Timer& t) { return t.hwnd == w; });
  std::erase_if(s.posted, [w](const MSG& m) { return m.hwnd == w; });
  if (s.focus == w) s.focus = nullptr;
  if (w->parent && IsWindow(w->parent)) std::erase(w->parent->children, w);
  // Windows owned by this one go with it.
  std::vector<HWND> owned;
  {
    std::lock_guard lock(registry().mutex);
    for (auto& [h, win] : registry().windows)
      if (win->owner == w && !win->destroying) owned.push_back(h);
  }
  for (HWND o : owned) DestroyWindow(o);
  CWnd* object = w->object;
  std::unique_ptr<CWnd> wrapper = std::move(w->wrapper);
  if (wrapper) wrapper->m_hWnd = nullptr;
  std::unique_ptr<KyUiWindow> gone;
  {
    std::lock_guard lock(registry().mutex);
    auto it = registry().windows.find(w);
    if (it != registry().windows.end()) {
      gone = std::move(it->second);
      registry().windows.erase(it);
    }
  }
  if (object) {
    object->m_hWnd = nullptr;
    object->PostNcDestroy();  // may delete the object
  }
  return TRUE;
}

LRESULT SendMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(w)) return 0;
  KyUiCurrentMessage& cur = state().current;
  const KyUiCurrentMessage saved = cur;
  cur = KyUiCurrentMessage{w, message, wParam, lParam};
  LRESULT r = w->object ? w->object->WindowProc(message, wParam, lParam) : kyUiDefWindowProc(w, message, wParam, lParam);
  state().current = saved;
  return r;
}
LRESULT SendMessageW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) { return SendMessage(w, message, wParam, lParam); }

BOOL PostMessage(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(w)) return FALSE;
  const POINT pt = KyUiDriver::instance().cursorPos();
  state().posted.push_back(MSG{w, message, wParam, lParam, DWORD(state().now), pt});
  return TRUE;
}
BOOL PostMessageW(HWND w, UINT message, WPARAM wParam, LPARAM lParam) { return PostMessage(w, message, wParam, lParam); }
size_t kyUiPostedCount() { return state().posted.size(); }
ULONGLONG kyUiPumpTime() { return state().now; }

HRESULT kyUiPumpMessages() {
  ThreadState& s = state();
  size_t delivered = 0;
  while (!s.posted.empty()) {
    if (delivered++ >= kMaxDelivered) return E_ABORT;
    const MSG msg = s.posted.front();
    s.posted.pop_front();
    deliver(msg);
  }
  return S_OK;
}

HRESULT kyUiPump(unsigned milliseconds) {
  ThreadState& s = state();
  const ULONGLONG target = s.now + milliseconds;
  // Each firing moves a timer at least the minimum period on, so this loop ends at the target time.
  for (;;) {
    if (kyUiPumpMessages() != S_OK) return E_ABORT;
    auto next = std::min_element(s.timers.begin(), s.timers.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == s.timers.end() || next->due > target) break;
    const Timer t = *next;
    s.now = std::max(s.now, t.due);
    next->due = t.due + t.period;
    next->order = ++s.timerOrder;
    if (t.proc) t.proc(t.hwnd, WM_TIMER, t.id, DWORD(s.now));
    else SendMessage(t.hwnd, WM_TIMER, t.id, 0);
  }
  s.now = target;
  return kyUiPumpMessages();
}

UINT_PTR SetTimer(HWND w, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (!IsWindow(w)) return 0;
  ThreadState& s = state();
  const UINT period = std::max(elapse, kyUiMinTimerPeriod);
  for (Timer& t : s.timers)
    if (t.hwnd == w && t.id == id) {
      t.period = period;
      t.due = s.now + period;
      t.proc = proc;
      t.order = ++s.timerOrder;
      return id ? id : 1;
    }
  s.timers.push_back(Timer{w, id, period, s.now + period, proc, ++s.timerOrder});
  return id ? id : 1;
}
BOOL KillTimer(HWND w, UINT_PTR id) {
  const size_t n = std::erase_if(state().timers, [&](const Timer& t) { return t.hwnd == w && t.id == id; });
  return n ? TRUE : FALSE;
}

HWND GetFocus() { return IsWindow(state().focus) ? state().focus : nullptr; }
HWND SetFocus(HWND w) {
  ThreadState& s = state();
  HWND old = GetFocus();
  if (w && !IsWindow(w)) return nullptr;
  if (old == w) return old;
  s.focus = w;
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(w), 0);
  if (w && s.focus == w) SendMessage(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

BOOL SetWindowPos(HWND w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  CWnd* wnd = CWnd::FromHandle(w);
  if (!wnd) return FALSE;
  const CWnd* after = insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST
                          ? &CWnd::wndTop
                          : insertAfter == HWND_BOTTOM ? &CWnd::wndBottom : CWnd::FromHandle(insertAfter);
  return wnd->SetWindowPos(after, x, y, cx, cy, flags);
}
BOOL MoveWindow(HWND w, int x, int y, int cx, int cy, BOOL repaint) {
  CWnd* wnd = CWnd::FromHandle(w);
  if (!wnd) return FALSE;
  wnd->MoveWindow(x, y, cx, cy, repaint);
  return TRUE;
}

namespace {
CWnd* gMainWnd = nullptr;
HWND gTracked = nullptr;
HWND gCapture = nullptr;
}  // namespace
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (!track || !(track->dwFlags & TME_LEAVE)) return FALSE;
  if (track->dwFlags & TME_CANCEL) {
    if (gTracked == track->hwndTrack) gTracked = nullptr;
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) return FALSE;
  gTracked = track->hwndTrack;
  return TRUE;
}
HWND kyUiTrackedWindow() { return IsWindow(gTracked) ? gTracked : nullptr; }
HWND SetCapture(HWND w) {
  HWND old = GetCapture();
  gCapture = IsWindow(w) ? w : nullptr;
  return old;
}
BOOL ReleaseCapture() {
  gCapture = nullptr;
  return TRUE;
}
HWND GetCapture() { return IsWindow(gCapture) ? gCapture : nullptr; }
BOOL InvalidateRect(HWND w, LPCRECT, BOOL) { return IsWindow(w); }
UINT RegisterWindowMessageW(LPCWSTR name) {
  static std::mutex m;
  static std::map<std::wstring, UINT> numbers;
  if (!name || !*name) return 0;
  std::lock_guard lock(m);
  auto [it, added] = numbers.emplace(name, UINT(0xC000 + numbers.size()));
  return it->second;
}
void kyUiSetMainWnd(CWnd* wnd) { gMainWnd = wnd; }
CWnd* AfxGetMainWnd() { return gMainWnd && IsWindow(gMainWnd->m_hWnd) ? gMainWnd : nullptr; }

void kyUiNotifyOwnerCommand(CWnd* control, UINT code) {
  if (control) kyUiNotifyCommand(control->m_hWnd, code);
}
LRESULT kyUiNotifyOwner(CWnd* control, NMHDR* header, UINT code) {
  return control ? kyUiNotify(control->m_hWnd, header, code) : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  if (!IsWindow(dialog)) return nullptr;
  for (HWND c : dialog->children)
    if (c->id == id) return c;
  return nullptr;
}
int GetDlgCtrlID(HWND w) { return IsWindow(w) ? w->id : 0; }
HWND GetParent(HWND w) { return IsWindow(w) ? (w->parent ? w->parent : w->owner) : nullptr; }

HWND kyUiFindDescendant(HWND root, int id, bool visibleOnly) {
  if (!IsWindow(root)) return nullptr;
  for (HWND c : root->children) {
    if (visibleOnly && !(c->style & WS_VISIBLE)) continue;
    if (c->id == id) return c;
  }
  for (HWND c : root->children) {
    if (visibleOnly && !(c->style & WS_VISIBLE)) continue;
    if (HWND f = kyUiFindDescendant(c, id, visibleOnly)) return f;
  }
  return nullptr;
}

BOOL ShowWindow(HWND w, int cmd) {
  if (!IsWindow(w)) return FALSE;
  const BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  const bool show = cmd != SW_HIDE;
  if (show != bool(was)) {
    if (show) w->style |= WS_VISIBLE;
    else w->style &= ~WS_VISIBLE;
    SendMessage(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  }
  return was;
}
BOOL EnableWindow(HWND w, BOOL enable) {
  if (!IsWindow(w)) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (bool(enable) == bool(wasDisabled)) {
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
    SendMessage(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}
BOOL IsWindowVisible(HWND w) {
  for (HWND p = w; p; p = p->parent) {
    if (!IsWindow(p) || !(p->style & WS_VISIBLE)) return FALSE;
    if (!(p->style & WS_CHILD)) break;
  }
  return w ? TRUE : FALSE;
}
BOOL IsWindowEnabled(HWND w) { return IsWindow(w) && !(w->style & WS_DISABLED) ? TRUE : FALSE; }

BOOL SetWindowTextW(HWND w, LPCWSTR text) {
  if (!IsWindow(w)) return FALSE;
  return SendMessage(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}
int GetWindowTextW(HWND w, LPWSTR buffer, int max) {
  if (!IsWindow(w) || !buffer || max <= 0) return 0;
  return int(SendMessage(w, WM_GETTEXT, WPARAM(max), reinterpret_cast<LPARAM>(buffer)));
}

POINT kyUiScreenOrigin(HWND w) {
  POINT p{0, 0};
  for (HWND x = w; x && IsWindow(x); x = x->parent) {
    p.x += x->rect.left;
    p.y += x->rect.top;
    if (!(x->style & WS_CHILD)) break;
  }
  return p;
}
BOOL GetWindowRect(HWND w, LPRECT rect) {
  if (!IsWindow(w) || !rect) return FALSE;
  const POINT o = kyUiScreenOrigin(w);
  *rect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}
BOOL GetClientRect(HWND w, LPRECT rect) {
  if (!IsWindow(w) || !rect) return FALSE;
  *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}
BOOL ScreenToClient(HWND w, LPPOINT p) {
  if (!IsWindow(w) || !p) return FALSE;
  const POINT o = kyUiScreenOrigin(w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}
BOOL ClientToScreen(HWND w, LPPOINT p) {
  if (!IsWindow(w) || !p) return FALSE;
  const POINT o = kyUiScreenOrigin(w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}
BOOL MapDialogRect(HWND, LPRECT rect) {
  if (!rect) return FALSE;
  *rect = RECT{kyUiDluToPixelsX(rect->left), kyUiDluToPixelsY(rect->top), kyUiDluToPixelsX(rect->right),
               kyUiDluToPixelsY(rect->bottom)};
  return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND w, int index) {
  if (!IsWindow(w)) return 0;
  switch (index) {
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    default: return 0;
  }
}
LONG_PTR SetWindowLongPtrW(HWND w, int index, LONG_PTR value) {
  if (!IsWindow(w)) return 0;
  const LONG_PTR old = GetWindowLongPtrW(w, index);
  switch (index) {
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); break;
    case GWL_ID: w->id = int(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return old;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

// ---- cursors and icons: shared handles per standard number, never counted as live objects ----
namespace {
KyUiGdiObject* shared(int kind, UINT id) {
  static std::mutex m;
  static std::map<std::pair<int, UINT>, std::unique_ptr<KyUiGdiObject>> objects;
  std::lock_guard lock(m);
  auto& slot = objects[{kind, id}];
  if (!slot) slot = std::make_unique<KyUiGdiObject>(KyUiGdiObject{kind, id, 32, 32});
  return slot.get();
}
}  // namespace
HCURSOR LoadCursor(HINSTANCE, LPCWSTR name) {
  if (!IS_INTRESOURCE(name) || !name) return nullptr;
  return shared(3, UINT(ULONG_PTR(name)));
}
HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = state().cursor;
  state().cursor = cursor;
  return old;
}
HCURSOR GetCursor() { return state().cursor; }
UINT kyUiCursorId(HCURSOR cursor) { return cursor ? cursor->id : 0; }
HICON LoadIcon(HINSTANCE, LPCWSTR name) {
  if (!IS_INTRESOURCE(name) || !name) return nullptr;
  return shared(2, UINT(ULONG_PTR(name)));
}
HCURSOR CWinApp::LoadCursor(UINT id) const { return shared(3, id); }
HICON CWinApp::LoadIcon(UINT id) const {
  if (!kyUiFindIcon(id, nullptr) && id >= 32512) return shared(2, id);
  return kyUiFindIcon(id, nullptr) ? shared(2, id) : nullptr;
}
CWinApp* AfxGetApp() {
  static CWinApp app;
  return &app;
}
HINSTANCE AfxGetResourceHandle() { return reinterpret_cast<HINSTANCE>(const_cast<char*>(kyUiResourceModule())); }
HINSTANCE AfxGetInstanceHandle() { return AfxGetResourceHandle(); }

BOOL GetCursorPos(LPPOINT p) {
  const KyUiDriver& d = KyUiDriver::instance();
  if (!p || !d.cursorKnown()) return FALSE;
  *p = d.cursorPos();
  return TRUE;
}
BOOL SetCursorPos(int x, int y) {
  KyUiDriver::instance().setCursorPos(POINT{x, y});
  return TRUE;
}
short GetKeyState(int key) { return KyUiDriver::instance().keyDown(key) ? short(0x8000) : 0; }
short GetAsyncKeyState(int key) { return GetKeyState(key); }
