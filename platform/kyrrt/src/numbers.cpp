// The runtime's number readers.
#include "kyrrt/KyrNumbers.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {
const wchar_t* skipBlanks(const wchar_t* text) {
  while (*text && std::iswspace(wint_t(*text))) ++text;
  return text;
}
}  // namespace

double kyrParseDouble(const wchar_t* text) {
  if (!text) return 0.0;
  const wchar_t* p = skipBlanks(text);
  // Only the characters a decimal number may hold are taken, with "," read as ".", so that the
  // C library's reader sees no locale-dependent separator and no hexadecimal or infinity forms.
  std::string number;
  if (*p == L'+' || *p == L'-') number += char(*p++);
  bool digits = false, point = false;
  for (; *p; ++p) {
    if (*p >= L'0' && *p <= L'9') {
      number += char(*p);
      digits = true;
    } else if ((*p == L'.' || *p == L',') && !point) {
      number += '.';
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  if ((*p == L'e' || *p == L'E')) {
    std::string exponent = "e";
    const wchar_t* q = p + 1;
    if (*q == L'+' || *q == L'-') exponent += char(*q++);
    if (*q >= L'0' && *q <= L'9') {
      while (*q >= L'0' && *q <= L'9') exponent += char(*q++);
      number += exponent;
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

int32_t kyrParseInt(const wchar_t* text) {
  if (!text) return 0;
  const wchar_t* p = skipBlanks(text);
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  int64_t value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + (*p - L'0');
    if (value > int64_t(INT32_MAX) + 1) return 0;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return 0;
  return int32_t(value);
}
