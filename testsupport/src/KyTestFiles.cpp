// Files the tests make, written with SQLite and the standard library only.
#include "testsupport/KyTestFiles.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kyrtest {

namespace {
// The folder lives as long as the test program and goes with it.
struct Scratch {
  Scratch() {
    std::ifstream comm("/proc/self/comm");
    std::string program;
    std::getline(comm, program);
    path = std::filesystem::temp_directory_path() /
           ((program.empty() ? std::string("kyr_tests") : program) + "." + std::to_string(::getpid()));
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

std::string writeFile(const std::string& name, const std::string& bytes) {
  const std::string path = scratchFolder() + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string makeDatabase(const std::string& name, const std::string& sql) {
  const std::string path = scratchFolder() + "/" + name;
  std::filesystem::remove(path);
  changeDatabase(path, sql);
  return path;
}

void changeDatabase(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot create " + path);
  }
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

int32_t databaseMark(const std::string& path) {
  sqlite3* db = nullptr;
  int32_t mark = -1;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
    mark = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  sqlite3_close(db);
  return mark;
}

std::string shippedSchema() {
  std::ifstream in(KYR_TEST_SOURCE_DIR "/data/standards/00-schema.sql");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kyrtest
