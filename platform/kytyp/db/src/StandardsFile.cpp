// The standards database file, opened and checked.
#include "StandardsFile.h"

#include <sys/stat.h>

#include "kyrsqlite/Database.h"
#include "kyrsqlite/Statement.h"

namespace kyr::db {

namespace {

// SQLite reads lazily: the first statement is what finds a damaged file.
bool checkRegistry(sql::Database& db, const std::string& path, std::wstring* error) {
  for (const char* table : {"db_folders", "db_elements", "db_element_tables"}) {
    sql::Statement probe(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    probe.bindUtf8(1, table);
    if (!probe.step()) {
      *error = L"The standards database file is damaged: " + kyrUtf8ToWide(path) + L" (" + probe.errorText() + L")";
      return false;
    }
    if (probe.columnInt64(0) == 0) {
      *error = L"The standards database lacks the table " + kyrUtf8ToWide(table) + L": " + kyrUtf8ToWide(path);
      return false;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<sql::Database> openStandardsFile(const std::string& path, std::wstring* error) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = L"The standards database file is missing: " + kyrUtf8ToWide(path);
    return nullptr;
  }
  auto db = std::make_shared<sql::Database>();
  if (FAILED(db->open(path, sql::Database::kReadOnly | sql::Database::kShared))) {
    *error = L"The standards database cannot be opened: " + kyrUtf8ToWide(path) + L" (" + db->errorText() + L")";
    return nullptr;
  }
  if (!checkRegistry(*db, path, error)) return nullptr;
  return db;
}

}  // namespace kyr::db
