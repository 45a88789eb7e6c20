// The module's start and release, the captions it registers and the pre-check of its commands.
#include "vesk_fixture.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyNativeGate.h"
#include "kyrrt/KyrObjRuntime.h"
#include "boundform/KyBoundForm.h"
#include "polyline/KyPolylineBasedEntity.h"
#include "weld/KyWeld.h"
#include "range/KyRange.h"
#include "anchor/KyMAnchor.h"
#include "vesksymbols/IKyContourBuilder.h"
#include "vesksymbols/IKyEntitiesMover.h"
#include "vesksymbols/IKyPavementMaker.h"

namespace {

class ModuleTest : public VeskTest {
 protected:
  void TearDown() override {
    kyrContextSetProduct(kyProductThisSystem, 0);
    VeskTest::TearDown();
  }
  static bool registered(REFCLSID cls) {
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(cls, 0), false);
    return o.p != nullptr;
  }
};

TEST_F(ModuleTest, StepsRunInTheirOrderAndReleaseTheLastFourFirst) {
  EXPECT_EQ(VeskSymbolsInit(), S_FALSE) << "the block filler's answer: the class was known already";
  KyJournal::instance().clear();
  ASSERT_EQ(VeskSymbolsUnInit(), S_OK);
  EXPECT_EQ(VeskSymbolsInit(), S_OK);
  const std::vector<std::wstring> expected = {
      L"release RegisterPavementMaker", L"release RegisterEntitiesRotator", L"release RegisterEntitiesMover",
      L"release RegisterContourBuilder", L"release RegisterPolylineSymbols", L"release RegisterLevelMark", L"release RegisterStationing",
      L"RegisterPolylineSymbols", L"RegisterLevelMark", L"RegisterStationing", L"RegisterContourBuilder", L"RegisterEntitiesMover", L"RegisterEntitiesRotator", L"RegisterPavementMaker"};
  EXPECT_EQ(journal(L"vesksymbols"), expected);
  EXPECT_DOUBLE_EQ(gModuleTol.equalPoint(), 1e-4);
  EXPECT_DOUBLE_EQ(gModuleTol.equalVector(), 1e-4);
}

TEST_F(ModuleTest, ServicesAndTheBaseAreRegisteredAndGoWithTheModule) {
  for (const IID& cls : {CLSID_KyEntitiesMover, CLSID_KyEntitiesRotator, CLSID_KyContourBuilder, CLSID_KyPavementMaker,
                         CLSID_KyPolylineBasedEntity})
    EXPECT_TRUE(registered(cls));
  EXPECT_EQ(std::wstring(gpKyObjManager->getClassDisplayName(CLSID_KyPavementMaker).c_str()), L"KyPavementMaker");
  EXPECT_EQ(std::wstring(gpKyObjManager->getClassDisplayName(CLSID_KyPolylineBasedEntity).c_str()), L"KyPolyline");
  EXPECT_EQ(std::wstring(gpKyObjManager->getClassDisplayName(CLSID_KyWeld).c_str()), L"Weld seams");
  EXPECT_EQ(std::wstring(gpKyObjManager->getClassDisplayName(CLSID_KyBoundForm).c_str()), L"Bound forms");
  VeskSymbolsUnInit();
  EXPECT_TRUE(registered(CLSID_KyPolylineBasedEntity)) << "the polyline symbols stay until the module goes";
  EXPECT_FALSE(registered(CLSID_KyEntitiesMover));
  kyrContextWithdrawModule(kyrModuleToken(0));
  EXPECT_FALSE(registered(CLSID_KyPolylineBasedEntity));
}

TEST_F(ModuleTest, ThePolylineStepRegistersTheBandAndWeldCommandsAndTheReleaseRemovesThem) {
  const wchar_t* const names[] = {L"bform", L"dband", L"hisol", L"wisol", L"bhatch", L"gborder", L"weld", L"range", L"anchor"};
  for (const wchar_t* name : names) EXPECT_TRUE(gpKyContext->isCommandRegistered(name)) << name;
  ASSERT_EQ(VeskSymbolsUnInit(), S_OK);
  for (const wchar_t* name : names) EXPECT_FALSE(gpKyContext->isCommandRegistered(name)) << name;
}

// Commands another module holds already are refused; the refusal skips only that symbol's
// groups, defaults and property keys.
class RefusedCommandsTest : public ModuleTest {
 protected:
  void restart(std::initializer_list<const wchar_t*> taken) {
    VeskSymbolsUnInit();
    kyrContextWithdrawModule(kyrModuleToken(0));
    gpKyDefParamManager->withdrawModule(kyrModuleToken(0));
    for (const wchar_t* name : taken) ASSERT_EQ(gpKyContext->registerCommand(kyrCmd([](void*) {}, name, L"", 0)), 0) << name;
    m_taken.assign(taken.begin(), taken.end());
    EXPECT_EQ(RegisterPolylineSymbols(), S_OK);
  }
  void TearDown() override {
    for (const wchar_t* name : m_taken) gpKyContext->unregisterCommand(name);
    ModuleTest::TearDown();
  }
  static bool group(const wchar_t* key) { return gpKyDefParamManager->findGroup(key) != nullptr; }
  static const KyClassProperty* key(const std::vector<KyClassProperty>& all, const wchar_t* name) {
    for (const KyClassProperty& p : all)
      if (p.name == name) return &p;
    return nullptr;
  }
  std::vector<const wchar_t*> m_taken;
};

