// Grouping items by key.
#include <gtest/gtest.h>

#include "kyrcore/kyrgroup.h"

namespace {
template <class G>
std::vector<int32_t> indices(const G& g) {
  return std::vector<int32_t>(g.indices.begin(), g.indices.end());
}
}  // namespace

TEST(Grouping, TextKeysOrderedAndIndicesInOrderAdded) {
  KyrArray<KyrStringW, const wchar_t*> items;
  for (const wchar_t* t : {L"B", L"A", L"B"}) items.Add(t);
  KyrGroupList<KyrGroupByText> groups;
  groups.Rebuild(items, [](const KyrStringW& s) { return s; });
  ASSERT_EQ(groups.GetSize(), 2);
  EXPECT_EQ(groups[0].key, L"A");
  EXPECT_EQ(indices(groups[0]), std::vector<int32_t>({1}));
  EXPECT_EQ(indices(groups[1]), std::vector<int32_t>({0, 2}));
  groups.Rebuild(items, KyrArray<int32_t, int32_t>() << 2, [](const KyrStringW& s) { return s; });
  ASSERT_EQ(groups.GetSize(), 1);
  EXPECT_EQ(indices(groups[0]), std::vector<int32_t>({2}));
}

TEST(Grouping, NumbersWithinTolerance) {
  KyrArray<double, double> items;
  items << 2.00005 << 2.0 << 2.0002 << 1.0;
  KyrGroupList<KyrGroupByNumber> groups;
  groups.Rebuild(items, [](double d) { return d; });
  ASSERT_EQ(groups.GetSize(), 3);
  EXPECT_EQ(groups[0].key, 1.0);
  EXPECT_EQ(indices(groups[1]), std::vector<int32_t>({0, 1}));
  EXPECT_EQ(indices(groups[2]), std::vector<int32_t>({2}));
}

TEST(Grouping, KindNameAndDocumentKeys) {
  KyrGroupList<KyrGroupByKindName> bars;
  bars.AddItem({1, KyrStringW(L"X")}, 0);
  bars.AddItem({2, KyrStringW(L"X")}, 1);
  bars.AddItem({1, KyrStringW(L"X")}, 2);
  ASSERT_EQ(bars.GetSize(), 2);
  EXPECT_EQ(bars[0].key.kind, 1);
  EXPECT_EQ(indices(bars[0]), std::vector<int32_t>({0, 2}));

  KyrGroupList<KyrGroupByDocument> docs;
  docs.AddItem(KyrStringW(L"/p/Plan.dwg"), 0);
  docs.AddItem(KyrStringW(L"/p/plan.DWG"), 1);
  docs.AddItem(KyrStringW(L"/a.dwg"), 2);
  ASSERT_EQ(docs.GetSize(), 2);
  EXPECT_EQ(docs[0].key, L"/a.dwg");
  EXPECT_EQ(docs[1].key, L"/p/Plan.dwg");
  EXPECT_EQ(indices(docs[1]), std::vector<int32_t>({0, 1}));

  int objA = 0, objB = 0;
  KyrGroupList<KyrGroupByLink> links;
  links.AddItem({nullptr, 0}, 0);
  links.AddItem({&objA, 5}, 1);
  links.AddItem({&objB, 2}, 2);
  links.AddItem({&objA, 5}, 3);
  ASSERT_EQ(links.GetSize(), 3);
  EXPECT_EQ(links[0].key.object, &objB);
  EXPECT_EQ(indices(links[1]), std::vector<int32_t>({1, 3}));
  EXPECT_EQ(links[2].key.object, nullptr);
}

TEST(Grouping, DiameterDesignation) {
  EXPECT_EQ(kyrDiameterDesignation(12.5), L"\uE71212.5");
  EXPECT_EQ(kyrDiameterDesignation(12.0), L"\uE71212");
  EXPECT_EQ(kyrDiameterDesignation(0.125), L"\uE7120.125");
}
