#include <gtest/gtest.h>

#include "wincompat/kyransicp.h"

TEST(AnsiCodePage, CyrillicRoundTripsAndUnmappedIsReported) {
  bool usedDefault = true;
  const std::string bytes = kyrWideToAnsi(std::wstring(L"Пароль Ёё №1"), &usedDefault);
  EXPECT_FALSE(usedDefault);
  EXPECT_EQ(bytes, "\xCF\xE0\xF0\xEE\xEB\xFC \xA8\xB8 \xB9" "1");
  EXPECT_EQ(kyrAnsiToWide(bytes.data(), bytes.size()), L"Пароль Ёё №1");
  EXPECT_EQ(kyrWideToAnsi(std::wstring(L"a\u4E2D"), &usedDefault), "a?");
  EXPECT_TRUE(usedDefault);
}
