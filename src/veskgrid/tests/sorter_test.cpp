// The active sorter over plain keyed items: placement of equal keys, updates, removal and readers.
#include <gtest/gtest.h>

#include <string>

#include "sorting/ActiveSorter.h"

namespace {

struct Item {
  int key;
  char tag;
};

struct KeySorter : ActiveSorter<Item> {
  int comparisons = 0;
  bool Less(const Item* a, const Item* b) override {
    ++comparisons;
    return a->key < b->key;
  }
  std::string tags() {
    std::string s;
    for (Item* i : GetItems()) s += i->tag;
    return s;
  }
};

// Items are added in the order listed; equal ones added later land before an equal tail.
struct EqualCase {
  const char* name;
  std::vector<Item> listed;
  Item added;
  const char* order;
};

TEST(ActiveSorter, EqualKeysLandAfterARunOrBeforeTheTail) {
  const std::vector<EqualCase> cases = {
      {"after the inner run", {{1, 'a'}, {2, 'b'}, {2, 'c'}, {3, 'd'}}, {2, 'x'}, "acbxd"},
      {"between two tails", {{1, 'a'}, {3, 'b'}, {3, 'c'}}, {3, 'x'}, "acxb"},
      {"before the tail", {{1, 'a'}, {3, 'b'}}, {3, 'x'}, "axb"},
      {"front", {{1, 'a'}, {3, 'b'}}, {0, 'x'}, "xab"},
      {"into an empty list", {}, {3, 'x'}, "x"},
  };
  for (EqualCase c : cases) {
    KeySorter s;
    for (Item& i : c.listed) ASSERT_TRUE(s.Add(&i)) << c.name;
    ASSERT_TRUE(s.Add(&c.added)) << c.name;
    EXPECT_EQ(s.tags(), c.order) << c.name;
    EXPECT_FALSE(s.Add(&c.added)) << c.name;
    EXPECT_EQ(s.GetItemsCount(), int(c.listed.size()) + 1) << c.name;
  }
}

TEST(ActiveSorter, UpdateMovesOnlyWhatChanged) {
  Item a{1, 'a'}, b{3, 'b'}, x{3, 'x'};
  KeySorter s;
  s.Add(&a);
  s.Add(&b);
  s.Add(&x);  // before the equal tail
  ASSERT_EQ(s.tags(), "axb");
  EXPECT_TRUE(s.Update(&x));  // equal to its successor: moves behind it
  EXPECT_EQ(s.tags(), "abx");
  EXPECT_FALSE(s.Update(&x));  // the tail stays
  EXPECT_FALSE(s.Update(&a));
  a.key = 9;
  EXPECT_TRUE(s.Update(&a));
  EXPECT_EQ(s.tags(), "bxa");
  a.key = -1;
  EXPECT_TRUE(s.Update(&a));
  EXPECT_EQ(s.tags(), "abx");
  Item stranger{2, 's'};
  EXPECT_FALSE(s.Update(&stranger));
}

TEST(ActiveSorter, UpdateOfAnEqualRunMovesBehindTheWholeRun) {
  Item a{1, 'a'}, b{2, 'b'}, c{2, 'c'}, d{2, 'd'}, e{5, 'e'};
  KeySorter s;
  for (Item* i : {&a, &b, &c, &d, &e}) s.Add(i);
  ASSERT_EQ(s.tags(), "acdbe");  // each equal one went before the equal tail
  EXPECT_TRUE(s.Update(&c));
  EXPECT_EQ(s.tags(), "adbce");
  EXPECT_FALSE(s.Update(&c));  // equal to its predecessor, less than its successor
}

TEST(ActiveSorter, RemovalOfHeadTailAndOnlyItem) {
  Item a{1, 'a'}, b{2, 'b'}, c{3, 'c'}, stranger{2, 's'};
  KeySorter s;
  for (Item* i : {&a, &b, &c}) s.Add(i);
  EXPECT_FALSE(s.Remove(&stranger));
  EXPECT_TRUE(s.Remove(&a));
  EXPECT_EQ(s.tags(), "bc");
  EXPECT_TRUE(s.Remove(&c));
  EXPECT_EQ(s.tags(), "b");
  EXPECT_TRUE(s.Remove(&b));
  EXPECT_EQ(s.GetItemsCount(), 0);
  EXPECT_TRUE(s.GetItems().empty());
  EXPECT_TRUE(s.Add(&c));  // head and tail were reset
  EXPECT_EQ(s.tags(), "c");
}

TEST(ActiveSorter, GetSortedOverwritesAndShrinks) {
  Item a{2, 'a'}, b{1, 'b'};
  KeySorter s;
  s.Add(&a);
  s.Add(&b);
  std::vector<Item*> out(5, &a);
  s.GetSorted(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], &b);
  EXPECT_EQ(out[1], &a);
}

TEST(ActiveSorter, SortAfterManyKeysChangedAndOnEmpty) {
  KeySorter empty;
  EXPECT_TRUE(empty.Sort());
  EXPECT_EQ(empty.GetItemsCount(), 0);
  std::vector<Item> items;
  for (int i = 0; i < 20; ++i) items.push_back({i, char('a' + i)});
  KeySorter s;
  for (Item& i : items) s.Add(&i);
  for (Item& i : items) i.key = 100 - i.key;
  EXPECT_TRUE(s.Sort());
  const std::vector<Item*> sorted = s.GetItems();
  ASSERT_EQ(sorted.size(), items.size());
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1]->key, sorted[i]->key);
  // The list still finds its items after the re-sort.
  for (Item& i : items) EXPECT_FALSE(s.Add(&i));
}

TEST(ActiveSorter, BisectionKeepsComparisonsLogarithmic) {
  std::vector<Item> items;
  for (int i = 0; i < 1024; ++i) items.push_back({(i * 7919) % 1024, 'x'});
  KeySorter s;
  for (Item& i : items) s.Add(&i);
  // Each add searches twice (identity, then place) by bisection: about 2 * 2 * log2(n) compares.
  EXPECT_LT(s.comparisons, 1024 * 50);
  const std::vector<Item*> sorted = s.GetItems();
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LT(sorted[i - 1]->key, sorted[i]->key);
  for (Item& i : items) EXPECT_TRUE(s.Remove(&i));
  EXPECT_EQ(s.GetItemsCount(), 0);
}

}  // namespace
