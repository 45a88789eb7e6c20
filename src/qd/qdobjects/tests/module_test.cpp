// The module's start and end: classes in table order with their captions, the conditional rows,
// commands, property names, sinks by product kind, the module settings and what the end leaves.
#include "complex/AcDbComplex.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "tests/QDObjectsFixture.h"

namespace {
std::vector<std::wstring> moduleClassNames() {
  std::vector<std::wstring> names;
  for (const KyClassInfo& info : gpKyObjManager->listClasses())
    for (const QDClassRow& row : kQDClassRows)
      if (info.classId == row.classId) names.push_back(row.className ? row.className : L"-");
  return names;
}

GUID planClass(uint32_t nn) {
  GUID g = KYR_GUID("00000000-0016-AAAA-AAAA-050B00000000");
  g.Data1 = nn;
  return g;
}

const std::vector<std::wstring> kBaseRows = {
    L"Tag",         L"Wall",    L"Window", L"Room",         L"Flat", L"Column",     L"Floor",
    L"PolyWall",    L"Stair",   L"FlatPart", L"RightObject", L"RightObjectOriginal", L"RightObjectSecondary",
    L"Complex",     L"Border",  L"WallModifier", L"Door",    L"WallObject", L"UserObject", L"-"};
}  // namespace

TEST_F(QDObjectsTest, KindTwoRegistersTheFirstTwentyRowsInTableOrderWithCaptions) {
  start();
  EXPECT_EQ(moduleClassNames(), kBaseRows);
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(planClass(0x27)), KyrStringW(L"Flat Part"));
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(planClass(0x0A)), KyrStringW(L"Complex Contour"));
  EXPECT_TRUE(gpKyObjManager->getClassDisplayName(planClass(0x1B)).IsEmpty());
  EXPECT_TRUE(gpKyNativeGate->getClassProperties(planClass(0x1B)).empty());
  const std::vector<KyClassProperty> wall = gpKyNativeGate->getClassProperties(planClass(0x01));
  ASSERT_EQ(wall.size(), 9u);
  EXPECT_EQ(wall.front().name, L"Template");
  EXPECT_EQ(wall.back().typeCode, 2);
  for (const wchar_t* name : {L"testCleanup", L"mContour", L"ComplexAdd", L"ComplexEdit"})
    EXPECT_TRUE(gpKyContext->isCommandRegistered(name)) << name;
}

TEST_F(QDObjectsTest, CaptionsFollowTheLanguage) {
  kyrContextSetLanguage(kyLanguageRussian);
  start();
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(planClass(0x01)), KyrStringW(L"Стена"));
  stop();
  kyrContextSetLanguage(kyLanguageSpanish);
  start();
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(planClass(0x01)), KyrStringW(L"Muro"));
  kyrContextSetLanguage(kyLanguageEnglish);
}

TEST_F(QDObjectsTest, LandModeAddsTheLandRowsAndTheLineObjectProperties) {
  kyrContextSetProduct(kyProductThisSystem, kQDLandModeFlag);
  start();
  std::vector<std::wstring> expected = kBaseRows;
  for (const wchar_t* name : {L"BorderObject", L"LandPart", L"Land", L"BuildingPart", L"InfoPoint", L"-",
                              L"LineObject", L"PointObject"})
    expected.push_back(name);
  EXPECT_EQ(moduleClassNames(), expected);
  EXPECT_EQ(gpKyObjManager->getClassDisplayName(planClass(0x19)), KyrStringW(L"GeoPoint Loader"));
  EXPECT_EQ(gpKyNativeGate->getClassProperties(planClass(0x1B)).size(), 6u);
}

TEST_F(QDObjectsTest, ComplexContoursOfVersionTwoLeaveOutTheClassAndItsCommands) {
  writeSettings({"[ComplexContours]", "UseVersion2=1"});
  start();
  std::vector<std::wstring> expected = kBaseRows;
  expected.erase(std::find(expected.begin(), expected.end(), L"Complex"));
  EXPECT_EQ(moduleClassNames(), expected);
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"testCleanup"));
  for (const wchar_t* name : {L"mContour", L"ComplexAdd", L"ComplexEdit"})
    EXPECT_FALSE(gpKyContext->isCommandRegistered(name)) << name;
}

