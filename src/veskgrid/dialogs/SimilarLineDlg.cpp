// The copy dialog of the line copiers.
#include "dialogs/SimilarLineDlg.h"

#include <cwchar>

#include "dialogs/GridToolBars.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyStyleManager.h"
#include "naming/NamingRangeCache.h"

namespace {
constexpr UINT kModeToolBar = 2086;
constexpr int kStepLimit = 9;

KyrStringW fixedFormat(int decimals) {
  wchar_t format[16];
  std::swprintf(format, 16, L"%%.%df", decimals < 0 ? 2 : decimals);
  return KyrStringW(format);
}
}  // namespace

SimilarLineDlg::SimilarLineDlg(SimilarLineDlgSink* sink, CWnd* parent)
    : GridNameDialog(IDD_SIMILAR_LINE, parent, L"KYR_HELP_CLONEAXIS_DLG", L"18038"), m_pSink(sink) {}

void SimilarLineDlg::SetMode(int mode) {
  KYR_ASSERT(mode == mode_arc || mode == mode_distance || mode == mode_angle);
  m_mode = mode;
}

double SimilarLineDlg::GetValue() const {
  if (m_mode == mode_distance || m_mode == mode_arc) return m_distance;
  return m_mode == mode_angle ? m_angle : 0.0;
}

void SimilarLineDlg::SetValue(double value) {
  if (m_mode == mode_distance || m_mode == mode_arc) {
    m_distance = value;
    return;
  }
  KYR_ASSERT(m_mode == mode_angle);
  m_angle = value;
}

bool SimilarLineDlg::IsModeButtonShown() const { return m_modeBar.m_hWnd && m_modeBar.IsWindowVisible(); }

BOOL SimilarLineDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  InitFurniture(2113, 2163, IDC_COPY_NAME);
  SingleButtonToolBar(this, m_modeBar, kModeToolBar, IDC_MODE_PLACEHOLDER, kGridCmdDistanceAngle,
                      m_mode == mode_distance ? 3 : 4);
  if (auto* step = static_cast<CEdit*>(GetDlgItem(IDC_COPY_STEP))) step->SetLimitText(kStepLimit);
  const int decimals = gpKyStyleManager ? gpKyStyleManager->getDecimals() : 2;
  m_distanceFormat = fixedFormat(decimals);
  m_angleFormat = fixedFormat(decimals);
  UpdateControls();
  return TRUE;
}

void SimilarLineDlg::UpdateControls() {
  if (!m_hWnd) return;
  if (m_nameField.m_hWnd) m_nameField.SetText(m_name.c_str());
  if (m_modeBar.m_hWnd) m_modeBar.ShowWindow(m_mode == mode_distance || m_mode == mode_angle ? SW_SHOW : SW_HIDE);
  wchar_t text[64];
  const bool distance = m_mode == mode_distance || m_mode == mode_arc;
  std::swprintf(text, 64, (distance ? m_distanceFormat : m_angleFormat).c_str(), distance ? m_distance : m_angle);
  SetDlgItemText(IDC_COPY_STEP, text);
}

BOOL SimilarLineDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kGridCmdDistanceAngle && m_mode != mode_arc) {
    m_mode = m_mode == mode_distance ? mode_angle : mode_distance;
    UpdateControls();
    if (m_pSink) m_pSink->OnModeChanged();
  } else if (id == IDC_COPY_NAME && code == EN_SETFOCUS) {
    m_nameField.SetSel(0, -1);
  } else if (id == IDC_COPY_STEP && code == EN_SETFOCUS) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetSel(0, -1);
  }
  return GridNameDialog::OnCommand(wParam, lParam);
}

void SimilarLineDlg::OnOK() {
  m_name = NameText();
  NamingRangeCache::registerName(m_name);
  CString text;
  GetDlgItemText(IDC_COPY_STEP, text);
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  if (end && *end) return;  // not a number: the dialog stays
  if (m_mode == mode_distance || m_mode == mode_arc) m_distance = value;
  else if (m_mode == mode_angle) m_angle = value;
  else return;
  if (m_pSink) m_pSink->OnApply();
}
