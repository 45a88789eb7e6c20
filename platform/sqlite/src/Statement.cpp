// Prepared statements over one connection.
#include "kyrsqlite/Statement.h"

#include "ResultCode.h"
#include "kyrsqlite/Database.h"

namespace kyr::sql {

static_assert(int(ColumnType::kInteger) == SQLITE_INTEGER && int(ColumnType::kReal) == SQLITE_FLOAT &&
              int(ColumnType::kText) == SQLITE_TEXT && int(ColumnType::kBlob) == SQLITE_BLOB &&
              int(ColumnType::kNull) == SQLITE_NULL);

HRESULT Statement::prepare(Database& db, const char* sql, Life life) {
  finalize();
  m_db = db.handle();
  if (!m_db) {
    m_error = "not open";
    return m_hr = E_UNEXPECTED;
  }
  const unsigned flags = life == Life::kPersistent ? SQLITE_PREPARE_PERSISTENT : 0;
  const int rc = sqlite3_prepare_v3(m_db, sql, -1, flags, &m_stmt, nullptr);
  if (rc == SQLITE_OK && m_stmt) return m_hr = S_OK;
  noteFailure(rc == SQLITE_OK ? SQLITE_MISUSE : rc);  // an empty text prepares to no statement
  sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  return m_hr;
}

void Statement::finalize() {
  sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  m_hr = E_UNEXPECTED;
  m_error.clear();
}

void Statement::noteFailure(int rc) {
  m_hr = hresultOf(rc);
  if (SUCCEEDED(m_hr)) m_hr = E_FAIL;
  m_error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
}

std::wstring Statement::errorText() const { return kyrUtf8ToWide(m_error); }

void Statement::bindText(int index, const std::wstring& text) { bindUtf8(index, kyrWideToUtf8(text)); }

void Statement::reset() {
  if (!m_stmt) return;
  sqlite3_reset(m_stmt);
  sqlite3_clear_bindings(m_stmt);
  m_hr = S_OK;
  m_error.clear();
}

std::wstring Statement::columnText(int column) const { return kyrUtf8ToWide(std::string(columnUtf8(column))); }

std::string quoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace kyr::sql
