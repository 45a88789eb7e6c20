// The SQLite layer: values bound and read back, wide text, transactions, error texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"
#include "kyrsqlite/TextCache.h"
#include "kyrsqlite/Transaction.h"

namespace {

using kyr::sql::ColumnType;
using kyr::sql::Database;
using kyr::sql::Statement;
using kyr::sql::TextCache;
using kyr::sql::Transaction;

// Non-ASCII from two planes: Cyrillic, CJK and a character beyond the basic plane.
const std::wstring kWide = L"Арматура 鋼筋 \U0001F4D0 end";

class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, m_db.open(":memory:", Database::kCreate));
    ASSERT_EQ(S_OK, m_db.exec("CREATE TABLE t(a, b, c, d, e, f, g, h)"));
  }
  int64_t count() {
    Statement q(m_db, "SELECT count(*) FROM t");
    EXPECT_TRUE(q.step());
    return q.columnInt64(0);
  }
  Database m_db;
};

TEST_F(SqliteTest, EveryValueKindReadsBackAsBound) {
  const uint8_t bytes[] = {0, 1, 0xFF, 0};
  // Bound by its size, not up to a terminator.
  const std::string_view utf8 = std::string_view("Ωxyz").substr(0, 2);
  {
    Statement insert(m_db, "INSERT INTO t VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
    ASSERT_TRUE(insert.ok());
    insert.bindInt(1, -7);
    insert.bindInt64(2, std::numeric_limits<int64_t>::min());
    insert.bindDouble(3, 0.1);
    insert.bindText(4, kWide);
    insert.bindUtf8(5, utf8, Statement::Bytes::kKeep);
    insert.bindBlob(6, bytes, sizeof bytes);
    insert.bindBlob(7, nullptr, 0);  // empty bytes, not NULL
    insert.bindNull(8);
    ASSERT_EQ(S_OK, insert.run());
    // The bindings were cleared: the same statement now writes NULLs.
    ASSERT_EQ(S_OK, insert.run());
  }
  Statement q(m_db, "SELECT a, b, c, d, e, f, g, h FROM t ORDER BY rowid");
  ASSERT_TRUE(q.step());
  ASSERT_EQ(8, q.columnCount());
  const ColumnType types[] = {ColumnType::kInteger, ColumnType::kInteger, ColumnType::kReal, ColumnType::kText,
                              ColumnType::kText,    ColumnType::kBlob,    ColumnType::kBlob, ColumnType::kNull};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(types[c], q.columnType(c)) << "column " << c;
  EXPECT_EQ(-7, q.columnInt(0));
  EXPECT_EQ(std::numeric_limits<int64_t>::min(), q.columnInt64(1));
  EXPECT_EQ(0.1, q.columnDouble(2));
  EXPECT_EQ(kWide, q.columnText(3));
  EXPECT_EQ("Ω", q.columnUtf8(4));
  const auto blob = q.columnBlob(5);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof bytes), std::vector<uint8_t>(blob.begin(), blob.end()));
  EXPECT_TRUE(q.columnBlob(6).empty());
  EXPECT_TRUE(q.isNull(7));
  EXPECT_TRUE(q.columnText(7).empty());
  ASSERT_TRUE(q.step());
  for (int c = 0; c < 8; ++c) EXPECT_TRUE(q.isNull(c)) << "column " << c;
  EXPECT_FALSE(q.step());
  EXPECT_FALSE(q.failed());
}

TEST_F(SqliteTest, WideTextRoundTripsThroughTheCache) {
  const std::vector<std::wstring> texts = {kWide, kWide, L"", L"0", kWide};
  {
    Statement insert(m_db, "INSERT INTO t(a) VALUES(?)");
    TextCache cache;
    for (const std::wstring& text : texts) {
      insert.bindUtf8(1, cache.utf8(text), Statement::Bytes::kKeep);
      ASSERT_EQ(S_OK, insert.run());
    }
  }
  Statement q(m_db, "SELECT a FROM t ORDER BY rowid");
  TextCache cache;
  for (const std::wstring& text : texts) {
    ASSERT_TRUE(q.step());
    EXPECT_EQ(text, q.columnText(0, cache));
  }
  // Either direction may follow the other on one cache.
  EXPECT_EQ(kyrWideToUtf8(kWide), cache.utf8(kWide));
  EXPECT_EQ(L"0", cache.wide("0"));
}

TEST_F(SqliteTest, TransactionRollsBackOnScopeExitUnlessCommitted) {
  {
    Transaction txn(m_db);
    ASSERT_EQ(S_OK, txn.status());
    ASSERT_EQ(S_OK, m_db.exec("INSERT INTO t(a) VALUES(1)"));
    EXPECT_TRUE(m_db.inTransaction());
  }
  EXPECT_FALSE(m_db.inTransaction());
  EXPECT_EQ(0, count());
  {
    Transaction txn(m_db, Transaction::Lock::kImmediate);
    ASSERT_EQ(S_OK, m_db.exec("INSERT INTO t(a) VALUES(1)"));
    // A second begin inside the first fails and leaves the first alone.
    Transaction nested(m_db);
    EXPECT_TRUE(FAILED(nested.status()));
    EXPECT_FALSE(nested.active());
    EXPECT_EQ(S_OK, txn.commit());
    EXPECT_FALSE(txn.active());
  }
  EXPECT_EQ(1, count());
}

TEST_F(SqliteTest, FailuresKeepSqlitesReason) {
  Statement bad(m_db, "SELEC a FROM t");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(E_FAIL, bad.status());
  EXPECT_NE(std::wstring::npos, bad.errorText().find(L"syntax error")) << bad.errorText();
  EXPECT_FALSE(bad.step());

  ASSERT_EQ(S_OK, m_db.exec("CREATE TABLE u(k TEXT PRIMARY KEY)"));
  Statement insert(m_db, "INSERT INTO u(k) VALUES(?)");
  insert.bindText(1, kWide);
  ASSERT_EQ(S_OK, insert.run());
  insert.bindText(1, kWide);
  EXPECT_EQ(E_FAIL, insert.run());
  // Later calls on the connection do not overwrite the statement's own reason.
  EXPECT_EQ(S_OK, m_db.exec("SELECT 1"));
  EXPECT_NE(std::wstring::npos, insert.errorText().find(L"UNIQUE")) << insert.errorText();
  // The statement is ready for the next values.
  insert.bindText(1, L"other");
  EXPECT_EQ(S_OK, insert.run());
  EXPECT_TRUE(insert.errorText().empty());

  EXPECT_EQ(E_FAIL, m_db.exec("DROP TABLE missing"));
  EXPECT_NE(std::wstring::npos, m_db.errorText().find(L"no such table")) << m_db.errorText();

  Database missing;
  EXPECT_TRUE(FAILED(missing.open("/nonexistent-folder/x.db", Database::kReadOnly)));
  EXPECT_FALSE(missing.isOpen());
  EXPECT_NE(std::wstring::npos, missing.errorText().find(L"unable to open")) << missing.errorText();
  Statement onClosed(missing, "SELECT 1");
  EXPECT_FALSE(onClosed.ok());
}

TEST_F(SqliteTest, TablesAreFoundByTheirQuotedNames) {
  const std::string name = "odd \"name\"";
  ASSERT_EQ(S_OK, m_db.exec(("CREATE TABLE " + kyr::sql::quoteIdentifier(name) + "(x)").c_str()));
  EXPECT_EQ(S_OK, m_db.hasTable(name));
  EXPECT_EQ(S_FALSE, m_db.hasTable("odd"));
}

}  // namespace
