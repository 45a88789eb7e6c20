// The flat dialog tool bar: it takes the placeholder's place, its buttons send their commands to the
// dialog, its tool tips come from the dialog, and the GOST button follows the product flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/CxToolBar.h"
#include "kytyp/IKyContext.h"

namespace {

constexpr UINT kDialog = 2190;
constexpr int kPlaceholder = 1012;

class BarDlg : public CDialog {
 public:
  BarDlg() : CDialog(kDialog) {}
  CxToolBar bar;
  std::vector<UINT> commands;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    bar.Create(this, kPlaceholder, 0xE800, FALSE);
    return TRUE;
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) > 10000) {
      commands.push_back(LOWORD(wParam));
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  BOOL OnTip(UINT, NMHDR* hdr, LRESULT*) {
    auto* tip = reinterpret_cast<TOOLTIPTEXTW*>(hdr);
    if (hdr->idFrom == 10001) wcscpy(tip->szText, L"Settings");
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarDlg, CDialog)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &BarDlg::OnTip)
END_MESSAGE_MAP()

class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyUiDialogTemplate t;
    t.id = kDialog;
    t.cx = 100;
    t.cy = 60;
    t.controls = {{KYUI_STATIC, kPlaceholder, {}, 4, 30, 59, 13, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME},
                  {KYUI_BUTTON, IDOK, L"OK", 60, 40, 30, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
    kyUiRegisterDialog("controls_tests", t);
    ASSERT_TRUE(dlg.Create(kDialog));
  }
  void TearDown() override {
    dlg.DestroyWindow();
    kyrContextSetProduct(kyProductThisSystem, 0);
  }
  BarDlg dlg;
};

TEST_F(ToolBarTest, ButtonsStandInThePlaceholderAndSendTheirCommandsToTheDialog) {
  CRect frame;
  dlg.bar.GetWindowRect(&frame);
  dlg.ScreenToClient(&frame);
  EXPECT_EQ(frame, CRect(6, 49, 95, 70)) << "the placeholder's rectangle (4,30 59x13 dialog units)";
  EXPECT_EQ(dlg.GetDlgItem(kPlaceholder), &dlg.bar) << "the placeholder is gone, the bar has its id";

  ASSERT_TRUE(dlg.bar.AddLeftBottomButons(10001, 0, 10002, 0));
  dlg.bar.UpdatePosition(0);
  ASSERT_EQ(dlg.bar.GetButtonCount(), 2) << "no GOST command, no GOST button";
  EXPECT_EQ(dlg.bar.GetButton(0)->picture, kyToolOptions);
  EXPECT_EQ(dlg.bar.GetButton(1)->picture, kyToolHelp);
  CRect help;
  dlg.bar.GetButton(1)->window->GetWindowRect(&help);
  dlg.bar.ScreenToClient(&help);
  EXPECT_EQ(help, CRect(23, frame.Height() - 23, 46, frame.Height())) << "left to right from the bottom-left";

  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@click 10002"), S_OK);
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@click 10001"), S_OK);
  EXPECT_EQ(dlg.commands, (std::vector<UINT>{10002, 10001}));
  EXPECT_EQ(dlg.bar.GetToolTipText(10001), CString(L"Settings"));
  EXPECT_EQ(dlg.bar.GetToolTipText(10002), CString(L""));
  EXPECT_EQ(dlg.bar.GetToolTipText(555), CString(L"")) << "no such button";
}

TEST_F(ToolBarTest, GostButtonOnlyWithoutTheProductFlag) {
  ASSERT_TRUE(dlg.bar.AddLeftBottomButons(1, 2, 3));
  EXPECT_EQ(dlg.bar.GetButtonCount(), 3);
  kyrContextSetProduct(kyProductThisSystem, kyProductNoGost);
  CxToolBar second;
  EXPECT_FALSE(second.AddLeftBottomButons(1, 2, 3)) << "not created";
  BarDlg other;
  ASSERT_TRUE(other.Create(kDialog));
  other.bar.AddLeftBottomButons(1, 2, 3);
  ASSERT_EQ(other.bar.GetButtonCount(), 2);
  EXPECT_EQ(other.bar.GetButton(1)->command, 3u);
  other.DestroyWindow();
}

TEST_F(ToolBarTest, ButtonsShowPressedCarryCaptionsAndCanBeTakenOff) {
  ASSERT_TRUE(dlg.bar.AddButton(10010, 0, L"Selection"));
  ASSERT_TRUE(dlg.bar.AddButton(10011, 1));
  CImageList images;
  EXPECT_EQ(dlg.bar.SetImageList(&images), nullptr);
  EXPECT_EQ(dlg.bar.GetImageList(), &images);
  EXPECT_FALSE(dlg.bar.IsButtonChecked(10010));
  EXPECT_TRUE(dlg.bar.CheckButton(10010, TRUE));
  EXPECT_TRUE(dlg.bar.IsButtonChecked(10010));
  EXPECT_TRUE(dlg.bar.SetButtonImage(10011, 272));
  EXPECT_EQ(dlg.bar.GetButtonImage(10011), 272u);
  EXPECT_FALSE(dlg.bar.SetButtonImage(10012, 3));
  EXPECT_TRUE(dlg.bar.SetButtonText(10010, L"Selection (2)"));
  EXPECT_EQ(std::wstring(dlg.bar.GetButtonText(10010).GetString()), L"Selection (2)");
  EXPECT_TRUE(dlg.bar.DeleteButton(10011));
  EXPECT_EQ(dlg.bar.GetButtonCount(), 1);
  EXPECT_FALSE(dlg.bar.DeleteButton(10011));
  EXPECT_FALSE(dlg.bar.CheckButton(10011, TRUE));
}

}  // namespace
