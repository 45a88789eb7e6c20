// Opening the standards database file: read-only, one connection shared by the browser's objects.
// Values always travel as bound parameters; only table names checked against the schema are
// written into SQL text, quoted.
#pragma once

#include <memory>
#include <string>

namespace kyr::sql {
class Database;
}

namespace kyr::db {

// Opens the file read-only and checks that it is a standards database. Null with *error set when
// the file is missing, damaged or lacks the registry tables.
std::shared_ptr<sql::Database> openStandardsFile(const std::string& path, std::wstring* error);

}  // namespace kyr::db
