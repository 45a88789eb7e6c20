// The shipped standards database: the tables callers open by id, their columns, and published values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "src/DBBrowser.h"

using dbtest::Ref;

namespace {

class StandardsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_db = Ref<IDBBrowser>(new kyr::db::DBBrowser(KYR_TEST_STANDARDS_DB));
    ASSERT_TRUE(m_db->Open()) << kyrWideToUtf8(m_db->GetErrorText(kKyDBErrorUnavailable).str());
  }
  // The first table of an element, as the standard tables load it.
  Ref<IDBTable> table(uint64_t id) {
    Ref<IDBElement> element(m_db->GetElement(0, kyrDbIdToDouble(id), 0x1000));
    if (!element) return nullptr;
    Ref<IDBTableCollection> tables(element->GetTables(1));
    return tables ? Ref<IDBTable>(tables->GetTable(0, 0)) : nullptr;
  }
  // Rows whose text cells equal the wanted texts.
  std::vector<int> rows(IDBTable* t, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> wanted) {
    std::vector<int> found;
    for (int r = 0; r < t->GetRowCount(); ++r) {
      bool all = true;
      for (const auto& [name, value] : wanted) {
        const wchar_t* cell = t->GetText(r, t->GetColumnIndex(name));
        all = all && cell && std::wstring(cell) == value;
      }
      if (all) found.push_back(r);
    }
    return found;
  }
  Ref<IDBBrowser> m_db;
};

TEST_F(StandardsDataTest, EveryTableOffersTheColumnsItsReadersSelect) {
  struct Case {
    uint64_t id;
    std::vector<const wchar_t*> columns;
  } cases[] = {
      {0x4846EAFE0CFBC009ULL,
       {L"dHorizontalBar", L"strStandard", L"strBarDesignation", L"mas1", L"strGostDesignation",
        L"strHorizontalBarDesignation", L"strRad", L"bDiameterIsRecomended", L"bGost5781", L"bGostR52544"}},
      {0x49519532711484B5ULL, {L"standard", L"reinforcement", L"group", L"type", L"class", L"minD", L"maxD"}},
      {0x50E40BB9BE8300CFULL, {L"material", L"standard", L"Designation", L"B", L"t", L"Density"}},
  };
  for (const Case& c : cases) {
    Ref<IDBTable> t = table(c.id);
    ASSERT_TRUE(t) << std::hex << c.id;
    EXPECT_TRUE(t->SelectColumns(c.columns.data(), int(c.columns.size()))) << std::hex << c.id;
    EXPECT_GT(t->GetRowCount(), 0);
  }
  const std::vector<const wchar_t*> inserts = {L"UID",   L"Mark",     L"Type",     L"Designation",
                                                L"Category", L"d",     L"l",        L"Standard",
                                                L"Material", L"Amount", L"Item_Mass"};
  for (uint64_t id : {0x4EB04D4931688537ULL, 0x4C8210989519D18FULL, 0x4CB02263BE988A10ULL, 0x45A456F4BBA79B1DULL,
                      0x43F536CD2A2E9B7FULL, 0x4B716E883F9D8ED5ULL, 0x492877FAE50BD571ULL, 0x50358CC8D31FD5BEULL,
                      0x42B4BE4A6EF58800ULL}) {
    Ref<IDBTable> t = table(id);
    ASSERT_TRUE(t) << std::hex << id;
    EXPECT_TRUE(t->SelectColumns(inserts.data(), int(inserts.size()))) << std::hex << id;
  }
}

TEST_F(StandardsDataTest, BarMassesAreTheStandardsValues) {
  Ref<IDBTable> bars = table(0x4846EAFE0CFBC009ULL);
  ASSERT_TRUE(bars);
  const int d = bars->GetColumnIndex(L"dHorizontalBar");
  const int mass = bars->GetColumnIndex(L"mas1");
  struct Case {
    const wchar_t* standard;
    const wchar_t* cls;
    double diameter;
    double kgPerMetre;
  } cases[] = {
      {L"ГОСТ 5781-82", L"А-III (А400)", 16, 1.58},  {L"ГОСТ 5781-82", L"А-III (А400)", 32, 6.31},
      {L"ГОСТ 5781-82", L"А-III (А400)", 10, 0.617}, {L"ГОСТ 5781-82", L"А-III (А400)", 40, 9.87},
      {L"ГОСТ 5781-82", L"А-I (А240)", 6, 0.222},    {L"ГОСТ 5781-82", L"А-II (А300)", 80, 39.46},
      {L"ГОСТ Р 52544-2006", L"А500С", 16, 1.578},   {L"ГОСТ Р 52544-2006", L"В500С", 4, 0.099},
  };
  for (const Case& c : cases) {
    int found = 0;
    for (int r : rows(bars.get(), {{L"strStandard", c.standard}, {L"strGostDesignation", c.cls}})) {
      if (bars->GetNumber(r, d) != c.diameter) continue;
      ++found;
      EXPECT_DOUBLE_EQ(bars->GetNumber(r, mass), c.kgPerMetre) << kyrWideToUtf8(c.cls) << " " << c.diameter;
    }
    EXPECT_EQ(found, 1) << kyrWideToUtf8(c.cls) << " " << c.diameter;
  }
  // 100 mm of the default class: 0.158 kg at 16 mm and 0.631 kg at 32 mm.
  for (auto [diameter, kg] : {std::pair{16.0, 0.158}, {32.0, 0.631}})
    for (int r : rows(bars.get(), {{L"strStandard", L"ГОСТ 5781-82"}, {L"strGostDesignation", L"А-III (А400)"}}))
      if (bars->GetNumber(r, d) == diameter) {
        EXPECT_NEAR(bars->GetNumber(r, mass) * 0.1, kg, 1e-5);
      }
}

