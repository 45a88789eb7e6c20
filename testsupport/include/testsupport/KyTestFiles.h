// Files the tests make: a scratch folder per test program, small SQLite databases written with
// SQLite directly (independent of the readers under test) and the shipped standards schema.
#pragma once

#include <string>

namespace kyrtest {

// A fresh folder of this test program, removed when the program ends.
std::string scratchFolder();
// A file of the given bytes in the scratch folder; answers its path.
std::string writeFile(const std::string& name, const std::string& bytes);
// Runs the SQL into a new database file in the scratch folder and answers its path; throws when the
// SQL fails, so a broken fixture cannot pass for an empty database.
std::string makeDatabase(const std::string& name, const std::string& sql);
// The SQL of the shipped standards schema.
std::string shippedSchema();

}  // namespace kyrtest
