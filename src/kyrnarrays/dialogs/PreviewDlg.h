// The preview dialog: accept, cancel, go back, or choose copies to leave out by picking them or by a
// pattern from its menu.
#pragma once

#include "kyrcore/KYRTypes.h"
#include "kyui/kyui.h"

class CPreviewDlg : public CDialog {
 public:
  // The list belongs to the array dialog; n is the number of copies in the preview.
  CPreviewDlg(kyrIntArray& excluded, int n, CWnd* owner);

  // Replaces the list by the pattern of the menu command (7011 ... 7015); false for another command.
  static bool FillPattern(kyrIntArray& excluded, int n, UINT command);

  BOOL OnInitDialog() override;
  void OnExcludeMenu();
  BOOL OnHelpInfo(HELPINFO* info);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  kyrIntArray& m_excluded;
  int m_count;
};
