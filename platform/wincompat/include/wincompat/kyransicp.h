// The system ANSI code page: Windows-1251, as the product's data are Cyrillic.
#pragma once

#include <cstddef>
#include <string>

// Narrows wide text to the ANSI code page; characters it cannot map become '?' and set *usedDefault.
std::string kyrWideToAnsi(const wchar_t* text, size_t length, bool* usedDefault = nullptr);
inline std::string kyrWideToAnsi(const std::wstring& text, bool* usedDefault = nullptr) {
  return kyrWideToAnsi(text.data(), text.size(), usedDefault);
}
// Widens ANSI bytes; every byte maps (the one unassigned byte 0x98 becomes U+FFFD).
std::wstring kyrAnsiToWide(const char* text, size_t length);
