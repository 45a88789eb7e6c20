// The point pages of the drilling property dialog: the profile list, typed numbers in either
// decimal form, relative and absolute columns against a grid offset, the "*" row, the row menu
// and the tool-bar commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialogs/CProfilePropsDlg.h"
#include "dialogs/CReportDlg.h"
#include "dialogs/CTracePropsDlg.h"
#include "dialogs/CULPropsDlg.h"
#include "gnb_fixture.h"
#include "kytyp/IKyDbObject.h"

namespace {

class PagesTest : public GNBTest {
 protected:
  void SetUp() override {
    GNBTest::SetUp();
    m_gridObject = makeGrid();
    g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml");
  }
  void TearDown() override {
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
    GNBTest::TearDown();
  }
  IKyObject* makeProfile(std::initializer_list<KyGePoint3d> values) {
    IKyObject* o = make(IID_IKyGNBProfile);
    auto* p = face<IKyGNBProfile>(o, IID_IKyGNBProfile);
    p->AttachToGrid(m_gridObject->ID(), 0);
    KyrArray<KyGePoint3d> pts;
    for (const KyGePoint3d& v : values) pts.Add(v);
    p->SetPoints(pts, 0);
    return o;
  }
  static std::vector<KyGePoint3d> pointsOf(IKyObject* o) {
    KyrArray<KyGePoint3d> pts;
    face<IKyGNBProfile>(o, IID_IKyGNBProfile)->GetPoints(pts, 0);
    return std::vector<KyGePoint3d>(pts.GetData(), pts.GetData() + pts.GetSize());
  }
  // The profile page of the controller, its window made.
  CProfilePropsDlg* openProfilePage(const kyrWorkID& current) {
    m_editor.SetObject(current);
    IKyWindow* page = m_editor.CreatePage(IID_IKyGNBProfile);
    m_page.reset(page);
    return dynamic_cast<CProfilePropsDlg*>(page);
  }
  struct Release {
    void operator()(IKyWindow* w) const {
      if (auto* d = dynamic_cast<CDialog*>(w); d && d->GetSafeHwnd()) d->DestroyWindow();
      if (w) w->Release();
    }
  };
  IKyObject* m_gridObject = nullptr;
  CKyGNBEditManager m_editor;
  std::unique_ptr<IKyWindow, Release> m_page;
};

TEST_F(PagesTest, TheProfileTableEditsRelativeAndAbsolutePointsAndAddsWithTheNewRow) {
  IKyObject* first = makeProfile({KyGePoint3d(1, 0, -2), KyGePoint3d(5, 0, -3)});
  IKyObject* second = makeProfile({KyGePoint3d(0, 0, -6), KyGePoint3d(9, 0, -6)});
  gridOf(m_gridObject)->SetOriginOffset(KyGePoint3d(100, 0, 50));
  CProfilePropsDlg* page = openProfilePage(second->ID());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetList()->GetCount(), 2);
  EXPECT_EQ(page->GetCurrentId(), second->ID()) << "the controller's current object is selected";
  page->GetList()->SetCurSel(0);
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GNB_PROFILE_LIST, LBN_SELCHANGE), 0);
  ASSERT_EQ(page->GetCurrentId(), first->ID());
  CGridCtrl* t = page->GetTable();
  ASSERT_EQ(t->GetRowCount(), 4) << "header, two points, the new-point row";
  EXPECT_EQ(t->GetItemText(0, 3), CString(L"Absolut X,m"));
  EXPECT_EQ(t->GetItemText(1, 3), CString(L"101"));
  EXPECT_EQ(t->GetItemText(2, 4), CString(L"47"));
  EXPECT_EQ(t->GetItemText(3, 0), CString(L"*"));

  for (const wchar_t* typed : {L"2,5", L"2.5"}) {
    t->EditCell(1, CProfilePropsDlg::kX, typed);
    EXPECT_EQ(pointsOf(first)[0].x, 2.5) << typed;
  }
  EXPECT_EQ(t->GetItemText(1, 1), CString(L"2.5"));
  t->EditCell(2, CProfilePropsDlg::kAbsX, L"107");
  EXPECT_EQ(pointsOf(first)[1].x, 7.0) << "absolute less the offset";
  EXPECT_EQ(pointsOf(first)[1].z, -3.0);
  t->EditCell(3, CProfilePropsDlg::kH, L"-4");
  ASSERT_EQ(pointsOf(first).size(), 3u);
  EXPECT_EQ(pointsOf(first)[2], KyGePoint3d(8, 0, -4)) << "the last X plus one with the typed height";
  EXPECT_EQ(t->GetItemText(3, 0), CString(L"3"));
  EXPECT_EQ(t->GetRowCount(), 5);
  EXPECT_EQ(t->GetItemText(4, 0), CString(L"*"));
  t->EditCell(4, CProfilePropsDlg::kX, L"");
  EXPECT_EQ(pointsOf(first).size(), 3u) << "an empty text changes nothing";
  EXPECT_EQ(pointsOf(second).size(), 2u);
}

