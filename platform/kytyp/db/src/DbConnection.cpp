// Read-only SQLite access for the standards database.
#include "DbConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "wincompat/wincompat.h"

namespace kyr::db {

namespace {
std::wstring wide(const std::string& s) { return kyrUtf8ToWide(s); }
}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& path, std::wstring* error) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = L"The standards database file is missing: " + wide(path);
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = L"The standards database cannot be opened: " + wide(path) + L" (" +
             wide(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + L")";
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::shared_ptr<Connection> connection(new Connection(db, path));
  // SQLite reads lazily: the first statement is what finds a damaged file.
  for (const char* table : {"db_folders", "db_elements", "db_element_tables"}) {
    Statement probe(*connection, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (probe.ok()) probe.bind(1, std::string(table));
    if (!probe.ok() || !probe.step()) {
      *error = L"The standards database file is damaged: " + wide(path) + L" (" + connection->lastError() + L")";
      return nullptr;
    }
    if (probe.int64(0) == 0) {
      *error = L"The standards database lacks the table " + wide(table) + L": " + wide(path);
      return nullptr;
    }
  }
  return connection;
}

Connection::~Connection() { sqlite3_close_v2(m_db); }

bool Connection::hasTable(const std::string& name) {
  Statement probe(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!probe.ok()) return false;
  probe.bind(1, name);
  return probe.step();
}

std::wstring Connection::lastError() const { return wide(sqlite3_errmsg(m_db)); }

Statement::Statement(Connection& connection, const char* sql) : m_connection(connection) {
  if (sqlite3_prepare_v2(connection.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_failed = true;
  }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

void Statement::bind(int index, int64_t value) {
  if (m_stmt) sqlite3_bind_int64(m_stmt, index, value);
}

void Statement::bind(int index, const std::string& utf8) {
  if (m_stmt) sqlite3_bind_text(m_stmt, index, utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool Statement::step() {
  if (!m_stmt || m_failed) return false;
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) m_failed = true;
  return false;
}

int Statement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }
int Statement::columnType(int column) const { return sqlite3_column_type(m_stmt, column); }
bool Statement::isNull(int column) const { return columnType(column) == SQLITE_NULL; }
int64_t Statement::int64(int column) const { return sqlite3_column_int64(m_stmt, column); }
double Statement::real(int column) const { return sqlite3_column_double(m_stmt, column); }

std::string Statement::utf8(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  if (!text) return {};
  return std::string(text, size_t(sqlite3_column_bytes(m_stmt, column)));
}

std::wstring Statement::text(int column) const { return wide(utf8(column)); }

std::string quoteIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace kyr::db
