// The rich form, the rich text format reader, the field evaluator and number formatting.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "kyrRichText.h"
#include "kyrRtfReader.h"
#include "kytyp/kyrTextFields.h"

namespace {

using kyrtext::RunKind;

TEST(RichText, ParsesEveryPartAndLeavesMalformedOnesAsText) {
  struct Case {
    const wchar_t* rich;
    const wchar_t* plain;
  } cases[] = {
      {L"m^{3}", L"m\u00B3"},
      {L"H_{2}O", L"H\u2082O"},
      {L"x^{n+1}", L"xn+1"},
      {L"a^{(-2)}", L"a\u207D\u207B\u00B2\u207E"},
      {L"{1/2} in", L"1/2 in"},
      {L"{+0.1#-0.2}", L"+0.1/-0.2"},
      {L"{{Name}}", L"{{Name}}"},
      {L"{{a/b}}", L"{{a/b}}"},
      {L"{no separator}", L"{no separator}"},
      {L"^{open", L"^{open"},
      {L"{a/\n b}", L"{a/\n b}"},
      {L"C:\\dir\\{x\\}", L"C:\\dir{x}"},
      {L"\\{1/2\\}", L"{1/2}"},
      {L"", L""},
  };
  for (const Case& c : cases) EXPECT_EQ(kyrtext::toPlain(c.rich), c.plain) << testing::PrintToString(std::wstring(c.rich));
}

TEST(RichText, RunsCarryKindsPartsAndLineBreaks) {
  const auto runs = kyrtext::parse(L"a_{i}\r\n{p#q}^{2}\nz");
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[1].kind, RunKind::kSubscript);
  EXPECT_EQ(runs[2].kind, RunKind::kLineBreak);
  EXPECT_EQ(runs[2].text, L"\r\n");
  EXPECT_EQ(runs[3].kind, RunKind::kStacked);
  EXPECT_EQ(runs[3].text, L"p");
  EXPECT_EQ(runs[3].lower, L"q");
  EXPECT_FALSE(runs[3].bar);
  EXPECT_EQ(runs[4].kind, RunKind::kSuperscript);
  EXPECT_EQ(runs[5].kind, RunKind::kLineBreak);
  EXPECT_EQ(runs[6].text, L"z");
}

// Whatever is added comes back unchanged, markup characters and all.
TEST(RichText, EscapedTextsSurviveComposition) {
  const std::wstring nasty = L"a{b}/c#d\\e^{f}_{g}{{h}}";
  const std::wstring rich = kyrtext::escape(L"x{") + kyrtext::stacked(nasty, L"1/2", true) + kyrtext::superscript(L"}") +
                            kyrtext::subscript(nasty);
  const auto runs = kyrtext::parse(rich);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, L"x{");
  EXPECT_EQ(runs[1].text, nasty);
  EXPECT_EQ(runs[1].lower, L"1/2");
  EXPECT_EQ(runs[2].text, L"}");
  EXPECT_EQ(runs[3].text, nasty);
}

TEST(RtfReader, ReadsTextCodePagesUnicodeAndIndices) {
  const std::wstring rtf =
      L"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset0 Times;}}"
      L"{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Writer;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
      L"\\'c1\\'e5\\'f2\\'ee\\'ed \\f1 caf\\'e9 \\u1076?\\u-3822?x{\\super 3}y\\sub 2\\nosupersub\\par "
      L"\\{a\\} \\\\ {\\field{\\*\\fldinst HYPERLINK}{\\fldrslt link}}\\tab end\\par\r\n}";
  EXPECT_EQ(kyrtext::rtfToRich(rtf), L"\u0411\u0435\u0442\u043E\u043D caf\u00E9 \u0434\uF112x^{3}y_{2}\r\n\\{a\\} \\\\ link\tend");
  EXPECT_TRUE(kyrtext::isRtf(rtf.c_str()));
  EXPECT_FALSE(kyrtext::isRtf(L"{\\RTF1}"));
  EXPECT_FALSE(kyrtext::isRtf(nullptr));
}

