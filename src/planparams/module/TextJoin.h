// Joining texts the plan manager builds paths and names from.
#pragma once

#include <string>

#include "kyrrt/KyrStringW.h"

inline KyrStringW Join(const KyrStringW& head, const wchar_t* tail) {
  return KyrStringW(std::wstring(head.c_str()) + (tail ? tail : L""));
}
