#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "GuidTable.h"

namespace {

GUID makeId(uint64_t lo, uint64_t hi) {
  GUID g;
  std::memcpy(&g, &lo, 8);
  std::memcpy(reinterpret_cast<char*>(&g) + 8, &hi, 8);
  return g;
}

struct IdLess {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
};

// Random inserts, replacements and erases checked against an ordered map, so the runs that
// erasing pulls back (across the wrap-around too) are exercised at every load.
TEST(GuidTable, MatchesAReferenceMapUnderMixedUse) {
  std::mt19937_64 rng(7);
  KyGuidTable<int> table;
  std::map<GUID, int*, IdLess> reference;
  static int values[64];
  for (int step = 0; step < 200000; ++step) {
    // Few distinct ids, some differing only in one half, so probes collide and repeat.
    const uint64_t n = rng() % 3000;
    const GUID id = (n % 3 == 0) ? makeId(n, 42) : (n % 3 == 1) ? makeId(42, n) : makeId(rng() % 7 + n * 0x9E37, n);
    if (rng() % 3 == 0) {
      table.erase(id);
      reference.erase(id);
    } else {
      int* v = &values[rng() % 64];
      table.set(id, v);
      reference[id] = v;
    }
  }
  ASSERT_EQ(table.size(), reference.size());
  for (const auto& [id, v] : reference) EXPECT_EQ(table.find(id), v);
  for (uint64_t n = 0; n < 3000; ++n) {
    for (const GUID& id : {makeId(n, 42), makeId(42, n)})
      EXPECT_EQ(table.find(id), reference.count(id) ? reference[id] : nullptr);
  }
}

TEST(GuidTable, ZeroIdNullValueAndClear) {
  KyGuidTable<int> table;
  int a = 1, b = 2;
  const GUID zero = makeId(0, 0);
  EXPECT_EQ(table.find(zero), nullptr);
  table.erase(zero);  // on an empty table
  table.set(zero, &a);
  EXPECT_TRUE(table.contains(zero));
  table.set(makeId(1, 0), &b);
  table.set(zero, nullptr);  // a null value removes
  EXPECT_FALSE(table.contains(zero));
  EXPECT_EQ(table.find(makeId(1, 0)), &b);
  EXPECT_EQ(table.size(), 1u);
  table.reserve(100000);
  EXPECT_EQ(table.find(makeId(1, 0)), &b);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(makeId(1, 0)), nullptr);
  table.set(makeId(1, 0), &a);
  EXPECT_EQ(table.find(makeId(1, 0)), &a);
}

// A table emptied of most entries gives its room back and still finds the rest.
TEST(GuidTable, ShrinkKeepsWhatIsLeft) {
  KyGuidTable<int> table;
  static int value;
  table.reserve(100000);
  for (uint64_t n = 0; n < 100000; ++n) table.set(makeId(n, n * 7), &value);
  for (uint64_t n = 0; n < 100000; ++n)
    if (n % 1000) table.erase(makeId(n, n * 7));
  table.shrink();
  ASSERT_EQ(table.size(), 100u);
  for (uint64_t n = 0; n < 100000; ++n) EXPECT_EQ(table.find(makeId(n, n * 7)), n % 1000 ? nullptr : &value) << n;
  table.set(makeId(1, 7), &value);
  EXPECT_EQ(table.find(makeId(1, 7)), &value);
}

}  // namespace
