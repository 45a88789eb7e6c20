// A connection to an SQLite file.
#include "kyrsqlite/Database.h"

#include "ResultCode.h"
#include "kyrsqlite/Statement.h"

namespace kyr::sql {

Database::~Database() { close(); }

HRESULT Database::open(const std::string& path, unsigned flags) {
  close();
  m_openError.clear();
  int mode = flags & (kReadWrite | kCreate) ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  if (flags & kCreate) mode |= SQLITE_OPEN_CREATE;
  mode |= flags & kShared ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, mode, nullptr);
  if (rc == SQLITE_OK) {
    m_db = db;
    return S_OK;
  }
  // Without a handle SQLite could not even allocate one; the code's own text tells so.
  m_openError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close_v2(db);
  return hresultOf(rc);
}

HRESULT Database::close() {
  if (!m_db) return S_FALSE;
  const int rc = sqlite3_close_v2(m_db);
  m_db = nullptr;
  return hresultOf(rc);
}

HRESULT Database::exec(const char* sql) {
  if (!m_db) return E_UNEXPECTED;
  return hresultOf(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr));
}

HRESULT Database::setBusyTimeout(int milliseconds) {
  if (!m_db) return E_UNEXPECTED;
  return hresultOf(sqlite3_busy_timeout(m_db, milliseconds));
}

HRESULT Database::hasTable(const std::string& name) {
  Statement probe(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!probe.ok()) return probe.status();
  probe.bindUtf8(1, name);
  if (probe.step()) return S_OK;
  return probe.failed() ? probe.status() : S_FALSE;
}

bool Database::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

std::wstring Database::errorText() const {
  if (!m_db) return kyrUtf8ToWide(m_openError.empty() ? std::string("not open") : m_openError);
  return kyrUtf8ToWide(sqlite3_errmsg(m_db));
}

}  // namespace kyr::sql
