// The editor dialog, created hidden or run through script lines as a user would.
#include <gtest/gtest.h>

#include "dialogs/ReqeditDlg.h"
#include "editor/ReqStrings.h"
#include "kyrnctl/IKyDimensions.h"
#include "kyrrt/KyrModules.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"
#include "testsupport/KyDocumentTest.h"

namespace {
// Switches the product kind for a test and back.
class ProductKind {
 public:
  explicit ProductKind(DWORD kind) : m_kind(gpKyContext->GetProductKind()), m_flags(gpKyContext->GetProductFlags()) {
    kyrContextSetProduct(kind, m_flags);
  }
  ~ProductKind() { kyrContextSetProduct(m_kind, m_flags); }

 private:
  DWORD m_kind, m_flags;
};

std::vector<UINT> barCommands(const CxToolBar& bar) {
  std::vector<UINT> ids;
  for (int i = 0; i < bar.GetButtonCount(); ++i) ids.push_back(bar.GetButton(i)->command);
  return ids;
}

std::wstring menuText(CMenu* menu, UINT id) {
  CString s;
  menu->GetMenuString(id, s, MF_BYCOMMAND);
  return std::wstring(static_cast<const wchar_t*>(s));
}

void answer(const std::vector<const char*>& lines) {
  for (const char* l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l), S_OK) << l;
}

class ReqeditDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearMessageBoxes();
  }
  void TearDown() override { KyUiDriver::instance().clear(); }
};
}  // namespace

// Without the position and view flags their commands are neither in the menu nor on the bar, and the
// bar ends without a separator; without 0x1000 "Place" is disabled; an empty text opens as one item.
TEST_F(ReqeditDlgTest, BarsAndMenuFollowTheFlags) {
  ProductKind kind(0);
  ReqeditDlg dlg;
  dlg.m_editor.m_flags = 0x80 | 0x20 | 0x40 | 0x200;
  ASSERT_TRUE(dlg.CreateHidden());
  EXPECT_FALSE(dlg.IsWindowVisible());
  const std::vector<UINT> bar = {57600, 57601, 57604, 0, 32812, 32813, 0, 32814, 32815, 0,
                                 32816, 32817, 0,     32803, 32804, 32806, 32811, 32945};
  EXPECT_EQ(barCommands(dlg.m_mainBar), bar);
  EXPECT_EQ(dlg.m_menuBar.GetMenuItemCount(), 4);
  CMenu* edit = dlg.m_menuBar.GetSubMenu(1);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(menuText(edit, 32807).empty());
  EXPECT_TRUE(menuText(edit, 32809).empty());
  EXPECT_EQ(menuText(edit, 32806), L"Insert tolerance");
  EXPECT_FALSE(dlg.GetDlgItem(IDC_REQEDIT_PLACE)->IsWindowEnabled());
  CString caption;
  dlg.GetWindowText(caption);
  EXPECT_EQ(caption, CString(L"Technical conditions"));
  EXPECT_EQ(dlg.m_editor.Text(), L"1. ");
  dlg.m_editor.SetLineSpacing(40);
  dlg.SendMessage(WM_COMMAND, 57600, 0);  // "Clear": one item in the default spacing, single here
  EXPECT_EQ(dlg.m_editor.Text(), L"1. ");
  EXPECT_EQ(dlg.m_editor.GetLineSpacing(), 20);
  EXPECT_EQ(CReqedit::ToolTipText(32809), L"Insert view/profile/section");
  EXPECT_TRUE(CReqedit::ToolTipText(9302).empty());
}

// Under product kind 2 there is no View menu, "Insert position" is gone from menu and bar and the view
// command takes its shorter name.
TEST_F(ReqeditDlgTest, ProductKindTwo) {
  ProductKind kind(kyProductThisSystem);
  ReqeditDlg dlg;
  dlg.m_editor.m_flags = 0x08 | 0x10 | 0x1000;
  dlg.SetCaption(L"Notes", 1);
  ASSERT_TRUE(dlg.CreateHidden());
  EXPECT_EQ(dlg.m_menuBar.GetMenuItemCount(), 3);
  EXPECT_EQ(dlg.m_mainBar.FindButton(32807), nullptr);
  EXPECT_NE(dlg.m_mainBar.FindButton(32809), nullptr);
  CMenu* edit = dlg.m_menuBar.GetSubMenu(1);
  EXPECT_TRUE(menuText(edit, 32807).empty());
  EXPECT_EQ(menuText(edit, 32809), L"Insert view/profile");
  EXPECT_EQ(CReqedit::ToolTipText(32809), L"Insert view/profile");
  EXPECT_EQ(dlg.m_mainBar.GetToolTipText(32809), CString(L"Insert view/profile"));
  EXPECT_EQ(dlg.m_mainBar.GetToolTipText(32812), CString(L"Add technical condition"));
  // No notebook module here: it says so and answers -1.
  answer({"@msgbox ok"});
  EXPECT_EQ(dlg.RunNotebook(), -1);
  EXPECT_TRUE(dlg.GetDlgItem(IDC_REQEDIT_PLACE)->IsWindowEnabled());
  CString caption;
  dlg.GetWindowText(caption);
  EXPECT_EQ(caption, CString(L"Notes"));
}

