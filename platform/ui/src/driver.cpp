// The automation driver: queued script answers, the modal loop, and the user's actions on controls.
#include <algorithm>
#include <cctype>
#include <iostream>

#include "kyui_controldata.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

namespace {
const char* const kDirectives[] = {"dialog", "set",  "check", "select", "row",       "dblclick", "click", "clickat",
                                   "spin",   "press", "wait", "svgdialog", "menu", "msgbox",   "file"};
// The longest wait one line may ask for: a day of the pump's clock.
constexpr long long kMaxWait = 24LL * 3600 * 1000;

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}
// Splits off the first word; the rest is trimmed.
std::string firstWord(const std::string& s, std::string* rest) {
  const std::string t = trim(s);
  const size_t sp = t.find_first_of(" \t");
  if (rest) *rest = sp == std::string::npos ? std::string() : trim(t.substr(sp));
  return sp == std::string::npos ? t : t.substr(0, sp);
}
// A value that may be quoted ("a \"b\""); quoted says whether it was.
bool unquote(const std::string& s, std::string* out, bool* quoted) {
  *quoted = !s.empty() && s[0] == '"';
  if (!*quoted) {
    *out = s;
    return true;
  }
  std::string r;
  size_t i = 1;
  for (; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    r += s[i];
  }
  if (i >= s.size() || trim(s.substr(i + 1)).size()) return false;
  *out = r;
  return true;
}
bool parseInt(const std::string& s, long long* v) {
  if (s.empty()) return false;
  try {
    size_t used = 0;
    const long long x = std::stoll(s, &used, 0);
    if (used != s.size()) return false;
    *v = x;
    return true;
  } catch (...) {
    return false;
  }
}
bool parseId(const std::string& s, int* id) {
  const std::string l = lower(s);
  if (l == "ok") return *id = IDOK, true;
  if (l == "cancel") return *id = IDCANCEL, true;
  if (l == "apply") return *id = ID_APPLY_NOW, true;
  long long v = 0;
  if (!parseInt(s, &v) || v < -1 || v > 0xFFFF) return false;
  *id = int(v);
  return true;
}
bool parsePoint(const std::string& s, POINT* p) {
  const size_t comma = s.find(',');
  long long x = 0, y = 0;
  if (comma == std::string::npos || !parseInt(trim(s.substr(0, comma)), &x) || !parseInt(trim(s.substr(comma + 1)), &y))
    return false;
  if (x < -100000 || x > 100000 || y < -100000 || y > 100000) return false;
  *p = POINT{LONG(x), LONG(y)};
  return true;
}
int answerId(const std::string& name) {
  static const std::pair<const char*, int> names[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT},
                                                      {"retry", IDRETRY}, {"ignore", IDIGNORE}, {"yes", IDYES},
                                                      {"no", IDNO},       {"tryagain", IDTRYAGAIN}, {"continue", IDCONTINUE}};
  for (const auto& [n, id] : names)
    if (lower(name) == n) return id;
  return 0;
}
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
bool isWindowAction(const std::string& name) {
  return name != "dialog" && name != "menu" && name != "msgbox" && name != "file";
}

std::string describe(CWnd* window) {
  if (!window) return "no window";
  if (UINT id = window->KyUiTemplateId()) return "dialog " + std::to_string(id);
  CString caption;
  window->GetWindowText(caption);
  return "the window \"" + caption.utf8() + "\"";
}

// A path step: by position when written as digits without quotes, else by text.
struct Step {
  bool byIndex;
  long long index;
  std::wstring text;
};
std::vector<Step> parsePath(const std::string& raw, bool split) {
  std::string value;
  bool quoted = false;
  std::vector<Step> steps;
  if (!unquote(raw, &value, &quoted)) return steps;
  std::vector<std::string> parts;
  if (split) {
    size_t start = 0;
    for (size_t i = 0; i <= value.size(); ++i)
      if (i == value.size() || value[i] == '/') {
        parts.push_back(value.substr(start, i - start));
        start = i + 1;
      }
  } else {
    parts.push_back(value);
  }
  for (const std::string& p : parts) {
    long long v = 0;
    const bool digits = !quoted && !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits && parseInt(p, &v)) steps.push_back(Step{true, v, {}});
    else steps.push_back(Step{false, 0, kyrUtf8ToWide(p)});
  }
  return steps;
}

struct ActionError {
  std::string message;
};
[[noreturn]] void fail(const std::string& message) { throw ActionError{message}; }

