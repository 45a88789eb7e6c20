// CWnd and its message maps: headless windows with ids, rectangles, texts and styles; SendMessage,
// PostMessage, the per-thread queue and the deterministic timer pump.
#pragma once

#include <functional>

#include "kyui/kyui_string.h"
#include "kyui/kyui_types.h"

class CCmdTarget;
class CWnd;
class CCmdUI;
class CDataExchange;
class CMenu;

// ---- message maps ----
// A map entry calls its handler through a thunk that the ON_ macro writes for the handler's own signature.
// extra: the LRESULT* of a notification, or the CCmdUI* of an update request.
typedef LRESULT (*KyUiMsgThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam, UINT id, void* extra);

enum KyUiMsgKind : int {
  kyUiMsgMessage = 0,   // any message by number: the thunk's result is the message's result
  kyUiMsgCommand = 1,   // WM_COMMAND by notification code and id range
  kyUiMsgNotify = 2,    // WM_NOTIFY by code and id range; the thunk returns whether it handled it
  kyUiMsgUpdateUi = 3,  // command-state update of an id range
  kyUiMsgReflectNotify = 4,   // WM_NOTIFY sent back to the control that raised it
  kyUiMsgReflectCommand = 5,  // WM_COMMAND notification sent back to the control that raised it
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  int nKind;
  KyUiMsgThunk pfn;
};
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
    typedef theClass ThisClass;                                                        \
    typedef baseClass TheBaseClass;                                                    \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                   \
  { 0, 0, 0, 0, 0, nullptr }                                                \
  }                                                                         \
  ;                                                                         \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                       \
  }

#define KYUI_THIS(t) static_cast<ThisClass*>(t)
#define KYUI_THUNK(body) [](CCmdTarget * t, WPARAM wParam, LPARAM lParam, UINT id, void* extra) -> LRESULT { \
  (void)t, (void)wParam, (void)lParam, (void)id, (void)extra;                                               \
  body                                                                                                      \
}

// Commands and control notifications; handlers are written &Class::Handler.
#define ON_COMMAND(theId, theFn) {WM_COMMAND, 0, UINT(theId), UINT(theId), kyUiMsgCommand, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(); return 0;)},
#define ON_COMMAND_RANGE(theId, theLast, theFn) \
  {WM_COMMAND, 0, UINT(theId), UINT(theLast), kyUiMsgCommand, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(id); return 0;)},
#define ON_CONTROL(theCode, theId, theFn) \
  {WM_COMMAND, UINT(theCode), UINT(theId), UINT(theId), kyUiMsgCommand, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(); return 0;)},
#define ON_CONTROL_RANGE(theCode, theId, theLast, theFn) \
  {WM_COMMAND, UINT(theCode), UINT(theId), UINT(theLast), kyUiMsgCommand, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(id); return 0;)},
#define ON_UPDATE_COMMAND_UI(theId, theFn) \
  {WM_COMMAND, 0, UINT(theId), UINT(theId), kyUiMsgUpdateUi, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(static_cast<CCmdUI*>(extra)); return 0;)},
#define ON_UPDATE_COMMAND_UI_RANGE(theId, theLast, theFn) \
  {WM_COMMAND, 0, UINT(theId), UINT(theLast), kyUiMsgUpdateUi, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(static_cast<CCmdUI*>(extra)); return 0;)},
