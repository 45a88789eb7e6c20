// The array dialog's pages: validity, counts and values through tables, the colour of quantities,
// the question before a big array, settings kept from one run to the next.
#include <cmath>
#include <functional>

#include "arrays_fixture.h"
#include "dialogs/ArrayDlg.h"
#include "module/ArraysResources.h"

namespace arraystest {
namespace {

constexpr COLORREF kAuto = 0xFFFFFFFF;

class PagesTest : public ArraysTest {
 protected:
  // Runs the dialog with the check inside it, then cancels it.
  void withDialog(const std::function<void(CArrayDlg&)>& check) {
    bool ran = false;
    KyUiDriver::instance().setModalHook([&](CWnd& w) {
      if (auto* dlg = dynamic_cast<CArrayDlg*>(&w)) {
        ran = true;
        check(*dlg);
      }
    });
    dialog({"@press Cancel"});
    CArrayDlg dlg(nullptr);
    dlg.DoModal();
    KyUiDriver::instance().setModalHook(nullptr);
    EXPECT_TRUE(ran);
  }
  static void set(CArrayPage* page, int id, const wchar_t* text) { page->SetDlgItemText(id, text); }
};

TEST_F(PagesTest, RectangularAndStairsPagesJudgeTheirFields) {
  withDialog([](CArrayDlg& dlg) {
    TabRectangle* r = dlg.RectanglePage();
    EXPECT_FALSE(r->IsAllParamsDefined());  // 5, 1, 1 with zero steps
    struct Case {
      const wchar_t *nx, *ny, *nz, *dx, *dy, *dz;
      bool valid;
      int count;
    };
    const Case cases[] = {
        {L"5", L"1", L"1", L"10", L"0", L"0", true, 5},        {L"1", L"1", L"1", L"10", L"10", L"10", false, 1},
        {L"5", L"1", L"1", L"0.0001", L"0", L"0", false, 5},   {L"5", L"1", L"1", L"0.00011", L"0", L"0", true, 5},
        {L"-3", L"1", L"1", L"10", L"0", L"0", false, -3},     {L"2.5", L"2", L"1", L"10", L"10", L"0", false, 2},
        {L"3a", L"2", L"1", L"10", L"10", L"0", false, 2},     {L"", L"2", L"1", L"10", L"10", L"0", false, 2},
        {L"3", L"2", L"3", L"100", L"50", L"0", false, 18},    {L"3", L"2", L"1", L"100", L"50", L"x", false, 6},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.nx, c.nx + wcslen(c.nx)) + " " + std::string(c.dx, c.dx + wcslen(c.dx)));
      const wchar_t* texts[6] = {c.nx, c.ny, c.nz, c.dx, c.dy, c.dz};
      const int ids[6] = {IDC_RECT_NX, IDC_RECT_NY, IDC_RECT_NZ, IDC_STEP_X, IDC_STEP_Y, IDC_STEP_Z};
      for (int i = 0; i < 6; ++i) set(r, ids[i], texts[i]);
      EXPECT_EQ(r->IsAllParamsDefined(), c.valid);
      EXPECT_EQ(r->GetCount(), c.count);
    }
    // Quantities that are not all digits turn red; an empty one keeps the automatic colour.
    set(r, IDC_RECT_NX, L"-3");
    EXPECT_EQ(r->QuantityColour(IDC_RECT_NX), RGB(255, 0, 0));
    set(r, IDC_RECT_NX, L"");
    EXPECT_EQ(r->QuantityColour(IDC_RECT_NX), kAuto);
    set(r, IDC_RECT_NX, L"4");
    EXPECT_EQ(r->QuantityColour(IDC_RECT_NX), kAuto);

    TabStairs* s = dlg.StairsPage();
    EXPECT_FALSE(s->IsAllParamsDefined());
    set(s, IDC_STEP_Y, L"300");
    EXPECT_TRUE(s->IsAllParamsDefined());
    set(s, IDC_TRAJECTORY_QUANTITY, L"0");
    EXPECT_FALSE(s->IsAllParamsDefined());
    EXPECT_EQ(s->ApplyToBuilder(dlg.GetBuilder()), E_UNEXPECTED);
    EXPECT_EQ(s->ApplyToBuilder(nullptr), E_INVALIDARG);
  });
}

