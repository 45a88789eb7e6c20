// The module's start and end, its command and class tables, and the shared utilities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrcore/KyObject.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/KyrRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyContextForwarder.h"
#include "kytyp/KyManagerSwap.h"
#include "module/SiteClasses.h"
#include "module/SiteCommands.h"
#include "module/SiteModule.h"
#include "module/SiteUtils.h"
#include "testsupport/KyDocumentTest.h"

namespace {
struct Registration {
  std::wstring name, helpKey;
  DWORD flags;
};

// Records the registrations and the sink attachments, and answers the rest as the platform does.
class RecordingContext : public KyContextForwarder {
 public:
  RecordingContext() : KyContextForwarder(kyrDefaultContext()) {}
  int registerCommand(const kyrCmd& command) override {
    commands.push_back({command.GetName(), command.GetHelpKey(), command.GetFlags()});
    return 0;
  }
  HRESULT AttachEventsSink(IKyEventsSink* sink, int, HMODULE) override {
    attached.push_back(sink);
    return S_OK;
  }
  HRESULT DetachEventsSink(IKyEventsSink* sink, int) override {
    detached.push_back(sink);
    return S_OK;
  }
  std::vector<Registration> commands;
  std::vector<IKyEventsSink*> attached, detached;
};

// Stand-ins for the singletons of the subsystems, counted.
struct Counts {
  int caches = 0, reactors = 0, sinks = 0, tools = 0, freed = 0, classifiers = 0, pictures = 0;
} g_counts;
std::vector<std::string> g_endOrder;
struct TestSink : IKyEventsSink {};
TestSink g_sink;
CKyProjectTool g_tool;
int g_cache, g_reactor;

SiteSingletonMakers testMakers() {
  SiteSingletonMakers m;
  m.makeCache = [] { ++g_counts.caches; return reinterpret_cast<RoadPlateSeriesArray*>(&g_cache); };
  m.freeCache = [](RoadPlateSeriesArray*) { g_endOrder.push_back("cache"); };
  m.makeReactor = [] { ++g_counts.reactors; return reinterpret_cast<KyRoadNotificationReactor*>(&g_reactor); };
  m.releaseReactor = [](KyRoadNotificationReactor*) { g_endOrder.push_back("reactor"); };
  m.makeSink = [] { ++g_counts.sinks; return reinterpret_cast<KyPPREventsSink*>(&g_sink); };
  m.destroySink = [](KyPPREventsSink*) { g_endOrder.push_back("sink"); };
  m.sinkOf = [](KyPPREventsSink* s) { return static_cast<IKyEventsSink*>(reinterpret_cast<TestSink*>(s)); };
  m.makeTool = [] { ++g_counts.tools; return &g_tool; };
  m.destroyTool = [](CKyProjectTool*) { g_endOrder.push_back("tool"); };
  m.releaseClassifierTools = [] { g_endOrder.push_back("classifiers"); };
  m.destroyPictureLists = [] { g_endOrder.push_back("pictures"); };
  return m;
}

class SiteModuleTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    g_counts = Counts();
    g_endOrder.clear();
    SiteMakers() = SiteSingletonMakers();
  }
  void TearDown() override {
    SiteUnInit();
    kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleToken(0)));
    SiteMakers() = SiteSingletonMakers();
    kyrContextSetLanguage(0);
    KyDocumentTest::TearDown();
  }
  RecordingContext context;
};

TEST_F(SiteModuleTest, RegistersTheCommandsInTableOrderWithTheirKeysAndFlags) {
  KyManagerSwap<IKyContext> swap(gpKyContext, &context);
  SiteInit();
  ASSERT_EQ(context.commands.size(), size_t(kSiteCommandCount));
  for (int i = 0; i < kSiteCommandCount; ++i) {
    EXPECT_EQ(context.commands[size_t(i)].name, gSiteCommands[i].name) << i;
    EXPECT_EQ(context.commands[size_t(i)].helpKey, gSiteCommands[i].helpKey) << i;
    EXPECT_EQ(context.commands[size_t(i)].flags, gSiteCommands[i].flags) << i;
  }
  EXPECT_EQ(context.commands.front().name, L"edgepreparation");
  EXPECT_EQ(context.commands.back().name, L"printcoo");
  EXPECT_EQ(context.commands[99].name, L"pprStorageCalc");
  // The three report-like rows carry 0x1000000; the context rows of picked objects 4.
  int reports = 0, picked = 0;
  for (const Registration& r : context.commands) {
    reports += r.flags == 0x1000000;
    picked += r.flags == 4;
  }
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(picked, 13);
  for (const SiteCommandRow& row : gSiteCommands) EXPECT_LE(std::wstring(row.name).size(), 49u);
}

