// System strings: the length is kept in front of the characters, which end with a zero.
#include "wincompat/kyrbstr.h"

#include <cstdlib>
#include <cstring>

BSTR SysAllocStringLen(const wchar_t* text, UINT length) {
  auto* block = static_cast<UINT*>(std::malloc(sizeof(UINT) * 2 + (size_t(length) + 1) * sizeof(wchar_t)));
  if (!block) return nullptr;
  block[0] = length;
  auto* chars = reinterpret_cast<wchar_t*>(block + 2);
  if (text) std::memcpy(chars, text, size_t(length) * sizeof(wchar_t));
  else std::memset(chars, 0, size_t(length) * sizeof(wchar_t));
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const wchar_t* text) { return text ? SysAllocStringLen(text, UINT(std::wcslen(text))) : nullptr; }

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<UINT*>(text) - 2);
}

UINT SysStringLen(BSTR text) { return text ? (reinterpret_cast<UINT*>(text) - 2)[0] : 0; }
