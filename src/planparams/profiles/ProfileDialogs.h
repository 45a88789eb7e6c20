// The two small dialogs that choose a profile: the password prompt and the switch-profile dialog.
#pragma once

#include "kyrrt/KyrStringW.h"
#include "qdcontrols/CxQdDialog.h"

class CPasswordDlg : public CxQdDialog {
 public:
  explicit CPasswordDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The text typed; the caller makes the profile current with it.
  const KyrStringW& Password() const { return m_password; }

 private:
  KyrStringW m_password;
};

class CSwitchProfileDlg : public CxQdDialog {
 public:
  explicit CSwitchProfileDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
};