TEST_F(StandardsDataTest, BarRowsBelongToTheirStandardsColumn) {
  Ref<IDBTable> bars = table(0x4846EAFE0CFBC009ULL);
  const int standard = bars->GetColumnIndex(L"strStandard");
  const int gost5781 = bars->GetColumnIndex(L"bGost5781");
  const int gostR52544 = bars->GetColumnIndex(L"bGostR52544");
  const int recommended = bars->GetColumnIndex(L"bDiameterIsRecomended");
  for (int r = 0; r < bars->GetRowCount(); ++r) {
    const bool is5781 = std::wstring(bars->GetText(r, standard)) == L"ГОСТ 5781-82";
    EXPECT_EQ(bars->GetNumber(r, gost5781) != 0, is5781) << r;
    EXPECT_EQ(bars->GetNumber(r, gostR52544) != 0, !is5781) << r;
    EXPECT_NE(bars->GetNumber(r, recommended), 0) << r;
    const std::wstring rad = bars->GetText(r, bars->GetColumnIndex(L"strRad"));
    EXPECT_EQ(rad.back(), L'd') << r;
  }
  // The defaults of a new bar are in the table: ГОСТ 5781-82, А-III (А400), 10 mm.
  bool defaults = false;
  for (int r : rows(bars.get(), {{L"strStandard", L"ГОСТ 5781-82"}, {L"strGostDesignation", L"А-III (А400)"}}))
    defaults = defaults || bars->GetNumber(r, bars->GetColumnIndex(L"dHorizontalBar")) == 10;
  EXPECT_TRUE(defaults);
}

TEST_F(StandardsDataTest, MeshAndPlateTablesHoldTheNamedStandards) {
  Ref<IDBTable> meshes = table(0x49519532711484B5ULL);
  EXPECT_FALSE(rows(meshes.get(), {{L"standard", L"ГОСТ 23279-2012"}, {L"reinforcement", L"work"}}).empty());
  EXPECT_FALSE(rows(meshes.get(), {{L"standard", L"ГОСТ 8478-81"}, {L"reinforcement", L"distrib"}}).empty());
  for (int r = 0; r < meshes->GetRowCount(); ++r)
    EXPECT_LE(meshes->GetNumber(r, meshes->GetColumnIndex(L"minD")), meshes->GetNumber(r, meshes->GetColumnIndex(L"maxD")));

  Ref<IDBTable> plates = table(0x50E40BB9BE8300CFULL);
  const int t = plates->GetColumnIndex(L"t");
  bool sheet8 = false, sheet12 = false, strip8 = false;
  for (int r : rows(plates.get(), {{L"standard", L"ГОСТ 19903-74"}})) {
    sheet8 = sheet8 || plates->GetNumber(r, t) == 8;
    sheet12 = sheet12 || plates->GetNumber(r, t) == 1.2;
    EXPECT_EQ(plates->GetNumber(r, plates->GetColumnIndex(L"Density")), 7850);
  }
  for (int r : rows(plates.get(), {{L"standard", L"ГОСТ 103-2006"}})) strip8 = strip8 || plates->GetNumber(r, t) == 8;
  EXPECT_TRUE(sheet8 && sheet12 && strip8);
}

TEST_F(StandardsDataTest, TheBuildPutsTheDatabaseInTheDataFolder) {
  unsetenv("KYR_STANDARDS_DB");
  if (std::getenv("KYR_DATA_DIR")) GTEST_SKIP() << "data folder overridden";
  EXPECT_EQ(kyrStandardsDatabasePath(), kyr::dataFolder() + "/standards.db");
  Ref<IDBBrowser> db(kyrGetStandardsDatabase());
  ASSERT_TRUE(db);
  EXPECT_TRUE(db->Open());
  Ref<IDBFolder> reinforcement(db->GetFolderByPath(L"KYR\\Standards\\Reinforcement\\", 0, nullptr));
  ASSERT_TRUE(reinforcement);
  EXPECT_EQ(Ref<IDBElementCollection>(reinforcement->GetParts(nullptr))->GetCount(), 2);
}

}  // namespace