TEST(SiteCommandTable, FamiliesCarryTheirKindsAndNumbers) {
  struct Case {
    const wchar_t* name;
    SiteCommandFamily family;
    uint64_t argument;
  };
  const Case cases[] = {{L"StorageArea", kSiteFamilyArea, 4},          {L"ParkingArea", kSiteFamilyArea, 2},
                        {L"pprCantingConstructionArea", kSiteFamilyArea, 16}, {L"selInvBuilding", kSiteFamilyBuilding, 17},
                        {L"selStorageItem", kSiteFamilyStorage, 10},   {L"selgrader", kSiteFamilyMachine, 655},
                        {L"selroller", kSiteFamilyMachine, 657},       {L"selpaver", kSiteFamilyMachine, 656},
                        {L"PPRDangerZone", kSiteFamilyZone, 1},        {L"PPRWorkZone", kSiteFamilyZone, 0},
                        {L"pprspecroadsign", kSiteFamilySignTable, 0x55F69037A62134C1ull},
                        {L"pprStorageCalc", kSiteFamilyReport, 33247}, {L"ironremoveroad", kSiteFamilyIronRoad, 50},
                        {L"pprFence", kSiteFamilyLineObject, 6},       {L"pprSafeSign", kSiteFamilySign, 18},
                        {L"dbtest", kSiteFamilyDatabase, 0},           {L"slope", kSiteFamilyOther, 0}};
  for (const Case& c : cases) {
    const SiteCommandRow* row = FindSiteCommand(c.name);
    ASSERT_TRUE(row) << c.name;
    EXPECT_EQ(row->family, c.family) << c.name;
    EXPECT_EQ(row->argument, c.argument) << c.name;
  }
  EXPECT_EQ(FindSiteCommand(L"nosuch"), nullptr);
  int machines = 0, reports = 0;
  for (const SiteCommandRow& row : gSiteCommands) {
    machines += row.family == kSiteFamilyMachine;
    reports += row.family == kSiteFamilyReport;
  }
  EXPECT_EQ(machines, 15);
  EXPECT_EQ(reports, 9);
}

TEST_F(SiteModuleTest, ACommandWithoutItsWorkSaysNothingCanBePlacedAndChangesNothing) {
  SiteInit();
  const int64_t before = m_doc->getObjectCount();
  EXPECT_EQ(gpKyContext->invokeCommand(L"BuildingArea", nullptr), E_NOTIMPL);
  EXPECT_EQ(m_doc->getObjectCount(), before);
  const std::vector<KyCommandInfo> listed = gpKyContext->listCommands();
  ASSERT_GE(listed.size(), size_t(kSiteCommandCount));
  EXPECT_EQ(listed[listed.size() - kSiteCommandCount].name, L"edgepreparation");
  EXPECT_EQ(listed.back().name, L"printcoo");
}

TEST_F(SiteModuleTest, WithoutTheScriptModuleTheFunctionsAreNotOfferedAndEveryCommandRegisters) {
  KyManagerSwap<IKyContext> swap(gpKyContext, &context);
  EXPECT_FALSE(RegisterSiteScriptFunctions());
  SiteInit();
  EXPECT_EQ(context.commands.size(), size_t(kSiteCommandCount));
}

