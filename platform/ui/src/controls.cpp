// Buttons, statics, edits, combo boxes and list boxes: their state, their messages and the notifications a
// user's action raises.
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_richedit.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

namespace {
int buttonType(HWND w) { return int(w->style & BS_TYPEMASK); }
bool isRadio(HWND w) { return buttonType(w) == BS_RADIOBUTTON || buttonType(w) == BS_AUTORADIOBUTTON; }
bool isCheckable(HWND w) {
  const int t = buttonType(w);
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE || isRadio(w);
}
bool isCombo(HWND w) { return kyUiClassIs(w, KYUI_COMBOBOX); }
bool comboHasEdit(HWND w) { return (w->style & 0x3) != CBS_DROPDOWNLIST; }
bool listMulti(HWND w) { return !isCombo(w) && (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)); }
bool listSorted(HWND w) { return isCombo(w) ? (w->style & CBS_SORT) : (w->style & LBS_SORT); }
// List boxes notify only with LBS_NOTIFY, as on Windows.
void listNotify(HWND w, UINT code) {
  if (isCombo(w) || (w->style & LBS_NOTIFY)) kyUiNotifyCommand(w, code);
}

int listFind(const KyUiListData& d, int startAfter, const wchar_t* text, bool exact) {
  const int n = int(d.items.size());
  if (!text || n == 0) return -1;
  const std::wstring wanted = kyUiLower(text);
  const int first = (startAfter < -1 || startAfter >= n) ? 0 : startAfter + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (first + k) % n;
    const std::wstring item = kyUiLower(d.items[size_t(i)].text);
    if (exact ? item == wanted : item.compare(0, wanted.size(), wanted) == 0) return i;
  }
  return -1;
}

int listInsert(HWND w, KyUiListData& d, int index, const wchar_t* text, bool sort) {
  const std::wstring t = text ? text : L"";
  if (index < 0 || index > int(d.items.size())) index = int(d.items.size());
  if (sort && listSorted(w)) {
    index = 0;
    while (index < int(d.items.size()) && lstrcmpiW(d.items[size_t(index)].text.c_str(), t.c_str()) <= 0) ++index;
  }
  d.items.insert(d.items.begin() + index, KyUiListData::Item{t, 0, false});
  if (d.cur >= index) ++d.cur;
  return index;
}

void comboShowCurrent(HWND w, KyUiListData& d) {
  w->text = d.cur >= 0 && d.cur < int(d.items.size()) ? d.items[size_t(d.cur)].text : std::wstring();
}

LRESULT copyText(const std::wstring& text, LPARAM buffer) {
  if (buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    text.copy(out, text.size());
    out[text.size()] = 0;
  }
  return LRESULT(text.size());
}

