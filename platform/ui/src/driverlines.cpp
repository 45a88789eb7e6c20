// The automation driver's own script lines: how each is written, what it does to the open dialog (with the
// notifications a user's action raises), and its help. A dialog takes the actions at the front of the queue
// until it ends or the front is meant for another window; a line that names a control the dialog lacks, or a
// hidden or disabled one, is an error reported with its line number, and the dialog then ends with IDCANCEL.
#include "driverlines.h"

#include <algorithm>
#include <cctype>

#include "driveractions.h"
#include "kyui/kyui_directives.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"
#include "kyui_controldata.h"
#include "kyrrt/KyrText.h"
#include "kyui_linetext.h"

namespace {
const char kSection[] = "dialogs";
// The longest wait one line may ask for: a day of the pump's clock.
constexpr long long kMaxWait = 24LL * 3600 * 1000;

// ---- the words of a line ----

// OK and Cancel stand for 1 and 2.
bool parseId(const std::string& s, int* id) {
  const std::string l = kyrAsciiLower(s);
  if (l == "ok") return *id = IDOK, true;
  if (l == "cancel") return *id = IDCANCEL, true;
  if (l == "apply") return *id = ID_APPLY_NOW, true;
  long long v = 0;
  if (!kyUiLineInt(s, &v) || v < -1 || v > 0xFFFF) return false;
  *id = int(v);
  return true;
}
bool parsePoint(const std::string& s, POINT* p) {
  const size_t comma = s.find(',');
  long long x = 0, y = 0;
  if (comma == std::string::npos || !kyUiLineInt(kyrTrim(s.substr(0, comma)), &x) ||
      !kyUiLineInt(kyrTrim(s.substr(comma + 1)), &y))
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
    if (kyrAsciiLower(name) == n) return id;
  return 0;
}
std::vector<KyUiPathStep> pathSteps(const std::string& value, bool quoted, bool split) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= value.size(); ++i)
    if (i == value.size() || (split && value[i] == '/')) {
      parts.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  std::vector<KyUiPathStep> steps;
  for (const std::string& p : parts) {
    long long v = 0;
    const bool digits = !quoted && !p.empty() && std::all_of(p.begin(), p.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digits && kyUiLineInt(p, &v)) steps.push_back(KyUiPathStep{true, v, {}});
    else steps.push_back(KyUiPathStep{false, 0, kyrUtf8ToWide(p)});
  }
  return steps;
}
KyUiItemPath itemPath(const std::string& raw) {
  KyUiItemPath item{raw, {}, {}};
  std::string value;
  bool quoted = false;
  if (!kyUiLineUnquote(raw, &value, &quoted)) return item;
  item.whole = pathSteps(value, quoted, false);
  item.split = pathSteps(value, quoted, true);
  return item;
}

// ---- what the parsers make ----

// A line on a control: the id as written (for messages), the id, and what follows it.
struct ControlArgs {
  std::string first;
  int id = 0;
  std::string rest;
};
struct TextArgs : ControlArgs {
  std::wstring text;
};
struct CheckArgs : ControlArgs {
  int state = 0;
  bool hasRow = false;
  KyUiItemPath row;
};
struct ItemArgs : ControlArgs {
  KyUiItemPath item;
};
struct PointArgs : ControlArgs {
  POINT point{};
};
struct StepArgs : ControlArgs {
  int delta = 0;
};
struct DialogArgs {
  bool byNumber = false;
  UINT number = 0;
  std::string caption;
};