TEST_F(QDObjectsTest, FactoriesOfTheRegisteredClasses) {
  start();
  IKyObject* object = reinterpret_cast<IKyObject*>(1);
  EXPECT_EQ(gpKyObjManager->createObject(planClass(0x28), &object, 0), E_FAIL);
  EXPECT_EQ(object, nullptr);
  // Classes whose objects come with later parts of the module answer "not implemented".
  EXPECT_EQ(gpKyObjManager->createObject(planClass(0x01), 0), nullptr);

  MObjPtr<IKyObject> complex(gpKyObjManager->createObject(planClass(0x0A), 0), false);
  ASSERT_TRUE(complex.p);
  IKyComplex* face = nullptr;
  ASSERT_EQ(complex->QueryInterface(IID_IKyComplex, reinterpret_cast<void**>(&face)), S_OK);
  AcDbComplex* shell = static_cast<AcDbComplex*>(face);
  EXPECT_EQ(shell->m_figures.GetSize(), 0);
  EXPECT_TRUE(shell->m_text1.IsEmpty() && shell->m_text2.IsEmpty());
  EXPECT_EQ(shell->resolvedMode(-1), 1);
  EXPECT_EQ(shell->m_value, 0.0);
  IKyEntity* entity = nullptr;
  EXPECT_EQ(complex->QueryInterface(IID_IKyEntity, reinterpret_cast<void**>(&entity)), S_OK);
  if (entity) entity->Release();
  face->Release();

  MObjPtr<IKyObject> library(gpKyObjManager->createObject(IID_IKyMaterialLibrary, 0), false);
  ASSERT_TRUE(library.p);
  EXPECT_TRUE(IsEqualIID(library->getClassID(), IID_IKyMaterialLibrary));
}

TEST_F(QDObjectsTest, SinksAttachedByProductKindAndAllDetachedAtTheEnd) {
  struct Case {
    DWORD kind;
    bool wallCommands;
    std::vector<IKyEventsSink*> attached;
  };
  IKyEventsSink* const rector = &gCommandRector();
  IKyEventsSink* const general = &gKyEventsSink();
  IKyEventsSink* const connector = &gWindowConnector();
  IKyEventsSink* const high = &gHighPriorityEvents();
  const std::vector<Case> cases = {
      {2, true, {connector, high, rector, general}},
      {8, true, {rector, general}},
      {32, true, {rector, general}},
      {2, false, {general}},
  };
  for (const Case& c : cases) {
    SinkRecordingContext recorder(gpKyContext);
    KyManagerSwap<IKyContext> swap(gpKyContext, &recorder);
    kyrContextSetProduct(c.kind, 0);
    if (c.wallCommands) gpKyContext->registerCommand(kyrCmd([](void*) {}, L"walladd", L"", kyCmdSession));
    start();
    EXPECT_EQ(recorder.attached, c.attached) << c.kind;
    stop();
    EXPECT_EQ(recorder.detached, (std::vector<IKyEventsSink*>{general, rector, connector, high})) << c.kind;
    gpKyContext->unregisterCommand(L"walladd");
  }
}

TEST_F(QDObjectsTest, CutWallComponentsAndTheKindTwoFlag) {
  for (const auto& [kind, cut] : {std::pair<DWORD, bool>{2, true}, {8, false}, {32, false}, {1, true}}) {
    kyrContextSetProduct(kind, 0);
    start();
    EXPECT_EQ(gbCutWallComponents, cut) << kind;
    EXPECT_EQ(gbKind2Product, kind == 2) << kind;
    stop();
  }
  writeSettings({"[QD]", "CutWallComponents=0"});
  kyrContextSetProduct(2, 0);
  start();
  EXPECT_FALSE(gbCutWallComponents);
}

TEST_F(QDObjectsTest, TheEndLeavesRegistrationsUntilThePlatformWithdrawsTheModule) {
  const int sinks = gpKyContext->getSinkCount();
  start();
  EXPECT_TRUE(gpVectorStorage && gpNodeStorage && gpQuadrel && gpSearcher);
  QDObjectsUnInit();
  EXPECT_EQ(gpKyContext->getSinkCount(), sinks);
  EXPECT_FALSE(gpVectorStorage || gpNodeStorage || gpQuadrel || gpSearcher);
  EXPECT_TRUE(gpKyContext->isCommandRegistered(L"testCleanup"));
  kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
  m_started = false;
  EXPECT_FALSE(gpKyContext->isCommandRegistered(L"testCleanup"));
  EXPECT_TRUE(moduleClassNames().empty());
  EXPECT_TRUE(gpKyNativeGate->getClassProperties(planClass(0x01)).empty());
}
