// Length texts of the floor-plan edit controls.
#include "qdcontrols/QDLengthText.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

void kyRToS(double value, int /*mode*/, int precision, wchar_t* buffer) {
  if (!buffer) return;
  if (!std::isfinite(value)) value = 0.0;
  precision = std::clamp(precision, 0, 10);
  std::swprintf(buffer, 256, L"%.*f", precision, value);
}

bool kyDisToF(const wchar_t* text, int /*mode*/, double* value) {
  if (!text || !value) return false;
  while (std::iswspace(*text)) ++text;
  if (!*text) return false;
  wchar_t* end = nullptr;
  const double parsed = std::wcstod(text, &end);
  if (end == text) return false;
  while (std::iswspace(*end)) ++end;
  if (*end || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}
