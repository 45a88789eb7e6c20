// The module's small dialogs answered as a user would.
#include <gtest/gtest.h>

#include "dialogs/CInsertTableDlg.h"
#include "editor/ReqStrings.h"
#include "kyui/kyui_driver.h"
#include "kyui/kyui_resources.h"

namespace {
void answer(const std::vector<const char*>& lines) {
  for (const char* l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l), S_OK) << l;
}
}  // namespace

// Out-of-range counts are refused and the dialog stays open; the largest ones are taken.
TEST(InsertTableDlg, RefusesCountsOutOfRange) {
  KyUiDriver::instance().clear();
  KyUiDriver::instance().clearMessageBoxes();
  KyUiResourceScope scope(kReqeditorModule);
  CInsertTableDlg dlg;
  answer({"@set 12057 0", "@press OK", "@set 12057 10000", "@set 32954 1001", "@press OK", "@set 32954 1000",
          "@set 12054 Bolts", "@press OK"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_rows, 10000);
  EXPECT_EQ(dlg.m_columns, 1000);
  EXPECT_EQ(dlg.m_name, CString(L"Bolts"));
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), 2u);
  KyUiDriver::instance().clear();
}

TEST(InsertTableDlg, Defaults) {
  KyUiDriver::instance().clear();
  KyUiResourceScope scope(kReqeditorModule);
  CInsertTableDlg dlg;
  answer({"@press OK"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_name, CString(L"New table"));
  EXPECT_EQ(dlg.m_columns, 2);
  EXPECT_EQ(dlg.m_rows, 5);
}
