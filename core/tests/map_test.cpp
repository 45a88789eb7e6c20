// KyrMap of the second map header: the same storage and growth without the insertion-order view.
#include <gtest/gtest.h>

#include "kyrcore/KyrMapHeader.h"
#include "testsupport/KyReportCollector.h"

using PlainMap = KyrMap<int32_t, int32_t, int32_t, int32_t>;

TEST(KyrMap, StorageComesAndGoesWithTheEntries) {
  const int64_t live = kyrMemLiveBlocks();
  PlainMap m;
  EXPECT_EQ(m.GetHashTableSize(), 97u);
  EXPECT_FALSE(m.Exist(3));
  EXPECT_EQ(kyrMemLiveBlocks(), live);
  m[3] = 4;
  EXPECT_GT(kyrMemLiveBlocks(), live);
  EXPECT_TRUE(m.RemoveKey(3));
  EXPECT_EQ(kyrMemLiveBlocks(), live);
  for (int i = 0; i < 7; ++i) m[97 * i] = i;
  EXPECT_EQ(m.GetHashTableSize(), 997u);
  m.RemoveAll();
  m[1] = 1;
  EXPECT_EQ(m.GetHashTableSize(), 997u);
}

TEST(KyrMap, BucketOrderVisitsEachEntryOnce) {
  PlainMap m;
  for (int k : {5, 102, 3, 200}) m.SetAt(k, k + 1);
  std::vector<int32_t> keys;
  for (POSITION p = m.GetStartPosition(); p;) {
    int32_t k = 0, v = 0;
    m.GetNextAssoc(p, k, v);
    EXPECT_EQ(v, k + 1);
    keys.push_back(k);
  }
  EXPECT_EQ(keys, std::vector<int32_t>({3, 102, 5, 200}));  // buckets 3, 5, 5, 6
  PlainMap copy(m);
  EXPECT_TRUE(copy == m);
  copy[5] = 0;
  EXPECT_FALSE(copy == m);
}

TEST(KyrMap, AssertionSitesNameTheSecondHeader) {
  AssertionsOn on;
  ReportCollector reports;
  PlainMap m(0);
  m[1] = 1;
  EXPECT_EQ(*m.PLookup(1), 1);
  ASSERT_FALSE(reports.records.empty());
  EXPECT_EQ(reports.records[0].file, "KyrMapHeader.h");
  EXPECT_EQ(reports.records[0].line, 163u);
}
