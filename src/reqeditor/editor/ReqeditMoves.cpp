// Moving whole items: the item is taken out as rich text and put back before or after its
// neighbour, then everything is numbered again.
#include "editor/CReqedit.h"

namespace {
long textEnd(const CReqedit& e) { return e.GetTextLengthEx(GTL_DEFAULT); }

// Moves the item holding the caret below the next item; answers where the moved item starts, or
// -1 when it stayed.
long moveBelowNext(CReqedit& ed) {
  CHARRANGE keep;
  ed.GetSel(keep);
  if (ed.FindNextItemStart(-1) < 0) return -1;
  ed.SelectItem(0);
  long s = 0, e = 0;
  ed.GetSel(s, e);
  if (ParseItemHeader(ed.TextRange(s, e).c_str()) == 0) {
    ed.SetSel(keep);
    return -1;
  }
  const long length = e - s;
  KyrStringW rtf;
  ed.GetSelectionRtf(rtf);
  ed.ReplaceSel(L"", FALSE);
  long next = ed.FindNextItemStart(s);
  bool added = false;
  if (next < 0) {
    next = textEnd(ed);
    ed.SetSel(next, next);
    ed.ReplaceSel(L"\r", FALSE);
    next = textEnd(ed);
    added = true;
  }
  ed.SetSel(next, next);
  ed.SetSelectionRtf(rtf);
  if (added) {
    const long end = textEnd(ed);
    ed.SetSel(end - 1, end);
    ed.ReplaceSel(L"", FALSE);
  }
  ed.SetSel(next + length - 1, next + length - 1);
  return next;
}
}  // namespace

void CReqedit::MoveItemDown() {
  LockRedraw();
  {
    ReqInternal in(*this);
    TakeSnapshot();
    if (moveBelowNext(*this) >= 0) Renumber(0);
  }
  UnlockRedraw();
  UpdateCommandUI();
}

void CReqedit::MoveItemUp() {
  LockRedraw();
  {
    ReqInternal in(*this);
    const long start = FindItemStart(-1);
    int number = 0;
    ParseItemHeader(TextRange(start, textEnd(*this)).c_str(), &number);
    if (start > 0 && number != 1) {
      TakeSnapshot();
      // Moving this item up is moving the one before it down; the caret stays with this item.
      SetSel(start - 1, start - 1);
      const long previous = FindItemStart(-1);
      SetSel(previous, previous);
      if (moveBelowNext(*this) >= 0) {
        Renumber(0);
        SetSel(previous, previous);
      }
    }
  }
  UnlockRedraw();
  UpdateCommandUI();
}
