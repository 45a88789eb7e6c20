// The default-parameter tree of the site module: every parameter read back with its default and
// kind, the groups and their keys, the choice lists and the hatch texts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyHatchParam.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KyJournal.h"
#include "module/SiteDefaults.h"
#include "module/SiteModule.h"
#include "module/SiteUtils.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class SiteDefaultsTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    RegisterSiteStrings();
    RegisterSiteDefaults();
  }
  void TearDown() override {
    gpKyDefParamManager->withdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
    kyrContextSetLanguage(0);
    KyDocumentTest::TearDown();
  }
  static const KyParamInfo& info(int32_t id) {
    static KyParamInfo none;
    const KyParamInfo* p = gpKyDefParamManager->findParam(id);
    EXPECT_TRUE(p) << id;
    return p ? *p : none;
  }
};

// Every id of the tree, in registration order.
std::vector<int32_t> siteIds() {
  std::vector<int32_t> ids = {18300, 27191, 27193, 27192, 27194};
  const int32_t kinds[17][2] = {{27018, 27011}, {27048, 27041}, {27058, 27051}, {27138, 27131}, {27028, 27021},
                                {27088, 27081}, {27098, 27091}, {27108, 27101}, {27118, 27111}, {27148, 27141},
                                {27038, 27031}, {27128, 27121}, {27158, 27151}, {27168, 27161}, {27178, 27171},
                                {27188, 27181}, {27305, 27301}};
  for (const auto& k : kinds) {
    ids.push_back(k[0]);
    for (int i = 0; i < 4; ++i) ids.push_back(k[1] + i);
    if (k[1] >= 27081 && k[1] <= 27141 && k[1] != 27131) ids.insert(ids.end(), {k[0] + 1, k[0] + 2});
  }
  ids.insert(ids.end(), {27401, 27402, 27403, 27404, 27405});
  ids.insert(ids.end(), {18109, 18110, 18111, 18112, 18113, 18122, 18114, 18115, 18116, 18118, 18119, 18120, 18121});
  for (int32_t first : {18330, 18336, 18342, 18348, 18354, 18360, 18390})
    for (int i = 0; i < 6; ++i) ids.push_back(first + i);
  ids.push_back(27406);
  ids.insert(ids.end(), {27069, 27066, 27067, 27061, 27062, 27063, 27068, 27078, 27076, 27071, 27072, 27073, 27077});
  ids.insert(ids.end(), {27006, 27200, 27201, 27202, 27002});
  for (int32_t id = 27407; id <= 27417; ++id) ids.push_back(id);
  ids.insert(ids.end(), {27418, 27419, 27421, 27420, 27422, 27423});
  return ids;
}

