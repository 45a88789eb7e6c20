// VeskSymbols loaded from the module folder by the core loader, as the host loads it, and released.
#include <gtest/gtest.h>

#include "coreloader/KyrCoreLoader.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyJournal.h"
#include "vesksymbols/IKyContourBuilder.h"
#include "vesksymbols/IKyEntitiesMover.h"
#include "vesksymbols/IKyPavementMaker.h"

namespace {

constexpr IID kPolylineSymbol = KYR_GUID("9A692596-BA69-4565-AD43-2D2CCB3C87B5");

class ModuleLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    KyJournal::instance().clear();
    const GUID app{};
    loader->initialise(0, &app);
  }
  void TearDown() override {
    kyrContextSetProduct(kyProductThisSystem, 0);
    kyrStopObjectManagers();
  }
  INT_PTR load() {
    INT_PTR set = 0;
    EXPECT_EQ(loader->load(&set, table, L"", 1, nullptr, 1, 0), S_OK);
    return set;
  }
  static bool registered(REFCLSID cls) {
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(cls, 0), false);
    return o.p != nullptr;
  }

  IKyCoreLoader* loader = Q4AcLoaderObject();
  KyrModuleEntry table[2] = {{L"VeskSymbols.dll", 0, 0, 0, 0, {}}, {nullptr, 0, 0, 0, 0, {}}};
};

TEST_F(ModuleLoadTest, RegistersInOrderAndWithdrawsEverythingAtRelease) {
  kyrContextSetProduct(kyProductThisSystem, 2);
  const INT_PTR set = load();
  ASSERT_NE(set, 0);
  EXPECT_EQ(KyJournal::instance().lines(L"vesksymbols"),
            (std::vector<std::wstring>{L"RegisterPolylineSymbols", L"RegisterLevelMark", L"RegisterStationing", L"RegisterContourBuilder", L"RegisterEntitiesMover",
                                       L"RegisterEntitiesRotator", L"RegisterPavementMaker"}));
  for (const IID& cls : {CLSID_KyEntitiesMover, CLSID_KyEntitiesRotator, CLSID_KyContourBuilder, CLSID_KyPavementMaker, kPolylineSymbol})
    EXPECT_TRUE(registered(cls));
  const KyParamGroup* group = gpKyDefParamManager->findGroup(L"16026");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->caption, L"Symbols");
  EXPECT_EQ(std::wstring(gpKyObjManager->getPropertyCaption(L"BFType").c_str()), L"Boundary form type");

  KyJournal::instance().clear();
  ASSERT_EQ(loader->release(set, table, 1, nullptr, 0), S_OK);
  EXPECT_EQ(KyJournal::instance().lines(L"vesksymbols"),
            (std::vector<std::wstring>{L"release RegisterPavementMaker", L"release RegisterEntitiesRotator",
                                       L"release RegisterEntitiesMover", L"release RegisterContourBuilder",
                                       L"release RegisterPolylineSymbols", L"release RegisterLevelMark", L"release RegisterStationing"}));
  for (const IID& cls : {CLSID_KyEntitiesMover, CLSID_KyPavementMaker, kPolylineSymbol}) EXPECT_FALSE(registered(cls));
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"16026"), nullptr);
}

TEST_F(ModuleLoadTest, WithoutProductFlag2ThereIsNoSymbolsGroup) {
  kyrContextSetProduct(kyProductThisSystem, 0);
  const INT_PTR set = load();
  EXPECT_EQ(gpKyDefParamManager->findGroup(L"16026"), nullptr);
  loader->release(set, table, 1, nullptr, 0);
}

}  // namespace
