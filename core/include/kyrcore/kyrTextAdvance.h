// The one rule by which the platform measures text: every character advances kKyrTextAdvance times
// the height times the width factor; narrow punctuation and thin letters advance half of that. The
// geometry builder, text records, rich-edit layout and pictures all measure with it, so that what is
// measured is what is drawn.
#pragma once

#include <cmath>

inline constexpr double kKyrTextAdvance = 0.6;

inline bool kyrIsNarrowChar(wchar_t c) {
  switch (c) {
    case L'.': case L',': case L';': case L':': case L'\'': case L'!': case L'|': case L'i': case L'l': case L'I': case L'j':
    case L'(': case L')': case L'[': case L']': case L'`': return true;
    default: return false;
  }
}

inline double kyrCharAdvanceRule(wchar_t c, double height, double widthFactor) {
  if (!std::isfinite(height) || !std::isfinite(widthFactor)) return 0.0;
  const double full = kKyrTextAdvance * height * widthFactor;
  return kyrIsNarrowChar(c) ? full * 0.5 : full;
}