TEST_F(PagesTest, PolarPageModesCountsAndAngles) {
  withDialog([](CArrayDlg& dlg) {
    TabCircle* c = dlg.CirclePage();
    auto* modes = static_cast<CComboBox*>(c->GetDlgItem(IDC_POLAR_MODE));
    EXPECT_FALSE(c->IsAllParamsDefined());
    struct Case {
      int mode;
      const wchar_t *quantity, *step, *fill;
      bool valid;
      int count;
    };
    const Case cases[] = {
        {0, L"1", L"30", L"0", false, 0},   {0, L"2", L"30", L"0", true, 2},    {0, L"-4", L"30", L"0", false, 0},
        {1, L"6", L"0", L"0", false, 0},    {1, L"6", L"0", L"180", true, 6},   {2, L"", L"30", L"360", true, 12},
        {2, L"", L"30", L"100", true, 3},   {2, L"", L"30", L"-90", true, 3},   {2, L"", L"0", L"360", false, 0},
    };
    for (const Case& k : cases) {
      SCOPED_TRACE(k.mode);
      modes->SetCurSel(k.mode);
      c->OnModeChange();
      set(c, IDC_POLAR_QUANTITY, k.quantity);
      set(c, IDC_POLAR_STEP, k.step);
      set(c, IDC_POLAR_FILL, k.fill);
      EXPECT_EQ(c->IsAllParamsDefined(), k.valid);
      EXPECT_EQ(c->GetCount(), k.count);
    }
    // Mode 2 disables the quantity, mode 0 the fill angle.
    EXPECT_FALSE(c->GetDlgItem(IDC_POLAR_QUANTITY)->IsWindowEnabled());
    modes->SetCurSel(0);
    c->OnModeChange();
    EXPECT_FALSE(c->GetDlgItem(IDC_POLAR_FILL)->IsWindowEnabled());
    // 30 degrees reaches the builder in radians: the second copy is turned by 0.5235987755982988.
    set(c, IDC_POLAR_QUANTITY, L"2");
    set(c, IDC_POLAR_STEP, L"30");
    dlg.SetBasePoint(KyGePoint3d(0, 0, 0));
    ASSERT_EQ(c->ApplyToBuilder(dlg.GetBuilder()), S_OK);
    dlg.GetBuilder()->SetRotateCopies(true);
    ASSERT_EQ(c->ApplyToBuilder(dlg.GetBuilder()), S_OK);
    KyGeMatrix3dArray placements;
    dlg.GetBuilder()->GetPlacements(placements);
    ASSERT_EQ(placements.GetSize(), 2);
    const KyGePoint3d turned = placements[1] * KyGePoint3d(1, 0, 0);
    EXPECT_NEAR(std::atan2(turned.y, turned.x), 0.5235987755982988, 1e-15);
    // A stored mode outside 0-2 selects nothing: complete, no copies, no pattern.
    modes->SetCurSel(-1);
    EXPECT_TRUE(c->IsAllParamsDefined());
    EXPECT_EQ(c->GetCount(), 0);
    EXPECT_EQ(c->ApplyToBuilder(dlg.GetBuilder()), E_UNEXPECTED);
  });
}

TEST_F(PagesTest, TrajectoryPageModesAndEstimates) {
  withDialog([](CArrayDlg& dlg) {
    TabCurve* t = dlg.CurvePage();
    IKyArrayBuilder* b = dlg.GetBuilder();
    KyGePoint3d ends[2] = {{0, 0, 0}, {100, 0, 0}};
    const kyrPline3d path(ends, 2);
    EXPECT_TRUE(t->IsAllParamsDefined());
    EXPECT_EQ(t->GetCount(b, &path), 5);
    EXPECT_EQ(t->GetCount(nullptr, &path), 0);
    for (const wchar_t* bad : {L"0", L"-2"}) {
      set(t, IDC_TRAJECTORY_QUANTITY, bad);
      EXPECT_FALSE(t->IsAllParamsDefined());
    }
    t->CheckDlgButton(IDC_MODE_QUANTITY, BST_UNCHECKED);
    t->CheckDlgButton(IDC_MODE_STEP, BST_CHECKED);
    t->OnModeStep();
    EXPECT_FALSE(t->IsAllParamsDefined());
    set(t, IDC_TRAJECTORY_STEP, L"25");
    EXPECT_EQ(t->GetCount(b, &path), -4);
    set(t, IDC_TRAJECTORY_STEP, L"30");
    EXPECT_EQ(t->GetCount(b, &path), -3);
    t->CheckDlgButton(IDC_MODE_STEP, BST_UNCHECKED);
    t->CheckDlgButton(IDC_MODE_POINTS, BST_CHECKED);
    t->OnModeBasePoints();
    dlg.SetBasePoint(KyGePoint3d(0, 0, 0));
    t->m_endPoint = KyGePoint3d(0, 0, 0);
    EXPECT_FALSE(t->IsAllParamsDefined());
    t->m_endPoint = KyGePoint3d(40, 30, 0);
    EXPECT_EQ(t->GetCount(b, &path), -2);
    // Base points: "Rotate copies" and "Base point" of the dialog go off.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_ROTATE)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_BASE_POINT)->IsWindowEnabled());
  });
}

