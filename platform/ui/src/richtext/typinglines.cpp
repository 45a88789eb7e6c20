// Script lines that type into the focused control of the open dialog and click at a character of a
// rich edit, through the same key, character and mouse messages a user's hands produce.
#include <cwctype>

#include "../driveractions.h"
#include "richedit_internal.h"
#include "../kyui_linetext.h"
#include "kyrrt/KyrText.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_richedit.h"

namespace {

const char kSection[] = "typing";

struct Key {
  int vk = 0;
  bool ctrl = false, shift = false, alt = false;
};

struct NamedKey {
  const char* name;
  int vk;
  wchar_t ch;  // the character the key sends after it, 0 for none
};
const NamedKey kKeys[] = {{"enter", VK_RETURN, L'\r'}, {"backspace", VK_BACK, 8},  {"delete", VK_DELETE, 0}, {"tab", VK_TAB, L'\t'},
                          {"escape", VK_ESCAPE, 27},   {"left", VK_LEFT, 0},       {"right", VK_RIGHT, 0},   {"up", VK_UP, 0},
                          {"down", VK_DOWN, 0},        {"home", VK_HOME, 0},       {"end", VK_END, 0},       {"pageup", VK_PRIOR, 0},
                          {"pagedown", VK_NEXT, 0},    {"insert", VK_INSERT, 0},   {"space", VK_SPACE, L' '}, {"f1", VK_F1, 0}};

const NamedKey* namedKey(int vk) {
  for (const NamedKey& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}

// "Ctrl+Shift+Left", "Enter", "A".
bool parseKey(const std::string& word, Key& key) {
  std::string rest = kyrAsciiLower(word);
  for (;;) {
    const size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    const std::string mod = rest.substr(0, plus);
    if (mod == "ctrl") key.ctrl = true;
    else if (mod == "shift") key.shift = true;
    else if (mod == "alt") key.alt = true;
    else return false;
    rest = rest.substr(plus + 1);
  }
  for (const NamedKey& k : kKeys)
    if (rest == k.name) return key.vk = k.vk, true;
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) return key.vk = std::toupper(rest[0]), true;
  return false;
}

bool parseKeys(const KyUiLine& line, std::vector<Key>& keys, std::string& why) {
  std::string rest = line.argument;
  while (!rest.empty()) {
    std::string tail;
    const std::string word = kyUiLineFirstWord(rest, &tail);
    Key key;
    if (!parseKey(word, key)) return why = "unknown key \"" + word + "\"", false;
    keys.push_back(key);
    rest = tail;
  }
  if (keys.empty()) return why = "needs keys", false;
  return true;
}

bool parseTyped(const KyUiLine& line, std::wstring& text, std::string& why) {
  std::string value;
  bool quoted = false;
  if (line.argument.empty()) return why = "needs a text", false;
  if (!kyUiLineUnquote(line.argument, &value, &quoted)) return why = "unbalanced quotes", false;
  text = kyrUtf8ToWide(value);
  // "\n" in the text presses Enter.
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\\' && i + 1 < text.size() && text[i + 1] == L'n') out += L'\n', ++i;
    else out += text[i];
  }
  text = out;
  return true;
}

struct CharArgs {
  int id = 0;
  long long pos = 0;
};
bool parseCharArgs(const KyUiLine& line, CharArgs& a, std::string& why) {
  std::string rest;
  const std::string first = kyUiLineFirstWord(line.argument, &rest);
  long long id = 0;
  if (!kyUiLineInt(first, &id) || id < 0 || id > 0xFFFF) return why = "needs a control id", false;
  if (!kyUiLineInt(rest, &a.pos) || a.pos < 0) return why = "needs a character position", false;
  a.id = int(id);
  return true;
}
bool parseFocus(const KyUiLine& line, int& id, std::string& why) {
  long long v = 0;
  if (!kyUiLineInt(line.argument, &v) || v < 0 || v > 0xFFFF) return why = "needs a control id", false;
  id = int(v);
  return true;
}

// The focused window of the dialog: the one keys reach.
HWND focused(CWnd& dialog) {
  CWnd* f = CWnd::GetFocus();
  HWND w = f ? f->m_hWnd : nullptr;
  if (!w || (w != dialog.m_hWnd && !dialog.IsChild(f))) kyUiActionFail("no control of " + kyUiDescribeWindow(&dialog) + " has the focus");
  return w;
}

void send(HWND w, UINT message, WPARAM wParam) {
  if (!IsWindow(w)) kyUiActionFail("the control went away");
  SendMessage(w, message, wParam, 0);
  kyUiPumpMessages();
}

// One press as the keyboard makes it: the modifiers go down, the key, its character, and up again.
void press(HWND w, const Key& key) {
  KyUiDriver& driver = KyUiDriver::instance();
  if (key.ctrl) driver.setKeyDown(VK_CONTROL, true);
  if (key.shift) driver.setKeyDown(VK_SHIFT, true);
  if (key.alt) driver.setKeyDown(VK_MENU, true);
  send(w, WM_KEYDOWN, WPARAM(key.vk));
  wchar_t ch = 0;
  if (const NamedKey* named = namedKey(key.vk)) ch = named->ch;
  else if (key.ctrl && key.vk >= 'A' && key.vk <= 'Z') ch = wchar_t(key.vk - 'A' + 1);
  else if (!key.ctrl && !key.alt) ch = key.shift ? wchar_t(key.vk) : wchar_t(std::towlower(wchar_t(key.vk)));
  if (ch) send(w, WM_CHAR, WPARAM(ch));
  send(w, WM_KEYUP, WPARAM(key.vk));
  if (key.alt) driver.setKeyDown(VK_MENU, false);
  if (key.shift) driver.setKeyDown(VK_SHIFT, false);
  if (key.ctrl) driver.setKeyDown(VK_CONTROL, false);
}

