// The array preview dialog and its exclusion patterns.
#include "dialogs/PreviewDlg.h"

#include "kytyp/IKyContext.h"
#include "kyui/kyui_layout.h"
#include "module/ArraysResources.h"

BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(kyrIntArray& excluded, int n, CWnd* owner)
    : CDialog(IDD_PREVIEW, owner), m_excluded(excluded), m_count(n < 0 ? 0 : n) {}

bool CPreviewDlg::FillPattern(kyrIntArray& excluded, int n, UINT command) {
  int from = 0, to = 0, step = 1;
  switch (command) {
    case ID_EXCLUDE_EVEN:
      from = 1, to = n, step = 2;
      break;
    case ID_EXCLUDE_ODD:
      from = 0, to = n, step = 2;
      break;
    case ID_EXCLUDE_FIRST_HALF:
      from = 0, to = n / 2;
      break;
    case ID_EXCLUDE_LAST_HALF:
      from = n / 2, to = n;
      break;
    case ID_EXCLUDE_NOTHING:
      break;
    default:
      return false;
  }
  excluded.SetSize(0);
  excluded.FreeExtra();
  for (int i = from; i < to; i += step) excluded.SetAtGrow(excluded.GetSize(), i);
  return true;
}

BOOL CPreviewDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The main window stays usable while the preview is open.
  if (CWnd* owner = GetParent()) owner->EnableWindow(TRUE);
  kyrDialogLayout().Register(this, IDD_PREVIEW, TRUE, FALSE, 1, TRUE, 0);
  return TRUE;
}

void CPreviewDlg::OnExcludeMenu() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  const UINT commands[] = {ID_EXCLUDE_EVEN, ID_EXCLUDE_ODD, ID_EXCLUDE_FIRST_HALF, ID_EXCLUDE_LAST_HALF};
  const UINT texts[] = {IDS_EXCLUDE_EVEN, IDS_EXCLUDE_ODD, IDS_EXCLUDE_FIRST_HALF, IDS_EXCLUDE_LAST_HALF};
  for (int i = 0; i < 4; ++i) menu.AppendMenu(MF_STRING, commands[i], LoadResString(texts[i]).c_str());
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_EXCLUDE_NOTHING, LoadResString(IDS_EXCLUDE_NOTHING).c_str());
  CRect r;
  if (CWnd* button = GetDlgItem(IDC_EXCLUDE_MENU)) button->GetWindowRect(&r);
  menu.TrackPopupMenu(TPM_LEFTBUTTON, r.right, r.top, this);
  menu.DestroyMenu();
}

BOOL CPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == 3 || id == 4) {
    EndDialog(int(id));
    return TRUE;
  }
  if (id == IDC_EXCLUDE_MENU) {
    OnExcludeMenu();
    return TRUE;
  }
  if (FillPattern(m_excluded, m_count, id)) {
    EndDialog(IDC_EXCLUDE_MENU);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPreviewDlg::OnHelpInfo(HELPINFO*) {
  if (gpKyContext) gpKyContext->Help(L"KYR_HELP_ARRAY_CMD", nullptr);
  return TRUE;
}
