// The reinforcement module's small records compiled with the core containers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kyrcore/kyrrecords.h"

namespace {
std::vector<int> g_ran;
int g_deleted = 0;
struct Step : UndoAction {
  explicit Step(int n) : n(n) {}
  ~Step() override { ++g_deleted; }
  void Do() override {
    g_ran.push_back(n);
    if (n == 2) throw std::runtime_error("step 2");
  }
  int n;
};
}  // namespace

TEST(UndoList, RunsNewestFirstAndSurvivesAThrowingAction) {
  g_ran.clear();
  g_deleted = 0;
  {
    KyrUndoList list;
    for (int i = 1; i <= 3; ++i) list.Add(new Step(i));
  }
  EXPECT_EQ(g_ran, std::vector<int>({3, 2, 1}));
  EXPECT_EQ(g_deleted, 3);
  KyrUndoList quiet;
  quiet.Add(new Step(9));
  quiet.DeleteAll();
  EXPECT_EQ(g_ran.size(), 3u);
}

TEST(Chunk, LengthOfRanges) {
  ChunkRanges chunk;
  chunk.ranges.Add({3, 100, 50});
  chunk.ranges.Add({1, 200, 25});
  chunk.reducedInterval = -10;
  chunk.leftIndent = 1;
  chunk.rightIndent = 2;
  EXPECT_DOUBLE_EQ(chunk.GetLength(false), 285);
  EXPECT_DOUBLE_EQ(chunk.GetLength(true), 288);
}

TEST(ApplyToEach, ResultTellsWhetherAnyElementTookTheValue) {
  struct Item {
    bool answers;
    HRESULT result;
  };
  auto query = [](Item& i) { return i.answers ? &i : nullptr; };
  auto call = [](Item* i, double) { return i->result; };
  KyrArray<Item> none;
  none.Add({false, S_OK});
  auto a = kyrApplyToEach(2.5, query, call);
  none.ForEach(a);
  EXPECT_EQ(a.result, S_FALSE);
  KyrArray<Item> mixed;
  mixed.Add({true, E_FAIL});
  mixed.Add({true, S_OK});
  mixed.Add({true, E_FAIL});
  auto b = kyrApplyToEach(2.5, query, call);
  mixed.ForEach(b);
  EXPECT_EQ(b.result, S_OK);
  KyrArray<Item> failing;
  failing.Add({true, E_FAIL});
  auto c = kyrApplyToEach(2.5, query, call);
  failing.ForEach(c);
  EXPECT_EQ(c.result, E_FAIL);
}

TEST(RequestOptions, DefaultsAndTakeEnds) {
  RFAreaRequestOptions o;
  EXPECT_EQ(o.kinds, (KyrArray<int32_t, int32_t>() << 4));
  KyrArray<int32_t, int32_t> contour;
  contour << 7 << 8 << 9 << 10;
  int32_t first = 0, last = 0;
  EXPECT_TRUE(kyrTakeEnds(contour, first, last));
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(contour, (KyrArray<int32_t, int32_t>() << 8 << 9));
  KyrArray<int32_t, int32_t> one;
  one << 1;
  EXPECT_FALSE(kyrTakeEnds(one, first, last));
}
