// Single-byte code pages by table; the current ANSI page is one value for the process.
#include "wincompat/kyrcodepage.h"

#include <atomic>

#include "wincompat/wincompat.h"

namespace {

std::atomic<UINT> gAnsiCodePage{kKyrDefaultAnsiCodePage};

// 0x80..0xBF of Windows-1251; 0xC0..0xFF are U+0410..U+044F in order.
const wchar_t k1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
// 0xB0..0xDF of code page 866 (box drawing) and 0xF0..0xFF; 0x80..0xAF are U+0410..U+043F and
// 0xE0..0xEF U+0440..U+044F.
const wchar_t k866Box[48] = {0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
                             0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
                             0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
                             0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
const wchar_t k866High[16] = {0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
                              0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

wchar_t char866(unsigned char b) {
  if (b < 0xB0) return wchar_t(0x0410 + (b - 0x80));
  if (b < 0xE0) return k866Box[b - 0xB0];
  if (b < 0xF0) return wchar_t(0x0440 + (b - 0xE0));
  return k866High[b - 0xF0];
}

// 0x80..0x9F of Windows-1252; the rest is Latin-1.
const wchar_t k1252Low[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Malformed sequences read as U+FFFD, one per bad byte.
std::wstring fromUtf8(std::string_view in) {
  std::wstring out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    const unsigned char b = static_cast<unsigned char>(in[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + size_t(k) >= in.size()) ok = false;
      else {
        const unsigned char n = static_cast<unsigned char>(in[i + size_t(k)]);
        if ((n & 0xC0) != 0x80) ok = false;
        else c = (c << 6) | (n & 0x3F);
      }
    }
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out += wchar_t(0xFFFD);
      ++i;
      continue;
    }
    out += wchar_t(c);
    i += size_t(extra) + 1;
  }
  return out;
}

}  // namespace

UINT kyrAnsiCodePage() { return gAnsiCodePage.load(); }

bool kyrKnownCodePage(UINT codePage) {
  return codePage == 1251 || codePage == 1252 || codePage == 866 || codePage == 28591 || codePage == 65001;
}

bool kyrSetAnsiCodePage(UINT codePage) {
  if (!kyrKnownCodePage(codePage)) return false;
  gAnsiCodePage = codePage;
  return true;
}

wchar_t kyrCodePageChar(unsigned char b, UINT codePage) {
  if (b < 0x80) return wchar_t(b);
  if (codePage == 1251) return b >= 0xC0 ? wchar_t(0x0410 + (b - 0xC0)) : k1251High[b - 0x80];
  if (codePage == 1252 && b < 0xA0) return k1252Low[b - 0x80];
  if (codePage == 866) return char866(b);
  return wchar_t(b);
}

bool kyrCodePageByte(wchar_t c, UINT codePage, unsigned char* byte) {
  if (c < 0x80) return *byte = static_cast<unsigned char>(c), true;
  if (codePage == 1251) {
    if (c >= 0x0410 && c <= 0x044F) return *byte = static_cast<unsigned char>(0xC0 + (c - 0x0410)), true;
    for (int i = 0; i < 64; ++i)
      if (k1251High[i] == c) return *byte = static_cast<unsigned char>(0x80 + i), true;
    return false;
  }
  if (codePage == 1252) {
    for (int i = 0; i < 32; ++i)
      if (k1252Low[i] == c) return *byte = static_cast<unsigned char>(0x80 + i), true;
    if (c >= 0xA0 && c <= 0xFF) return *byte = static_cast<unsigned char>(c), true;
    return false;
  }
  if (codePage == 866) {
    for (int b = 0x80; b <= 0xFF; ++b)
      if (char866(static_cast<unsigned char>(b)) == c) return *byte = static_cast<unsigned char>(b), true;
    return false;
  }
  if (c <= 0xFF) return *byte = static_cast<unsigned char>(c), true;
  return false;
}

std::wstring kyrAnsiToWide(std::string_view bytes, UINT codePage) {
  if (codePage == 65001) return fromUtf8(bytes);
  std::wstring out;
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = kyrCodePageChar(static_cast<unsigned char>(bytes[i]), codePage);
  return out;
}

std::string kyrWideToAnsi(std::wstring_view text, UINT codePage, bool* lossy) {
  if (lossy) *lossy = false;
  std::string out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (codePage == 65001) {
      appendUtf8(out, char32_t(c));
      continue;
    }
    unsigned char b = 0;
    if (kyrCodePageByte(c, codePage, &b)) {
      out += char(b);
      continue;
    }
    out += '?';
    if (lossy) *lossy = true;
  }
  return out;
}
