// The text-field evaluator and number formatting.
#include "kytyp/kyrTextFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kytyp/IKyDbObject.h"
#include "kyrrt/KyrText.h"

namespace {

// Field arguments lose spaces and tabs only: a line end belongs to the text.
constexpr wchar_t kBlanks[] = L" \t";

std::wstring valueText(const KYRVariant& v) {
  if (v.GetType() == KYRVariant::kDouble) return kyrFormatNumber(v.GetAsDouble(), 1e-9).str();
  return v.GetAsString().str();
}

}  // namespace

int32_t kyrRoundHalfUp(double value) {
  if (std::isnan(value)) return 0;
  const double r = value > 0.0 ? std::trunc(value + 0.5) : std::trunc(value - 0.499999999999);
  return int32_t(std::clamp(r, -2147483648.0, 2147483647.0));
}

KyrStringW kyrFormatNumber(double value, double accuracy) {
  if (!std::isfinite(value)) return KyrStringW();
  if (!std::isfinite(accuracy) || accuracy <= 0.0) accuracy = 1e-9;
  // Decimals the accuracy needs; beyond 15 a double has nothing more to say.
  const int decimals = std::clamp(int(std::ceil(-std::log10(accuracy) - 1e-9)), 0, 15);
  double rounded = std::round(value / accuracy) * accuracy;
  if (!std::isfinite(rounded)) rounded = value;
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, rounded);
  std::string text(buffer);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return KyrStringW(text.c_str());
}

namespace {

// Fields nested deeper than this are taken as plain text, which bounds the work per character.
constexpr size_t kMaxFieldDepth = 64;

// One pass over the text: an opening "{{" is copied to the output and its place kept; the "}}"
// that closes it replaces everything from that place with the field's value, so inner fields are
// evaluated first. Opens never closed stay in the output as they stand.
class FieldEvaluator {
 public:
  FieldEvaluator(const std::wstring& text, const std::function<bool(const wchar_t*, KYRVariant&)>& lookup)
      : m_text(text), m_lookup(lookup) {}

  std::wstring run() {
    std::wstring out;
    std::vector<size_t> opens;
    size_t i = 0;
    while (i < m_text.size()) {
      if (!opens.empty() && m_text.compare(i, 2, L"}}") == 0) {
        const size_t at = opens.back();
        opens.pop_back();
        const std::wstring value = evaluate(kyrTrim(out.substr(at + 2), kBlanks));
        out.resize(at);
        out += value;
        i += 2;
        continue;
      }
      // Of a run of braces the last two open the field.
      if (m_text.compare(i, 3, L"{{{") != 0 && opens.size() < kMaxFieldDepth && m_text.compare(i, 2, L"{{") == 0) {
        opens.push_back(out.size());
        out += L"{{";
        i += 2;
        continue;
      }
      out += m_text[i++];
    }
    return out;
  }

 private:
  std::wstring evaluate(const std::wstring& field) const {
    if (field.size() > 7 && field.compare(0, 6, L"round(") == 0 && field.back() == L')') {
      const std::wstring arg = kyrTrim(field.substr(6, field.size() - 7), kBlanks);
      double x = 0.0;
      return kyrTextToDouble(arg.c_str(), x) && std::isfinite(x) ? std::to_wstring(kyrRoundHalfUp(x)) : arg;
    }
    KYRVariant v;
    return m_lookup && m_lookup(field.c_str(), v) ? valueText(v) : std::wstring();
  }

  const std::wstring& m_text;
  const std::function<bool(const wchar_t*, KYRVariant&)>& m_lookup;
};

}  // namespace

KyrStringW kyrEvaluateFields(const wchar_t* text, const std::function<bool(const wchar_t*, KYRVariant&)>& lookup) {
  const std::wstring source = text ? text : L"";
  if (source.find(L"{{") == std::wstring::npos) return KyrStringW(source);
  return KyrStringW(FieldEvaluator(source, lookup).run());
}

bool kyrGetObjectProperty(IKyObject* object, const wchar_t* name, KYRVariant& value) {
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object);
  if (!db || !name) return false;
  if (db->getProperty(name, kyPropsObject, value) == S_OK && !value.IsEmpty()) return true;
  return db->getProperty(name, 0, value) == S_OK && !value.IsEmpty();
}

KyrStringW kyrEvaluateObjectFields(const wchar_t* text, IKyObject* source) {
  return kyrEvaluateFields(text, [&](const wchar_t* name, KYRVariant& value) { return kyrGetObjectProperty(source, name, value); });
}
