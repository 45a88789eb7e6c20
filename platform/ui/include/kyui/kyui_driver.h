// The automation driver that answers modal dialogs, message boxes, popup menus and file dialogs in place of a
// user, the message boxes themselves, the in-process clipboard and the SVG picture of a dialog.
//
// The script lines the driver takes ("@set 1001 20") are the entries of its table (kyui_directives.h): its own
// answer dialogs, message boxes, menus and file dialogs; the program that reads the script adds its own. Lines
// that answer windows are queued in order; each dialog, box, menu or file dialog takes its answers from the
// front. A dialog takes the actions at the front of the queue until it ends or the front is meant for another
// window. With nothing left it is answered by its default push button (IDOK's handler when there is one), then
// by Cancel; one that still stays open is closed with IDCANCEL and reported.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kyui/kyui_directives.h"
#include "kyui/kyui_wnd.h"

// A queued line: parsed, waiting for its window.
struct KyUiAction {
  KyUiLine line;
  std::shared_ptr<const KyUiDirective> entry;
};

struct KyUiDriverError {
  int lineNumber;
  std::string message;  // "line N: ..." when the line is known
};

class KyUiDriver {
 public:
  static KyUiDriver& instance();

  // The script lines, by name.
  KyUiDirectives& directives() { return m_directives; }
  // Parses the line's argument with its entry, then queues the line (lines that answer windows) or runs it.
  // E_INVALIDARG for a malformed line: a queued line's error is recorded with its number (error()) and also
  // put in *why; any other line's parser leaves its reason in *why. Else what the handler answers.
  HRESULT read(const std::shared_ptr<const KyUiDirective>& entry, KyUiLine line, std::string* why = nullptr);
  // Checks the form of a line that answers a window and queues it; E_INVALIDARG with error() set for a
  // malformed line or one that answers no window.
  HRESULT queue(const std::string& name, const std::string& argument, int lineNumber = 0);
  // "@set 1001 20" or "set 1001 20".
  HRESULT queueLine(const std::string& line, int lineNumber = 0);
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
  // The next popup-menu answer, 0 when none; validated by the caller against the menu.
  bool takeMenuAnswer(UINT* command, int* lineNumber);
  // The next file-dialog answer; false when none (the file dialog is cancelled).
  bool takeFileAnswer(std::vector<std::wstring>* paths);

  // Actions on controls of a class the driver does not know (a later library's list or grid): the lines on a
  // control's text, check, items and rows, each with its name and the line's argument after the control id.
  // The handler answers S_OK or E_INVALIDARG with *error set; the driver reports it with the line.
  using ControlAction = std::function<HRESULT(CWnd& control, const std::string& action, const std::string& argument,
                                              std::string* error)>;
  void setControlActions(const wchar_t* className, ControlAction handler);
  // The actions a library set for the class (any letter case); null when none.
  const ControlAction* controlActions(const std::wstring& className) const;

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
  KyUiDriver();
  HRESULT act(CWnd* window, const KyUiAction& action);
  // The front of the queue when it is of this kind, taken off the queue.
  std::optional<KyUiAction> take(KyUiLineKind kind);
  void endFailed(CWnd* window);
  KyUiDirectives m_directives;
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