#define ON_BN_CLICKED(theId, theFn) ON_CONTROL(BN_CLICKED, theId, theFn)
#define ON_BN_DOUBLECLICKED(theId, theFn) ON_CONTROL(BN_DOUBLECLICKED, theId, theFn)
#define ON_BN_SETFOCUS(theId, theFn) ON_CONTROL(BN_SETFOCUS, theId, theFn)
#define ON_BN_KILLFOCUS(theId, theFn) ON_CONTROL(BN_KILLFOCUS, theId, theFn)
#define ON_EN_CHANGE(theId, theFn) ON_CONTROL(EN_CHANGE, theId, theFn)
#define ON_EN_UPDATE(theId, theFn) ON_CONTROL(EN_UPDATE, theId, theFn)
#define ON_EN_SETFOCUS(theId, theFn) ON_CONTROL(EN_SETFOCUS, theId, theFn)
#define ON_EN_KILLFOCUS(theId, theFn) ON_CONTROL(EN_KILLFOCUS, theId, theFn)
#define ON_EN_MAXTEXT(theId, theFn) ON_CONTROL(EN_MAXTEXT, theId, theFn)
#define ON_CBN_SELCHANGE(theId, theFn) ON_CONTROL(CBN_SELCHANGE, theId, theFn)
#define ON_CBN_DBLCLK(theId, theFn) ON_CONTROL(CBN_DBLCLK, theId, theFn)
#define ON_CBN_SETFOCUS(theId, theFn) ON_CONTROL(CBN_SETFOCUS, theId, theFn)
#define ON_CBN_KILLFOCUS(theId, theFn) ON_CONTROL(CBN_KILLFOCUS, theId, theFn)
#define ON_CBN_EDITCHANGE(theId, theFn) ON_CONTROL(CBN_EDITCHANGE, theId, theFn)
#define ON_CBN_EDITUPDATE(theId, theFn) ON_CONTROL(CBN_EDITUPDATE, theId, theFn)
#define ON_CBN_DROPDOWN(theId, theFn) ON_CONTROL(CBN_DROPDOWN, theId, theFn)
#define ON_CBN_CLOSEUP(theId, theFn) ON_CONTROL(CBN_CLOSEUP, theId, theFn)
#define ON_CBN_SELENDOK(theId, theFn) ON_CONTROL(CBN_SELENDOK, theId, theFn)
#define ON_CBN_SELENDCANCEL(theId, theFn) ON_CONTROL(CBN_SELENDCANCEL, theId, theFn)
#define ON_LBN_SELCHANGE(theId, theFn) ON_CONTROL(LBN_SELCHANGE, theId, theFn)
#define ON_LBN_DBLCLK(theId, theFn) ON_CONTROL(LBN_DBLCLK, theId, theFn)
#define ON_LBN_SETFOCUS(theId, theFn) ON_CONTROL(LBN_SETFOCUS, theId, theFn)
#define ON_LBN_KILLFOCUS(theId, theFn) ON_CONTROL(LBN_KILLFOCUS, theId, theFn)
#define ON_STN_CLICKED(theId, theFn) ON_CONTROL(STN_CLICKED, theId, theFn)
#define ON_STN_DBLCLK(theId, theFn) ON_CONTROL(STN_DBLCLK, theId, theFn)

// WM_NOTIFY: fn(NMHDR*, LRESULT*); the _EX forms return TRUE when they handled it and take the id first.
#define ON_NOTIFY(theCode, theId, theFn)                                                                   \
  {WM_NOTIFY, UINT(theCode), UINT(theId), UINT(theId), kyUiMsgNotify,                                      \
   KYUI_THUNK((KYUI_THIS(t)->*(theFn))(reinterpret_cast<NMHDR*>(lParam), static_cast<LRESULT*>(extra)); return TRUE;)},
#define ON_NOTIFY_RANGE(theCode, theId, theLast, theFn)                                                     \
  {WM_NOTIFY, UINT(theCode), UINT(theId), UINT(theLast), kyUiMsgNotify,                                  \
   KYUI_THUNK((KYUI_THIS(t)->*(theFn))(id, reinterpret_cast<NMHDR*>(lParam), static_cast<LRESULT*>(extra)); return TRUE;)},
#define ON_NOTIFY_EX(theCode, theId, theFn)                                                                \
  {WM_NOTIFY, UINT(theCode), UINT(theId), UINT(theId), kyUiMsgNotify,                                      \
   KYUI_THUNK(return (KYUI_THIS(t)->*(theFn))(id, reinterpret_cast<NMHDR*>(lParam), static_cast<LRESULT*>(extra)) ? TRUE : FALSE;)},
#define ON_NOTIFY_EX_RANGE(theCode, theId, theLast, theFn)                                                  \
  {WM_NOTIFY, UINT(theCode), UINT(theId), UINT(theLast), kyUiMsgNotify,                                  \
   KYUI_THUNK(return (KYUI_THIS(t)->*(theFn))(id, reinterpret_cast<NMHDR*>(lParam), static_cast<LRESULT*>(extra)) ? TRUE : FALSE;)},
// Notifications a control handles itself before its parent sees them.
#define ON_NOTIFY_REFLECT(theCode, theFn)                                                               \
  {WM_NOTIFY, UINT(theCode), 0, 0, kyUiMsgReflectNotify,                                             \
   KYUI_THUNK((KYUI_THIS(t)->*(theFn))(reinterpret_cast<NMHDR*>(lParam), static_cast<LRESULT*>(extra)); return TRUE;)},
#define ON_NOTIFY_REFLECT_EX(theCode, theFn)                                                            \
  {WM_NOTIFY, UINT(theCode), 0, 0, kyUiMsgReflectNotify,                                             \
   KYUI_THUNK(return (KYUI_THIS(t)->*(theFn))(reinterpret_cast<NMHDR*>(lParam), static_cast<LRESULT*>(extra)) ? TRUE : FALSE;)},
