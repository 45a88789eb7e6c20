// A document fixture with the parts engine started on a parts library made from SQL texts.
#pragma once

#include <string>

#include "PartFixture.h"
#include "entry/ModuleEntry.h"
#include "testsupport/KyDocumentTest.h"

class LibraryDocumentTest : public KyDocumentTest {
 protected:
  // The library file the fixture points the standards database at.
  virtual const std::string& library() = 0;
  void SetUp() override {
    setenv("KYR_STANDARDS_DB", library().c_str(), 1);
    KyDocumentTest::SetUp();
    gCacheManager.ResetCache();
    KyrParserInit();
  }
  void TearDown() override {
    KyrParserUnInit();
    gCacheManager.ResetCache();
    KyDocumentTest::TearDown();
  }
  TestHost host;
};