// The bar's move buttons run in the editor; "OK" reads the text back with the caret's item.
TEST_F(ReqeditDlgTest, RunByScript) {
  KyUiResourceScope scope(kReqeditorModule);
  {
    ReqeditDlg dlg;
    dlg.SetText(L"1. first\r2. second\r3. third", 0, nullptr);
    dlg.SelectedItem = 1;
    answer({"@click 32815", "@click 32814", "@press OK"});  // up on item 1 stays, then down
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.Result, 1);
    EXPECT_EQ(dlg.SelectedItem, 2);
    EXPECT_NE(std::wstring(dlg.Text).find(L"second"), std::wstring::npos);
    EXPECT_LT(std::wstring(dlg.Text).find(L"second"), std::wstring(dlg.Text).find(L"first"));
  }
  {
    ReqeditDlg dlg;
    dlg.m_editor.m_flags = 0x1000;
    dlg.SetText(L"1. only", 0, nullptr);
    answer({"@click 12015"});
    dlg.DoModal();
    EXPECT_EQ(dlg.Result, 0);
    EXPECT_NE(std::wstring(dlg.Text).find(L"only"), std::wstring::npos);
  }
}

// The close box on an unchanged text does not ask and ends as "Cancel"; on a changed one it asks, and
// "Cancel" there keeps the dialog open.
TEST_F(ReqeditDlgTest, ClosingAsksOnlyAfterChanges) {
  ReqeditDlg dlg;
  dlg.SetText(L"1. first", 0, nullptr);
  ASSERT_TRUE(dlg.CreateHidden());
  dlg.SendMessage(WM_COMMAND, 57602, 0);
  EXPECT_EQ(dlg.Result, 2);
  EXPECT_TRUE(KyUiDriver::instance().messageBoxes().empty());

  ReqeditDlg changed;
  changed.SetText(L"1. first", 0, nullptr);
  ASSERT_TRUE(changed.CreateHidden());
  changed.m_editor.SetModify(TRUE);
  answer({"@msgbox cancel"});
  changed.SendMessage(WM_COMMAND, 57602, 0);
  EXPECT_EQ(changed.Result, 2);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), 1u);
  answer({"@msgbox yes"});
  changed.SendMessage(WM_COMMAND, 57602, 0);
  EXPECT_EQ(changed.Result, 1);
}

// All items cut in one editor dialog are pasted into a second one, numbered on.
TEST_F(ReqeditDlgTest, ItemsCutInOnePastedInAnother) {
  ReqeditDlg first, second;
  first.SetText(L"1. alpha\r2. beta", 0, nullptr);
  second.SetText(L"1. gamma", 0, nullptr);
  ASSERT_TRUE(first.CreateHidden());
  ASSERT_TRUE(second.CreateHidden());
  EXPECT_EQ(first.m_editor.Text(), L"1. alpha\r2. beta");
  EXPECT_EQ(second.m_editor.Text(), L"1. gamma");
  first.m_editor.SetSel(0, -1);
  first.SendMessage(WM_COMMAND, 40121, 0);
  EXPECT_EQ(first.m_editor.Text().find(L"alpha"), std::wstring::npos);
  second.m_editor.SetSel(3, 3);
  second.SendMessage(WM_COMMAND, 40122, 0);
  EXPECT_EQ(second.m_editor.Text(), L"1. gamma\r2. alpha\r3. beta");
}

