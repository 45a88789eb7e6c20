// The node popup of a trace. The platform has no popup window at the cursor: the dialog runs
// modally in its place, and its OK and Cancel end codes (1 and 2) are the popup's track results.
#include "CNodePropsDlg.h"

#include <cstdio>
#include <mutex>

#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrrt/KyrNumbers.h"
#include "kyui/kyui_resources.h"

void GNBRegisterNodeDialogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    const DWORD child = WS_CHILD | WS_VISIBLE;
    const DWORD radio = child | WS_TABSTOP | BS_AUTORADIOBUTTON;
    const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    auto make = [&](unsigned id, short cx, short cy, std::vector<KyUiControlDef> controls) {
      KyUiDialogTemplate t;
      t.id = id;
      t.cx = cx;
      t.cy = cy;
      t.style = WS_POPUP | WS_BORDER;
      controls.push_back({KYUI_BUTTON, IDOK, KyUiText(L"OK"), 0, 0, 0, 0, WS_CHILD | BS_DEFPUSHBUTTON});
      controls.push_back({KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel"), 0, 0, 0, 0, WS_CHILD});
      t.controls = std::move(controls);
      kyUiRegisterDialog(kGNBModule, t);
    };
    const KyUiControlDef spline{KYUI_BUTTON, CNodePropsDlg::IDC_SPLINE, KyUiText(L"Spline", L"Сплайн", L"Spline"),
                                     7, 7, 70, 10, radio};
    const KyUiControlDef arc{KYUI_BUTTON, CNodePropsDlg::IDC_ARC, KyUiText(L"Arc", L"Дуга", L"Arco"),
                                  7, 20, 70, 10, radio};
    const KyUiControlDef value{KYUI_EDIT, CNodePropsDlg::IDC_RADIUS, {}, 18, 7, 50, 12, edit};
    const KyUiControlDef maxR{KYUI_STATIC, CNodePropsDlg::IDC_MAX, KyUiText(L"Max R:"), 7, 24, 74, 9, child};
    const KyUiControlDef minR{KYUI_STATIC, CNodePropsDlg::IDC_MIN, KyUiText(L"Max R:"), 7, 36, 74, 9, child};
    const KyUiControlDef unit{KYUI_STATIC, IDC_STATIC, KyUiText(L"m", L"м", L"m"), 72, 9, 10, 9, child};
    make(CNodePropsDlg::IDD_SPLINE, 87, 39, {spline, arc});
    make(CNodePropsDlg::IDD_ARC, 88, 69, {value, spline, arc, minR, maxR, unit});
    make(CNodePropsDlg::IDD_RADIUS, 88, 54,
         {{KYUI_STATIC, IDC_STATIC, KyUiText(L"R"), 7, 9, 10, 9, child}, value, unit, minR, maxR});
  });
}

CNodePropsDlg::CNodePropsDlg() : CxDialog(IDD_ARC, nullptr) { GNBRegisterNodeDialogs(); }

KyrStringW CNodePropsDlg::FormatRadius(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.3f", value);
  std::wstring text = buffer;
  while (!text.empty() && text.back() == L'0') text.pop_back();
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return KyrStringW(text);
}

int CNodePropsDlg::Track() {
  const unsigned id = m_mode == kSpline ? unsigned(IDD_SPLINE) : m_mode == kArc ? unsigned(IDD_ARC) : m_mode == kRadius ? unsigned(IDD_RADIUS) : 0u;
  if (!id) return 2;
  m_nIDHelp = id;
  m_text = KyrStringW();
  const INT_PTR end = DoModal();
  return end == IDOK ? 1 : 2;
}

BOOL CNodePropsDlg::OnInitDialog() {
  CxDialog::OnInitDialog();
  if (m_mode == kSpline || m_mode == kArc) {
    CheckDlgButton(IDC_SPLINE, m_mode == kSpline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ARC, m_mode == kArc ? BST_CHECKED : BST_UNCHECKED);
  }
  if (m_mode == kArc || m_mode == kRadius) {
    const KyrStringW unit = LoadModuleText(IDS_GNB_M);
    SetDlgItemText(IDC_RADIUS, FormatRadius(m_radius).c_str());
    SetDlgItemText(IDC_MAX, (L"Rmax = " + FormatRadius(m_maxRadius).str() + unit.str()).c_str());
    SetDlgItemText(IDC_MIN, (L"Rmin = " + FormatRadius(m_minRadius).str() + unit.str()).c_str());
    if (CWnd* e = GetDlgItem(IDC_RADIUS)) GotoDlgCtrl(e);
  }
  return FALSE;
}

void CNodePropsDlg::OnOK() {
  CString text;
  if (GetDlgItem(IDC_RADIUS)) GetDlgItemText(IDC_RADIUS, text);
  m_text = KyrStringW(text.GetString());
  CxDialog::OnOK();
}

void CNodePropsDlg::ReadRadius() {
  m_radius = kyrParseDouble(m_text.c_str());
  if (m_radius < m_minRadius) m_radius = m_minRadius;
}

BOOL CNodePropsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = int(LOWORD(wParam));
  if (id == IDC_SPLINE || id == IDC_ARC) {
    CheckDlgButton(IDC_SPLINE, id == IDC_SPLINE ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ARC, id == IDC_ARC ? BST_CHECKED : BST_UNCHECKED);
    m_mode = id == IDC_SPLINE ? kSpline : kArc;
    return TRUE;
  }
  return CxDialog::OnCommand(wParam, lParam);
}