TEST_F(SiteDefaultsTest, TheTreeHoldsFifteenGroupsThirtySubgroupsAndEveryParameter) {
  const std::vector<int32_t> ids = siteIds();
  ASSERT_EQ(ids.size(), 198u);
  EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 198u);
  std::map<int32_t, int> kinds;
  for (int32_t id : ids) {
    const KyParamInfo& p = info(id);
    EXPECT_EQ(p.flags, id == 18300 ? 0u : 1u) << id;
    EXPECT_TRUE(p.standardsMask == 2 || p.standardsMask == 4095) << id;
    ++kinds[p.kind];
    // Read back through the getters for the current standard: exactly the registered default.
    KYRVariant value;
    ASSERT_EQ(KyGetParam(value, id, KYR_STD_CUSTOM), S_OK) << id;
    EXPECT_TRUE(value == p.defaultValue) << id;
  }
  const std::map<int32_t, int> expectedKinds = {{kyParamReal, 20},      {kyParamBool, 7},       {kyParamColour, 34},
                                                {kyParamLineWeight, 36}, {kyParamLayer, 37},     {kyParamTextStyle, 1},
                                                {kyParamChoice, 2},      {kyParamTextHeight, 1}, {kyParamLineType, 26},
                                                {kyParamHatch, 34}};
  EXPECT_EQ(kinds, expectedKinds);
  const wchar_t* top[] = {L"27190", L"27400", L"27401", L"27402", L"27404", L"27409", L"27408", L"17003",
                          L"17005", L"27060", L"27070", L"27005", L"27001", L"27441", L"27442"};
  for (const wchar_t* key : top) {
    const KyParamGroup* g = gpKyDefParamManager->findGroup(key);
    ASSERT_TRUE(g) << key;
    EXPECT_TRUE(g->parentKey.empty()) << key;
  }
  const wchar_t* sub[] = {L"27191", L"27010", L"27040", L"27050", L"27130", L"27020", L"27080", L"27090", L"27100",
                          L"27110", L"27140", L"27030", L"27120", L"27150", L"27160", L"27170", L"27180", L"27300",
                          L"27405", L"27406", L"27407", L"17004", L"17006", L"17007", L"17008", L"17009", L"17010",
                          L"17011", L"17016", L"27410"};
  ASSERT_EQ(std::size(sub), 30u);
  for (const wchar_t* key : sub) {
    const KyParamGroup* g = gpKyDefParamManager->findGroup(key);
    ASSERT_TRUE(g) << key;
    EXPECT_FALSE(g->parentKey.empty()) << key;
  }
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"27410")->parentKey, L"17005");
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"27405")->parentKey, L"27409");
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"27401")->caption, L"Buildings");
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"17016")->mark, 119);
}

TEST_F(SiteDefaultsTest, ValuesReadBackByIdWithTheirKinds) {
  const uint32_t byLayer = 0xFE000000u;
  EXPECT_TRUE(KyGetBoolParam(18300));
  EXPECT_EQ(info(18300).standardsMask, 2u);
  EXPECT_DOUBLE_EQ(KyGetRealParam(27191), 2.5);  // the text height, not the group "27191"
  EXPECT_EQ(uint32_t(KyGetIntParam(27193)), 0xffffffu);
  EXPECT_EQ(KyGetIntParam(27194), 20);
  EXPECT_EQ(uint32_t(KyGetIntParam(27011)), 0xffff00u);
  EXPECT_EQ(KyGetIntParam(27012), -1);
  EXPECT_EQ(std::wstring(KyGetStringParam(27058).c_str()), L"Parking Areas");
  EXPECT_FALSE(KyGetBoolParam(27089));
  EXPECT_DOUBLE_EQ(KyGetRealParam(27130), 2.0);
  EXPECT_EQ(info(27401).groupKey, L"27404");  // layer of borders, not the buildings group
  EXPECT_EQ(info(27410).groupKey, L"27441");  // summary colour of the wind rose, not the iron roads
  EXPECT_EQ(uint32_t(KyGetIntParam(27410)), 0x0000ffu);
  EXPECT_EQ(info(27406).groupKey, L"27410");
  EXPECT_EQ(std::wstring(KyGetStringParam(27405).c_str()), L"SITE LAYOUT");
  EXPECT_EQ(std::wstring(KyGetStringParam(18109).c_str()), L"Slopes");
  EXPECT_EQ(uint32_t(KyGetIntParam(18110)), byLayer);
  EXPECT_EQ(KyGetIntParam(18118), 0);
  EXPECT_EQ(KyGetIntParam(27202), 2);
  EXPECT_EQ(std::wstring(KyGetStringParam(27063).c_str()), L"GOST2.303 5");
  EXPECT_EQ(std::wstring(KyGetStringParam(27073).c_str()), L"GOST2.303 9");
  EXPECT_DOUBLE_EQ(KyGetRealParam(27068), 40.0);
  EXPECT_EQ(std::wstring(KyGetStringParam(27002).c_str()), L"Machines");
  EXPECT_EQ(info(27422).kind, kyParamTextHeight);
  EXPECT_DOUBLE_EQ(KyGetRealParam(27422), 3.5);
  EXPECT_DOUBLE_EQ(KyGetRealParam(27423), 20.0);
  EXPECT_EQ(KyGetIntParam(27412), 70);
  // Kinds by family.
  EXPECT_EQ(info(27018).kind, kyParamLayer);
  EXPECT_EQ(info(27013).kind, kyParamLineType);
  EXPECT_EQ(info(27014).kind, kyParamHatch);
  EXPECT_EQ(info(27192).kind, kyParamTextStyle);
  EXPECT_EQ(info(27202).kind, kyParamChoice);
  EXPECT_EQ(info(18111).standardsMask, 4095u);
  EXPECT_EQ(info(18119).standardsMask, 2u);
  // Road kinds 7 to 10 are never registered: the getters answer the empty defaults.
  EXPECT_FALSE(gpKyDefParamManager->findParam(18366));
  EXPECT_EQ(std::wstring(KyGetStringParam(18372).c_str()), L"");
  EXPECT_EQ(KyGetIntParam(18389), 0);
}