TEST_F(PagesTest, ChainedPicksOfTheBasePoints) {
  withDialog([this](CArrayDlg& dlg) {
    TabCurve* t = dlg.CurvePage();
    queue.point(KyGePoint3d(10, 0, 0));
    queue.point(KyGePoint3d(50, 30, 0));
    t->OnStartPoint();
    EXPECT_TRUE(dlg.GetBasePoint().isEqualTo(KyGePoint3d(10, 0, 0)));
    EXPECT_TRUE(t->m_endPoint.isEqualTo(KyGePoint3d(50, 30, 0)));
    EXPECT_TRUE(t->IsButtonChecked(IDS_START_POINT));
    EXPECT_TRUE(t->IsButtonChecked(IDS_END_POINT));
    EXPECT_EQ(t->CheckedMode(), TabCurve::kBasePoints);
    // A cancelled end-point pick leaves the end point and unchecks its button.
    queue.cancel();
    t->OnEndPoint();
    EXPECT_TRUE(t->m_endPoint.isEqualTo(KyGePoint3d(50, 30, 0)));
    EXPECT_FALSE(t->IsButtonChecked(IDS_END_POINT));
  });
}

TEST_F(PagesTest, OkStaysOffWithoutSourcesOrTrajectory) {
  const kyrWorkID source = circle(0, 0, 5);
  withDialog([&](CArrayDlg& dlg) {
    dlg.UpdateOkState();
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    dlg.Sources().Add(source);
    dlg.UpdateOkState();
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());  // the trajectory page without a trajectory
    KyGePoint3d ends[2] = {{0, 0, 0}, {100, 0, 0}};
    dlg.Trajectory() = kyrPline3d(ends, 2);
    dlg.UpdateOkState();
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(3)->IsWindowEnabled());
  });
}

TEST_F(PagesTest, TheQuestionBeforeABigArray) {
  std::vector<std::string> boxes;
  KyUiDriver::instance().setOutput([&](const std::string& text) { boxes.push_back(text); });
  const kyrWorkID source = circle(0, 0, 1);
  withDialog([&](CArrayDlg& dlg) {
    dlg.Sources().Add(source);
    auto* tab = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
    tab->SetCurSel(CArrayDlg::kTabRectangle);
    dlg.OnTabChanged();
    TabRectangle* r = dlg.RectanglePage();
    set(r, IDC_RECT_NX, L"10001");
    set(r, IDC_STEP_X, L"1");
    dialog({"@msgbox NO"});
    EXPECT_FALSE(dlg.MakeArray(true));
    EXPECT_EQ(ids().size(), 1u);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("(10001 copies)"), std::string::npos) << boxes.back();
    // 10000 asks nothing; three exclusions bring 10003 to 10000.
    boxes.clear();
    set(r, IDC_RECT_NX, L"10003");
    for (int32_t c : {0, 1, 2}) dlg.Excluded().Add(c);
    EXPECT_TRUE(dlg.ConfirmBigArray(10000));
    EXPECT_TRUE(dlg.MakeArray(true));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ids().size(), 10001u);
    // An estimate says "about".
    dialog({"@msgbox NO"});
    EXPECT_FALSE(dlg.ConfirmBigArray(-12000));
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("(about 12000 copies)"), std::string::npos) << boxes.back();
  });
}

