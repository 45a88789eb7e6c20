// The number readers of typed texts and the named performance timers.
#include <gtest/gtest.h>

#include "kyrrt/KyrNumbers.h"
#include "kyrrt/KyrPerfTimer.h"

TEST(KyrNumbers, ReadsBothSeparatorsAndStopsAtTheFirstOtherCharacter) {
  const struct {
    const wchar_t* text;
    double value;
  } cases[] = {{L"1,5", 1.5},   {L"1.5", 1.5},    {L"  -2.25", -2.25}, {L"12abc", 12.0}, {L"abc", 0.0},
               {L"", 0.0},      {L"1.2.3", 1.2},  {L"3e2", 300.0},     {L"3e", 3.0},     {L"0x10", 0.0},
               {L"inf", 0.0},   {L"1e999", 0.0},  {L",5", 0.5},        {L"+7", 7.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(kyrParseDouble(c.text), c.value) << c.text;
  EXPECT_EQ(kyrParseDouble(nullptr), 0.0);
  EXPECT_EQ(kyrParseInt(L" 42x"), 42);
  EXPECT_EQ(kyrParseInt(L"-7"), -7);
  EXPECT_EQ(kyrParseInt(L"99999999999"), 0);
  EXPECT_EQ(kyrParseInt(nullptr), 0);
}

TEST(KyrPerfTimer, LapsFillSlotsInTurnAndResetEmptiesThem) {
  KyrPerfTimer* timer = FindTimer(L"numbers_test");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(FindTimer(L"numbers_test"), timer) << "one timer per name";
  ResetTimer(L"numbers_test");
  EXPECT_GE(timer->Lap(-1), 0.0);
  EXPECT_EQ(timer->elapsed().size(), 1u);
  timer->Lap(-1);
  EXPECT_EQ(timer->elapsed()[1].count, 1);
  timer->Lap(7);
  EXPECT_EQ(timer->elapsed().size(), 8u);
  EXPECT_EQ(timer->net().size(), 8u);
  EXPECT_EQ(timer->nextSlot(), 8);
  EXPECT_EQ(timer->lapCount(), 3);
  EXPECT_LE(timer->totalNet(), timer->totalElapsed());
  timer->Pause(true);
  EXPECT_EQ(timer->Lap(), 0.0);
  ResetTimer(timer);
  EXPECT_TRUE(timer->elapsed().empty());
  EXPECT_EQ(timer->lapCount(), 0);
  EXPECT_FALSE(timer->paused());
  EXPECT_EQ(FindTimer(nullptr), nullptr);
}
