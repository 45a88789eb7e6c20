// The bars' deferred refresh, the value dialog and the bar's texts.
#include "kyRodUpdater.h"
#include "kyRodGrips.h"

#include "kyRod.h"
#include "kyRodResources.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_layout.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfResources.h"

namespace {
VeskRodUpdater* g_updater = nullptr;
constexpr COLORREF kInvalidTextColor = RGB(250, 0, 0);
}  // namespace

// ---- the updater ----

VeskRodUpdater::VeskRodUpdater() {
  if (gpKyContext) gpKyContext->AttachEventsSink(this, 0, nullptr);
}

VeskRodUpdater::~VeskRodUpdater() {
  if (gpKyContext) gpKyContext->DetachEventsSink(this, 0);
}

void VeskRodUpdater::Add(const kyrWorkID& id) {
  for (const kyrWorkID& pending : m_pending)
    if (pending == id) return;
  m_pending.Add(id);
}

HRESULT VeskRodUpdater::onCommandFinished() {
  if (m_pending.IsEmpty()) return S_FALSE;
  const kyrWorkIDArray pending = m_pending;
  m_pending.RemoveAll();
  for (const kyrWorkID& id : pending) {
    MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
    IVeskRodPtr rod(object.p);
    if (rod) rod->onUpdate();
  }
  return S_OK;
}

VeskRodUpdater& GetRodUpdater() {
  if (!g_updater) g_updater = new VeskRodUpdater();
  return *g_updater;
}

void DestroyRodUpdater() {
  delete g_updater;
  g_updater = nullptr;
}

// ---- the value dialog ----

BEGIN_MESSAGE_MAP(CDoubleValue, CDialog)
  ON_EN_CHANGE(IDC_ROD_VALUE_EDIT, &CDoubleValue::OnChangeValue)
END_MESSAGE_MAP()

CDoubleValue::CDoubleValue(CWnd* parent) : CDialog(IDD_ROD_DOUBLE_VALUE, parent) {}

BOOL CDoubleValue::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_ROD_VALUE_LABEL, m_sLabel.c_str());
  const KyrStringW start = m_sValue;
  m_edit.SubclassDlgItem(IDC_ROD_VALUE_EDIT, this);
  // The field's own value check stays off: the dialog colours the text by the rod's own parser.
  m_edit.SetFormatSwitch(kyFtCheckValue, false);
  m_edit.SetText(start.c_str());
  m_sValue = start;
  OnChangeValue();
  kyrDialogLayout().Register(this, IDD_ROD_DOUBLE_VALUE, TRUE, TRUE, 1, FALSE, 0);
  if (CWnd* edit = GetDlgItem(IDC_ROD_VALUE_EDIT)) {
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, LPARAM(m_sValue.GetLength()));
  }
  return FALSE;
}

void CDoubleValue::OnChangeValue() {
  if (!m_edit.m_hWnd) return;
  m_sValue = m_edit.GetText();
  double value = 0.0;
  m_bValid = ParseRodLengthText(m_sValue, value) == S_OK;
  m_textColor = m_bValid ? 0 : kInvalidTextColor;
  CHARFORMATW format;
  format.dwMask = CFM_COLOR;
  format.dwEffects = m_bValid ? 0x44000000 : 0x04000000;  // automatic colour, or the red one
  format.crTextColor = m_bValid ? 0 : kInvalidTextColor;
  // Recolouring is no change of the text: it must not come back here.
  const DWORD mask = m_edit.SetEventMask(m_edit.GetEventMask() & ~ENM_CHANGE);
  m_edit.SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  m_edit.SetEventMask(mask);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_bValid);
}

HRESULT VeskRod::RunValueDialog(const KyrStringW& label, KyrStringW& value) {
  RegisterRodResources();
  KyUiResourceScope resources(kRFModule);
  CDoubleValue dialog;
  dialog.m_bValid = FALSE;
  dialog.m_sLabel = label;
  dialog.m_sValue = value;
  if (dialog.DoModal() == IDOK && dialog.m_bValid) {
    value = dialog.m_sValue;
    return S_OK;
  }
  return S_FALSE;
}

// ---- texts ----

void RegisterRodResources() {
  kyUiRegisterStrings(
      kRFModule,
      {{IDS_ROD_VIEW_CONTOUR, KyUiText(L"contour", L"Контур")},
       {IDS_ROD_VIEW_FILLED, KyUiText(L"filled", L"Заливка")},
       {IDS_ROD_VIEW_LINEAR, KyUiText(L"linear", L"Линия")},
       {IDS_ROD_VIEW_SKETCH, KyUiText(L"sketch", L"Эскиз")},
       {IDS_ROD_VIEW_CONTOUR_NO_AXIS, KyUiText(L"contour without axis", L"Контур без осевой")},
       {IDS_ROD_MENU_MODEL_VIEW, KyUiText(L"Specify model view", L"Указать вид модели")},
       {IDS_ROD_MENU_SET_SKETCH, KyUiText(L"Specify sketch view", L"Указать эскизный вид")},
       {IDS_ROD_MENU_DROP_SKETCH, KyUiText(L"Drop sketch view", L"Удалить эскизный вид")},
       {IDS_ROD_KNOT_RADIUS_LABEL, KyUiText(L"Conjugation radius at vertex %i", L"Радиус сопряжения в вершине %i")}});
  KyUiDialogTemplate dialog;
  dialog.id = IDD_ROD_DOUBLE_VALUE;
  dialog.caption = KyUiText(L"Bending radius", L"Радиус гиба");
  dialog.cx = 158;
  dialog.cy = 46;
  dialog.controls = {
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"OK"), 47, 25, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена"), 101, 25, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
      {KYUI_STATIC, IDC_ROD_VALUE_LABEL, KyUiText(L""), 7, 7, 64, 11},
      {KYUI_RICHEDIT, IDC_ROD_VALUE_EDIT, KyUiText(L""), 74, 7, 75, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER}};
  kyUiRegisterDialog(kRFModule, dialog);
  RegisterRodPropertyTexts();
  RegisterRodGripTexts();
  RegisterFrameTexts();
}
