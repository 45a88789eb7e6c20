// The fraction, text-import and column-properties dialogs of the editor and the notebook.
#pragma once

#include "kyui/kyui_dialog.h"

inline constexpr UINT IDD_REQ_FRACTION = 1, IDD_REQ_TEXT_IMPORT = 7, IDD_REQ_COLUMN = 2;
inline constexpr int IDC_REQ_UPPER = 12054, IDC_REQ_LOWER = 12057, IDC_REQ_CHECK = 32923, IDC_REQ_QUESTION = 32975,
                     IDC_REQ_COLUMN_NAME = 1036, IDC_REQ_COLUMN_WIDTH = 1038, IDC_REQ_COLUMN_PICTURE = 1039;

// "Insert fraction": upper and lower texts, with a bar between them when asked.
class CFracDlg : public CDialog {
 public:
  explicit CFracDlg(CWnd* parent = nullptr);
  CString m_upper, m_lower;
  int m_bar = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// "Text import": 6 Yes, 7 No, 2 Cancel; the check box says whether the source texts go.
class CImpTxtDlg : public CDialog {
 public:
  explicit CImpTxtDlg(CWnd* parent = nullptr);
  int m_removeSource = 0;
  int m_requirements = 1;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { finish(IDYES); }
  void OnCancel() override { finish(IDCANCEL); }

 private:
  void finish(int result);
};

struct ReqColumnRecord {
  wchar_t name[50] = {};
  int width = 0;
};

// "Column properties": a column's name and width; a width that is empty or not above 0 keeps the old.
class CColumnProperty : public CDialog {
 public:
  CColumnProperty(ReqColumnRecord& record, CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  ReqColumnRecord& m_record;
};

void RegisterReqSmallDialogs();
