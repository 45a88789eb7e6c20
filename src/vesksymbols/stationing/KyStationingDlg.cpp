// The stationing's dialog.
#include "stationing/KyStationingDlg.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyStyleManager.h"
#include "module/VeskSymbols.h"
#include "stationing/KyStationing.h"

KyStationingDlg::KyStationingDlg(IKyStationing* stationing, bool creating, CWnd* parent)
    : CDialog(IDD, parent), m_pStationing(stationing), m_bNew(creating), m_strPK(LS(58032)), m_strKM(LS(58033)) {
  if (gpKyStyleManager)
    if (const wchar_t separator = gpKyStyleManager->getDecimalSeparator()) m_chDecimalSeparator = separator;
}

std::wstring KyStationingDlg::text(UINT id) const {
  CString value;
  if (CWnd* control = GetDlgItem(id)) control->GetWindowText(value);
  return std::wstring(value.GetString());
}

void KyStationingDlg::setText(UINT id, const std::wstring& value) {
  if (CWnd* control = GetDlgItem(id)) control->SetWindowText(value.c_str());
}

std::wstring KyStationingDlg::FormatOffset(double value, bool km) const {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%0*.3f", km ? 7 : 6, value);
  std::wstring out = buffer;
  for (wchar_t& c : out)
    if (c == L'.' || c == L',') c = m_chDecimalSeparator;
  return out;
}

std::wstring KyStationingDlg::FormatDistance(double value) const {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.3f", value);
  std::wstring out = buffer;
  for (wchar_t& c : out)
    if (c == L'.' || c == L',') c = m_chDecimalSeparator;
  while (!out.empty() && out.back() == L'0') out.pop_back();
  if (!out.empty() && out.back() == m_chDecimalSeparator) out.pop_back();
  return out;
}

bool KyStationingDlg::ReadNumber(const std::wstring& typed, double& value) {
  std::wstring t = typed;
  for (wchar_t& c : t)
    if (c == L',') c = L'.';
  if (t.empty()) return false;
  wchar_t* end = nullptr;
  const double v = std::wcstod(t.c_str(), &end);
  if (!end || *end) return false;
  value = v;
  return true;
}

BOOL KyStationingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (gpKyContext) gpKyContext->DialogOpened(nullptr);
  if (auto* type = static_cast<CComboBox*>(GetDlgItem(kType))) {
    type->AddString(m_strPK.c_str());
    type->AddString(m_strKM.c_str());
  }
  if (auto* distance = static_cast<CComboBox*>(GetDlgItem(kDistance))) {
    distance->AddString(L"25");
    distance->AddString(L"100");
  }
  FillControls();
  return TRUE;
}

void KyStationingDlg::FillControls() {
  if (!m_pStationing) return;
  setText(kTitle, m_pStationing->GetName().c_str());
  setText(kType, m_pStationing->GetTypeText().c_str());
  const bool km = m_pStationing->GetType() != 0;
  const int32_t number = m_pStationing->GetNumber();
  setText(kNumber, std::to_wstring(number > 0 ? number : 0));
  const double offset = m_pStationing->GetOffset();
  setText(kOffset, FormatOffset(offset > 0.0 ? offset : 0.0, km));
  setText(kDistance, FormatDistance(m_pStationing->GetDistance()));
}

void KyStationingDlg::OnOK() {
  if (!m_pStationing) return CDialog::OnOK();
  double number = 0.0, offset = 0.0, distance = 0.0;
  if (!ReadNumber(text(kNumber), number) || !ReadNumber(text(kOffset), offset) ||
      !ReadNumber(text(kDistance), distance) || distance < 0.0001)
    return;  // the dialog stays open on a value that does not read
  // The offset must stay below the stationing distance.
  if (offset >= distance) return;
  const std::wstring type = text(kType);
  auto sameNoCase = [](const std::wstring& a, const KyrStringW& b) {
    const std::wstring w = b.c_str();
    if (a.size() != w.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::towlower(a[i]) != std::towlower(w[i])) return false;
    return true;
  };
  const bool km = sameNoCase(type, m_strKM);
  const bool standard = type == m_strKM.c_str() || type == m_strPK.c_str();
  m_pStationing->SetName(text(kTitle).c_str());
  m_pStationing->SetType(km ? 1 : 0);
  m_pStationing->SetUserType(standard ? L"" : type.c_str());
  m_pStationing->SetDistance(distance);
  m_pStationing->SetNumber(int32_t(number));
  m_pStationing->SetOffset(offset);
  if (gpKyContext) gpKyContext->DialogClosed();
  CDialog::OnOK();
}

void RegisterStationingDialog() {
  KyUiDialogTemplate t;
  t.id = KyStationingDlg::IDD;
  t.caption = KyUiText(L"Stationing", L"Пикетаж", L"Estacionamiento");
  t.cx = 236;
  t.cy = 102;
  t.font = L"MS Shell Dlg";
  t.fontSize = 8;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  const DWORD edit = child | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD combo = child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
  t.controls = {
      {KYUI_RICHEDIT, KyStationingDlg::kTitle, {}, 7, 7, 222, 15, edit},
      {KYUI_COMBOBOX, KyStationingDlg::kType, {}, 7, 29, 77, 33, combo},
      {KYUI_EDIT, KyStationingDlg::kNumber, {}, 90, 29, 26, 12, edit},
      {KYUI_STATIC, KyStationingDlg::kPlus, KyUiText(L"+", L"+", L"+"), 120, 31, 8, 8, child},
      {KYUI_EDIT, KyStationingDlg::kOffset, {}, 128, 29, 74, 12, edit},
      {KYUI_STATIC, KyStationingDlg::kUnit, KyUiText(L"m", L"м", L"m"), 205, 31, 8, 8, child},
      {KYUI_BUTTON, KyStationingDlg::kDistanceGroup,
       KyUiText(L"Stationing distance, m", L"Шаг пикетажа, м", L"Distancia de estacionamiento, m"), 7, 45, 222, 30,
       child | BS_GROUPBOX},
      {KYUI_COMBOBOX, KyStationingDlg::kDistance, {}, 12, 56, 196, 12, combo | CBS_SORT},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 125, 81, 50, 14, child | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 179, 81, 50, 14,
       child | WS_TABSTOP | BS_PUSHBUTTON},
  };
  kyUiRegisterDialog(kVeskSymbolsModule, std::move(t));
}

HRESULT KyStationing::onEdit(const KyGePoint3d& /*point*/, DWORD /*flags*/) {
  KyStationingDlg dialog(this, false);
  return dialog.DoModal() == IDOK ? S_OK : E_ABORT;
}