#define ON_CONTROL_REFLECT(theCode, theFn) \
  {WM_COMMAND, UINT(theCode), 0, 0, kyUiMsgReflectCommand, KYUI_THUNK((KYUI_THIS(t)->*(theFn))(); return TRUE;)},
#define ON_CONTROL_REFLECT_EX(theCode, theFn) \
  {WM_COMMAND, UINT(theCode), 0, 0, kyUiMsgReflectCommand, KYUI_THUNK(return (KYUI_THIS(t)->*(theFn))() ? TRUE : FALSE;)},

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(theMsg, theFn) \
  {UINT(theMsg), 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(return (KYUI_THIS(t)->*(theFn))(wParam, lParam);)},
#define ON_REGISTERED_MESSAGE(theMsgVar, theFn) ON_MESSAGE(theMsgVar, theFn)

// Window messages with their cracked handlers, named as in the dialogs.
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnTimer(UINT_PTR(wParam)); return 0;)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnDestroy(); return 0;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnClose(); return 0;)},
#define ON_WM_SIZE() \
  {WM_SIZE, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnSize(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
#define ON_WM_SIZING() \
  {WM_SIZING, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnSizing(UINT(wParam), reinterpret_cast<LPRECT>(lParam)); return TRUE;)},
#define ON_WM_MOVE() \
  {WM_MOVE, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)},
#define KYUI_MOUSE_ENTRY(theMsg, theName) \
  {theMsg, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->theName(UINT(wParam), CPoint(lParam)); return 0;)},
#define ON_WM_LBUTTONDOWN() KYUI_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() KYUI_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KYUI_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KYUI_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() KYUI_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() KYUI_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSELEAVE() {WM_MOUSELEAVE, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnMouseLeave(); return 0;)},
#define ON_WM_SETCURSOR()                                                                                    \
  {WM_SETCURSOR, 0, 0, 0, kyUiMsgMessage,                                                                    \
   KYUI_THUNK(return KYUI_THIS(t)->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), \
                                                HIWORD(lParam));)},
#define ON_WM_HELPINFO() \
  {WM_HELP, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(return KYUI_THIS(t)->OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));)},
#define ON_WM_CONTEXTMENU()                                                                                         \
  {WM_CONTEXTMENU, 0, 0, 0, kyUiMsgMessage,                                                                         \
   KYUI_THUNK(KYUI_THIS(t)->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam)); return 0;)},
#define ON_WM_KEYDOWN()                                                                                              \
  {WM_KEYDOWN, 0, 0, 0, kyUiMsgMessage,                                                                              \
   KYUI_THUNK(KYUI_THIS(t)->OnKeyDown(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
#define ON_WM_CHAR() \
  {WM_CHAR, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnChar(UINT(wParam), LOWORD(lParam), HIWORD(lParam)); return 0;)},
#define ON_WM_SHOWWINDOW() \
  {WM_SHOWWINDOW, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnShowWindow(BOOL(wParam), UINT(lParam)); return 0;)},
#define ON_WM_GETMINMAXINFO()                                                                                    \
  {WM_GETMINMAXINFO, 0, 0, 0, kyUiMsgMessage,                                                                    \
   KYUI_THUNK(KYUI_THIS(t)->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)},
#define ON_WM_SETFOCUS() \
  {WM_SETFOCUS, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)},
#define ON_WM_KILLFOCUS() \
  {WM_KILLFOCUS, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)},
#define ON_WM_SYSCOMMAND() \
  {WM_SYSCOMMAND, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnSysCommand(UINT(wParam), lParam); return 0;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnPaint(); return 0;)},
