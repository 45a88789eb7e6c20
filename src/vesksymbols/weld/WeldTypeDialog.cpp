// The weld-type dialog.
#include "weld/WeldTypeDialog.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "module/VeskSymbols.h"

namespace {
constexpr DWORD kProductNoStandardHelp = 0x4000000;
constexpr UINT kPictureLineShown = 309;
constexpr UINT kPictureLineHidden = 654;
}  // namespace

BEGIN_MESSAGE_MAP(CWeldTypeDialog, CDialog)
  ON_WM_HELPINFO()
  ON_COMMAND_RANGE(CWeldTypeDialog::kCmdFirstType, CWeldTypeDialog::kCmdLastType, &CWeldTypeDialog::OnType)
  ON_COMMAND(CWeldTypeDialog::kCmdHelp, &CWeldTypeDialog::OnHelp)
  ON_COMMAND(CWeldTypeDialog::kCmdSides, &CWeldTypeDialog::OnSides)
  ON_COMMAND(CWeldTypeDialog::kCmdOptions, &CWeldTypeDialog::OnOptions)
  ON_COMMAND(CWeldTypeDialog::kCmdGost, &CWeldTypeDialog::OnGost)
  ON_COMMAND(CWeldTypeDialog::kCmdBaseLine, &CWeldTypeDialog::OnBaseLine)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CWeldTypeDialog::OnToolTipText)
END_MESSAGE_MAP()

CWeldTypeDialog::CWeldTypeDialog(IKyObject* weld, CWnd* parent) : CDialog(IDD, parent), m_weld(weld) {
  if (m_weld) {
    m_savedType = m_weld->GetWeldType();
    m_weld->GetHatchSides(m_savedSides);
  }
}

BOOL CWeldTypeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_typeBar.Create(this, kTypeBar, 0xE800, FALSE);
  for (UINT command = kCmdFirstType; command <= kCmdLastType; ++command) m_typeBar.AddButton(command, command - kCmdFirstType);
  m_typeBar.UpdatePosition(0);
  m_toolBar.Create(this, kToolBar, 0xE800, FALSE);
  m_toolBar.AddButton(kCmdHelp, 0);
  IKyDbObject* host = m_weld ? m_weld->getDbObject() : nullptr;
  const DWORD hostFlags = host ? host->getState() : 1;
  if (hostFlags & (0x2 | 0x400)) {
    m_toolBar.AddButton(kCmdOptions, 72);
    if (!gpKyContext || !(gpKyContext->getProductFlags() & kProductNoStandardHelp)) m_toolBar.AddButton(kCmdGost, 73);
  }
  m_toolBar.AddSeparator();
  m_toolBar.AddButton(kCmdSides, 143);
  const bool visible = m_weld && m_weld->GetBaseLineVisibility();
  m_toolBar.AddButton(kCmdBaseLine, visible ? kPictureLineShown : kPictureLineHidden);
  m_toolBar.UpdatePosition(0);
  showPressed();
  if (gpKyContext) {
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(gpKyContext->getSmallIcon()));
    gpKyContext->DialogOpened(nullptr);
  }
  return TRUE;
}

void CWeldTypeDialog::showPressed() {
  const int32_t type = m_weld ? m_weld->GetWeldType() : 0;
  for (UINT command = kCmdFirstType; command <= kCmdLastType; ++command)
    if (const CxToolBar::Button* b = m_typeBar.FindButton(command))
      if (b->window) b->window->SetCheck(int32_t(command - kCmdFirstType + 1) == type ? 1 : 0);
  if (const CxToolBar::Button* b = m_toolBar.FindButton(kCmdBaseLine))
    if (b->window) b->window->SetCheck(m_weld && m_weld->GetBaseLineVisibility() ? 1 : 0);
}

void CWeldTypeDialog::refresh() {
  if (IKyDbObject* host = m_weld ? m_weld->getDbObject() : nullptr) host->update();
}

void CWeldTypeDialog::OnType(UINT command) {
  if (!m_weld) return;
  m_weld->SetWeldType(int32_t(command - kCmdFirstType + 1));
  showPressed();
  refresh();
}

void CWeldTypeDialog::OnSides() {
  if (!m_weld) return;
  KyWeldSides sides;
  m_weld->GetHatchSides(sides);
  for (uint32_t& s : sides) s = 1 - s;
  m_weld->SetHatchSides(sides);
  refresh();
}

void CWeldTypeDialog::OnBaseLine() {
  if (!m_weld) return;
  m_weld->SetBaseLineVisibility(!m_weld->GetBaseLineVisibility());
  refresh();
  showPressed();
}

void CWeldTypeDialog::OnCancel() {
  if (m_weld) {
    m_weld->SetWeldType(m_savedType);
    m_weld->SetHatchSides(m_savedSides);
    refresh();
  }
  CDialog::OnCancel();
}

void CWeldTypeDialog::OnOptions() { KyOpenParamDialog(this, L"9003"); }

void CWeldTypeDialog::OnHelp() {
  if (gpKyContext) gpKyContext->Help(L"KYR_HELP_WELDSEAM", GetSafeHwnd());
}

void CWeldTypeDialog::OnGost() {
  if (gpKyContext) gpKyContext->Help(L"KYR_GOST_WELDSEAM", GetSafeHwnd());
}

BOOL CWeldTypeDialog::OnHelpInfo(HELPINFO*) {
  OnHelp();
  return TRUE;
}

BOOL CWeldTypeDialog::OnToolTipText(UINT, NMHDR* notification, LRESULT*) {
  auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(notification);
  if (!tip || tip->hdr.idFrom == 0) return FALSE;
  const UINT id = UINT(tip->hdr.idFrom);
  KyrStringW text;
  if (id >= kCmdFirstType && id <= kCmdLastType)
    text = WeldTypeName(int32_t(id));
  else
    text = LS(id == kCmdHelp ? 15326 : id == kCmdSides ? 15330 : id == kCmdOptions ? 15341 : id == kCmdGost ? 15344
                                                                                    : id == kCmdBaseLine ? 59047 : id);
  lstrcpynW(tip->szText, text.c_str(), 80);
  return TRUE;
}

HRESULT RunWeldTypeDialog(IKyObject* weld) {
  KyUiResourceScope scope(kVeskSymbolsModule);
  CWeldTypeDialog dialog(weld, nullptr);
  return dialog.DoModal() == IDOK ? S_OK : S_FALSE;
}

void RegisterWeldTypeDialog() {
  KyUiDialogTemplate t;
  t.id = CWeldTypeDialog::IDD;
  t.caption = KyUiText(L"Weld seams", L"Сварные швы", L"Cordones de soldadura");
  t.cx = 204;
  t.cy = 105;
  t.font = L"Microsoft Sans Serif";
  t.fontSize = 8;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  t.controls = {
      {KYUI_BUTTON, CWeldTypeDialog::kTypeGroup, KyUiText(L"Weld seam types", L"Типы сварных швов", L"Tipos de cordón"), 4, 2, 196, 73,
       child | BS_GROUPBOX},
      {KYUI_STATIC, CWeldTypeDialog::kTypeBar, {}, 14, 15, 175, 54, child},
      {KYUI_STATIC, CWeldTypeDialog::kToolBar, {}, 4, 84, 88, 15, child},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 96, 84, 50, 15, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 150, 84, 50, 15, child | WS_TABSTOP | BS_PUSHBUTTON},
  };
  kyUiRegisterDialog(kVeskSymbolsModule, std::move(t));
}
