// Test databases written with SQLite directly, independent of the browser under test.
#include "db_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dbtest {

namespace {
// The folder lives as long as the test program and goes with it.
struct Scratch {
  Scratch() : path(std::filesystem::temp_directory_path() / ("kytyp_db_tests." + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};
}  // namespace

std::string scratchFolder() {
  static const Scratch scratch;
  return scratch.path.string();
}

std::string makeDatabase(const std::string& name, const std::string& sql) {
  const std::string path = scratchFolder() + "/" + name;
  std::filesystem::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
  return path;
}

std::string writeFile(const std::string& name, const std::string& bytes) {
  const std::string path = scratchFolder() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string shippedSchema() {
  std::ifstream in(KYR_TEST_SOURCE_DIR "/data/standards/00-schema.sql");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const char* const kSampleDatabase = R"SQL(
CREATE TABLE sample (d REAL, name TEXT, n INTEGER, note TEXT);
INSERT INTO sample VALUES
  (16, 'b', 3, NULL),
  (6, 'A', 1, '2.5d'),
  (NULL, 'a', 2, ' 12.5 '),
  (32, 'Б', 2, 'x');
INSERT INTO db_elements (id, kind, name, folder_id, comment, stamp) VALUES
  (0x4846EAFE0CFBC009, 0, 'Sample', 11, 'a comment', 42),
  (0x7FF8000000000001, 0, 'NaN bits', 12, NULL, 1),
  (0xBFBF9A6B50B0F27C, 0, 'Unknown bits', 12, NULL, 1),
  (0xAB, 601, 'Template B', 12, NULL, 1),
  (0xAC, 601, 'Template a', 11, NULL, 1),
  (0xAAA, 0, 'Broken', 12, NULL, 1);
INSERT INTO db_element_tables (element_id, number, sql_table, name) VALUES
  (0x4846EAFE0CFBC009, 0, 'sample', 'Parameters'),
  (0x4846EAFE0CFBC009, 1, 'sample', 'Sample'),
  (0xAAA, 1, 'no_such_table', 'Broken');
INSERT INTO db_documents (element_id, number, name, text, kind_flags) VALUES
  (0x4846EAFE0CFBC009, 1, 'Model', 'Version = 2', 67108864);
)SQL";

}  // namespace dbtest