bool parseControl(const KyUiLine& line, ControlArgs& a, std::string& why) {
  a.first = kyUiLineFirstWord(line.argument, &a.rest);
  if (!parseId(a.first, &a.id)) return why = "needs a control id", false;
  return true;
}
bool parseIdOnly(const KyUiLine& line, ControlArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  if (!a.rest.empty()) return why = "takes a control id only", false;
  return true;
}
bool parseText(const KyUiLine& line, TextArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  std::string text;
  bool quoted = false;
  if (!kyUiLineUnquote(a.rest, &text, &quoted)) return why = "unbalanced quotes", false;
  a.text = kyrUtf8ToWide(text);
  return true;
}
bool parseCheck(const KyUiLine& line, CheckArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  std::string row;
  const std::string state = kyUiLineFirstWord(a.rest, &row);
  if (state != "0" && state != "1" && state != "2") return why = "needs the state 0, 1 or 2", false;
  a.state = state[0] - '0';
  a.hasRow = !row.empty();
  a.row = itemPath(row);
  return true;
}
// An item that must be there; a double-click may go to the control itself.
bool parseItem(const KyUiLine& line, ItemArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  if (a.rest.empty()) return why = "needs an index or a \"text\"", false;
  std::string value;
  bool quoted = false;
  if (!kyUiLineUnquote(a.rest, &value, &quoted)) return why = "unbalanced quotes", false;
  a.item = itemPath(a.rest);
  return true;
}
bool parseOptionalItem(const KyUiLine& line, ItemArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  a.item = itemPath(a.rest);
  return true;
}
bool parseClickAt(const KyUiLine& line, PointArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  if (!parsePoint(a.rest, &a.point)) return why = "needs x,y", false;
  return true;
}
bool parseSpin(const KyUiLine& line, StepArgs& a, std::string& why) {
  if (!parseControl(line, a, why)) return false;
  long long v = 0;
  if (!kyUiLineInt(a.rest, &v) || v < -100000 || v > 100000) return why = "needs a step", false;
  a.delta = int(v);
  return true;
}
bool parseWait(const KyUiLine& line, long long& ms, std::string& why) {
  if (!kyUiLineInt(line.argument, &ms) || ms < 0 || ms > kMaxWait)
    return why = "needs milliseconds from 0 to " + std::to_string(kMaxWait), false;
  return true;
}
bool parseValue(const KyUiLine& line, std::string& value, bool& quoted, std::string& why) {
  if (line.argument.empty()) return why = "needs a value", false;
  if (!kyUiLineUnquote(line.argument, &value, &quoted)) return why = "unbalanced quotes", false;
  return true;
}
bool parsePath(const KyUiLine& line, std::string& path, std::string& why) {
  bool quoted = false;
  return parseValue(line, path, quoted, why);
}
// A number names the template, a quoted text or any other word the caption.
bool parseDialog(const KyUiLine& line, DialogArgs& a, std::string& why) {
  bool quoted = false;
  if (!parseValue(line, a.caption, quoted, why)) return false;
  long long number = 0;
  a.byNumber = !quoted && kyUiLineInt(a.caption, &number);
  a.number = UINT(number);
  return true;
}
// "|" separates several paths; none left (only bars and blanks) dismisses the file dialog.
bool parseFiles(const KyUiLine& line, std::vector<std::wstring>& paths, std::string& why) {
  std::string value;
  bool quoted = false;
  if (!parseValue(line, value, quoted, why)) return false;
  size_t start = 0;
  for (size_t i = 0; i <= value.size(); ++i)
    if (i == value.size() || value[i] == '|') {
      const std::string p = kyrTrim(value.substr(start, i - start));
      if (!p.empty()) paths.push_back(kyrUtf8ToWide(p));
      start = i + 1;
    }
  return true;
}
bool parseMenu(const KyUiLine& line, UINT& command, std::string& why) {
  long long v = 0;
  if (!kyUiLineInt(line.argument, &v) || v < 0 || v > 0xFFFF) return why = "needs a command number", false;
  command = UINT(v);
  return true;
}
bool parseBoxAnswer(const KyUiLine& line, int& answer, std::string& why) {
  answer = answerId(line.argument);
  if (!answer) return why = "needs YES, NO, OK, CANCEL, RETRY, IGNORE or ABORT", false;
  return true;
}

// ---- what the lines do ----

// Types into an edit (EN_CHANGE) or an editable combo box (CBN_EDITCHANGE).
void setText(CWnd&, HWND w, const TextArgs& a) { kyUiTypeText(w, a.text); }

// Clicks a check box until it shows the state (BN_CLICKED per click); a radio button takes 1. With a row,
// the check box of a list row or a tree item.
void checkRow(HWND w, const CheckArgs& a) {
  if (a.state == 2) kyUiActionFail("a row takes the state 0 or 1");
  if (kyUiClassIs(w, KYUI_LISTVIEW)) {
    auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(w));
    if (!(list->GetExtendedStyle() & LVS_EX_CHECKBOXES)) kyUiActionFail("list " + a.first + " has no check boxes");
    list->SetCheck(kyUiListRow(w, a.row), a.state);
  } else if (kyUiClassIs(w, KYUI_TREEVIEW)) {
    if (!(w->style & TVS_CHECKBOXES)) kyUiActionFail("tree " + a.first + " has no check boxes");
    static_cast<CTreeCtrl*>(CWnd::FromHandle(w))->SetCheck(kyUiTreeItem(w, a.row.split, false), a.state);
  } else {
    kyUiActionFail("control " + a.first + " has no rows");
  }
}
void checkBox(CWnd&, HWND w, const CheckArgs& a) {
  if (a.hasRow) return checkRow(w, a);
  if (!kyUiClassIs(w, KYUI_BUTTON)) kyUiActionFail("control " + a.first + " is not a check box");
  const DWORD type = w->style & BS_TYPEMASK;
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  const bool three = type == BS_3STATE || type == BS_AUTO3STATE;
  if (radio && a.state != 1) kyUiActionFail("a radio button is checked by clicking it: use 1");
  if (!radio && type != BS_CHECKBOX && type != BS_AUTOCHECKBOX && !three) kyUiActionFail("control " + a.first + " is not a check box");
  if (a.state == 2 && !three) kyUiActionFail("check box " + a.first + " has two states");
  if (radio) return kyUiMouseClick(w, kyUiCentre(w), false);
  for (int n = 0; n < 3 && IsWindow(w) && SendMessage(w, BM_GETCHECK) != a.state; ++n) kyUiMouseClick(w, kyUiCentre(w), false);
  if (IsWindow(w) && SendMessage(w, BM_GETCHECK) != a.state)
    kyUiActionFail("check box " + a.first + " did not take the state " + std::to_string(a.state));
}