namespace {
// The fits picker: it sees the dimension of 10 it was given and leaves H7 with its deviations; it
// keeps a reference so the test can see the caller let go of the dimension.
IKyObject* g_fitsDimension = nullptr;
HRESULT fitsPicked(IKyObject* object, CWnd*) {
  void* face = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyDimension, &face))) return E_FAIL;
  auto* dim = static_cast<IKyDimension*>(face);
  double value = 0;
  dim->getMeasurement(value);
  const bool given = value == 10.0 && std::wstring(dim->getText()) == L"10";
  dim->setFit(L"H", 7);
  dim->setToleranceText(L"+0.021/0");
  g_fitsDimension = object;  // keeps the reference of the face
  return given ? S_OK : E_FAIL;
}
HRESULT fitsCancelled(IKyObject* object, CWnd*) {
  object->AddRef();
  g_fitsDimension = object;
  return S_FALSE;
}
KyrStringW degreePicked(HWND, const wchar_t* help, const wchar_t*, bool, int, int) {
  return std::wstring(help) == L"KYR_HELP_TT" ? KyrStringW(L"\u00B0") : KyrStringW();
}
}  // namespace

// A fraction typed in its dialog and a symbol from the symbol module go in at the caret; without the symbol module nothing is inserted.
TEST_F(ReqeditDlgTest, InsertsFractionToleranceAndSymbol) {
  ReqeditDlg dlg;
  dlg.m_editor.m_flags = 0x80 | 0x40 | 0x200;
  dlg.SetText(L"1. Fit ", 0, nullptr);
  ASSERT_TRUE(dlg.CreateHidden());
  auto end = [&] {
    const long n = long(dlg.m_editor.Text().size());
    dlg.m_editor.SetSel(n, n);
  };
  end();
  answer({"@set 12054 H7", "@set 12057 h6", "@press OK"});
  dlg.SendMessage(WM_COMMAND, 32804, 0);
  std::wstring t = dlg.m_editor.Text();
  EXPECT_NE(t.find(L"H7"), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"h6"), std::wstring::npos) << t;


  end();
  const std::wstring before = dlg.m_editor.Text();
  dlg.SendMessage(WM_COMMAND, 32803, 0);
  EXPECT_EQ(dlg.m_editor.Text(), before);
  static const KyrFakeExport symbols[] = {{"KyShowSpecSymbols", reinterpret_cast<void*>(&degreePicked)},
                                          {nullptr, nullptr}};
  HMODULE core = kyrRegisterFakeModule(L"kyCoreSymbols", symbols);
  end();
  dlg.SendMessage(WM_COMMAND, 32803, 0);
  kyrUnregisterFakeModule(core);
  EXPECT_NE(dlg.m_editor.Text().find(L"\u00B0"), std::wstring::npos) << dlg.m_editor.Text();
}

