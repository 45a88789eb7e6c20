// The automation driver that answers modal dialogs, message boxes, popup menus and file dialogs in place of a
// user, the message boxes themselves, the in-process clipboard and the SVG picture of a dialog.
//
// Script directives (queued in order; each dialog, box, menu or file dialog takes its answers from the front):
//   @dialog ID|"caption"   the next dialog to open is this template number (or caption); else an error
//   @set ID TEXT           types TEXT into an edit or an editable combo box (EN_CHANGE, CBN_EDITCHANGE)
//   @check ID 0|1|2 [ROW]  clicks a check box until it shows the state (BN_CLICKED per click); a radio
//                          button takes 1; with ROW, the check box of a list row or tree item
//   @select ID INDEX|"text"  picks an item of a combo box, list box, tab control or list (with the
//                          notifications of a user's choice: CBN_SELCHANGE, LBN_SELCHANGE, TCN_SELCHANGE ...)
//   @row ID PATH           clicks a list row (index or "text" of its first column) or a tree item
//                          ("A/B/C" by texts or "0/2/1" by positions; collapsed parents are expanded first)
//   @dblclick ID [PATH]    double-clicks a control, a list row or a tree item (NM_DBLCLK, BN_DOUBLECLICKED)
//   @click ID              clicks a control: buttons check and notify as a mouse click does
//   @clickat ID x,y        the left button pressed and released at x,y of the control's client area; a
//                          static control without SS_NOTIFY lets the click through to its parent
//   @spin ID DELTA         an up-down control moves by DELTA (UDN_DELTAPOS, refusable)
//   @press OK|Cancel|Apply|ID   clicks the button meant to end the dialog; its handler decides
//   @wait MS               advances the pump: posted messages and timers due within MS milliseconds
//   @svgdialog PATH        draws the dialog into an SVG picture once it is initialised
//   @menu COMMAND          answers the next popup menu (0 dismisses it)
//   @msgbox YES|NO|OK|CANCEL|RETRY|IGNORE|ABORT   answers the next message box
//   @file PATH             answers the next open or save dialog ("|" separates several paths)
// IDs are control numbers; OK and Cancel stand for 1 and 2. A dialog takes the actions at the front of the
// queue until it ends or the front is meant for another window (@dialog, @menu, @msgbox, @file). With
// nothing left it is answered by its default push button (IDOK's handler when there is one), then by
// Cancel; one that still stays open is closed with IDCANCEL and reported. A line naming a control that the
// dialog lacks, or one that is hidden or disabled, is an error reported with its line number; the dialog
// then ends with IDCANCEL.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kyui/kyui_wnd.h"

struct KyUiAction {
  int lineNumber = 0;
  std::string name;      // directive name without "@", lower case
  std::string argument;  // the rest of the line, trimmed
};

struct KyUiDriverError {
  int lineNumber;
  std::string message;  // "line N: ..." when the line is known
};

class KyUiDriver {
 public:
  static KyUiDriver& instance();

  // Checks the directive's form and queues it; E_INVALIDARG with error() set for a malformed line.
  HRESULT queue(const std::string& name, const std::string& argument, int lineNumber = 0);
  // "@set 1001 20" or "set 1001 20".
  HRESULT queueLine(const std::string& line, int lineNumber = 0);
  static bool isDirective(const std::string& name);
  size_t pending() const { return m_queue.size(); }
  const std::deque<KyUiAction>& queued() const { return m_queue; }
  void clear();

  // Runs one action on an open window (a modeless dialog, or a modal one from a handler); S_FALSE when the
  // action ended the window's modal loop.
  HRESULT perform(CWnd* window, const std::string& line, int lineNumber = 0);

  // The modal loop of a dialog or property sheet; returns when the window ended its modal state.
  void runModal(CWnd* window);
  // Answers a message box (IDOK ... IDNO) from the queue or its default button; prints its text.
  int answerMessageBox(const std::wstring& text, const std::wstring& caption, UINT type);
  // The next "@menu" answer, 0 when none; validated by the caller against the menu.
  bool takeMenuAnswer(UINT* command, int* lineNumber);
  // The next "@file" answer; false when none (the file dialog is cancelled).
  bool takeFileAnswer(std::vector<std::wstring>* paths);