// The combo box drops down first: lists filled on opening are filled now.
void selectInCombo(HWND w, const KyUiPathStep& step) {
  auto* d = kyUiData<KyUiListData>(w);
  SetFocus(w);
  d->dropped = true;
  kyUiNotifyCommand(w, CBN_DROPDOWN);
  d = kyUiData<KyUiListData>(w);
  if (!d) kyUiActionFail("the combo box went away");
  const int i = kyUiListIndex(w, step, int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
  SendMessage(w, CB_SETCURSEL, WPARAM(i));
  kyUiNotifyCommand(w, CBN_SELCHANGE);
  if (auto* after = kyUiData<KyUiListData>(w)) after->dropped = false;
  kyUiNotifyCommand(w, CBN_SELENDOK);
  kyUiNotifyCommand(w, CBN_CLOSEUP);
}
void selectTab(HWND w, const KyUiPathStep& step) {
  auto* d = kyUiData<KyUiTabData>(w);
  const int i = kyUiListIndex(w, step, int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
  if (i == d->cur) return;
  NMHDR h{};
  if (kyUiNotify(w, &h, TCN_SELCHANGING)) return;  // refused
  if (auto* t = kyUiData<KyUiTabData>(w)) t->cur = i;
  NMHDR h2{};
  kyUiNotify(w, &h2, TCN_SELCHANGE);
}
// Picks an item of a combo box, list box, tab control or list, with the notifications of a user's choice.
void selectItem(CWnd&, HWND w, const ItemArgs& a) {
  if (a.item.whole.size() != 1) kyUiActionFail("bad item " + a.rest);
  if (kyUiClassIs(w, KYUI_LISTVIEW)) return kyUiListClickRow(w, kyUiListRow(w, a.item), false);
  if (kyUiClassIs(w, KYUI_COMBOBOX)) return selectInCombo(w, a.item.whole[0]);
  if (kyUiClassIs(w, KYUI_TABCONTROL)) return selectTab(w, a.item.whole[0]);
  if (!kyUiClassIs(w, KYUI_LISTBOX)) kyUiActionFail("control " + a.first + " has no items");
  auto* d = kyUiData<KyUiListData>(w);
  SetFocus(w);
  const int i = kyUiListIndex(w, a.item.whole[0], int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
  if (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) d->items[size_t(i)].selected = !d->items[size_t(i)].selected;
  else SendMessage(w, LB_SETCURSEL, WPARAM(i));
  if (w->style & LBS_NOTIFY) kyUiNotifyCommand(w, LBN_SELCHANGE);
}

// Clicks (or double-clicks) a list row, a tree item ("A/B/C" by texts or "0/2/1" by positions; collapsed
// parents are expanded first) or a list box item; a double-click without a row goes to the control.
void clickRow(HWND w, const ItemArgs& a, bool dbl) {
  if (kyUiClassIs(w, KYUI_LISTVIEW)) {
    if (a.rest.empty()) kyUiActionFail("needs a row");
    return kyUiListClickRow(w, kyUiListRow(w, a.item), dbl);
  }
  if (kyUiClassIs(w, KYUI_TREEVIEW)) {
    if (a.rest.empty()) kyUiActionFail("needs a path");
    HTREEITEM item = kyUiTreeItem(w, a.item.split, false);
    SetFocus(w);
    kyUiTreeSelect(w, item, TVC_BYMOUSE);
    NMHDR h{};
    kyUiNotify(w, &h, dbl ? NM_DBLCLK : NM_CLICK);
    return;
  }
  if (kyUiClassIs(w, KYUI_LISTBOX) && !a.rest.empty()) {
    auto* d = kyUiData<KyUiListData>(w);
    if (a.item.whole.size() != 1) kyUiActionFail("bad item " + a.rest);
    const int i = kyUiListIndex(w, a.item.whole[0], int(d->items.size()), [&](int j) { return d->items[size_t(j)].text; });
    SetFocus(w);
    SendMessage(w, LB_SETCURSEL, WPARAM(i));
    if (!(w->style & LBS_NOTIFY)) return;
    kyUiNotifyCommand(w, LBN_SELCHANGE);
    if (dbl) kyUiNotifyCommand(w, LBN_DBLCLK);
    return;
  }
  if (dbl && a.rest.empty()) return kyUiMouseClick(w, kyUiCentre(w), true);
  kyUiActionFail("control " + a.first + " has no rows");
}
void clickRowOnce(CWnd&, HWND w, const ItemArgs& a) { clickRow(w, a, false); }
void clickRowTwice(CWnd&, HWND w, const ItemArgs& a) { clickRow(w, a, true); }

// Buttons check and notify as a mouse click does.
void clickControl(CWnd&, HWND w, const ControlArgs&) { kyUiMouseClick(w, kyUiCentre(w), false); }
// At x,y of the control's client area; a static control without SS_NOTIFY lets the click through.
void clickAt(CWnd&, HWND w, const PointArgs& a) { kyUiMouseClick(w, a.point, false); }

// UDN_DELTAPOS may refuse the step; else the position moves (wrapping with UDS_WRAP) and the buddy's parent
// hears the scroll.
void spinBy(CWnd&, HWND w, const StepArgs& a) {
  auto* d = kyUiData<KyUiSpinData>(w);
  if (!d) kyUiActionFail("control " + a.first + " is not an up-down control");
  NMUPDOWN nm{};
  nm.iPos = d->pos;
  nm.iDelta = a.delta;
  if (kyUiNotify(w, &nm.hdr, UDN_DELTAPOS) || !(d = kyUiData<KyUiSpinData>(w))) return;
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

// The button meant to end the dialog; its handler decides. Enter and Esc reach the dialog even without such
// a button.
void pressButton(CWnd& window, const ControlArgs& a) {
  HWND w = kyUiFindDescendant(window.m_hWnd, a.id, true);
  if (w) {
    if (!IsWindowEnabled(w)) kyUiActionFail("button " + a.first + " of " + kyUiDescribeWindow(&window) + " is disabled");
    return kyUiMouseClick(w, kyUiCentre(w), false);
  }
  if (a.id != IDOK && a.id != IDCANCEL) {
    kyUiFindControl(&window, a.id);
    return;
  }
  window.SendMessage(WM_COMMAND, MAKEWPARAM(a.id, BN_CLICKED), 0);
}
// Posted messages and timers due within the time run.
void waitFor(CWnd&, const long long& ms) {
  if (kyUiPump(unsigned(ms)) != S_OK) kyUiActionFail("the message queue keeps refilling itself");
}
void svgDialog(CWnd& window, const std::string& path) {
  if (FAILED(kyUiWriteDialogSvg(window, path))) kyUiActionFail("cannot write " + path);
}
void checkDialog(CWnd& window, const DialogArgs& a) {
  CString caption;
  window.GetWindowText(caption);
  const bool matches = a.byNumber ? a.number == window.KyUiTemplateId() : caption.utf8() == a.caption;
  if (!matches) kyUiActionFail("the window that opened is " + kyUiDescribeWindow(&window));
}

// ---- the entries ----

// A line done on the open dialog; a failure is reported with the line and ends the dialog.
template <class Args>
KyUiDirective windowLine(const char* name, KyUiLineKind kind, std::vector<KyUiLineHelp> help,
                         bool (*parse)(const KyUiLine&, Args&, std::string&), std::function<void(CWnd&, const Args&)> run) {
  return kyUiDirective<Args>(name, kind, kSection, std::move(help), parse,
                             [name, run](CWnd* window, const KyUiLine& line, const Args& args) -> HRESULT {
                               try {
                                 run(*window, args);
                                 return S_OK;
                               } catch (const KyUiActionError& e) {
                                 KyUiDriver::instance().reportError(line.lineNumber, "@" + std::string(name) + " " +
                                                                                          line.argument + ": " + e.message);
                                 return E_INVALIDARG;
                               }
                             });
}
// A line on one control of the open dialog; with byLibrary, a control library may answer it on a class of
// its own.
template <class Args>
KyUiDirective controlLine(const char* name, std::vector<KyUiLineHelp> help, bool (*parse)(const KyUiLine&, Args&, std::string&),
                          void (*run)(CWnd&, HWND, const Args&), bool byLibrary = false) {
  return windowLine<Args>(name, KyUiLineKind::Action, std::move(help), parse, [name, run, byLibrary](CWnd& window, const Args& a) {
    HWND w = kyUiFindControl(&window, a.id);
    const KyUiDriver::ControlAction* library = byLibrary ? KyUiDriver::instance().controlActions(w->cls) : nullptr;
    if (!library) return run(window, w, a);
    std::string why;
    if (FAILED((*library)(*CWnd::FromHandle(w), name, a.rest, &why))) kyUiActionFail(why.empty() ? "refused" : why);
  });
}
// An answer that the window of its kind reads itself.
template <class Args>
KyUiDirective answer(const char* name, KyUiLineKind kind, std::vector<KyUiLineHelp> help,
                     bool (*parse)(const KyUiLine&, Args&, std::string&)) {
  return kyUiDirective<Args>(name, kind, kSection, std::move(help), parse, nullptr);
}
}  // namespace

void kyUiAddDriverLines(KyUiDirectives& table) {
  using K = KyUiLineKind;
  table.addSection(KyUiLineSection{
      kSection,
      "Dialog answers (queued in order before the command that opens the window; a dialog, message box, menu or "
      "file dialog takes its answers from the front):",
      "With nothing scripted a dialog is answered by its default button (then by Cancel), a message box by its "
      "default button, a menu and a file dialog are dismissed. A line that names a control the dialog lacks (or a "
      "hidden or disabled one) fails the command with the line's number.",
      28, &table});
  const KyUiDirective lines[] = {
      windowLine<DialogArgs>("dialog", K::Dialog,
                             {{"@dialog ID|\"caption\"", "the next dialog must be this template (or caption)"}},
                             parseDialog, checkDialog),
      controlLine<TextArgs>("set", {{"@set ID TEXT", "types TEXT into an edit or editable combo box"},
                             {"@set ID ROW:COL TEXT", "edits a cell of a tree list"}}, parseText,
                            setText, true),
      controlLine<CheckArgs>("check", {{"@check ID 0|1|2 [ROW]", "sets a check box (or the check of a list/tree ROW)"},
                              {"@check ID 0|1 ROW:COL", "sets the check box in a cell of a tree list"}},
                             parseCheck, checkBox, true),
      controlLine<ItemArgs>("select", {{"@select ID INDEX|\"text\"", "picks an item of a combo, list box, tab or list"}},
                            parseItem, selectItem, true),
      controlLine<ItemArgs>("row",
                            {{"@row ID PATH", "clicks a list row (index or \"text\") or a tree item (\"A/B/C\" by "
                                              "texts or \"0/2/1\" by positions)"}},
                            parseItem, clickRowOnce, true),
      controlLine<ItemArgs>("dblclick", {{"@dblclick ID [PATH]", "double-clicks a control, list row or tree item"}},
                            parseOptionalItem, clickRowTwice, true),
      controlLine<ControlArgs>("click", {{"@click ID", "clicks a control (buttons notify as on screen)"}}, parseIdOnly,
                               clickControl),
      controlLine<PointArgs>("clickat", {{"@clickat ID x,y", "clicks at x,y of the control's client area"}},
                             parseClickAt, clickAt),
      controlLine<StepArgs>("spin", {{"@spin ID DELTA", "moves an up-down control by DELTA"}}, parseSpin, spinBy),
      windowLine<ControlArgs>("press", K::Action,
                              {{"@press OK|Cancel|Apply|ID", "clicks the button that should end the dialog"}},
                              parseIdOnly, pressButton),
      windowLine<long long>("wait", K::Action,
                            {{"@wait MS", "runs posted messages and timers due within MS ms"}}, parseWait, waitFor),
      windowLine<std::string>("svgdialog", K::Action,
                              {{"@svgdialog PATH", "draws the dialog into an SVG picture when it opens"}}, parsePath,
                              svgDialog),
      answer<UINT>("menu", K::Menu, {{"@menu COMMAND", "answers the next popup menu (0 dismisses it)"}}, parseMenu),
      answer<int>("msgbox", K::MessageBox,
                  {{"@msgbox YES|NO|OK|CANCEL|RETRY|IGNORE|ABORT", "answers the next message box"}}, parseBoxAnswer),
      answer<std::vector<std::wstring>>("file", K::File,
                                        {{"@file PATH", "answers the next open/save dialog (\"|\" for several)"}},
                                        parseFiles),
  };
  for (KyUiDirective line : lines) {
    line.owner = &table;
    table.add(std::move(line));
  }
}
