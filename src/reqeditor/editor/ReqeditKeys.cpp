// Keys, typed characters and the double click of the requirements editor: typing keeps the item
// structure, Enter and Backspace/Delete act on whole items at item boundaries, and each run of
// typing or deleting is one undo step.
#include <algorithm>

#include "editor/CReqedit.h"
#include "editor/ReqStrings.h"

namespace {
// Shared by every editor window: the deletion run and the Shift+arrow anchor.
bool g_deleting = false;
long g_anchor = -1;

bool down(int key) { return (GetKeyState(key) & 0x8000) != 0; }
}  // namespace

void CReqedit::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const bool ctrl = down(VK_CONTROL), shift = down(VK_SHIFT);
  switch (key) {
    case VK_TAB:
      UpdateCommandUI();
      CommonText();
      ReplaceSelection(L"\t");
      UpdateCommandUI();
      return;
    case VK_RETURN:
      if (ctrl) AddItem();
      else enterKey();
      return;
    case VK_UP:
      if (ctrl) return Superscript();
      break;
    case VK_DOWN:
      if (ctrl) return Subscript();
      break;
    case VK_INSERT:
      if (shift) return Paste();
      break;
    case VK_DELETE:
      if (ctrl) return DeleteItems();
      if (shift) return Cut();
      return deleteKey(key);
    case VK_BACK:
      return deleteKey(key);
    case 'A':
      if (ctrl) {
        ReqInternal in(*this);
        SetSel(0, -1);
        return;
      }
      break;
    case 'C':
      if (ctrl) return Copy();
      break;
    case 'V':
      if (ctrl) return Paste();
      break;
    case 'X':
      if (ctrl) return Cut();
      break;
    case 'Z':
      if (ctrl) return UndoRedo();
      break;
    case VK_F1:
      if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, 57670, 0);
      return;
    default:
      break;
  }
  if (shift) {
    if (key == VK_SHIFT) {
      g_anchor = -1;
    } else if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) {
      shiftArrow(key);
      UpdateCommandUI();
      return;
    }
  }
  if (key != VK_DELETE && key != VK_BACK) g_deleting = false;
  if (!ctrl && key < 0x30 && key != VK_PRIOR && key != VK_NEXT) CxFtEdit::OnKeyDown(key, repeat, flags);
  if (key == VK_UP || key == VK_LEFT) m_newUndoStep = 1;
  m_internal = 0;
  UpdateCommandUI();
}

void CReqedit::enterKey() {
  long s = 0, e = 0;
  GetSel(s, e);
  if (s == 0 && e == 0) return InsertHeaderLine();
  if (IsItemEmpty()) {
    TakeSnapshot();
    LockRedraw();
    SelectItem(0);
    {
      ReqInternal in(*this);
      long is = 0, ie = 0;
      GetSel(is, ie);
      ResetSelectionFormat();
      const bool more = ie < GetTextLength() || (ie > 0 && Text()[size_t(ie - 1)] == L'\r');
      ReplaceSel(more ? L"\r" : L"");
      SetSel(is, is);
      Renumber(0);
    }
    UnlockRedraw();
    return;
  }
  if (StartsInItemParagraph() && IsAtItemTextEnd()) return AddItem();
  Default();
}

