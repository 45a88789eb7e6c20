#include <gtest/gtest.h>

#include "kyrcore/KYRTypes.h"
#include "kyrcore/kyrtempl.h"

namespace {

const GUID kSample = KYR_GUID("1D13C6C7-9F91-4819-913E-18940938D912");

TEST(WorkIdTest, NullIsZeroGuidWhateverTheSecondField) {
  kyrWorkID id;
  EXPECT_TRUE(id.IsNull());
  EXPECT_EQ(id.m_lFlag, -1);
  id.m_lFlag = 7;
  EXPECT_TRUE(id.IsNull());
  EXPECT_TRUE(kyrNullWorkID().IsNull());
  EXPECT_EQ(kyrNullWorkID().m_lFlag, -1);
}

TEST(WorkIdTest, BuiltFromGuidCarriesUnsetSecondField) {
  kyrWorkID withFlag(kSample, 42);
  kyrWorkID id(withFlag.GetGUID());
  EXPECT_FALSE(id.IsNull());
  EXPECT_EQ(id.m_lFlag, -1);
  kyrWorkID copy(withFlag);
  EXPECT_EQ(copy.m_lFlag, 42);
  kyrWorkID assigned;
  assigned = withFlag;
  EXPECT_EQ(assigned.m_lFlag, 42);
  EXPECT_TRUE(assigned == id);  // identity is the GUID alone
  EXPECT_TRUE(assigned == kSample);
  EXPECT_TRUE(kSample == assigned);
  EXPECT_FALSE(kyrNullWorkID() == kSample);
}

TEST(WorkIdTest, TextRoundTrip) {
  kyrWorkID id(kSample, 5);
  KyrStringW text = id.ToString();
  EXPECT_STREQ(text.c_str(), L"{1D13C6C7-9F91-4819-913E-18940938D912}");
  kyrWorkID back(GUID{}, 9);
  ASSERT_TRUE(back.FromString(text));
  EXPECT_TRUE(back == id);
  EXPECT_EQ(back.m_lFlag, -1);
}

TEST(WorkIdTest, ReadingBadOrNullText) {
  kyrWorkID id(kSample, 3);
  EXPECT_FALSE(id.FromString(L"{not-a-guid}"));
  EXPECT_FALSE(id.FromString(L""));
  EXPECT_TRUE(id.FromString(nullptr));
  EXPECT_TRUE(id.IsNull());
  EXPECT_EQ(id.m_lFlag, -1);
}

TEST(WorkIdTest, ContainersKeyByGuidOnly) {
  KyrMapEx<kyrWorkID, const kyrWorkID&, int, int> map;
  map[kyrWorkID(kSample, 1)] = 10;
  map[kyrWorkID(kSample, 2)] = 20;
  EXPECT_EQ(map.GetCount(), 1);
  int value = 0;
  EXPECT_TRUE(map.Lookup(kyrWorkID(kSample), value));
  EXPECT_EQ(value, 20);

  kyrWorkIDArray ids;
  ids.Add(kyrWorkID(kSample, 8));
  int32_t index = -1;
  EXPECT_TRUE(ids.Find(kyrWorkID(kSample), index, 0));
  EXPECT_EQ(index, 0);
}

}  // namespace
