// Data exchange between dialog members and controls, and the range checks that refuse bad input.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cwchar>
#include <algorithm>

#include "kyui_controldata.h"
#include "kyui/kyui_dialog.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

namespace {
// Thrown by CDataExchange::Fail and caught by UpdateData only.
struct KyUiDdxFailure {};

HWND control(CDataExchange* dx, int id) { return dx && dx->m_pDlgWnd ? dx->PrepareCtrl(id) : nullptr; }
std::wstring textOf(HWND w) {
  CString s;
  CWnd::FromHandle(w)->GetWindowText(s);
  s.Trim();
  return s.str();
}
void setText(HWND w, const std::wstring& text) { SetWindowTextW(w, text.c_str()); }
[[noreturn]] void refuse(CDataExchange* dx, const std::wstring& message) {
  AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}
bool parseLong(const std::wstring& s, long long* out) {
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long long v = std::wcstoll(s.c_str(), &end, 10);
  if (errno || !end || *end) return false;
  *out = v;
  return true;
}
bool parseDouble(const std::wstring& s, double* out) {
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const double v = std::wcstod(s.c_str(), &end);
  if (errno == ERANGE || !end || *end || !std::isfinite(v)) return false;
  *out = v;
  return true;
}
template <class T>
void exchangeInteger(CDataExchange* dx, int id, T& value, long long lo, long long hi) {
  HWND w = control(dx, id);
  if (!w) return;
  dx->m_bEditLastControl = TRUE;
  if (!dx->m_bSaveAndValidate) {
    setText(w, std::to_wstring(value));
    return;
  }
  long long v = 0;
  if (!parseLong(textOf(w), &v) || v < lo || v > hi) refuse(dx, L"Please enter an integer.");
  value = T(v);
}
void exchangeReal(CDataExchange* dx, int id, double& value, int digits) {
  HWND w = control(dx, id);
  if (!w) return;
  dx->m_bEditLastControl = TRUE;
  if (!dx->m_bSaveAndValidate) {
    setText(w, kyUiFormat(L"%.*g", digits, value));
    return;
  }
  double v = 0;
  if (!parseDouble(textOf(w), &v)) refuse(dx, L"Please enter a number.");
  value = v;
}
}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  HWND w = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
  if (!w) KyUiDriver::instance().reportError(0, "data exchange: the dialog has no control " + std::to_string(id), false);
  return w;
}
HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND w = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return w;
}
void CDataExchange::Fail() {
  if (m_pDlgWnd && m_idLastControl) {
    if (HWND w = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
      ::SetFocus(w);
      if (m_bEditLastControl) SendMessage(w, EM_SETSEL, 0, -1);
    }
  }
  throw KyUiDdxFailure{};
}

