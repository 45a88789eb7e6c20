// A prepared SQLite statement: values bound by position, rows stepped through, columns read as
// numbers, UTF-8 or wide text, and bytes. Values always travel as bound parameters; SQL text is
// assembled only from the caller's constants and identifiers quoted with quoteIdentifier.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kyrsqlite/TextCache.h"
#include "wincompat/wincompat.h"

namespace kyr::sql {

class Database;

// The storage class of a column value, numbered as SQLite numbers them.
enum class ColumnType { kInteger = 1, kReal = 2, kText = 3, kBlob = 4, kNull = 5 };

// One column value of the current row, read without a further call into the statement. Only for
// a statement whose connection never leaves its thread (a database opened without kShared), where
// SQLite makes no difference between its protected and unprotected values. Valid until the next
// step or reset.
class ColumnValue {
 public:
  explicit ColumnValue(sqlite3_value* value) : m_value(value) {}
  ColumnType type() const { return ColumnType(sqlite3_value_type(m_value)); }
  bool isNull() const { return type() == ColumnType::kNull; }
  int asInt() const { return sqlite3_value_int(m_value); }
  int64_t asInt64() const { return sqlite3_value_int64(m_value); }
  double asDouble() const { return sqlite3_value_double(m_value); }
  // Empty for NULL; as Statement::columnUtf8.
  std::string_view utf8() const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(m_value));
    return text ? std::string_view(text) : std::string_view();
  }
  // Empty for NULL.
  std::span<const uint8_t> blob() const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_value_blob(m_value));
    return data ? std::span<const uint8_t>(data, size_t(sqlite3_value_bytes(m_value))) : std::span<const uint8_t>();
  }

 private:
  sqlite3_value* m_value;
};

class Statement {
 public:
  // kKeep: the caller keeps the bytes unchanged until the statement next runs or resets, and
  // SQLite reads them in place instead of copying.
  enum class Bytes { kCopy, kKeep };
  // kPersistent: prepared once and run many times over a long life.
  enum class Life { kOnce, kPersistent };

  Statement() = default;
  // Prepares at once; ok() or status() tells whether it could.
  Statement(Database& db, const char* sql, Life life = Life::kOnce) { prepare(db, sql, life); }
  ~Statement() { finalize(); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  HRESULT prepare(Database& db, const char* sql, Life life = Life::kOnce);
  void finalize();
  bool ok() const { return m_stmt != nullptr; }
  // S_OK, or the failure of the prepare or of the last step; kept until the next reset.
  HRESULT status() const { return m_hr; }
  bool failed() const { return FAILED(m_hr); }
  // Why the prepare or the last step failed, as SQLite said it then; empty when nothing failed.
  std::wstring errorText() const;

  // Parameters count from 1. An empty text or blob binds as empty, never as NULL. Binding, stepping
  // and reading are inline: they run for every value of every row of a drawing or project.
  void bindNull(int index) { sqlite3_bind_null(m_stmt, index); }
  void bindInt(int index, int value) { sqlite3_bind_int(m_stmt, index, value); }
  void bindInt64(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }
  void bindDouble(int index, double value) { sqlite3_bind_double(m_stmt, index, value); }
  void bindText(int index, const std::wstring& text);
  void bindUtf8(int index, std::string_view text, Bytes bytes = Bytes::kCopy) {
    // SQLite binds a null pointer as NULL: an empty view may carry one.
    sqlite3_bind_text64(m_stmt, index, text.empty() ? "" : text.data(), text.size(), lifetime(bytes), SQLITE_UTF8);
  }
  void bindBlob(int index, const void* data, size_t size, Bytes bytes = Bytes::kCopy) {
    sqlite3_bind_blob64(m_stmt, index, size ? data : "", sqlite3_uint64(size), lifetime(bytes));
  }

  // Next row: true with a row; false at the end or on a failure (then failed() and errorText()).
  // A failed statement steps no further until reset.
  bool step() {
    if (!m_stmt || FAILED(m_hr)) return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) noteFailure(rc);
    return false;
  }
  // Runs a statement that writes, then readies it for the next values: reset, bindings cleared.
  // Its result stays in status() and errorText() until the next run or reset.
  HRESULT run() {
    if (!m_stmt) return m_hr;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
      m_hr = S_OK;
      m_error.clear();
    } else {
      noteFailure(rc);  // before the reset, which would overwrite the connection's text
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    return m_hr;
  }
  // Back before the first row, bindings cleared, a step failure forgotten.
  void reset();

  // Columns count from 0 and are read from the current row.
  int columnCount() const { return sqlite3_column_count(m_stmt); }
  ColumnType columnType(int column) const { return ColumnType(sqlite3_column_type(m_stmt, column)); }
  bool isNull(int column) const { return columnType(column) == ColumnType::kNull; }
  int columnInt(int column) const { return sqlite3_column_int(m_stmt, column); }
  int64_t columnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }
  double columnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }
  // Empty for NULL. Valid until the next step or reset. A text ends at its first NUL, as a C string
  // does: SQLite ends every text with one, and finding it costs far less than asking for the size.
  std::string_view columnUtf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return text ? std::string_view(text) : std::string_view();
  }
  std::wstring columnText(int column) const;
  // Through the cache, for columns whose text repeats from row to row.
  const std::wstring& columnText(int column, TextCache& cache) const { return cache.wide(columnUtf8(column)); }
  // The value of a column, for reading many columns of each row (see ColumnValue).
  ColumnValue columnValue(int column) const { return ColumnValue(sqlite3_column_value(m_stmt, column)); }
  // Empty for NULL. Valid until the next step or reset.
  std::span<const uint8_t> columnBlob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, column));
    return data ? std::span<const uint8_t>(data, size_t(sqlite3_column_bytes(m_stmt, column))) : std::span<const uint8_t>();
  }

 private:
  static sqlite3_destructor_type lifetime(Bytes bytes) { return bytes == Bytes::kKeep ? SQLITE_STATIC : SQLITE_TRANSIENT; }
  void noteFailure(int rc);

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_stmt = nullptr;
  HRESULT m_hr = E_UNEXPECTED;
  std::string m_error;
};

// "name" quoted as an SQL identifier, for a name checked against the schema.
std::string quoteIdentifier(std::string_view name);

}  // namespace kyr::sql
