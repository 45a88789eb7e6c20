// The measure button and the flat button.
#include "kyrnctl/CxMeasureButton.h"

#include <cmath>
#include <cwchar>

#include "kytyp/KyGeometryParam.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

std::wstring shortNumber(double v) {
  wchar_t text[64];
  std::swprintf(text, 64, L"%.10g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return text;
}
}  // namespace

bool CxMeasureButton::Measure() {
  KyGePoint3d first, second;
  if (!KyrGetPoint(first, L"Select first point")) return false;
  if (!KyrGetPoint(second, L"Select second point")) return false;
  double value = 0;
  if (m_scheme == kyMeasureAngle) {
    value = std::atan2(second.y - first.y, second.x - first.x) * 180.0 / kPi;
    if (value < 0) value += 360.0;
  } else {
    value = first.distanceTo(second);
  }
  if (CWnd* edit = CWnd::FromHandle(m_edit)) {
    edit->SetWindowText(shortNumber(value).c_str());
    // The field may not report a text set by the program; its dialog must hear of it either way.
    if (CWnd* parent = edit->GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(edit->GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(m_edit));
  }
  return true;
}

BOOL CxMeasureButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    Measure();
    return TRUE;
  }
  return CButton::OnChildNotify(message, wParam, lParam, result);
}

void CxMeasureButton::PostNcDestroy() { delete this; }

HWND CreateMeasureButton(HWND edit, int scheme, DWORD) {
  CWnd* field = CWnd::FromHandle(edit);
  CWnd* parent = field ? field->GetParent() : nullptr;
  if (!parent) return nullptr;
  UINT id = kyMeasureButtonFirstId;
  while (parent->GetDlgItem(int(id))) --id;
  CRect r;
  field->GetWindowRect(&r);
  parent->ScreenToClient(&r);
  auto* button = new CxMeasureButton(edit, scheme);
  const CRect place(r.right + 2, r.top, r.right + 2 + r.Height(), r.bottom);
  if (!button->Create(L"...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, place, parent, id)) {
    delete button;
    return nullptr;
  }
  return button->GetSafeHwnd();
}