TEST(RtfReader, DamagedInputEndsQuietly) {
  for (const wchar_t* bad : {L"{\\rtf1", L"{\\rtf1 a}}}}b", L"{\\rtf1 \\", L"{\\rtf1 \\'", L"{\\rtf1 \\u", L"{\\rtf1 \\'zz ok}"})
    EXPECT_NO_THROW(kyrtext::rtfToRich(bad));
  EXPECT_EQ(kyrtext::rtfToRich(L"{\\rtf1 a}}}}b"), L"ab");
  EXPECT_EQ(kyrtext::rtfToRich(std::wstring(100000, L'{') + L"\\rtf1 deep"), L"deep");
  // Surrogate pairs join; a lone half or an out-of-range unit reads as the replacement character.
  EXPECT_EQ(kyrtext::rtfToRich(L"{\\rtf1 \\u-10179?\\u-8704?|\\u-9000?|\\u99999999?}"), L"\U0001F600|\uFFFD|\uFFFD");
}

TEST(TextFields, EvaluatesInnermostFirstAndKeepsEverythingElse) {
  std::map<std::wstring, KYRVariant> props{{L"Diameter", KYRVariant(10.0)}, {L"Class", KYRVariant(L"A-III")},
                                           {L"Length", KYRVariant(50.5)}, {L"Sum", KYRVariant(0.1 + 0.2)},
                                           {L"Bad", KYRVariant(std::nan(""))}, {L"Loop", KYRVariant(L"{{Loop}}")},
                                           {L"Neg", KYRVariant(-2.5)}};
  auto lookup = [&](const wchar_t* name, KYRVariant& v) {
    auto it = props.find(name);
    if (it == props.end()) return false;
    v = it->second;
    return true;
  };
  struct Case {
    const wchar_t* templ;
    const wchar_t* text;
  } cases[] = {
      {L"\uE712{{round({{Diameter}})}} {{Class}}, L={{round({{Length}})}}", L"\uE712" L"10 A-III, L=51"},
      {L"{{round(2.5)}} {{round(-2.5)}} {{round(-2.6)}} {{round( 1,5 )}}", L"3 -2 -3 2"},
      {L"{{ Sum }}|{{Bad}}|{{Missing}}|{{round(abc)}}", L"0.3|||abc"},
      {L"{{Loop}}", L"{{Loop}}"},
      {L"{{round({{Neg}})}}|{{Missing}}x", L"-2|x"},
      {L"no fields }} {{", L"no fields }} {{"},
      {L"{{a {{Class}}", L"{{a A-III"},
      {L"{{{Class}}}", L"{A-III}"},
  };
  for (const Case& c : cases) EXPECT_EQ(kyrEvaluateFields(c.templ, lookup).str(), c.text) << testing::PrintToString(std::wstring(c.templ));
  EXPECT_EQ(kyrEvaluateFields(nullptr, lookup).str(), L"");
  EXPECT_EQ(kyrEvaluateFields(L"{{Class}}", nullptr).str(), L"");
}

TEST(TextFields, DeepOrUnclosedFieldsStayLinearAndSafe) {
  std::wstring open;
  for (int i = 0; i < 20000; ++i) open += L"{{x";
  EXPECT_EQ(kyrEvaluateFields(open.c_str(), nullptr).str(), open);
  std::wstring nested;
  for (int i = 0; i < 5000; ++i) nested += L"{{a";
  for (int i = 0; i < 5000; ++i) nested += L"}}";
  EXPECT_NO_THROW(kyrEvaluateFields(nested.c_str(), nullptr));
}

TEST(TextFields, NumbersFormatToTheirAccuracy) {
  struct Case {
    double value, accuracy;
    const wchar_t* text;
  } cases[] = {
      {2.5, 1e-9, L"2.5"},        {0.1 + 0.2, 1e-9, L"0.3"},  {1234.5678, 0.01, L"1234.57"}, {-0.0000001, 1e-3, L"0"},
      {7.0, 1e-9, L"7"},          {12.345, 0.5, L"12.5"},     {150.0, 100.0, L"200"},        {1.0 / 3.0, 0.0, L"0.333333333"},
      {1e300, 1e-9, nullptr},     {std::nan(""), 1e-9, L""},  {-HUGE_VAL, 1e-9, L""},        {3.0, std::nan(""), L"3"},
  };
  for (const Case& c : cases) {
    const std::wstring text = kyrFormatNumber(c.value, c.accuracy).str();
    if (c.text) EXPECT_EQ(text, c.text) << c.value << " " << c.accuracy;
    else EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find(L"nan"), std::wstring::npos);
  }
}

}  // namespace
