// The dialog layout service: what it records, and the one layout message a registered dialog gets.
#include "kyui/kyui_layout.h"
#include "ui_test_support.h"

namespace uitest {
namespace {
using LayoutTest = UiTest;

class LayoutDlg : public CDialog {
 public:
  LayoutDlg() : CDialog(kSampleDialog) {}
  int layouts = 0;
  LRESULT OnLayout(WPARAM, LPARAM) {
    ++layouts;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LayoutDlg, CDialog)
  ON_MESSAGE(kyWmLayoutApplied, &LayoutDlg::OnLayout)
END_MESSAGE_MAP()

TEST_F(LayoutTest, RecordsTheCallsAndTellsTheDialogAfterEachLayout) {
  KyDialogLayout& service = kyrDialogLayout();
  service.clear();
  LayoutDlg dlg;
  ASSERT_TRUE(dlg.Create(kSampleDialog));
  EXPECT_EQ(service.Register(&dlg, kSampleDialog, TRUE, FALSE, 1, TRUE, 0, KYUI_LAYOUT_SHORT), S_OK);
  EXPECT_EQ(dlg.layouts, 1);
  EXPECT_EQ(service.ApplyVariant(dlg.m_hWnd, KYUI_LAYOUT_SCRIPT1, 0), S_OK);
  EXPECT_EQ(dlg.layouts, 1) << "stored, not applied";
  EXPECT_EQ(service.currentVariant(dlg.m_hWnd), L"Script1");
  EXPECT_EQ(service.ApplyVariant(dlg.m_hWnd, KYUI_LAYOUT_SCRIPT2, 1), S_OK);
  EXPECT_EQ(dlg.layouts, 2);
  const SIZE size = service.MinimumSize(dlg.m_hWnd, kSampleDialog, nullptr, 0);
  EXPECT_EQ(size.cx, kyUiDluToPixelsX(200));
  EXPECT_EQ(size.cy, kyUiDluToPixelsY(120));
  EXPECT_EQ(service.MinimumSize(dlg.m_hWnd, 9999, nullptr, 0).cx, 0) << "unknown template";
  ASSERT_EQ(service.calls().size(), 5u);
  EXPECT_EQ(service.calls()[0].variant, L"Short");
  EXPECT_EQ(service.calls()[0].args, (std::vector<long long>{1, 0, 1, 1, 0}));
  EXPECT_EQ(service.Register(static_cast<HWND>(nullptr), 1, 0, 0, 0, 0, 0), E_INVALIDARG);
  EXPECT_EQ(service.ApplyVariant(dlg.m_hWnd, L""), E_INVALIDARG);
  dlg.DestroyWindow();
}

}  // namespace
}  // namespace uitest
