#include "dialogs/CInsertTableDlg.h"

#include <mutex>

#include "editor/ReqStrings.h"
#include "kyui/kyui_resources.h"

void RegisterReqDialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(kReqeditorModule, {{57680, {L"New table", L"Новая таблица", L"Nueva tabla"}}});
    const DWORD child = WS_CHILD | WS_VISIBLE;
    const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    KyUiDialogTemplate table;
    table.id = IDD_REQ_INSERT_TABLE;
    table.caption = KyUiText(L"Insert table", L"Вставить таблицу", L"Insertar tabla");
    table.cx = 145;
    table.cy = 105;
    table.font = L"Microsoft Sans Serif";
    table.controls = {
        {KYUI_STATIC, IDC_STATIC, KyUiText(L"Table name", L"Имя таблицы", L"Nombre de la tabla"), 7, 4, 131, 8, child},
        {KYUI_EDIT, IDC_REQ_TABLE_NAME, {}, 7, 17, 131, 14, edit},
        {KYUI_STATIC, IDC_STATIC, KyUiText(L"Column count", L"Число столбцов", L"Número de columnas"), 7, 40, 80, 8,
         child},
        {KYUI_EDIT, IDC_REQ_TABLE_COLUMNS, {}, 90, 37, 48, 14, edit | ES_NUMBER},
        {KYUI_STATIC, IDC_STATIC, KyUiText(L"Row count", L"Число строк", L"Número de filas"), 7, 59, 80, 8, child},
        {KYUI_EDIT, IDC_REQ_TABLE_ROWS, {}, 90, 56, 48, 14, edit | ES_NUMBER},
        {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 31, 84, 50, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 88, 84, 50, 14, child | WS_TABSTOP},
    };
    kyUiRegisterDialog(kReqeditorModule, table);
  });
}

CInsertTableDlg::CInsertTableDlg(CWnd* parent) : CDialog(IDD_REQ_INSERT_TABLE, parent) {
  RegisterReqDialogs();
  m_name = ReqString(57680).c_str();
}

void CInsertTableDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_REQ_TABLE_NAME, m_name);
  DDX_Text(dx, IDC_REQ_TABLE_COLUMNS, m_columns);
  DDV_MinMaxInt(dx, m_columns, 1, 1000);
  DDX_Text(dx, IDC_REQ_TABLE_ROWS, m_rows);
  DDV_MinMaxInt(dx, m_rows, 1, 10000);
}