TEST_F(SiteModuleTest, ClassesAreRegisteredInTheirOrderWithTheEarlierIds) {
  SiteInit();
  std::vector<KyClassInfo> site;
  for (const KyClassInfo& info : gpKyObjManager->listClasses())
    if (info.classId.Data2 == 0x0021 || info.className.rfind(L"PPR", 0) == 0 || info.classId == kSiteAdapterClassId ||
        info.className == L"Slope" || info.className == L"Road" || info.className == L"RoadSection" ||
        info.className == L"CrossRoad" || info.className == L"RoadWidening")
      site.push_back(info);
  std::vector<std::wstring> names;
  for (const KyClassInfo& info : site)
    names.push_back((info.flags & kKyClassRetired ? L"~" : L"") + info.className);
  const std::vector<std::wstring> expected = {
      L"Slope", L"Road", L"RoadSection", L"CrossRoad", L"RoadWidening", L"PPRLinearObject", L"PPRPointObject", L"PPRSign",
      L"PPRUniLayoutArea", L"~PPRBuildingArea", L"~PPRLivingArea", L"~PPRStorageArea", L"~PPRRepairingArea",
      L"~PPRParkingArea", L"~PPRWheelWashing", L"PPRUniBuilding", L"~PPRTempBuilding", L"~PPRUnderConstructionBuilding",
      L"~PPRExistingBuilding", L"~PPRBreakingBuilding", L"PPRStorageObject", L"~PPRStorageItem", L"PPRBaseZone",
      L"~PPRWorkingZone", L"~PPRDangerZone", L"", L"PPRWindRose", L"PPRNorthDir"};
  EXPECT_EQ(names, expected);
  ASSERT_EQ(site.size(), 28u);
  EXPECT_EQ(site[25].classId, kSiteAdapterClassId);
  EXPECT_EQ(site[8].image, 291);
  EXPECT_EQ(site[15].image, 291);
  EXPECT_EQ(site[22].image, 291);
  EXPECT_EQ(site[8].displayName, L"Area");
  // A class that is not part of the module makes nothing.
  EXPECT_EQ(gpKyObjManager->createObject(gSiteClasses[8].classId, 0), nullptr);
}

// An area stand-in that records what happens to it, in order.
class RecordingArea : public IKyEntity {
 public:
  std::vector<std::wstring> events;
  const IID& getClassID() override { return gSiteClasses[8].classId; }
  HRESULT onWrite(IKyrStream* s) override {
    s->putVersion(1, 0);
    s->writeVersionBlockEnd();
    return S_OK;
  }
  HRESULT onRead(IKyrStream* s) override {
    WORD major = 0;
    s->getVersion(major);
    s->readVersionBlockEnd();
    events.push_back(L"read");
    return S_OK;
  }
  HRESULT onDraw(IKyGeometryBuilder*) override { return S_OK; }
  HRESULT onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* values) override {
    if (code == kKyNotifyOldClass && values && values->GetSize() == 2)
      events.push_back(std::wstring(reinterpret_cast<const wchar_t*>((*values)[0])) + L"=" +
                       reinterpret_cast<const wchar_t*>((*values)[1]));
    return S_OK;
  }
};
// The same object as stored by an earlier version under the living-area id.
class StoredLivingArea : public RecordingArea {
 public:
  const IID& getClassID() override { return kSiteRetiredGroups[0].ids[1].classId; }
};

TEST_F(SiteModuleTest, AnObjectOfAnEarlierIdIsMadeByTheCurrentFactoryAndLearnsItsOldClassBeforeReading) {
  gSiteClasses[8].factory = KySiteCreate<StoredLivingArea>;
  SiteInit();
  MObjPtr<IKyObject> stored(gpKyObjManager->createObject(gSiteClasses[8].classId, 0), false);
  ASSERT_TRUE(stored);
  ASSERT_EQ(gpKyObjManager->addToDocument(stored, nullptr), S_OK);
  stored = nullptr;
  gSiteClasses[8].factory = KySiteCreate<RecordingArea>;
  SiteInit();  // the current factory, also for the earlier ids
  const std::vector<IKyObject*> read = saveAndReopen();
  ASSERT_EQ(read.size(), 1u);
  auto* area = dynamic_cast<RecordingArea*>(face<IKyEntity>(read[0], IID_IKyEntity));
  ASSERT_TRUE(area);
  EXPECT_EQ(area->events, (std::vector<std::wstring>{L"OldClass=PPRLivingArea", L"read"}));
  gSiteClasses[8].factory = nullptr;
}

