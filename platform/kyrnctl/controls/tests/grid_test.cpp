// The grid control: rows inserted and deleted with the focus cell following, edits that the owner may
// refuse or take back, and clicks told to the owner.
#include <gtest/gtest.h>

#include <vector>

#include "kyrnctl/CGridCtrl.h"
#include "kyui/kyui_driver.h"

namespace {
constexpr UINT kDialog = 2192;
constexpr UINT kGrid = 2002;

class GridDlg : public CDialog {
 public:
  GridDlg() : CDialog(kDialog) {}
  CGridCtrl grid;
  std::vector<UINT> codes;
  LRESULT endAnswer = 0;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.Create(CRect(0, 0, 100, 100), this, kGrid);
    grid.SetColumnCount(1);
    grid.SetRowCount(3);
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, L"Header");
    grid.SetItemText(1, 0, L"A");
    return TRUE;
  }

 protected:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* nm = reinterpret_cast<NM_GRIDVIEW*>(lParam);
    codes.push_back(nm->hdr.code);
    *result = nm->hdr.code == LVN_ENDLABELEDITW ? endAnswer : 0;
    return TRUE;
  }
};

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyUiDialogTemplate t;
    t.id = kDialog;
    t.cx = 100;
    t.cy = 100;
    kyUiRegisterDialog("grid_tests", t);
    ASSERT_TRUE(dlg.Create(kDialog));
  }
  void TearDown() override { dlg.DestroyWindow(); }
  GridDlg dlg;
};
}  // namespace

TEST_F(GridTest, RowsAndTheFocusCell) {
  CGridCtrl& g = dlg.grid;
  g.SetFocusCell(1, 0);
  EXPECT_EQ(g.InsertRow(L"Z", 1), 1);
  EXPECT_EQ(g.GetFocusCell(), CCellID(2, 0)) << "the focused row moved down";
  EXPECT_EQ(g.GetItemText(1, 0), CString(L"Z"));
  EXPECT_EQ(g.GetItemText(2, 0), CString(L"A"));
  ASSERT_TRUE(g.DeleteRow(1));
  EXPECT_EQ(g.GetFocusCell(), CCellID(1, 0));
  EXPECT_FALSE(g.DeleteRow(7));
  EXPECT_EQ(g.GetRowCount(), 3);
}

TEST_F(GridTest, EditsAndClicksReachTheOwner) {
  CGridCtrl& g = dlg.grid;
  EXPECT_FALSE(g.EditCell(0, 0, L"X")) << "the header is fixed";
  ASSERT_TRUE(g.EditCell(2, 0, L"B"));
  EXPECT_EQ(g.GetItemText(2, 0), CString(L"B"));
  dlg.endAnswer = -1;
  ASSERT_TRUE(g.EditCell(2, 0, L"C"));
  EXPECT_EQ(g.GetItemText(2, 0), CString(L"B")) << "-1 restores the old text";
  g.RightClickCell(1, 0);
  const std::vector<UINT> expected = {LVN_BEGINLABELEDITW, LVN_ENDLABELEDITW, LVN_BEGINLABELEDITW, LVN_ENDLABELEDITW,
                                      NM_RCLICK};
  EXPECT_EQ(dlg.codes, expected);

  std::string error;
  const auto* action = KyUiDriver::instance().controlActions(kyGridCtrlClass);
  ASSERT_TRUE(action);
  dlg.endAnswer = 0;
  EXPECT_EQ((*action)(g, "set", "1:0 \"two words\"", &error), S_OK) << error;
  EXPECT_EQ(g.GetItemText(1, 0), CString(L"two words"));
  EXPECT_EQ((*action)(g, "select", "9:0", &error), E_INVALIDARG);
}
