// Conversions the built-in functions share: angles in degrees and numbers as texts.
#pragma once

#include <cmath>
#include <cwchar>
#include <string>

#include "kyrrt/KyrStringW.h"

// Script angles are degrees.
inline constexpr double kDegPerRad = 57.29577951308232;

inline std::wstring numberText(const wchar_t* format, double x) {
  KyrStringW text;
  text.Format(format, x);
  return text.str();
}

// The runtime's text-to-number conversion that takes the point and the comma alike; 0 when the
// text gives no finite number.
inline double textToReal(const std::wstring& text) {
  std::wstring s = text;
  for (wchar_t& c : s)
    if (c == L',') c = L'.';
  const double x = std::wcstod(s.c_str(), nullptr);
  return std::isfinite(x) ? x : 0;
}