TEST_F(SiteModuleTest, TheFactoryAnswersOutOfMemoryWithNoObjectWhenAllocationFails) {
  IKyObject* object = reinterpret_cast<IKyObject*>(&g_cache);
  kyrMemFailAfter(1);
  EXPECT_EQ(KySiteCreate<RecordingArea>(&object), E_OUTOFMEMORY);
  kyrMemFailAfter(0);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(KySiteCreate<RecordingArea>(&object), S_OK);
  ASSERT_TRUE(object);
  object->Release();
}

TEST_F(SiteModuleTest, SecondStartKeepsOneOfEachSingletonAndAttachesTheSinkOnce) {
  KyManagerSwap<IKyContext> swap(gpKyContext, &context);
  SiteMakers() = testMakers();
  SiteInit();
  SiteInit();
  EXPECT_EQ(g_counts.caches, 1);
  EXPECT_EQ(g_counts.reactors, 1);
  EXPECT_EQ(g_counts.sinks, 1);
  EXPECT_EQ(g_counts.tools, 1);
  ASSERT_EQ(context.attached.size(), 1u);
  EXPECT_EQ(context.attached[0], &g_sink);
  EXPECT_EQ(gpPPRProjectTool, &g_tool);
  SiteUnInit();
  EXPECT_EQ(g_endOrder, (std::vector<std::string>{"classifiers", "cache", "reactor", "sink", "tool", "pictures"}));
  EXPECT_EQ(context.detached, context.attached);
  EXPECT_EQ(gpPPRProjectTool, nullptr);
  EXPECT_EQ(gpPPREventsSink, nullptr);
  // A second end finds nothing left to end.
  g_endOrder.clear();
  SiteUnInit();
  EXPECT_EQ(g_endOrder, (std::vector<std::string>{"classifiers", "pictures"}));
}

TEST_F(SiteModuleTest, EndWithoutStartDoesNothing) {
  KyManagerSwap<IKyContext> swap(gpKyContext, &context);
  SiteUnInit();
  EXPECT_TRUE(context.detached.empty());
  EXPECT_EQ(gpPPRProjectTool, nullptr);
}

TEST_F(SiteModuleTest, SideLettersFollowTheInterfaceLanguage) {
  KyrStringW letter;
  kyrContextSetLanguage(2);
  SiteInit();
  ASSERT_TRUE(gTechSideLetters.Lookup(441, letter));
  EXPECT_EQ(std::wstring(letter.c_str()), L"К");
  ASSERT_TRUE(gTechSideLetters.Lookup(486, letter));
  EXPECT_EQ(std::wstring(letter.c_str()), L"Бр");
  kyrContextSetLanguage(3);
  SiteInit();
  ASSERT_TRUE(gTechSideLetters.Lookup(441, letter));
  EXPECT_EQ(std::wstring(letter.c_str()), L"C");
  ASSERT_TRUE(gTechSideLetters.Lookup(486, letter));
  EXPECT_EQ(std::wstring(letter.c_str()), L"Dl");
  EXPECT_FALSE(gTechSideLetters.Lookup(655, letter));
  EXPECT_EQ(gTechSideLetters.GetCount(), 18);
  ASSERT_TRUE(gMeasureUnitNames.Lookup(4, letter));
  EXPECT_EQ(std::wstring(letter.c_str()), L"mech/h");
  EXPECT_EQ(gMeasureUnitNames.GetCount(), 10);
}

TEST_F(SiteModuleTest, TheModuleToleranceJoinsCloseButNotFarPointsOnlyAfterStart) {
  const KyGePoint3d a(0, 0, 0), b(5e-5, 0, 0), c(2e-4, 0, 0);
  gSiteTol = KyGeTol(1e-9, 1e-9);
  EXPECT_FALSE(a.isEqualTo(b, gSiteTol));
  SiteInit();
  EXPECT_TRUE(a.isEqualTo(b, gSiteTol));
  EXPECT_FALSE(a.isEqualTo(c, gSiteTol));
}

