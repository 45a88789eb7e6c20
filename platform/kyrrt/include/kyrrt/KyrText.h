// Text helpers of the platform: UTF-8 and wide text, case folding and trimming.
#pragma once

#include <string>

#include "wincompat/wincompat.h"

// UTF-8 <-> wide for the raw texts of C libraries and system calls; a null text is the empty text.
// The std::string and std::wstring forms are in wincompat.h, which the lowest layer needs.
std::wstring kyrUtf8ToWide(const char* text);
std::wstring kyrUtf8ToWide(const unsigned char* text);  // SQLite and libxml2 texts
std::string kyrWideToUtf8(const wchar_t* text);

// The platform's case folding, the one of its collation and of lstrcmpiW, for keys and comparisons
// without regard to case. A folded text is for comparing, not for showing: ё becomes е.
std::wstring kyrFoldCase(const std::wstring& text);
std::wstring kyrFoldCase(const wchar_t* text);  // null: the empty text

// Case changes of ASCII letters only, for command words, file suffixes and other fixed names; every
// other character stays as it is.
std::string kyrAsciiLower(std::string text);
std::string kyrAsciiUpper(std::string text);
std::wstring kyrAsciiLower(std::wstring text);
std::wstring kyrAsciiUpper(std::wstring text);
// The upper-case form of a text to show: Latin, Latin-1 and Cyrillic letters (ё to Ё).
std::wstring kyrUpperCase(std::wstring text);

// The text without the blanks at its ends; blanks are space, tab, CR and LF unless named.
std::wstring kyrTrim(const std::wstring& text, const wchar_t* blanks = L" \t\r\n");
std::string kyrTrim(const std::string& text, const char* blanks = " \t\r\n");
