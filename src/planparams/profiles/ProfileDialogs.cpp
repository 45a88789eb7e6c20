// The password prompt and the switch-profile dialog.
#include "profiles/ProfileDialogs.h"

#include "dialogs/DialogServices.h"
#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyContext.h"
#include "module/QDParamsResources.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IQDManager.h"
#include "module/Held.h"

namespace {
KyrStringW controlText(CWnd* dialog, int id) {
  CWnd* control = dialog->GetDlgItem(id);
  if (!control) return KyrStringW();
  CString text;
  control->GetWindowText(text);
  return KyrStringW(text.GetString());
}
}  // namespace

CPasswordDlg::CPasswordDlg(CWnd* parent) : CxQdDialog(IDD_QD_PASSWORD, parent) {}

BOOL CPasswordDlg::OnInitDialog() {
  CxQdDialog::OnInitDialog();
  if (gpKyContext) SetWindowText(gpKyContext->getProductTitle(0));
  return TRUE;
}

void CPasswordDlg::OnOK() {
  m_password = controlText(this, IDC_QD_PASSWORD);
  CxQdDialog::OnOK();
}

CSwitchProfileDlg::CSwitchProfileDlg(CWnd* parent) : CxQdDialog(IDD_QD_SWITCH_PROFILE, parent) {}

BOOL CSwitchProfileDlg::OnInitDialog() {
  CxQdDialog::OnInitDialog();
  auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_QD_PROFILE_LIST));
  if (!list) return TRUE;
  list->ResetContent();
  IKyQDProfiles* raw = nullptr;
  if (gpQDGlobal) gpQDGlobal->GetProfiles(&raw);
  MObjPtr<IKyQDProfiles> profiles = Held(raw);
  int selected = 0;
  if (profiles.p) {
    MObjPtr<IKyQDProfile> preselected = Held(profiles->GetCurrent());
    if (!preselected.p) preselected = Held(profiles->GetDefault());
    for (int i = 0; i < profiles->GetCount(); ++i) {
      MObjPtr<IKyQDProfile> profile = Held(profiles->GetProfile(i));
      list->AddString(profile->GetDescription());
      if (profile.p == preselected.p) selected = i;
    }
  }
  list->SetCurSel(list->GetCount() > 0 ? selected : -1);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(list->GetCount() > 0);
  SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

void CSwitchProfileDlg::OnOK() {
  auto* list = static_cast<CComboBox*>(GetDlgItem(IDC_QD_PROFILE_LIST));
  const KyrStringW password = controlText(this, IDC_QD_PASSWORD);
  const int index = list ? list->GetCurSel() : -1;
  if (index < 0) return;
  IKyQDProfiles* raw = nullptr;
  if (gpQDGlobal) gpQDGlobal->GetProfiles(&raw);
  MObjPtr<IKyQDProfiles> profiles = Held(raw);
  MObjPtr<IKyQDProfile> profile = Held(profiles.p ? profiles->GetProfile(index) : nullptr);
  if (profile.p && profiles->SetCurrent(profile, password.c_str()) == S_OK) {
    CxQdDialog::OnOK();
    return;
  }
  ShowModuleMessage(this, IDS_QD_WRONG_PASSWORD, MB_ICONEXCLAMATION);
}
