// The inline operations of KyrStringW that arrays, maps and sorting rely on.
#include <gtest/gtest.h>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

TEST(KyrStringW, CharPtrAtReachesTheTerminatorAndNoFurther) {
  AssertionsOn on;
  ReportCollector reports;
  const KyrStringW s(L"abc");
  EXPECT_EQ(*s.CharPtrAt(0), L'a');
  ASSERT_NE(s.CharPtrAt(3), nullptr);
  EXPECT_EQ(*s.CharPtrAt(3), L'\0');
  EXPECT_EQ(s.CharPtrAt(4), nullptr);
  EXPECT_EQ(s.CharPtrAt(-1), nullptr);
  EXPECT_EQ(s.CharPtrAt(0x100000000LL), nullptr);
  EXPECT_EQ(reports.records.size(), 3u);
  EXPECT_TRUE(reports.saw(L"(nIndex <= GetData()->nDataLength)"));
  EXPECT_EQ(s.GetData()->nDataLength, 3);
}

TEST(KyrStringW, SharingEqualityAndNullText) {
  const KyrStringW a(L"text");
  const KyrStringW b(a);
  EXPECT_EQ(a.m_pchData, b.m_pchData);
  EXPECT_EQ(a.GetData()->nRefs, 2);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == KyrStringW(L"tex"));
  EXPECT_TRUE(a != L"Text");
  const KyrStringW empty;
  EXPECT_TRUE(empty == static_cast<const wchar_t*>(nullptr));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.Compare(nullptr), 0);
  EXPECT_LT(KyrStringW(L"a").Compare(L"b"), 0);
  EXPECT_FALSE(a < a);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(KyrStringW(L"apple") < KyrStringW(L"Apple"));
  EXPECT_TRUE(KyrStringW(L"b") > KyrStringW(L"a"));
}

TEST(KyrStringW, AssignmentReleasesAndFormatTakesWideArguments) {
  const int64_t live = kyrMemLiveBlocks();
  {
    KyrStringW s(L"one");
    KyrStringW t(L"two");
    s = t;
    const auto& self = s;
    s = self;
    s = s.c_str();  // from its own characters
    EXPECT_EQ(s, L"two");
    KyrStringW f;
    f.Format(L"%s=%d %X %I64X %S %c %5.2f %%", L"k", -3, 0x8000FFFFu, 0x1234567890ABLL, "narrow", L'w', 2.5);
    EXPECT_EQ(f, L"k=-3 8000FFFF 1234567890AB narrow w  2.50 %");
    KyrStringPair pair{KyrStringW(L"a"), KyrStringW(L"b")};
    KyrStringPair other = pair;
    EXPECT_EQ(other.second, L"b");
  }
  EXPECT_EQ(kyrMemLiveBlocks(), live);
}
