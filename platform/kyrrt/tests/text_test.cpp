// The text helpers: UTF-8 edges with null texts, the collation's folding, ASCII case and trimming.
#include <gtest/gtest.h>

#include "kyrrt/KyrText.h"

namespace {
TEST(Text, Utf8EdgesTakeNullAsEmpty) {
  const char* none = nullptr;
  const unsigned char* noBytes = nullptr;
  const wchar_t* noWide = nullptr;
  EXPECT_EQ(kyrUtf8ToWide(none), L"");
  EXPECT_EQ(kyrUtf8ToWide(noBytes), L"");
  EXPECT_EQ(kyrWideToUtf8(noWide), "");
  EXPECT_EQ(kyrUtf8ToWide("\xD0\x81\xD0\xB6 a"), L"\x401\x436 a");
  EXPECT_EQ(kyrUtf8ToWide(reinterpret_cast<const unsigned char*>("\xC3\xA9\xFF")), L"\xE9\xFFFD");
  EXPECT_EQ(kyrWideToUtf8(L"\x401\x436 a"), "\xD0\x81\xD0\xB6 a");
}

TEST(Text, FoldingIsTheCollations) {
  struct Case {
    const wchar_t* text;
    const wchar_t* folded;
  };
  const Case cases[] = {
      {L"Grid AZ az", L"grid az az"},
      {L"\xC0\xDE\xD7\xDF\xE0", L"\xE0\xFE\xD7\xDF\xE0"},        // Latin-1; × and ß stay
      {L"\x410\x42F\x430\x44F", L"\x430\x44F\x430\x44F"},          // А..Я, а..я
      {L"\x401\x451\x415", L"\x435\x435\x435"},                    // Ё and ё sort with е
      {L"\x400\x40F\x450\x45F", L"\x450\x45F\x450\x45F"},          // Ѐ..Џ
      {L"\x100\x3A3 1_", L"\x100\x3A3 1_"},                        // outside the folded ranges
      {nullptr, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kyrFoldCase(c.text), c.folded) << kyrWideToUtf8(c.folded);
    if (c.text) {
      EXPECT_EQ(lstrcmpiW(c.text, c.folded), 0) << kyrWideToUtf8(c.folded);
    }
  }
}

TEST(Text, AsciiCaseLeavesOtherCharactersAlone) {
  EXPECT_EQ(kyrAsciiLower(std::string("Grid.DLL @[`{ \xD0\x96")), "grid.dll @[`{ \xD0\x96");
  EXPECT_EQ(kyrAsciiUpper(std::string("dashed-Dot @[`{ \xD0\xB6")), "DASHED-DOT @[`{ \xD0\xB6");
  EXPECT_EQ(kyrAsciiLower(std::wstring(L"TRUE \x416\xC9")), L"true \x416\xC9");
  EXPECT_EQ(kyrAsciiUpper(std::wstring(L"center \x436\xE9")), L"CENTER \x436\xE9");
}

TEST(Text, UpperCaseOfShownTexts) {
  EXPECT_EQ(kyrUpperCase(L"Site layout"), L"SITE LAYOUT");
  EXPECT_EQ(kyrUpperCase(L"Стройгенплан ёж"), L"СТРОЙГЕНПЛАН ЁЖ");
  EXPECT_EQ(kyrUpperCase(L"caf\xE9 \xF7 \xFF 1-2"), L"CAF\xC9 \xF7 \xFF 1-2");
}

TEST(Text, TrimmingTakesBlanksFromBothEnds) {
  struct Case {
    const char* text;
    const char* trimmed;
  };
  const Case cases[] = {
      {" \t\r\na b\t \n", "a b"}, {"a", "a"}, {"", ""}, {" \t\r\n", ""}, {"\va\f", "\va\f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kyrTrim(std::string(c.text)), c.trimmed) << c.text;
    EXPECT_EQ(kyrTrim(kyrUtf8ToWide(c.text)), kyrUtf8ToWide(c.trimmed)) << c.text;
  }
  EXPECT_EQ(kyrTrim(std::wstring(L" x\n\t"), L" \t"), L"x\n") << "named blanks only";
  EXPECT_EQ(kyrTrim(std::string("\f x \v"), " \f\v"), "x");
}
}  // namespace