HWND findControl(CWnd* window, int id, bool mustBeEnabled = true) {
  HWND root = window->m_hWnd;
  if (id == 0) return root;
  HWND c = kyUiFindDescendant(root, id, true);
  if (!c) {
    if (kyUiFindDescendant(root, id, false)) fail("control " + std::to_string(id) + " of " + describe(window) + " is hidden");
    fail(describe(window) + " has no control " + std::to_string(id));
  }
  if (mustBeEnabled && !IsWindowEnabled(c)) fail("control " + std::to_string(id) + " of " + describe(window) + " is disabled");
  return c;
}

int listIndex(HWND w, const Step& s, int count, const std::function<std::wstring(int)>& textAt) {
  if (s.byIndex) {
    if (s.index < 0 || s.index >= count) fail("control " + std::to_string(w->id) + " has no item " + std::to_string(s.index));
    return int(s.index);
  }
  for (int i = 0; i < count; ++i)
    if (kyUiLower(textAt(i)) == kyUiLower(s.text)) return i;
  fail("control " + std::to_string(w->id) + " has no item \"" + kyrWideToUtf8(s.text) + "\"");
}

HTREEITEM treeItem(HWND tree, const std::vector<Step>& path, bool expandLast) {
  CTreeCtrl* t = static_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
  HTREEITEM parent = TVI_ROOT;
  HTREEITEM found = nullptr;
  for (size_t k = 0; k < path.size(); ++k) {
    if (parent != TVI_ROOT && !kyUiTreeExpandByUser(tree, parent)) fail("tree " + std::to_string(tree->id) + " refused to expand");
    std::vector<HTREEITEM> kids;
    for (HTREEITEM c = t->GetChildItem(parent); c; c = t->GetNextSiblingItem(c)) kids.push_back(c);
    const int i = listIndex(tree, path[k], int(kids.size()), [&](int j) { return t->GetItemText(kids[size_t(j)]).str(); });
    found = kids[size_t(i)];
    parent = found;
  }
  if (expandLast && found) kyUiTreeExpandByUser(tree, found);
  if (!found) fail("an empty path");
  return found;
}

int listRow(HWND list, const std::string& raw) {
  auto* d = kyUiData<KyUiListViewData>(list);
  std::vector<Step> path = parsePath(raw, false);
  if (!d || path.size() != 1) fail("bad row \"" + raw + "\"");
  return listIndex(list, path[0], int(d->rows.size()), [&](int j) { return d->rows[size_t(j)].texts[0]; });
}

