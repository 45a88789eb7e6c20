// The tree list's cells, its notifications to the owner and its script lines, and the one-line text
// input answered by the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/CxDialog.h"
#include "kyrnctl/CxInputTextWnd.h"
#include "kyrnctl/CxTreeListCtrl.h"

namespace {

constexpr UINT kDialog = 2191;
constexpr int kList = 3002;

class ListDlg : public CxDialog {
 public:
  ListDlg() : CxDialog(kDialog) {}
  CxTreeListCtrl* list = nullptr;
  std::vector<UINT> codes;
  std::wstring shownAfterEdit;  // what the owner writes back on 1120 (empty: nothing)
  UINT refuse = 0;
  int helpCalls = 0;
  BOOL OnInitDialog() override {
    CxDialog::OnInitDialog();
    list = CxTreeListCtrl::FromDialogItem(this, kList);
    return TRUE;
  }
  BOOL OnHelpCall() override {
    ++helpCalls;
    return TRUE;
  }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* nm = reinterpret_cast<TLNM_ITEM*>(lParam);
    if (nm->hdr.idFrom != UINT_PTR(kList)) return CxDialog::OnNotify(wParam, lParam, result);
    codes.push_back(nm->hdr.code);
    if (nm->hdr.code == TLN_PREPAREEDIT) list->GetInPlaceChoices() = {L"1", L"2"};
    if (nm->hdr.code == TLN_ENDEDIT && !shownAfterEdit.empty())
      list->SetItemText(nm->hItem, nm->iSubItem, shownAfterEdit.c_str());
    *result = nm->hdr.code == refuse ? 1 : 0;
    return TRUE;
  }
};

class TreeListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CxTreeListCtrl::RegisterClass();
    KyUiDialogTemplate t;
    t.id = kDialog;
    t.cx = 200;
    t.cy = 100;
    t.controls = {{kyTreeListClass, kList, {}, 4, 4, 190, 80, WS_CHILD | WS_VISIBLE | WS_BORDER},
                  {KYUI_BUTTON, IDOK, L"OK", 150, 84, 40, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
    kyUiRegisterDialog("controls_tests", t);
    ASSERT_TRUE(dlg.Create(kDialog));
    ASSERT_NE(dlg.list, nullptr);
    dlg.list->InsertColumn(0, L"", 0, 30);
    dlg.list->InsertColumn(1, L"From", 0, 60);
    dlg.list->InsertColumn(2, L"Axis", 0, 50);
    dlg.list->SetItemEditCtrl(nullptr, 1, TLE_EDIT);
    row = dlg.list->InsertItem(L"X,m");
    dlg.list->SetItemData(row, 7);
    dlg.list->SetItemCheckState(row, 2, TL_CHECKED);
  }
  void TearDown() override { dlg.DestroyWindow(); }
  ListDlg dlg;
  HTLITEM row = nullptr;
};

TEST_F(TreeListTest, AScriptEditNotifiesInOrderAndTheOwnersTextWins) {
  ASSERT_EQ(KyUiDriver::instance().perform(&dlg, "@set 3002 0:1 1,5"), S_OK) << KyUiDriver::instance().error();
  EXPECT_EQ(dlg.codes, (std::vector<UINT>{TLN_BEGINEDIT, TLN_PREPAREEDIT, TLN_ENDEDIT}));
  EXPECT_EQ(dlg.list->GetItemText(row, 1), L"1,5");
  EXPECT_EQ(dlg.list->GetInPlaceChoices(), (std::vector<std::wstring>{L"1", L"2"}));
  dlg.shownAfterEdit = L"1.5";
  ASSERT_EQ(KyUiDriver::instance().perform(&dlg, "@set 3002 0:1 7"), S_OK);
  EXPECT_EQ(dlg.list->GetItemText(row, 1), L"1.5") << "the owner showed the row anew";
  dlg.refuse = TLN_ENDEDIT;
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@set 3002 0:1 9"), E_INVALIDARG);
  EXPECT_EQ(dlg.list->GetItemText(row, 1), L"1.5");
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@set 3002 0:0 9"), E_INVALIDARG) << "column 0 has no editor";
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@set 3002 4:1 9"), E_INVALIDARG) << "no such row";
  KyUiDriver::instance().clear();
  KyUiDriver::instance().clearErrors();
}

TEST_F(TreeListTest, ChecksToggleUnlessRefusedAndLayoutsPersist) {
  ASSERT_EQ(KyUiDriver::instance().perform(&dlg, "@check 3002 0 0:2"), S_OK) << KyUiDriver::instance().error();
  EXPECT_EQ(dlg.list->GetItemCheckState(row, 2), TL_UNCHECKED);
  dlg.refuse = TLN_CHECKED;
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@check 3002 1 0:2"), E_INVALIDARG);
  EXPECT_EQ(dlg.list->GetItemCheckState(row, 2), TL_UNCHECKED);
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@check 3002 1 0:1"), E_INVALIDARG) << "no check box there";
  KyUiDriver::instance().clear();
  KyUiDriver::instance().clearErrors();
  EXPECT_EQ(dlg.list->GetItemData(row), 7);

  dlg.list->SetColumnWidth(1, 77);
  ASSERT_TRUE(dlg.list->SaveState(L"TreeListTest", L"List"));
  dlg.list->SetColumnWidth(1, 10);
  ASSERT_TRUE(dlg.list->LoadState(L"TreeListTest", L"List"));
  EXPECT_EQ(dlg.list->GetColumnWidth(1), 77);
  dlg.list->DeleteAllItems();
  EXPECT_EQ(dlg.list->GetItemCount(), 0);
  EXPECT_EQ(dlg.list->GetItem(0), nullptr);
}

TEST_F(TreeListTest, HelpReachesTheDialogsHandler) {
  HELPINFO info{};
  dlg.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(dlg.helpCalls, 1);
}

TEST(CxInputTextWnd, TheScriptConfirmsOrCancels) {
  KyUiDriver& driver = KyUiDriver::instance();
  std::wstring text = L"3";
  ASSERT_EQ(driver.queueLine("@set 101 12"), S_OK);
  ASSERT_EQ(driver.queueLine("@press OK"), S_OK);
  EXPECT_EQ(CxInputTextWnd().getText(text, L"Input row count"), 0);
  EXPECT_EQ(text, L"12");
  ASSERT_EQ(driver.queueLine("@set 101 99"), S_OK);
  ASSERT_EQ(driver.queueLine("@press Cancel"), S_OK);
  EXPECT_LT(CxInputTextWnd().getText(text, L"Input row count"), 0);
  EXPECT_EQ(text, L"12");
}

}  // namespace