TEST_F(PagesTest, TheRowMenuInsertsDeletesAndSetsTheRowCount) {
  IKyObject* p = makeProfile({KyGePoint3d(0, 0, -1), KyGePoint3d(4, 0, -2), KyGePoint3d(8, 0, -3)});
  CProfilePropsDlg* page = openProfilePage(p->ID());
  ASSERT_NE(page, nullptr);
  CGridCtrl* t = page->GetTable();
  struct Case {
    int row;
    const char* answer;
    std::vector<double> xs;
  };
  const Case cases[] = {
      {2, "@menu 1", {0, 2, 4, 8}},      // midway to the point before
      {1, "@menu 1", {-1, 0, 2, 4, 8}},  // one before the first
      {5, "@menu 1", {-1, 0, 2, 4, 8, 9}},
      {1, "@menu 2", {0, 2, 4, 8, 9}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(KyUiDriver::instance().queueLine(c.answer), S_OK);
    t->RightClickCell(c.row, 1);
    std::vector<double> xs;
    for (const KyGePoint3d& q : pointsOf(p)) xs.push_back(q.x);
    EXPECT_EQ(xs, c.xs) << c.row << " " << c.answer;
  }
  EXPECT_EQ(pointsOf(p)[1].z, -2.0) << "the clicked point's height";
  EXPECT_EQ(t->GetRowCount(), 7);
  for (const char* count : {"8", "0", "-2"}) {
    ASSERT_EQ(KyUiDriver::instance().queueLine("@menu 3"), S_OK);
    ASSERT_EQ(KyUiDriver::instance().queueLine((std::string("@set 101 ") + count).c_str()), S_OK);
    ASSERT_EQ(KyUiDriver::instance().queueLine("@press OK"), S_OK);
    t->RightClickCell(1, 1);
    if (count[0] == '8') {
      ASSERT_EQ(pointsOf(p).size(), 8u);
      EXPECT_EQ(pointsOf(p)[7].x, 12.0);
    } else {
      EXPECT_TRUE(pointsOf(p).empty()) << count;
    }
  }
  EXPECT_EQ(t->GetRowCount(), 2) << "the header and the new-point row";
  t->EditCell(1, CProfilePropsDlg::kH, L"-3");
  EXPECT_EQ(pointsOf(p), (std::vector<KyGePoint3d>{KyGePoint3d(0, 0, -3)})) << "a first point starts at the origin";
}

TEST_F(PagesTest, TheToolBarAddsAndDeletesProfiles) {
  IKyObject* p = makeProfile({KyGePoint3d(0, 0, -1), KyGePoint3d(4, 0, -2)});
  CProfilePropsDlg* page = openProfilePage(p->ID());
  ASSERT_NE(page, nullptr);
  page->SendMessage(WM_COMMAND, ID_GNB_ADD_PROFILE, 0);
  ASSERT_EQ(page->GetList()->GetCount(), 2);
  EXPECT_EQ(page->GetCurrentId(), p->ID()) << "the current object stays selected";
  page->SendMessage(WM_COMMAND, ID_GNB_DELETE_PROFILE, 0);
  EXPECT_EQ(page->GetList()->GetCount(), 1);
  page->SendMessage(WM_COMMAND, ID_GNB_DELETE_PROFILE, 0);
  EXPECT_EQ(page->GetList()->GetCount(), 0);
  EXPECT_FALSE(page->GetTable()->IsWindowEnabled());
  EXPECT_FALSE(page->GetToolBar().FindButton(ID_GNB_DELETE_PROFILE)->window->IsWindowEnabled());
}

TEST_F(PagesTest, TheTraceTableEditsYAbsoluteAndDepthColumnsAndListsByName) {
  auto makeTrace = [&](const wchar_t* name, std::initializer_list<KyGePoint3d> nodes) {
    IKyObject* o = make(IID_IKyGNBTrace);
    auto* t = face<IKyGNBTrace>(o, IID_IKyGNBTrace);
    t->AttachToGrid(m_gridObject->ID(), 0);
    KyrArray<KyGePoint3d> pts;
    for (const KyGePoint3d& v : nodes) pts.Add(v);
    t->SetNodes(pts, false);
    dynamic_cast<CKyGNBTrace*>(o)->setProperty(L"Name", 0, KYRVariant(KyrStringW(name)));
    return o;
  };
  auto nodesOf = [](IKyObject* o) {
    KyrArray<KyGePoint3d> pts;
    face<IKyGNBTrace>(o, IID_IKyGNBTrace)->GetNodes(pts, false);
    return std::vector<KyGePoint3d>(pts.GetData(), pts.GetData() + pts.GetSize());
  };
  IKyObject* b = makeTrace(L"B", {KyGePoint3d(0, 0, -4), KyGePoint3d(10, 1, -5)});
  IKyObject* a = makeTrace(L"A", {KyGePoint3d(0, 0, -1)});
  gridOf(m_gridObject)->SetOriginOffset(KyGePoint3d(100, 0, 50));
  m_editor.SetObject(b->ID());
  auto* page = new CTracePropsDlg();
  m_page.reset(page);
  page->SetController(&m_editor);
  ASSERT_TRUE(page->CreatePageWindow());
  CString first;
  page->GetList()->GetText(0, first);
  EXPECT_EQ(first, CString(L"A")) << "sorted by name";
  EXPECT_EQ(page->GetCurrentId(), b->ID()) << "the controller's current trace is selected";
  CGridCtrl* t = page->GetTable();
  EXPECT_EQ(t->GetItemText(0, CTracePropsDlg::kDepth), CString(L"From surface,m"));
  EXPECT_EQ(t->GetItemText(1, CTracePropsDlg::kDepth), CString(L"4")) << "a grid without profiles is flat at 0";
  for (const wchar_t* typed : {L"2,5", L"2.5"}) {
    t->EditCell(1, CTracePropsDlg::kY, typed);
    EXPECT_EQ(nodesOf(b)[0].y, 2.5) << typed;
  }
  t->EditCell(2, CTracePropsDlg::kAbsX, L"112");
  EXPECT_EQ(nodesOf(b)[1], KyGePoint3d(12, 1, -5)) << "absolute less the offset, Y kept";
  t->EditCell(1, CTracePropsDlg::kDepth, L"6");
  EXPECT_EQ(nodesOf(b)[0].z, -6.0);
  t->EditCell(3, CTracePropsDlg::kH, L"-7");
  ASSERT_EQ(nodesOf(b).size(), 3u);
  EXPECT_EQ(nodesOf(b)[2], KyGePoint3d(13, 1, -7)) << "the last node's X plus one and its Y";
  EXPECT_EQ(t->GetItemText(4, 0), CString(L"*"));
  ASSERT_EQ(KyUiDriver::instance().queueLine("@menu 3"), S_OK);
  ASSERT_EQ(KyUiDriver::instance().queueLine("@set 101 5"), S_OK);
  ASSERT_EQ(KyUiDriver::instance().queueLine("@press OK"), S_OK);
  t->RightClickCell(1, 1);
  ASSERT_EQ(nodesOf(b).size(), 5u);
  EXPECT_EQ(nodesOf(b)[4].x, 15.0);
  EXPECT_EQ(nodesOf(a).size(), 1u);
}

TEST_F(PagesTest, TheUtilityLinesTableMovesAddsAndCountsLines) {
  auto makeLine = [&](const KyGePoint3d& at) {
    IKyObject* o = make(IID_IKyGNBUtilityLines);
    auto* l = face<IKyGNBUtilityLines>(o, IID_IKyGNBUtilityLines);
    l->AttachToGrid(m_gridObject->ID(), 0);
    l->SetPosition(at, false);
    return o;
  };
  auto positionOf = [](IKyObject* o) { return face<IKyGNBUtilityLines>(o, IID_IKyGNBUtilityLines)->GetPoint(false); };
  auto lineCount = [&] {
    kyrWorkIDArray ids;
    gridOf(m_gridObject)->GetChildObjects(ids, IID_IKyGNBUtilityLines, true);
    return ids.GetSize();
  };
  IKyObject* first = makeLine(KyGePoint3d(5, 0, -3));
  m_editor.SetObject(m_gridObject->ID());
  auto* page = new CULPropsDlg();
  m_page.reset(page);
  page->SetController(&m_editor);
  ASSERT_TRUE(page->CreatePageWindow());
  CGridCtrl* t = page->GetTable();
  ASSERT_EQ(t->GetRowCount(), 3);
  EXPECT_EQ(page->GetCurrentId(), first->ID()) << "the first row is selected";
  EXPECT_EQ(t->GetItemText(1, CULPropsDlg::kDepth), CString(L"3")) << "a grid without profiles is flat at 0";
  for (const wchar_t* typed : {L"1,25", L"1.25"}) {
    t->EditCell(1, CULPropsDlg::kX, typed);
    EXPECT_EQ(positionOf(first).x, 1.25) << typed;
  }
  EXPECT_EQ(t->GetItemText(1, CULPropsDlg::kX), CString(L"1.25"));
  t->EditCell(1, CULPropsDlg::kDepth, L"2.5");
  EXPECT_EQ(positionOf(first).z, -2.5);
  gridOf(m_gridObject)->SetOriginOffset(KyGePoint3d(100, 0, 50));
  page->onNotice(kGNBPageReload, 0, 0);
  t->SetItemText(1, CULPropsDlg::kAbsH, L"48");
  t->EditCell(1, CULPropsDlg::kAbsX, L"130");
  EXPECT_EQ(positionOf(first), KyGePoint3d(30, 0, -2));
  t->EditCell(2, CULPropsDlg::kLabel, L"W1");
  ASSERT_EQ(lineCount(), 2) << "the \"*\" row adds a line";
  EXPECT_EQ(t->GetItemText(2, CULPropsDlg::kNumber), CString(L"2"));
  EXPECT_EQ(t->GetItemText(2, CULPropsDlg::kLabel), CString(L"W1"));
  EXPECT_EQ(t->GetItemText(3, CULPropsDlg::kNumber), CString(L"*"));
  for (const auto& [count, expected] : {std::pair{"4", 4}, std::pair{"4", 4}, std::pair{"0", 0}}) {
    ASSERT_EQ(KyUiDriver::instance().queueLine("@menu 3"), S_OK);
    ASSERT_EQ(KyUiDriver::instance().queueLine((std::string("@set 101 ") + count).c_str()), S_OK);
    ASSERT_EQ(KyUiDriver::instance().queueLine("@press OK"), S_OK);
    t->RightClickCell(1, 1);
    EXPECT_EQ(lineCount(), expected) << count;
  }
  EXPECT_EQ(t->GetRowCount(), 2) << "the header and the \"*\" row";
}

// The report page reads the defaults file the platform names (known file 63) under a data folder
// of the test's: as shipped, with its element names in lower case, or missing.
class ReportPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    if (const char* old = std::getenv("KYR_DATA_DIR")) m_oldData = old;
    m_data = std::filesystem::path(::testing::TempDir()) / "kygnb_report_page";
    std::filesystem::create_directories(m_data / "settings");
    std::filesystem::create_directories(m_data / "kygnb");
    std::filesystem::copy_file(KYR_TEST_SOURCE_DIR "/data/settings/paths.ini", m_data / "settings/paths.ini",
                               std::filesystem::copy_options::overwrite_existing);
    ::setenv("KYR_DATA_DIR", m_data.c_str(), 1);
  }
  void TearDown() override {
    if (m_oldData.empty()) ::unsetenv("KYR_DATA_DIR");
    else ::setenv("KYR_DATA_DIR", m_oldData.c_str(), 1);
    PagesTest::TearDown();
  }
  // The shipped file, its names changed as given.
  void writeDefaults(bool lowerCase) {
    std::ifstream in(KYR_TEST_SOURCE_DIR "/data/kygnb/defaults.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    if (lowerCase)
      for (const char* name : {"ReportEntry>", "<Report ", "/Report>"}) {
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(c));
        for (size_t at = xml.find(name); at != std::string::npos; at = xml.find(name, at + 1))
          xml.replace(at, lower.size(), lower);
      }
    std::ofstream(m_data / "kygnb/defaults.xml") << xml;
  }
  CReportDlg* openReportPage() {
    m_editor.SetObject(m_gridObject->ID());
    auto* page = new CReportDlg();
    m_page.reset(page);
    page->SetController(&m_editor);
    return page->CreatePageWindow() ? page : nullptr;
  }
  static GNBReportEntry report(const wchar_t* id, int32_t flags = 2) {
    GNBReportEntry r;
    r.id = id;
    r.name = id;
    r.textFlags = flags;
    return r;
  }
  void setReports(std::initializer_list<GNBReportEntry> reports) {
    GNBReportEntryArray all;
    for (const GNBReportEntry& r : reports) all.Add(r);
    gridOf(m_gridObject)->SetReports(all);
  }
  std::vector<std::wstring> reportIds() {
    GNBReportEntryArray all;
    gridOf(m_gridObject)->GetReports(all);
    std::vector<std::wstring> ids;
    for (int i = 0; i < all.GetSize(); ++i) ids.push_back(all[i].id.c_str());
    return ids;
  }
  std::filesystem::path m_data;
  std::string m_oldData;
};