void CReqedit::deleteKey(UINT key) {
  if (!g_deleting) {
    g_deleting = true;
    TakeSnapshot();
    m_newUndoStep = 1;
  }
  long s = 0, e = 0;
  GetSel(s, e);
  if (s == e) {
    const int before = m_internal;
    const std::wstring t = Text();
    const long len = long(t.size());
    long ns = s, ne = e;
    {
      ReqInternal in(*this);
      if (key == VK_DELETE) {
        const long n = s >= len ? 0 : (s + 1 < len && t[size_t(s)] == L'\r' && t[size_t(s + 1)] == L'\n' ? 2 : 1);
        ne = e + n;
      } else {
        const long a = std::min(s, len);
        const long n = a <= 0 ? 0 : (a >= 2 && t[size_t(a - 2)] == L'\r' && t[size_t(a - 1)] == L'\n' ? 2 : 1);
        ns = std::max(0L, s - n);
      }
    }
    m_internal = 0;
    SetSel(ns, ne);  // snapped to whole items or links by the selection notification
    m_internal = before;
  }
  if (ContainsItemStart()) {
    if (IsItemEmpty() || AfxMessageBox(ReqString(32858).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES) DeleteItems();
    return;
  }
  GetSel(s, e);
  if (IsAtItemTextEnd() && s != 0) {
    ReqInternal in(*this);
    if (key == VK_DELETE) SetSel(s, s);
    else SetSel(e, e);
    return;
  }
  Default();
}

long CReqedit::lineStartOf(long pos, int delta) const {
  const int line = std::clamp(int(LineFromChar(pos)) + delta, 0, std::max(GetLineCount() - 1, 0));
  return LineIndex(line);
}

void CReqedit::shiftArrow(UINT key) {
  long s = 0, e = 0;
  GetSel(s, e);
  long& a = g_anchor;
  switch (key) {
    case VK_LEFT:
      if (a < 0) {
        a = e;
        SetSel(std::max(e - 1, 0L), e);
      } else if (a < e) {
        SetSel(a, e - 1);
      } else {
        SetSel(std::max(s - 1, 0L), a);
      }
      break;
    case VK_RIGHT:
      if (a < 0) {
        a = s;
        SetSel(s, e + 1);
      } else if (a < e) {
        SetSel(a, e + 1);
      } else {
        SetSel(s + 1, a);
      }
      break;
    case VK_UP:
      if (a < 0) {
        SetSel(lineStartOf(s, 0), e);
        long ns = 0;
        GetSel(ns, a);
      } else if (a < e) {
        SetSel(a, lineStartOf(e, -1));
      } else {
        SetSel(lineStartOf(s, -1), a);
      }
      break;
    default:  // VK_DOWN
      if (a < 0) {
        a = s;
        SetSel(a, lineStartOf(s, 1));
      } else if (a < e) {
        SetSel(a, lineStartOf(e, 1));
      } else {
        SetSel(lineStartOf(s, 1), a);
      }
      break;
  }
}

void CReqedit::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (ch == 27) return;
  // Backspace, Enter and Tab were handled as keys.
  if (ch == 8 || ch == 13 || ch == 10 || ch == 9) return;
  long s = 0, e = 0;
  GetSel(s, e);
  if (s != e) {
    CHARRANGE r{LONG(s), LONG(e)};
    SnapSelection(r);
    GetSel(s, e);
  }
  if (!CanEdit(false)) return;
  {
    ReqInternal in(*this);
    const bool ctrl = down(VK_CONTROL);
    if (m_newUndoStep && !(ctrl && (ch == 26 || ch == 22 || ch == 24))) {
      TakeSnapshot();
      m_newUndoStep = 0;
    }
    CHARFORMAT2W cf;
    GetSelectionCharFormat(cf);
    cf.dwMask = CFM_SIZE | CFM_OFFSET | CFM_CHARSET | CFM_COLOR;
    cf.dwEffects &= ~CFE_AUTOCOLOR;
    cf.crTextColor = m_textColor;
    // After an item header the typing format would be the header's: typed text is never part of it.
    if (s > 0 && (EffectsAt(s - 1) & CFE_PROTECTED)) {
      cf.dwMask |= CFM_PROTECTED | CFM_BOLD;
      cf.dwEffects &= ~(CFE_PROTECTED | CFE_BOLD);
    }
    SetSelectionCharFormat(cf);
  }
  CxFtEdit::OnChar(ch, repeat, flags);
  UpdateCommandUI();
}

void CReqedit::OnLButtonDblClk(UINT, CPoint) {
  SelectItem(0);
  UpdateCommandUI();
}
