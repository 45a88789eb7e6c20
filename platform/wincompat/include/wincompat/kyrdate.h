// Short dates in the user's locale: formatting and parsing for English, Russian and Spanish.
#pragma once

#include "wincompat/wincompat.h"

typedef DWORD LCID;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID kyrLocaleEnglish = 0x0409;
inline constexpr LCID kyrLocaleRussian = 0x0419;
inline constexpr LCID kyrLocaleSpanish = 0x0C0A;
inline constexpr DWORD DATE_SHORTDATE = 0x00000001;

// The locale LOCALE_USER_DEFAULT stands for (English until set).
void kyrSetUserLocale(LCID locale);
LCID kyrUserLocale();

// The short date ("M/d/yyyy" English, "dd.MM.yyyy" Russian, "dd/MM/yyyy" Spanish) or the picture given;
// answers the characters written with the terminator (the size needed when size is 0), 0 for a date
// that does not exist or a buffer that is too small.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, const wchar_t* picture, wchar_t* buffer,
                   int size);
// Reads a short date of the locale (day, month and year in its order, any of ". / -" between them;
// a two-digit year is 1950-2049). Writes date (time fields zero) only for a date that exists.
bool kyrParseShortDate(LCID locale, const wchar_t* text, SYSTEMTIME* date);
