// The bar table and the machinery under every table: filters, nearest rows, distinct lists, the
// cache tree, reloading on a database change, and databases that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyPlateTable.h"
#include "kyRebarStandards.h"
#include "kyxml/KyXmlDom.h"
#include "kyRodTable.h"
#include "kytyp/kyrStandardsDatabase.h"
#include "tables_fixture.h"

using namespace tabletest;

namespace {

KyrStringArray texts(std::initializer_list<const wchar_t*> items) {
  KyrStringArray out;
  for (const wchar_t* t : items) out.Add(t);
  return out;
}

std::vector<double> numbers(const KyrRealArray& a) { return std::vector<double>(a.begin(), a.end()); }
std::vector<std::wstring> strings(const KyrStringArray& a) {
  std::vector<std::wstring> out;
  for (const KyrStringW& s : a) out.push_back(s.str());
  return out;
}

VeskRodTableCache* nodeOf(IVeskRodTable* table) {
  auto* cached = dynamic_cast<VeskRodCachedTable*>(table);
  return cached ? cached->GetNode() : nullptr;
}

class RodTableTest : public TablesTest {};

TEST_F(RodTableTest, NewTableHoldsRecommendedBarsOfTheActiveStandard) {
  IVeskRodTablePtr t = rods();
  ASSERT_TRUE(t);
  KyrRealArray d;
  t->GetDiameters(d);
  // The bar of 14 mm is not recommended; the second standard's bars are not active.
  EXPECT_EQ(numbers(d), (std::vector<double>{10, 12, 6, 40}));
  double min = 0, max = 0;
  EXPECT_EQ(t->GetMinDiameter(min), S_OK);
  EXPECT_EQ(t->GetMaxDiameter(max), S_OK);
  EXPECT_EQ(min, 6);
  EXPECT_EQ(max, 40);

  activateAllStandards(true);
  kyrStandardsDatabaseChanged();  // the cache keeps the root it had: a new tree sees the new choice
  IVeskRodTablePtr all = rods();
  ASSERT_TRUE(all);
  EXPECT_EQ(all->GetCount(), 7);
  KyrStringArray standards;
  all->GetStandards(standards);
  EXPECT_EQ(strings(standards), (std::vector<std::wstring>{L"S1", L"S2"}));
}

TEST_F(RodTableTest, FiltersByStandardClassAndDiameterCombine) {
  activateAllStandards(true);
  struct Case {
    const char* name;
    std::function<void(IVeskRodTable*)> filter;
    std::vector<double> diameters;
  } cases[] = {
      {"standard", [](IVeskRodTable* t) { t->FilterByStandard(L"S1"); }, {10, 12, 6, 40}},
      {"standard and class", [](IVeskRodTable* t) { t->FilterByStandard(L"S1"), t->FilterByClass(L"A"); }, {10, 12}},
      {"class is case-sensitive", [](IVeskRodTable* t) { t->FilterByClass(L"a"); }, {12}},
      {"class list", [](IVeskRodTable* t) { t->FilterByClasses(texts({L"B", L"C"})); }, {6, 40, 9.999995, 10.000005}},
      {"standard list", [](IVeskRodTable* t) { t->FilterByStandards(texts({L"S2"})); }, {12, 9.999995, 10.000005}},
      {"diameter within 1e-5", [](IVeskRodTable* t) { t->FilterByDiameter(10); }, {10, 9.999995, 10.000005}},
      {"at least 10 keeps 9.999995", [](IVeskRodTable* t) { t->FilterByMinDiameter(10); }, {10, 12, 40, 12, 9.999995, 10.000005}},
      {"at most 10 keeps 10.000005", [](IVeskRodTable* t) { t->FilterByMaxDiameter(10); }, {10, 6, 9.999995, 10.000005}},
      {"filters never add rows", [](IVeskRodTable* t) { t->FilterByStandard(L"S2"), t->FilterByStandard(L"S1"); }, {}},
  };
  for (const Case& c : cases) {
    IVeskRodTablePtr t = rods();
    ASSERT_TRUE(t);
    c.filter(t);
    std::vector<double> got;
    for (int32_t i = 0; i < t->GetCount(); ++i) got.push_back(t->GetDiameter(i));
    EXPECT_EQ(got, c.diameters) << c.name;
  }
}

TEST_F(RodTableTest, NearestDiameterAndRowReads) {
  IVeskRodTablePtr t = rods();
  ASSERT_TRUE(t);
  t->FilterByStandard(L"S1");
  t->FilterByClass(L"A");  // 10 then 12
  struct Case {
    double wanted;
    int32_t position;
  } cases[] = {{5, 0}, {10, 0}, {11, 0}, {11.5, 1}, {12.000001, 1}, {100, 1}};
  for (const Case& c : cases) EXPECT_EQ(t->FindNearestDiameter(c.wanted), c.position) << c.wanted;

  EXPECT_DOUBLE_EQ(t->GetUnitMass(1), 0.888);
  EXPECT_STREQ(t->GetBarDesignation(1).c_str(), L"12 A");
  EXPECT_STREQ(t->GetClass(1).c_str(), L"A");
  EXPECT_STREQ(t->GetStandard(1).c_str(), L"S1");
  // Reads outside the selection are neutral.
  EXPECT_EQ(t->GetDiameter(2), 0);
  EXPECT_EQ(t->GetDiameter(-1), 0);
  EXPECT_STREQ(t->GetClass(7).c_str(), L"");

  t->FilterByDiameter(99);
  EXPECT_EQ(t->FindNearestDiameter(10), -1);
  double kept = 3;
  EXPECT_EQ(t->GetMinDiameter(kept), E_FAIL);
  EXPECT_EQ(t->GetMaxDiameter(kept), E_FAIL);
  EXPECT_EQ(kept, 3);
  KyrRealArray d;
  t->GetDiameters(d);
  EXPECT_TRUE(d.IsEmpty());
}

TEST_F(RodTableTest, RadiusFactorDropsTrailingDs) {
  activateAllStandards(true);
  IVeskRodTablePtr t = rods();
  ASSERT_TRUE(t);
  // Cells in row order: 2.5d, 2.5dd, 4, NULL, xd, 1d, 1d.
  const double expected[] = {2.5, 2.5, 4, 1, 1, 1, 1};
  ASSERT_EQ(t->GetCount(), 7);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(t->GetRadiusFactor(i), expected[i]) << i;
  EXPECT_EQ(t->GetRadiusFactor(99), 1);
}

TEST_F(RodTableTest, SameFilterSequenceSharesOneCacheNode) {
  IVeskRodTablePtr a = rods(), b = rods();
  ASSERT_TRUE(a && b);
  VeskRodTableCache* root = nodeOf(a);
  ASSERT_TRUE(root);
  EXPECT_EQ(root, nodeOf(b));
  for (IVeskRodTable* t : {a.p, b.p}) {
    t->FilterByStandard(L"S1");
    t->FilterByClass(L"A");
    t->FilterByDiameter(12);
  }
  EXPECT_EQ(nodeOf(a), nodeOf(b));
  EXPECT_EQ(a->GetCount(), 1);
  // The second sequence made no node: one child per step.
  EXPECT_EQ(root->m_byStandard.GetCount(), 1);
  VeskRodTableCache* s1 = root->m_byStandard.Find(L"S1");
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->m_byClass.GetCount(), 1);

