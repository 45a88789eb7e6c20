#include "dialogs/ReqSmallDialogs.h"

#include <cwchar>
#include <mutex>

#include "editor/ReqStrings.h"
#include "kyui/kyui_resources.h"

// Window styles the stand-in's headers do not name yet (the system's values).
#ifndef SS_ETCHEDHORZ
#define SS_ETCHEDHORZ 0x00000010L
#endif
#ifndef BS_MULTILINE
#define BS_MULTILINE 0x00002000L
#endif

void RegisterReqSmallDialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterStrings(kReqeditorModule, {{15,
                                            {L"Convert text to technical parameters?",
                                             L"Преобразовать текст в технические характеристики?",
                                             L"¿Convertir el texto en parámetros técnicos?"}}});
    const DWORD child = WS_CHILD | WS_VISIBLE;
    const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD button = child | WS_TABSTOP;
    const KyUiText ok(L"OK", L"ОК", L"Aceptar"), cancel(L"Cancel", L"Отмена", L"Cancelar");
    const std::wstring font = L"Microsoft Sans Serif";

    KyUiDialogTemplate frac;
    frac.id = IDD_REQ_FRACTION;
    frac.caption = KyUiText(L"Insert fraction", L"Вставить дробь", L"Insertar fracción");
    frac.cx = 151;
    frac.cy = 66;
    frac.font = font;
    frac.controls = {
        {KYUI_EDIT, IDC_REQ_UPPER, {}, 26, 5, 107, 14, edit},
        {KYUI_BUTTON, IDC_REQ_CHECK, {}, 11, 20, 9, 8, button | BS_AUTOCHECKBOX},
        {KYUI_STATIC, IDC_STATIC, {}, 24, 24, 112, 1, child | SS_ETCHEDHORZ},
        {KYUI_EDIT, IDC_REQ_LOWER, {}, 26, 31, 107, 14, edit},
        {KYUI_BUTTON, IDOK, ok, 54, 50, 46, 14, button | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDCANCEL, cancel, 103, 50, 46, 14, button},
    };
    kyUiRegisterDialog(kReqeditorModule, frac);

    KyUiDialogTemplate import;
    import.id = IDD_REQ_TEXT_IMPORT;
    import.caption = KyUiText(L"Text import", L"Импорт текста", L"Importación de texto");
    import.cx = 184;
    import.cy = 87;
    import.font = font;
    import.controls = {
        {KYUI_STATIC, IDC_REQ_QUESTION,
         KyUiText(L"Convert text to technical conditions?", L"Преобразовать текст в технические требования?",
                  L"¿Convertir el texto en condiciones técnicas?"),
         19, 12, 145, 20, child},
        {KYUI_BUTTON, IDC_REQ_CHECK,
         KyUiText(L"Remove source text after converting", L"Удалить исходный текст после преобразования",
                  L"Eliminar el texto de origen tras convertir"),
         19, 31, 152, 24, button | BS_AUTOCHECKBOX | BS_MULTILINE},
        {KYUI_BUTTON, IDYES, KyUiText(L"Yes", L"Да", L"Sí"), 11, 66, 50, 14, button | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDNO, KyUiText(L"No", L"Нет", L"No"), 67, 66, 50, 14, button},
        {KYUI_BUTTON, IDCANCEL, cancel, 123, 66, 50, 14, button},
    };
    kyUiRegisterDialog(kReqeditorModule, import);

    KyUiDialogTemplate column;
    column.id = IDD_REQ_COLUMN;
    column.caption = KyUiText(L"Column properties", L"Свойства столбца", L"Propiedades de la columna");
    column.cx = 129;
    column.cy = 63;
    column.font = font;
    column.controls = {
        {KYUI_STATIC, IDC_REQ_COLUMN_PICTURE, {}, 4, 4, 16, 16, child | SS_BITMAP, 0, 1048},
        {KYUI_STATIC, IDC_STATIC, KyUiText(L"Column width:", L"Ширина столбца:", L"Ancho de columna:"), 23, 10, 60, 8,
         child},
        {KYUI_EDIT, IDC_REQ_COLUMN_WIDTH, {}, 85, 8, 38, 12, edit | ES_NUMBER | ES_RIGHT},
        {KYUI_STATIC, IDC_STATIC, KyUiText(L"Name: ", L"Имя: ", L"Nombre: "), 4, 25, 38, 8, child},
        {KYUI_EDIT, IDC_REQ_COLUMN_NAME, {}, 43, 24, 80, 12, edit},
        {KYUI_BUTTON, IDOK, ok, 27, 41, 46, 14, button | BS_DEFPUSHBUTTON},
        {KYUI_BUTTON, IDCANCEL, cancel, 76, 41, 47, 14, button},
    };
    kyUiRegisterBitmap(kReqeditorModule, 1048, 16, 16);
    kyUiRegisterDialog(kReqeditorModule, column);
  });
}

CFracDlg::CFracDlg(CWnd* parent) : CDialog(IDD_REQ_FRACTION, parent) { RegisterReqSmallDialogs(); }

void CFracDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_REQ_UPPER, m_upper);
  DDX_Check(dx, IDC_REQ_CHECK, m_bar);
  DDX_Text(dx, IDC_REQ_LOWER, m_lower);
}

CImpTxtDlg::CImpTxtDlg(CWnd* parent) : CDialog(IDD_REQ_TEXT_IMPORT, parent) { RegisterReqSmallDialogs(); }

BOOL CImpTxtDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_requirements == 0) SetDlgItemText(IDC_REQ_QUESTION, ReqString(15).c_str());
  CheckDlgButton(IDC_REQ_CHECK, m_removeSource ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

BOOL CImpTxtDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO) {
    finish(LOWORD(wParam));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CImpTxtDlg::finish(int result) {
  m_removeSource = IsDlgButtonChecked(IDC_REQ_CHECK) == BST_CHECKED ? 1 : 0;
  EndDialog(result);
}

CColumnProperty::CColumnProperty(ReqColumnRecord& record, CWnd* parent)
    : CDialog(IDD_REQ_COLUMN, parent), m_record(record) {
  RegisterReqSmallDialogs();
}

BOOL CColumnProperty::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWnd* w = GetDlgItem(IDC_REQ_COLUMN_WIDTH)) w->SendMessage(EM_LIMITTEXT, 3, 0);
  if (CWnd* n = GetDlgItem(IDC_REQ_COLUMN_NAME)) n->SendMessage(EM_LIMITTEXT, 49, 0);
  SetDlgItemText(IDC_REQ_COLUMN_NAME, m_record.name);
  SetDlgItemText(IDC_REQ_COLUMN_WIDTH, std::to_wstring(m_record.width).c_str());
  return TRUE;
}

void CColumnProperty::OnOK() {
  CString name, width;
  GetDlgItemText(IDC_REQ_COLUMN_NAME, name);
  GetDlgItemText(IDC_REQ_COLUMN_WIDTH, width);
  std::wcsncpy(m_record.name, name.GetString(), 49);
  m_record.name[49] = 0;
  const int value = int(std::wcstol(width.Left(10).GetString(), nullptr, 10));
  if (value > 0) m_record.width = value;
  EndDialog(IDOK);
}
