// The welded mesh, plate and inserts tables over the sample database.
#include <gtest/gtest.h>

#include <vector>

#include "kyEmbeddedTable.h"
#include "kyGridTable.h"
#include "kytyp/kyrDBId.h"
#include "tables_fixture.h"

using namespace tabletest;

namespace {

std::vector<std::wstring> strings(const KyrStringArray& a) {
  std::vector<std::wstring> out;
  for (const KyrStringW& s : a) out.push_back(s.str());
  return out;
}

// Mesh rows: (M2 work hard 0 A 6..40), (M2 distrib light 3.7 B 8..20), (M1 * * 2 C 10..16),
// (M2 work light 0 A 4..10).
TEST_F(TablesTest, MeshFiltersKindsGroupsTypesAndDiameters) {
  struct Case {
    const char* name;
    void (*filter)(IVeskGridTable*);
    std::vector<std::wstring> classes;
  } cases[] = {
      {"standard", [](IVeskGridTable* t) { t->FilterByStandard(L"M2"); }, {L"A", L"B"}},
      {"kind 2 is a literal star", [](IVeskGridTable* t) { t->FilterByReinforcementKind(2); }, {L"C"}},
      {"distribution bars", [](IVeskGridTable* t) { t->FilterByReinforcementKind(1); }, {L"B"}},
      {"group 2 keeps all", [](IVeskGridTable* t) { t->FilterByGroupKind(2); }, {L"A", L"B", L"C"}},
      {"hard keeps hard and star", [](IVeskGridTable* t) { t->FilterByGroupKind(0); }, {L"A", L"C"}},
      {"type 0 keeps all", [](IVeskGridTable* t) { t->FilterByType(0); }, {L"A", L"B", L"C"}},
      {"type 3 keeps 3.7 and 0", [](IVeskGridTable* t) { t->FilterByType(3); }, {L"A", L"B"}},
      {"minD at least 8", [](IVeskGridTable* t) { t->FilterByMinDiameter(8); }, {L"B", L"C"}},
      {"maxD at most 20", [](IVeskGridTable* t) { t->FilterByMaxDiameter(20); }, {L"B", L"C", L"A"}},
      {"class", [](IVeskGridTable* t) { t->FilterByClass(L"a"); }, {}},
  };
  for (const Case& c : cases) {
    IVeskGridTablePtr t = grids();
    ASSERT_TRUE(t);
    c.filter(t);
    KyrStringArray classes;
    t->GetClasses(classes);
    EXPECT_EQ(strings(classes), c.classes) << c.name;
  }
}

TEST_F(TablesTest, MeshListsAndBounds) {
  IVeskGridTablePtr t = grids();
  ASSERT_TRUE(t);
  KyrStringArray list;
  t->GetStandards(list);
  EXPECT_EQ(strings(list), (std::vector<std::wstring>{L"M1", L"M2"}));  // sorted, not row order
  t->GetGroups(list);
  EXPECT_EQ(strings(list), (std::vector<std::wstring>{L"hard", L"light", L"*"}));
  double d = 0;
  EXPECT_EQ(t->GetMinDiameter(d), S_OK);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(t->GetMaxDiameter(d), S_OK);
  EXPECT_EQ(d, 40);

  // Kinds 2 and 3 are different memo keys over equal selections.
  IVeskGridTablePtr two = grids(), three = grids();
  two->FilterByReinforcementKind(2);
  three->FilterByReinforcementKind(3);
  EXPECT_NE(dynamic_cast<VeskGridCachedTable*>(two.p)->GetNode(), dynamic_cast<VeskGridCachedTable*>(three.p)->GetNode());
  EXPECT_EQ(two->GetCount(), three->GetCount());

  t->FilterByStandard(L"none");
  d = 7;
  EXPECT_EQ(t->GetMinDiameter(d), E_FAIL);
  EXPECT_EQ(t->GetMaxDiameter(d), E_FAIL);
  EXPECT_EQ(d, 7);
  t->GetStandards(list);
  EXPECT_TRUE(list.IsEmpty());
}

// Plate rows: (100.000004 x 8), (100.00002 x 10), (90 x 9), (110 x 9).
TEST_F(TablesTest, PlateNearestSizeAndFilters) {
  IVeskPlateTablePtr t = plates();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetCount(), 4);
  struct Case {
    double width, thickness;
    int32_t position;
  } cases[] = {{-1, 8, 0}, {-1, 10.2, 1}, {-1, -1, -1}, {0, 0, 2}, {100, 9, 0}, {95, 9, 2}, {200, -1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(t->FindNearest(c.width, c.thickness), c.position) << c.width << " x " << c.thickness;

  KyrStringArray list;
  t->GetStandards(list);
  EXPECT_EQ(strings(list), (std::vector<std::wstring>{L"P1", L"P2"}));
  t->GetStdSizes(list);
  EXPECT_EQ(strings(list), (std::vector<std::wstring>{L"100x8", L"100x10", L"90x9", L"110x9"}));

  IVeskPlateTablePtr width = plates();
  width->FilterByWidth(100);  // keeps 100.000004, drops 100.00002
  ASSERT_EQ(width->GetCount(), 1);
  EXPECT_STREQ(width->GetDesignation(0).c_str(), L"100x8");
  EXPECT_EQ(width->GetDensity(0), 7850);

  IVeskPlateTablePtr tie = plates();
  tie->SelectStandard(L"P2");
  tie->FilterByThickness(9);
  EXPECT_EQ(tie->FindNearestRow(100, 9), 0);  // 90 and 110 are equally far: the earlier row wins
  tie->FilterByMaterial(L"st3");
  EXPECT_EQ(tie->GetCount(), 0);
  EXPECT_EQ(tie->FindNearest(100, 9), -1);
  EXPECT_EQ(tie->GetWidth(0), 0);
}

// Inserts rows: (AB K1 Loop 40x4 l=120), (1F K1 Bar 40-4 l=x), (AB K2 Plate 40X4 l=80), (zz K2 Bar 12).
TEST_F(TablesTest, InsertsOpenPerSubtypeAndReadTheirCells) {
  IRFInsertsTablePtr tray = inserts();
  ASSERT_TRUE(tray);
  tray->FilterByMark(L"K1");  // before Init: nothing to filter
  EXPECT_EQ(tray->GetCount(), 0);
  ASSERT_EQ(tray->Init(L"Tray"), S_OK);
  EXPECT_EQ(tray->GetCount(), 4);
  DBTableWrapper* trayWrapper = RFInsertsTable::FindWrapper(L"Tray");

  IRFInsertsTablePtr channel = inserts(), secondTray = inserts();
  ASSERT_EQ(channel->Init(L"Channel"), S_OK);
  ASSERT_EQ(secondTray->Init(L"Tray"), S_OK);
  EXPECT_NE(RFInsertsTable::FindWrapper(L"Channel"), trayWrapper);
  EXPECT_EQ(RFInsertsTable::FindWrapper(L"Tray"), trayWrapper);
  EXPECT_EQ(kyrInsertsTableId(L"tray"), 0u);
  EXPECT_EQ(secondTray->Init(L"tray"), E_FAIL);
  EXPECT_EQ(secondTray->GetCount(), 4);  // kept what it had

  // The three restrictions combine.
  channel->SelectByUID(kyrDbIdToDouble(0xAB));
  EXPECT_EQ(channel->GetCount(), 2);
  channel->FilterByMark(L"K2");
  KyrStringArray types;
  types.Add(L"Bar");
  types.Add(L"Plate");
  channel->FilterByTypes(types);
  ASSERT_EQ(channel->GetCount(), 1);
  EXPECT_STREQ(channel->GetType(0).c_str(), L"Plate");

  const int32_t errors = kyrErrorCounter;
  struct Case {
    double first, second, whole, length;
  } cases[] = {{40, 4, 0, 120}, {40, 4, 0, 0}, {0, 0, 0, 80}, {0, 0, 12, 300}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(tray->GetWidth(i), cases[i].first) << i;
    EXPECT_EQ(tray->GetDSecond(i), cases[i].second) << i;
    EXPECT_EQ(tray->GetDNumber(i), cases[i].whole) << i;
    EXPECT_EQ(tray->GetLength(i), cases[i].length) << i;
  }
  EXPECT_EQ(kyrErrorCounter - errors, 4);  // 40X4 and 12 are one piece each: both reads report

  EXPECT_EQ(kyrDbIdFromDouble(tray->GetUID(1)), 0x1Fu);
  EXPECT_TRUE(kyrDbIdIsUnknown(tray->GetUID(3)));
  EXPECT_TRUE(kyrDbIdIsUnknown(tray->GetUID(4)));
  EXPECT_STREQ(tray->GetDText(2).c_str(), L"40X4");
  EXPECT_EQ(tray->GetAmount(1), 4);
  EXPECT_EQ(tray->GetItemMass(3), 3.5);

  // Init again selects every row again.
  ASSERT_EQ(channel->Init(L"Tray"), S_OK);
  EXPECT_EQ(channel->GetCount(), 4);
  EXPECT_EQ(RFInsertsTable::Create(nullptr), E_INVALIDARG);
}

}  // namespace
