// The words of a script line as the table of lines and the driver split them.
#pragma once

#include <string>

// Splits off the first word; the rest is trimmed.
std::string kyUiLineFirstWord(const std::string& s, std::string* rest);
// A value that may be quoted ("a \"b\""); quoted says whether it was. False for unbalanced quotes.
bool kyUiLineUnquote(const std::string& s, std::string* out, bool* quoted);
// A whole number in decimal, 0x hex or 0 octal, nothing after it.
bool kyUiLineInt(const std::string& s, long long* v);
