// Short dates by locale.
#include <gtest/gtest.h>

#include <string>

#include "wincompat/kyrdate.h"

TEST(ShortDates, FormatAndParseByLocale) {
  struct Case {
    LCID locale;
    const wchar_t* text;
    bool parses;
    int y, m, d;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {kyrLocaleEnglish, L"2/29/2024", true, 2024, 2, 29, L"2/29/2024"},
      {kyrLocaleEnglish, L"2/29/2023", false, 0, 0, 0, L""},
      {kyrLocaleEnglish, L"12-31-49", true, 2049, 12, 31, L"12/31/2049"},
      {kyrLocaleRussian, L"05.01.50", true, 1950, 1, 5, L"05.01.1950"},
      {kyrLocaleRussian, L"5.1.2024 x", false, 0, 0, 0, L""},
      {kyrLocaleRussian, L"5..2024", false, 0, 0, 0, L""},
      {kyrLocaleSpanish, L"1/12/2024", true, 2024, 12, 1, L"01/12/2024"},
      {kyrLocaleEnglish, L"", false, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    SYSTEMTIME date{};
    date.wYear = 7;
    ASSERT_EQ(kyrParseShortDate(c.locale, c.text, &date), c.parses);
    if (!c.parses) {
      EXPECT_EQ(date.wYear, 7);
      continue;
    }
    EXPECT_EQ(date.wYear, c.y);
    EXPECT_EQ(date.wMonth, c.m);
    EXPECT_EQ(date.wDay, c.d);
    wchar_t buffer[32];
    ASSERT_GT(GetDateFormatW(c.locale, DATE_SHORTDATE, &date, nullptr, buffer, 32), 0);
    EXPECT_EQ(std::wstring(buffer), c.shown);
  }
  // 25 March 2024 is a Monday; the user's locale stands for LOCALE_USER_DEFAULT.
  SYSTEMTIME date{};
  ASSERT_TRUE(kyrParseShortDate(kyrLocaleEnglish, L"3/25/2024", &date));
  EXPECT_EQ(date.wDayOfWeek, 1);
  kyrSetUserLocale(kyrLocaleRussian);
  wchar_t buffer[32];
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, buffer, 32);
  EXPECT_EQ(std::wstring(buffer), L"25.03.2024");
  GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, L"yyyy-MM-dd", buffer, 32);
  EXPECT_EQ(std::wstring(buffer), L"2024-03-25");
  kyrSetUserLocale(kyrLocaleEnglish);
}