LRESULT listProc(HWND w, KyUiListData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  const bool combo = isCombo(w);
  const int n = int(d.items.size());
  const int index = int(wParam);
  auto valid = [&](int i) { return i >= 0 && i < n; };
  *handled = true;
  const UINT m = combo ? message : message;
  // The combo and list messages share their order; map each family to one switch.
  auto is = [&](UINT cb, UINT lb) { return combo ? m == cb : m == lb; };
  if (is(CB_ADDSTRING, LB_ADDSTRING)) return listInsert(w, d, -1, reinterpret_cast<const wchar_t*>(lParam), true);
  if (is(CB_INSERTSTRING, LB_INSERTSTRING)) {
    if (index > n) return -1;
    return listInsert(w, d, index < 0 ? n : index, reinterpret_cast<const wchar_t*>(lParam), false);
  }
  if (is(CB_DELETESTRING, LB_DELETESTRING)) {
    if (!valid(index)) return -1;
    d.items.erase(d.items.begin() + index);
    if (d.cur == index) {
      d.cur = -1;
      if (combo && !comboHasEdit(w)) comboShowCurrent(w, d);
    } else if (d.cur > index) {
      --d.cur;
    }
    return LRESULT(d.items.size());
  }
  if (is(CB_RESETCONTENT, LB_RESETCONTENT)) {
    d.items.clear();
    d.cur = -1;
    if (combo) w->text.clear();
    return 0;
  }
  if (is(CB_GETCOUNT, LB_GETCOUNT)) return n;
  if (is(CB_GETCURSEL, LB_GETCURSEL)) {
    if (listMulti(w)) {
      for (int i = 0; i < n; ++i)
        if (d.items[size_t(i)].selected) return i;
      return -1;
    }
    return d.cur;
  }
  if (is(CB_SETCURSEL, LB_SETCURSEL)) {
    if (listMulti(w)) return -1;
    if (!valid(index)) {
      d.cur = -1;
      for (auto& it : d.items) it.selected = false;
      if (combo) w->text.clear();
      return index == -1 && !combo ? 0 : -1;
    }
    d.cur = index;
    for (int i = 0; i < n; ++i) d.items[size_t(i)].selected = i == index;
    if (combo) comboShowCurrent(w, d);
    return index;
  }
  if (is(CB_GETLBTEXT, LB_GETTEXT)) return valid(index) ? copyText(d.items[size_t(index)].text, lParam) : -1;
  if (is(CB_GETLBTEXTLEN, LB_GETTEXTLEN)) return valid(index) ? LRESULT(d.items[size_t(index)].text.size()) : -1;
  if (is(CB_FINDSTRING, LB_FINDSTRING)) return listFind(d, index, reinterpret_cast<const wchar_t*>(lParam), false);
  if (is(CB_FINDSTRINGEXACT, LB_FINDSTRINGEXACT)) return listFind(d, index, reinterpret_cast<const wchar_t*>(lParam), true);
  if (m == CB_SELECTSTRING && combo) {
    const int found = listFind(d, index, reinterpret_cast<const wchar_t*>(lParam), false);
    if (found < 0) return -1;
    d.cur = found;
    comboShowCurrent(w, d);
    return found;
  }
  if (is(CB_GETITEMDATA, LB_GETITEMDATA)) return valid(index) ? LRESULT(d.items[size_t(index)].data) : -1;
  if (is(CB_SETITEMDATA, LB_SETITEMDATA)) {
    if (!valid(index)) return -1;
    d.items[size_t(index)].data = DWORD_PTR(lParam);
    return 0;
  }
  if (combo && m == CB_LIMITTEXT) {
    d.limit = UINT(wParam);
    return TRUE;
  }
  if (!combo) {
    if (m == LB_SETSEL) {
      if (!listMulti(w)) return -1;
      const int i = int(lParam);
      if (i == -1) {
        for (auto& it : d.items) it.selected = wParam != 0;
        return 0;
      }
      if (!valid(i)) return -1;
      d.items[size_t(i)].selected = wParam != 0;
      return 0;
    }
    if (m == LB_GETSEL) return valid(index) ? (d.items[size_t(index)].selected ? 1 : 0) : -1;
    if (m == LB_GETSELCOUNT) {
      if (!listMulti(w)) return -1;
      return LRESULT(std::count_if(d.items.begin(), d.items.end(), [](const auto& it) { return it.selected; }));
    }
  }
  switch (message) {
    case WM_SETTEXT:
      if (!combo) break;
      if (comboHasEdit(w)) {
        w->text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
        return TRUE;
      } else {
        const int found = listFind(d, -1, reinterpret_cast<const wchar_t*>(lParam), true);
        if (found < 0) return -1;
        d.cur = found;
        comboShowCurrent(w, d);
        return TRUE;
      }
    case WM_SETFOCUS:
      listNotify(w, combo ? CBN_SETFOCUS : LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      listNotify(w, combo ? CBN_KILLFOCUS : LBN_KILLFOCUS);
      return 0;
    default:
      break;
  }
  *handled = false;
  return 0;
}

void editReplaceSel(HWND w, KyUiEditData& d, const std::wstring& text) {
  const int len = int(w->text.size());
  const int a = std::clamp(std::min(d.selStart, d.selEnd), 0, len);
  const int b = std::clamp(std::max(d.selStart, d.selEnd), 0, len);
  w->text.replace(size_t(a), size_t(b - a), text);
  d.selStart = d.selEnd = a + int(text.size());
  kyUiNotifyCommand(w, EN_UPDATE);
  kyUiNotifyCommand(w, EN_CHANGE);
}

LRESULT editProc(HWND w, KyUiEditData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  const int len = int(w->text.size());
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      d.selStart = d.selEnd = 0;
      kyUiNotifyCommand(w, EN_UPDATE);
      kyUiNotifyCommand(w, EN_CHANGE);
      return TRUE;
    case EM_LIMITTEXT:
      d.limit = wParam ? UINT(wParam) : 0x7FFFFFFEu;
      return 0;
    case EM_GETLIMITTEXT:
      return LRESULT(d.limit);
    case EM_SETREADONLY:
      if (wParam) w->style |= ES_READONLY;
      else w->style &= ~ES_READONLY;
      return TRUE;
    case EM_SETSEL: {
      int a = int(LONG(wParam)), b = int(LONG(lParam));
      if (a == -1) {
        d.selStart = d.selEnd = std::clamp(d.selEnd, 0, len);
        return 0;
      }
      if (b == -1 || b > len) b = len;
      d.selStart = std::clamp(a, 0, len);
      d.selEnd = std::clamp(b, 0, len);
      return 0;
    }
    case EM_GETSEL: {
      const int a = std::min(d.selStart, d.selEnd), b = std::max(d.selStart, d.selEnd);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(a);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(b);
      return MAKELONG(a, b);
    }
    case EM_REPLACESEL:
      editReplaceSel(w, d, lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
      return 0;
    case WM_COPY:
    case WM_CUT: {
      const int a = std::clamp(std::min(d.selStart, d.selEnd), 0, len);
      const int b = std::clamp(std::max(d.selStart, d.selEnd), 0, len);
      if (b > a) kyUiClipboardSetText(w->text.substr(size_t(a), size_t(b - a)));
      if (message == WM_CUT && b > a && !(w->style & ES_READONLY)) editReplaceSel(w, d, L"");
      return 0;
    }
    case WM_PASTE: {
      std::wstring text;
      if ((w->style & ES_READONLY) || !kyUiClipboardGetText(&text)) return 0;
      editReplaceSel(w, d, text);
      return 0;
    }
    case WM_CLEAR:
      if (!(w->style & ES_READONLY)) editReplaceSel(w, d, L"");
      return 0;
    case WM_SETFOCUS:
      kyUiNotifyCommand(w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      kyUiNotifyCommand(w, EN_KILLFOCUS);
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT buttonProc(HWND w, KyUiButtonData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case BM_GETCHECK:
      return isCheckable(w) ? d.check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (isCheckable(w)) d.check = int(wParam) == BST_INDETERMINATE ? BST_INDETERMINATE : (wParam ? BST_CHECKED : BST_UNCHECKED);
      return 0;
    case BM_GETSTATE:
      return d.check | (d.pushed ? BST_PUSHED : 0) | (GetFocus() == w ? BST_FOCUS : 0);
    case BM_SETSTATE:
      d.pushed = wParam != 0;
      return 0;
    case BM_SETSTYLE:
      w->style = (w->style & ~0xFFFFu) | DWORD(wParam & 0xFFFF);
      return 0;
    case BM_CLICK:
      kyUiButtonClick(w);
      return 0;
    case BM_SETIMAGE: {
      HGDIOBJ& slot = wParam == IMAGE_ICON ? d.icon : d.bitmap;
      HGDIOBJ old = slot;
      slot = reinterpret_cast<HGDIOBJ>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_LBUTTONDOWN:
      if (buttonType(w) != BS_GROUPBOX) SetFocus(w);
      return 0;
    case WM_LBUTTONUP:
      kyUiButtonClick(w);
      return 0;
    case WM_LBUTTONDBLCLK:
      if ((w->style & BS_NOTIFY) || isRadio(w)) kyUiNotifyCommand(w, BN_DOUBLECLICKED);
      return 0;
    case WM_SETFOCUS:
      if (w->style & BS_NOTIFY) kyUiNotifyCommand(w, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (w->style & BS_NOTIFY) kyUiNotifyCommand(w, BN_KILLFOCUS);
      return 0;
    default:
      *handled = false;
      return 0;
  }
}

LRESULT staticProc(HWND w, KyUiStaticData& d, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = true;
  switch (message) {
    case STM_SETIMAGE:
    case STM_SETICON: {
      const bool icon = message == STM_SETICON || wParam == IMAGE_ICON;
      HGDIOBJ& slot = icon ? d.icon : d.bitmap;
      HGDIOBJ old = slot;
      slot = reinterpret_cast<HGDIOBJ>(message == STM_SETICON ? wParam : WPARAM(lParam));
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(wParam == IMAGE_ICON ? d.icon : d.bitmap);
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(d.icon);
    case WM_LBUTTONUP:
      if (w->style & SS_NOTIFY) kyUiNotifyCommand(w, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) kyUiNotifyCommand(w, STN_DBLCLK);
      return 0;
    default:
      *handled = false;
      return 0;
  }
}
}  // namespace

LRESULT kyUiCommonControlProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

std::unique_ptr<KyUiControlData> kyUiMakeControlData(HWND w) {
  const std::wstring c = kyUiLower(w->cls);
  if (c == L"button") return std::make_unique<KyUiButtonData>();
  if (c == L"static") return std::make_unique<KyUiStaticData>();
  if (c == L"edit") return std::make_unique<KyUiEditData>();
  if (c == L"combobox" || c == L"listbox") return std::make_unique<KyUiListData>();
  if (c == L"syslistview32") return std::make_unique<KyUiListViewData>();
  if (c == L"systreeview32") return std::make_unique<KyUiTreeData>();
  if (c == L"systabcontrol32") return std::make_unique<KyUiTabData>();
  if (c == L"msctls_updown32") return std::make_unique<KyUiSpinData>();
  if (c == L"msctls_progress32") return std::make_unique<KyUiProgressData>();
  if (c == L"tooltips_class32") return std::make_unique<KyUiToolTipData>();
  if (kyUiIsRichEditClass(c)) return kyUiMakeRichEditData();
  return nullptr;
}

CWnd* kyUiMakeWrapper(HWND w) {
  if (CWnd* made = kyUiMakeWrapperFromRegistry(w)) return made;
  const std::wstring c = kyUiLower(w->cls);
  if (c == L"button") return new CButton;
  if (c == L"static") return new CStatic;
  if (c == L"edit") return new CEdit;
  if (c == L"combobox") return new CComboBox;
  if (c == L"listbox") return new CListBox;
  if (c == L"syslistview32") return new CListCtrl;
  if (c == L"systreeview32") return new CTreeCtrl;
  if (c == L"systabcontrol32") return new CTabCtrl;
  if (c == L"msctls_updown32") return new CSpinButtonCtrl;
  if (c == L"msctls_progress32") return new CProgressCtrl;
  if (c == L"tooltips_class32") return new CToolTipCtrl;
  if (c == kyUiLower(KYUI_DIALOG)) return new CDialog;
  if (kyUiIsRichEditClass(c)) return new CRichEditCtrl;
  return new CWnd;
}

LRESULT kyUiControlProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  *handled = false;
  if (!w->data) return 0;
  if (auto* d = dynamic_cast<KyUiButtonData*>(w->data.get())) return buttonProc(w, *d, message, wParam, lParam, handled);
  if (auto* d = dynamic_cast<KyUiEditData*>(w->data.get())) return editProc(w, *d, message, wParam, lParam, handled);
  if (auto* d = dynamic_cast<KyUiListData*>(w->data.get())) return listProc(w, *d, message, wParam, lParam, handled);
  if (auto* d = dynamic_cast<KyUiStaticData*>(w->data.get())) return staticProc(w, *d, message, wParam, lParam, handled);
  const LRESULT rich = kyUiRichEditProc(w, message, wParam, lParam, handled);
  if (*handled) return rich;
  return kyUiCommonControlProc(w, message, wParam, lParam, handled);
}

void kyUiNotifyCommand(HWND control, UINT code) {
  if (!IsWindow(control)) return;
  HWND parent = control->parent ? control->parent : control->owner;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(control->id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT kyUiNotify(HWND control, NMHDR* header, UINT code) {
  if (!IsWindow(control) || !header) return 0;
  header->hwndFrom = control;
  header->idFrom = UINT_PTR(control->id);
  header->code = code;
  HWND parent = control->parent ? control->parent : control->owner;
  return SendMessage(parent, WM_NOTIFY, WPARAM(control->id), reinterpret_cast<LPARAM>(header));
}

std::vector<HWND> kyUiRadioGroup(HWND w) {
  std::vector<HWND> group;
  if (!IsWindow(w) || !w->parent) return group;
  const auto& sib = w->parent->children;
  auto it = std::find(sib.begin(), sib.end(), w);
  if (it == sib.end()) return group;
  auto first = it;
  while (first != sib.begin() && !((*first)->style & WS_GROUP)) --first;
  for (auto x = first; x != sib.end(); ++x) {
    if (x != first && ((*x)->style & WS_GROUP)) break;
    if (kyUiClassIs(*x, KYUI_BUTTON) && isRadio(*x)) group.push_back(*x);
  }
  return group;
}

void kyUiButtonClick(HWND b) {
  auto* d = kyUiData<KyUiButtonData>(b);
  if (!d || !IsWindowEnabled(b)) return;
  switch (buttonType(b)) {
    case BS_AUTOCHECKBOX:
      d->check = d->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
      break;
    case BS_AUTO3STATE:
      d->check = (d->check + 1) % 3;
      break;
    case BS_AUTORADIOBUTTON:
      for (HWND other : kyUiRadioGroup(b))
        if (other != b && buttonType(other) == BS_AUTORADIOBUTTON) kyUiData<KyUiButtonData>(other)->check = BST_UNCHECKED;
      d->check = BST_CHECKED;
      break;
    default:
      break;
  }
  kyUiNotifyCommand(b, BN_CLICKED);
}

// ---- CStatic ----
BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_STATIC, text, style, rect, parent, id);
}
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
HICON CStatic::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETIMAGE, IMAGE_ICON)); }

// ---- CButton ----
BOOL CButton::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_BUTTON, text, style, rect, parent, id);
}
int CButton::GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, WPARAM(check)); }
UINT CButton::GetState() const { return UINT(SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, WPARAM(highlight)); }
UINT CButton::GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
void CButton::SetButtonStyle(UINT style, BOOL) { SendMessage(BM_SETSTYLE, style); }
HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const {
  auto* d = kyUiData<KyUiButtonData>(m_hWnd);
  return d ? d->bitmap : nullptr;
}
HICON CButton::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const {
  auto* d = kyUiData<KyUiButtonData>(m_hWnd);
  return d ? d->icon : nullptr;
}

