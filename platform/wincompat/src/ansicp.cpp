// Windows-1251 by table: 0x00-0x7F are ASCII, 0xC0-0xFF the Cyrillic capitals and small letters,
// 0x80-0xBF the table below.
#include "wincompat/kyransicp.h"

namespace {
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

int narrow(wchar_t c) {
  if (c < 0x80) return int(c);
  if (c >= 0x0410 && c <= 0x044F) return int(c - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (kHigh[i] != 0xFFFD && wchar_t(kHigh[i]) == c) return 0x80 + i;
  return -1;
}
}  // namespace

std::string kyrWideToAnsi(const wchar_t* text, size_t length, bool* usedDefault) {
  if (usedDefault) *usedDefault = false;
  std::string out;
  if (!text) return out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const int b = narrow(text[i]);
    if (b < 0 && usedDefault) *usedDefault = true;
    out.push_back(b < 0 ? '?' : char(b));
  }
  return out;
}

std::wstring kyrAnsiToWide(const char* text, size_t length) {
  std::wstring out;
  if (!text) return out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const unsigned b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
      out.push_back(wchar_t(b));
    else if (b >= 0xC0)
      out.push_back(wchar_t(0x0410 + (b - 0xC0)));
    else
      out.push_back(wchar_t(kHigh[b - 0x80]));
  }
  return out;
}
