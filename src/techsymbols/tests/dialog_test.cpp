// The suspendable dialog base on the headless modal loop: picks in the drawing from inside a handler,
// one fresh loop per suspension, the owner given back during the pick and taken again after it.
#include <gtest/gtest.h>

#include <vector>

#include "frame/CKyrDialog.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KYRGeometry.h"
#include "kyui/kyui_driver.h"

namespace {
constexpr UINT kDialog = 30100, kOwnerDialog = 30101, kPickButton = 1001;

void registerTemplates() {
  KyUiDialogTemplate t;
  t.id = kDialog;
  t.caption = KyUiText(L"Pick");
  t.cx = 120;
  t.cy = 60;
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  t.controls = {{KYUI_BUTTON, int(kPickButton), KyUiText(L"Pick <"), 4, 4, 40, 14, button | BS_PUSHBUTTON},
                {KYUI_BUTTON, IDOK, KyUiText(L"OK"), 4, 40, 40, 14, button | BS_DEFPUSHBUTTON},
                {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel"), 50, 40, 40, 14, button | BS_PUSHBUTTON}};
  kyUiRegisterDialog("TechsymbolsTest", t);
  KyUiDialogTemplate owner;
  owner.id = kOwnerDialog;
  owner.cx = owner.cy = 50;
  kyUiRegisterDialog("TechsymbolsTest", owner);
}

class PickDialog : public CKyrDialog {
 public:
  explicit PickDialog(CWnd* parent, UINT id = kDialog) : CKyrDialog(id, parent) {}
  bool resume = true;
  std::vector<KyGePoint3d> picked;
  std::vector<bool> ownerEnabledDuringPick, visibleDuringPick;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) != kPickButton) return CKyrDialog::OnCommand(wParam, lParam);
    SuspendModal();
    ShowWindow(SW_HIDE);
    ownerEnabledDuringPick.push_back(m_hWndOwner && ::IsWindowEnabled(m_hWndOwner));
    visibleDuringPick.push_back(IsWindowVisible());
    MObjPtr<IEntityMonitor> monitor(gpKyContext->CreateEntityMonitor(), false);
    KyPickResult at;
    if (monitor && monitor->GetInput(L"Specify point", kyInputPoint, at) == S_OK) picked.push_back(at.m_point);
    ShowWindow(SW_SHOW);
    if (resume) ResumeModal();
    return TRUE;
  }
};

class KyrDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTemplates();
    kyrStartEntityMonitor();
    m_previous = kyrSetInputProvider(&m_input);
    KyUiDriver::instance().clear();
    m_owner.Create(kOwnerDialog, nullptr);
  }
  void TearDown() override {
    if (::IsWindow(m_owner.m_hWnd)) m_owner.DestroyWindow();
    kyrSetInputProvider(m_previous);
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
  }
  static void script(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  KyInputQueue m_input;
  IKyInputProvider* m_previous = nullptr;
  CDialog m_owner;
};

TEST_F(KyrDialogTest, EachSuspensionEntersOneFreshLoopAndTheLastEndCodeStands) {
  PickDialog dlg(&m_owner);
  m_input.point(KyGePoint3d(1, 2, 0));
  m_input.point(KyGePoint3d(3, 4, 0));
  script({"@click 1001", "@click 1001", "@press Cancel"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetLoopCount(), 3);
  ASSERT_EQ(dlg.picked.size(), 2u);
  EXPECT_TRUE(dlg.picked[1].isEqualTo(KyGePoint3d(3, 4, 0)));
  // The owner answers during the pick; the dialog is hidden then.
  EXPECT_EQ(dlg.ownerEnabledDuringPick, (std::vector<bool>{true, true}));
  EXPECT_EQ(dlg.visibleDuringPick, (std::vector<bool>{false, false}));
  EXPECT_TRUE(m_owner.IsWindowEnabled());
  EXPECT_FALSE(dlg.IsSuspended());
}

TEST_F(KyrDialogTest, WithoutSuspensionOneLoopAndTheOwnerComesBack) {
  PickDialog dlg(&m_owner);
  script({"@press OK"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetLoopCount(), 1);
  EXPECT_TRUE(m_owner.IsWindowEnabled());
  // Without an owner nothing but the dialog is touched.
  PickDialog alone(nullptr);
  m_input.point(KyGePoint3d(5, 5, 0));
  script({"@click 1001", "@press OK"});
  EXPECT_EQ(alone.DoModal(), IDOK);
  EXPECT_EQ(alone.GetLoopCount(), 2);
}

TEST_F(KyrDialogTest, MissingTemplateGivesMinusOneAndLeavesTheOwnerAlone) {
  PickDialog dlg(&m_owner, 30199);
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_EQ(dlg.GetLoopCount(), 0);
  EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(KyrDialogTest, AHandlerThatForgetsToResumeEndsWithAnErrorNotAHang) {
  PickDialog dlg(&m_owner);
  dlg.resume = false;
  m_input.point(KyGePoint3d(1, 1, 0));
  script({"@click 1001", "@press OK"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetLoopCount(), 2);
  EXPECT_FALSE(dlg.IsSuspended());
  EXPECT_TRUE(m_owner.IsWindowEnabled());
}
}  // namespace

#include "frame/KyCommon.h"
#include "kyrnctl/CxToolBar.h"

namespace {
constexpr UINT kToolDialog = 30102, kPlaceholder = 1010, kCombo = 1011;

TEST(DialogServices, ToolBarInThePlaceholderAndComboFromAString) {
  KyUiDialogTemplate t;
  t.id = kToolDialog;
  t.cx = 120;
  t.cy = 60;
  t.controls = {{KYUI_STATIC, int(kPlaceholder), {}, 4, 4, 60, 14, WS_CHILD | WS_VISIBLE},
                {KYUI_COMBOBOX, int(kCombo), {}, 4, 24, 60, 40, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST}};
  kyUiRegisterDialog("TechsymbolsTest", t);
  kyUiRegisterStrings("TechsymbolsTest", {{30900, KyUiText(L"Linear;Curved;Tubular")}});
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(kToolDialog, nullptr));
  const int images[] = {3, 0, 5};
  const UINT commands[] = {58003, 0, 102};
  CxToolBar missing;
  EXPECT_FALSE(CreateDialogToolBar(missing, &dlg, 999, 3, images, commands, nullptr, nullptr));
  CxToolBar bar;
  ASSERT_TRUE(CreateDialogToolBar(bar, &dlg, kPlaceholder, 3, images, commands, nullptr, nullptr));
  ASSERT_EQ(bar.GetButtonCount(), 3);
  EXPECT_EQ(bar.GetButton(0)->command, 58003u);
  EXPECT_EQ(bar.GetButton(1)->command, 0u);  // command 0: a separator
  EXPECT_EQ(bar.GetButton(1)->window, nullptr);
  EXPECT_EQ(bar.GetButton(2)->picture, 5u);

  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(kCombo));
  ASSERT_TRUE(combo);
  combo->AddString(L"old");
  FillComboFromString(combo, 30900, true);
  ASSERT_EQ(combo->GetCount(), 3);
  CString second;
  combo->GetLBText(1, second);
  EXPECT_EQ(std::wstring(second), L"Curved");
  FillComboFromString(combo, 30900, false);
  EXPECT_EQ(combo->GetCount(), 6);
  dlg.DestroyWindow();
}
}  // namespace
