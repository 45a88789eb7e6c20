// The system's ANSI code page and the conversions between its bytes and wide text. The code page is
// Windows-1251 unless the program sets another; 1252 (Western European), 866 (Cyrillic DOS) and
// 28591 (Latin-1) are the others known here, and 65001 is UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "wincompat/wincompat.h"

inline constexpr UINT kKyrDefaultAnsiCodePage = 1251;

UINT kyrAnsiCodePage();
// Unknown pages are refused (false) and the current one is kept.
bool kyrSetAnsiCodePage(UINT codePage);
bool kyrKnownCodePage(UINT codePage);

// One byte of a single-byte page; unknown pages read as Latin-1.
wchar_t kyrCodePageChar(unsigned char byte, UINT codePage);
// The byte of a character in a single-byte page; false when the page has none for it.
bool kyrCodePageByte(wchar_t c, UINT codePage, unsigned char* byte);

// Bytes to wide text (UTF-8 when the page is 65001).
std::wstring kyrAnsiToWide(std::string_view bytes, UINT codePage = kyrAnsiCodePage());
// Wide text to bytes; characters the page lacks become "?" and set *lossy, as the system's
// default-character flag reports them.
std::string kyrWideToAnsi(std::wstring_view text, UINT codePage = kyrAnsiCodePage(), bool* lossy = nullptr);

// The names the system's parts use.
inline std::wstring AnsiToWide(std::string_view bytes) { return kyrAnsiToWide(bytes); }
inline std::string WideToAnsi(std::wstring_view text, bool* lossy = nullptr) { return kyrWideToAnsi(text, kyrAnsiCodePage(), lossy); }
