// The drilling property dialog: the grid's edit opens it on "Grid", the script edits the axis table
// and closes it, the grid takes the normalised axes; its page protocol, the hosted form and the
// controller's choice of grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/CContainerDlg.h"
#include "dialogs/CGridTableDlg.h"
#include "gnb_fixture.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyPPRSheet.h"

namespace {

class SheetTest : public GNBTest {
 protected:
  void TearDown() override {
    KyUiDriver::instance().setModalHook(nullptr);
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
    kyrResetSheetHosts();
    GNBTest::TearDown();
  }
  static void queue(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(line), S_OK) << line;
  }
  static bool contains(const std::vector<std::wstring>& all, const wchar_t* text) {
    return std::find(all.begin(), all.end(), std::wstring(text)) != all.end();
  }
  static KyGNBAxisParams axisOf(IKyGNBGrid* g, int index) {
    KyGNBAxisParams a;
    g->GetAxis(a, index);
    return a;
  }
};

// A page that records the codes the container sends it.
class RecordingPage : public IKyWindow {
 public:
  KyUiWindow* GetWindowHandle() override { return nullptr; }
  HRESULT onNotice(int code, INT_PTR argument, INT_PTR) override {
    codes.push_back(code * 100 + int(argument));
    return S_OK;
  }
  KyrStringW getText() override { return KyrStringW(); }
  kyrWorkID getObjectId() override { return kyrWorkID(); }
  std::vector<int> codes;
};

TEST_F(SheetTest, TheGridsEditOpensTheSheetOnGridAndTheScriptEditsTheAxes) {
  IKyObject* o = makeGrid();
  IKyGNBGrid* g = gridOf(o);
  std::wstring firstTab;
  KyUiDriver::instance().setModalHook([&](CWnd& window) {
    auto* container = dynamic_cast<CContainerDlg*>(&window);
    ASSERT_NE(container, nullptr);
    firstTab = container->GetPageTitle(container->GetCurrentPage()).c_str();
  });
  queue({"@dialog 4069", "@set 3002 0:1 5", "@set 3002 0:2 3", "@set 3002 0:3 0.12345", "@set 3002 0:4 1,5",
         "@set 3002 1:4 12", "@check 3002 0 2:8", "@set 3002 2:1 2", "@set 3025 100", "@press OK"});
  ASSERT_EQ(face<IKyEntity>(o, IID_IKyEntity)->onEdit(KyGePoint3d(), 0), S_OK);
  EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
  EXPECT_EQ(firstTab, L"Grid");
  const KyGNBAxisParams x = axisOf(g, kGNBAxisX);
  EXPECT_EQ(x.from, 5.0);
  EXPECT_EQ(x.to, 6.0) << "from 5 to 3 gives 6";
  EXPECT_EQ(x.step, 0.5) << "0.12345 gives 0.5";
  EXPECT_EQ(x.labelStep, 1.5) << "\"1,5\" reads 1.5";
  EXPECT_EQ(axisOf(g, kGNBAxisH).labelStep, 10.0) << "at most ten steps";
  EXPECT_FALSE(axisOf(g, kGNBAxisY).showLines);
  EXPECT_EQ(axisOf(g, kGNBAxisY).from, -2.0) << "from 2 to 2 has no span and is refused";
  KyGePoint3d offset;
  g->GetOriginOffset(offset);
  EXPECT_EQ(offset, KyGePoint3d(100, 0, 0)) << "closing applies the offset";
  EXPECT_TRUE(contains(labels(o), L"5.0")) << "drawn with the new axes";
  EXPECT_FALSE(contains(labels(o), L"60.0"));
}

TEST_F(SheetTest, EveryWayOfClosingAppliesAndANoGridEditOpensNothing) {
  IKyObject* o = makeGrid();
  for (const char* close : {"@press Cancel", "@press OK"}) {
    queue({"@set 3025 7", close});
    face<IKyEntity>(o, IID_IKyEntity)->onEdit(KyGePoint3d(), 0);
    KyGePoint3d offset;
    gridOf(o)->GetOriginOffset(offset);
    EXPECT_EQ(offset.x, 7.0) << close;
    gridOf(o)->SetOriginOffset(KyGePoint3d());
  }
  CKyGNBEditManager editor;
  GNBTestObject* line = makeLinked(4, 1, o);
  editor.SetObject(line->ID());
  EXPECT_EQ(editor.GetGrid(), nullptr) << "utility lines give no grid to the controller";
  EXPECT_TRUE(editor.GetCurrentObject().IsNull());
  KyJournal::instance().clear();
  editor.Edit(IID_IKyGNBUtilityLines, line->ID());
  bool told = false;
  for (const KyJournalEntry& e : KyJournal::instance().entries())
    told = told || e.text.find(L"HDD Grid not found") != std::wstring::npos;
  EXPECT_TRUE(told);
  GNBTestObject* profile = makeLinked(2, 1, o);
  editor.SetObject(profile->ID());
  EXPECT_NE(editor.GetGrid(), nullptr) << "a profile leads to its grid";
  EXPECT_EQ(editor.CreatePage(IID_IKyGNBTrace), nullptr);
  IKyWindow* page = editor.CreatePage(IID_IKyGNBGrid);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->GetHwnd(), nullptr);
  page->Release();
  EXPECT_EQ(GNBFirstPage(IID_KyGNBReportTable), 4);
  EXPECT_EQ(GNBFirstPage(GUID{}), 0);
}

