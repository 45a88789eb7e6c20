// Dimension style objects: the named styles of the style manager and the own settings of a
// dimension share this one class.
#include <cmath>
#include <string>

#include "kytyp/IKyStyleManager.h"
#include "kyrcore/KyObject.h"
#include "kyrcore/kyrtrace.h"

namespace {

bool validSide(int32_t side) { return side == 0 || side == 1; }

class KyDimStyleImpl : public IKyObject, public IKyDimStyle {
 public:
  KyDimStyleImpl(const wchar_t* name, const KyDimStyleValues* values) : m_name(name ? name : L"") {
    if (values) m_values = *values;
    RegisterInterface(IID_IKyDimStyle, static_cast<IKyDimStyle*>(this));
  }
  const IID& getClassID() override { return IID_IKyDimStyle; }

  const wchar_t* getName() override { return m_name.c_str(); }
  int32_t getLinearPrecision() override { return m_values.linearPrecision; }
  int32_t getAngularPrecision() override { return m_values.angularPrecision; }
  double getSizeValue(int32_t which) override { return which >= 0 && which < kKyDimSizeCount ? m_values.sizes[which] : 0.0; }
  int32_t getArrowValue(int32_t side) override { return validSide(side) ? m_values.arrows[side] : kKyDimArrowNone; }
  bool hasExtensionLine(int32_t side) override { return validSide(side) && m_values.extensionLines[side]; }
  bool getStyleFlag(int32_t which) override { return which >= 0 && which < kKyDimFlagCount && m_values.flags[which]; }
  KyrStringW FormatLength(double value) override { return format(value, m_values.linearPrecision, L""); }
  KyrStringW FormatAngle(double radians) override { return format(radians * 180.0 / M_PI, m_values.angularPrecision, L"\u00B0"); }

  HRESULT setLinearPrecision(int32_t digits) override {
    RETERRIF(digits < 0 || digits > kKyDimMaxPrecision, E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v.linearPrecision = digits; });
  }
  HRESULT setAngularPrecision(int32_t digits) override {
    RETERRIF(digits < 0 || digits > kKyDimMaxPrecision, E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v.angularPrecision = digits; });
  }
  HRESULT setSizeValue(int32_t which, double value) override {
    RETERRIF(which < 0 || which >= kKyDimSizeCount || !std::isfinite(value) || value < 0.0, E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v.sizes[which] = value; });
  }
  HRESULT setArrowValue(int32_t side, int32_t value) override {
    RETERRIF(!validSide(side) || value < kKyDimArrowNone || value > kKyDimArrowOpen, E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v.arrows[side] = value; });
  }
  HRESULT setExtensionLine(int32_t side, bool on) override {
    RETERRIF(!validSide(side), E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v.extensionLines[side] = on; });
  }
  HRESULT setStyleFlag(int32_t which, bool on) override {
    RETERRIF(which < 0 || which >= kKyDimFlagCount, E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v.flags[which] = on; });
  }
  void getValues(KyDimStyleValues& values) override { values = m_values; }
  HRESULT setValues(const KyDimStyleValues& values) override {
    RETERRIF(!valid(values), E_INVALIDARG);
    return change([&](KyDimStyleValues& v) { v = values; });
  }
  void setOwner(IKyDimStyleOwner* owner) override { m_owner = owner; }

 private:
  static bool valid(const KyDimStyleValues& v) {
    if (v.linearPrecision < 0 || v.linearPrecision > kKyDimMaxPrecision) return false;
    if (v.angularPrecision < 0 || v.angularPrecision > kKyDimMaxPrecision) return false;
    for (double s : v.sizes)
      if (!std::isfinite(s) || s < 0.0) return false;
    for (int32_t a : v.arrows)
      if (a < kKyDimArrowNone || a > kKyDimArrowOpen) return false;
    return true;
  }
  template <class F>
  HRESULT change(F apply) {
    if (m_owner) m_owner->onDimStyleChanging();
    apply(m_values);
    return S_OK;
  }
  KyrStringW format(double value, int32_t digits, const wchar_t* sign) {
    if (!std::isfinite(value)) return KyrStringW(L"?");
    KyrStringW text;
    text.Format(L"%.*f", digits, value);
    std::wstring out = text.c_str();
    const wchar_t separator = gpKyStyleManager ? gpKyStyleManager->getDecimalSeparator() : L',';
    for (wchar_t& c : out)
      if (c == L'.') c = separator;
    if (!m_values.flags[2] && out.find(separator) != std::wstring::npos) {
      while (out.back() == L'0') out.pop_back();
      if (out.back() == separator) out.pop_back();
    }
    // A value that rounds to zero shows no sign.
    if (out.find_first_not_of(std::wstring(L"-0") + separator) == std::wstring::npos && out[0] == L'-') out.erase(0, 1);
    return KyrStringW((out + sign).c_str());
  }

  std::wstring m_name;
  KyDimStyleValues m_values;
  IKyDimStyleOwner* m_owner = nullptr;
};

}  // namespace

IKyDimStyle* kyrCreateDimStyle(const wchar_t* name, const KyDimStyleValues* values) {
  return new KyDimStyleImpl(name, values);  // the count starts at one, the caller's
}

void kyrReleaseDimStyle(IKyDimStyle* style) { _safe_release4ptr(style); }
