// Text-to-number routines of the array dialogs: the numeric filter of their edits, the polar page's
// conversion and the reading of quantity fields.
#pragma once

#include <string>

#include "kyui/kyui.h"

// Whether the text may stand in a numeric edit while it is typed (see FilterNumericEdit).
bool IsNumericText(const std::wstring& text, wchar_t separator);
// A text the filter refuses is cut from its end until it is accepted, with a beep; the caret
// selection is kept as far as the text still reaches. True when the text was cut.
bool FilterNumericEdit(CWnd* edit, wchar_t separator);
// The locale's decimal point ('.' when the locale gives none).
wchar_t LocaleDecimalPoint();
// The polar page's conversion: "0,5" reads as 0.5 but "1,5" as 1 (the first conversion stops at the
// comma and is not zero).
double StrToDouble(const std::wstring& text, wchar_t separator);
// A quantity field: a signed whole number; any other text reads as 0.
int ReadWholeNumber(const std::wstring& text);
// Digits only (the empty text too): the quantity keeps its automatic colour.
bool IsQuantityText(const std::wstring& text);
