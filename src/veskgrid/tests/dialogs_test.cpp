// The construction lines' dialogs driven as a user drives them, and the line's menu grips.
#include <gtest/gtest.h>

#include "dialogs/CLineCreateDlg.h"
#include "dialogs/CommonAxisDlg.h"
#include "dialogs/GridToolBars.h"
#include "kyrrt/KyrSettingsStore.h"
#include "dialogs/NameDialogs.h"
#include "dialogs/SimilarLineDlg.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_driver.h"
#include "lines/AcDbCLineOrient.h"
#include "tests/cline_fixture.h"

namespace {
class GridDialogTest : public CLineTest {
 protected:
  void SetUp() override {
    CLineTest::SetUp();
    ASSERT_EQ(RegisterCLineOrientClass(), S_OK);
  }
  void TearDown() override {
    KyUiDriver::instance().setModalHook(nullptr);
    CLineTest::TearDown();
  }
  static void answer(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  // The line's grips, and among them its actions grip (null without one).
  static KyGripData* actionsGrip(AcDbConstructionLine* line, KyGripDataArray& grips) {
    if (FAILED(line->getGrips(grips, 1.0, 0, {0, 0, 1}, 0))) return nullptr;
    for (KyGripData* g : grips)
      if (g->m_sTooltip == L"Actions") return g;
    return nullptr;
  }
  AcDbCLineOrient* newPointer() {
    IKyObject* object = make(IID_IVeskEntityCLOrient);
    return dynamic_cast<AcDbCLineOrient*>(face<IVeskEntityCLOrient>(object, IID_IVeskEntityCLOrient));
  }
};
}  // namespace

TEST_F(GridDialogTest, NextMarkerDlgClosesAfterTheThirdName) {
  AcDbConstructionLine* line = newLine();
  CString proposed;
  KyUiDriver::instance().setModalHook([&](CWnd& w) { w.GetDlgItemText(IDC_MARKER_NAME, proposed); });
  // An empty name keeps the dialog open; the proposed names are then taken one after the other.
  answer({"@set 2193 \"\"", "@press OK", "@set 2193 2", "@press OK", "@press OK"});
  EXPECT_EQ(RunNextMarkerDlg(line), IDOK);
  EXPECT_EQ(proposed, CString(L"2"));
  ASSERT_EQ(line->getMarkersCount(), 3);
  EXPECT_EQ(line->getMarker(1).str(), L"2");
  EXPECT_EQ(line->getMarker(2).str(), L"3");
  KyUiDriver::instance().clear();
}

TEST_F(GridDialogTest, RenameDialogModes) {
  CLineRenameDlg dlg;
  dlg.SetRenameMode(rename_mode_dec);
  dlg.SetName(KyrStringW(L"B"));
  UINT checked = 9;
  KyUiDriver::instance().setModalHook([&](CWnd& w) { checked = static_cast<CDialog&>(w).IsDlgButtonChecked(IDC_ASCENDING); });
  answer({"@check 2114 1", "@set 2110 K", "@press OK"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(checked, UINT(BST_UNCHECKED));
  EXPECT_EQ(dlg.GetRenameMode(), rename_mode_inc);
  EXPECT_EQ(dlg.GetName().str(), L"K");
}

TEST_F(GridDialogTest, IndexButtonAppendsTheLetterToTheTypedName) {
  CLineRenameDlg dlg;
  answer({"@set 2110 12", "@click 32788", "@press OK"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetName().str(), L"12\u0441");
}

TEST_F(GridDialogTest, OrientDialogAutonameOnLinkedAndFreePointers) {
  AcDbConstructionLine* line = newLine();
  line->SetAxisName(L"B");
  AcDbCLineOrient* linked = newPointer();
  ASSERT_TRUE(linked->SetCLine(line));
  const KyrStringW automatic = linked->GetName();
  {
    CAxisOrientDlg dlg(linked);
    // The name edit is disabled while "Autoname" is checked: unchecked, typed into, checked again.
    answer({"@check 2234 0", "@set 2170 Q", "@check 2234 1", "@press OK"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_TRUE(linked->IsAutoName());
  EXPECT_EQ(KyrStringW(linked->GetName()), automatic);

  AcDbCLineOrient* free = newPointer();
  {
    CAxisOrientDlg dlg(free);
    answer({"@set 2170 Q", "@check 2234 1", "@press OK"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_FALSE(free->IsAutoName());
  EXPECT_EQ(std::wstring(free->GetName()), L"Q");
}

TEST_F(GridDialogTest, HelpToolBarLeavesOutGostUnderItsProductFlag) {
  CLineRenameDlg dlg;
  int withGost = -1;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    auto& d = static_cast<GridNameDialog&>(static_cast<CDialog&>(w));
    withGost = d.HelpToolBar().FindButton(kGridCmdGost) != nullptr;
  });
  answer({"@press Cancel"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(withGost, gpKyContext && (gpKyContext->getProductFlags() & kyProductNoGost) ? 0 : 1);
}

TEST_F(GridDialogTest, ActionsGripAddsALinkedPointer) {
  AcDbConstructionLine* line = newLine();
  line->SetAxisName(L"1");
  KyGripDataArray grips;
  KyGripData* actions = actionsGrip(line, grips);
  ASSERT_TRUE(actions);
  KyContextMenuItemArray items;
  ASSERT_EQ(actions->GetMenu(items), S_OK);
  ASSERT_EQ(items.GetSize(), 2);
  ASSERT_EQ(actions->OnCommand(2), S_OK);
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  ASSERT_EQ(ids.GetSize(), 2);
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[1]), false);
  auto* pointer = dynamic_cast<AcDbCLineOrient*>(face<IVeskEntityCLOrient>(object.p, IID_IVeskEntityCLOrient));
  ASSERT_TRUE(pointer);
  EXPECT_EQ(pointer->GetLinkID(), line->ID());
  EXPECT_EQ(std::wstring(pointer->GetName()), L"2");
  EXPECT_FALSE(pointer->IsAutoName());
  // Registered on the line once in the drawing: erasing the line frees it.
  gpKyObjManager->eraseObject(line->ID());
  gpKyObjManager->updateAll();
  EXPECT_TRUE(pointer->GetLinkID().IsNull());
  kyrDeleteGrips(grips);
}

namespace {
// The creation dialog open without a modal loop, its settings section set first.
class CreateDialogTest : public GridDialogTest {
 protected:
  void settings(uint32_t stationing, uint32_t type) {
    IKyrSettingsStore* store = gpKyContext->getSettingsSection(L"AxisCreateDialog");
    ASSERT_TRUE(store);
    store->WriteNumber(L"BuildStationing", stationing);
    store->WriteNumber(L"StationingType", type);
    store->Release();
  }
  static int height(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r.Height();
  }
};
}  // namespace

TEST_F(CreateDialogTest, StationingShowsAndHidesItsControls) {
  settings(0, 0);
  CLineCreateDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_CLINE_CREATE));
  dlg.ShowWindow(SW_SHOW);
  const int shortHeight = height(dlg);
  EXPECT_FALSE(dlg.GetDlgItem(IDC_STATION_OFFSET)->IsWindowVisible());
  CString prefix;
  dlg.GetDlgItemText(IDC_STATION_PREFIX, prefix);
  EXPECT_EQ(prefix, CString(L"KM")) << "a stored type 0 is kilometres";
  CRect group;
  dlg.GetDlgItem(IDC_STATION_GROUP)->GetWindowRect(&group);
  dlg.CheckDlgButton(IDC_STATIONING, BST_CHECKED);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STATIONING, BN_CLICKED), 0);
  EXPECT_EQ(height(dlg), shortHeight + group.Height() + 10);
  EXPECT_TRUE(dlg.GetDlgItem(IDC_STATION_OFFSET)->IsWindowVisible());
  dlg.CheckDlgButton(IDC_STATIONING, BST_UNCHECKED);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STATIONING, BN_CLICKED), 0);
  EXPECT_EQ(height(dlg), shortHeight);
  dlg.DestroyWindow();
}

TEST_F(CreateDialogTest, AnOffsetOfAWholePicketKeepsTheDialogOpen) {
  settings(1, 1);
  CLineCreateDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_CLINE_CREATE));
  dlg.ShowWindow(SW_SHOW);
  CString offset;
  dlg.GetDlgItemText(IDC_STATION_OFFSET, offset);
  EXPECT_EQ(offset.GetLength(), 6) << "pickets: width 6";
  dlg.SetDlgItemText(IDC_PICKET_LENGTH, L"100");
  dlg.SetDlgItemText(IDC_STATION_OFFSET, L"100");
  ASSERT_TRUE(dlg.IsWindowVisible());
  dlg.OnOK();
  EXPECT_TRUE(dlg.IsWindowVisible()) << "stays open";
  auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(IDC_STATION_OFFSET));
  EXPECT_EQ(CWnd::GetFocus(), edit);
  int start = -1, end = -1;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);
  dlg.SetDlgItemText(IDC_STATION_OFFSET, L"99,999");
  dlg.SetDlgItemText(IDC_AXIS_NAME, L"\u0410");
  dlg.OnOK();
  EXPECT_DOUBLE_EQ(dlg.GetStationingOffset(), 99.999);
  EXPECT_DOUBLE_EQ(dlg.GetPicketLength(), 100.0);
  EXPECT_EQ(dlg.GetName().str(), L"\u0410");
  EXPECT_TRUE(dlg.GetBuildStationing());
  EXPECT_EQ(dlg.GetStationingType(), 0);
  dlg.DestroyWindow();
}

