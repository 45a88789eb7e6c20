// The frame of the array pages, the rectangular page and the stairs page.
#include <cmath>
#include <string>

#include "dialogs/ArrayDlg.h"
#include "dialogs/NumericText.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyui/kyui_layout.h"
#include "kyui/kyui_richedit.h"
#include "module/ArraysResources.h"

namespace {
constexpr double kZeroStep = 0.0001;
constexpr COLORREF kRed = RGB(255, 0, 0);
// What QuantityColour answers for the automatic colour or a missing field.
constexpr COLORREF kNoColour = 0xFFFFFFFF;

std::wstring numberText(double v) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%.10g", v);
  return text;
}

// Automatic colour for digits only, red otherwise, over the whole text, between the converter's two
// update calls.
void paintQuantity(CxFtEdit& field, IKyTextConverter* converter) {
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof(cf);
  cf.dwMask = CFM_COLOR;
  const bool passes = IsQuantityText(std::wstring(field.GetText().c_str()));
  cf.dwEffects = passes ? CFE_AUTOCOLOR : 0;
  cf.crTextColor = passes ? 0 : kRed;
  if (converter) converter->BeginUpdate();
  long start = 0, end = 0;
  field.GetSel(start, end);
  field.SetSel(0, -1);
  field.SetSelectionCharFormat(cf);
  field.SetSel(start, end);
  if (converter) converter->EndUpdate(false);
}

int readNumber(IKyrSettingsStore* reg, const wchar_t* name, bool& found) {
  uint32_t v = 0;
  found = reg->ReadNumber(name, v) == S_OK;
  return int32_t(v);
}
}  // namespace

// ---- the frame ----

BEGIN_MESSAGE_MAP(CArrayPage, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

bool CArrayPage::SelectSection(IKyrSettingsStore* reg) const {
  if (!reg) return false;
  const std::wstring path = std::wstring(L"KyrnArrays\\") + m_section;
  return reg->SelectSection(path.c_str()) == S_OK;
}

std::wstring CArrayPage::FieldText(int id) const {
  CString text;
  if (CWnd* w = GetDlgItem(id)) w->GetWindowText(text);
  return std::wstring(text.GetString());
}

void CArrayPage::SetFieldText(int id, const wchar_t* text) { SetDlgItemText(id, text); }

bool CArrayPage::ReadReal(CxFtEdit& field, double& value) const {
  if (!field.GetSafeHwnd()) return false;
  return field.GetValue(value);
}

void CArrayPage::ColourQuantity(CxFtEdit& field) { paintQuantity(field, field.GetTextConverter()); }

COLORREF CArrayPage::QuantityColour(int id) {
  auto* field = static_cast<CRichEditCtrl*>(GetDlgItem(id));
  if (!field) return kNoColour;
  long start = 0, end = 0;
  field->GetSel(start, end);
  field->SetSel(0, -1);
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof(cf);
  field->GetSelectionCharFormat(cf);
  field->SetSel(start, end);
  return (cf.dwEffects & CFE_AUTOCOLOR) ? kNoColour : cf.crTextColor;
}

void CArrayPage::UpdateOkState() {
  if (m_pDlg) m_pDlg->EnableOkButtons(IsAllParamsDefined());
}

void CArrayPage::SetupQuantity(CxFtEdit& field, int id) {
  field.SubclassDlgItem(UINT(id), this);
  field.SetFormatSwitch(kyFtAllowDecimal, false);
  field.SetFormatSwitch(kyFtAllowExponent, false);
  field.SetFormatSwitch(kyFtAllowLetters, false);
  field.SetEventMask(field.GetEventMask() | ENM_CHANGE);
}

void CArrayPage::SetupReal(CxFtEdit& field, int id) {
  field.SubclassDlgItem(UINT(id), this);
  field.SetFormatSwitch(kyFtCheckValue, true);
  field.SetEventMask(field.GetEventMask() | ENM_CHANGE);
}

void CArrayPage::RegisterLayout() {
  EnableToolTips(TRUE);
  kyrDialogLayout().Register(this, m_nIDHelp, TRUE, TRUE, 1, FALSE, 1);
}

BOOL CArrayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == EN_CHANGE) {
    if (m_colouring) return TRUE;
    if (CxFtEdit* quantity = QuantityField(LOWORD(wParam))) {
      m_colouring = true;
      ColourQuantity(*quantity);
      m_colouring = false;
    }
    UpdateOkState();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CArrayPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TTN_NEEDTEXTW) {
    auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(header);
    UINT control = UINT(header->idFrom);
    if (tip->uFlags & TTF_IDISHWND) control = UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    const UINT string = ToolTipString(control);
    if (!string) return FALSE;
    tip->szText[0] = 0;
    wcsncpy(tip->szText, LoadResString(string).c_str(), 79);
    tip->szText[79] = 0;
    if (result) *result = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CArrayPage::OnHelpInfo(HELPINFO*) {
  if (gpKyContext) gpKyContext->Help(m_helpKey, nullptr);
  return TRUE;
}

// ---- rectangular page ----

TabRectangle::TabRectangle(CArrayDlg* dlg) : CArrayPage(IDD_TAB_RECTANGLE, dlg, L"Rect", L"KYR_HELP_RECHT_ARRAY_TAB") {}

BOOL TabRectangle::OnInitDialog() {
  CDialog::OnInitDialog();
  const int counts[3] = {IDC_RECT_NX, IDC_RECT_NY, IDC_RECT_NZ}, steps[3] = {IDC_STEP_X, IDC_STEP_Y, IDC_STEP_Z};
  const wchar_t* initial[3] = {L"5", L"1", L"1"};
  for (int i = 0; i < 3; ++i) {
    SetDlgItemText(counts[i], initial[i]);
    SetDlgItemText(steps[i], L"0");
    SetupQuantity(m_count[i], counts[i]);
    SetupReal(m_step[i], steps[i]);
  }
  RegisterLayout();
  return TRUE;
}

CxFtEdit* TabRectangle::QuantityField(int id) {
  if (id >= int(IDC_RECT_NX) && id <= int(IDC_RECT_NZ)) return &m_count[id - int(IDC_RECT_NX)];
  return nullptr;
}

// This page works through a converter of its own, attached to the field for the change.
void TabRectangle::ColourQuantity(CxFtEdit& field) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyFormattedTextControl, 0) : nullptr,
                            false);
  MComQIPtr<IKyTextConverter, &IID_IKyTextConverter> converter(object.p);
  if (converter) converter->Attach(&field);
  paintQuantity(field, converter);
  if (converter) converter->Detach();
}

