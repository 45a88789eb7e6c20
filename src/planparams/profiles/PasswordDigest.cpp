// The profile password digest.
#include "profiles/PasswordDigest.h"

#include <cwchar>
#include <string>

#include "kyrrt/KyrDigest.h"
#include "wincompat/kyrcodepage.h"

int MakePasswordDigest(const wchar_t* text, wchar_t* digest, size_t capacity) {
  if (!text || !*text) {
    if (!digest || capacity == 0) return 0;
    digest[0] = 0;
    return 1;
  }
  const std::string bytes = kyrWideToAnsi(std::wstring_view(text));
  uint8_t hash[16];
  if (kyrMd5(bytes.data(), bytes.size(), hash) != S_OK) return 0;
  if (!digest || capacity < 2 * sizeof(hash) + 1) return 0;
  static const wchar_t* kDigits = L"0123456789ABCDEF";
  for (size_t i = 0; i < sizeof(hash); ++i) {
    digest[2 * i] = kDigits[hash[i] & 0x0F];
    digest[2 * i + 1] = L'0';
  }
  digest[2 * sizeof(hash)] = 0;
  return 1;
}
