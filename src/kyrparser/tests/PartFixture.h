// The test parts library, made from SQL at test time, and a fixture that points the standards
// database at it with an empty part-script cache.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "CMNTAnalyzer.h"
#include "TestHost.h"
#include "testsupport/KyTestFiles.h"

inline double partId(uint64_t key) {
  double id;
  std::memcpy(&id, &key, sizeof id);
  return id;
}

inline const double kPlateId = partId(0x4B10000000000001ULL);
inline const double kBracketId = partId(0x4B10000000000002ULL);
inline const double kNoScriptId = partId(0x4B10000000000003ULL);
inline const double kMissingId = partId(0x4B100000000000FFULL);

inline std::string sourceText(const std::string& path) {
  std::ifstream in(std::string(KYR_TEST_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The library file, made once per test program.
inline const std::string& partsLibrary() {
  static const std::string path = kyrtest::makeDatabase(
      "parts.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                      sourceText("src/kyrparser/tests/data/parts_library.sql"));
  return path;
}

class PartLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KYR_STANDARDS_DB", partsLibrary().c_str(), 1);
    gCacheManager.ResetCache();
  }
  void TearDown() override { gCacheManager.ResetCache(); }

  TestHost host;
};