TEST_F(SiteDefaultsTest, ChoiceListsAndGroupKeysOpenTheDialog) {
  const KyrStringArray& pitching = info(18118).choices.GetStringArray();
  ASSERT_EQ(pitching.GetSize(), 4);
  EXPECT_EQ(std::wstring(pitching[0].c_str()), L"Point");
  EXPECT_EQ(std::wstring(pitching[3].c_str()), L"Point at foot");
  const KyrStringArray& presentation = info(27202).choices.GetStringArray();
  ASSERT_EQ(presentation.GetSize(), 4);
  EXPECT_EQ(std::wstring(presentation[2].c_str()), L"Text");
  KyJournal::instance().clear();
  for (const wchar_t* key : {L"17003", L"27005", L"27441", L"27060", L"27070", L"27001", L"17006", L"27120"})
    EXPECT_EQ(KyOpenParamDialog(nullptr, key), S_OK);
  const std::vector<std::wstring> lines = KyJournal::instance().lines(L"params");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), L"OpenParamDialog 27120");
  // Buildings and storage items have seven parameters, the other kinds five.
  EXPECT_EQ(gpKyDefParamManager->getGroupParams(L"27080").size(), 7u);
  EXPECT_EQ(gpKyDefParamManager->getGroupParams(L"27120").size(), 7u);
  EXPECT_EQ(gpKyDefParamManager->getGroupParams(L"27030").size(), 5u);
  EXPECT_EQ(gpKyDefParamManager->getGroupParams(L"27300").size(), 5u);
}

TEST_F(SiteDefaultsTest, RussianTablesGiveRussianDefaults) {
  gpKyDefParamManager->withdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
  kyrContextSetLanguage(2);
  RegisterSiteDefaults();
  EXPECT_EQ(std::wstring(KyGetStringParam(27405).c_str()), L"СТРОЙГЕНПЛАН");
  EXPECT_EQ(std::wstring(KyGetStringParam(27058).c_str()), L"Стоянки техники");
  EXPECT_EQ(std::wstring(KyGetStringParam(27069).c_str()), L"Опасные зоны");
}