TEST_F(SiteModuleTest, UnitTextsAndCodes) {
  RegisterSiteStrings();
  struct Case {
    int32_t code;
    const wchar_t* text;
  };
  const Case cases[] = {{1, L"%"},        {2, L"m"},   {3, L"m2"}, {4, L"m3"},  {5, L"m3/m"},   {6, L"mm"},
                        {7, L"mm2"},      {8, L"Meas.Un."},       {9, L"Meas.Un./m"}, {10, L"t"},  {11, L"pcs"},
                        {12, L"W"},       {13, L"kW"}, {14, L"mach.h"}, {0, L""}, {15, L""}};
  KyrStringW text;
  for (const Case& c : cases) EXPECT_EQ(std::wstring(GetMeasureUnitText(text, c.code).c_str()), c.text) << c.code;
  EXPECT_EQ(std::wstring(GetMeasureUnitSuffix(text, 15, 1).c_str()), L", ");
  EXPECT_EQ(std::wstring(GetMeasureUnitSuffix(text, 3, 1).c_str()), L", m2");
  EXPECT_EQ(std::wstring(GetMeasureUnitSuffix(text, 3, 0).c_str()), L"m2");
  kyrContextSetLanguage(2);
  EXPECT_EQ(std::wstring(GetMeasureUnitText(text, 13).c_str()), L"кЗ");
  EXPECT_EQ(std::wstring(GetMeasureUnitText(text, 5).c_str()), L"м3/м");

  EXPECT_EQ(UnitCodeFromFactor(1.0001), 6);
  EXPECT_EQ(UnitCodeFromFactor(0.9999), 6);
  EXPECT_EQ(UnitCodeFromFactor(1.00011), 0);
  EXPECT_EQ(UnitCodeFromFactor(1000), 2);
  EXPECT_EQ(UnitCodeFromFactor(1000.0002), 0);
}

TEST_F(SiteModuleTest, LayerLockAndProjectSynchronisation) {
  EXPECT_FALSE(IsLayerLocked(L"Roads"));
  m_doc->createLayer(L"Roads", 7);
  m_doc->setLayerLocked(L"Roads", true);
  EXPECT_TRUE(IsLayerLocked(L"Roads"));
  EXPECT_EQ(CKyProjectTool::SyncActiveDocument(nullptr), 0);
  struct ReadyTool : CKyProjectTool {
    int closed = 0;
    void Close() override { ++closed; }
    bool IsProjectReady(IKyDocument* doc) override { return doc != nullptr; }
  } tool;
  EXPECT_EQ(CKyProjectTool::SyncActiveDocument(&tool), 1);
  EXPECT_EQ(tool.closed, 1);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  EXPECT_TRUE(IsLayerLocked(L"Roads"));  // no drawing: nothing may be placed
  EXPECT_EQ(CKyProjectTool::SyncActiveDocument(&tool), 0);
}

TEST_F(SiteModuleTest, SameRayAndVisualStylesWithoutTheThemeLibrary) {
  EXPECT_FALSE(DirectionsDiffer(KyGePoint3d(1, 0, 0), KyGePoint3d(2, 0, 0), KyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(DirectionsDiffer(KyGePoint3d(1, 0, 0), KyGePoint3d(2, 1, 0), KyGePoint3d(0, 0, 0)));
  SiteInit();
  for (void* fn : gUxThemeFunctions) EXPECT_EQ(fn, nullptr);
  EXPECT_EQ(UxIsThemeActive(), 0);
  EXPECT_EQ(UxBufferedPaintInit(), E_FAIL);
  EXPECT_EQ(UxEndBufferedAnimation(nullptr, TRUE), E_FAIL);
  void* from = &g_cache;
  void* to = &g_cache;
  EXPECT_EQ(UxBeginBufferedAnimation(nullptr, nullptr, nullptr, 0, nullptr, nullptr, &from, &to), nullptr);
  EXPECT_EQ(from, nullptr);
  EXPECT_EQ(to, nullptr);
  EXPECT_EQ(UxBufferedPaintRenderAnimation(nullptr, nullptr), FALSE);
}
}  // namespace
