// The markup inside requirement texts: item headers, item-reference marks and position links.
#include <cwchar>
#include <string>

#include "editor/CReqedit.h"

namespace {
constexpr wchar_t kIrefPrefix[] = L"*<iref id=\"";
constexpr wchar_t kOldPrefix[] = L"<ref obj=\"Specification\"";
}  // namespace

int ParseItemHeader(const wchar_t* s, int* number, int* ref) {
  if (number) *number = 0;
  if (ref) *ref = 0;
  if (!s) return 0;
  wchar_t* end = nullptr;
  const long n = std::wcstol(s, &end, 10);
  const int c = int(end - s);
  if (number) *number = int(n);
  // Without digits there is no number: ". " alone is no item header.
  if (c == 0 || s[c] != L'.') return 0;
  if (s[c + 1] == L' ') return c + 2;
  const size_t prefix = std::wcslen(kIrefPrefix);
  if (std::wcsncmp(s + c + 1, kIrefPrefix, prefix) != 0) return 0;
  const wchar_t* p = s + c + 1 + prefix;
  const long id = std::wcstol(p, nullptr, 10);
  while (*p && *p != L'"') ++p;
  if (*p) ++p;
  if (p[0] != L'/' || p[1] != L'>') return 0;
  p += 2;
  if (*p == L' ') ++p;
  if (ref) *ref = int(id);
  return int(p - s);
}

std::wstring FormatItemRef(int id) { return kIrefPrefix + std::to_wstring(id) + L"\"/>"; }

std::wstring ConvertOldLinks(std::wstring text) {
  const size_t prefixLength = std::wcslen(kOldPrefix);
  size_t p = text.find(kOldPrefix);
  while (p != std::wstring::npos) {
    const size_t close = text.find(L"</ref>", p);
    if (close != std::wstring::npos) {
      const std::wstring between = text.substr(p + prefixLength, close - p - prefixLength);
      text.replace(p, close + 6 - p, L"<spcref" + between + L"</spcref>");
    }
    p = text.find(kOldPrefix, p + 17);
  }
  return text;
}
