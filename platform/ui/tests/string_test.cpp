// CString: the operations dialogs use, printf-style formatting and the string table.
#include <gtest/gtest.h>

#include "kyui/kyui_resources.h"
#include "kyui/kyui_string.h"

namespace {
TEST(CStringTest, PiecesSearchesAndEdits) {
  CString s(L"  Beam 12, Beam 13 ");
  EXPECT_EQ(CString(s).Trim(), L"Beam 12, Beam 13");
  EXPECT_EQ(CString(s).TrimLeft(), L"Beam 12, Beam 13 ");
  s.Trim();
  EXPECT_EQ(s.GetLength(), 16);
  EXPECT_EQ(s.Left(4), L"Beam");
  EXPECT_EQ(s.Right(2), L"13");
  EXPECT_EQ(s.Mid(5, 2), L"12");
  EXPECT_EQ(s.Mid(14), L"13");
  EXPECT_EQ(s.Left(-3), L"");
  EXPECT_EQ(s.Mid(40, 2), L"") << "out of range gives empty, never a fault";
  EXPECT_EQ(s.Find(L"Beam", 1), 9);
  EXPECT_EQ(s.Find(L'x'), -1);
  EXPECT_EQ(s.Find(L'B', 99), -1);
  EXPECT_EQ(s.ReverseFind(L'B'), 9);
  EXPECT_EQ(s.FindOneOf(L"0123456789"), 5);
  CString r = s;
  EXPECT_EQ(r.Replace(L"Beam", L"Column"), 2);
  EXPECT_EQ(r, L"Column 12, Column 13");
  EXPECT_EQ(r.Replace(L"", L"x"), 0);
  EXPECT_EQ(r.Remove(L' '), 3);
  r.Insert(0, L"[");
  r.Delete(1, 6);
  EXPECT_EQ(r, L"[12,Column13");
  EXPECT_EQ(CString(L"abc").MakeUpper(), L"ABC");
  EXPECT_EQ(CString(L"Абв").MakeLower(), L"абв");
  EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
  int pos = 0;
  CString list(L"a;;b;c");
  std::vector<std::wstring> tokens;
  for (CString t = list.Tokenize(L";", pos); pos != -1; t = list.Tokenize(L";", pos)) tokens.push_back(t.str());
  EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
  CString buf;
  wcscpy(buf.GetBuffer(10), L"xyz");
  buf.ReleaseBuffer();
  EXPECT_EQ(buf, L"xyz");
  EXPECT_EQ(CString("utf-8 ✓").utf8(), "utf-8 ✓");
}

TEST(CStringTest, FormatTakesWideStringsAndWindowsSizes) {
  struct Case {
    std::wstring got, want;
  } cases[] = {
      {kyUiFormat(L"%s=%d", L"n", -5), L"n=-5"},
      {kyUiFormat(L"%ls|%hs", L"wide", "narrow"), L"wide|narrow"},
      {kyUiFormat(L"%5s|%-4d|%04d", L"ab", 7, 42), L"   ab|7   |0042"},
      {kyUiFormat(L"%.2f %g %e", 3.14159, 0.5, 1500.0), L"3.14 0.5 1.500000e+03"},
      {kyUiFormat(L"%I64d %I64X %lld", -9000000000LL, 0xABCDEF012LL, 12LL), L"-9000000000 ABCDEF012 12"},
      {kyUiFormat(L"%u %x %c%%", 4000000000u, 255u, L'Ж'), L"4000000000 ff Ж%"},
      {kyUiFormat(L"%*d|%.*f", 4, 1, 1, 2.25), L"   1|2.2"},
      {kyUiFormat(L"%.3s", L"abcdef"), L"abc"},
      {kyUiFormat(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {kyUiFormat(L"trailing %"), L"trailing %"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  CString s;
  s.Format(L"%d-%s", 1, L"x");
  s.AppendFormat(L"+%d", 2);
  EXPECT_EQ(s, L"1-x+2");
}

TEST(CStringTest, LoadStringFollowsLanguageAndResourceModule) {
  kyUiRegisterStrings("mod_a", {{42, KyUiText(L"Width", L"Ширина", L"Anchura")}, {43, KyUiText(L"%d pcs")}});
  kyUiRegisterStrings("mod_b", {{42, KyUiText(L"Other")}});
  CString s;
  ASSERT_TRUE(s.LoadString(42));
  EXPECT_EQ(s, L"Width") << "first registered wins without a resource module";
  {
    KyUiResourceScope scope("mod_b");
    EXPECT_EQ(CString(MAKEINTRESOURCE(42)), L"Other");
  }
  kyUiSetLanguage(kyUiRussian);
  EXPECT_EQ(CString(MAKEINTRESOURCE(42)), L"Ширина");
  kyUiSetLanguage(kyUiSpanish);
  EXPECT_EQ(CString(MAKEINTRESOURCE(42)), L"Anchura");
  kyUiSetLanguage(kyUiEnglish);
  s.Format(43u, 5);
  EXPECT_EQ(s, L"5 pcs");
  EXPECT_FALSE(s.LoadString(999999));
  EXPECT_EQ(s, L"5 pcs") << "a missing string leaves the text";
  kyUiUnregisterModule("mod_a");
  kyUiUnregisterModule("mod_b");
  EXPECT_FALSE(s.LoadString(42));
}
}  // namespace
