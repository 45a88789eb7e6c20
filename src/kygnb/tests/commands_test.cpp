// The drilling commands and their placement: registration order, picks inside and outside a grid,
// Undo, typed grid values, segment kinds, the trace's direction, GNBConnect and GNBeditchild.
#include <gtest/gtest.h>

#include "commands/GNBCommands.h"
#include "gnb_fixture.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KYRVariant.h"
#include "kyui/kyui_driver.h"

namespace {

class CommandsTest : public GNBTest {
 protected:
  void SetUp() override {
    GNBTest::SetUp();
    GNBRegisterCommands();
    m_previous = kyrSetInputProvider(&m_input);
    m_gridObject = makeGrid();  // X 0..60 m over 0..60000, H -10..2 m over 0..12000
  }
  void TearDown() override {
    kyrSetInputProvider(m_previous);
    GNBUnregisterCommands();
    GNBTest::TearDown();
  }
  kyrWorkIDArray all(REFIID cls) {
    KyObjectFilter filter;
    filter.m_classes.Add(cls);
    kyrWorkIDArray ids;
    gpKyObjManager->getObjectsByFilter(ids, filter);
    return ids;
  }
  template <class T>
  T* only(REFIID cls) {
    const kyrWorkIDArray ids = all(cls);
    if (ids.GetSize() != 1) return nullptr;
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(ids[0]), false);
    return dynamic_cast<T*>(o.p);
  }
  int refusedPicks() const {
    int n = 0;
    for (const auto& line : KyJournal::instance().lines(L"notificator"))
      if (line.find(L"Point outside the boundaries of the profile") != std::wstring::npos) ++n;
    return n;
  }

  KyInputQueue m_input;
  IKyInputProvider* m_previous = nullptr;
  IKyObject* m_gridObject = nullptr;
};

TEST_F(CommandsTest, SevenCommandsRegisterInTheirOrder) {
  std::vector<std::wstring> names;
  for (const KyCommandInfo& c : gpKyContext->listCommands())
    if (c.name.rfind(L"GNB", 0) == 0 || c.name == L"pprGNB") names.push_back(c.name);
  const std::vector<std::wstring> expected{L"GNBGrid", L"GNBProfile", L"GNBConnect", L"GNBUL",
                                           L"GNBTrace", L"pprGNB", L"GNBeditchild"};
  EXPECT_EQ(names, expected);
}

TEST_F(CommandsTest, GridTakesItsOriginAndTheDefaultReports) {
  g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml");
  m_input.point(KyGePoint3d(0, 40000, 0));
  ASSERT_EQ(gpKyContext->invokeCommand(L"GNBGrid"), S_OK);
  const kyrWorkIDArray grids = all(IID_IKyGNBGrid);
  ASSERT_EQ(grids.GetSize(), 2);
  MObjPtr<IKyObject> placed(gpKyObjManager->getObject(grids[1]), false);
  EXPECT_DOUBLE_EQ(gridOf(placed.p)->GetOrigin().y, 40000.0);
  GNBReportEntryArray rows, defaults;
  gridOf(placed.p)->GetReportRows(rows);
  g_GNBManager.GetDefaultReportEntries(defaults);
  EXPECT_EQ(rows.GetSize(), defaults.GetSize());
  // Cancelled: nothing is left.
  m_input.cancel();
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBGrid"), S_OK);
  EXPECT_EQ(all(IID_IKyGNBGrid).GetSize(), 2);
}

TEST_F(CommandsTest, ProfileWithUndoTypedValuesAndRefusedPick) {
  m_input.point(KyGePoint3d(-5000, -5000, 0));  // outside: refused, asked again
  m_input.point(KyGePoint3d(5000, 8000, 0));
  m_input.text(L"12,5,-3");                      // not exactly two parts: a point at the cursor
  m_input.point(KyGePoint3d(30000, 6000, 0));
  m_input.point(KyGePoint3d(40000, 6000, 0));
  m_input.text(L"Undo");
  m_input.text(L"12.5,-3");
  m_input.point(KyGePoint3d(50000, 7000, 0));
  m_input.enter();
  ASSERT_EQ(gpKyContext->invokeCommand(L"GNBProfile"), S_OK);
  EXPECT_EQ(refusedPicks(), 1);
  auto* profile = only<CKyGNBProfile>(IID_IKyGNBProfile);
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->GetGridID(), m_gridObject->ID());
  EXPECT_FALSE(profile->State() & CKyGNBProfile::kDetached);
  KyrArray<KyGePoint3d> values;
  profile->GetPoints(values, 0);
  ASSERT_EQ(values.GetSize(), 5);
  EXPECT_NEAR(values[0].x, 5.0, 1e-9);
  EXPECT_NEAR(values[1].x, 5.0, 1e-9);
  EXPECT_NEAR(values[2].x, 30.0, 1e-9);
  EXPECT_NEAR(values[3].x, 12.5, 1e-9);
  EXPECT_NEAR(values[3].z, -3.0, 1e-9);
  EXPECT_NEAR(values[4].x, 50.0, 1e-9);
}

TEST_F(CommandsTest, OnePointOrNoGridLeavesNothing) {
  m_input.point(KyGePoint3d(5000, 8000, 0));
  m_input.enter();
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBProfile"), S_OK);
  m_input.point(KyGePoint3d(5000, 8000, 0));
  m_input.cancel();
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBTrace"), S_OK);
  m_input.point(KyGePoint3d(-1000, 8000, 0));
  m_input.point(KyGePoint3d(70000, 8000, 0));
  m_input.enter();
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBTrace"), S_OK);
  EXPECT_EQ(all(IID_IKyGNBProfile).GetSize(), 0);
  EXPECT_EQ(all(IID_IKyGNBTrace).GetSize(), 0);
  EXPECT_EQ(refusedPicks(), 2);
}