  // Actions on controls of a class the driver does not know (a later library's list or grid): "set", "check",
  // "select", "row", "dblclick" with the line's argument after the control id. The handler answers S_OK or
  // E_INVALIDARG with *error set; the driver reports it with the line.
  using ControlAction = std::function<HRESULT(CWnd& control, const std::string& action, const std::string& argument,
                                              std::string* error)>;
  void setControlActions(const wchar_t* className, ControlAction handler);

  // Called for each modal window once it is initialised and before the queued actions (tests act here).
  void setModalHook(std::function<void(CWnd&)> hook) { m_modalHook = std::move(hook); }
  // Where message boxes print; default standard output.
  void setOutput(std::function<void(const std::string&)> output) { m_output = std::move(output); }
  void print(const std::string& text) const;
  // Called after a modal loop closed on a script error; the host fails the script from here.
  void setErrorHook(std::function<void(const KyUiDriverError&)> hook) { m_errorHook = std::move(hook); }
  // Records a script error; open modal loops end with IDCANCEL. raise() hands the errors not yet raised to
  // the error hook once no modal loop is open (the host fails the running command with them).
  void reportError(int lineNumber, const std::string& message, bool stopsDialogs = true);
  void raise();
  bool failing() const { return m_failed; }
  const std::vector<KyUiDriverError>& errors() const { return m_errors; }
  std::string error() const { return m_errors.empty() ? std::string() : m_errors.back().message; }
  void clearErrors() {
    m_errors.clear();
    m_raised = 0;
  }
  // Message boxes shown so far (text), for tests.
  const std::vector<std::wstring>& messageBoxes() const { return m_boxes; }
  void clearMessageBoxes() { m_boxes.clear(); }
  // The modal windows open now, outermost first.
  const std::vector<CWnd*>& modalStack() const { return m_modal; }

  // Mouse and keys as the user holds them.
  POINT cursorPos() const { return m_cursor; }
  void setCursorPos(POINT p) { m_cursor = p; }
  void setCursorKnown(bool known) { m_cursorKnown = known; }
  bool cursorKnown() const { return m_cursorKnown; }
  void setKeyDown(int key, bool down);
  bool keyDown(int key) const;

 private:
  KyUiDriver() = default;
  HRESULT act(CWnd* window, const KyUiAction& action);
  bool ownsFront(CWnd* window) const;
  void endFailed(CWnd* window);
  std::deque<KyUiAction> m_queue;
  std::vector<KyUiDriverError> m_errors;
  std::vector<std::wstring> m_boxes;
  std::vector<CWnd*> m_modal;
  std::function<void(CWnd&)> m_modalHook;
  std::function<void(const std::string&)> m_output;
  std::function<void(const KyUiDriverError&)> m_errorHook;
  POINT m_cursor{0, 0};
  bool m_cursorKnown = true;
  std::vector<int> m_keys;
  std::vector<std::pair<std::wstring, ControlAction>> m_controlActions;
  bool m_failed = false;  // a script error is waiting to be raised
  size_t m_raised = 0;    // errors already handed to the hook
};

// ---- message boxes ----
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = ~0u);
// The answer a box of this type gives with nothing scripted: its default button.
int kyUiDefaultMessageBoxAnswer(UINT type);

// ---- clipboard: one per process, text and project nodes ----
inline constexpr UINT kyUiClipboardNodes = 0xC101;  // the project-node format's number
void kyUiClipboardClear();
void kyUiClipboardSetText(const std::wstring& text);
bool kyUiClipboardGetText(std::wstring* text);
void kyUiClipboardSetNodes(const std::vector<BYTE>& bytes);
bool kyUiClipboardGetNodes(std::vector<BYTE>* bytes);
BOOL IsClipboardFormatAvailable(UINT format);
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
UINT RegisterClipboardFormatW(LPCWSTR name);

// ---- pictures of dialogs ----
// The window and its visible controls as frames and texts at their positions (pixels).
std::string kyUiDialogToSvg(const CWnd& window);
HRESULT kyUiWriteDialogSvg(const CWnd& window, const std::string& path);
