// The plain form of the host's multiline text: paragraph breaks become line ends, formatting codes
// and grouping braces go, special sequences become their characters.
#include <cwctype>
#include <string>

#include "kytyp/IKyStyleManager.h"

namespace {
constexpr wchar_t kDiameter = 0x2300;
constexpr wchar_t kDegree = 0x00B0;
constexpr wchar_t kPlusMinus = 0x00B1;
constexpr wchar_t kNoBreakSpace = 0x00A0;

bool isHex(wchar_t c) { return std::iswxdigit(c) != 0; }

// Codes that carry a value up to ';' (font, colour, height, tracking, width, alignment, oblique,
// paragraph); toggles without a value (under-, overline, strike-through).
bool takesValue(wchar_t c) { return std::wcschr(L"AaCcFfHhQqTtWwp", c) != nullptr; }
bool isToggle(wchar_t c) { return std::wcschr(L"LlOoKkN", c) != nullptr; }
}  // namespace

KyrStringW kyrToPlainText(const wchar_t* formatted) {
  if (!formatted) return KyrStringW();
  const std::wstring in = formatted;
  std::wstring out;
  out.reserve(in.size());
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = in[i];
    if (c == L'{' || c == L'}') continue;
    if (c == L'%' && i + 2 < n && in[i + 1] == L'%') {
      const wchar_t code = in[i + 2];
      switch (std::towlower(code)) {
        case L'c': out += kDiameter; i += 2; continue;
        case L'd': out += kDegree; i += 2; continue;
        case L'p': out += kPlusMinus; i += 2; continue;
        case L'%': out += L'%'; i += 2; continue;
        case L'u':
        case L'o': i += 2; continue;
        default:
          break;
      }
      if (std::iswdigit(code)) {  // %%nnn: the character of that code
        size_t j = i + 2;
        unsigned value = 0;
        while (j < n && j < i + 5 && std::iswdigit(in[j])) value = value * 10 + unsigned(in[j++] - L'0');
        if (value > 0) out += wchar_t(value);
        i = j - 1;
        continue;
      }
      out += c;
      continue;
    }
    if (c != L'\\' || i + 1 >= n) {
      out += c;
      continue;
    }
    const wchar_t code = in[++i];
    if (code == L'P' || code == L'X') {
      out += L'\n';
    } else if (code == L'~') {
      out += kNoBreakSpace;
    } else if (code == L'\\' || code == L'{' || code == L'}') {
      out += code;
    } else if (code == L'U' && i + 5 < n && in[i + 1] == L'+' && isHex(in[i + 2]) && isHex(in[i + 3]) &&
               isHex(in[i + 4]) && isHex(in[i + 5])) {
      out += wchar_t(std::stoul(in.substr(i + 2, 4), nullptr, 16));
      i += 5;
    } else if (code == L'S') {  // stacked fraction: a^b; a/b; a#b;
      size_t j = i + 1;
      std::wstring stacked;
      while (j < n && in[j] != L';') {
        const wchar_t s = in[j++];
        stacked += (s == L'^' || s == L'#') ? L'/' : s;
      }
      // "a^" alone (a tolerance with nothing below) shows as a.
      if (!stacked.empty() && stacked.back() == L'/') stacked.pop_back();
      out += stacked;
      i = j;
    } else if (takesValue(code)) {
      while (i + 1 < n && in[i + 1] != L';') ++i;
      if (i + 1 < n) ++i;  // the ';'
    } else if (isToggle(code)) {
      // nothing shown
    } else {
      out += code;
    }
  }
  return KyrStringW(out);
}

bool kyrIsRichText(const wchar_t* text) {
  if (!text) return false;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'{' || *p == L'}') return true;
    if (*p == L'%' && p[1] == L'%') return true;
    if (*p == L'\\' && p[1] && (std::wcschr(L"PX~\\{}US", p[1]) || takesValue(p[1]) || isToggle(p[1]))) return true;
  }
  return false;
}
