// One read-only SQLite connection to the standards database file and the statements run on it.
// Values always travel as bound parameters; only table names checked against the schema are
// written into SQL text, quoted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace kyr::db {

class Connection {
 public:
  // Opens the file read-only and checks that it is a standards database. Null with *error set when
  // the file is missing, damaged or lacks the registry tables.
  static std::shared_ptr<Connection> open(const std::string& path, std::wstring* error);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return m_db; }
  const std::string& path() const { return m_path; }
  bool hasTable(const std::string& name);
  std::wstring lastError() const;

 private:
  Connection(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}
  sqlite3* m_db;
  std::string m_path;
};

class Statement {
 public:
  Statement(Connection& connection, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return m_stmt != nullptr; }
  void bind(int index, int64_t value);
  void bind(int index, const std::string& utf8);
  // Next row; false at the end or on an error (then failed() is true).
  bool step();
  bool failed() const { return m_failed; }
  std::wstring error() const { return m_connection.lastError(); }

  int columnCount() const;
  int columnType(int column) const;  // SQLITE_INTEGER … SQLITE_NULL
  bool isNull(int column) const;
  int64_t int64(int column) const;
  double real(int column) const;
  std::wstring text(int column) const;
  std::string utf8(int column) const;

 private:
  Connection& m_connection;
  sqlite3_stmt* m_stmt = nullptr;
  bool m_failed = false;
};

// "name" quoted as an SQL identifier.
std::string quoteIdentifier(const std::string& name);

}  // namespace kyr::db
