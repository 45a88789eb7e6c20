// The module's text and value helpers.
#include "rfHelpers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPrjProject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyPropertySource.h"

KyrStringW addNumber(const KyrStringW& name, unsigned n) {
  KyrStringW text;
  text.Format(L"%s %d", name.c_str(), int(n));
  return text;
}

KyrStringW removeNumber(const KyrStringW& numbered, int& n) {
  const std::wstring text(numbered.c_str());
  size_t start = text.size();
  while (start > 0 && text[start - 1] >= L'0' && text[start - 1] <= L'9') --start;
  if (start == text.size()) return numbered;
  // A run that does not fit an int is no number of ours: the text stays whole.
  const std::wstring run = text.substr(start);
  long long value = 0;
  for (wchar_t c : run) {
    value = value * 10 + (c - L'0');
    if (value > std::numeric_limits<int>::max()) return numbered;
  }
  n = int(value);
  return KyrStringW(text.substr(0, start == 0 ? 0 : start - 1).c_str());
}

const KyrStringW& SelectPluralFormFor(int n, const KyrStringW& form1, const KyrStringW& form2, const KyrStringW& form5) {
  const long long m = std::llabs(static_cast<long long>(n));
  if (m % 100 >= 11 && m % 100 <= 19) return form5;
  if (m % 10 >= 2 && m % 10 <= 4) return form2;
  if (m % 10 == 1) return form1;
  return form5;
}

double RoundToStep(double value, double step) {
  if (step == 0.0 || !std::isfinite(step)) return value;
  return std::floor(0.5 + value / step) * step;
}

KyrStringW FormatRealFixed(double value, unsigned decimals, bool trim) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%uf", decimals);
  char text[400];
  std::snprintf(text, sizeof text, format, value);
  std::string s(text);
  if (trim) {
    const lconv* lc = std::localeconv();
    const char sep = lc && lc->decimal_point && *lc->decimal_point ? *lc->decimal_point : '.';
    // Only a fraction is trimmed: the zeros of a whole number are digits of it.
    if (s.find(sep) != std::string::npos) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == sep) s.pop_back();
    }
  }
  return KyrStringW(std::wstring(s.begin(), s.end()).c_str());
}

int MirrorEndCode(int code) {
  if (code >= 1 && code <= 4) return code + 4;
  if (code >= 5 && code <= 8) return code - 4;
  return code;
}

double RealFromBits(int64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

int64_t BitsFromReal(double value) {
  int64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

HRESULT CopyProperty(IKyPropertySource* source, const wchar_t* sourceName, IKyPropertySource* destination,
                     const wchar_t* destinationName) {
  if (!KYR_ASSERT(source && destination)) return E_INVALIDARG;
  KYRVariant value;
  ERRRET2(source->getProperty(sourceName, kyPropsObject, value));
  ERRRET2(destination->setProperty(destinationName, kyPropsObject, value));
  return S_OK;
}

IKyDocument* GetTopDocument(IKyDocument* doc) {
  for (int guard = 0; doc && guard < 1000; ++guard) {
    IKyDocument* owner = doc->getOwnerDocument();
    if (!owner || owner == doc) return doc;
    doc = owner;
  }
  return doc;
}

HRESULT PutStringProperty(IKyPrjNode* node, const wchar_t* name, const wchar_t* text) {
  if (!node || !name) return E_FAIL;
  if (!text || !*text) return node->setProperty(name, kyPropsObject, KYRVariant());
  return node->setProperty(name, kyPropsObject, KYRVariant(text));
}

HRESULT PutImageProperty(IKyPrjNode* node, unsigned index) {
  if (!node) return E_FAIL;
  if (index == 0xFFFFFFFFu) return node->setProperty(L"img", kyPropsObject, KYRVariant());
  return node->setProperty(L"img", kyPropsObject, KYRVariant(int32_t(index)));
}
