#include <gtest/gtest.h>

#include "TestHost.h"

namespace {
// Reads the tokens of a text without running it.
class Lexer : public CMAnalyzer {
 public:
  std::vector<int> tokens(const wchar_t* text, int mode = 0) {
    CScriptReader reader(text);
    m_pReader = &reader;
    m_nMode = mode;
    std::vector<int> out;
    while (NextToken() != tkEnd) {
      out.push_back(m_token);
      if (m_token == tkName) names.emplace_back(m_name);
      if (m_token == tkNumber) numbers.push_back(m_tokenValue.m_Num);
      if (m_token == tkString) strings.push_back(m_tokenValue.m_Str.str());
    }
    m_pReader = nullptr;
    return out;
  }
  std::vector<std::wstring> names;
  std::vector<double> numbers;
  std::vector<std::wstring> strings;
};
}  // namespace

TEST(Lexer, OperatorsAndKeywords) {
  TestHost host;
  Lexer lx;
  const std::vector<int> expected = {tkIf, tkIf, tkIf, tkName, tkElse, tkEndif, tkWhile, tkEndwhile, tkFunction,
                                     tkReturn, tkGreaterEqual, tkLessEqual, tkEqual, tkNotEqual, tkAssign, 60, 62,
                                     33, 38, 38, 124, 124, '(', ')', '*', '+', ',', '-', '/', ':', '[', ']', '^',
                                     '{', '}', tkEndOfStatement};
  EXPECT_EQ(lx.tokens(L"IF If if iF2 Else ENDIF while EndWhile function RETURN >= <= == != = < > ! & && | || "
                      L"( ) * + , - / : [ ] ^ { } ;"),
            expected);
  EXPECT_EQ(lx.names, std::vector<std::wstring>{L"iF2"});
}

TEST(Lexer, NumbersNamesAndPoints) {
  TestHost host;
  Lexer lx;
  const std::vector<int> expected = {tkNumber, tkNumber, tkNumber, tkNumber, tkNumber, tkName, tkName, '-', tkNumber};
  EXPECT_EQ(lx.tokens(L"12 .5 1.5e3 2E-2 5.x a.b.c -7"), expected);
  EXPECT_EQ(lx.numbers, (std::vector<double>{12, 0.5, 1500, 0.02, 5, 7}));
  EXPECT_EQ(lx.names, (std::vector<std::wstring>{L"x", L"a.b.c"}));
  // No hexadecimal, infinity or NaN: 0x1p3 is 0 followed by the name x1p3.
  lx.numbers.clear();
  lx.names.clear();
  lx.tokens(L"0x1p3");
  EXPECT_EQ(lx.numbers, std::vector<double>{0});
  EXPECT_EQ(lx.names, std::vector<std::wstring>{L"x1p3"});
}

TEST(Lexer, StringsHaveNoEscapes) {
  TestHost host;
  Lexer lx;
  EXPECT_EQ(lx.tokens(L"\"\" \"a\\nb\" \"Текст\""), (std::vector<int>{tkString, tkString, tkString}));
  EXPECT_EQ(lx.strings, (std::vector<std::wstring>{L"", L"a\\nb", L"Текст"}));
  host.lines.clear();
  EXPECT_EQ(lx.tokens(L"x \"open"), std::vector<int>{tkName});
  EXPECT_EQ(host.lines[0], L"Error. String: ");
  EXPECT_EQ(host.lines[1], L"Position - 7; Code After Pos - ;");
  EXPECT_EQ(host.lines[2], L"open");
}

TEST(Lexer, CommentsAndLineContinuation) {
  TestHost host;
  Lexer lx;
  EXPECT_EQ(lx.tokens(L"a // note\nb"), (std::vector<int>{tkName, tkName}));
  EXPECT_EQ(lx.tokens(L"a \\\r\n b\nc"), (std::vector<int>{tkName, tkName, tkEndOfStatement, tkName}));
  EXPECT_EQ(lx.tokens(L"a\n\n  b", 2), (std::vector<int>{tkName, tkName}));
  EXPECT_EQ(lx.tokens(L"a\n\n  b"), (std::vector<int>{tkName, tkEndOfStatement, tkName}));
}

TEST(Lexer, UnknownCharacterNamesTheLastName) {
  TestHost host;
  Lexer lx;
  ResetScriptFailure();
  EXPECT_EQ(lx.tokens(L"x $ _y"), (std::vector<int>{tkName, tkEndOfStatement, tkEndOfStatement, tkName}));
  EXPECT_EQ(host.lines[0], L"Unknown identifier: 'x'");
  EXPECT_EQ(lx.names.back(), L"y");
  EXPECT_EQ(GetScriptFailure(), 1);
}

TEST(Lexer, LongNamesAreCut) {
  TestHost host;
  Lexer lx;
  const std::wstring longName(500, L'n');
  lx.tokens(longName.c_str());
  EXPECT_EQ(lx.names.back().size(), 201u);
}

TEST(Lexer, IndexFolding) {
  ScriptRun r(L"i = 3\np[1].x = 5\na[i] = 7\nq[\"k\"] = 8\nv = p[2].y\nw = p [2]");
  EXPECT_EQ(r.num(L"p1.x"), 5);
  EXPECT_EQ(r.num(L"a3"), 7);
  EXPECT_EQ(r.num(L"qk"), 8);
  EXPECT_TRUE(r.host.printedStart(L"\nUnknown function or name - p2.y"));
}

TEST(Lexer, CollectAndFilterNames) {
  TestHost host;
  CMAnalyzer a;
  KyrStringWArray names;
  EXPECT_TRUE(a.CollectNames(L"x = Vector(1,0,0) + POINT(a)\ns = \"txt\" + cos(oX)", names, true));
  std::vector<std::wstring> got;
  for (const auto& n : names) got.push_back(n.str());
  EXPECT_EQ(got, (std::vector<std::wstring>{L"x", L"a", L"s", L"txt", L"cos", L"oX"}));
  CMAnalyzer::FilterNames(names);
  got.clear();
  for (const auto& n : names) got.push_back(n.str());
  EXPECT_EQ(got, (std::vector<std::wstring>{L"x", L"a", L"s", L"txt"}));
  EXPECT_FALSE(a.CollectNames(L"x $", names, false));
  EXPECT_FALSE(a.IsRunning());
}