// A character typed: its key goes down (a letter's own key, any other an extended one), the
// character follows.
void typeChar(HWND w, wchar_t c) {
  if (c == L'\n') return press(w, Key{VK_RETURN});
  if (c == L'\t') return press(w, Key{VK_TAB});
  const int vk = (c >= L'a' && c <= L'z') ? int(c - 32) : ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) ? int(c) : c == L' ' ? VK_SPACE : 0xBA;
  send(w, WM_KEYDOWN, WPARAM(vk));
  send(w, WM_CHAR, WPARAM(c));
  send(w, WM_KEYUP, WPARAM(vk));
}

void clickChar(CWnd& dialog, const CharArgs& a, bool twice) {
  HWND w = kyUiFindControl(&dialog, a.id);
  if (!kyUiRichData(w)) kyUiActionFail("control " + std::to_string(a.id) + " is no rich edit");
  const LRESULT length = SendMessage(w, EM_GETTEXTLENGTHEX, 0, 0);
  if (a.pos > length) kyUiActionFail("the text has " + std::to_string(length) + " characters");
  POINT p{0, 0};
  SendMessage(w, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), LPARAM(a.pos));
  // Just inside the character, where a click puts the caret before it.
  const LPARAM at = MAKELPARAM(p.x + 1, p.y + 1);
  SetFocus(w);
  SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(w, WM_LBUTTONUP, 0, at);
  if (twice) {
    SendMessage(w, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessage(w, WM_LBUTTONUP, 0, at);
  }
  kyUiPumpMessages();
}

template <class Args>
KyUiDirective line(const char* name, std::vector<KyUiLineHelp> help, bool (*parse)(const KyUiLine&, Args&, std::string&),
                   std::function<void(CWnd&, const Args&)> run) {
  return kyUiDirective<Args>(name, KyUiLineKind::Action, kSection, std::move(help), parse,
                             [name, run](CWnd* window, const KyUiLine& l, const Args& args) -> HRESULT {
                               try {
                                 run(*window, args);
                                 return S_OK;
                               } catch (const KyUiActionError& e) {
                                 KyUiDriver::instance().reportError(l.lineNumber, "@" + std::string(name) + " " + l.argument + ": " + e.message);
                                 return E_INVALIDARG;
                               }
                             });
}

}  // namespace

void kyUiAddTypingLines(KyUiDirectives& table) {
  table.addSection(KyUiLineSection{
      kSection, "Typing (queued like dialog answers; done on the open dialog's focused control):",
      "Keys and characters go through the control's key and character handlers as a user's typing does; a rich "
      "edit's character positions count a paragraph end as one character.",
      28, &table});
  const KyUiDirective lines[] = {
      line<int>("focus", {{"@focus ID", "gives the control the keyboard focus"}}, parseFocus,
                [](CWnd& dialog, const int& id) { SetFocus(kyUiFindControl(&dialog, id)); }),
      line<std::wstring>("type", {{"@type \"TEXT\"", "enters TEXT key by key into the focused control (\\n is Enter)"}}, parseTyped,
                         [](CWnd& dialog, const std::wstring& text) {
                           HWND w = focused(dialog);
                           for (wchar_t c : text) typeChar(w, c);
                         }),
      line<std::vector<Key>>("key",
                             {{"@key KEY...", "presses keys: Enter Backspace Delete Tab Escape Left Right Up Down Home End "
                                              "PageUp PageDown Insert Space F1 or a letter, with Ctrl+ Shift+ Alt+"}},
                             parseKeys,
                             [](CWnd& dialog, const std::vector<Key>& keys) {
                               HWND w = focused(dialog);
                               for (const Key& k : keys) press(w, k);
                             }),
      line<CharArgs>("clickchar", {{"@clickchar ID POS", "clicks a rich edit at character POS"}}, parseCharArgs,
                     [](CWnd& dialog, const CharArgs& a) { clickChar(dialog, a, false); }),
      line<CharArgs>("dblclickchar", {{"@dblclickchar ID POS", "double-clicks a rich edit at character POS"}}, parseCharArgs,
                     [](CWnd& dialog, const CharArgs& a) { clickChar(dialog, a, true); }),
  };
  for (KyUiDirective l : lines) {
    l.owner = &table;
    table.add(std::move(l));
  }
}

// "@set ID TEXT" on a rich edit: the user selects everything and types the text over it.
void kyUiAddRichEditActions(KyUiDriver& driver) {
  const KyUiDriver::ControlAction set = [](CWnd& control, const std::string& action, const std::string& argument,
                                           std::string* error) -> HRESULT {
    if (action != "set") return *error = "a rich edit takes @set, @type, @key and clicks", E_INVALIDARG;
    std::string value;
    bool quoted = false;
    if (!kyUiLineUnquote(argument, &value, &quoted)) return *error = "unbalanced quotes", E_INVALIDARG;
    HWND w = control.m_hWnd;
    if (GetWindowLongPtrW(w, GWL_STYLE) & ES_READONLY) return *error = "the rich edit is read-only", E_INVALIDARG;
    try {
      SetFocus(w);
      SendMessage(w, EM_SETSEL, 0, -1);
      const std::wstring text = kyrUtf8ToWide(value);
      if (text.empty()) press(w, Key{VK_DELETE});
      for (wchar_t c : text) typeChar(w, c);
    } catch (const KyUiActionError& e) {
      return *error = e.message, E_INVALIDARG;
    }
    return S_OK;
  };
  for (const wchar_t* cls : {L"RichEdit20W", L"RichEdit20A", L"RichEdit50W", L"RICHEDIT"}) driver.setControlActions(cls, set);
}
