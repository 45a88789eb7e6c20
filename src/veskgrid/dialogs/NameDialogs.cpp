// The construction lines' name dialogs. Input errors never show a message: the dialog stays open.
#include "dialogs/NameDialogs.h"

#include "dialogs/GridToolBars.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "lines/GridStrings.h"
#include "naming/NamingRangeCache.h"

namespace {
constexpr wchar_t kAxisParamGroup[] = L"18038";
constexpr wchar_t kPointerParamGroup[] = L"18039";
constexpr UINT kIndexImage = 5;

KyrStringW nextName(const KyrStringW& name) {
  KyrStringW out;
  NamingRangeCache::instance().getNextName(name, out);
  return out;
}
}  // namespace

BEGIN_MESSAGE_MAP(GridNameDialog, CDialog)
  ON_WM_HELPINFO()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &GridNameDialog::OnToolTip)
END_MESSAGE_MAP()

GridNameDialog::GridNameDialog(UINT templateId, CWnd* parent, const wchar_t* helpTopic, const wchar_t* paramGroup)
    : CDialog(templateId, parent), m_helpTopic(helpTopic), m_paramGroup(paramGroup) {
  RegisterGridDialogs();
}

void GridNameDialog::InitFurniture(UINT helpPlaceholder, UINT indexPlaceholder, UINT nameEdit) {
  m_nameEdit = nameEdit;
  m_nameField.SubclassDlgItem(nameEdit, this);
  GridDialogOpened(this);
  DialogToolBar(this, m_helpBar, kGridHelpToolBar, helpPlaceholder);
  SingleButtonToolBar(this, m_indexBar, kGridIndexToolBar, indexPlaceholder, kGridCmdIndexC, kIndexImage);
  LayoutBottomRow(this, true, helpPlaceholder);
}

BOOL GridNameDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kGridCmdOptions:
      KyOpenParamDialog(this, m_paramGroup);
      break;
    case kGridCmdGost:
      if (gpKyContext) gpKyContext->Help(L"KYR_GOST_AXIS", nullptr);
      break;
    case kGridCmdHelp:
      if (gpKyContext) gpKyContext->Help(m_helpTopic, nullptr);
      break;
    case kGridCmdIndexC:
      AppendIndexLetter();
      break;
    default:
      break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL GridNameDialog::OnHelpInfo(HELPINFO*) {
  if (gpKyContext) gpKyContext->Help(m_helpTopic, nullptr);
  return TRUE;
}

BOOL GridNameDialog::OnToolTip(UINT id, NMHDR* notification, LRESULT* result) {
  return ToolTipText(id, notification, result);
}

void GridNameDialog::OnCancel() {
  GridDialogClosed();
  EndDialog(IDCANCEL);
}

KyrStringW GridNameDialog::NameText() const { return m_nameField.m_hWnd ? m_nameField.GetText() : KyrStringW(); }

void GridNameDialog::SelectName(const wchar_t* text) {
  if (!m_nameField.m_hWnd) return;
  if (text) m_nameField.SetText(text);
  m_nameField.SetSel(0, -1);
  GotoDlgCtrl(&m_nameField);
}

void GridNameDialog::AppendIndexLetter() {
  if (!m_nameField.m_hWnd) return;
  const long end = m_nameField.GetTextLength();
  m_nameField.SetSel(end, end);
  m_nameField.ReplaceSel(L"\u0441");
  GotoDlgCtrl(&m_nameField);
}

// ---- NextMarkerDlg ----

NextMarkerDlg::NextMarkerDlg(IVeskAxis* axis, CWnd* parent)
    : GridNameDialog(IDD_NEXT_MARKER, parent, L"KYR_HELP_AXISMARKER_DLG", kAxisParamGroup) {
  void* part = nullptr;
  if (axis && SUCCEEDED(axis->QueryInterface(IID_IVeskAxis, &part))) m_axis.Attach(static_cast<IVeskAxis*>(part));
}