TEST_F(CommandsTest, TraceKeywordsAndDirection) {
  // Right to left; Polyline chosen after the first vertex makes that vertex an arc vertex too.
  m_input.point(KyGePoint3d(50000, 6000, 0));
  m_input.text(L"Polyline");
  m_input.point(KyGePoint3d(30000, 3000, 0));
  m_input.text(L"Spline");
  m_input.point(KyGePoint3d(20000, 3000, 0));
  m_input.point(KyGePoint3d(15000, 4000, 0));
  m_input.text(L"Undo");
  m_input.point(KyGePoint3d(5000, 6000, 0));
  m_input.enter();
  ASSERT_EQ(gpKyContext->invokeCommand(L"GNBTrace"), S_OK);
  auto* trace = only<CKyGNBTrace>(IID_IKyGNBTrace);
  ASSERT_NE(trace, nullptr);
  const auto& v = trace->Vertices();
  ASSERT_EQ(v.GetSize(), 4);
  // Reversed: it runs towards growing X; the kinds travel with their vertices.
  EXPECT_NEAR(v[0].point.x, 5.0, 1e-9);
  EXPECT_NEAR(v[3].point.x, 50.0, 1e-9);
  EXPECT_EQ(v[3].kind, 256);
  EXPECT_EQ(v[2].kind, 256);
  EXPECT_EQ(v[1].kind, 2048);
  EXPECT_EQ(v[0].kind, 2048);
}

TEST_F(CommandsTest, UtilityLineTypedTypeAndPlace) {
  g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml");
  m_input.text(L"Gas pipe");
  m_input.hover(KyGePoint3d(20000, 5000, 0));
  m_input.text(L"10,-2");
  ASSERT_EQ(gpKyContext->invokeCommand(L"GNBUL"), S_OK);
  auto* line = only<CKyGNBUtilityLines>(IID_IKyGNBUtilityLines);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::wstring(line->Type().c_str()), L"Gas pipe");
  EXPECT_NEAR(line->GetPoint(false).x, 10.0, 1e-9);
  EXPECT_NEAR(line->GetPoint(false).z, -2.0, 1e-9);
}

// "Parameters" shows the line's types and forms with the current ones marked; the choice is taken and
// the pick goes on.
TEST_F(CommandsTest, UtilityLineParametersMenuChoosesTypeAndForm) {
  g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml");
  KyrArray<KyrStringW> types;
  g_GNBManager.GetULTypeNames(types);
  ASSERT_GE(types.GetSize(), 2);
  for (const char* answer : {"@menu 2", "@menu 102", "@menu 0"}) ASSERT_EQ(KyUiDriver::instance().queueLine(answer), S_OK);
  for (int i = 0; i < 3; ++i) m_input.text(L"Parameters");
  m_input.point(KyGePoint3d(20000, 5000, 0));
  ASSERT_EQ(gpKyContext->invokeCommand(L"GNBUL"), S_OK);
  EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
  auto* line = only<CKyGNBUtilityLines>(IID_IKyGNBUtilityLines);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Type(), types[1]);
  EXPECT_EQ(line->GetForm(), 1) << "a dismissed menu changes nothing";
  KyUiDriver::instance().clear();
}

TEST_F(CommandsTest, ConnectLinksToTheFirstSelectedGrid) {
  IKyObject* second = makeGrid();
  IKyObject* third = makeGrid();
  GNBTestObject* a = makeLinked(2, -1, nullptr);
  GNBTestObject* b = makeLinked(3, 2, nullptr);
  kyrWorkIDArray selection;
  selection.Add(a->ID());
  selection.Add(second->ID());
  selection.Add(third->ID());
  selection.Add(b->ID());
  gpKyObjManager->setSelection(selection);
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBConnect"), S_OK);
  EXPECT_EQ(a->m_grid, second->ID());
  EXPECT_EQ(b->m_grid, second->ID());
  // Only grids selected: nothing is asked, nothing changes.
  selection.RemoveAll();
  selection.Add(third->ID());
  gpKyObjManager->setSelection(selection);
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBConnect"), S_OK);
  EXPECT_EQ(m_input.pending(), 0u);
}

TEST_F(CommandsTest, EditChildTakesOnlyABracedGuid) {
  const kyrWorkID id = m_gridObject->ID();
  wchar_t text[64];
  StringFromGUID2(id.m_guid, text, 64);
  EXPECT_EQ(GNBEditChildId(text).m_guid, id.m_guid);
  for (const wchar_t* bad : {L"", L"abc", L"{00000000-0000-0000-0000-00000000000G}",
                             L"00000001-0023-AAAA-AAAA-050B00000000", L"{00000001-0023-AAAA-AAAA-050B00000000} x"})
    EXPECT_TRUE(GNBEditChildId(bad).IsNull()) << bad;
  // Without argument and nothing picked: S_FALSE.
  m_input.enter();
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBeditchild"), S_FALSE);
  // A list argument naming no table and no object: nothing happens.
  KyrStringArray list;
  list.Add(KyrStringW(L"{12345678-1234-1234-1234-123456789ABC}"));
  KYRVariant argument(list);
  EXPECT_EQ(gpKyContext->invokeCommand(L"GNBeditchild", &argument), S_OK);
}

}  // namespace
