// Letter tests of the system API, the same on every machine whatever the process locale: Latin,
// Greek and Cyrillic letters by their code ranges, other scripts as the C library classifies them.
#pragma once

#include "wincompat/wincompat.h"

BOOL IsCharAlphaW(WCHAR c);
BOOL IsCharAlphaNumericW(WCHAR c);
