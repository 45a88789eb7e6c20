// The editor dialog of requirement texts: the editor with its tool bars and menu bar and the buttons
// "Place", "OK" and "Cancel". Run modally, or created hidden and read back through OnOK.
#pragma once

#include <string>

#include "editor/CReqedit.h"
#include "editor/CRulerBar.h"
#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxToolBar.h"

inline constexpr UINT IDD_REQEDIT = 12000, IDC_REQEDIT_MAINBAR = 12010, IDC_REQEDIT_HELPBAR = 12011,
                      IDC_REQEDIT_NOTEBOOKBAR = 12012, IDC_REQEDIT_LINE = 12013, IDC_REQEDIT_EDITOR = 12014,
                      IDC_REQEDIT_PLACE = 12015, IDC_REQEDIT_RULER = 12016;

// The notebook of stock texts: parent, start path, flags and a record; its result.
typedef int (*RunNotebookFn)(CWnd* parent, const wchar_t* path, int flags, void* record);

class ReqeditDlg : public CxDialog {
 public:
  explicit ReqeditDlg(CWnd* parent = nullptr);
  ~ReqeditDlg() override;

  void SetText(const wchar_t* text, int mode, const TTLinkArray* links);
  void GetText(KyrStringW& text, TTLinkArray* links) const;
  void SetCaption(const wchar_t* caption, int kind);
  // The dialog from its template without showing it, for filling and reading back.
  BOOL CreateHidden(CWnd* parent = nullptr);
  // The notebook of stock texts; -1 when its module or export is missing.
  int RunNotebook();

  CReqedit m_editor;
  KyrStringW Text;
  KyrStringW Caption;
  CxToolBar m_mainBar, m_helpBar, m_notebookBar;
  CMenu m_menuBar;
  CToolTipCtrl m_tips;
  CRulerBar m_ruler;
  // "ReqeditDialog.RulerOn" as read on opening: any value other than 0 is on.
  uint32_t m_rulerOn = 1;
  int Result = 2;
  int TextMode = 0;
  int Kind = 0;
  int SelectedItem = -1;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnHelpCall() override;
  void Place();
  // Closing by the close box or "Close": asks to keep the corrections when there are some.
  void CloseAsked();
  // Places the bars, buttons and editor in the client area (pixels).
  void Layout();
  // Shows or hides the ruler, with the check of "&Ruler" in the View menu.
  void ShowRuler(bool on);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The editor's own commands; false for one it does not know.
  bool editorCommand(UINT id);
  void readBack();
};
