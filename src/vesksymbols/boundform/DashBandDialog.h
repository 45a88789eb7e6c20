// The bound form's dialog: five type buttons, the side flip, the type's default parameters and help.
// Type and side go into the form at once; Cancel puts back those it had when the dialog opened.
#pragma once

#include "boundform/KyBoundForm.h"
#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui.h"

class CDashBandDialog : public CDialog {
 public:
  enum : UINT {
    IDD = 15306, kTypeGroup = 15351, kTypeBar = 15307, kToolBar = 15309,
    kCmdSide = 15330, kCmdHelp = 15326, kCmdOptions = 15341, kCmdGost = 15344,
  };
  // The type buttons' commands, in type order.
  static constexpr UINT kTypeCommands[5] = {15312, 15313, 15322, 15324, 15320};

  CDashBandDialog(IKyBoundForm* form, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnHelpInfo(HELPINFO* info);

 protected:
  void DoDataExchange(CDataExchange*) override {}

 private:
  void OnType(UINT command);
  void OnSide();
  void OnHelp();
  void OnOptions();
  void OnGost();
  BOOL OnToolTipText(UINT id, NMHDR* notification, LRESULT* result);
  void apply(const KyBoundFormParams& record);
  void showPressed();

  MObjPtr<IKyBoundForm> m_form;
  KyBoundFormParams m_current;
  KyBoundFormParams m_saved;
  CxToolBar m_typeBar;
  CxToolBar m_toolBar;

  DECLARE_MESSAGE_MAP()
};

// Runs the dialog on the form: S_OK for OK, S_FALSE otherwise.
HRESULT RunDashBandDialog(IKyBoundForm* form);
void RegisterDashBandDialog();
