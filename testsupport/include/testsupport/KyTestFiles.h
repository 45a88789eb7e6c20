// Files the tests make: a scratch folder per test program, small SQLite databases written with
// SQLite directly (independent of the readers under test) and the shipped standards schema.
#pragma once

#include <cstdint>
#include <string>

namespace kyrtest {

// A fresh folder of this test program, removed when the program ends.
std::string scratchFolder();
// A file of the given bytes in the scratch folder; answers its path.
std::string writeFile(const std::string& name, const std::string& bytes);
// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::string& path);
// Runs the SQL into a new database file in the scratch folder and answers its path; throws when the
// SQL fails, so a broken fixture cannot pass for an empty database.
std::string makeDatabase(const std::string& name, const std::string& sql);
// Runs the SQL on the database file at path, made when missing; throws when the SQL fails.
void changeDatabase(const std::string& path, const std::string& sql);
// The mark of a database file (SQLite's application id); -1 when it cannot be read.
int32_t databaseMark(const std::string& path);
// The SQL of the shipped standards schema.
std::string shippedSchema();

}  // namespace kyrtest
