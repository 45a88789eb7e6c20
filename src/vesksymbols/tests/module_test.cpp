// The module's start and release, the captions it registers and the pre-check of its commands.
#include "vesk_fixture.h"

#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "boundform/KyBoundForm.h"
#include "polyline/KyPolylineBasedEntity.h"
#include "weld/KyWeld.h"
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
      L"release RegisterContourBuilder", L"release RegisterPolylineSymbols", L"release RegisterLevelMark",
      L"RegisterPolylineSymbols", L"RegisterLevelMark", L"RegisterContourBuilder", L"RegisterEntitiesMover", L"RegisterEntitiesRotator", L"RegisterPavementMaker"};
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
  VeskSymbolsUnInit();
  EXPECT_TRUE(registered(CLSID_KyPolylineBasedEntity)) << "the polyline symbols stay until the module goes";
  EXPECT_FALSE(registered(CLSID_KyEntitiesMover));
  kyrContextWithdrawModule(kyrModuleToken(0));
  EXPECT_FALSE(registered(CLSID_KyPolylineBasedEntity));
}

TEST_F(ModuleTest, ThePolylineStepRegistersTheBandAndWeldCommandsAndTheReleaseRemovesThem) {
  const wchar_t* const names[] = {L"bform", L"dband", L"hisol", L"wisol", L"bhatch", L"gborder", L"weld"};
  for (const wchar_t* name : names) EXPECT_TRUE(gpKyContext->isCommandRegistered(name)) << name;
  ASSERT_EQ(VeskSymbolsUnInit(), S_OK);
  for (const wchar_t* name : names) EXPECT_FALSE(gpKyContext->isCommandRegistered(name)) << name;
  // Another module holding "weld" refuses the command, not the classes nor the other commands.
  kyrContextWithdrawModule(kyrModuleToken(0));
  ASSERT_EQ(gpKyContext->registerCommand(kyrCmd([](void*) {}, L"weld", L"", 0)), 0);
  EXPECT_TRUE(FAILED(RegisterPolylineSymbols()));
  EXPECT_TRUE(registered(CLSID_KyWeld));
  EXPECT_TRUE(registered(CLSID_KyBoundForm));
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"gborder"));
  gpKyContext->unregisterCommand(L"weld");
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
