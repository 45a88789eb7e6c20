// KyrHashsetEx and its set operations, all in insertion order.
#include <gtest/gtest.h>

#include "kyrcore/kyrtempl.h"

namespace {
using IntSet = KyrHashsetEx<int32_t, int32_t>;
using WSet = KyrHashsetEx<KyrStringW, const wchar_t*>;

std::vector<int32_t> order(const IntSet& s) {
  KyrArray<int32_t, int32_t> a(s);
  return std::vector<int32_t>(a.begin(), a.end());
}
}  // namespace

TEST(KyrHashsetEx, FromArrayKeepsFirstOccurrences) {
  const IntSet s(KyrArray<int32_t, int32_t>() << 5 << 3 << 5 << 7);
  EXPECT_EQ(s.GetCount(), 3);
  EXPECT_EQ(order(s), std::vector<int32_t>({5, 3, 7}));
  IntSet t;
  EXPECT_EQ(t.Fill(KyrArray<int32_t, int32_t>() << 1 << 1), 2);
  EXPECT_EQ(t.GetCount(), 1);
}

TEST(KyrHashsetEx, CopyDropsHolesAndKeepsOrder) {
  IntSet s;
  s.Add(1).Add(2).Add(3).Add(4);
  s.RemoveKey(2);
  IntSet copy(s);
  EXPECT_EQ(order(copy), std::vector<int32_t>({1, 3, 4}));
  KyrRawPosition end = copy.GetRawEndPosition();
  EXPECT_EQ(end.iPhysical, 2);  // no hole left
  KyrRawPosition start = copy.GetRawStartPosition();
  EXPECT_EQ(copy.V(start), nullptr);
}

TEST(KyrHashsetEx, DifferenceAndRemovalOfAnotherSet) {
  WSet s;
  s.Add(L"a").Add(L"b").Add(L"c").Add(L"d");
  WSet other;
  other.Add(L"b").Add(L"x");
  const WSet diff = s - other;
  KyrArray<KyrStringW, const wchar_t*> keys(diff);
  ASSERT_EQ(keys.GetSize(), 3);
  EXPECT_EQ(keys[0], L"a");
  EXPECT_EQ(keys[1], L"c");
  EXPECT_EQ(keys[2], L"d");
  EXPECT_EQ(s.GetCount(), 4);
  EXPECT_EQ(s.RemoveKeys(other), 1);
  EXPECT_EQ(s.GetCount(), 3);
  EXPECT_EQ(other.GetCount(), 2);
}

TEST(KyrHashsetEx, AddingAPresentKeyChangesNothing) {
  IntSet s;
  s.Add(4).Add(8);
  s.Add(4);
  s.Add(8, 1);
  EXPECT_EQ(order(s), std::vector<int32_t>({4, 8}));
  const IntSet empty;
  const IntSet one = empty + 6;
  EXPECT_EQ(order(one), std::vector<int32_t>({6}));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.contains(6));
  EXPECT_FALSE(empty.HasHashTable());
  EXPECT_TRUE(one.contains(6));
}

TEST(KyrHashsetEx, MapKeysIntoASet) {
  KyrMapEx<int32_t, int32_t, double, double> m(10, true);
  IntSet keys;
  EXPECT_FALSE(m.GetKeys(keys));
  m[9] = 1;
  m[2] = 2;
  EXPECT_TRUE(m.GetKeys(keys));
  EXPECT_EQ(order(keys), std::vector<int32_t>({9, 2}));
  EXPECT_TRUE(keys == IntSet(KyrArray<int32_t, int32_t>() << 2 << 9));
}