  // An emptied selection stays on its node whatever follows.
  a->FilterByClass(L"none");
  VeskRodTableCache* empty = nodeOf(a);
  EXPECT_EQ(a->GetCount(), 0);
  a->FilterByStandard(L"S1");
  a->FilterByMinDiameter(1);
  EXPECT_EQ(nodeOf(a), empty);

  // A list in another order is another key, with an equal selection.
  IVeskRodTablePtr c = rods(), e = rods();
  c->FilterByClasses(texts({L"A", L"B"}));
  e->FilterByClasses(texts({L"B", L"A"}));
  EXPECT_NE(nodeOf(c), nodeOf(e));
  EXPECT_EQ(c->GetCount(), e->GetCount());

  // A clone starts on the same node and moves on its own.
  IVeskRodTable* raw = nullptr;
  ASSERT_EQ(c->Clone(&raw), S_OK);
  IVeskRodTablePtr clone;
  clone.Attach(raw);
  EXPECT_EQ(nodeOf(clone), nodeOf(c));
  clone->FilterByClass(L"B");
  EXPECT_EQ(clone->GetCount(), 2);
  EXPECT_EQ(c->GetCount(), 4);
}

TEST_F(RodTableTest, UncachedCloneCopiesTheSelection) {
  VeskRodTable* root = nullptr;
  ASSERT_EQ(VeskRodTable::Create(&root), S_OK);
  MObjPtr<VeskRodTable> table(root, false);
  IVeskRodTable* raw = nullptr;
  ASSERT_EQ(table->Clone(&raw), S_OK);
  IVeskRodTablePtr clone;
  clone.Attach(raw);
  clone->FilterByClass(L"B");
  EXPECT_EQ(clone->GetCount(), 2);
  EXPECT_EQ(table->GetCount(), 4);
  EXPECT_EQ(VeskRodTable::Create(nullptr), E_INVALIDARG);
  EXPECT_EQ(VeskRodCachedTable::Create(nullptr), E_INVALIDARG);
}

