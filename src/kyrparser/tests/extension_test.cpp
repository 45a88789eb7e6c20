// Extension functions: registration, the call with named and unnamed arguments, the values written
// back, and modules that break the contract.
#include "PartFixture.h"
#include "StdFunctionRegistry.h"

namespace {

class ExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StdFunctionRegistry& r = StdFunctionRegistry::Instance();
    r.RegisterStdFunction(L"ext_add", L"f", L"KyrTestExtension.dll");
    r.RegisterStdFunction(L"ext_first_only", L"firstOnly", L"KyrTestExtension");
    r.RegisterStdFunction(L"ext_raise_count", L"raise", L"KyrTestExtension");
    r.RegisterStdFunction(L"ext_swap_array", L"swap", L"KyrTestExtension");
    r.RegisterStdFunction(L"ext_throw", L"boom", L"KyrTestExtension");
    r.RegisterStdFunction(L"ext_add", L"missingModule", L"NoSuchModule.dll");
    r.RegisterStdFunction(L"no_such_export", L"missingExport", L"KyrTestExtension");
    r.RegisterStdFunction(L"ext_add", L"escape", L"../bin/KyrTestExtension");
  }
  void TearDown() override { StdFunctionRegistry::Instance().Clear(); }
  double run(const wchar_t* script, const wchar_t* name) {
    a.Run(script);
    return a.CMAnalyzer::GetDouble(name);
  }

  TestHost host;
  CMNTAnalyzer a;
};

}  // namespace

TEST_F(ExtensionTest, ArgumentsGoOutAndNamedOnesComeBack) {
  EXPECT_EQ(run(L"a = 1; r = f(a, 2 + 3);", L"r"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 6);
  EXPECT_TRUE(a.CMAnalyzer::GetValue(L"None").IsUnknown());
  EXPECT_EQ(run(L"r = f();", L"r"), 0);
  EXPECT_EQ(run(L"a = 1; b = 4; r = firstOnly(a, b);", L"r"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 7);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"b"), 4);
  // Script names are case-sensitive: F is no extension.
  a.Run(L"a = 1; r = F(a, 2);");
  EXPECT_TRUE(a.CMAnalyzer::GetValue(L"r").IsUnknown());
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 1);
}

TEST_F(ExtensionTest, MissingModulesAndExportsLeaveTheArguments) {
  for (const wchar_t* call : {L"missingModule", L"missingExport", L"escape"}) {
    const std::wstring script = L"a = 1; r = " + std::wstring(call) + L"(a, 2);";
    EXPECT_EQ(run(script.c_str(), L"r"), kyrUnknownVal) << call;
    EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 1) << call;
  }
}

TEST_F(ExtensionTest, ContractBreakersLeaveTheScriptRunning) {
  EXPECT_EQ(run(L"a = 1; b = 2; r = raise(a, b); after = 1;", L"r"), 3);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 11);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"b"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"after"), 1);

  EXPECT_EQ(run(L"a = 1; r = swap(a); after = 2;", L"r"), 4);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 12);  // read from the array the interpreter made
  EXPECT_TRUE(a.CMAnalyzer::GetValue(L"hijacked").IsUnknown());
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"after"), 2);

  EXPECT_EQ(run(L"a = 1; r = boom(a); after = 3;", L"r"), kyrUnknownVal);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 1);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"after"), 3);
}

TEST_F(ExtensionTest, RegistrationReplacesAndNamesAreCut) {
  StdFunctionRegistry& r = StdFunctionRegistry::Instance();
  r.RegisterStdFunction(L"ext_first_only", L"f", L"KyrTestExtension");
  EXPECT_EQ(run(L"a = 1; r = f(a, 2);", L"r"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 7);
  const std::wstring longName = std::wstring(99, L'g');
  r.RegisterStdFunction(L"ext_add", longName.c_str(), L"KyrTestExtension");
  const std::wstring script = L"a = 1; r = " + longName + L"xyz(a, 1);";
  EXPECT_EQ(run(script.c_str(), L"r"), 2);
  EXPECT_EQ(a.CMAnalyzer::GetDouble(L"a"), 2);
}
