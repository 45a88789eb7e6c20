// The polar page: copies turned about the array centre by quantity and step, quantity and fill angle,
// or step and fill angle.
#include <cmath>
#include <string>

#include "dialogs/ArrayDlg.h"
#include "dialogs/NumericText.h"
#include "kyrnctl/CxMeasureButton.h"
#include "module/ArraysResources.h"

namespace {
constexpr double kZeroAngle = 0.0001;
constexpr double kPi = 3.141592653589793;
double radians(double degrees) { return degrees * kPi / 180.0; }
}  // namespace

TabCircle::TabCircle(CArrayDlg* dlg) : CArrayPage(IDD_TAB_CIRCLE, dlg, L"Circle", L"KYR_HELP_POLAR_ARRAY_TAB") {}

BOOL TabCircle::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(IDC_POLAR_QUANTITY, L"5");
  SetDlgItemText(IDC_POLAR_STEP, L"0");
  SetDlgItemText(IDC_POLAR_FILL, L"0");
  if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_POLAR_MODE))) {
    for (UINT id : {IDS_POLAR_BY_COUNT_AND_STEP, IDS_POLAR_BY_COUNT_AND_ARC, IDS_POLAR_BY_STEP_AND_ARC}) {
      std::wstring text = LoadResString(id).c_str();
      if (text.size() > 255) text.resize(255);
      modes->AddString(text.c_str());
    }
    modes->SetCurSel(0);
  }
  SetupReal(m_fill, IDC_POLAR_FILL);
  SetupReal(m_step, IDC_POLAR_STEP);
  SetupQuantity(m_quantity, IDC_POLAR_QUANTITY);
  RegisterLayout();
  m_stepButton = CreateMeasureButton(m_step.GetSafeHwnd(), kyMeasureAngle, 0xFFFFFFFF);
  m_fillButton = CreateMeasureButton(m_fill.GetSafeHwnd(), kyMeasureAngle, 0xFFFFFFFF);
  if (m_fillButton) ::EnableWindow(m_fillButton, m_fill.IsWindowEnabled());
  return TRUE;
}

CxFtEdit* TabCircle::QuantityField(int id) { return id == IDC_POLAR_QUANTITY ? &m_quantity : nullptr; }

int TabCircle::GetMode() const {
  auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_POLAR_MODE));
  return modes ? modes->GetCurSel() : -1;
}

void TabCircle::OnModeChange() {
  const int m = GetMode();
  GetDlgItem(IDC_POLAR_QUANTITY)->EnableWindow(m != 2);
  GetDlgItem(IDC_POLAR_STEP)->EnableWindow(m != 1);
  if (m_stepButton) ::EnableWindow(m_stepButton, m != 1);
  GetDlgItem(IDC_POLAR_FILL)->EnableWindow(m != 0);
  if (m_fillButton) ::EnableWindow(m_fillButton, m != 0);
}

bool TabCircle::IsAllParamsDefined() {
  const int quantity = ReadWholeNumber(FieldText(IDC_POLAR_QUANTITY));
  double step = 0, fill = 0;
  switch (GetMode()) {
    case 0:
      return quantity >= 2 && StrToDouble(FieldText(IDC_POLAR_STEP), LocaleDecimalPoint()) != 0;
    case 1:
      return quantity >= 2 && ReadReal(m_fill, fill) && std::fabs(fill) > kZeroAngle;
    case 2:
      return ReadReal(m_fill, fill) && std::fabs(fill) > kZeroAngle && ReadReal(m_step, step) && std::fabs(step) > kZeroAngle;
    default:
      return true;
  }
}

int TabCircle::GetCount() {
  if (!IsAllParamsDefined()) return 0;
  const int mode = GetMode();
  if (mode == 0 || mode == 1) return ReadWholeNumber(FieldText(IDC_POLAR_QUANTITY));
  if (mode != 2) return 0;
  double step = 0, fill = 0;
  if (!ReadReal(m_step, step) || !ReadReal(m_fill, fill) || std::fabs(step) <= kZeroAngle) return 0;
  return int(std::trunc(std::fabs(fill) / step));
}

HRESULT TabCircle::ApplyToBuilder(IKyArrayBuilder* builder) {
  if (!builder) return E_INVALIDARG;
  if (!m_pDlg) return E_POINTER;
  const int mode = GetMode();
  if (mode < 0 || mode > 2) return E_UNEXPECTED;
  double step = 0, fill = 0;
  if (!ReadReal(m_step, step)) step = 0;
  if (!ReadReal(m_fill, fill)) fill = 0;
  const int quantity = ReadWholeNumber(FieldText(IDC_POLAR_QUANTITY));
  KyGePoint3d reference;
  builder->GetSourcesBasePoint(reference, m_pDlg->Sources());
  const KyGeVector3d& z = KyGeVector3d::kZAxis;
  switch (mode) {
    case 0:
      return builder->PolarByCountAndStep(m_center, radians(step), quantity, reference, z);
    case 1:
      return builder->PolarByCountAndArc(m_center, quantity, radians(fill), reference, z);
    default:
      return builder->PolarByStepAndArc(m_center, radians(step), radians(fill), reference, z);
  }
}

BOOL TabCircle::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_POLAR_MODE && HIWORD(wParam) == CBN_SELCHANGE) {
    OnModeChange();
    return TRUE;
  }
  return CArrayPage::OnCommand(wParam, lParam);
}

UINT TabCircle::ToolTipString(UINT control) const {
  return control == 7118 || control == 7119 ? UINT(IDS_GET_FROM_DRAWING) : 0;
}

void TabCircle::LoadFromRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  uint32_t v = 0;
  if (reg->ReadNumber(L"Mode", v) == S_OK)
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_POLAR_MODE))) modes->SetCurSel(int32_t(v) >= 0 && v <= 2 ? int(v) : -1);
  if (reg->ReadNumber(L"Quantity", v) == S_OK) SetDlgItemText(IDC_POLAR_QUANTITY, std::to_wstring(int32_t(v)).c_str());
  KyrStringW text;
  if (reg->ReadString(L"Step", text) == S_OK) SetDlgItemText(IDC_POLAR_STEP, text.c_str());
  if (reg->ReadString(L"Length", text) == S_OK) SetDlgItemText(IDC_POLAR_FILL, text.c_str());
  OnModeChange();
}

void TabCircle::SaveToRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  reg->WriteNumber(L"Mode", uint32_t(GetMode()));
  reg->WriteNumber(L"Quantity", uint32_t(ReadWholeNumber(FieldText(IDC_POLAR_QUANTITY))));
  reg->WriteString(L"Step", FieldText(IDC_POLAR_STEP).c_str());
  reg->WriteString(L"Length", FieldText(IDC_POLAR_FILL).c_str());
}
