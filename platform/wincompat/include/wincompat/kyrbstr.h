// System strings of automation interfaces: wide strings that know their length; the receiver
// frees what it is given with SysFreeString.
#pragma once

#include "wincompat/wincompat.h"

typedef wchar_t* BSTR;

BSTR SysAllocString(const wchar_t* text);
BSTR SysAllocStringLen(const wchar_t* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
