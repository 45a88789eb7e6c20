// Tables: column selection, cells, row order, row codes and sorting.
#include <gtest/gtest.h>

#include "db_fixture.h"
#include "kytyp/kyrDBBrowser.h"
#include "src/DBBrowser.h"

using dbtest::Ref;

namespace {

class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const std::string path =
        dbtest::makeDatabase("table.db", dbtest::shippedSchema() + dbtest::kSampleDatabase);
    Ref<IDBBrowser> db(new kyr::db::DBBrowser(path));
    Ref<IDBElement> element(db->GetElement(0, kyrDbIdToDouble(0x4846EAFE0CFBC009ULL), 0x1000));
    ASSERT_TRUE(element);
    Ref<IDBTableCollection> tables(element->GetTables(1));
    m_table = Ref<IDBTable>(tables->GetTable(1, 0));
    ASSERT_TRUE(m_table);
  }
  // Column c of every row, as text ("-" for NULL).
  std::wstring column(int c) {
    std::wstring all;
    for (int r = 0; r < m_table->GetRowCount(); ++r) {
      const wchar_t* text = m_table->GetText(r, c);
      all += (r ? L"|" : L"") + std::wstring(text ? text : L"-");
    }
    return all;
  }
  Ref<IDBTable> m_table;
};

TEST_F(TableTest, SelectColumnsFailsOnAMissingName) {
  EXPECT_TRUE(m_table->SelectColumns({L"d", L"note"}));
  EXPECT_TRUE(m_table->SelectColumns({}));
  EXPECT_FALSE(m_table->SelectColumns({L"d", L"missing"}));
  EXPECT_FALSE(m_table->SelectColumns({L"D"}));  // names are exact
  EXPECT_FALSE(m_table->SelectColumns(nullptr, 2));
  // Selecting changes no index.
  EXPECT_EQ(m_table->GetColumnIndex(L"note"), 3);
  EXPECT_EQ(m_table->GetColumnIndex(L"missing"), -1);
  EXPECT_EQ(m_table->GetColumnIndex(nullptr), -1);
}

TEST_F(TableTest, ColumnsAndCells) {
  ASSERT_EQ(m_table->GetColumnCount(), 4);
  EXPECT_STREQ(m_table->GetColumnName(1), L"name");
  EXPECT_EQ(m_table->GetColumnName(4), nullptr);
  EXPECT_EQ(m_table->GetColumnType(0), kyDbColumnReal);
  EXPECT_EQ(m_table->GetColumnType(1), kyDbColumnText);
  EXPECT_EQ(m_table->GetColumnType(2), kyDbColumnInteger);
  EXPECT_EQ(m_table->GetColumnType(-1), kyDbColumnNone);

  // Rows come in the order the database was filled.
  ASSERT_EQ(m_table->GetRowCount(), 4);
  EXPECT_EQ(column(1), L"b|A|a|Б");
  EXPECT_EQ(m_table->GetNumber(0, 0), 16.0);
  EXPECT_STREQ(m_table->GetText(0, 0), L"16.0");
  EXPECT_EQ(m_table->GetText(2, 0), nullptr);  // NULL cell
  EXPECT_EQ(m_table->GetNumber(2, 0), 0.0);
  EXPECT_EQ(m_table->GetText(0, 3), nullptr);
  // A text cell gives a number only when it reads as one entirely.
  EXPECT_EQ(m_table->GetNumber(2, 3), 12.5);
  EXPECT_EQ(m_table->GetNumber(1, 3), 0.0);  // "2.5d"
  EXPECT_EQ(m_table->GetNumber(3, 3), 0.0);
  // Outside the table.
  for (auto [r, c] : {std::pair{4, 0}, {-2, 0}, {0, 4}, {0, -1}}) {
    EXPECT_EQ(m_table->GetNumber(r, c), 0.0);
    EXPECT_EQ(m_table->GetText(r, c), nullptr);
  }
}

TEST_F(TableTest, SelectedRowStandsForRowMinusOne) {
  EXPECT_EQ(m_table->GetSelectedRow(), -1);
  EXPECT_EQ(m_table->GetText(-1, 1), nullptr);
  ASSERT_EQ(m_table->SelectRow(3), S_OK);
  EXPECT_STREQ(m_table->GetText(-1, 1), L"Б");
  EXPECT_EQ(m_table->GetNumber(-1, 0), 32.0);
  EXPECT_EQ(m_table->SelectRow(4), E_INVALIDARG);
  EXPECT_EQ(m_table->GetSelectedRow(), 3);
}

TEST_F(TableTest, SortRowsIsStableAndKeepsRowCodes) {
  const LONGLONG codeOfA = m_table->GetRowId(1);
  ASSERT_EQ(m_table->SelectRow(1), S_OK);

  ASSERT_EQ(m_table->SortRows(0), S_OK);  // NULL first, then by value
  EXPECT_EQ(column(1), L"a|A|b|Б");
  EXPECT_EQ(m_table->GetRowIndex(codeOfA), 1);
  EXPECT_STREQ(m_table->GetText(-1, 1), L"A");  // the selection follows its row

  ASSERT_EQ(m_table->SortRows(2), S_OK);  // equal numbers keep their order
  EXPECT_EQ(column(1), L"A|a|Б|b");

  ASSERT_EQ(m_table->SortRows(1, 1, 2), S_OK);  // only inside the range; platform collation
  EXPECT_EQ(column(1), L"A|a|Б|b");
  ASSERT_EQ(m_table->SortRows(1, 0, 1), S_OK);
  EXPECT_EQ(column(1), L"a|A|Б|b");
  ASSERT_EQ(m_table->SortRows(1), S_OK);
  EXPECT_EQ(column(1), L"a|A|b|Б");

  EXPECT_EQ(m_table->SortRows(9), E_INVALIDARG);
  EXPECT_EQ(m_table->SortRows(0, 2, 7), E_INVALIDARG);
  EXPECT_EQ(m_table->SortRows(0, -3, 1), E_INVALIDARG);
  EXPECT_EQ(m_table->GetRowIndex(-77), -1);
  EXPECT_EQ(m_table->GetRowId(9), -1);
}

}  // namespace
