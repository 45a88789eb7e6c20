// The style manager: layers with staged changes, by-layer resolution, the plain-text conversion
// and the settings document the modules query.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "kytyp/IKyStyleManager.h"
#include "kyxml/KyXml.h"

namespace {

TEST(StyleManager, LayerChangesWaitForApply) {
  IKyStyleManager* styles = gpKyStyleManager;
  IKyLayer* layer = styles->CreateLayer(L"Rebar", 1);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(styles->CreateLayer(L"REBAR", 3), layer);  // names compare without regard to case
  EXPECT_EQ(styles->getLayer(L"rebar"), layer);
  EXPECT_EQ(styles->getLayer(L"none"), nullptr);

  EXPECT_EQ(layer->SetPlottable(false), S_OK);
  EXPECT_EQ(layer->SetLocked(true), S_OK);
  EXPECT_TRUE(layer->IsPlottable());  // nothing applies until Apply
  EXPECT_FALSE(layer->IsLocked());
  EXPECT_EQ(layer->Apply(), S_OK);
  EXPECT_FALSE(layer->IsPlottable());
  EXPECT_TRUE(styles->IsLayerLocked(L"Rebar"));
  EXPECT_EQ(layer->SetColour(int32_t(kyColourByLayer)), E_INVALIDARG);
  layer->SetLocked(false);
  layer->Apply();

  EXPECT_EQ(styles->resolveColour(int32_t(kyColourByLayer), L"Rebar"), 1);
  EXPECT_EQ(styles->resolveColour(int32_t(kyColourByLayerAlt), L"Rebar"), 1);
  EXPECT_EQ(styles->resolveColour(5, L"Rebar"), 5);
  EXPECT_EQ(styles->resolveLineWeight(kyLineWeightDefault, nullptr), kyLineWeightDefaultValue);
  EXPECT_EQ(styles->resolveLineWeight(kyLineWeightByLayer, L"Rebar"), kyLineWeightDefaultValue);
  EXPECT_EQ(styles->resolveLineWeight(50, L"Rebar"), 50);

  EXPECT_EQ(styles->setCurrentLayer(L"none"), E_INVALIDARG);
  EXPECT_EQ(styles->setCurrentLayer(L"rebar"), S_OK);
  EXPECT_STREQ(styles->getCurrentLayerName(), L"Rebar");
  styles->setCurrentLayer(L"0");
}

TEST(StyleManager, StylesScalesAndNames) {
  IKyStyleManager* styles = gpKyStyleManager;
  EXPECT_EQ(styles->getDecimalSeparator(), L',');
  EXPECT_LE(std::wcslen(styles->getUiFontName()), 31u);
  ASSERT_NE(styles->getCurrentTextStyle(true), nullptr);
  EXPECT_EQ(styles->getTextStyle(styles->getDefaultTextStyleName()), styles->getCurrentTextStyle(false));
  IKyDimStyle* dim = styles->getCurrentDimStyle();
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(std::wstring(dim->FormatLength(1234.4).c_str()), L"1234");
  EXPECT_EQ(std::wstring(dim->FormatLength(-0.2).c_str()), L"0");
  EXPECT_EQ(std::wstring(dim->FormatLength(std::nan("")).c_str()), L"?");
  EXPECT_EQ(styles->setDrawingScale(true, 0.0), E_INVALIDARG);
  EXPECT_EQ(styles->getDrawingScale(true), 1.0);
  EXPECT_EQ(std::wstring(styles->GetLineTypeName().c_str()), L"ByLayer");
  KyrStringW name;
  EXPECT_EQ(styles->getLineTypeName(name, 1000, 0), S_FALSE);
}

TEST(PlainText, FormattingCodesGo) {
  struct Case {
    const wchar_t* formatted;
    std::wstring plain;
    bool rich;
  } cases[] = {
      {L"plain text", L"plain text", false},
      {L"first\\Psecond", L"first\nsecond", true},
      {L"a\\~b", L"a\u00A0b", true},
      {L"{\\fArial|b1|i0;bold} and {\\H2.5x;\\C1;red}", L"bold and red", true},
      {L"\\LUnder\\l \\Oover\\o", L"Under over", true},
      {L"%%c12 %%d %%p0,5 100%%%", L"\u230012 \u00B0 \u00B10,5 100%", true},
      {L"\\U+00D8 \\U+041F", L"\u00D8 \u041F", true},
      {L"1\\S1^2; and \\S3/4;", L"11/2 and 3/4", true},
      {L"back\\\\slash \\{brace\\}", L"back\\slash {brace}", true},
      {L"trailing\\", L"trailing\\", false},
      {L"\\H", L"", true},  // a code cut short gives nothing, never reads past the end
      {L"\\U+12", L"U+12", true},
      {L"50%", L"50%", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(kyrToPlainText(c.formatted).c_str()), c.plain) << c.formatted;
    EXPECT_EQ(kyrIsRichText(c.formatted), c.rich) << c.formatted;
  }
  EXPECT_EQ(std::wstring(kyrToPlainText(nullptr).c_str()), L"");
}

TEST(StyleManager, SettingsDocumentHoldsWhatModulesQuery) {
  setenv("KYR_DATA_DIR", KYR_TEST_DATA_DIR, 1);
  IXMLDOMElementPtr root;
  {
    IXMLDOMElement* raw = gpKyStyleManager->getSettingsDocument(1);
    ASSERT_NE(raw, nullptr);
    root = raw;
    raw->Release();
  }
  IXMLDOMNodeListPtr standards = root->selectNodes(L"ReinforcementsStandards/RfStd");
  ASSERT_TRUE(standards);
  ASSERT_EQ(standards->length(), 2);
  IXMLDOMElementPtr first(standards->item(0));
  EXPECT_EQ(first->getAttribute(L"db_field"), L"bGost5781");
  EXPECT_FALSE(first->getAttribute(L"default").empty());
  IXMLDOMNodePtr range = root->selectSingleNode(L"ConstructionAxes/LetterRanges/LetterRange[@id=../default]");
  ASSERT_TRUE(range);
  EXPECT_EQ(range->text().size(), 22u);
  EXPECT_TRUE(root->selectSingleNode(L"ConstructionAxes/DefaultDigit"));
  IXMLDOMNodeListPtr floors = root->selectNodes(L"Floors//Floor");
  EXPECT_EQ(floors->length(), 7);
  EXPECT_EQ(gpKyStyleManager->getSettingsDocument(2), nullptr);
  unsetenv("KYR_DATA_DIR");
}

}  // namespace
