// The platform's text measure.
#include "kytyp/kyrTextMetrics.h"

#include <cmath>
#include <cwchar>

#include "kyrcore/kyrTextAdvance.h"

double kyrCharAdvance(wchar_t c, double height, double widthFactor) { return kyrCharAdvanceRule(c, height, widthFactor); }

double kyrTextWidth(const wchar_t* text, double height, double widthFactor, int length) {
  if (!text) return 0.0;
  double width = 0.0;
  for (int i = 0; text[i] && text[i] != L'\n' && (length < 0 || i < length); ++i) width += kyrCharAdvance(text[i], height, widthFactor);
  return width;
}
