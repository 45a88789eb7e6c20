#include "wincompat/kyrdate.h"

#include <atomic>
#include <cwctype>
#include <string>

namespace {
std::atomic<LCID> g_userLocale{kyrLocaleEnglish};

LCID resolve(LCID locale) { return locale == LOCALE_USER_DEFAULT || locale == 0 ? g_userLocale.load() : locale; }

const wchar_t* shortPicture(LCID locale) {
  switch (resolve(locale)) {
    case kyrLocaleRussian: return L"dd.MM.yyyy";
    case kyrLocaleSpanish: return L"dd/MM/yyyy";
    default: return L"M/d/yyyy";
  }
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int daysIn(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : days[month - 1];
}
bool exists(int year, int month, int day) {
  return year >= 1601 && year <= 30827 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month);
}
// 0 Sunday.
int dayOfWeek(int year, int month, int day) {
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) --year;
  return (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7;
}
std::wstring padded(int value, size_t width) {
  std::wstring text = std::to_wstring(value);
  while (text.size() < width) text.insert(text.begin(), L'0');
  return text;
}
}  // namespace

void kyrSetUserLocale(LCID locale) { g_userLocale = locale; }
LCID kyrUserLocale() { return g_userLocale; }

int GetDateFormatW(LCID locale, DWORD /*flags*/, const SYSTEMTIME* date, const wchar_t* picture, wchar_t* buffer,
                   int size) {
  if (!date || !exists(date->wYear, date->wMonth, date->wDay) || size < 0) return 0;
  const std::wstring format = picture ? picture : shortPicture(locale);
  std::wstring out;
  for (size_t i = 0; i < format.size();) {
    const wchar_t c = format[i];
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    if (c == L'd' && n <= 2) out += padded(date->wDay, n);
    else if (c == L'M' && n <= 2) out += padded(date->wMonth, n);
    else if (c == L'y') out += n <= 2 ? padded(date->wYear % 100, 2) : padded(date->wYear, 4);
    else out.append(n, c);
    i += n;
  }
  const int needed = int(out.size()) + 1;
  if (size == 0) return needed;
  if (!buffer || size < needed) return 0;
  out.copy(buffer, out.size());
  buffer[out.size()] = 0;
  return needed;
}

bool kyrParseShortDate(LCID locale, const wchar_t* text, SYSTEMTIME* date) {
  if (!text || !date) return false;
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int index = 0;
  const wchar_t* p = text;
  while (std::iswspace(*p)) ++p;
  for (; *p && index < 3; ++p) {
    if (std::iswdigit(*p)) {
      if (++digits[index] > 4) return false;
      parts[index] = parts[index] * 10 + (*p - L'0');
    } else if ((*p == L'.' || *p == L'/' || *p == L'-') && digits[index] && index < 2) {
      ++index;
    } else {
      break;
    }
  }
  while (std::iswspace(*p)) ++p;
  if (*p || index != 2 || !digits[2]) return false;
  const bool monthFirst = resolve(locale) == kyrLocaleEnglish;
  const int month = monthFirst ? parts[0] : parts[1];
  const int day = monthFirst ? parts[1] : parts[0];
  int year = parts[2];
  if (digits[2] <= 2) year += year < 50 ? 2000 : 1900;
  if (!exists(year, month, day)) return false;
  *date = SYSTEMTIME{WORD(year), WORD(month), WORD(dayOfWeek(year, month, day)), WORD(day), 0, 0, 0, 0};
  return true;
}