void mouseClick(HWND target, POINT pt, bool doubleClick) {
  // Statics and group boxes let clicks through to the window beneath, as on Windows.
  while (target->parent && (target->style & WS_CHILD) &&
         ((kyUiClassIs(target, KYUI_STATIC) && !(target->style & SS_NOTIFY)) ||
          (kyUiClassIs(target, KYUI_BUTTON) && (target->style & BS_TYPEMASK) == BS_GROUPBOX))) {
    pt.x += target->rect.left;
    pt.y += target->rect.top;
    target = target->parent;
  }
  // The mouse left a window that asked to know.
  if (HWND tracked = kyUiTrackedWindow(); tracked && tracked != target) {
    TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_CANCEL, tracked, 0};
    TrackMouseEvent(&cancel);
    SendMessage(tracked, WM_MOUSELEAVE, 0, 0);
  }
  // Captured mouse messages go to the capturing window, in its coordinates.
  if (HWND capture = GetCapture(); capture && capture != target) {
    POINT s = pt;
    ClientToScreen(target, &s);
    ScreenToClient(capture, &s);
    pt = s;
    target = capture;
  }
  POINT screen = pt;
  ClientToScreen(target, &screen);
  KyUiDriver::instance().setCursorPos(screen);
  const LPARAM at = MAKELPARAM(pt.x, pt.y);
  const WPARAM self = reinterpret_cast<WPARAM>(target);
  SendMessage(target, WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  PostMessage(target, WM_MOUSEMOVE, 0, at);
  kyUiPumpMessages();
  SendMessage(target, WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
  PostMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(target, WM_LBUTTONUP, 0, at);
  if (doubleClick) {
    PostMessage(target, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessage(target, WM_LBUTTONUP, 0, at);
  }
  kyUiPumpMessages();
}
POINT centre(HWND w) { return POINT{(w->rect.right - w->rect.left) / 2, (w->rect.bottom - w->rect.top) / 2}; }

void typeText(HWND w, const std::wstring& typed) {
  if (kyUiClassIs(w, KYUI_EDIT)) {
    auto* d = kyUiData<KyUiEditData>(w);
    if (w->style & ES_READONLY) fail("edit " + std::to_string(w->id) + " is read-only");
    if ((w->style & ES_NUMBER) && !std::all_of(typed.begin(), typed.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
      fail("edit " + std::to_string(w->id) + " takes digits only");
    SetFocus(w);
    std::wstring text = typed;
    const bool cut = d && text.size() > d->limit;
    if (cut) text.resize(d->limit);
    SetWindowTextW(w, text.c_str());
    if (auto* e = kyUiData<KyUiEditData>(w)) e->selStart = e->selEnd = int(text.size());
    if (cut) kyUiNotifyCommand(w, EN_MAXTEXT);
    return;
  }
  if (kyUiClassIs(w, KYUI_COMBOBOX)) {
    auto* d = kyUiData<KyUiListData>(w);
    if ((w->style & 0x3) == CBS_DROPDOWNLIST) fail("combo box " + std::to_string(w->id) + " is a list: use @select");
    SetFocus(w);
    std::wstring text = typed;
    if (d && d->limit && text.size() > d->limit) text.resize(d->limit);
    w->text = text;
    if (d) {
      d->cur = -1;
      for (size_t i = 0; i < d->items.size(); ++i)
        if (d->items[i].text == text) d->cur = int(i);
    }
    kyUiNotifyCommand(w, CBN_EDITUPDATE);
    kyUiNotifyCommand(w, CBN_EDITCHANGE);
    return;
  }
  fail("control " + std::to_string(w->id) + " takes no typed text");
}
}  // namespace

KyUiDriver& KyUiDriver::instance() {
  static KyUiDriver driver;
  return driver;
}

bool KyUiDriver::isDirective(const std::string& name) {
  const std::string n = lower(name);
  return std::any_of(std::begin(kDirectives), std::end(kDirectives), [&](const char* d) { return n == d; });
}

HRESULT KyUiDriver::queue(const std::string& rawName, const std::string& rawArgument, int lineNumber) {
  const std::string name = lower(trim(rawName));
  const std::string arg = trim(rawArgument);
  auto bad = [&](const std::string& why) {
    reportError(lineNumber, "@" + name + (arg.empty() ? "" : " " + arg) + ": " + why, false);
    return E_INVALIDARG;
  };
  if (!isDirective(name)) return bad("unknown directive");
  std::string rest;
  const std::string first = firstWord(arg, &rest);
  int id = 0;
  long long v = 0;
  std::string value;
  bool quoted = false;
  if (name == "dialog" || name == "svgdialog" || name == "file") {
    if (arg.empty()) return bad("needs a value");
    if (!unquote(arg, &value, &quoted)) return bad("unbalanced quotes");
  } else if (name == "menu") {
    if (!parseInt(arg, &v) || v < 0 || v > 0xFFFF) return bad("needs a command number");
  } else if (name == "msgbox") {
    if (!answerId(arg)) return bad("needs YES, NO, OK, CANCEL, RETRY, IGNORE or ABORT");
  } else if (name == "wait") {
    if (!parseInt(arg, &v) || v < 0 || v > kMaxWait) return bad("needs milliseconds from 0 to " + std::to_string(kMaxWait));
  } else {
    if (!parseId(first, &id)) return bad("needs a control id");
    if (name == "set") {
      if (!unquote(rest, &value, &quoted)) return bad("unbalanced quotes");
    } else if (name == "check") {
      std::string row;
      const std::string state = firstWord(rest, &row);
      if (state != "0" && state != "1" && state != "2") return bad("needs the state 0, 1 or 2");
    } else if (name == "select" || name == "row") {
      if (rest.empty()) return bad("needs an index or a \"text\"");
      if (!unquote(rest, &value, &quoted)) return bad("unbalanced quotes");
    } else if (name == "clickat") {
      POINT p{};
      if (!parsePoint(rest, &p)) return bad("needs x,y");
    } else if (name == "spin") {
      if (!parseInt(rest, &v) || v < -100000 || v > 100000) return bad("needs a step");
    } else if ((name == "click" || name == "press") && !rest.empty()) {
      return bad("takes a control id only");
    }
  }
  m_queue.push_back(KyUiAction{lineNumber, name, arg});
  return S_OK;
}

HRESULT KyUiDriver::queueLine(const std::string& line, int lineNumber) {
  std::string t = trim(line);
  if (!t.empty() && t[0] == '@') t.erase(0, 1);
  std::string rest;
  const std::string name = firstWord(t, &rest);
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

bool KyUiDriver::ownsFront(CWnd*) const { return !m_queue.empty() && isWindowAction(m_queue.front().name); }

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
  if (!m_queue.empty() && m_queue.front().name == "dialog") {
    const KyUiAction expect = m_queue.front();
    m_queue.pop_front();
    std::string value;
    bool quoted = false;
    unquote(expect.argument, &value, &quoted);
    long long number = 0;
    CString caption;
    window->GetWindowText(caption);
    const bool matches = (!quoted && parseInt(value, &number)) ? UINT(number) == window->KyUiTemplateId()
                                                               : caption.utf8() == value;
    if (!matches) {
      reportError(expect.lineNumber, "@dialog " + expect.argument + ": the window that opened is " + describe(window));
      endFailed(window);
      return;
    }
  }
  if (m_modalHook) m_modalHook(*window);
  for (;;) {
    kyUiPumpMessages();
    if (ended()) return;
    if (m_failed) {
      endFailed(window);
      return;
    }
    if (!ownsFront(window)) break;
    const KyUiAction action = m_queue.front();
    m_queue.pop_front();
    act(window, action);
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
  reportError(0, describe(window) + " stayed open after its default button and Cancel");
  endFailed(window);
}

HRESULT KyUiDriver::perform(CWnd* window, const std::string& line, int lineNumber) {
  const size_t before = m_queue.size();
  if (FAILED(queueLine(line, lineNumber))) return E_INVALIDARG;
  if (m_queue.size() == before) return E_INVALIDARG;
  const KyUiAction action = m_queue.back();
  m_queue.pop_back();
  if (!isWindowAction(action.name)) {
    reportError(lineNumber, "@" + action.name + " answers a window that opens; it is not an action", false);
    return E_INVALIDARG;
  }
  return act(window, action);
}

HRESULT KyUiDriver::act(CWnd* window, const KyUiAction& a) {
  if (!window || !IsWindow(window->m_hWnd)) {
    reportError(a.lineNumber, "@" + a.name + ": no window is open");
    return E_HANDLE;
  }
  std::string rest;
  const std::string first = firstWord(a.argument, &rest);
  int id = 0;
  parseId(first, &id);
  try {
    // A later control library may answer the actions on its own classes.
    if (a.name == "set" || a.name == "check" || a.name == "select" || a.name == "row" || a.name == "dblclick") {
      HWND w = findControl(window, id);
      const std::wstring cls = kyUiLower(w->cls);
      for (const auto& [name, handler] : m_controlActions) {
        if (name != cls) continue;
        std::string why;
        if (FAILED(handler(*CWnd::FromHandle(w), a.name, rest, &why))) fail(why.empty() ? "refused" : why);
        kyUiPumpMessages();
        return (!IsWindow(window->m_hWnd) || window->KyUiModalEnded()) ? S_FALSE : S_OK;
      }
    }
    if (a.name == "wait") {
      long long ms = 0;
      parseInt(a.argument, &ms);
      if (kyUiPump(unsigned(ms)) != S_OK) fail("the message queue keeps refilling itself");
    } else if (a.name == "svgdialog") {
      std::string path;
      bool quoted = false;
      unquote(a.argument, &path, &quoted);
      if (FAILED(kyUiWriteDialogSvg(*window, path))) fail("cannot write " + path);
    } else if (a.name == "set") {
      std::string text;
      bool quoted = false;
      unquote(rest, &text, &quoted);
      typeText(findControl(window, id), kyrUtf8ToWide(text));
    } else if (a.name == "check") {
      std::string rowText;
      const int state = std::stoi(firstWord(rest, &rowText));
      HWND w = findControl(window, id);
      if (!rowText.empty()) {
        if (state == 2) fail("a row takes the state 0 or 1");
        if (kyUiClassIs(w, KYUI_LISTVIEW)) {
          if (!(static_cast<CListCtrl*>(CWnd::FromHandle(w))->GetExtendedStyle() & LVS_EX_CHECKBOXES)) fail("list " + first + " has no check boxes");
          static_cast<CListCtrl*>(CWnd::FromHandle(w))->SetCheck(listRow(w, rowText), state);
        } else if (kyUiClassIs(w, KYUI_TREEVIEW)) {
          if (!(w->style & TVS_CHECKBOXES)) fail("tree " + first + " has no check boxes");
          static_cast<CTreeCtrl*>(CWnd::FromHandle(w))->SetCheck(treeItem(w, parsePath(rowText, true), false), state);
        } else {
          fail("control " + first + " has no rows");
        }
      } else {
        if (!kyUiClassIs(w, KYUI_BUTTON)) fail("control " + first + " is not a check box");
        const DWORD type = w->style & BS_TYPEMASK;
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        const bool three = type == BS_3STATE || type == BS_AUTO3STATE;
        if (radio && state != 1) fail("a radio button is checked by clicking it: use 1");
        if (!radio && type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && !three) fail("control " + first + " is not a check box");
        if (state == 2 && !three) fail("check box " + first + " has two states");
        if (radio) {
          mouseClick(w, centre(w), false);
        } else {
          for (int n = 0; n < 3 && IsWindow(w) && SendMessage(w, BM_GETCHECK) != state; ++n) mouseClick(w, centre(w), false);
          if (IsWindow(w) && SendMessage(w, BM_GETCHECK) != state) fail("check box " + first + " did not take the state " + std::to_string(state));
        }
      }
    } else if (a.name == "select") {
      HWND w = findControl(window, id);
      std::vector<Step> path = parsePath(rest, false);
      if (path.size() != 1) fail("bad item " + rest);
      if (kyUiClassIs(w, KYUI_COMBOBOX)) {
        auto* d = kyUiData<KyUiListData>(w);
        SetFocus(w);
        d->dropped = true;
        kyUiNotifyCommand(w, CBN_DROPDOWN);  // lists filled on opening are filled now
        d = kyUiData<KyUiListData>(w);
        if (!d) fail("the combo box went away");
        const int i = listIndex(w, path[0], int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
        SendMessage(w, CB_SETCURSEL, WPARAM(i));
        kyUiNotifyCommand(w, CBN_SELCHANGE);
        if (auto* after = kyUiData<KyUiListData>(w)) after->dropped = false;
        kyUiNotifyCommand(w, CBN_SELENDOK);
        kyUiNotifyCommand(w, CBN_CLOSEUP);
      } else if (kyUiClassIs(w, KYUI_LISTBOX)) {
        auto* d = kyUiData<KyUiListData>(w);
        SetFocus(w);
        const int i = listIndex(w, path[0], int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
        if (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) d->items[size_t(i)].selected = !d->items[size_t(i)].selected;
        else SendMessage(w, LB_SETCURSEL, WPARAM(i));
        if (w->style & LBS_NOTIFY) kyUiNotifyCommand(w, LBN_SELCHANGE);
      } else if (kyUiClassIs(w, KYUI_TABCONTROL)) {
        auto* d = kyUiData<KyUiTabData>(w);
        const int i = listIndex(w, path[0], int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
        if (i != d->cur) {
          NMHDR h{};
          if (!kyUiNotify(w, &h, TCN_SELCHANGING)) {
            if (auto* t = kyUiData<KyUiTabData>(w)) t->cur = i;
            NMHDR h2{};
            kyUiNotify(w, &h2, TCN_SELCHANGE);
          }
        }
      } else if (kyUiClassIs(w, KYUI_LISTVIEW)) {
        kyUiListClickRow(w, listRow(w, rest), false);
      } else {
        fail("control " + first + " has no items");
      }
    } else if (a.name == "row" || a.name == "dblclick") {
      HWND w = findControl(window, id);
      const bool dbl = a.name == "dblclick";
      if (kyUiClassIs(w, KYUI_LISTVIEW)) {
        if (rest.empty()) fail("needs a row");
        kyUiListClickRow(w, listRow(w, rest), dbl);
      } else if (kyUiClassIs(w, KYUI_TREEVIEW)) {
        if (rest.empty()) fail("needs a path");
        HTREEITEM item = treeItem(w, parsePath(rest, true), false);
        SetFocus(w);
        kyUiTreeSelect(w, item, TVC_BYMOUSE);
        NMHDR h{};
        kyUiNotify(w, &h, dbl ? NM_DBLCLK : NM_CLICK);
      } else if (kyUiClassIs(w, KYUI_LISTBOX) && !rest.empty()) {
        auto* d = kyUiData<KyUiListData>(w);
        std::vector<Step> path = parsePath(rest, false);
        if (path.size() != 1) fail("bad item " + rest);
        const int i = listIndex(w, path[0], int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
        SetFocus(w);
        SendMessage(w, LB_SETCURSEL, WPARAM(i));
        if (w->style & LBS_NOTIFY) {
          kyUiNotifyCommand(w, LBN_SELCHANGE);
          if (dbl) kyUiNotifyCommand(w, LBN_DBLCLK);
        }
      } else if (dbl && rest.empty()) {
        mouseClick(w, centre(w), true);
      } else {
        fail("control " + first + " has no rows");
      }
    } else if (a.name == "click") {
      HWND w = findControl(window, id);
      mouseClick(w, centre(w), false);
    } else if (a.name == "clickat") {
      HWND w = findControl(window, id);
      POINT p{};
      parsePoint(rest, &p);
      mouseClick(w, p, false);
    } else if (a.name == "spin") {
      HWND w = findControl(window, id);
      auto* d = kyUiData<KyUiSpinData>(w);
      if (!d) fail("control " + first + " is not an up-down control");
      long long delta = 0;
      parseInt(rest, &delta);
      NMUPDOWN nm{};
      nm.iPos = d->pos;
      nm.iDelta = int(delta);
      if (!kyUiNotify(w, &nm.hdr, UDN_DELTAPOS) && (d = kyUiData<KyUiSpinData>(w))) {
        const int lo = std::min(d->lower, d->upper), hi = std::max(d->lower, d->upper);
        long long next = (long long)d->pos + nm.iDelta;
        if (w->style & UDS_WRAP) {
          const long long span = (long long)hi - lo + 1;
          next = lo + (((next - lo) % span) + span) % span;
        }
        static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(w))->SetPos(int(std::clamp<long long>(next, lo, hi)));
        const UINT scroll = (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        HWND parent = w->parent;
        SendMessage(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, d->pos), reinterpret_cast<LPARAM>(w));
        SendMessage(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, d->pos), reinterpret_cast<LPARAM>(w));
      }
    } else if (a.name == "press") {
      HWND w = kyUiFindDescendant(window->m_hWnd, id, true);
      if (w) {
        if (!IsWindowEnabled(w)) fail("button " + first + " of " + describe(window) + " is disabled");
        mouseClick(w, centre(w), false);
      } else if (id == IDOK || id == IDCANCEL) {
        // Enter and Esc reach the dialog even without such a button.
        window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
      } else {
        findControl(window, id);
      }
    } else {
      fail("not an action for an open window");
    }
  } catch (const ActionError& e) {
    reportError(a.lineNumber, "@" + a.name + " " + a.argument + ": " + e.message);
    return E_INVALIDARG;
  }
  kyUiPumpMessages();
  return (!IsWindow(window->m_hWnd) || window->KyUiModalEnded()) ? S_FALSE : S_OK;
}

int KyUiDriver::answerMessageBox(const std::wstring& text, const std::wstring& caption, UINT type) {
  m_boxes.push_back(text);
  print((caption.empty() ? std::string() : kyrWideToUtf8(caption) + ": ") + kyrWideToUtf8(text));
  const std::vector<int> buttons = boxButtons(type);
  if (!m_queue.empty() && m_queue.front().name == "msgbox") {
    const KyUiAction a = m_queue.front();
    m_queue.pop_front();
    const int answer = answerId(a.argument);
    if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) return answer;
    reportError(a.lineNumber, "@msgbox " + a.argument + ": the message box has no such button");
  }
  return kyUiDefaultMessageBoxAnswer(type);
}

bool KyUiDriver::takeMenuAnswer(UINT* command, int* lineNumber) {
  if (m_queue.empty() || m_queue.front().name != "menu") return false;
  const KyUiAction a = m_queue.front();
  m_queue.pop_front();
  long long v = 0;
  parseInt(a.argument, &v);
  *command = UINT(v);
  if (lineNumber) *lineNumber = a.lineNumber;
  return true;
}

bool KyUiDriver::takeFileAnswer(std::vector<std::wstring>* paths) {
  if (m_queue.empty() || m_queue.front().name != "file") return false;
  const KyUiAction a = m_queue.front();
  m_queue.pop_front();
  std::string value;
  bool quoted = false;
  unquote(a.argument, &value, &quoted);
  paths->clear();
  size_t start = 0;
  for (size_t i = 0; i <= value.size(); ++i)
    if (i == value.size() || value[i] == '|') {
      const std::string p = trim(value.substr(start, i - start));
      if (!p.empty()) paths->push_back(kyrUtf8ToWide(p));
      start = i + 1;
    }
  return !paths->empty();
}

int kyUiDefaultMessageBoxAnswer(UINT type) {
  const std::vector<int> buttons = boxButtons(type);
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons[0];
}
