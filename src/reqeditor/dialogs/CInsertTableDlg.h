// "Insert table": the name, column count and row count of a new table of the notebook.
#pragma once

#include "kyui/kyui_dialog.h"

inline constexpr UINT IDD_REQ_INSERT_TABLE = 18;
inline constexpr int IDC_REQ_TABLE_NAME = 12054, IDC_REQ_TABLE_COLUMNS = 32954, IDC_REQ_TABLE_ROWS = 12057;

class CInsertTableDlg : public CDialog {
 public:
  explicit CInsertTableDlg(CWnd* parent = nullptr);

  CString m_name;
  int m_columns = 2;
  int m_rows = 5;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// The module's small dialog templates.
void RegisterReqDialogs();