TEST_F(PagesTest, SettingsOfTheLastRunComeBack) {
  withDialog([](CArrayDlg& dlg) {
    auto* cover = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COVER));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_HIDDEN_LINES)->IsWindowEnabled());
    cover->SetCurSel(2);
    dlg.OnSelChangeCover();
    EXPECT_TRUE(dlg.GetDlgItem(IDC_HIDDEN_LINES)->IsWindowEnabled());
    dlg.CheckDlgButton(IDC_ROTATE, BST_CHECKED);
    dlg.CheckDlgButton(IDC_ERASE_SOURCES, BST_CHECKED);
    auto* tab = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
    tab->SetCurSel(CArrayDlg::kTabRectangle);
    dlg.OnTabChanged();
    set(dlg.RectanglePage(), IDC_RECT_NX, L"3");
    set(dlg.RectanglePage(), IDC_STEP_X, L"100");
    set(dlg.CirclePage(), IDC_POLAR_FILL, L"270");
    dlg.CurvePage()->CheckDlgButton(IDC_MODE_QUANTITY, BST_UNCHECKED);
    dlg.CurvePage()->CheckDlgButton(IDC_MODE_POINTS, BST_CHECKED);
  });
  IKyrSettingsStore* store = gpKyContext->getSettingsSection(L"KyrnArrays");
  ASSERT_TRUE(store);
  store->SelectSection(L"KyrnArrays");
  uint32_t v = 0;
  ASSERT_EQ(store->ReadNumber(L"CoverMode", v), S_OK);
  EXPECT_EQ(v, 0x5002u);
  store->Release();
  withDialog([](CArrayDlg& dlg) {
    auto* cover = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COVER));
    EXPECT_EQ(cover->GetCurSel(), 2);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ROTATE), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ERASE_SOURCES), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_HIDDEN_LINES), BST_UNCHECKED);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_HIDDEN_LINES)->IsWindowEnabled());
    EXPECT_EQ(dlg.CurrentTab(), CArrayDlg::kTabRectangle);
    EXPECT_EQ(dlg.RectanglePage()->FieldText(IDC_RECT_NX), L"3");
    EXPECT_EQ(dlg.RectanglePage()->FieldText(IDC_STEP_X), L"100");
    EXPECT_EQ(dlg.CirclePage()->FieldText(IDC_POLAR_FILL), L"270");
    // Mode Base points comes back with the end point at the origin: the page is incomplete.
    EXPECT_EQ(dlg.CurvePage()->CheckedMode(), TabCurve::kBasePoints);
    EXPECT_FALSE(dlg.CurvePage()->IsAllParamsDefined());
  });
}

TEST_F(PagesTest, PreviewChangeRemovesTheCopiesAndExcludeByPicking) {
  const kyrWorkID source = circle(0, 0, 5);
  kyrWorkIDArray pickFirst;
  pickFirst.Add(source);
  gpKyObjManager->setSelection(pickFirst);
  // "<< Change" takes the preview copies away and comes back to the dialog, which is cancelled.
  dialog({"@select 7055 2", "@set 7076 4", "@set 7079 20", "@click 3", "@click 3", "@press Cancel"});
  {
    CArrayDlg dlg(nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(ids().size(), 1u);
  EXPECT_EQ(circleCentres(), (std::vector<std::pair<double, double>>{{0, 0}}));
  // "Exclude": the copy picked at 40,0 (copy 2) is left out of the final build.
  gpKyObjManager->setSelection(pickFirst);
  // The dialog opens with the last run's values (4 copies at 20).
  dialog({"@click 3", "@click 4", "@press OK"});
  bool picked = false;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    if (dynamic_cast<CArrayDlg*>(&w) || picked) return;
    // The preview is open: the copy at 40,0 is what the user picks.
    for (const kyrWorkID& id : ids()) {
      MComQIPtr<IKyCircle, &IID_IKyCircle> c(object(id).p);
      if (c && c->GetCenter().isEqualTo(KyGePoint3d(40, 0, 0))) {
        queue.clear();
        queue.pick(id, KyGePoint3d(45, 0, 0));
        queue.enter();
        picked = true;
      }
    }
  });
  {
    CArrayDlg dlg(nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_TRUE(picked);
  EXPECT_EQ(circleCentres(), (std::vector<std::pair<double, double>>{{0, 0}, {0, 0}, {20, 0}, {60, 0}}));
}

TEST_F(PagesTest, HelpOpensTheTopicOfThePage) {
  withDialog([](CArrayDlg& dlg) {
    HELPINFO info{};
    info.cbSize = sizeof(info);
    for (int tab = 0; tab < CArrayDlg::kTabs; ++tab) dlg.Page(tab)->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    auto* tabs = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
    tabs->SetCurSel(CArrayDlg::kTabStairs);
    dlg.OnHelpKey();
  });
  const std::vector<std::wstring> expected = {L"Help: KYR_HELP_CURVE_ARRAY_TAB", L"Help: KYR_HELP_POLAR_ARRAY_TAB",
                                              L"Help: KYR_HELP_RECHT_ARRAY_TAB", L"Help: KYR_HELP_STAIRS_ARRAY_TAB",
                                              L"Help: KYR_HELP_STAIRS_ARRAY_TAB"};
  EXPECT_EQ(printed(), expected);
}

}  // namespace
}  // namespace arraystest
