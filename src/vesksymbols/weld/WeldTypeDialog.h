// The weld-type dialog: sixteen type buttons, the side inversion, the base line switch, the weld
// parameters and help. Changes go into the weld at once; Cancel takes back type and sides.
#pragma once

#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui.h"
#include "weld/KyWeld.h"

class CWeldTypeDialog : public CDialog {
 public:
  enum : UINT {
    IDD = 7064, kTypeGroup = 7238, kTypeBar = 15217, kToolBar = 15218,
    kCmdFirstType = 15240, kCmdLastType = 15255, kCmdHelp = 15260, kCmdSides = 15261, kCmdOptions = 15342, kCmdGost = 15343,
    kCmdBaseLine = 15607,
  };

  CWeldTypeDialog(IKyObject* weld, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnHelpInfo(HELPINFO* info);

 protected:
  void DoDataExchange(CDataExchange*) override {}

 private:
  void OnType(UINT command);
  void OnSides();
  void OnBaseLine();
  void OnHelp();
  void OnOptions();
  void OnGost();
  BOOL OnToolTipText(UINT id, NMHDR* notification, LRESULT* result);
  void refresh();
  void showPressed();

  CxToolBar m_typeBar;
  CxToolBar m_toolBar;
  MComQIPtr<IKyWeld, &IID_IKyWeld> m_weld;
  int32_t m_savedType = 0;
  KyWeldSides m_savedSides;

  DECLARE_MESSAGE_MAP()
};

// Runs the dialog on the weld: S_OK for OK, S_FALSE otherwise.
HRESULT RunWeldTypeDialog(IKyObject* weld);
void RegisterWeldTypeDialog();
