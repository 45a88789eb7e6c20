// Letter tests by code range.
#include <cwctype>

#include "wincompat/kyrchartype.h"

BOOL IsCharAlphaW(WCHAR c) {
  if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) return TRUE;
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x370 && c <= 0x3FF) return c >= 0x386 && c != 0x387 && c != 0x3F6;
  if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;
  return std::iswalpha(wint_t(c)) ? TRUE : FALSE;
}

BOOL IsCharAlphaNumericW(WCHAR c) { return (c >= L'0' && c <= L'9') || IsCharAlphaW(c); }
