// The trajectory page: copies along a trajectory by quantity, by step, or by the step between two
// base points; the page keeps the array dialog's base point and the end point of the step vector.
#include <cmath>
#include <string>

#include "dialogs/ArrayDlg.h"
#include "dialogs/NumericText.h"
#include "kyrnctl/CxMeasureButton.h"
#include "module/ArraysResources.h"

namespace {
// The end point counts as not picked while it is the origin.
bool isOrigin(const KyGePoint3d& p) { return p.isEqualTo(KyGePoint3d::kOrigin); }

double trajectoryLength(const kyrPline3d* trajectory) {
  if (!trajectory || trajectory->numVerts() < 2) return 0.0;
  KyGeInterval interval;
  trajectory->getInterval(interval);
  return trajectory->length(interval.lowerBound(), interval.upperBound());
}
}  // namespace

TabCurve::TabCurve(CArrayDlg* dlg) : CArrayPage(IDD_TAB_CURVE, dlg, L"Curve", L"KYR_HELP_CURVE_ARRAY_TAB") {}

BOOL TabCurve::OnInitDialog() {
  CDialog::OnInitDialog();
  m_toolBar.Create(this, IDC_POINTS_BAR, 59393, FALSE);
  if (m_images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 2, 1)) {
    CBitmap bitmap;
    KyUiResourceScope scope(kArraysModule);
    if (bitmap.LoadBitmap(IDB_POINTS_BAR)) m_images.Add(&bitmap, RGB(192, 192, 192));
    m_toolBar.SetImageList(&m_images);
  }
  m_toolBar.AddButton(IDS_START_POINT, 0, nullptr, 0);
  m_toolBar.AddButton(IDS_END_POINT, 1, nullptr, 0);
  m_toolBar.UpdatePosition(0);
  SetDlgItemText(IDC_TRAJECTORY_QUANTITY, L"5");
  SetDlgItemText(IDC_TRAJECTORY_STEP, L"0");
  CheckDlgButton(IDC_MODE_QUANTITY, BST_CHECKED);
  SetupReal(m_step, IDC_TRAJECTORY_STEP);
  SetupQuantity(m_quantity, IDC_TRAJECTORY_QUANTITY);
  RegisterLayout();
  m_stepButton = CreateMeasureButton(m_step.GetSafeHwnd(), kyMeasureLength, 0xFFFFFFFF);
  if (m_stepButton) ::EnableWindow(m_stepButton, FALSE);
  return TRUE;
}

CxFtEdit* TabCurve::QuantityField(int id) { return id == IDC_TRAJECTORY_QUANTITY ? &m_quantity : nullptr; }

TabCurve::Mode TabCurve::CheckedMode() const {
  if (IsDlgButtonChecked(IDC_MODE_QUANTITY) == BST_CHECKED) return kQuantity;
  if (IsDlgButtonChecked(IDC_MODE_STEP) == BST_CHECKED) return kCopyStep;
  if (IsDlgButtonChecked(IDC_MODE_POINTS) == BST_CHECKED) return kBasePoints;
  return Mode(-1);
}

void TabCurve::ApplyMode(Mode mode) {
  GetDlgItem(IDC_TRAJECTORY_QUANTITY)->EnableWindow(mode == kQuantity);
  GetDlgItem(IDC_TRAJECTORY_STEP)->EnableWindow(mode == kCopyStep);
  GetDlgItem(IDC_STEP_CORRECTION)->EnableWindow(mode != kQuantity);
  if (m_stepButton) ::EnableWindow(m_stepButton, mode == kCopyStep);
  if (m_pDlg) {
    if (CWnd* rotate = m_pDlg->GetDlgItem(IDC_ROTATE)) rotate->EnableWindow(mode != kBasePoints);
    if (CWnd* base = m_pDlg->GetDlgItem(IDC_BASE_POINT)) base->EnableWindow(mode != kBasePoints);
  }
  UpdateOkState();
}

void TabCurve::OnModeQuantity() { ApplyMode(kQuantity); }
void TabCurve::OnModeStep() { ApplyMode(kCopyStep); }
void TabCurve::OnModeBasePoints() { ApplyMode(kBasePoints); }

void TabCurve::CheckButton(UINT command, bool checked) {
  (command == IDS_START_POINT ? m_startChecked : m_endChecked) = checked;
  m_toolBar.CheckButton(command, checked);
}

bool TabCurve::IsButtonChecked(UINT command) const { return command == IDS_START_POINT ? m_startChecked : m_endChecked; }

void TabCurve::SwitchToBasePoints() {
  UpdateOkState();
  OnModeBasePoints();
  CheckDlgButton(IDC_MODE_POINTS, BST_CHECKED);
  CheckDlgButton(IDC_MODE_QUANTITY, BST_UNCHECKED);
  CheckDlgButton(IDC_MODE_STEP, BST_UNCHECKED);
}

void TabCurve::OnStartPoint() {
  if (!m_pDlg) return;
  KyGePoint3d p = m_pDlg->GetBasePoint();
  const bool endPicked = !isOrigin(m_endPoint);
  if (!m_pDlg->PickPoint(p, IDS_SELECT_VECTOR_START, m_endPoint, endPicked)) {
    CheckButton(IDS_START_POINT, false);
    return;
  }
  CheckButton(IDS_START_POINT, true);
  m_pDlg->SetBasePoint(p);
  if (!endPicked) CheckButton(IDS_END_POINT, m_pDlg->PickPoint(m_endPoint, IDS_SELECT_VECTOR_END, p, true));
  SwitchToBasePoints();
}