bool TabRectangle::IsAllParamsDefined() {
  int n[3];
  for (int i = 0; i < 3; ++i) n[i] = ReadWholeNumber(FieldText(IDC_RECT_NX + i));
  if (n[0] < 1 || n[1] < 1 || n[2] < 1) return false;
  if (n[0] == 1 && n[1] == 1 && n[2] == 1) return false;
  for (int i = 0; i < 3; ++i) {
    double d = 0;
    if (!ReadReal(m_step[i], d)) return false;
    if (std::fabs(d) <= kZeroStep && n[i] != 1) return false;
  }
  return true;
}

int TabRectangle::GetCount() {
  int count = 1;
  for (int i = 0; i < 3; ++i) {
    const int n = ReadWholeNumber(FieldText(IDC_RECT_NX + i));
    count *= n == 0 ? 1 : n;
  }
  return count;
}

HRESULT TabRectangle::ApplyToBuilder(IKyArrayBuilder* builder) {
  if (!builder) return E_INVALIDARG;
  if (!IsAllParamsDefined()) return E_UNEXPECTED;
  double d[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) ReadReal(m_step[i], d[i]);
  return builder->Rectangular(KyGeVector3d(d[0], d[1], d[2]), ReadWholeNumber(FieldText(IDC_RECT_NX)),
                              ReadWholeNumber(FieldText(IDC_RECT_NY)), ReadWholeNumber(FieldText(IDC_RECT_NZ)));
}

void TabRectangle::OnPickStep() {
  if (!m_pDlg) return;
  KyGePoint3d first, second;
  if (!m_pDlg->PickPoint(first, IDS_SELECT_STEP, KyGePoint3d::kOrigin, false)) return;
  if (!m_pDlg->PickPoint(second, IDS_SELECT_STEP, first, true)) return;
  const KyGeVector3d v = second - first;
  const double d[3] = {v.x, v.y, v.z};
  for (int i = 0; i < 3; ++i) SetDlgItemText(IDC_STEP_X + i, numberText(d[i]).c_str());
  UpdateOkState();
}

BOOL TabRectangle::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PICK_STEP && HIWORD(wParam) == BN_CLICKED) {
    OnPickStep();
    return TRUE;
  }
  return CArrayPage::OnCommand(wParam, lParam);
}

UINT TabRectangle::ToolTipString(UINT control) const {
  return control >= 32801 && control <= 32803 ? UINT(IDS_GET_FROM_DRAWING) : 0;
}

