// The loader's string table and its text formatting.
#include <cstdarg>
#include <cwchar>
#include <vector>

#include "Enabler.h"

namespace kyr::loader {
namespace {
struct Text {
  UINT number;
  const wchar_t* english;
  const wchar_t* russian;
};
constexpr Text kTexts[] = {
    {3, L"Cannot load %s because %s allready loaded.", L"Не могу загрузить %s, потому что %s уже загружен."},
    {4, L"Error while loading %s!\nModule - %s", L"Ошибка загрузки %s!\nМодуль - %s"},
    {6, L"\n%s loaded succesfully.\n", L"\n%s загружен успешно.\n"},
};
}  // namespace

std::wstring loadResString(UINT number, bool russian) {
  for (const Text& t : kTexts)
    if (t.number == number) return russian ? t.russian : t.english;
  return {};
}

std::wstring formatText(const wchar_t* format, ...) {
  if (!format) return {};
  // The texts are written for wide printf, where %s is a wide string.
  std::wstring converted;
  for (const wchar_t* p = format; *p; ++p) {
    converted += *p;
    if (*p == L'%' && p[1] == L's') converted += L'l';
    else if (*p == L'%' && p[1] == L'%') converted += *++p;
  }
  std::vector<wchar_t> buffer(1024);
  va_list args;
  va_start(args, format);
  const int n = std::vswprintf(buffer.data(), buffer.size(), converted.c_str(), args);
  va_end(args);
  buffer.back() = 0;
  return n < 0 ? std::wstring(buffer.data()) : std::wstring(buffer.data(), size_t(n));
}
}  // namespace kyr::loader
