// Text helpers of the platform: UTF-8 and wide text, case folding and trimming.
#include "kyrrt/KyrText.h"

namespace {
template <class Char>
std::basic_string<Char> shiftAscii(std::basic_string<Char> text, Char from, Char to) {
  for (Char& c : text)
    if (c >= from && c <= Char(from + 25)) c = Char(c - from + to);
  return text;
}

template <class Char>
std::basic_string<Char> trimmed(const std::basic_string<Char>& text, const Char* blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::basic_string<Char>::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
}  // namespace

std::wstring kyrUtf8ToWide(const char* text) { return text ? kyrUtf8ToWide(std::string(text)) : std::wstring(); }
std::wstring kyrUtf8ToWide(const unsigned char* text) { return kyrUtf8ToWide(reinterpret_cast<const char*>(text)); }
std::string kyrWideToUtf8(const wchar_t* text) { return text ? kyrWideToUtf8(std::wstring(text)) : std::string(); }

std::wstring kyrFoldCase(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out) c = kyrFoldCase(c);
  return out;
}
std::wstring kyrFoldCase(const wchar_t* text) { return kyrFoldCase(std::wstring(text ? text : L"")); }

std::string kyrAsciiLower(std::string text) { return shiftAscii(std::move(text), 'A', 'a'); }
std::string kyrAsciiUpper(std::string text) { return shiftAscii(std::move(text), 'a', 'A'); }
std::wstring kyrAsciiLower(std::wstring text) { return shiftAscii(std::move(text), L'A', L'a'); }
std::wstring kyrAsciiUpper(std::wstring text) { return shiftAscii(std::move(text), L'a', L'A'); }

std::wstring kyrUpperCase(std::wstring text) {
  for (wchar_t& c : text) {
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F))
      c = wchar_t(c - 0x20);
    else if (c >= 0x450 && c <= 0x45F)
      c = wchar_t(c - 0x50);
  }
  return text;
}

std::wstring kyrTrim(const std::wstring& text, const wchar_t* blanks) { return trimmed(text, blanks); }
std::string kyrTrim(const std::string& text, const char* blanks) { return trimmed(text, blanks); }