// ---- CEdit ----
BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_EDIT, L"", style, rect, parent, id);
}
void CEdit::SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
UINT CEdit::GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly))); }
void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }
void CEdit::GetSel(int& start, int& end) const {
  const DWORD s = GetSel();
  start = LOWORD(s);
  end = HIWORD(s);
}
DWORD CEdit::GetSel() const { return DWORD(SendMessage(EM_GETSEL)); }
void CEdit::ReplaceSel(LPCTSTR text, BOOL) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }
int CEdit::GetLineCount() const {
  if (!IsWindow(m_hWnd)) return 0;
  return int(std::count(m_hWnd->text.begin(), m_hWnd->text.end(), L'\n')) + 1;
}

// ---- CComboBox ----
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_COMBOBOX, L"", style, rect, parent, id);
}
int CComboBox::AddString(LPCTSTR text) { return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CComboBox::InsertString(int index, LPCTSTR text) {
  return int(SendMessage(CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return int(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetCount() const { return int(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return IsWindow(m_hWnd) ? int(SendMessage(CB_GETCURSEL)) : CB_ERR; }
int CComboBox::SetCurSel(int index) { return int(SendMessage(CB_SETCURSEL, WPARAM(index))); }
int CComboBox::GetLBText(int index, LPTSTR buffer) const {
  return int(SendMessage(CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
void CComboBox::GetLBText(int index, CString& text) const {
  const int n = GetLBTextLen(index);
  if (n < 0) {
    text.Empty();
    return;
  }
  GetLBText(index, text.GetBufferSetLength(n + 1));
  text.ReleaseBuffer(n);
}
int CComboBox::GetLBTextLen(int index) const { return IsWindow(m_hWnd) ? int(SendMessage(CB_GETLBTEXTLEN, WPARAM(index))) : CB_ERR; }
int CComboBox::FindString(int startAfter, LPCTSTR prefix) const {
  return IsWindow(m_hWnd) ? int(SendMessage(CB_FINDSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(prefix))) : CB_ERR;
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
  return IsWindow(m_hWnd) ? int(SendMessage(CB_FINDSTRINGEXACT, WPARAM(startAfter), reinterpret_cast<LPARAM>(text))) : CB_ERR;
}
int CComboBox::SelectString(int startAfter, LPCTSTR prefix) {
  return int(SendMessage(CB_SELECTSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(prefix)));
}
DWORD_PTR CComboBox::GetItemData(int index) const { return DWORD_PTR(SendMessage(CB_GETITEMDATA, WPARAM(index))); }
int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return int(SendMessage(CB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}
BOOL CComboBox::LimitText(int max) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(max))); }
void CComboBox::ShowDropDown(BOOL show) {
  if (auto* d = kyUiData<KyUiListData>(m_hWnd)) d->dropped = show != FALSE;
}
BOOL CComboBox::GetDroppedState() const {
  auto* d = kyUiData<KyUiListData>(m_hWnd);
  return d && d->dropped;
}

// ---- CListBox ----
BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(KYUI_LISTBOX, L"", style, rect, parent, id);
}
int CListBox::AddString(LPCTSTR text) { return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CListBox::InsertString(int index, LPCTSTR text) {
  return int(SendMessage(LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) { return int(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return IsWindow(m_hWnd) ? int(SendMessage(LB_GETCURSEL)) : LB_ERR; }
int CListBox::SetCurSel(int index) { return int(SendMessage(LB_SETCURSEL, WPARAM(index))); }
int CListBox::GetSel(int index) const { return IsWindow(m_hWnd) ? int(SendMessage(LB_GETSEL, WPARAM(index))) : LB_ERR; }
int CListBox::SetSel(int index, BOOL select) { return int(SendMessage(LB_SETSEL, WPARAM(select), LPARAM(index))); }
int CListBox::GetSelCount() const { return IsWindow(m_hWnd) ? int(SendMessage(LB_GETSELCOUNT)) : LB_ERR; }
int CListBox::GetSelItems(int max, LPINT items) const {
  auto* d = kyUiData<KyUiListData>(m_hWnd);
  if (!d || !items || max <= 0) return LB_ERR;
  int n = 0;
  for (int i = 0; i < int(d->items.size()) && n < max; ++i)
    if (d->items[size_t(i)].selected) items[n++] = i;
  return n;
}
int CListBox::GetText(int index, LPTSTR buffer) const {
  return int(SendMessage(LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const {
  const int n = GetTextLen(index);
  if (n < 0) {
    text.Empty();
    return;
  }
  GetText(index, text.GetBufferSetLength(n + 1));
  text.ReleaseBuffer(n);
}
int CListBox::GetTextLen(int index) const { return IsWindow(m_hWnd) ? int(SendMessage(LB_GETTEXTLEN, WPARAM(index))) : LB_ERR; }
int CListBox::FindString(int startAfter, LPCTSTR prefix) const {
  return IsWindow(m_hWnd) ? int(SendMessage(LB_FINDSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(prefix))) : LB_ERR;
}
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
  return IsWindow(m_hWnd) ? int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(startAfter), reinterpret_cast<LPARAM>(text))) : LB_ERR;
}
int CListBox::SelectString(int startAfter, LPCTSTR prefix) {
  const int found = FindString(startAfter, prefix);
  return found >= 0 ? SetCurSel(found) : LB_ERR;
}
DWORD_PTR CListBox::GetItemData(int index) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(index))); }
int CListBox::SetItemData(int index, DWORD_PTR data) {
  return int(SendMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}
