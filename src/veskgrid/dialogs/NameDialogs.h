// The small name dialogs of construction lines: further marker names of an axis, the renaming of
// axes, and the name of an orientation pointer.
#pragma once

#include "axes/VeskEntityInterfaces.h"
#include "kyrnctl/CxFtEdit.h"
#include "kyrnctl/CxToolBar.h"
#include "kyui/kyui.h"

enum GridDialogId : UINT {
  IDD_NEXT_MARKER = 2085,
  IDD_CLINE_RENAME = 2081,
  IDD_AXIS_ORIENT = 2115,
  IDC_MARKER_NAME = 2193,
  IDC_AXIS_NAME = 2110,
  IDC_ASCENDING = 2114,
  IDC_POINTER_NAME = 2170,
  IDC_AUTONAME = 2234,
};

// Registers the module's dialog templates (once).
void RegisterGridDialogs();

// Common to the module's name dialogs: the help tool bar, the index-letter button, the commands of
// both, tool tips and F1.
class GridNameDialog : public CDialog {
 public:
  GridNameDialog(UINT templateId, CWnd* parent, const wchar_t* helpTopic, const wchar_t* paramGroup);
  CxToolBar& HelpToolBar() { return m_helpBar; }

 protected:
  // Tool bars over the two placeholders, the icon and the open notice, the bottom row.
  void InitFurniture(UINT helpPlaceholder, UINT indexPlaceholder, UINT nameEdit);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnHelpInfo(HELPINFO*);
  BOOL OnToolTip(UINT id, NMHDR* notification, LRESULT* result);
  void OnCancel() override;
  void DoDataExchange(CDataExchange*) override {}
  // The name edit's text.
  KyrStringW NameText() const;
  void SelectName(const wchar_t* text);
  // Puts the index letter at the end of the name and gives the name the focus.
  void AppendIndexLetter();

  CxToolBar m_helpBar;
  CxToolBar m_indexBar;
  // The formatted edit on the template's rich-edit name control.
  CxFtEdit m_nameField;
  UINT m_nameEdit = 0;
  const wchar_t* m_helpTopic;
  const wchar_t* m_paramGroup;

  DECLARE_MESSAGE_MAP()
};

// Further marker names for one axis, up to three; each accepted name goes to the axis at once.
class NextMarkerDlg : public GridNameDialog {
 public:
  explicit NextMarkerDlg(IVeskAxis* axis, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  MObjPtr<IVeskAxis> m_axis;
};

// A name, for the dialogs that only ask for one.
class NameDlg : public GridNameDialog {
 public:
  NameDlg(UINT templateId, CWnd* parent, const wchar_t* helpTopic);
  KyrStringW GetName() const { return m_name; }
  void SetName(const KyrStringW& name) { m_name = name; }
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  KyrStringW m_name;
};

enum rename_mode { rename_mode_inc = 0, rename_mode_dec = 1 };

class CLineRenameDlg : public NameDlg {
 public:
  explicit CLineRenameDlg(CWnd* parent = nullptr);
  int GetRenameMode() const { return m_renameMode; }
  void SetRenameMode(int mode) { m_renameMode = mode; }
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_renameMode = rename_mode_inc;
};

// The name and auto naming of an orientation pointer (not counted: the caller keeps it alive).
class CAxisOrientDlg : public GridNameDialog {
 public:
  explicit CAxisOrientDlg(IVeskEntityCLOrient* pointer, CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  IVeskEntityCLOrient* m_pOrient;
};

// Runs the next-marker dialog on the axis under the module's resources.
INT_PTR RunNextMarkerDlg(IVeskAxis* axis);