TEST_F(RodTableTest, DatabaseChangeDropsTheCacheAndReloads) {
  IVeskRodTablePtr before = rods();
  ASSERT_TRUE(before);
  before->FilterByStandard(L"S1");
  VeskRodTableCache* oldNode = nodeOf(before);

  const std::string other = makeDatabase("other.db", R"SQL(
CREATE TABLE bars (dHorizontalBar REAL, strStandard TEXT, strBarDesignation TEXT, mas1 REAL,
  strGostDesignation TEXT, strHorizontalBarDesignation TEXT, strRad TEXT, bDiameterIsRecomended INTEGER,
  bGost5781 INTEGER, bGostR52544 INTEGER);
INSERT INTO bars VALUES (25, 'S1', 'b25', 3.85, 'A', '25 A', '4d', 1, 1, 0);
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x4846EAFE0CFBC009, 0, 'bars', 11);
INSERT INTO db_element_tables (element_id, number, sql_table) VALUES (0x4846EAFE0CFBC009, 1, 'bars');
)SQL");
  useDatabase(other);
  IVeskRodTablePtr after = rods();
  ASSERT_TRUE(after);
  after->FilterByStandard(L"S1");
  EXPECT_NE(nodeOf(after), oldNode);
  ASSERT_EQ(after->GetCount(), 1);
  EXPECT_EQ(after->GetDiameter(0), 25);
  EXPECT_EQ(nodeOf(before), oldNode);  // the old tree lives while a table holds a node of it

  // A failed reload leaves the wrapper without a table; the next change tries again.
  useDatabase((std::filesystem::temp_directory_path() / "rf_no_such_file.db").string());
  EXPECT_FALSE(rods());
  EXPECT_EQ(before->GetDiameter(0), 0);
  useDatabase(sampleDatabase());
  IVeskRodTablePtr again = rods();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetCount(), 4);
}

TEST_F(RodTableTest, UnreadableDatabasesGiveNoTableAndNoCrash) {
  const std::string lacksColumn = makeDatabase("nomass.db", R"SQL(
CREATE TABLE bars (dHorizontalBar REAL, strStandard TEXT, strBarDesignation TEXT,
  strGostDesignation TEXT, strHorizontalBarDesignation TEXT, strRad TEXT, bDiameterIsRecomended INTEGER,
  bGost5781 INTEGER, bGostR52544 INTEGER);
INSERT INTO bars VALUES (25, 'S1', 'b25', 'A', '25 A', '4d', 1, 1, 0);
INSERT INTO db_elements (id, kind, name, folder_id) VALUES (0x4846EAFE0CFBC009, 0, 'bars', 11);
INSERT INTO db_element_tables (element_id, number, sql_table) VALUES (0x4846EAFE0CFBC009, 1, 'bars');
)SQL");
  const std::string noElement = makeDatabase("empty.db", "");
  const std::string damaged = writeFile("damaged.db", std::string("SQLite format 3\0garbage", 24) + std::string(600, 'x'));
  const std::string missing = (std::filesystem::temp_directory_path() / "rf_tables_missing.db").string();
  for (const std::string& path : {lacksColumn, noElement, damaged, missing}) {
    useDatabase(path);
    EXPECT_FALSE(rods()) << path;
    EXPECT_FALSE(grids()) << path;
    EXPECT_FALSE(plates()) << path;
    IRFInsertsTablePtr ins = inserts();
    ASSERT_TRUE(ins) << path;  // inserts tables start empty and open at Init
    EXPECT_EQ(ins->Init(L"Channel"), E_FAIL) << path;
    EXPECT_EQ(ins->GetCount(), 0);
    EXPECT_STREQ(ins->GetMark(0).c_str(), L"");
    IKyObject* object = reinterpret_cast<IKyObject*>(1);
    EXPECT_EQ(VeskRodCachedTable::Create(&object), E_FAIL) << path;
    EXPECT_EQ(object, nullptr);
  }
}

TEST_F(RodTableTest, ShippedMassesPerMetre) {
  useDatabase(shippedDatabase());
  struct Case {
    double diameter;
    double mass;
  } cases[] = {{16, 1.58}, {32, 6.31}};
  for (const Case& c : cases) {
    IVeskRodTablePtr t = rods();
    ASSERT_TRUE(t);
    t->FilterByStandard(L"ГОСТ 5781-82");
    t->FilterByClass(L"А-III (А400)");
    t->FilterByDiameter(c.diameter);
    ASSERT_EQ(t->GetCount(), 1) << c.diameter;
    EXPECT_DOUBLE_EQ(t->GetUnitMass(0), c.mass);
  }
}