namespace {
struct CopySink : SimilarLineDlgSink {
  int modeChanges = 0, applies = 0;
  void OnModeChanged() override { ++modeChanges; }
  void OnApply() override { ++applies; }
};
}  // namespace

TEST_F(GridDialogTest, SimilarLineDlgStaysOpenForCopyAfterCopy) {
  CopySink sink;
  SimilarLineDlg dlg(&sink);
  dlg.SetMode(SimilarLineDlg::mode_arc);
  dlg.SetValue(1500);
  bool shown = true;
  CString step;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    shown = static_cast<SimilarLineDlg&>(static_cast<CDialog&>(w)).IsModeButtonShown();
    w.GetDlgItemText(IDC_COPY_STEP, step);
    w.SendMessage(WM_COMMAND, kGridCmdDistanceAngle, 0);  // ignored for a curved axis
  });
  answer({"@set 2112 12x", "@press OK", "@set 2112 \"\"", "@set 2109 B", "@press OK", "@press Cancel"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(shown);
  EXPECT_EQ(step, CString(L"1500.00"));
  EXPECT_EQ(dlg.GetMode(), SimilarLineDlg::mode_arc);
  EXPECT_EQ(sink.modeChanges, 0);
  EXPECT_EQ(sink.applies, 1) << "the step with a letter is refused, the empty one taken as 0";
  EXPECT_EQ(dlg.GetValue(), 0.0);
  EXPECT_EQ(dlg.GetName().str(), L"B");
}

TEST_F(GridDialogTest, AxisDialogRowsAndAddRowAbove) {
  AcDbConstructionLine* line = newLine();
  KyrStringWList names;
  names.Add(KyrStringW(L"A"));
  names.Add(KyrStringW(L"C"));
  ASSERT_TRUE(line->setNamingType(chunk_naming_type_any) && line->setMarkers(names));
  CCommonAxisDlg dlg(line);
  std::vector<std::wstring> rows;
  KyUiDriver::instance().setModalHook([&](CWnd&) {
    for (int r = 0; r < dlg.Grid().GetRowCount(); ++r) rows.push_back(dlg.Grid().GetItemText(r, 0).GetString());
  });
  answer({"@row 2002 2:0", "@menu 1029", "@set 2002 4:0 D", "@press OK"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"Marker name", L"A", L"C", L""}));
  const KyrStringWList after = line->getMarkers();
  ASSERT_EQ(after.GetCount(), 4);
  EXPECT_EQ(after[1].str(), L"B") << "the name before \"C\", above it";
  EXPECT_EQ(after[2].str(), L"C");
  EXPECT_EQ(after[3].str(), L"D") << "typed into the last row";
}

