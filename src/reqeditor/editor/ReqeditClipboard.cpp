// Cut, copy and paste of the editor: whole items travel as items, numbers and all.
#include "editor/CReqedit.h"

namespace {
// Shared by every editor of the process.
bool g_itemsOnClipboard = false;

long textEnd(const CReqedit& e) { return e.GetTextLengthEx(GTL_DEFAULT); }

// An empty selection takes no clipboard step; otherwise the items are numbered and the undo
// snapshot taken first.
bool beginStep(CReqedit& ed, long& s, long& e) {
  ed.GetSel(s, e);
  if (s == e) return false;
  ed.Renumber(0);
  ed.TakeSnapshot();
  return true;
}

bool wholeItems(const CReqedit& ed) {
  long s = 0, e = 0;
  ed.GetSel(s, e);
  return s != e && ed.FindItemStart(s) == s;
}
}  // namespace

bool CReqedit::ItemsOnClipboard() { return g_itemsOnClipboard; }

void CReqedit::CutItems() {
  long s = 0, e = 0;
  if (!beginStep(*this, s, e)) return;
  if (wholeItems(*this)) {
    {
      ReqInternal in(*this);
      SetEffects(s, e, CFE_BOLD | CFE_PROTECTED, 0);
      SetSel(s, e);
      Cut();
    }
    g_itemsOnClipboard = true;
    if (textEnd(*this) < 4) ClearText(true);
    Renumber(0);
  } else if (CanEdit(false)) {
    g_itemsOnClipboard = false;
    Cut();
  }
  UpdateCommandUI();
}

void CReqedit::CopyItems() {
  long s = 0, e = 0;
  if (!beginStep(*this, s, e)) return;
  if (wholeItems(*this)) {
    LockRedraw();
    {
      ReqInternal in(*this);
      KyrStringW keep;
      GetRtf(keep);
      SetEffects(s, e, CFE_BOLD | CFE_PROTECTED, 0);
      SetSel(s, e);
      Copy();
      // The formats were changed for the copy only.
      SetRtf(keep);
      SetSel(s, e);
    }
    UnlockRedraw();
    g_itemsOnClipboard = true;
  } else {
    g_itemsOnClipboard = false;
    Copy();
  }
  UpdateCommandUI();
}

void CReqedit::PasteItems() {
  TakeSnapshot();
  LockRedraw();
  if (g_itemsOnClipboard) {
    ReqInternal in(*this);
    long next = FindNextItemStart(-1);
    bool added = false;
    if (next < 0) {
      next = textEnd(*this);
      SetSel(next, next);
      ReplaceSel(L"\r", FALSE);
      next = textEnd(*this);
      added = true;
    }
    SetSel(next, next);
    ResetSelectionFormat();
    const long before = textEnd(*this);
    Paste();
    long pastedEnd = next + (textEnd(*this) - before);
    if (added) {
      // Items cut from the end of a text bring no break of their own to drop.
      const long end = textEnd(*this);
      if (end > 0 && TextRange(end - 1, end) == L"\r") {
        SetSel(end - 1, end);
        ReplaceSel(L"", FALSE);
        --pastedEnd;
      }
    } else if (pastedEnd > next && TextRange(pastedEnd - 1, pastedEnd) != L"\r") {
      // Items cut from the end of a text come without their last break: the next item keeps its line.
      SetSel(pastedEnd, pastedEnd);
      ReplaceSel(L"\r", FALSE);
      ++pastedEnd;
    }
    for (long p = next; p < pastedEnd; ++p)
      if (ColorAt(p) == 0 && !(EffectsAt(p) & CFE_PROTECTED)) SetEffects(p, p + 1, 0, 0, &m_textColor);
    Renumber(0);
    const std::wstring t = Text();
    long caretAt = pastedEnd;
    if (caretAt > 0 && caretAt <= long(t.size()) && t[size_t(caretAt - 1)] == L'\r') --caretAt;
    SetSel(caretAt, caretAt);
  } else {
    ResetSelectionFormat();
    ReplaceSelection(GetClipboardText(this).c_str());
  }
  UnlockRedraw();
  UpdateCommandUI();
}
