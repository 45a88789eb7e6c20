// The automation driver: queued script answers, the modal loop, message boxes and the user's state of mouse and
// keys.
#include <algorithm>
#include <iostream>

#include "driveractions.h"
#include "driverlines.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"
#include "kyui_internal.h"
#include "kyrrt/KyrText.h"
#include "kyui_linetext.h"

namespace {
std::vector<int> boxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}
}  // namespace

KyUiDriver& KyUiDriver::instance() {
  static KyUiDriver driver;
  return driver;
}

KyUiDriver::KyUiDriver() {
  kyUiAddDriverLines(m_directives);
  kyUiAddTypingLines(m_directives);
  kyUiAddRichEditActions(*this);
}

HRESULT KyUiDriver::read(const std::shared_ptr<const KyUiDirective>& entry, KyUiLine line, std::string* why) {
  std::string reason;
  if (!entry->parse(line, &line.args, &reason)) {
    // A queued line's error may surface long after it was read: it names the line.
    if (kyUiLineQueued(entry->kind)) {
      const std::string written = "@" + entry->name + (line.argument.empty() ? "" : " " + line.argument);
      reportError(line.lineNumber, written + ": " + reason, false);
      reason = error();
    }
    if (why) *why = reason;
    return E_INVALIDARG;
  }
  if (!kyUiLineQueued(entry->kind)) return entry->run(nullptr, line);
  m_queue.push_back(KyUiAction{std::move(line), entry});
  return S_OK;
}

HRESULT KyUiDriver::queue(const std::string& rawName, const std::string& rawArgument, int lineNumber) {
  const std::string name = kyrTrim(rawName);
  const std::string arg = kyrTrim(rawArgument);
  const std::shared_ptr<const KyUiDirective> entry = m_directives.find(name);
  if (!entry || !kyUiLineQueued(entry->kind)) {
    reportError(lineNumber, "@" + kyrAsciiLower(name) + (arg.empty() ? "" : " " + arg) + ": unknown directive", false);
    return E_INVALIDARG;
  }
  return read(entry, KyUiLine{lineNumber, name, arg, "@" + name + (arg.empty() ? "" : " " + arg), {}});
}

HRESULT KyUiDriver::queueLine(const std::string& line, int lineNumber) {
  std::string t = kyrTrim(line);
  if (!t.empty() && t[0] == '@') t.erase(0, 1);
  std::string rest;
  const std::string name = kyUiLineFirstWord(t, &rest);
  return queue(name, rest, lineNumber);
}

void KyUiDriver::clear() {
  m_queue.clear();
  m_failed = false;
  m_raised = m_errors.size();
}

void KyUiDriver::print(const std::string& text) const {
  if (m_output) m_output(text);
  else std::cout << text << '\n' << std::flush;
}

void KyUiDriver::reportError(int lineNumber, const std::string& message, bool stopsDialogs) {
  m_errors.push_back(KyUiDriverError{lineNumber, lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + message : message});
  if (stopsDialogs) m_failed = true;
}

void KyUiDriver::raise() {
  if (!m_modal.empty()) return;
  m_failed = false;
  while (m_raised < m_errors.size()) {
    const KyUiDriverError e = m_errors[m_raised++];
    if (m_errorHook) m_errorHook(e);
  }
}

void KyUiDriver::setKeyDown(int key, bool down) {
  std::erase(m_keys, key);
  if (down) m_keys.push_back(key);
}
bool KyUiDriver::keyDown(int key) const { return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end(); }

void KyUiDriver::setControlActions(const wchar_t* className, ControlAction handler) {
  if (!className) return;
  const std::wstring cls = kyUiLower(className);
  std::erase_if(m_controlActions, [&](const auto& entry) { return entry.first == cls; });
  if (handler) m_controlActions.emplace_back(cls, std::move(handler));
}

const KyUiDriver::ControlAction* KyUiDriver::controlActions(const std::wstring& className) const {
  const std::wstring cls = kyUiLower(className);
  for (const auto& [name, handler] : m_controlActions)
    if (name == cls) return &handler;
  return nullptr;
}

std::optional<KyUiAction> KyUiDriver::take(KyUiLineKind kind) {
  if (m_queue.empty() || m_queue.front().entry->kind != kind) return std::nullopt;
  KyUiAction front = std::move(m_queue.front());
  m_queue.pop_front();
  return front;
}