TEST_F(GridDialogTest, AxisDialogPageSwitchesAndEnter) {
  AcDbConstructionLine* line = newLine();
  CCommonAxisDlg dlg(line);
  bool othersEnabled = true;
  KyUiDriver::instance().setModalHook([&](CWnd&) {
    CAxisPropertyDlg* page = dlg.Page();
    ASSERT_TRUE(page);
    page->CheckDlgButton(IDC_L_HIDE_MARKER, BST_CHECKED);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L_HIDE_MARKER, BN_CLICKED), 0);
    othersEnabled = false;
    for (UINT id : {IDC_L_MOVE_MARKER, IDC_L_TWO_SIDE, IDC_L_HIDE_AXIS})
      othersEnabled = othersEnabled || page->GetDlgItem(id)->IsWindowEnabled();
    page->SendMessage(WM_COMMAND, IDOK, 0);  // Enter in the page
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_FALSE(othersEnabled);
  EXPECT_TRUE(line->isMarkerHidden());
  EXPECT_TRUE(line->isStartMarkerHidden());
}

TEST_F(GridDialogTest, ActionsGripAddsMarkersThroughItsDialog) {
  AcDbConstructionLine* line = newLine();
  KyGripDataArray grips;
  KyGripData* actions = actionsGrip(line, grips);
  ASSERT_TRUE(actions);
  answer({"@press OK", "@press Cancel"});
  ASSERT_EQ(actions->OnCommand(1), S_OK);
  ASSERT_EQ(line->getMarkersCount(), 2) << "one name taken, then Cancel";
  EXPECT_EQ(line->getMarker(1).str(), L"2");
  EXPECT_EQ(actions->OnCommand(9), E_FAIL);
  kyrDeleteGrips(grips);
}
