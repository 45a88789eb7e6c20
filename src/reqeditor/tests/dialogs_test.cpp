// The module's small dialogs answered as a user would.
#include <gtest/gtest.h>

#include "dialogs/CInsertTableDlg.h"
#include "dialogs/ReqSmallDialogs.h"
#include "editor/RulerMarks.h"
#include "editor/RulerUnits.h"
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

TEST(FracDlg, OpensEmptyAndTakesTheEntries) {
  KyUiDriver::instance().clear();
  KyUiResourceScope scope(kReqeditorModule);
  CFracDlg dlg;
  EXPECT_TRUE(dlg.m_upper.IsEmpty());
  EXPECT_EQ(dlg.m_bar, 0);
  answer({"@set 12054 H7", "@set 12057 h6", "@check 32923 1", "@press OK"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_upper, CString(L"H7"));
  EXPECT_EQ(dlg.m_lower, CString(L"h6"));
  EXPECT_EQ(dlg.m_bar, 1);
}

TEST(ImpTxtDlg, AnswersAndQuestion) {
  struct Case {
    const char* press;
    int result;
  };
  for (const Case& c : {Case{"@press 6", IDYES}, Case{"@press 7", IDNO}, Case{"@press Cancel", IDCANCEL}}) {
    KyUiDriver::instance().clear();
    KyUiResourceScope scope(kReqeditorModule);
    CImpTxtDlg dlg;
    dlg.m_requirements = 0;
    CString question;
    KyUiDriver::instance().setModalHook([&](CWnd& w) { w.GetDlgItemText(IDC_REQ_QUESTION, question); });
    answer({"@check 32923 1", c.press});
    EXPECT_EQ(dlg.DoModal(), c.result) << c.press;
    EXPECT_EQ(dlg.m_removeSource, 1) << c.press;
    EXPECT_EQ(question, CString(L"Convert text to technical parameters?"));
    KyUiDriver::instance().setModalHook(nullptr);
  }
}

TEST(ColumnProperty, KeepsTheWidthUnlessAboveZero) {
  struct Case {
    const char* width;
    int expected;
  };
  const std::wstring longName(49, L'n');
  for (const Case& c : {Case{"\"\"", 30}, Case{"0", 30}, Case{"45", 45}}) {
    KyUiDriver::instance().clear();
    KyUiResourceScope scope(kReqeditorModule);
    ReqColumnRecord record;
    record.width = 30;
    CColumnProperty dlg(record);
    const std::string setName = "@set 1036 " + std::string(49, 'n');
    answer({setName.c_str(), (std::string("@set 1038 ") + c.width).c_str(), "@press OK"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(record.width, c.expected) << c.width;
    EXPECT_EQ(std::wstring(record.name), longName);
  }
}

TEST(RulerUnits, LengthsInTheCurrentUnit) {
  EXPECT_EQ(CurrentRulerUnit().twipsPerUnit, 568);
  EXPECT_EQ(CurrentRulerUnit().minMove, 142);
  const std::pair<int, const wchar_t*> cases[] = {
      {568, L"1 "}, {852, L"1.5 "}, {0, L"0 "}, {1, L"0 "}, {142, L"0.25 "}, {-852, L"-1.5 "}, {600, L"1.06 "},
  };
  for (const auto& [twips, text] : cases) EXPECT_EQ(TwipsToText(twips, 2), text) << twips;
  EXPECT_EQ(GetRulerUnit(0).twipsPerUnit, 1440);
  EXPECT_EQ(GetRulerUnit(9).twipsPerUnit, 568);
}

// Tabs dragged with the centimetre step: snapped to 142 twips, gone when dropped below the ruler,
// one stop when two land on the same place.
TEST(RulerMarks, TabsSnapVanishAndMerge) {
  const int step = CurrentRulerUnit().minMove;
  EXPECT_EQ(SnapToStep(70, step), 0);
  EXPECT_EQ(SnapToStep(71, step), 142);
  EXPECT_EQ(SnapToStep(500, step), 568);
  RulerMarks marks;
  marks.left = marks.firstLine = 284;
  marks.right = 9000;
  EXPECT_EQ(marks.FreeTab(), 0);
  marks.DragTab(0, SnapToStep(1000, step), true, 9000);
  marks.DragTab(1, SnapToStep(1400, step), true, 9000);
  marks.DragTab(2, SnapToStep(2000, step), true, 9000);
  marks.DragTab(3, SnapToStep(3000, step), true, 9000);
  marks.DragTab(2, 3000, false, 9000);                      // dragged below the ruler
  marks.DragTab(1, SnapToStep(1050, step), true, 9000);     // dropped on tab 0
  marks.DragTab(3, 20000, true, 9000);                      // clamped to the end
  const PARAFORMAT2 pf = marks.MakeParaFormat(10000);
  ASSERT_EQ(pf.cTabCount, 2);
  EXPECT_EQ(pf.rgxTabs[0], 994);
  EXPECT_EQ(pf.rgxTabs[1], 9000);
  EXPECT_EQ(pf.dxStartIndent, 284);
  EXPECT_EQ(pf.dxOffset, 0);
  EXPECT_EQ(pf.dxRightIndent, 1000);
  RulerMarks full;
  full.tabs.fill(142);
  EXPECT_EQ(full.FreeTab(), -1);
}
