// The scale control on the headless user interface.
#include "kyrnctl/KyScaleCtrl.h"

#include <cmath>
#include <mutex>
#include <string>

#include "kyrrt/KyrText.h"

namespace {
// "2", "0.5" or "1:100" (the second number of a ratio); false for anything else.
bool parseScale(const std::string& text, double& scale) {
  std::string t = text;
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  const size_t colon = t.find(':');
  if (colon != std::string::npos) t = t.substr(colon + 1);
  try {
    size_t used = 0;
    scale = std::stod(t, &used);
    return used == t.size() && std::isfinite(scale) && scale > 0.0;
  } catch (...) {
    return false;
  }
}

HRESULT scriptAction(CWnd& control, const std::string& action, const std::string& argument, std::string* error) {
  auto* scale = dynamic_cast<KyScaleCtrl*>(&control);
  if (!scale) return *error = "not a scale control", E_INVALIDARG;
  if (action != "set") return *error = "a scale control takes @set ID SCALE", E_INVALIDARG;
  double value = 0.0;
  if (!parseScale(argument, value) || !scale->Choose(value)) return *error = "not a scale: " + argument, E_INVALIDARG;
  return S_OK;
}
}  // namespace

void KyScaleCtrl::RegisterClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    kyUiRegisterWindowClass(kyScaleClass, [] { return new KyScaleCtrl; });
    KyUiDriver::instance().setControlActions(kyScaleClass, scriptAction);
  });
}

bool KyScaleCtrl::Choose(double scale) {
  if (!std::isfinite(scale) || !(scale > 0.0)) return false;
  m_scale = scale;
  SetWindowText(kyrUtf8ToWide(std::to_string(scale).c_str()).c_str());
  if (CWnd* parent = GetParent()) parent->SendMessage(kyScaleSet, reinterpret_cast<WPARAM>(&m_scale), 0);
  return true;
}

LRESULT KyScaleCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kyScaleSet) {
    const double* value = reinterpret_cast<const double*>(wParam);
    if (value && std::isfinite(*value) && *value > 0.0) m_scale = *value;
    return TRUE;
  }
  if (message == kyScaleGet) {
    if (double* out = reinterpret_cast<double*>(wParam)) *out = m_scale;
    return TRUE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

bool KyVESKLikeScale(void*, DWORD) { return false; }
