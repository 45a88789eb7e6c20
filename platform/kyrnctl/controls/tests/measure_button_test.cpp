// The measure button: a length or an angle measured between two picked points goes into its field.
#include <gtest/gtest.h>

#include <string>

#include "kyrnctl/CxMeasureButton.h"
#include "kytyp/kyrPointInput.h"

namespace {

constexpr UINT kDialog = 2192;
constexpr int kLength = 1100, kAngle = 1101;

class MeasureDlg : public CDialog {
 public:
  MeasureDlg() : CDialog(kDialog) {}
  HWND lengthButton = nullptr, angleButton = nullptr;
  int changes = 0;
  std::wstring length, angle;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    lengthButton = CreateMeasureButton(GetDlgItem(kLength)->GetSafeHwnd(), kyMeasureLength, 0xFFFFFFFF);
    angleButton = CreateMeasureButton(GetDlgItem(kAngle)->GetSafeHwnd(), kyMeasureAngle, 0xFFFFFFFF);
    return TRUE;
  }
  void OnOK() override {
    CString text;
    GetDlgItemText(kLength, text);
    length = text.GetString();
    GetDlgItemText(kAngle, text);
    angle = text.GetString();
    CDialog::OnOK();
  }
  void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MeasureDlg, CDialog)
  ON_EN_CHANGE(kLength, &MeasureDlg::OnChange)
END_MESSAGE_MAP()

TEST(MeasureButton, WritesTheMeasuredLengthAndAngleIntoTheirFields) {
  KyUiDialogTemplate t;
  t.id = kDialog;
  t.cx = 200;
  t.cy = 80;
  t.controls = {{KYUI_EDIT, kLength, {}, 4, 4, 60, 12, WS_CHILD | WS_VISIBLE},
                {KYUI_EDIT, kAngle, {}, 4, 20, 60, 12, WS_CHILD | WS_VISIBLE},
                {KYUI_BUTTON, IDOK, L"OK", 150, 60, 40, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
  kyUiRegisterDialog("controls_tests", t);
  KyUiDriver::instance().clear();
  kyrClearPointAnswers();
  for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(30, 40, 0), KyGePoint3d(1, 1, 0), KyGePoint3d(1, 0, 0)})
    kyrQueuePointAnswer(p);
  for (const char* l : {"@click 7119", "@click 7118", "@press OK"}) ASSERT_EQ(KyUiDriver::instance().queueLine(l), S_OK);
  MeasureDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.length, L"50");
  EXPECT_EQ(dlg.angle, L"270");
  EXPECT_GE(dlg.changes, 1);
  // A cancelled pick leaves the field as it was.
  CxMeasureButton button(nullptr, kyMeasureLength);
  kyrClearPointAnswers();
  EXPECT_FALSE(button.Measure());
}

}  // namespace