TEST_F(RodTableTest, UnregisteredClassesAreGone) {
  ASSERT_TRUE(rods());
  UnregisterRodTableClass();
  UnregisterPlateTableClass();
  EXPECT_FALSE(rods());
  EXPECT_FALSE(plates());
  EXPECT_TRUE(grids());
}

TEST(RebarStandardsList, TheDefaultSwapsPlacesWithAll) {
  IXMLDOMDocumentPtr doc;
  ASSERT_EQ(doc.CreateInstance(CLSID_DOMDocument), S_OK);
  bool loaded = false;
  doc->raw_loadXML(L"<Settings><ReinforcementsStandards><RfStd name_loc='A' db_field='a'/>"
                   L"<RfStd name_loc='B' db_field='b' default=''/><RfStd name_loc='C' db_field='c'/>"
                   L"</ReinforcementsStandards></Settings>",
                   &loaded);
  ASSERT_TRUE(loaded);
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(&root), S_OK);
  KyrArray<RebarStandard> list;
  RebarStandards::ReadList(root, list);
  ASSERT_EQ(list.GetCount(), 4);
  const wchar_t* expected[] = {L"B", L"A", L"[All]", L"C"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(list[i].m_name.c_str(), expected[i]) << i;
  EXPECT_TRUE(list[2].m_dbField.IsEmpty());
  // Without a document the list is "[All]" alone.
  RebarStandards::ReadList(nullptr, list);
  EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(RodTableTest, RebarStandardsPutTheDefaultFirst) {
  const KyrArray<RebarStandard>& list = RebarStandards::Instance().GetStandards();
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_STREQ(list[0].m_dbField.c_str(), L"bGost5781");
  EXPECT_STREQ(list[1].m_name.c_str(), L"[All]");
  EXPECT_STREQ(list[1].m_dbField.c_str(), L"");
  EXPECT_STREQ(list[2].m_dbField.c_str(), L"bGostR52544");
  KySetParam(23001, KYRVariant(int32_t(7)));  // outside the list: the first entry
  EXPECT_STREQ(RebarStandards::Instance().GetActive().m_dbField.c_str(), L"bGost5781");
}

// ---- the filtered table itself ----

TEST_F(TablesTest, FilteredTableBasics) {
  DBFilteredTable table;
  EXPECT_EQ(table.Reset(nullptr), E_INVALIDARG);
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.FindNearest({}, {}), -1);

  VeskRodTable* root = nullptr;
  activateAllStandards(true);
  ASSERT_EQ(VeskRodTable::Create(&root), S_OK);
  MObjPtr<VeskRodTable> rodTable(root, false);
  DBTableWrapper* wrapper = VeskRodTable::SharedWrapper();
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(wrapper->GetColumnIndex(99), -1);
  EXPECT_EQ(wrapper->GetColumnIndex(-1), -1);

  // Rows 0..7 of the bars; the class cells read A, A, B, B, A, a, C, C.
  ASSERT_EQ(table.Reset(wrapper), S_OK);
  EXPECT_EQ(table.GetCount(), 8);
  KyrStringArray classes;
  table.CollectTexts(kRodClass, classes);
  EXPECT_EQ(strings(classes), (std::vector<std::wstring>{L"A", L"B", L"a", L"C"}));
  // Removal keeps the order of what is left.
  EXPECT_EQ(table.Refine(TextEqualsTest(wrapper, kRodStandard, L"S1")), S_OK);
  EXPECT_EQ(table.Refine(NonZeroTest(wrapper, kRodRecommended)), S_OK);
  KyrRealArray d;
  table.CollectNumbers(kRodDiameter, d);
  EXPECT_EQ(numbers(d), (std::vector<double>{10, 12, 6, 40}));
  EXPECT_EQ(table.RowAt(3), 3);
  // Two fields: |d - 11| + |mass - 0.9|; 10 and 12 are 1.283 and 1.012 away.
  KyrArray<int32_t, int32_t> fields;
  fields.Add(kRodDiameter);
  fields.Add(kRodUnitMass);
  KyrRealArray values;
  values.Add(11);
  values.Add(0.9);
  EXPECT_EQ(table.FindNearest(fields, values), 1);
  values.RemoveAll();
  values.Add(11);
  EXPECT_EQ(table.FindNearest(fields, values), -1);  // lists of different lengths

  EXPECT_EQ(table.Refine(TextEqualsTest(wrapper, kRodStandard, L"none")), S_OK);
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.Refine(TextEqualsTest(wrapper, kRodStandard, L"S1")), S_OK);
  EXPECT_EQ(table.RowAt(0), -1);
}

}  // namespace
