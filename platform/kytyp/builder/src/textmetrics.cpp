// The platform's text measure.
#include "kytyp/kyrTextMetrics.h"

#include <cmath>
#include <cwchar>

#include "kytyp/kyrGeomPrims.h"

namespace {
bool isNarrow(wchar_t c) {
  switch (c) {
    case L'.': case L',': case L';': case L':': case L'\'': case L'!': case L'|': case L'i': case L'l': case L'I': case L'j':
    case L'(': case L')': case L'[': case L']': case L'`': return true;
    default: return false;
  }
}
}  // namespace

double kyrCharAdvance(wchar_t c, double height, double widthFactor) {
  if (!std::isfinite(height) || !std::isfinite(widthFactor)) return 0.0;
  const double full = kyrText::kAdvance * height * widthFactor;
  return isNarrow(c) ? full * 0.5 : full;
}

double kyrTextWidth(const wchar_t* text, double height, double widthFactor, int length) {
  if (!text) return 0.0;
  double width = 0.0;
  for (int i = 0; text[i] && text[i] != L'\n' && (length < 0 || i < length); ++i) width += kyrCharAdvance(text[i], height, widthFactor);
  return width;
}
