// The rectangle dialog: number parsing, base-point clicks, its first state, its tool bar and the
// layout service.
#include <gmock/gmock.h>

#include <climits>

#include "kyui/kyui_layout.h"
#include "rect_fixture.h"

namespace recttest {
namespace {
using DialogTest = RectTest;

TEST(VeskParseInt, ReadsAsCDoes) {
  const struct {
    const wchar_t* text;
    int32_t value;
  } cases[] = {{L"0012", 12},       {L"-5", -5},          {L"abc", 0},          {L"", 0},
               {L"  +7x", 7},       {L"12.7", 12},        {L"\t-0", 0},         {L"- 5", 0},
               {L"9999999999", INT32_MAX}, {L"-9999999999", INT32_MIN}};
  for (const auto& c : cases) EXPECT_EQ(VeskParseInt(c.text), c.value) << "\"" << kyrWideToUtf8(c.text) << "\"";
  EXPECT_EQ(VeskParseInt(nullptr), 0);
}

TEST_F(DialogTest, TypedValuesAndOptionsComeBackAfterOk) {
  CVeskRectDlg dlg;
  dlg.SetData(settings(500, 500));
  dialog({"@set 1001 0012", "@set 1002 -5", "@check 1005 1", "@check 1058 1", "@press OK"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  const RectSettings& s = dlg.GetData();
  EXPECT_EQ(s.width, 12.0);
  EXPECT_EQ(s.height, -5.0);
  EXPECT_EQ(s.rotate, 1);
  EXPECT_EQ(s.copy, 0);
  EXPECT_EQ(s.dimensions, 1);

  CVeskRectDlg again;
  again.SetData(s);
  CString width, height;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    w.GetDlgItemText(IDC_WIDTH, width);
    w.GetDlgItemText(IDC_HEIGHT, height);
  });
  dialog({"@set 1001 letters", "@press Cancel"});
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(width, CString(L"12")) << "0012 shows again as 12";
  EXPECT_EQ(height, CString(L"-5"));
  EXPECT_EQ(again.GetData().width, 12.0) << "Cancel keeps what SetData gave";
}

TEST_F(DialogTest, OpensOnTheSettingsWithItsTitleToolBarAndLayout) {
  RectSettings s = settings(500.9, -499.9, 7, 0, 1, 0);
  CVeskRectDlg dlg;
  dlg.SetData(s);
  kyrDialogLayout().clear();
  bool checked = false;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    CString text;
    w.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Axisymmetric rectangle"));
    w.GetDlgItemText(IDC_WIDTH, text);
    EXPECT_EQ(text, CString(L"500"));
    w.GetDlgItemText(IDC_HEIGHT, text);
    EXPECT_EQ(text, CString(L"-499"));
    EXPECT_EQ(static_cast<CEdit*>(w.GetDlgItem(IDC_WIDTH))->GetLimitText(), 10u);
    EXPECT_EQ(w.IsDlgButtonChecked(IDC_ROTATE), 0u);
    EXPECT_EQ(w.IsDlgButtonChecked(IDC_COPY), 1u);
    EXPECT_EQ(w.IsDlgButtonChecked(IDC_DIMENSIONS), 0u);
    CRect marker;
    dlg.GetMarker()->GetWindowRect(&marker);
    w.GetDlgItem(IDC_PICTURE)->ScreenToClient(&marker);
    EXPECT_EQ(marker, CRect(66, 21, 73, 28)) << "the marker starts on the top-right corner";
    CxToolBar& bar = dlg.GetToolBar();
    ASSERT_EQ(bar.GetButtonCount(), 2);
    EXPECT_EQ(bar.GetToolTipText(ID_RECT_OPTIONS), CString(L"Options"));
    EXPECT_EQ(bar.GetToolTipText(ID_RECT_HELP), CString(L"Help"));
    checked = true;
  });
  dialog({"@click 10002", "@press Cancel"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(checked);
  ASSERT_EQ(kyrDialogLayout().calls().size(), 1u);
  const KyDialogLayoutCall& call = kyrDialogLayout().calls()[0];
  EXPECT_EQ(call.templateNo, UINT(IDD_RECT));
  EXPECT_EQ(call.args, (std::vector<long long>{1, 0, 1, 1, 0}));
  bool helped = false;
  for (const std::wstring& line : printed()) helped |= line.find(L"KYR_HELP_RECTANGLUNAXIS_DLG") != std::wstring::npos;
  EXPECT_TRUE(helped) << "the Help button opens the dialog's topic";
}

TEST_F(DialogTest, ClicksOnThePictureChooseTheNearestLowerBasePoint) {
  const struct {
    const char* at;  // in the picture
    int32_t chosen;
  } cases[] = {
      {"33,54", 0},   // exactly between the centre and the left middle: the lower index
      {"21,84", 5},   // on the bottom-left corner
      {"83,98", 8},   // 14 pixels off in both directions still hits
      {"83,54", 4},   // the right middle
      {"84,24", 2},   // 15 off from the top-right corner: nothing
      {"56,43", 0},
      {"-1,54", 2},   // left of the picture: ignored
      {"45,-3", 2},   // above the picture: ignored
      {"45,120", 2},  // below the picture and far from every point: nothing
  };
  for (const auto& c : cases) {
    CVeskRectDlg dlg;
    dlg.SetData(settings(10, 10, 2));
    CRect marker;
    KyUiDriver::instance().setModalHook(nullptr);
    dialog({std::string("@clickat 1004 ") + c.at, "@press OK"});
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.at;
    EXPECT_EQ(dlg.GetData().basePoint, c.chosen) << c.at;
  }
}

TEST_F(DialogTest, MarkerFollowsTheChosenPoint) {
  CVeskRectDlg dlg;
  dlg.SetData(settings(10, 10));
  CRect marker;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    ASSERT_EQ(KyUiDriver::instance().perform(&w, "@clickat 1004 20,83"), S_OK);
    dlg.GetMarker()->GetWindowRect(&marker);
    w.GetDlgItem(IDC_PICTURE)->ScreenToClient(&marker);
  });
  dialog({"@press OK"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetData().basePoint, 5);
  EXPECT_EQ(marker, CRect(18, 81, 25, 88));
}

}  // namespace
}  // namespace recttest
