// KyrList: a stack of elements at the tail, node recycling and positions.
#include <gtest/gtest.h>

#include "kyrcore/kyrtempl.h"
#include "testsupport/KyReportCollector.h"

TEST(KyrList, TailStackGivesElementsBackAndFreesItsBlocks) {
  const int64_t live = kyrMemLiveBlocks();
  KyrList<KyrStringW, const wchar_t*> list;
  list.AddTail(L"a");
  list.AddTail(L"b");
  list.AddTail(L"c");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetTail(), L"c");
  EXPECT_EQ(list.RemoveTail(), L"c");
  EXPECT_EQ(list.RemoveTail(), L"b");
  EXPECT_EQ(list.RemoveTail(), L"a");
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
  EXPECT_EQ(kyrMemLiveBlocks(), live);
}

TEST(KyrList, PositionsWalkBothWays) {
  KyrList<int, int> list(2);
  for (int i = 1; i <= 5; ++i) list.AddTail(i);
  EXPECT_EQ(list.GetNextPosition(nullptr), list.GetHeadPosition());
  EXPECT_EQ(list.GetPrevPosition(nullptr), list.GetTailPosition());
  std::vector<int> seen;
  for (POSITION p = list.GetHeadPosition(); p;) seen.push_back(list.GetNext(p));
  EXPECT_EQ(seen, std::vector<int>({1, 2, 3, 4, 5}));
  POSITION third = list.GetNextPosition(list.GetNextPosition(list.GetHeadPosition()));
  EXPECT_EQ(list.GetAt(third), 3);
  list.RemoveAt(third);
  seen.clear();
  for (POSITION p = list.GetTailPosition(); p;) seen.push_back(list.GetPrev(p));
  EXPECT_EQ(seen, std::vector<int>({5, 4, 2, 1}));
}

TEST(KyrList, EmptyListAnswersSafely) {
  AssertionsOn on;
  ReportCollector reports;
  KyrList<int, int> list;
  EXPECT_EQ(list.GetTail(), 0);
  EXPECT_EQ(list.RemoveTail(), 0);
  POSITION none = nullptr;
  EXPECT_EQ(list.GetNext(none), 0);
  EXPECT_TRUE(reports.saw(L"(m_pNodeTail != 0)"));
  EXPECT_TRUE(reports.saw(L"(KyrIsValidAddress(m_pNodeTail, sizeof(KyrNode)))"));
  KyrList<int, int> bad(0);
  EXPECT_TRUE(reports.saw(L"(nBlockSize > 0)"));
  bad.AddTail(1);
  EXPECT_EQ(bad.RemoveTail(), 1);
}