TEST_F(SiteDefaultsTest, HatchDefaultsRoundTripThroughTheHatchText) {
  const double quarter = 0.7853981633974483;
  KyrEntityGeometry entry;
  ASSERT_GE(KyHatchParamGet(KyGetStringParam(27014).c_str(), entry, 0), 0);
  ASSERT_EQ(entry.geometryType(), kKyrHatch);
  EXPECT_FALSE(entry.hatch()->m_bSolid);
  EXPECT_EQ(entry.hatch()->m_angle, quarter);
  EXPECT_EQ(entry.hatch()->m_scale, 10.0);
  EXPECT_FALSE(entry.hatch()->m_bBackgroundFlag);
  // Breaking and projected buildings carry the flag.
  ASSERT_GE(KyHatchParamGet(KyGetStringParam(27114).c_str(), entry, 0), 0);
  EXPECT_TRUE(entry.hatch()->m_bBackgroundFlag);
  ASSERT_GE(KyHatchParamGet(KyGetStringParam(27144).c_str(), entry, 0), 0);
  EXPECT_TRUE(entry.hatch()->m_bBackgroundFlag);
  // Road beds: the default hatch of kind 1 with its entry traits and properties.
  ASSERT_GE(KyHatchParamGet(KyGetStringParam(18334).c_str(), entry, 0), 0);
  EXPECT_EQ(uint32_t(entry.color()), 0xFE000000u);
  EXPECT_EQ(entry.lineWeight(), 20);
  EXPECT_EQ(entry.lineType(), -1);
  EXPECT_EQ(entry.hatch()->m_background, 0xFA000000u);
  int32_t percent = 0;
  EXPECT_TRUE(entry.extendedProps().getIProperty(259, percent));
  EXPECT_EQ(percent, 100);
  KyrStringW style;
  EXPECT_TRUE(entry.extendedProps().getSProperty(777, style));
  // The wind rose: kind 2 in colour 255 at angle 0, scale 1.
  ASSERT_GE(KyHatchParamGet(KyGetStringParam(27414).c_str(), entry, 0), 0);
  EXPECT_EQ(entry.color(), 255);
  EXPECT_EQ(entry.lineWeight(), 25);
  EXPECT_EQ(entry.hatch()->m_angle, 0.0);
  EXPECT_EQ(entry.hatch()->m_scale, 1.0);
  // Same arguments, same text; the text read and written again is the same text.
  EXPECT_EQ(MakeHatchParamText(45, 10, false), MakeHatchParamText(45, 10, false));
  KyrStringW again;
  ASSERT_GE(KyHatchParamGet(KyGetStringParam(18334).c_str(), entry, 0), 0);
  ASSERT_EQ(KyHatchParamSet(again, entry, 0), S_OK);
  EXPECT_EQ(again, KyGetStringParam(18334));
}

TEST_F(SiteDefaultsTest, DefaultHatchKinds) {
  KyrEntityGeometry solid, plain;
  ASSERT_TRUE(MakeDefaultHatch(0, solid));
  EXPECT_TRUE(solid.hatch()->m_bSolid);
  EXPECT_EQ(std::wstring(solid.hatch()->m_pattern.c_str()), L"SOLID");
  ASSERT_TRUE(MakeDefaultHatch(3, plain));
  const kyrHatch fresh;
  EXPECT_EQ(plain.hatch()->m_angle, fresh.m_angle);
  EXPECT_EQ(plain.hatch()->m_scale, fresh.m_scale);
  EXPECT_EQ(plain.lineWeight(), -1);
  EXPECT_EQ(plain.hatch()->m_spacing, 1.0);
}

TEST(HatchParamText, BadTextsAreRefusedAndLeaveTheEntry) {
  KyrEntityGeometry entry;
  entry = KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  for (const wchar_t* text : {L"", L"HATCH2;S=1", L"HATCH1;S", L"HATCH1;A=nan", L"HATCH1;A=1e999", L"HATCH1;P=%4",
                              L"HATCH1;G=XYZ", L"HATCH1;Xi7=abc", L"HATCH1;=3"})
    EXPECT_LT(KyHatchParamGet(text, entry, 0), 0) << text;
  EXPECT_LT(KyHatchParamGet(nullptr, entry, 0), 0);
  EXPECT_EQ(entry.geometryType(), kKyrLine);
  KyrStringW text;
  EXPECT_EQ(KyHatchParamSet(text, entry, 0), E_INVALIDARG);
  // Texts with the separators survive.
  kyrHatch h;
  h.m_pattern = L"A;B=C%D";
  entry = h;
  entry.extendedProps().setSProperty(777, L"x;y");
  ASSERT_EQ(KyHatchParamSet(text, entry, 0), S_OK);
  KyrEntityGeometry back;
  ASSERT_GT(KyHatchParamGet(text.c_str(), back, 0), 0);
  EXPECT_EQ(std::wstring(back.hatch()->m_pattern.c_str()), L"A;B=C%D");
  KyrStringW value;
  EXPECT_TRUE(back.extendedProps().getSProperty(777, value));
  EXPECT_EQ(std::wstring(value.c_str()), L"x;y");
}
}  // namespace
