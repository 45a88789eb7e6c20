// The elevation mark's dialog: its value text, comment, measurement scale, the associative state
// with its base mark and the detaching of the marks measured from it. Every edit goes into the mark
// at once; Cancel puts the mark back through the change scope.
#pragma once

#include "kyrnctl/CxFtEdit.h"
#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui.h"
#include "vesksymbols/IVeskLevel.h"

struct IKyUndoRecord;

class dlgLevel : public CDialog {
 public:
  enum : UINT {
    IDD = 7035, kLabelValue = 7085, kValue = 7056, kMarkBar = 7071, kLabelComment = 7086, kComment = 7003, kScale = 7009,
    kFrameBar = 7087, kCmdAssociative = 32801, kCmdDetach = 32832, kCmdGlobal = 32849, kCmdStandard = 32848,
    kCmdHelp = 57670, kCmdPickBase = 32796,
  };

  explicit dlgLevel(CWnd* parent = nullptr);
  ~dlgLevel() override;

  MObjPtr<IVeskLevel> m_mark;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy();
  BOOL OnHelpInfo(HELPINFO* info);

  CxToolBar& markBar() { return m_markBar; }

 protected:
  void DoDataExchange(CDataExchange*) override {}

 private:
  void OnApplyTexts();
  LRESULT OnScaleChanged(WPARAM wParam, LPARAM lParam);
  void OnPickBase();
  void OnAssociative();
  void OnDetach();
  void OnGlobal();
  void OnHelp();
  void OnStandard();
  BOOL OnToolTipText(UINT id, NMHDR* notification, LRESULT* result);
  void showState();
  void setButtonPressed(UINT command, bool pressed);
  void enableButton(UINT command, bool enabled);
  void refreshValue();

  CxFtEdit m_valueEdit;
  CxFtEdit m_commentEdit;
  CxToolBar m_frameBar;
  CxToolBar m_markBar;
  MObjPtr<IKyObject> m_scopeObject;
  IKyUndoRecord* m_scope = nullptr;
  bool m_ready = false;

  DECLARE_MESSAGE_MAP()
};

// The dialog's template and texts (done by the elevation mark's registration).
void RegisterLevelDialog();
// The mark's own editor: the dialog on it, modal; S_OK for OK, S_FALSE otherwise.
HRESULT RunLevelDialog(IVeskLevel* mark);
