// kyrparser's exports as other modules use them: the module is loaded, then bound by name through
// the module registry (already loaded only), and its interpreter is driven through IParser alone.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "kyrparser/IParser.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/KyJournal.h"
#include "testsupport/KyTestFiles.h"

namespace {

std::string sourceText(const std::string& path) {
  std::ifstream in(std::string(KYR_TEST_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double plateId() {
  const uint64_t key = 0x4B10000000000001ULL;
  double id;
  std::memcpy(&id, &key, sizeof id);
  return id;
}

template <class F>
F bind(const char* name) {
  return reinterpret_cast<F>(kyrGetExport(kyrFindLoadedModule(L"kyrparser.dll"), name));
}

class ExportsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string library = kyrtest::makeDatabase(
        "parts.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                        sourceText("src/kyrparser/tests/data/parts_library.sql"));
    setenv("KYR_STANDARDS_DB", library.c_str(), 1);
    s_module = kyrLoadModule(L"KYRParser");
    ASSERT_NE(s_module, nullptr) << kyrModuleLastError();
    // Modules may register before kyrparser has started.
    bind<PFN_RegisterStdFunction>("RegisterStdFunction")(L"ext_add", L"early", L"KyrTestExtension");
    reinterpret_cast<HRESULT (*)()>(kyrGetExport(s_module, "KYRInit"))();
  }
  static void TearDownTestSuite() {
    if (!s_module) return;
    reinterpret_cast<HRESULT (*)()>(kyrGetExport(s_module, "KYRUnInit"))();
    // ... and after it stopped.
    bind<PFN_RegisterStdFunction>("RegisterStdFunction")(L"ext_add", L"late", L"KyrTestExtension");
    kyrFreeModule(s_module);
  }
  static HMODULE s_module;
};
HMODULE ExportsTest::s_module = nullptr;

struct Parser {
  Parser() { EXPECT_TRUE(bind<PFN_CreateIParser>("CreateIParser")(&p)); }
  ~Parser() {
    if (p) p->Release();
  }
  IParser* p = nullptr;
};

}  // namespace

TEST_F(ExportsTest, TheInterpreterRunsPartsThroughItsInterface) {
  Parser parser;
  ASSERT_NE(parser.p, nullptr);
  IParser& p = *parser.p;
  EXPECT_TRUE(p.GetValue(L"flagReDraw").IsUnknown());
  p.ResetVariables();
  EXPECT_EQ(p.GetDouble(L"flagReDraw"), 0);

  ASSERT_TRUE(p.LoadPartScript(plateId()));
  EXPECT_EQ(p.GetDouble(L"L"), 100);
  KyrStringWArray names;
  p.GetPublicNames(names, 1);
  EXPECT_GT(names.GetSize(), 8);
  EXPECT_EQ(std::wstring(p.MakeParamsText(L"L, H").c_str()), L"L=100;H=20;");

  StdPartData data;
  p.StoreObjectData(data);
  EXPECT_EQ(std::wstring(data.m_pszPartName), L"Plate 100");
}

TEST_F(ExportsTest, ExtensionsRegisteredByName) {
  ASSERT_TRUE(bind<PFN_RegisterStdFunction>("RegisterStdFunction")(L"ext_add", L"addTo", L"KyrTestExtension.dll"));
  Parser parser;
  IParser& p = *parser.p;
  EXPECT_TRUE(p.ExecuteText(L"a = 2; r = addTo(a, 3);", 0, false));
  EXPECT_EQ(p.GetDouble(L"a"), 5);
  EXPECT_EQ(p.GetDouble(L"r"), 2);
  EXPECT_TRUE(p.ExecuteText(L"b = 1; early(b, 1);", 0, false));
  EXPECT_EQ(p.GetDouble(L"b"), 2);
}

TEST_F(ExportsTest, GuardedRunsAnswerFalseOnFloatingPointFaults) {
  Parser parser;
  IParser& p = *parser.p;
  EXPECT_TRUE(p.ExecuteText(L"x = sqrt(4);", 0, true));
  EXPECT_FALSE(p.ExecuteText(L"x = exp(100000);", 0, true));
  EXPECT_TRUE(p.ExecuteText(L"x = exp(100000);", 0, false));
  EXPECT_TRUE(p.ExecuteText(L"y = 1;", 0, true));
  EXPECT_EQ(p.GetDouble(L"y"), 1);
}

TEST_F(ExportsTest, ResetCacheAsksTheLibraryAgain) {
  const auto lookups = [] { return KyJournal::instance().lines(L"standards").size(); };
  Parser parser;
  ASSERT_TRUE(parser.p->LoadPartScript(plateId()));
  KyJournal::instance().clear();
  ASSERT_TRUE(parser.p->LoadPartScript(plateId()));
  EXPECT_EQ(lookups(), 0u);
  bind<PFN_ResetCache>("ResetCache")();
  ASSERT_TRUE(parser.p->LoadPartScript(plateId()));
  EXPECT_EQ(lookups(), 1u);
}
