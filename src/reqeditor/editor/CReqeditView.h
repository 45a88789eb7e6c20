// A requirements text shown for picking one item: a click selects the whole item, a second click on
// the selection (or Enter) tells the parent with "KYR_TTITEM_TRANSMIT_MSG". With selection mode off
// it edits like the editor.
#pragma once

#include "editor/CReqedit.h"

// The message the parent hears when the user chose the selected item (both parameters 0).
UINT ReqItemTransmitMessage();
inline constexpr UINT kReqCmdHelp = 57670;

class CReqeditView : public CReqedit {
 public:
  // editable 0: selection mode; readOnly: no selection shown, input disabled.
  void SetViewMode(int editable, int readOnly);

  int m_selectionMode = 1;
  int m_inputEnabled = 1;
  int m_wholeItemClick = 0;
  KyrArray<UINT, UINT> m_ownerValues;

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);

 private:
  // From the selection's first character to the right edge, down to its last line; empty when the
  // selection lies on one line.
  CRect selectionRect() const;
  void transmit();

  DECLARE_MESSAGE_MAP()
};
