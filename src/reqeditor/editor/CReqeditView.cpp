#include "editor/CReqeditView.h"

BEGIN_MESSAGE_MAP(CReqeditView, CReqedit)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

UINT ReqItemTransmitMessage() {
  static const UINT message = RegisterWindowMessage(L"KYR_TTITEM_TRANSMIT_MSG");
  return message;
}

void CReqeditView::SetViewMode(int editable, int readOnly) {
  m_selectionMode = editable == 0 ? 1 : 0;
  SetReadOnly(readOnly ? TRUE : FALSE);
  HideSelection(readOnly ? TRUE : FALSE, FALSE);
  m_inputEnabled = readOnly ? 0 : 1;
  UpdateCommandUI();
}

CRect CReqeditView::selectionRect() const {
  long s = 0, e = 0;
  GetSel(s, e);
  if (s == e) return CRect();
  const CPoint top = PosFromChar(UINT(s));
  const long lastLine = LineFromChar(e > s ? e - 1 : s);
  const long nextLineStart = LineIndex(int(lastLine + 1));
  // The bottom is the top of the line after the last character (its own top plus a line's height
  // at the end of the text).
  long bottom = 0;
  if (nextLineStart >= 0) {
    bottom = PosFromChar(UINT(nextLineStart)).y;
  } else {
    const CPoint last = PosFromChar(UINT(LineIndex(int(lastLine))));
    const long firstLine = LineFromChar(s);
    bottom = lastLine > firstLine ? last.y + (last.y - top.y) / (lastLine - firstLine) : last.y;
  }
  CRect client;
  GetClientRect(&client);
  if (bottom <= top.y) return CRect();
  return CRect(top.x, top.y, client.right, bottom);
}

void CReqeditView::transmit() {
  if (CWnd* parent = GetParent()) parent->SendMessage(ReqItemTransmitMessage(), 0, 0);
}

void CReqeditView::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_inputEnabled) return;
  if (selectionRect().PtInRect(point)) {
    OnLButtonDblClk(flags, point);
    return;
  }
  Default();
  if (m_selectionMode && m_wholeItemClick) SelectItem(0);
}

void CReqeditView::OnLButtonUp(UINT, CPoint) {
  if (!m_inputEnabled) return;
  Default();
  if (!m_selectionMode) return;
  long s = 0, e = 0;
  GetSel(s, e);
  if (m_wholeItemClick) {
    SetSel(s, s);
    SelectItem(0);
    return;
  }
  long ws = s, we = e;
  ExpandToItems(ws, we, false);
  if (ws != s || we != e) SelectItem(0);
}

void CReqeditView::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!m_inputEnabled) return;
  if (m_selectionMode) transmit();
  else CReqedit::OnLButtonDblClk(flags, point);
}

void CReqeditView::OnRButtonDown(UINT flags, CPoint point) {
  if (!m_inputEnabled) return;
  // In selection mode there is no context menu.
  if (m_selectionMode) CWnd::OnRButtonDown(flags, point);
  else Default();
}

void CReqeditView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!m_inputEnabled) return;
  CWnd* parent = GetParent();
  if (key == VK_F1) {
    if (parent) parent->SendMessage(WM_COMMAND, kReqCmdHelp, 0);
    return;
  }
  if (!m_selectionMode) {
    CReqedit::OnKeyDown(key, repeat, flags);
    return;
  }
  if (key == VK_RETURN) transmit();
  else if (key == VK_UP) SelectPreviousItem();
  else if (key == VK_DOWN) SelectNextItem();
  else if (parent) parent->SendMessage(WM_KEYDOWN, key, LPARAM(repeat | (flags << 16)));
}

void CReqeditView::OnChar(UINT ch, UINT repeat, UINT flags) {
  if (!m_inputEnabled || m_selectionMode) return;
  CReqedit::OnChar(ch, repeat, flags);
}

void CReqeditView::OnKillFocus(CWnd* next) {
  Default();
  if (m_selectionMode) HideSelection(TRUE, FALSE);
  (void)next;
}
