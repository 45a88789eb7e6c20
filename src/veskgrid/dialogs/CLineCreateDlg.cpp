// The new construction line dialog.
#include "dialogs/CLineCreateDlg.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "dialogs/GridToolBars.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyStyleManager.h"
#include "lines/GridStrings.h"

namespace {
constexpr wchar_t kSection[] = L"AxisCreateDialog";
constexpr UINT kStationingControls[] = {IDC_STATION_GROUP, IDC_STATION_WHOLE, IDC_STATION_OFFSET,
                                        IDC_PICKET_LENGTH, IDC_STATION_PREFIX, IDC_STATION_PLUS};

// The section's store, released when the holder goes (the store is no platform object).
struct SectionStore {
  IKyrSettingsStore* p = gpKyContext ? gpKyContext->getSettingsSection(kSection) : nullptr;
  ~SectionStore() {
    if (p) p->Release();
  }
};

bool sameNoCase(const CString& a, const KyrStringW& b) {
  const wchar_t* x = a.GetString();
  const wchar_t* y = b.c_str();
  for (; *x && *y; ++x, ++y)
    if (std::towlower(*x) != std::towlower(*y)) return false;
  return *x == *y;
}

std::wstring withSeparator(std::wstring text, wchar_t separator) {
  for (wchar_t& c : text)
    if (c == L'.' || c == L',') c = separator;
  return text;
}
}  // namespace

CLineCreateDlg::CLineCreateDlg(CWnd* parent) : NameDlg(IDD_CLINE_CREATE, parent, L"KYR_HELP_AXIS_DLG") {
  if (gpKyStyleManager) {
    const wchar_t separator = gpKyStyleManager->getDecimalSeparator();
    if (separator) m_decimalSeparator = separator;
  }
}

void CLineCreateDlg::loadSettings() {
  SectionStore section;
  IKyrSettingsStore* store = section.p;
  if (!store) return;
  uint32_t v = 0;
  if (store->ReadNumber(L"BuildCommonDim", v) == S_OK) m_buildCommonDim = v != 0;
  if (store->ReadNumber(L"BuildChainDim", v) == S_OK) m_buildChainDim = v != 0;
  if (store->ReadNumber(L"GroupChainDim", v) == S_OK) m_groupChainDim = v != 0;
  if (store->ReadNumber(L"BuildStationing", v) == S_OK) m_buildStationing = v != 0;
  // Stored reversed: 1 pickets, anything else kilometres.
  if (store->ReadNumber(L"StationingType", v) == S_OK) m_stationingType = v != 1 ? 1 : 0;
}

void CLineCreateDlg::saveSettings() const {
  SectionStore section;
  IKyrSettingsStore* store = section.p;
  if (!store) return;
  store->WriteNumber(L"BuildCommonDim", m_buildCommonDim);
  store->WriteNumber(L"BuildChainDim", m_buildChainDim);
  store->WriteNumber(L"GroupChainDim", m_groupChainDim);
  store->WriteNumber(L"BuildStationing", m_buildStationing);
  store->WriteNumber(L"StationingType", m_stationingType == 0 ? 1 : 0);
}

std::wstring CLineCreateDlg::offsetText(double value, bool kilometres) const {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%0*.3f", kilometres ? 7 : 6, value);
  return withSeparator(buffer, m_decimalSeparator);
}

bool CLineCreateDlg::parseNumber(const CString& text, double& value) {
  std::wstring typed = withSeparator(text.GetString(), L'.');
  wchar_t* end = nullptr;
  value = std::wcstod(typed.c_str(), &end);
  return end && *end == 0;
}

BOOL CLineCreateDlg::OnInitDialog() {
  NameDlg::OnInitDialog();
  SetWindowText(GridString(32964).c_str());
  loadSettings();
  CheckDlgButton(IDC_CHAIN_DIM, m_buildChainDim ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_GROUP_CHAIN, m_groupChainDim ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_COMMON_DIM, m_buildCommonDim ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_STATIONING, m_buildStationing ? BST_CHECKED : BST_UNCHECKED);
  if (CWnd* group = GetDlgItem(IDC_GROUP_CHAIN)) group->EnableWindow(m_buildChainDim);
  showStationing(m_buildStationing);
  m_wholeEdit.SubclassDlgItem(IDC_STATION_WHOLE, this);

  if (auto* prefix = static_cast<CComboBox*>(GetDlgItem(IDC_STATION_PREFIX))) {
    prefix->AddString(GridString(33123).c_str());
    prefix->AddString(GridString(33124).c_str());
    if (m_stationingPrefix.IsEmpty()) prefix->SetCurSel(m_stationingType == 1 ? 1 : 0);
    else prefix->SetWindowText(m_stationingPrefix.c_str());
  }
  if (auto* picket = static_cast<CComboBox*>(GetDlgItem(IDC_PICKET_LENGTH))) {
    picket->AddString(L"100");
    picket->AddString(L"25");
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.3f", m_picketLength);
    std::wstring text = withSeparator(buffer, m_decimalSeparator);
    while (!text.empty() && text.back() == L'0') text.pop_back();
    if (!text.empty() && text.back() == m_decimalSeparator) text.pop_back();
    picket->SetWindowText(text.c_str());
  }
  updatePrefix();
  m_wholeEdit.SetValue(m_stationingWhole);
  SetDlgItemText(IDC_STATION_OFFSET, offsetText(m_stationingOffset, m_stationingType == 1).c_str());
  return FALSE;
}

