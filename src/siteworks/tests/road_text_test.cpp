// The road tools' texts: short numbers, gradients, value histories, the cubic-metre text and the
// hatch of a layer by its material.
#include <gtest/gtest.h>

#include "kytyp/IKyDocument.h"
#include "kyui/kyui.h"
#include "module/SiteModule.h"
#include "roadtools/RoadText.h"

namespace {
struct RoadTextTest : ::testing::Test {
  void SetUp() override {
    RegisterSiteStrings();
    RegisterRoadToolStrings();
  }
};
}  // namespace

TEST_F(RoadTextTest, FormatRealDropsTrailingZerosAndTheSeparator) {
  const struct {
    double value;
    const wchar_t* format;
    const wchar_t* text;
  } cases[] = {{100, nullptr, L"100"}, {2.5, nullptr, L"2.5"}, {0, nullptr, L"0"}, {-0.0001, nullptr, L"-0"},
               {3.10, L"%.2f", L"3.1"}, {12.0, nullptr, L"12"},  {0.12345, nullptr, L"0.123"}};
  for (const auto& c : cases) {
    KyrStringW text(L"old");
    EXPECT_TRUE(FormatReal(text, c.value, c.format));
    EXPECT_EQ(text, KyrStringW(c.text)) << c.value;
  }
}

TEST_F(RoadTextTest, GradientTextsParse) {
  const struct {
    const wchar_t* text;
    bool ok;
    int kind;
    double value;
  } cases[] = {{L"1:20", true, 16, 50},  {L"1:0", false, 0, 0},  {L"2%", true, 48, 20}, {L"2,0%", true, 48, 20},
               {L"0.02", true, 32, 20},  {L"20", true, 64, 20},  {L"1", true, 64, 1},   {L"-5%", true, 48, 50},
               {L"0", false, 0, 0},      {L"0%", false, 0, 0},   {nullptr, false, 0, 0}};
  for (const auto& c : cases) {
    int kind = -1;
    double value = -1;
    EXPECT_EQ(ParseGradientText(c.text, kind, value), c.ok) << (c.text ? c.text : L"null");
    EXPECT_EQ(kind, c.kind);
    EXPECT_NEAR(value, c.value, 1e-9);
  }
}

TEST_F(RoadTextTest, GradientTextsFormat) {
  const struct {
    int kind;
    double value;
    const wchar_t* text;
  } cases[] = {{16, 50, L"1:20"}, {32, 20, L"0.02"}, {48, 20, L"2%"}, {64, 20, L"20\x2030"}, {48, -20, L"2%"}, {7, 20, L""}};
  for (const auto& c : cases) {
    KyrStringW text(L"old");
    EXPECT_EQ(FormatGradientText(text, c.kind, c.value), KyrStringW(c.text)) << c.kind;
    EXPECT_EQ(text, KyrStringW(c.text));
  }
}

TEST_F(RoadTextTest, HistoryKeepsTheTenNewestAndComparesExactly) {
  KyrStringWArray history;
  for (int i = 0; i < 10; ++i) AddRealToHistory(history, i + 0.5);
  ASSERT_EQ(history.GetSize(), 10);
  EXPECT_EQ(AddToHistory(history, L"3.5"), 3);  // present: not moved
  EXPECT_EQ(history.GetSize(), 10);
  EXPECT_EQ(AddToHistory(history, nullptr), 0);
  AddToHistory(history, L"new");
  ASSERT_EQ(history.GetSize(), 10);
  EXPECT_EQ(history[0], KyrStringW(L"1.5"));
  EXPECT_EQ(history[9], KyrStringW(L"new"));
  AddToHistory(history, L"NEW");
  EXPECT_EQ(history[9], KyrStringW(L"NEW"));
  EXPECT_EQ(history[8], KyrStringW(L"new"));
}

TEST_F(RoadTextTest, LayerHatchFollowsTheMaterial) {
  const struct {
    const wchar_t* material;
    const wchar_t* series;
    bool ok;
    int code;
  } cases[] = {{L"SAND", L"", true, 11},        {L"Broken stone", L"", true, 5}, {L"ground", L"", true, 16},
               {L"Slag", L"", true, 17},        {L"Clay", L"", true, 1},         {L"", L"", false, 0},
               {L"SAND", L"3.503.1-91", false, 0}};
  for (const auto& c : cases) {
    PavementLayer layer;
    layer.m_strMaterial = c.material;
    layer.m_strSeries = c.series;
    layer.m_nHatchCode = 99;
    EXPECT_EQ(SetLayerHatchByMaterial(layer), c.ok) << c.material;
    EXPECT_EQ(layer.m_nHatchCode, c.code) << c.material;
  }
}

TEST_F(RoadTextTest, CubicMetreComesFromTheFormattedText) {
  ReleaseCubicMetreText();
  KyrStringW text(L"old");
  if (!gpKyObjManager) {
    EXPECT_TRUE(GetCubicMetreText(text).IsEmpty());  // no text object yet: tried again next time
  }
  ASSERT_EQ(kyrStartObjectManagers(), S_OK);
  EXPECT_EQ(GetCubicMetreText(text), KyrStringW(L"m\x00B3"));
  EXPECT_EQ(text, KyrStringW(L"m\x00B3"));
  kyrStopObjectManagers();
  ReleaseCubicMetreText();
}