#define ON_WM_ENABLE() {WM_ENABLE, 0, 0, 0, kyUiMsgMessage, KYUI_THUNK(KYUI_THIS(t)->OnEnable(BOOL(wParam)); return 0;)},
#define KYUI_SCROLL_ENTRY(theMsg, theName)                                                                           \
  {theMsg, 0, 0, 0, kyUiMsgMessage,                                                                               \
   KYUI_THUNK(KYUI_THIS(t)->theName(LOWORD(wParam), HIWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return 0;)},
#define ON_WM_VSCROLL() KYUI_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
#define ON_WM_HSCROLL() KYUI_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)

// ---- the command target ----
class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Routes a command (code 0 or a control notification) or a command-state update (pExtra = CCmdUI*,
  // code CN_UPDATE_COMMAND_UI) through the message map; TRUE when a handler took it.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

  // Finds the first entry for the message in this object's maps, derived classes first.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id, int kind) const;

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// A command's state as its update handler sets it (menu items, dialog controls, tool bar buttons).
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CWnd* m_pOther = nullptr;  // the control when the command is a dialog control
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL on = TRUE);
  virtual void SetCheck(int check = 1);
  virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
  virtual void SetText(LPCTSTR text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // Runs the target's update handler for m_nID; TRUE when there was one.
  BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// ---- windows ----
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

class CWnd : public CCmdTarget {
 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  // Destroys the window when the object still owns one.
  ~CWnd() override;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The object of a window: its own (attached) object or a wrapper of its class kept with the window.
  static CWnd* FromHandle(HWND hWnd);
  static CWnd* FromHandlePermanent(HWND hWnd);

  // Creation. Rectangles are in the parent's client pixels (screen pixels for a window without parent).
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* context = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* param = nullptr);
  virtual BOOL DestroyWindow();
  BOOL Attach(HWND hWnd);
  HWND Detach();
  // Makes this object the window's handler: the window keeps its state, messages now reach this object.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Message processing.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default processing of the message being handled.
  LRESULT Default();
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A control's chance to handle its own notification (reflection) before its parent does.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual void PreSubclassWindow() {}
  // Called after the window is gone; modeless windows that own themselves delete this here.
  virtual void PostNcDestroy() {}
  virtual void DoDataExchange(CDataExchange*) {}
  // save TRUE: controls to members (FALSE when a check failed); FALSE: members to controls.
  BOOL UpdateData(BOOL save = TRUE);

  // Identity and family.
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int id);
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  void SetOwner(CWnd* owner);
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetWindow(UINT cmd) const;
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  BOOL IsChild(const CWnd* wnd) const;
  void GetClassName(CString& name) const;

  // Text, style, state.
  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const;
  int GetWindowText(LPTSTR buffer, int max) const;
  int GetWindowTextLength() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ShowWindow(int cmd);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const;
  void SetRedraw(BOOL redraw = TRUE);
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow() {}
  BOOL EnableToolTips(BOOL enable = TRUE);

  // Geometry. Window rectangles are in screen pixels; frames have no thickness, so the client area is the
  // window rectangle moved to (0, 0).
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void CenterWindow(CWnd* alternate = nullptr);
  // Converts a rectangle from dialog units to pixels.
  void MapDialogRect(LPRECT rect) const;

  // Focus and timers.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // Dialog items.
  void SetDlgItemText(int id, LPCTSTR text);
  int GetDlgItemText(int id, CString& text) const;
  int GetDlgItemText(int id, LPTSTR buffer, int max) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);
  int GetCheckedRadioButton(int first, int last) const;
  // Runs the update handlers of target for every child control's id.
  void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);

  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

  // Stand-ins for z-order arguments of SetWindowPos.
  static const CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;

  // Default handlers of the cracked messages: each runs the default processing.
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void OnClose();
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(UINT side, LPRECT rect);
  void OnMove(int x, int y);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  BOOL OnHelpInfo(HELPINFO* info);
  void OnContextMenu(CWnd* wnd, CPoint point);
  void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnShowWindow(BOOL show, UINT status);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnPaint();
  void OnEnable(BOOL enable);
  void OnVScroll(UINT code, UINT pos, CWnd* bar);
  void OnHScroll(UINT code, UINT pos, CWnd* bar);

  // Modal state shared by dialogs and property sheets.
  BOOL IsModalRunning() const { return m_modalRunning; }
  BOOL KyUiModalEnded() const { return m_modalEnded; }
  INT_PTR ModalResult() const { return m_modalResult; }
  // The template number of a dialog, 0 for other windows (the automation driver matches "@dialog N").
  virtual UINT KyUiTemplateId() const { return 0; }
  // A modal window ends itself with this result; the modal loop returns it.
  void KyUiEndModal(INT_PTR result);

 protected:
  BOOL m_modalRunning = FALSE;
  BOOL m_modalEnded = FALSE;
  INT_PTR m_modalResult = 0;

  DECLARE_MESSAGE_MAP()
};