void TabCurve::OnEndPoint() {
  if (!m_pDlg) return;
  KyGePoint3d p = m_pDlg->GetBasePoint();
  if (!m_pDlg->PickPoint(m_endPoint, IDS_SELECT_VECTOR_END, p, !isOrigin(p))) {
    CheckButton(IDS_END_POINT, false);
    return;
  }
  CheckButton(IDS_END_POINT, true);
  if (isOrigin(p)) {
    const bool picked = m_pDlg->PickPoint(p, IDS_SELECT_VECTOR_START, m_endPoint, true);
    if (picked) m_pDlg->SetBasePoint(p);
    CheckButton(IDS_START_POINT, picked);
  }
  SwitchToBasePoints();
}

bool TabCurve::IsAllParamsDefined() {
  const Mode mode = CheckedMode();
  if (mode == kQuantity && ReadWholeNumber(FieldText(IDC_TRAJECTORY_QUANTITY)) >= 1) return true;
  if (mode == kCopyStep) {
    double s = 0;
    return ReadReal(m_step, s) && s > 0;
  }
  if (mode == kBasePoints) return !m_endPoint.isEqualTo(m_basePoint);
  return false;
}

int TabCurve::GetCount(IKyArrayBuilder* builder, const kyrPline3d* trajectory) {
  if (!builder || !IsAllParamsDefined()) return 0;
  const Mode mode = CheckedMode();
  if (mode == kQuantity) return ReadWholeNumber(FieldText(IDC_TRAJECTORY_QUANTITY));
  double s = 0;
  if (mode == kCopyStep) {
    if (!ReadReal(m_step, s) || s < 0) return 0;
  } else if (mode == kBasePoints) {
    s = m_basePoint.distanceTo(m_endPoint);
  } else {
    return 0;
  }
  if (s <= 0) return 0;
  return -int(std::trunc(trajectoryLength(trajectory) / s));
}

HRESULT TabCurve::ApplyToBuilder(IKyArrayBuilder* builder, const kyrPline3d* trajectory) {
  if (!IsAllParamsDefined()) return E_FAIL;
  if (!m_pDlg) return E_POINTER;
  if (!builder) return E_INVALIDARG;
  const kyrPline3d none;
  const kyrPline3d& path = trajectory ? *trajectory : none;
  const bool correct = IsDlgButtonChecked(IDC_STEP_CORRECTION) == BST_CHECKED;
  switch (CheckedMode()) {
    case kQuantity:
      return builder->ArrayOnTrajectoryByCount(path, m_basePoint, ReadWholeNumber(FieldText(IDC_TRAJECTORY_QUANTITY)));
    case kCopyStep: {
      double s = 0;
      ReadReal(m_step, s);
      return builder->ArrayOnTrajectoryByStep(path, m_basePoint, s, correct);
    }
    case kBasePoints:
      return builder->ArrayOnTrajectoryByPoints(path, m_endPoint, m_basePoint, correct);
  }
  return E_FAIL;
}

BOOL TabCurve::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_MODE_QUANTITY:
        OnModeQuantity();
        return TRUE;
      case IDC_MODE_STEP:
        OnModeStep();
        return TRUE;
      case IDC_MODE_POINTS:
        OnModeBasePoints();
        return TRUE;
      case IDS_START_POINT:
        OnStartPoint();
        return TRUE;
      case IDS_END_POINT:
        OnEndPoint();
        return TRUE;
      default:
        break;
    }
  }
  return CArrayPage::OnCommand(wParam, lParam);
}

UINT TabCurve::ToolTipString(UINT control) const {
  if (control == 7119) return IDS_GET_FROM_DRAWING;
  if (control == IDS_END_POINT || control == IDS_START_POINT) return control;
  return 0;
}

void TabCurve::LoadFromRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  uint32_t v = 0;
  if (reg->ReadNumber(L"Quantity", v) == S_OK) SetDlgItemText(IDC_TRAJECTORY_QUANTITY, std::to_wstring(int32_t(v)).c_str());
  KyrStringW text;
  if (reg->ReadString(L"Distance", text) == S_OK) SetDlgItemText(IDC_TRAJECTORY_STEP, text.c_str());
  for (int id : {IDC_MODE_QUANTITY, IDC_MODE_STEP, IDC_MODE_POINTS}) CheckDlgButton(id, BST_UNCHECKED);
  const int mode = reg->ReadNumber(L"Mode", v) == S_OK ? int32_t(v) : 0;
  if (mode == kBasePoints) {
    CheckDlgButton(IDC_MODE_POINTS, BST_CHECKED);
    OnModeBasePoints();
  } else if (mode == kCopyStep) {
    CheckDlgButton(IDC_MODE_STEP, BST_CHECKED);
    OnModeStep();
  } else {
    CheckDlgButton(IDC_MODE_QUANTITY, BST_CHECKED);
    OnModeQuantity();
  }
}

void TabCurve::SaveToRegistry(IKyrSettingsStore* reg) {
  if (!SelectSection(reg)) return;
  reg->WriteNumber(L"Quantity", uint32_t(ReadWholeNumber(FieldText(IDC_TRAJECTORY_QUANTITY))));
  reg->WriteString(L"Distance", FieldText(IDC_TRAJECTORY_STEP).c_str());
  const Mode mode = CheckedMode();
  reg->WriteNumber(L"Mode", mode == kBasePoints ? 2u : mode == kCopyStep ? 1u : 0u);
}
