// The axis property dialog: the marker names of one axis in a grid, and a page of the marker and
// line switches that suits the axis kind. Works on any IVeskAxis (a construction line, a grid's
// axis view, an axis being built).
#pragma once

#include <memory>

#include "axes/VeskEntityInterfaces.h"
#include "kyrnctl/CGridCtrl.h"
#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui.h"

enum CommonAxisId : UINT {
  IDD_COMMON_AXIS = 2090,
  IDD_LAXIS_PAGE = 2092,
  IDD_AAXIS_PAGE = 2093,
  IDC_AXIS_GRID = 2002,
  IDC_AXIS_FRAME = 2162,
  IDC_GRID_PLACE = 2140,
  IDC_L_HIDE_MARKER = 2169,
  IDC_L_MOVE_MARKER = 2168,
  IDC_L_TWO_SIDE = 2235,
  IDC_L_HIDE_AXIS = 2236,
  IDC_A_HIDE_MARKER = 2166,
  IDC_A_HIDE_AXIS = 2167,
  kGridCmdCopyProperty = 32772,
  kGridCmdDeleteRow = 1027,
  kGridCmdAddRow = 1029,
  kGridCmdDeleteAll = 1034,
};

// A page of switches, a child of the dialog; Enter and Escape in it act as OK and Cancel of the dialog.
class CAxisPropertyDlg : public CDialog {
 public:
  CAxisPropertyDlg(UINT templateId, CWnd* parent);
  virtual void setAxis(IVeskAxis* axis);
  // Writes the switches into the axis; false at the first refusal.
  virtual bool apply() = 0;
  // Fills the switches from another axis; the page's own axis stays.
  virtual void loadFrom(IVeskAxis* axis) = 0;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  virtual void updateEnabled() = 0;
  void DoDataExchange(CDataExchange*) override {}
  bool checked(UINT id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
  void check(UINT id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
  void enable(UINT id, bool on);

  MObjPtr<IVeskAxis> m_pAxis;
};

// Linear and arc axes: markers at both ends.
class CLAxisPropertyDlg : public CAxisPropertyDlg {
 public:
  explicit CLAxisPropertyDlg(CWnd* parent) : CAxisPropertyDlg(IDD_LAXIS_PAGE, parent) {}
  bool apply() override;
  void loadFrom(IVeskAxis* axis) override;

 protected:
  void updateEnabled() override;
};

// Circle axes: one marker.
class CAAxisPropertyDlg : public CAxisPropertyDlg {
 public:
  explicit CAAxisPropertyDlg(CWnd* parent) : CAxisPropertyDlg(IDD_AAXIS_PAGE, parent) {}
  bool apply() override;
  void loadFrom(IVeskAxis* axis) override;

 protected:
  void updateEnabled() override;
};

class CCommonAxisDlg : public CDialog {
 public:
  explicit CCommonAxisDlg(IVeskAxis* axis, CWnd* parent = nullptr);
  ~CCommonAxisDlg() override;

  CGridCtrl& Grid() { return m_grid; }
  CAxisPropertyDlg* Page() { return m_page.get(); }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnHelpInfo(HELPINFO*);
  BOOL OnToolTip(UINT id, NMHDR* notification, LRESULT* result);
  void DoDataExchange(CDataExchange*) override {}

 private:
  void fillGrid();
  void onRightClick(int row, int column);
  void addRow();
  void copyProperty();

  CxToolBar m_copyBar;
  CxToolBar m_helpBar;
  CMenu m_menu;
  bool m_popup = false;
  MObjPtr<IVeskAxis> m_pCLine;
  std::unique_ptr<CAxisPropertyDlg> m_page;
  CGridCtrl m_grid;

  DECLARE_MESSAGE_MAP()
};