TEST_F(ReportPageTest, TickedReportsWithTheirChoicesBecomeTheGridsListAndUndefinedOnesStay) {
  for (bool lowerCase : {false, true}) {
    writeDefaults(lowerCase);
    setReports({report(L"ground_level"), report(L"custom"), report(L"utility_lines", 0x43)});
    CReportDlg* page = openReportPage();
    ASSERT_NE(page, nullptr);
    CxTreeListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetItemCount(), 6) << "names in any letter case, as the loader reads them: " << lowerCase;
    EXPECT_EQ(list->GetItemText(list->GetItem(0), CReportDlg::kNumber), L"1");
    EXPECT_EQ(list->GetItemCheckState(list->GetItem(0), CReportDlg::kField), TL_CHECKED);
    EXPECT_EQ(list->GetItemText(list->GetItem(5), CReportDlg::kAlignment), L"Over mark");
    EXPECT_EQ(list->GetItemText(list->GetItem(3), CReportDlg::kValue), L"Absolute") << "one option, shown";
    EXPECT_NE(list->GetItemEditCtrl(list->GetItem(3), CReportDlg::kValue), TLE_DROPDOWN);
    EXPECT_TRUE(list->ClickCheck(list->GetItem(3), CReportDlg::kField, TL_CHECKED));
    EXPECT_TRUE(list->ClickCheck(list->GetItem(0), CReportDlg::kField, TL_UNCHECKED));
    EXPECT_TRUE(list->EditCell(list->GetItem(5), CReportDlg::kAlignment, L"Center, between the marks"));
    EXPECT_TRUE(list->EditCell(list->GetItem(5), CReportDlg::kValue, L"Depth"));
    page->onNotice(kGNBPageApply, 0, 0);
    EXPECT_EQ(reportIds(), (std::vector<std::wstring>{L"trace_level", L"utility_lines", L"custom"}));
    GNBReportEntryArray all;
    gridOf(m_gridObject)->GetReports(all);
    EXPECT_EQ(all[1].textFlags, 0x41) << "the position changes, the text stays vertical";
    EXPECT_EQ(all[1].formulaId, 51);
    EXPECT_EQ(all[1].formula, KyrStringW(L"Result = UL.deep"));
    EXPECT_EQ(all[1].titleSuffix, KyrStringW(L", depth m"));
  }
}

TEST_F(ReportPageTest, WithoutTheDefaultsFileTheListIsEmptyAndApplyingKeepsTheGridsReports) {
  std::filesystem::remove(m_data / "kygnb/defaults.xml");
  setReports({report(L"ground_level"), report(L"distance")});
  CReportDlg* page = openReportPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetList()->GetItemCount(), 0);
  page->onNotice(kGNBPageApply, 0, 0);
  EXPECT_EQ(reportIds(), (std::vector<std::wstring>{L"ground_level", L"distance"}));
}

}  // namespace