BOOL NextMarkerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitFurniture(2116, 2164, IDC_MARKER_NAME);
  const int n = m_axis ? m_axis->getMarkersCount() : 0;
  SelectName(nextName(n > 0 ? m_axis->getMarker(n - 1) : KyrStringW()).c_str());
  return FALSE;
}

void NextMarkerDlg::OnOK() {
  const KyrStringW name = NameText();
  if (name.IsEmpty() || !m_axis) {
    SelectName(nullptr);
    return;
  }
  if (!m_axis->addMarker(name.c_str())) return;
  if (m_axis->getMarkersCount() < 3) {
    SelectName(nextName(name).c_str());
    return;
  }
  GridDialogClosed();
  EndDialog(IDOK);
}

INT_PTR RunNextMarkerDlg(IVeskAxis* axis) {
  KyUiResourceScope scope(kGridModule);
  NextMarkerDlg dlg(axis);
  return dlg.DoModal();
}

// ---- NameDlg and CLineRenameDlg ----

NameDlg::NameDlg(UINT templateId, CWnd* parent, const wchar_t* helpTopic)
    : GridNameDialog(templateId, parent, helpTopic, kAxisParamGroup),
      m_name(NamingRangeCache::instance().getRange(chunk_naming_type_digits, KyrStringW())->firstName()) {}

BOOL NameDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitFurniture(2116, 2165, IDC_AXIS_NAME);
  SelectName(m_name.c_str());
  return FALSE;
}

void NameDlg::OnOK() {
  m_name = NameText();
  NamingRangeCache::registerName(m_name);
  GridDialogClosed();
  EndDialog(IDOK);
}

CLineRenameDlg::CLineRenameDlg(CWnd* parent) : NameDlg(IDD_CLINE_RENAME, parent, L"KYR_HELP_AXISRENAME_DLG") {}

BOOL CLineRenameDlg::OnInitDialog() {
  const BOOL result = NameDlg::OnInitDialog();
  if (m_renameMode == rename_mode_inc) CheckDlgButton(IDC_ASCENDING, BST_CHECKED);
  else if (m_renameMode == rename_mode_dec) CheckDlgButton(IDC_ASCENDING, BST_UNCHECKED);
  else KYR_TRACE_E(E_INVALIDARG, L"Unknown rename mode");
  return result;
}

void CLineRenameDlg::OnOK() {
  m_renameMode = IsDlgButtonChecked(IDC_ASCENDING) == BST_CHECKED ? rename_mode_inc : rename_mode_dec;
  NameDlg::OnOK();
}

// ---- CAxisOrientDlg ----

CAxisOrientDlg::CAxisOrientDlg(IVeskEntityCLOrient* pointer, CWnd* parent)
    : GridNameDialog(IDD_AXIS_ORIENT, parent, L"KYR_HELP_AXISSIDE", kPointerParamGroup), m_pOrient(pointer) {}

BOOL CAxisOrientDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitFurniture(2172, 2171, IDC_POINTER_NAME);
  const bool autoName = m_pOrient && m_pOrient->IsAutoName();
  SetDlgItemText(IDC_POINTER_NAME, m_pOrient ? m_pOrient->GetName() : L"");
  CheckDlgButton(IDC_AUTONAME, autoName ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* edit = GetDlgItem(IDC_POINTER_NAME)) edit->EnableWindow(!autoName);
  return TRUE;
}

BOOL CAxisOrientDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_AUTONAME)
    if (CWnd* edit = GetDlgItem(IDC_POINTER_NAME)) edit->EnableWindow(IsDlgButtonChecked(IDC_AUTONAME) != BST_CHECKED);
  return GridNameDialog::OnCommand(wParam, lParam);
}

void CAxisOrientDlg::OnOK() {
  if (!m_pOrient || !m_pOrient->SetName(NameText().c_str(), true)) return;
  m_pOrient->SetAutoName(IsDlgButtonChecked(IDC_AUTONAME) == BST_CHECKED);
  GridDialogClosed();
  EndDialog(IDOK);
}
