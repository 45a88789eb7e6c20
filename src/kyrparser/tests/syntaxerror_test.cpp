// Syntax errors end a run wherever they stand, and a missing endif is reported once.
#include <gtest/gtest.h>

#include <string>

#include "TestHost.h"

namespace {
// Far more than any of the scripts below needs, far less than a loop that never ends.
constexpr int64_t kStepLimit = 100000;

// The printable characters that begin no token; "_" only continues a name.
std::wstring charactersOutsideTheLanguage() {
  const std::wstring used = L"!\"&()*+,-./:;<=>[\\]^{|}";
  std::wstring out;
  for (wchar_t c = 0x21; c < 0x7F; ++c) {
    const bool alnum = (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    if (!alnum && used.find(c) == std::wstring::npos) out += c;
  }
  return out;
}

// Runs a text with @ replaced by c under the step limit.
struct LimitedRun {
  LimitedRun(const wchar_t* tpl, wchar_t c, int mode, IAnalyzerListener* listener = nullptr) {
    std::wstring text = tpl;
    text[text.find(L'@')] = c;
    a.SetMode(mode);
    a.SetStepLimit(kStepLimit);
    a.SetListener(listener);
    ok = a.Run(text.c_str());
  }
  TestHost host;
  CMAnalyzer a;
  bool ok = false;
};

// Reading "go" runs a nested text, as a script value does.
struct NestedRunner : IAnalyzerListener {
  void OnValueRead(const wchar_t* name, const ParserVal&, const wchar_t*) override {
    if (std::wstring(name) == L"go") analyzer->RunNested(nested.c_str());
  }
  CMAnalyzer* analyzer = nullptr;
  std::wstring nested;
};
}  // namespace

TEST(SyntaxError, UnknownCharacterEndsTheRunWhereverItStands) {
  const struct {
    const wchar_t* script;
    int mode;
  } cases[] = {
      {L"i = 0; while (i < 3) { i = i + 1; @ }\nx = 1;", 2},
      {L"i = 0; while (i < 3) @ i = i + 1;\nx = 1;", 2},
      {L"i = 0; while (i < 3 @) { i = i + 1; }\nx = 1;", 2},
      {L"i = 0; while (i < 3) { i = i + 1; if (i @ 2) { y = 1; } }\nx = 1;", 2},
      {L"i = 0\nwhile (i < 3)\n@\ni = i + 1\nendwhile\nx = 1", 0},
      {L"i = 0\nwhile (i < 3 @)\ni = i + 1\nendwhile\nx = 1", 0},
      {L"i = 0\nwhile (i < 3)\ni = i + 1\nif i @ 2\ny = 1\nendif\nendwhile\nx = 1", 0},
      {L"function f() { y = 1; @ }\ni = 0; while (i < 3) { f(); i = i + 1; }\nx = 1;", 2},
      {L"function f() { @ }\ni = 0\nwhile (i < 3)\nf()\ni = i + 1\nendwhile\nx = 1", 0},
  };
  for (const auto& c : cases) {
    for (const wchar_t ch : charactersOutsideTheLanguage()) {
      LimitedRun r(c.script, ch, c.mode);
      const std::string what = std::string(1, char(ch)) + " in " + std::string(c.script, c.script + wcslen(c.script));
      EXPECT_FALSE(r.ok) << what;
      ASSERT_FALSE(r.host.lines.empty()) << what;
      EXPECT_EQ(r.host.lines[0].rfind(L"Unknown identifier: '", 0), 0u) << what;
      EXPECT_FALSE(r.host.printed(L"Script step limit reached")) << what;
      EXPECT_TRUE(r.a.GetValue(L"x").IsUnknown()) << what;
    }
  }
}

TEST(SyntaxError, UnknownCharacterInANestedRunEndsTheOuterRun) {
  for (const wchar_t ch : charactersOutsideTheLanguage()) {
    NestedRunner nested;
    nested.nested = std::wstring(L"k = 1; ") + ch + L" k = 2;";
    TestHost host;
    CMAnalyzer a;
    nested.analyzer = &a;
    a.SetMode(2);
    a.SetStepLimit(kStepLimit);
    a.SetListener(&nested);
    a.SetDouble(L"go", 1);
    EXPECT_FALSE(a.Run(L"i = 0; while (i < 3) { i = i + go; }\nx = 1;"));
    EXPECT_EQ(a.GetDouble(L"k"), 1);
    EXPECT_TRUE(a.GetValue(L"x").IsUnknown());
    EXPECT_FALSE(host.printed(L"Script step limit reached"));
  }
}

TEST(SyntaxError, OpenStringInALoopEndsTheRunSoftly) {
  const struct {
    const wchar_t* script;
    int mode;
  } cases[] = {{L"i = 0; while (i < 3) { s = @open i = i + 1; }", 2},
               {L"i = 0\nwhile (i < 3)\ns = @open\nendwhile", 0}};
  for (const auto& c : cases) {
    LimitedRun r(c.script, L'"', c.mode);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.host.printed(L"Error. String: "));
    EXPECT_FALSE(r.host.printed(L"Script step limit reached"));
  }
}

TEST(SyntaxError, LineModeElseWithoutEndifIsReportedOnce) {
  ScriptRun r(L"if 1\nb = 1\nelse\nb = 2\n");
  EXPECT_TRUE(r.host.printed(L"\"else\" without \"endif\"\n"));
  EXPECT_FALSE(r.host.printed(L"\"if\" without \"endif\"\n"));
}
