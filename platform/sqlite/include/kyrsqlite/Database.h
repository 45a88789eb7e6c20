// One connection to an SQLite database file: open flags, busy timeout, pragmas, the error text of
// the last failure, and close.
#pragma once

#include <string>

#include "wincompat/wincompat.h"

struct sqlite3;

namespace kyr::sql {

class Database {
 public:
  // Ways to open; kCreate implies kReadWrite. A connection is used by one thread at a time unless
  // opened kShared, when SQLite serialises every call on it.
  enum OpenFlags : unsigned { kReadOnly = 0, kReadWrite = 1, kCreate = 2, kShared = 4 };

  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // A failure leaves the connection closed, its reason in errorText().
  HRESULT open(const std::string& path, unsigned flags);
  // Statements still open are released with their own objects; the file closes after the last.
  HRESULT close();
  bool isOpen() const { return m_db != nullptr; }

  // One or more statements that return no rows: pragmas, schema, transaction control.
  HRESULT exec(const char* sql);
  // How long a statement waits for another connection's lock before it fails as busy.
  HRESULT setBusyTimeout(int milliseconds);
  // S_OK when the table exists, S_FALSE when not, a failure when the schema cannot be read.
  HRESULT hasTable(const std::string& name);
  // Inside BEGIN … COMMIT.
  bool inTransaction() const;

  // Why the last call on this connection failed (or why the open did).
  std::wstring errorText() const;
  sqlite3* handle() const { return m_db; }

 private:
  sqlite3* m_db = nullptr;
  std::string m_openError;
};

}  // namespace kyr::sql
