// System time and file time without time zones.
#include <ctime>

#include "wincompat/wincompat.h"

namespace {
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochTicks = 116444736000000000LL;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = int64_t(yoe) + era * 400 + (*m <= 2);
}
}  // namespace

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* ft) {
  if (!st || !ft || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wDay > 31 || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999 || st->wYear < 1601)
    return FALSE;
  const int64_t days = daysFromCivil(st->wYear, st->wMonth, st->wDay);
  const int64_t seconds = days * 86400 + st->wHour * 3600 + st->wMinute * 60 + st->wSecond;
  const uint64_t ticks = uint64_t(seconds * kTicksPerSecond + kUnixEpochTicks + int64_t(st->wMilliseconds) * 10000);
  ft->dwLowDateTime = DWORD(ticks);
  ft->dwHighDateTime = DWORD(ticks >> 32);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* ft, SYSTEMTIME* st) {
  if (!ft || !st) return FALSE;
  const uint64_t ticks = (uint64_t(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
  if (ticks > 0x7FFFFFFFFFFFFFFFULL) return FALSE;
  const int64_t rel = int64_t(ticks) - kUnixEpochTicks;
  int64_t seconds = rel / kTicksPerSecond, rest = rel % kTicksPerSecond;
  if (rest < 0) rest += kTicksPerSecond, --seconds;
  int64_t days = seconds / 86400, sod = seconds % 86400;
  if (sod < 0) sod += 86400, --days;
  int64_t y;
  unsigned m, d;
  civilFromDays(days, &y, &m, &d);
  st->wYear = WORD(y);
  st->wMonth = WORD(m);
  st->wDay = WORD(d);
  st->wDayOfWeek = WORD(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
  st->wHour = WORD(sod / 3600);
  st->wMinute = WORD(sod / 60 % 60);
  st->wSecond = WORD(sod % 60);
  st->wMilliseconds = WORD(rest / 10000);
  return TRUE;
}

void GetSystemTime(SYSTEMTIME* st) {
  if (!st) return;
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t ticks = uint64_t(int64_t(ts.tv_sec) * kTicksPerSecond + kUnixEpochTicks + ts.tv_nsec / 100);
  const FILETIME ft{DWORD(ticks), DWORD(ticks >> 32)};
  FileTimeToSystemTime(&ft, st);
}