void KyUiDriver::endFailed(CWnd* window) {
  if (window && !window->KyUiModalEnded()) window->KyUiEndModal(IDCANCEL);
}

void KyUiDriver::runModal(CWnd* window) {
  struct Frame {
    std::vector<CWnd*>& stack;
    ~Frame() { stack.pop_back(); }
  } frame{m_modal};
  m_modal.push_back(window);
  auto ended = [&] { return !IsWindow(window->m_hWnd) || window->KyUiModalEnded(); };
  if (const auto expect = take(KyUiLineKind::Dialog); expect && FAILED(expect->entry->run(window, expect->line))) {
    endFailed(window);
    return;
  }
  if (m_modalHook) m_modalHook(*window);
  for (;;) {
    kyUiPumpMessages();
    if (ended()) return;
    if (m_failed) {
      endFailed(window);
      return;
    }
    const std::optional<KyUiAction> action = take(KyUiLineKind::Action);
    if (!action) break;
    act(window, *action);
  }
  // Nothing more scripted: the default push button answers, then Cancel.
  if (HWND def = [&]() -> HWND {
        std::vector<HWND> todo{window->m_hWnd};
        while (!todo.empty()) {
          HWND w = todo.back();
          todo.pop_back();
          for (HWND c : w->children) {
            if (!(c->style & WS_VISIBLE)) continue;
            if (kyUiClassIs(c, KYUI_BUTTON) && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && IsWindowEnabled(c)) return c;
            todo.push_back(c);
          }
        }
        return nullptr;
      }()) {
    kyUiButtonClick(def);
    kyUiPumpMessages();
  }
  if (ended()) return;
  if (m_failed) return endFailed(window);
  window->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window->m_hWnd, IDCANCEL)));
  kyUiPumpMessages();
  if (ended()) return;
  reportError(0, kyUiDescribeWindow(window) + " stayed open after its default button and Cancel");
  endFailed(window);
}

HRESULT KyUiDriver::perform(CWnd* window, const std::string& line, int lineNumber) {
  const size_t before = m_queue.size();
  if (FAILED(queueLine(line, lineNumber))) return E_INVALIDARG;
  if (m_queue.size() == before) return E_INVALIDARG;
  const KyUiAction action = m_queue.back();
  m_queue.pop_back();
  if (action.entry->kind != KyUiLineKind::Action) {
    reportError(lineNumber, "@" + action.entry->name + " answers a window that opens; it is not an action", false);
    return E_INVALIDARG;
  }
  return act(window, action);
}

HRESULT KyUiDriver::act(CWnd* window, const KyUiAction& a) {
  if (!window || !IsWindow(window->m_hWnd)) {
    reportError(a.line.lineNumber, "@" + a.entry->name + ": no window is open");
    return E_HANDLE;
  }
  const HRESULT hr = a.entry->run(window, a.line);
  if (FAILED(hr)) return hr;
  kyUiPumpMessages();
  return (!IsWindow(window->m_hWnd) || window->KyUiModalEnded()) ? S_FALSE : S_OK;
}

int KyUiDriver::answerMessageBox(const std::wstring& text, const std::wstring& caption, UINT type) {
  m_boxes.push_back(text);
  print((caption.empty() ? std::string() : kyrWideToUtf8(caption) + ": ") + kyrWideToUtf8(text));
  const std::vector<int> buttons = boxButtons(type);
  if (const auto a = take(KyUiLineKind::MessageBox)) {
    const int answer = std::any_cast<int>(a->line.args);
    if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) return answer;
    reportError(a->line.lineNumber, "@" + a->entry->name + " " + a->line.argument + ": the message box has no such button");
  }
  return kyUiDefaultMessageBoxAnswer(type);
}

bool KyUiDriver::takeMenuAnswer(UINT* command, int* lineNumber) {
  const auto a = take(KyUiLineKind::Menu);
  if (!a) return false;
  *command = std::any_cast<UINT>(a->line.args);
  if (lineNumber) *lineNumber = a->line.lineNumber;
  return true;
}

bool KyUiDriver::takeFileAnswer(std::vector<std::wstring>* paths) {
  const auto a = take(KyUiLineKind::File);
  if (!a) return false;
  *paths = std::any_cast<std::vector<std::wstring>>(a->line.args);
  return !paths->empty();
}

int kyUiDefaultMessageBoxAnswer(UINT type) {
  const std::vector<int> buttons = boxButtons(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}