// ---- the Windows functions over handles ----
BOOL IsWindow(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message on this thread's queue; the pump delivers it. FALSE for a window that is not there.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hWnd);
HWND GetParent(HWND hWnd);
BOOL DestroyWindow(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int cmd);
BOOL EnableWindow(HWND hWnd, BOOL enable);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL SetWindowTextW(HWND hWnd, LPCWSTR text);
int GetWindowTextW(HWND hWnd, LPWSTR buffer, int max);
BOOL GetWindowRect(HWND hWnd, LPRECT rect);
BOOL GetClientRect(HWND hWnd, LPRECT rect);
BOOL ScreenToClient(HWND hWnd, LPPOINT point);
BOOL ClientToScreen(HWND hWnd, LPPOINT point);
LONG_PTR GetWindowLongPtrW(HWND hWnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value);
inline LONG_PTR GetWindowLongPtr(HWND h, int i) { return GetWindowLongPtrW(h, i); }
inline LONG_PTR SetWindowLongPtr(HWND h, int i, LONG_PTR v) { return SetWindowLongPtrW(h, i, v); }
inline LONG GetWindowLong(HWND h, int i) { return LONG(GetWindowLongPtrW(h, i)); }
inline LONG SetWindowLong(HWND h, int i, LONG v) { return LONG(SetWindowLongPtrW(h, i, v)); }
HWND SetFocus(HWND hWnd);
HWND GetFocus();
BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hWnd, int x, int y, int cx, int cy, BOOL repaint);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hWnd, UINT_PTR id);
BOOL MapDialogRect(HWND dialog, LPRECT rect);

// Mouse capture and leave tracking: the driver sends WM_MOUSELEAVE to a tracked window when its next mouse
// action is on another window.
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
inline constexpr DWORD TME_HOVER = 0x1, TME_LEAVE = 0x2, TME_CANCEL = 0x80000000;
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
HWND kyUiTrackedWindow();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL InvalidateRect(HWND hWnd, LPCRECT rect, BOOL erase);
// Message numbers by name, the same number for the same name, from 0xC000 up.
UINT RegisterWindowMessageW(LPCWSTR name);
inline UINT RegisterWindowMessage(LPCWSTR name) { return RegisterWindowMessageW(name); }

// Cursors: handles standing for the standard cursor numbers; the current one is kept for tests to read.
HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name);
inline HCURSOR LoadCursorW(HINSTANCE i, LPCWSTR n) { return LoadCursor(i, n); }
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The number a cursor handle stands for (32515 for IDC_CROSS), 0 for none.
UINT kyUiCursorId(HCURSOR cursor);
// The mouse position in screen pixels, as the automation driver last put it.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
HICON LoadIcon(HINSTANCE instance, LPCWSTR name);
inline HICON LoadIconW(HINSTANCE i, LPCWSTR n) { return LoadIcon(i, n); }
// Keys held down, as the automation driver sets them (high bit set when down).
short GetKeyState(int key);
short GetAsyncKeyState(int key);

// The application object as dialogs reach it for standard cursors and icons.
class CWinApp : public CCmdTarget {
 public:
  HCURSOR LoadStandardCursor(LPCWSTR name) const { return ::LoadCursor(nullptr, name); }
  HCURSOR LoadCursor(UINT id) const;
  HICON LoadIcon(UINT id) const;
  HICON LoadStandardIcon(LPCWSTR name) const { return ::LoadIcon(nullptr, name); }
};
CWinApp* AfxGetApp();
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

// ---- the pump ----
// Delivers the posted messages of this thread, and every timer whose time comes within the next
// milliseconds of the pump's clock, in time order; the clock then stands at its old value + milliseconds.
// A queue that keeps refilling itself stops after a bound and answers E_ABORT; otherwise S_OK.
HRESULT kyUiPump(unsigned milliseconds = 0);
// Posted messages only, without advancing the clock.
HRESULT kyUiPumpMessages();
// The pump's clock, in milliseconds since the thread started its pump.
ULONGLONG kyUiPumpTime();
size_t kyUiPostedCount();
// Timers closer together than this fire at this period, as on Windows.
inline constexpr UINT kyUiMinTimerPeriod = 10;

// ---- notifications of controls to their owners ----
// A control tells its parent (or owner) as the standard controls do: WM_COMMAND with (id, code), or WM_NOTIFY
// with a record that starts with NMHDR, whose header is filled here. The answer is the owner's result word.
void kyUiNotifyOwnerCommand(CWnd* control, UINT code);
LRESULT kyUiNotifyOwner(CWnd* control, NMHDR* header, UINT code);

// The program's main window (parent of dialogs opened without one); none by default.
void kyUiSetMainWnd(CWnd* wnd);
CWnd* AfxGetMainWnd();

// ---- window classes ----
// Later control libraries register their classes: a template control of the class is created as a window
// with this name, and a wrapper made by the factory answers FromHandle when no object is attached.
void kyUiRegisterWindowClass(const wchar_t* name, std::function<CWnd*()> factory);
// Number of live headless windows (user objects) and bitmaps, icons, image lists (graphics objects).
size_t kyUiLiveWindows();
size_t kyUiLiveGdiObjects();
DWORD GetGuiResources(HANDLE process, DWORD flags);
HANDLE GetCurrentProcess();