void CLineCreateDlg::showStationing(bool show) {
  if (show == m_stationingShown) return;
  for (UINT id : kStationingControls)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
  CRect group;
  if (CWnd* box = GetDlgItem(IDC_STATION_GROUP)) box->GetWindowRect(&group);
  const int d = (show ? 1 : -1) * (group.Height() + 10);
  for (UINT id : {UINT(IDOK), UINT(IDCANCEL), 2116u, kGridHelpToolBar}) {
    CWnd* w = GetDlgItem(id);
    if (!w) continue;
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    w->MoveWindow(r.left, r.top + d, r.Width(), r.Height());
  }
  CRect me;
  GetWindowRect(&me);
  MoveWindow(me.left, me.top, me.Width(), me.Height() + d);
  m_stationingShown = show;
}

bool CLineCreateDlg::prefixIsKilometres() const {
  CString text;
  GetDlgItemText(IDC_STATION_PREFIX, text);
  return sameNoCase(text, GridString(33124));
}

void CLineCreateDlg::updatePrefix() {
  CString text;
  GetDlgItemText(IDC_STATION_PREFIX, text);
  const bool kilometres = prefixIsKilometres();
  const bool predefined = KyrStringW(text.GetString()) == GridString(33123) || KyrStringW(text.GetString()) == GridString(33124);
  m_wholeEdit.SetFormat(-1, kilometres ? 3 : 2);
  m_stationingPrefix = predefined ? KyrStringW() : KyrStringW(text.GetString());
  CString offset;
  GetDlgItemText(IDC_STATION_OFFSET, offset);
  double value = 0.0;
  if (!offset.IsEmpty() && parseNumber(offset, value))
    SetDlgItemText(IDC_STATION_OFFSET, offsetText(value, kilometres).c_str());
}

BOOL CLineCreateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_CHAIN_DIM) {
    if (CWnd* group = GetDlgItem(IDC_GROUP_CHAIN)) group->EnableWindow(IsDlgButtonChecked(IDC_CHAIN_DIM) == BST_CHECKED);
  } else if (id == IDC_STATIONING) {
    showStationing(IsDlgButtonChecked(IDC_STATIONING) == BST_CHECKED);
  } else if (id == IDC_STATION_PREFIX && code == CBN_SELCHANGE) {
    auto* prefix = static_cast<CComboBox*>(GetDlgItem(IDC_STATION_PREFIX));
    CString item;
    if (prefix && prefix->GetCurSel() >= 0) {
      prefix->GetLBText(prefix->GetCurSel(), item);
      prefix->SetWindowText(item);
    }
    updatePrefix();
  } else if (id == IDC_STATION_PREFIX && code == CBN_EDITCHANGE) {
    updatePrefix();
  }
  return NameDlg::OnCommand(wParam, lParam);
}

void CLineCreateDlg::OnOK() {
  m_buildChainDim = IsDlgButtonChecked(IDC_CHAIN_DIM) == BST_CHECKED;
  m_groupChainDim = IsDlgButtonChecked(IDC_GROUP_CHAIN) == BST_CHECKED;
  m_buildCommonDim = IsDlgButtonChecked(IDC_COMMON_DIM) == BST_CHECKED;
  m_buildStationing = IsDlgButtonChecked(IDC_STATIONING) == BST_CHECKED;
  m_stationingType = prefixIsKilometres() ? 1 : 0;
  m_stationingWhole = m_wholeEdit.GetValue();
  CString text;
  GetDlgItemText(IDC_PICKET_LENGTH, text);
  if (!parseNumber(text, m_picketLength)) {
    if (CWnd* picket = GetDlgItem(IDC_PICKET_LENGTH)) GotoDlgCtrl(picket);
    return;
  }
  GetDlgItemText(IDC_STATION_OFFSET, text);
  if (!parseNumber(text, m_stationingOffset) || !(m_stationingOffset < m_picketLength)) {
    if (auto* offset = static_cast<CEdit*>(GetDlgItem(IDC_STATION_OFFSET))) {
      offset->SetSel(0, -1);
      GotoDlgCtrl(offset);
    }
    return;
  }
  saveSettings();
  NameDlg::OnOK();
}
