// The rich-text document and its RTF streams.
#include <gtest/gtest.h>

#include "kyui/kyui_richtext.h"

namespace {

KyRichCharFormat fmt(DWORD effects, COLORREF color = 0, LONG offset = 0, LONG height = 200, const wchar_t* face = L"Arial") {
  KyRichCharFormat f;
  f.effects = effects;
  f.color = color;
  f.offset = offset;
  f.height = height;
  f.face = face;
  return f;
}

struct Piece {
  const wchar_t* text;
  KyRichCharFormat format;
};

KyRichText build(std::initializer_list<Piece> pieces, const KyRichParaFormat& para = {}) {
  KyRichText doc;
  for (const Piece& p : pieces) doc.append(p.text, p.format, para);
  return doc;
}

KyRichText roundTrip(const KyRichText& doc, UINT codePage = 1251) {
  KyRichText back;
  EXPECT_TRUE(kyRtfRead(kyRtfWrite(doc, 0, -1, codePage), back, {}, codePage));
  return back;
}

TEST(RichText, ReplaceNormalisesBreaksAndKeepsFormats) {
  KyRichText doc;
  doc.replace(0, 0, L"ab\r\ncd\nef", fmt(CFE_BOLD | CFE_AUTOCOLOR));
  EXPECT_EQ(doc.text(), L"ab\rcd\ref");
  doc.replace(1, 4, L"X", fmt(CFE_ITALIC | CFE_AUTOCOLOR));
  EXPECT_EQ(doc.text(), L"aXd\ref");
  EXPECT_EQ(doc.charFormat(1).effects, CFE_ITALIC | CFE_AUTOCOLOR);
  EXPECT_EQ(doc.charFormat(2).effects, CFE_BOLD | CFE_AUTOCOLOR);
  EXPECT_EQ(doc.paragraphStart(5), 4);
  EXPECT_EQ(doc.paragraphEnd(1), 4);
  EXPECT_EQ(doc.paragraphEnd(5), 6);
}

TEST(RichText, CommonFormatAndParagraphFormats) {
  KyRichText doc = build({{L"ab", fmt(CFE_BOLD | CFE_AUTOCOLOR)}, {L"cd\r", fmt(CFE_BOLD | CFE_ITALIC, RGB(250, 0, 0))}, {L"ef", fmt(CFE_AUTOCOLOR)}});
  KyRichCharFormat f;
  const DWORD mask = doc.commonCharFormat(0, 4, &f);
  EXPECT_TRUE(mask & CFM_BOLD);
  EXPECT_FALSE(mask & CFM_ITALIC);
  EXPECT_FALSE(mask & CFM_COLOR);
  EXPECT_TRUE(mask & CFM_SIZE);

  PARAFORMAT2 pf;
  pf.dwMask = PFM_LINESPACING | PFM_STARTINDENT;
  pf.bLineSpacingRule = 5;
  pf.dyLineSpacing = 30;
  pf.dxStartIndent = 360;
  doc.setParaFormat(1, 1, pf);
  EXPECT_EQ(doc.paraFormat(0).lineTwentieths(), 30);
  EXPECT_EQ(doc.paraFormat(0).startIndent, 360);
  EXPECT_EQ(doc.paraFormat(5).lineTwentieths(), 20);
  doc.setParaFormat(5, 5, pf);
  EXPECT_EQ(doc.lastParaFormat().lineTwentieths(), 30);

  // SCF_ALL style: the colour alone, auto colour taken off.
  CHARFORMAT2W cf;
  cf.dwMask = CFM_COLOR;
  cf.dwEffects = 0;
  cf.crTextColor = RGB(250, 0, 0);
  doc.setCharFormat(0, -1, cf);
  EXPECT_EQ(doc.commonCharFormat(0, 6, nullptr) & CFM_COLOR, CFM_COLOR);
  EXPECT_TRUE(doc.charFormat(0).effects & CFE_BOLD);
}

KyRichParaFormat para(BYTE rule, LONG spacing, LONG indent, LONG offset, LONG right, std::vector<LONG> tabs) {
  KyRichParaFormat p;
  p.lineRule = rule;
  p.lineSpacing = spacing;
  p.startIndent = indent;
  p.offset = offset;
  p.rightIndent = right;
  p.tabs = std::move(tabs);
  return p;
}

TEST(Rtf, RoundTripsKeepEveryRun) {
  const KyRichCharFormat plain = fmt(CFE_AUTOCOLOR);
  const std::vector<KyRichText> cases = {
      build({{L"plain ", plain}, {L"bold", fmt(CFE_BOLD | CFE_AUTOCOLOR)}, {L" italic", fmt(CFE_ITALIC, RGB(0, 0, 255))},
             {L" under", fmt(CFE_UNDERLINE | CFE_AUTOCOLOR, 0, 0, 280, L"Times New Roman")}}),
      build({{L"m", plain}, {L"3", fmt(CFE_AUTOCOLOR, 0, 60)}, {L" H", plain}, {L"2", fmt(CFE_AUTOCOLOR, 0, -60)},
             {L"O x", plain}, {L"2", fmt(CFE_SUPERSCRIPT | CFE_AUTOCOLOR)}, {L"i", fmt(CFE_SUBSCRIPT | CFE_AUTOCOLOR)}}),
      build({{L"1. ", fmt(CFE_BOLD | CFE_PROTECTED)}, {L"text", fmt(0, RGB(0, 0, 255))}}),
      build({{L"see ", plain}, {L"<ref id=\"2\">", fmt(CFE_HIDDEN | CFE_EMBOSS | CFE_IMPRINT | CFE_LINK | CFE_AUTOCOLOR)},
             {L"item 2", fmt(CFE_IMPRINT | CFE_LINK | CFE_AUTOCOLOR)}, {L" end", plain}}),
      build({{L"Технические требования\r", plain}, {L"Ёж ё №1 «х»", fmt(CFE_BOLD | CFE_AUTOCOLOR)}}),
      build({{L"Greek αβγ, math ∑ and 𝒳 {braces} \\back", plain}}),
      build({{L"a\tb\tc", plain}, {L"\vnext line", plain}}, para(5, 40, 720, -360, 144, {720, 1440})),
      build({{L"", plain}}),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const KyRichText back = roundTrip(cases[i]);
    EXPECT_EQ(back.text(), cases[i].text()) << i;
    EXPECT_TRUE(back == cases[i]) << i << "\n" << kyRtfWrite(cases[i], 0, -1, 1251);
  }
}

TEST(Rtf, ParagraphFormatsRoundTripPerParagraph) {
  KyRichText doc = build({{L"one\rtwo\rthree\r", fmt(CFE_AUTOCOLOR)}});
  doc.setParaFormat(0, 0, para(5, 30, 0, 0, 0, {}));
  doc.setParaFormat(4, 4, para(5, 40, 567, 0, 0, {1000}));
  doc.setParaFormat(doc.length(), doc.length(), para(3, 300, 0, 0, 0, {}));
  const KyRichText back = roundTrip(doc);
  EXPECT_TRUE(back == doc);
  EXPECT_EQ(back.paraFormat(0).lineTwentieths(), 30);
  EXPECT_EQ(back.paraFormat(5).lineTwentieths(), 40);
  EXPECT_EQ(back.lastParaFormat().lineRule, 3);
}

TEST(Rtf, CyrillicIsWrittenInTheCodePageAndReadBothWays) {
  KyRichText doc = build({{L"Привет ☺", fmt(CFE_AUTOCOLOR)}});
  const std::string rtf = kyRtfWrite(doc, 0, -1, 1251);
  EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
  EXPECT_NE(rtf.find("\\'cf\\'f0\\'e8"), std::string::npos);
  EXPECT_NE(rtf.find("\\u9786?"), std::string::npos);
  // In a Western page the same text travels as \uN and reads back the same.
  const std::string western = kyRtfWrite(doc, 0, -1, 1252);
  EXPECT_NE(western.find("\\u1055?"), std::string::npos);
  EXPECT_TRUE(roundTrip(doc, 1252) == doc);
  KyRichText viaUnicode;
  ASSERT_TRUE(kyRtfRead("{\\rtf1\\ansi\\uc1 \\u1055?\\u1088?\\u1080?}", viaUnicode));
  EXPECT_EQ(viaUnicode.text(), L"При");
  KyRichText raw;
  ASSERT_TRUE(kyRtfRead(std::string("{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}"), raw, {}, 1252));
  EXPECT_EQ(raw.text(), L"При");
}

TEST(CodePages, BytesAndTextBothWaysWithLossReported) {
  const std::wstring text = L"Ёж №5 «ok» ─╬";
  for (UINT page : {1251u, 866u, 65001u}) {
    bool lossy = true;
    const std::string bytes = kyrWideToAnsi(L"Ёж №5", page, &lossy);
    EXPECT_FALSE(lossy) << page;
    EXPECT_EQ(kyrAnsiToWide(bytes, page), L"Ёж №5") << page;
  }
  bool lossy = false;
  EXPECT_EQ(kyrWideToAnsi(text, 1251, &lossy), "\xa8\xe6 \xb9" "5 \xabok\xbb ??");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(kyrAnsiToWide("\xc4\xce", 866), L"─╬");
  EXPECT_EQ(AnsiToWide(WideToAnsi(L"Привет")), L"Привет");
  EXPECT_FALSE(kyrSetAnsiCodePage(437));
  EXPECT_EQ(kyrAnsiCodePage(), 1251u);
}

TEST(Rtf, ForeignInputKeepsItsTextAndDropsTheRest) {
  const char* foreign =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue0;}"
      "{\\*\\generator Other 1.0;}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s1 Heading;}}"
      "\\pard\\plain\\f0\\fs24 Hello {\\b\\cf1 bold}{\\*\\unknowngroup {nested} text} \\unknownword world"
      "{\\pict\\pngblip 89504e47}{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}";
  KyRichText doc;
  ASSERT_TRUE(kyRtfRead(foreign, doc));
  EXPECT_EQ(doc.text(), L"Hello bold world7\r");
  EXPECT_EQ(doc.charFormat(6).effects & CFE_BOLD, CFE_BOLD);
  EXPECT_EQ(doc.charFormat(6).color, RGB(255, 0, 0));
  EXPECT_EQ(doc.charFormat(0).face, L"Times");
  EXPECT_EQ(doc.charFormat(0).height, 240);
  EXPECT_FALSE(doc.charFormat(16).effects & CFE_LINK);
}

TEST(Rtf, BrokenInputNeverFails) {
  const char* inputs[] = {"{\\rtf1 {{{{{{{{ deep", "{\\rtf1 }}}}} after", "{\\rtf1 \\'", "{\\rtf1 \\u", "{\\rtf1 \\fs99999999999999 x}",
                          "{\\rtf1 \\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1 y}", "{\\rtf1 \\u-10000\\u56000?z}"};
  for (const char* in : inputs) {
    KyRichText doc;
    EXPECT_TRUE(kyRtfRead(in, doc)) << in;
  }
  std::string deep = "{\\rtf1 ";
  for (int i = 0; i < 100000; ++i) deep += "{\\b ";
  deep += "x";
  KyRichText doc;
  ASSERT_TRUE(kyRtfRead(deep, doc));
  EXPECT_EQ(doc.text(), L"x");
  KyRichText untouched = build({{L"keep", fmt(CFE_AUTOCOLOR)}});
  EXPECT_FALSE(kyRtfRead("plain text", untouched));
  EXPECT_EQ(untouched.text(), L"keep");
}

}  // namespace
