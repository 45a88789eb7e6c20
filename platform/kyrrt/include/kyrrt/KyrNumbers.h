// The runtime's number readers for texts typed by users: "." and "," both read as the decimal
// separator, and a text that is not a number reads as far as it goes (0 when nothing does).
#pragma once

#include <cstdint>

// Leading blanks are skipped; the longest prefix that is a decimal number is read ("1,5" and "1.5"
// give 1.5, "12abc" gives 12, "abc" and "" give 0). Null reads as "". Never answers a non-finite value:
// an overflow gives 0.
double kyrParseDouble(const wchar_t* text);
// As kyrParseDouble for whole numbers (an optional sign and digits); values beyond 32 bits give 0.
int32_t kyrParseInt(const wchar_t* text);