BOOL CWnd::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  try {
    DoDataExchange(&dx);
  } catch (const KyUiDdxFailure&) {
    return FALSE;
  }
  return TRUE;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND w = control(dx, id);
  if (!w) return;
  dx->m_bEditLastControl = TRUE;
  if (dx->m_bSaveAndValidate) CWnd::FromHandle(w)->GetWindowText(value);
  else setText(w, value.str());
}
void DDX_Text(CDataExchange* dx, int id, int& value) { exchangeInteger(dx, id, value, INT32_MIN, INT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { exchangeInteger(dx, id, value, 0, UINT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, long& value) { exchangeInteger(dx, id, value, INT32_MIN, INT32_MAX); }
void DDX_Text(CDataExchange* dx, int id, double& value) { exchangeReal(dx, id, value, DBL_DIG); }
void DDX_Text(CDataExchange* dx, int id, float& value) {
  double v = value;
  exchangeReal(dx, id, v, FLT_DIG);
  if (dx && dx->m_bSaveAndValidate) {
    if (std::fabs(v) > FLT_MAX) refuse(dx, L"Please enter a number.");
    value = float(v);
  }
}
void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND w = control(dx, id);
  if (!w) return;
  if (dx->m_bSaveAndValidate) value = int(SendMessage(w, BM_GETCHECK));
  else SendMessage(w, BM_SETCHECK, WPARAM(value >= 0 && value <= 2 ? value : 0));
}
void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND w = control(dx, id);
  if (!w) return;
  std::vector<HWND> group = kyUiRadioGroup(w);
  auto first = std::find(group.begin(), group.end(), w);
  if (first == group.end()) return;
  if (dx->m_bSaveAndValidate) value = -1;
  for (auto it = first; it != group.end(); ++it) {
    const int index = int(it - first);
    if (dx->m_bSaveAndValidate) {
      if (SendMessage(*it, BM_GETCHECK) == BST_CHECKED) value = index;
    } else {
      SendMessage(*it, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}
void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  HWND w = control(dx, id);
  if (!w) return;
  if (dx->m_bSaveAndValidate) index = int(SendMessage(w, CB_GETCURSEL));
  else SendMessage(w, CB_SETCURSEL, WPARAM(index));
}
void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  HWND w = control(dx, id);
  if (!w) return;
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(w)->GetWindowText(value);
    return;
  }
  if (SendMessage(w, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR &&
      (w->style & 0x3) != CBS_DROPDOWNLIST)
    setText(w, value.str());
}
void DDX_CBStringExact(CDataExchange* dx, int id, CString& value) {
  HWND w = control(dx, id);
  if (!w) return;
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(w)->GetWindowText(value);
    return;
  }
  const LRESULT found = SendMessage(w, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (found != CB_ERR) SendMessage(w, CB_SETCURSEL, WPARAM(found));
  else if ((w->style & 0x3) != CBS_DROPDOWNLIST) setText(w, value.str());
}
void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
  HWND w = control(dx, id);
  if (!w) return;
  if (dx->m_bSaveAndValidate) index = int(SendMessage(w, LB_GETCURSEL));
  else SendMessage(w, LB_SETCURSEL, WPARAM(index));
}
void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  HWND w = control(dx, id);
  if (!w) return;
  CListBox* list = static_cast<CListBox*>(CWnd::FromHandle(w));
  if (dx->m_bSaveAndValidate) {
    const int cur = int(SendMessage(w, LB_GETCURSEL));
    if (cur >= 0) list->GetText(cur, value);
    else value.Empty();
    return;
  }
  const LRESULT found = SendMessage(w, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
  SendMessage(w, LB_SETCURSEL, WPARAM(found));
}
void DDX_Control(CDataExchange* dx, int id, CWnd& wnd) {
  if (wnd.m_hWnd) return;
  HWND w = control(dx, id);
  if (w && !wnd.SubclassWindow(w))
    KyUiDriver::instance().reportError(0, "data exchange: control " + std::to_string(id) + " has an object already", false);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  if (dx && dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
    refuse(dx, kyUiFormat(L"Please enter an integer between %d and %d.", minValue, maxValue));
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
  if (dx && dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
    refuse(dx, kyUiFormat(L"Please enter an integer between %u and %u.", minValue, maxValue));
}
void DDV_MinMaxLong(CDataExchange* dx, long value, long minValue, long maxValue) {
  if (dx && dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
    refuse(dx, kyUiFormat(L"Please enter an integer between %ld and %ld.", minValue, maxValue));
}
void DDV_MinMaxDouble(CDataExchange* dx, const double& value, double minValue, double maxValue) {
  if (dx && dx->m_bSaveAndValidate && (value < minValue || value > maxValue))
    refuse(dx, kyUiFormat(L"Please enter a number between %g and %g.", minValue, maxValue));
}
void DDV_MinMaxFloat(CDataExchange* dx, const float& value, float minValue, float maxValue) {
  DDV_MinMaxDouble(dx, double(value), double(minValue), double(maxValue));
}
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
  if (!dx) return;
  if (dx->m_bSaveAndValidate) {
    if (value.GetLength() > maxChars) refuse(dx, kyUiFormat(L"Please enter no more than %d characters.", maxChars));
    return;
  }
  if (dx->m_pDlgWnd && dx->m_idLastControl) {
    HWND w = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl);
    if (kyUiClassIs(w, KYUI_EDIT)) SendMessage(w, EM_LIMITTEXT, WPARAM(maxChars));
    else if (kyUiClassIs(w, KYUI_COMBOBOX)) SendMessage(w, CB_LIMITTEXT, WPARAM(maxChars));
  }
}