TEST_F(RefusedCommandsTest, AllRefusedLeavesOnlyTheClasses) {
  restart({L"weld", L"bform", L"dband", L"hisol", L"wisol", L"bhatch", L"gborder", L"range", L"anchor"});
  for (const IID& cls : {CLSID_KyPolylineBasedEntity, CLSID_KyWeld, CLSID_KyBoundForm, CLSID_KyRange, CLSID_KyMAnchor})
    EXPECT_TRUE(registered(cls));
  for (const wchar_t* g : {L"9003", L"9002", L"9004", L"9008", L"17001", L"17002"}) EXPECT_FALSE(group(g)) << g;
  EXPECT_TRUE(gpKyNativeGate->getClassProperties(IID_IKyMAnchor).empty());
  EXPECT_TRUE(gpKyNativeGate->getClassProperties(IID_IKyRange).empty());
  EXPECT_TRUE(gpKyNativeGate->getClassProperties(IID_IKyWeld).empty());
  EXPECT_TRUE(gpKyNativeGate->getClassProperties(IID_IKyBoundForm).empty());
}

TEST_F(RefusedCommandsTest, OneBoundFormCommandEnoughAndTheWeldClassStandsWithoutItsCommand) {
  restart({L"weld", L"bform"});
  EXPECT_TRUE(registered(CLSID_KyWeld));
  EXPECT_FALSE(group(L"9003"));
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"dband"));
  for (const wchar_t* g : {L"9002", L"9004", L"9005", L"9006", L"9007", L"9008"}) EXPECT_TRUE(group(g)) << g;
  const std::vector<KyClassProperty> keys = gpKyNativeGate->getClassProperties(IID_IKyBoundForm);
  ASSERT_EQ(keys.size(), 11u);
  EXPECT_EQ(keys.front().name, L"BFType");
  EXPECT_EQ(keys.back().name, L"Length");
}

TEST_F(RefusedCommandsTest, TheKeysOfWeldsAndBoundFormsWithTheirChoices) {
  restart({});
  const std::vector<KyClassProperty> weld = gpKyNativeGate->getClassProperties(IID_IKyWeld);
  const std::vector<KyClassProperty> form = gpKyNativeGate->getClassProperties(IID_IKyBoundForm);
  ASSERT_EQ(weld.size(), 12u);
  const KyClassProperty* type = key(weld, L"WeldType");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->typeCode, 23);
  ASSERT_EQ(type->values.size(), 16u);
  EXPECT_EQ(type->values[15], L"Assembly butt : descrete invisible");
  const KyClassProperty* bfType = key(form, L"BFType");
  ASSERT_TRUE(bfType);
  EXPECT_EQ(bfType->values,
            (std::vector<std::wstring>{L"Hatch line", L"Heat insulation", L"Waterproofing", L"Boundary hatch", L"Ground boundary"}));
  for (const auto* all : {&weld, &form})
    for (const KyClassProperty& p : *all) EXPECT_EQ(p.flags, p.name == L"Length" ? 1 : 0) << p.name;
  const std::vector<KyClassProperty> range = gpKyNativeGate->getClassProperties(IID_IKyRange);
  ASSERT_EQ(range.size(), 6u);
  EXPECT_EQ(range.front().name, L"ArrowSize");
  EXPECT_EQ(range.back().name, L"RangeLength");
  EXPECT_TRUE(group(L"17001"));
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"range"));
  EXPECT_DOUBLE_EQ(KyGetRealParam(18003, KYR_STD_CUSTOM), 4.5);
}

TEST_F(ModuleTest, CaptionsOfThePropertyKeysTheLaterOneLast) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"BFType", L"Boundary form type"},
                                                             {L"WeldType", L"Weld type"},
                                                             {L"SpaceLength", L"Space length"},
                                                             {L"Comment", L"Page"},
                                                             {L"Shape", L"Shape"},
                                                             {L"BigNotchHalfHeight", L"Large notch half-height"}};
  for (const auto& [key, caption] : cases) EXPECT_EQ(std::wstring(gpKyObjManager->getPropertyCaption(key).c_str()), caption) << key;
}

TEST_F(ModuleTest, TheSymbolsGroupExistsOnlyUnderProductFlag2) {
  gpKyDefParamManager->withdrawModule(kyrModuleToken(0));
  kyrContextSetProduct(kyProductThisSystem, 0);
  VeskSymbolsInit();
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"16026"), nullptr);
  kyrContextSetProduct(kyProductThisSystem, 2);
  VeskSymbolsInit();
  const KyParamGroup* group = gpKyDefParamManager->findGroup(L"16026");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->caption, L"Symbols");
  gpKyDefParamManager->withdrawModule(kyrModuleToken(0));
}

TEST_F(ModuleTest, CommandsAreBlockedWithoutADocumentAndOnALockedLayer) {
  ASSERT_EQ(m_doc->createLayer(L"Marks", 0), S_OK);
  EXPECT_EQ(IsCommandBlocked(L"Marks"), 0);
  EXPECT_EQ(IsCommandBlocked(L""), 0);
  m_doc->setLayerLocked(L"Marks", true);
  EXPECT_NE(IsCommandBlocked(L"Marks"), 0);
  IKyDocument* sheet = nullptr;
  ASSERT_EQ(m_doc->createSubDocument(L"Sheet", true, &sheet), S_OK);
  EXPECT_NE(IsCommandBlocked(L"Marks"), 0) << "asked of the current space";
  if (sheet) sheet->Release();
  m_doc->close();
  EXPECT_NE(IsCommandBlocked(L""), 0);
}

}  // namespace
