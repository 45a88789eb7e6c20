// Wide-string helpers of the system API and the UTF-8 edge conversions.
#include "wincompat/wincompat.h"

// Ё folds to е so that it sorts with it.
wchar_t kyrFoldCase(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return wchar_t(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return wchar_t(c + 32);
  if (c >= 0x410 && c <= 0x42F) return wchar_t(c + 32);
  if (c >= 0x400 && c <= 0x40F) c = wchar_t(c + 80);
  if (c == 0x451) return 0x435;
  return c;
}

namespace {
bool isUpperCase(wchar_t c) { return kyrFoldCase(c) != c && c != 0x451; }

int sign(long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int compareFolded(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    const wchar_t fa = kyrFoldCase(*a), fb = kyrFoldCase(*b);
    if (fa != fb) return sign(long(fa) - long(fb));
    if (!fa) return 0;
  }
}
}  // namespace

// The fixed collation: case-folded code points first (digits before Latin before Cyrillic follows
// from the code points); on a tie the first difference in case puts lower case first; then the
// raw code points, so that only equal strings compare equal.
int lstrcmpW(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  if (const int r = compareFolded(a, b)) return r;
  for (const wchar_t *p = a, *q = b; *p; ++p, ++q)
    if (isUpperCase(*p) != isUpperCase(*q)) return isUpperCase(*p) ? 1 : -1;
  return sign(long(std::wcscmp(a, b)));
}

int lstrcmpiW(const wchar_t* a, const wchar_t* b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  return compareFolded(a, b);
}

int lstrlenW(const wchar_t* s) { return s ? int(std::wcslen(s)) : 0; }

wchar_t* lstrcpynW(wchar_t* dst, const wchar_t* src, int max) {
  if (!dst || max <= 0) return dst;
  int i = 0;
  for (; src && i < max - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

std::wstring kyrUtf8ToWide(const std::string& text) {
  static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  std::wstring out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(wchar_t(c));
      ++i;
      continue;
    }
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    uint32_t cp = c & (0x3F >> extra);
    bool ok = extra > 0 && i + size_t(extra) < n;
    for (int k = 1; ok && k <= extra; ++k) {
      ok = (s[i + k] & 0xC0) == 0x80;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (!ok || cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(wchar_t(cp));
    i += size_t(extra) + 1;
  }
  return out;
}

std::string kyrWideToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    uint32_t cp = uint32_t(wc);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string kyrXmlEscape(const std::wstring& text) {
  std::string out;
  for (const char c : kyrWideToUtf8(text)) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}
