// What a user does to the controls of an open dialog: clicks that go where the mouse would send them,
// typing, and rows and tree items found by position or text.
#include "driveractions.h"

#include <algorithm>

#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"
#include "kyui_controldata.h"

void kyUiActionFail(const std::string& message) { throw KyUiActionError{message}; }

std::string kyUiDescribeWindow(CWnd* window) {
  if (!window) return "no window";
  if (UINT id = window->KyUiTemplateId()) return "dialog " + std::to_string(id);
  CString caption;
  window->GetWindowText(caption);
  return "the window \"" + caption.utf8() + "\"";
}

HWND kyUiFindControl(CWnd* window, int id, bool mustBeEnabled) {
  HWND root = window->m_hWnd;
  if (id == 0) return root;
  HWND c = kyUiFindDescendant(root, id, true);
  if (!c) {
    if (kyUiFindDescendant(root, id, false)) kyUiActionFail("control " + std::to_string(id) + " of " + kyUiDescribeWindow(window) + " is hidden");
    kyUiActionFail(kyUiDescribeWindow(window) + " has no control " + std::to_string(id));
  }
  if (mustBeEnabled && !IsWindowEnabled(c)) kyUiActionFail("control " + std::to_string(id) + " of " + kyUiDescribeWindow(window) + " is disabled");
  return c;
}

int kyUiListIndex(HWND w, const KyUiPathStep& s, int count, const std::function<std::wstring(int)>& textAt) {
  if (s.byIndex) {
    if (s.index < 0 || s.index >= count) kyUiActionFail("control " + std::to_string(w->id) + " has no item " + std::to_string(s.index));
    return int(s.index);
  }
  for (int i = 0; i < count; ++i)
    if (kyUiLower(textAt(i)) == kyUiLower(s.text)) return i;
  kyUiActionFail("control " + std::to_string(w->id) + " has no item \"" + kyrWideToUtf8(s.text) + "\"");
}

HTREEITEM kyUiTreeItem(HWND tree, const std::vector<KyUiPathStep>& path, bool expandLast) {
  CTreeCtrl* t = static_cast<CTreeCtrl*>(CWnd::FromHandle(tree));
  HTREEITEM parent = TVI_ROOT;
  HTREEITEM found = nullptr;
  for (size_t k = 0; k < path.size(); ++k) {
    if (parent != TVI_ROOT && !kyUiTreeExpandByUser(tree, parent)) kyUiActionFail("tree " + std::to_string(tree->id) + " refused to expand");
    std::vector<HTREEITEM> kids;
    for (HTREEITEM c = t->GetChildItem(parent); c; c = t->GetNextSiblingItem(c)) kids.push_back(c);
    const int i = kyUiListIndex(tree, path[k], int(kids.size()), [&](int j) { return t->GetItemText(kids[size_t(j)]).str(); });
    found = kids[size_t(i)];
    parent = found;
  }
  if (expandLast && found) kyUiTreeExpandByUser(tree, found);
  if (!found) kyUiActionFail("an empty path");
  return found;
}

int kyUiListRow(HWND list, const KyUiItemPath& row) {
  auto* d = kyUiData<KyUiListViewData>(list);
  if (!d || row.whole.size() != 1) kyUiActionFail("bad row \"" + row.raw + "\"");
  return kyUiListIndex(list, row.whole[0], int(d->rows.size()), [&](int j) { return d->rows[size_t(j)].texts[0]; });
}

void kyUiMouseClick(HWND target, POINT pt, bool doubleClick) {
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
POINT kyUiCentre(HWND w) { return POINT{(w->rect.right - w->rect.left) / 2, (w->rect.bottom - w->rect.top) / 2}; }

void kyUiTypeText(HWND w, const std::wstring& typed) {
  if (kyUiClassIs(w, KYUI_EDIT)) {
    auto* d = kyUiData<KyUiEditData>(w);
    if (w->style & ES_READONLY) kyUiActionFail("edit " + std::to_string(w->id) + " is read-only");
    if ((w->style & ES_NUMBER) && !std::all_of(typed.begin(), typed.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
      kyUiActionFail("edit " + std::to_string(w->id) + " takes digits only");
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
    if ((w->style & 0x3) == CBS_DROPDOWNLIST) kyUiActionFail("combo box " + std::to_string(w->id) + " is a list: use @select");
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
  kyUiActionFail("control " + std::to_string(w->id) + " takes no typed text");
}