TEST_F(SheetTest, TheContainerHoldsNinePagesAndSendsTheProtocolCodes) {
  CContainerDlg container;
  std::vector<RecordingPage*> pages;
  for (int i = 0; i < 10; ++i) {
    auto* page = new RecordingPage;
    EXPECT_EQ(container.AddPage(page, L"p"), i < 9) << i;
    if (i < 9) pages.push_back(page);
    page->Release();
  }
  EXPECT_EQ(container.GetPageCount(), 9);
  container.Apply(nullptr);
  container.Relayout();
  EXPECT_EQ(pages[8]->codes, (std::vector<int>{200, 401}));
}

TEST_F(SheetTest, TheHostedSheetIsBuiltOnceAndFollowsTheSelectedGrid) {
  IKyObject* first = makeGrid();
  IKyObject* second = makeGrid();
  CKyGNBEditManager editor;
  editor.SetObject(first->ID());
  editor.ShowInHost();
  CContainerDlg* sheet = editor.GetHostedSheet();
  ASSERT_NE(sheet, nullptr);
  editor.ShowInHost();
  EXPECT_EQ(editor.GetHostedSheet(), sheet) << "built once";
  IKyDocument* doc = gpKyDocManager->getActiveDoc();
  const std::vector<KyPPRHostCall> calls = kyrSheetHostCalls(doc);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].what, L"begin");
  EXPECT_EQ(calls[0].kind, 3);
  EXPECT_EQ(calls[1].title, L"Grid");
  EXPECT_EQ(calls[1].kind, 2);
  EXPECT_EQ(calls[4].sheet, sheet) << "handed to the host again";

  ASSERT_TRUE(sheet->CreateInHost(nullptr));
  EXPECT_TRUE(sheet->IsHosted());
  auto* page = dynamic_cast<CGridTableDlg*>(sheet->GetPage(0));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetList(), nullptr);
  EXPECT_EQ(page->GetList()->GetItemCount(), 3);

  // The host selects an object of the same grid (nothing changes), then the second grid.
  auto guidOf = [](IKyObject* o) { return GNBFace<IKyDbObject>(o, IID_IKyDbObject)->getGUID(); };
  sheet->FollowSelection(kyrGetDocumentWindowHost(doc), guidOf(first));
  EXPECT_EQ(editor.GetGridObject(), first);
  gridOf(second)->SetProperty(L"X_To", KYRVariant(30.0));
  sheet->FollowSelection(kyrGetDocumentWindowHost(doc), guidOf(second));
  EXPECT_EQ(editor.GetGridObject(), second);
  EXPECT_EQ(page->GetList()->GetItemText(page->GetList()->GetItem(0), CGridTableDlg::kTo), L"30") << "reloaded";
  sheet->FollowSelection(kyrGetDocumentWindowHost(doc), GUID{});
  EXPECT_EQ(editor.GetGrid(), nullptr);
  EXPECT_EQ(page->GetList()->GetItemCount(), 0);
}

}  // namespace

namespace {

bool journalHas(const std::wstring& fragment) {
  for (const KyJournalEntry& e : KyJournal::instance().entries())
    if (e.text.find(fragment) != std::wstring::npos) return true;
  return false;
}

TEST_F(SheetTest, OptionsAndHelpReachTheVisiblePageAndTheWindowKeepsItsSize) {
  IKyObject* o = makeGrid();
  SIZE minimum{};
  KyUiDriver::instance().setModalHook([&](CWnd& window) {
    auto* container = dynamic_cast<CContainerDlg*>(&window);
    ASSERT_NE(container, nullptr);
    container->SendMessage(WM_COMMAND, ID_GNB_OPTIONS);
    HELPINFO info{};
    container->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    MINMAXINFO track{};
    container->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&track));
    minimum = SIZE{track.ptMinTrackSize.x, track.ptMinTrackSize.y};
  });
  KyJournal::instance().clear();
  face<IKyEntity>(o, IID_IKyEntity)->onEdit(KyGePoint3d(), 0);
  EXPECT_TRUE(journalHas(L"OpenParamDialog GNB_GRID"));
  EXPECT_TRUE(journalHas(L"KYR_HELP_GNB_GRID"));
  EXPECT_GE(minimum.cx, CContainerDlg::kMinWidth);
  EXPECT_GE(minimum.cy, CContainerDlg::kMinHeight);
}

TEST_F(SheetTest, TheControllerIsMadeByClassId) {
  IKyObject* grid = makeGrid();
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(IID_IKyGNBEditController, 0), false);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->isKindOf(IID_IKyGNBEditController));
  auto* controller = dynamic_cast<IKyGNBEditController*>(made.p);
  ASSERT_NE(controller, nullptr);
  controller->SetObject(grid->ID());
  IKyWindow* page = controller->CreatePage(IID_IKyGNBGrid);
  ASSERT_NE(page, nullptr);
  auto* table = dynamic_cast<CGridTableDlg*>(page);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetList()->GetItemCount(), 3) << "the page shows the controller's grid";
  CxTreeListCtrl* list = table->GetList();
  ASSERT_TRUE(list->EditCell(list->GetItem(0), CGridTableDlg::kStep, L"2"));
  ASSERT_TRUE(list->EditCell(list->GetItem(0), CGridTableDlg::kLabelStep, L"8"));
  EXPECT_EQ(list->GetInPlaceChoices(), (std::vector<std::wstring>{L"2", L"4", L"8", L"10", L"20"}));
  EXPECT_EQ(list->GetItemText(list->GetItem(0), CGridTableDlg::kLabelStep), L"8");
  ASSERT_TRUE(list->ClickCheck(list->GetItem(1), CGridTableDlg::kAxisShown, TL_UNCHECKED));
  KyGNBAxisParams h;
  gridOf(grid)->GetAxis(h, kGNBAxisH);
  EXPECT_FALSE(h.showAxis);
  page->Release();
}

}  // namespace