void TabRectangle::LoadFromRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  const wchar_t* counts[3] = {L"X", L"Y", L"Z"};
  const wchar_t* steps[3] = {L"dX", L"dY", L"dZ"};
  for (int i = 0; i < 3; ++i) {
    bool found = false;
    const int n = readNumber(reg, counts[i], found);
    if (found) SetDlgItemText(IDC_RECT_NX + i, std::to_wstring(n).c_str());
    KyrStringW text;
    if (reg->ReadString(steps[i], text) == S_OK) SetDlgItemText(IDC_STEP_X + i, text.c_str());
  }
}

void TabRectangle::SaveToRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  const wchar_t* counts[3] = {L"X", L"Y", L"Z"};
  const wchar_t* steps[3] = {L"dX", L"dY", L"dZ"};
  for (int i = 0; i < 3; ++i) {
    reg->WriteNumber(counts[i], uint32_t(ReadWholeNumber(FieldText(IDC_RECT_NX + i))));
    reg->WriteString(steps[i], FieldText(IDC_STEP_X + i).c_str());
  }
}

// ---- stairs page ----

TabStairs::TabStairs(CArrayDlg* dlg) : CArrayPage(IDD_TAB_STAIRS, dlg, L"Stairs", L"KYR_HELP_STAIRS_ARRAY_TAB") {}

BOOL TabStairs::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_TRAJECTORY_QUANTITY, L"5");
  SetDlgItemText(IDC_STEP_X, L"0");
  SetDlgItemText(IDC_STEP_Y, L"0");
  SetupQuantity(m_quantity, IDC_TRAJECTORY_QUANTITY);
  SetupReal(m_stepX, IDC_STEP_X);
  SetupReal(m_stepY, IDC_STEP_Y);
  RegisterLayout();
  return TRUE;
}

CxFtEdit* TabStairs::QuantityField(int id) { return id == IDC_TRAJECTORY_QUANTITY ? &m_quantity : nullptr; }

bool TabStairs::IsAllParamsDefined() {
  if (ReadWholeNumber(FieldText(IDC_TRAJECTORY_QUANTITY)) < 1) return false;
  double x = 0, y = 0;
  if (!ReadReal(m_stepX, x) || !ReadReal(m_stepY, y)) return false;
  return std::fabs(x) > kZeroStep || std::fabs(y) > kZeroStep;
}

int TabStairs::GetCount() { return ReadWholeNumber(FieldText(IDC_TRAJECTORY_QUANTITY)); }

HRESULT TabStairs::ApplyToBuilder(IKyArrayBuilder* builder) {
  if (!builder) return E_INVALIDARG;
  if (!IsAllParamsDefined()) return E_UNEXPECTED;
  double x = 0, y = 0;
  ReadReal(m_stepX, x);
  ReadReal(m_stepY, y);
  return builder->Stairs(KyGeVector3d(x, y, 0), GetCount());
}

void TabStairs::OnPickStep() {
  if (!m_pDlg) return;
  KyGePoint3d first, second;
  if (!m_pDlg->PickPoint(first, IDS_SELECT_VECTOR_START, KyGePoint3d::kOrigin, false)) return;
  if (!m_pDlg->PickPoint(second, IDS_SELECT_VECTOR_END, first, true)) return;
  SetDlgItemText(IDC_STEP_X, numberText(second.x - first.x).c_str());
  SetDlgItemText(IDC_STEP_Y, numberText(second.y - first.y).c_str());
  UpdateOkState();
}

BOOL TabStairs::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_PICK_STEP && HIWORD(wParam) == BN_CLICKED) {
    OnPickStep();
    return TRUE;
  }
  return CArrayPage::OnCommand(wParam, lParam);
}

UINT TabStairs::ToolTipString(UINT control) const {
  return control == 32801 || control == 32802 ? UINT(IDS_GET_FROM_DRAWING) : 0;
}

void TabStairs::LoadFromRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  bool found = false;
  const int n = readNumber(reg, L"Quantity", found);
  if (found) SetDlgItemText(IDC_TRAJECTORY_QUANTITY, std::to_wstring(n).c_str());
  KyrStringW text;
  if (reg->ReadString(L"X", text) == S_OK) SetDlgItemText(IDC_STEP_X, text.c_str());
  if (reg->ReadString(L"Y", text) == S_OK) SetDlgItemText(IDC_STEP_Y, text.c_str());
}

void TabStairs::SaveToRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  reg->WriteNumber(L"Quantity", uint32_t(GetCount()));
  reg->WriteString(L"X", FieldText(IDC_STEP_X).c_str());
  reg->WriteString(L"Y", FieldText(IDC_STEP_Y).c_str());
}
