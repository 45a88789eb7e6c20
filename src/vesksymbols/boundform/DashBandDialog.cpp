// The bound form's dialog.
#include "boundform/DashBandDialog.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "module/VeskSymbols.h"

namespace {
constexpr DWORD kProductNoStandardHelp = 0x4000000;
}  // namespace

BEGIN_MESSAGE_MAP(CDashBandDialog, CDialog)
  ON_WM_HELPINFO()
  ON_COMMAND_RANGE(15312, 15324, &CDashBandDialog::OnType)
  ON_COMMAND(CDashBandDialog::kCmdSide, &CDashBandDialog::OnSide)
  ON_COMMAND(CDashBandDialog::kCmdHelp, &CDashBandDialog::OnHelp)
  ON_COMMAND(CDashBandDialog::kCmdOptions, &CDashBandDialog::OnOptions)
  ON_COMMAND(CDashBandDialog::kCmdGost, &CDashBandDialog::OnGost)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CDashBandDialog::OnToolTipText)
END_MESSAGE_MAP()

CDashBandDialog::CDashBandDialog(IKyBoundForm* form, CWnd* parent) : CDialog(IDD, parent), m_form(form) {
  if (m_form) {
    m_form->GetParams(m_current);
    m_form->GetParams(m_saved);
  }
}

BOOL CDashBandDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_typeBar.Create(this, kTypeBar, 0xE800, FALSE);
  for (int k = 0; k < 5; ++k) m_typeBar.AddButton(kTypeCommands[k], UINT(k));
  m_typeBar.UpdatePosition(0);
  m_toolBar.Create(this, kToolBar, 0xE800, FALSE);
  m_toolBar.AddButton(kCmdHelp, 0);
  IKyDbObject* host = m_form ? m_form->getDbObject() : nullptr;
  const DWORD hostFlags = host ? host->getState() : 1;
  if (hostFlags & (0x2 | 0x400)) {
    m_toolBar.AddButton(kCmdOptions, 72);
    if (!gpKyContext || !(gpKyContext->getProductFlags() & kProductNoStandardHelp)) m_toolBar.AddButton(kCmdGost, 73);
  }
  m_toolBar.AddSeparator();
  m_toolBar.AddButton(kCmdSide, 143);
  m_toolBar.UpdatePosition(0);
  showPressed();
  if (gpKyContext) {
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));
    gpKyContext->DialogOpened(nullptr);
  }
  return TRUE;
}

// The pressed type button and the side button as the current record says.
void CDashBandDialog::showPressed() {
  for (int k = 0; k < 5; ++k)
    if (const CxToolBar::Button* b = m_typeBar.FindButton(kTypeCommands[k]))
      if (b->window) b->window->SetCheck(m_current.nType == k + 1 ? 1 : 0);
  if (const CxToolBar::Button* b = m_toolBar.FindButton(kCmdSide))
    if (b->window) b->window->SetCheck(m_current.nSide != 0 ? 1 : 0);
}

void CDashBandDialog::apply(const KyBoundFormParams& record) {
  if (!m_form) return;
  m_form->SetType(record.nType);
  m_form->SetSide(record.nSide);
  if (IKyDbObject* host = m_form->getDbObject()) host->update();
}

void CDashBandDialog::OnType(UINT command) {
  for (int k = 0; k < 5; ++k)
    if (kTypeCommands[k] == command) m_current.nType = k + 1;
  showPressed();
  apply(m_current);
}

void CDashBandDialog::OnSide() {
  m_current.nSide = 1 - m_current.nSide;
  showPressed();
  apply(m_current);
}

void CDashBandDialog::OnOK() {
  apply(m_current);
  CDialog::OnOK();
}

void CDashBandDialog::OnCancel() {
  apply(m_saved);
  CDialog::OnCancel();
}

void CDashBandDialog::OnOptions() {
  static const wchar_t* const kGroups[] = {L"9004", L"9005", L"9006", L"9007", L"9008"};
  const int type = m_current.nType;
  KyOpenParamDialog(this, type >= 1 && type <= 5 ? kGroups[type - 1] : L"9002");
}

void CDashBandDialog::OnHelp() {
  if (gpKyContext) gpKyContext->Help(L"KYR_HELP_BOUNDFORM", GetSafeHwnd());
}

void CDashBandDialog::OnGost() {
  if (gpKyContext) gpKyContext->Help(L"KYR_GOST_BOUNDFORM", GetSafeHwnd());
}

BOOL CDashBandDialog::OnHelpInfo(HELPINFO*) {
  OnHelp();
  return TRUE;
}

BOOL CDashBandDialog::OnToolTipText(UINT, NMHDR* notification, LRESULT*) {
  auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(notification);
  if (!tip || tip->hdr.idFrom == 0) return FALSE;
  const KyrStringW text = LS(UINT(tip->hdr.idFrom));
  lstrcpynW(tip->szText, text.c_str(), 80);
  return TRUE;
}

HRESULT RunDashBandDialog(IKyBoundForm* form) {
  KyUiResourceScope scope(kVeskSymbolsModule);
  CDashBandDialog dialog(form, nullptr);
  return dialog.DoModal() == IDOK ? S_OK : S_FALSE;
}

void RegisterDashBandDialog() {
  kyUiRegisterStrings(kVeskSymbolsModule, {{15326, KyUiText(L"Help", L"Справка", L"Ayuda")},
                                           {15330, KyUiText(L"Hatch side", L"Сторона штриховки", L"Lado del rayado")},
                                           {15341, KyUiText(L"Options", L"Параметры", L"Opciones")},
                                           {15344, KyUiText(L"GOST", L"ГОСТ", L"GOST")}});
  KyUiDialogTemplate t;
  t.id = CDashBandDialog::IDD;
  t.caption = KyUiText(L"Boundary forms", L"Граничные формы", L"Formas de contorno");
  t.cx = 188;
  t.cy = 63;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  t.controls = {
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 80, 45, 50, 15, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 135, 45, 50, 15, child | WS_TABSTOP | BS_PUSHBUTTON},
      {KYUI_BUTTON, CDashBandDialog::kTypeGroup, KyUiText(L"Boundary form types", L"Типы граничных форм", L"Tipos de forma de contorno"),
       6, 3, 180, 33, child | BS_GROUPBOX},
      {KYUI_STATIC, CDashBandDialog::kTypeBar, {}, 14, 16, 163, 15, child},
      {KYUI_STATIC, CDashBandDialog::kToolBar, {}, 4, 46, 72, 14, child},
  };
  kyUiRegisterDialog(kVeskSymbolsModule, std::move(t));
}