// Commands whose flag bit is clear, or a selection in protected text, insert nothing.
TEST_F(ReqeditDlgTest, ProtectedSelectionTakesNoInsertion) {
  ReqeditDlg dlg;
  dlg.m_editor.m_flags = 0x80;
  dlg.SetText(L"1. text", 0, nullptr);
  ASSERT_TRUE(dlg.CreateHidden());
  dlg.m_editor.SetSel(0, 0);  // in the protected item header
  const std::wstring before = dlg.m_editor.Text();
  dlg.SendMessage(WM_COMMAND, 32804, 0);
  EXPECT_EQ(dlg.m_editor.Text(), before);
  EXPECT_EQ(dlg.m_editor.m_menu->GetMenuState(32945, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
}

// The buttons carry their tips; the editor fills the space between the bar band and the buttons;
// the window's place is kept in "KYRTT" and the dialog opens there again.
TEST_F(ReqeditDlgTest, TipsLayoutAndPlacement) {
  CRect kept;
  {
    ReqeditDlg dlg;
    ASSERT_TRUE(dlg.CreateHidden());
    CString tip;
    dlg.m_tips.GetText(tip, dlg.GetDlgItem(IDOK));
    EXPECT_EQ(tip, CString(L"Place text automatically"));
    dlg.m_tips.GetText(tip, dlg.GetDlgItem(IDC_REQEDIT_PLACE));
    EXPECT_EQ(tip, CString(L"Place text manually"));
    dlg.MoveWindow(40, 30, 600, 400);
    CRect editor, ok, bar;
    dlg.m_editor.GetWindowRect(&editor);
    dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
    dlg.m_mainBar.GetWindowRect(&bar);
    EXPECT_EQ(editor.bottom, ok.top - 5);
    EXPECT_GE(editor.top, bar.bottom);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(editor.Width(), client.Width());
    dlg.GetWindowRect(&kept);
    dlg.DestroyWindow();
  }
  ReqeditDlg again;
  ASSERT_TRUE(again.CreateHidden());
  CRect now;
  again.GetWindowRect(&now);
  EXPECT_EQ(now, kept);
}

namespace {
void mouse(CRulerBar& ruler, UINT message, int twipsX, int rulerY) {
  const int x = ruler.TwipsToPixels(twipsX) + ruler.LeftOffset() - ruler.HorizontalScroll();
  ruler.SendMessage(message, 0, MAKELPARAM(x, rulerY + CRulerBar::kTopBorder));
}
void drag(CRulerBar& ruler, int from, int to, int y, int toY) {
  mouse(ruler, WM_LBUTTONDOWN, from, y);
  mouse(ruler, WM_MOUSEMOVE, to, toY);
  mouse(ruler, WM_LBUTTONUP, to, toY);
}
std::vector<int> paragraphTabs(CReqedit& e) {
  PARAFORMAT2 pf;
  pf.cbSize = sizeof(pf);
  e.GetParaFormat(pf);
  return std::vector<int>(pf.rgxTabs, pf.rgxTabs + pf.cTabCount);
}
}  // namespace

// The ruler under the dialog: the centimetre scale, tabs made by a click and snapped to 142 twips,
// merged when dropped on one another and removed when dragged below the ruler; the View command
// hides it.
TEST_F(ReqeditDlgTest, RulerTabs) {
  ProductKind kind(0);
  IKyrSettingsStore* settings = gpKyContext->getSettingsSection(L"KYRTT");
  ASSERT_NE(settings, nullptr);
  settings->WriteNumber(L"ReqeditDialog.RulerOn", 1);
  ReqeditDlg dlg;
  dlg.SetText(L"1. text", 0, nullptr);
  ASSERT_TRUE(dlg.CreateHidden());
  dlg.MoveWindow(0, 0, 700, 400);
  CRulerBar& ruler = dlg.m_ruler;
  ASSERT_TRUE(ruler.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(dlg.m_menuBar.GetMenuState(32826, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
  ASSERT_EQ(ruler.Unit().twipsPerUnit, 568);
  const std::vector<CRulerBar::Tick> ticks = ruler.ScaleTicks();
  ASSERT_GE(ticks.size(), 4u);
  EXPECT_EQ(ticks[0].twips, 142);
  EXPECT_EQ(ticks[0].kind, 1);
  EXPECT_EQ(ticks[1].twips, 284);
  EXPECT_EQ(ticks[1].kind, 2);
  EXPECT_EQ(ticks[3].twips, 568);
  EXPECT_EQ(ticks[3].number, 1);

  dlg.m_editor.SetSel(4, 4);
  drag(ruler, 300, 300, 10, 10);  // an empty place: a new tab, snapped
  EXPECT_EQ(paragraphTabs(dlg.m_editor), std::vector<int>{284});
  drag(ruler, 600, 600, 10, 10);
  EXPECT_EQ(paragraphTabs(dlg.m_editor), (std::vector<int>{284, 568}));
  drag(ruler, 568, 290, 10, 10);  // dropped on the other one
  EXPECT_EQ(paragraphTabs(dlg.m_editor), std::vector<int>{284});
  drag(ruler, 284, 284, 10, 40);  // below the ruler
  EXPECT_TRUE(paragraphTabs(dlg.m_editor).empty());

  dlg.SendMessage(WM_COMMAND, 32826, 0);
  EXPECT_FALSE(ruler.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(dlg.m_menuBar.GetMenuState(32826, MF_BYCOMMAND) & MF_CHECKED, 0u);
  dlg.DestroyWindow();
  uint32_t on = 7;
  EXPECT_EQ(settings->ReadNumber(L"ReqeditDialog.RulerOn", on), S_OK);
  EXPECT_EQ(on, 0u);
  {
    ReqeditDlg hidden;
    ASSERT_TRUE(hidden.CreateHidden());
    EXPECT_FALSE(hidden.m_ruler.GetStyle() & WS_VISIBLE);
    hidden.SendMessage(WM_COMMAND, 32826, 0);
  }
  EXPECT_EQ(settings->ReadNumber(L"ReqeditDialog.RulerOn", on), S_OK);
  EXPECT_EQ(on, 0x10000000u);
  settings->Release();
}

// The left-indent handle carries the first-line indent along; the inner mark moves alone.
TEST_F(ReqeditDlgTest, RulerIndents) {
  ReqeditDlg dlg;
  dlg.SetText(L"1. text", 0, nullptr);
  ASSERT_TRUE(dlg.CreateHidden());
  dlg.MoveWindow(0, 0, 700, 400);
  CRulerBar& ruler = dlg.m_ruler;
  dlg.m_editor.SetSel(4, 4);
  ruler.OnUpdateCmdUI();
  const int first = ruler.FirstLine(), left = ruler.LeftIndent();
  drag(ruler, left, left + 568, 17 + 2, 19);  // the handle
  EXPECT_EQ(ruler.LeftIndent(), SnapToStep(left + 568, 142));
  EXPECT_EQ(ruler.FirstLine() - first, ruler.LeftIndent() - left);
  const int firstNow = ruler.FirstLine(), leftNow = ruler.LeftIndent();
  drag(ruler, leftNow, leftNow + 284, 9 + 2, 11);  // the inner mark
  EXPECT_EQ(ruler.FirstLine(), firstNow);
  EXPECT_EQ(ruler.LeftIndent(), SnapToStep(leftNow + 284, 142));
}

// A mark takes its size from its picture; without a picture it has none, and a missing one loads
// nothing.
TEST(RulerItem, PicturesAndSizes) {
  CRulerItem none;
  EXPECT_FALSE(none.HasBitmaps());
  EXPECT_EQ(none.Area().right - none.Area().left, 0);
  CRulerItem handle(12024u);
  EXPECT_TRUE(handle.HasBitmaps());
  EXPECT_EQ(handle.Height(), 6);
  EXPECT_EQ(handle.Area().right - handle.Area().left, 9);
  EXPECT_EQ(handle.LoadItemBitmap(4242), 0);
}

namespace {
class FitsTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    volatile auto keepDims = &kyrRegisterDimensions;
    (void)keepDims;
    KyDocumentTest::SetUp();
    KyUiDriver::instance().clear();
  }
  void TearDown() override {
    if (g_fitsDimension) g_fitsDimension->Release();
    g_fitsDimension = nullptr;
    KyUiDriver::instance().clear();
    KyDocumentTest::TearDown();
  }
};
}  // namespace

// The tolerance command puts the picked fit before its stacked deviations and lets go of the
// dimension it gave the picker.
TEST_F(FitsTest, ToleranceCommandTakesThePickedFit) {
  ReqeditDlg dlg;
  dlg.m_editor.m_flags = 0x80 | 0x40 | 0x200;
  dlg.SetText(L"1. Fit ", 0, nullptr);
  ASSERT_TRUE(dlg.CreateHidden());
  const long n = long(dlg.m_editor.Text().size());
  dlg.m_editor.SetSel(n, n);
  static const KyrFakeExport fits[] = {{"SelectFitsDlg", reinterpret_cast<void*>(&fitsPicked)}, {nullptr, nullptr}};
  HMODULE ctl = kyrRegisterFakeModule(L"KyrnCtl", fits);
  dlg.SendMessage(WM_COMMAND, 32806, 0);
  kyrUnregisterFakeModule(ctl);
  const std::wstring t = dlg.m_editor.Text();
  EXPECT_NE(t.find(L"H7"), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"+0.021"), std::wstring::npos) << t;
  ASSERT_NE(g_fitsDimension, nullptr);
  EXPECT_EQ(g_fitsDimension->Release(), 0u);
  g_fitsDimension = nullptr;
}

// Without the fits picker, or when the user cancels it, the tolerance picker answers 0, leaves the
// buffers as they were and lets go of its dimension.
TEST_F(FitsTest, NoPickerOrCancelLeavesTheBuffers) {
  wchar_t fit[8] = L"x", upper[8] = L"y", lower[8] = L"z";
  EXPECT_EQ(PickFits(fit, upper, lower, 8, nullptr), 0);
  static const KyrFakeExport cancel[] = {{"SelectFitsDlg", reinterpret_cast<void*>(&fitsCancelled)}, {nullptr, nullptr}};
  HMODULE ctl = kyrRegisterFakeModule(L"KyrnCtl", cancel);
  EXPECT_EQ(PickFits(fit, upper, lower, 8, nullptr), 0);
  kyrUnregisterFakeModule(ctl);
  EXPECT_EQ(std::wstring(fit) + upper + lower, L"xyz");
  ASSERT_NE(g_fitsDimension, nullptr);
  EXPECT_EQ(g_fitsDimension->Release(), 0u);
  g_fitsDimension = nullptr;
}

// The texts are cut to the buffers with their end.
TEST_F(FitsTest, TextsCutToTheBuffers) {
  static const KyrFakeExport fits[] = {{"SelectFitsDlg", reinterpret_cast<void*>(&fitsPicked)}, {nullptr, nullptr}};
  HMODULE ctl = kyrRegisterFakeModule(L"KyrnCtl", fits);
  wchar_t fit[3] = {}, upper[3] = {}, lower[3] = {};
  EXPECT_EQ(PickFits(fit, upper, lower, 3, nullptr), 1);
  kyrUnregisterFakeModule(ctl);
  EXPECT_EQ(std::wstring(fit) + L"|" + upper + L"|" + lower, L"H7|+0|0");
}
