// The numeric filter of the dialogs' edits, the polar page's text conversion, quantities, and the
// preview's exclusion patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/NumericText.h"
#include "dialogs/PreviewDlg.h"
#include "module/ArraysResources.h"

namespace {

TEST(NumericText, TheFilterCutsRefusedTextsBackToWhatPasses) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* kept;
  };
  const std::vector<Case> cases = {
      {L"1.5e3", L"1.5e3"}, {L"1.5e", L"1.5"}, {L"1.2.3", L"1.2"}, {L"-5", L"-5"}, {L"+5", L"+5"},
      {L"5-", L"5"},        {L"-", L""},       {L"+", L""},        {L"1e-3", L"1e-3"}, {L"1,5", L"1,5"},
      {L"   ", L""},        {L"12a", L"12"},   {L"e5", L""},       {L"1.5e3.2", L"1.5e3"},
  };
  KyUiDialogTemplate t;
  t.id = 2190;
  t.cx = 100;
  t.cy = 40;
  t.controls = {{KYUI_EDIT, 1000, {}, 4, 4, 80, 12, WS_CHILD | WS_VISIBLE}};
  kyUiRegisterDialog("arrays_tests", t);
  CDialog dlg(2190);
  ASSERT_TRUE(dlg.Create(2190));
  CWnd* edit = dlg.GetDlgItem(1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed, c.typed + wcslen(c.typed)));
    edit->SetWindowText(c.typed);
    FilterNumericEdit(edit, L',');
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(std::wstring(text.GetString()), c.kept);
  }
  dlg.DestroyWindow();
}

TEST(NumericText, ConversionsOfThePagesFields) {
  EXPECT_DOUBLE_EQ(StrToDouble(L"0,5", L'.'), 0.5);
  EXPECT_DOUBLE_EQ(StrToDouble(L"1,5", L'.'), 1.0);
  EXPECT_DOUBLE_EQ(StrToDouble(L"30", L'.'), 30.0);
  EXPECT_DOUBLE_EQ(StrToDouble(L"2,25", L','), 2.25);
  for (const auto& [text, value] : std::vector<std::pair<const wchar_t*, int>>{
           {L"5", 5}, {L"-3", -3}, {L"+4", 4}, {L"2.5", 0}, {L"3a", 0}, {L"", 0}, {L" 7 ", 7}, {L"99999999999", 0}})
    EXPECT_EQ(ReadWholeNumber(text), value) << std::string(text, text + wcslen(text));
  EXPECT_TRUE(IsQuantityText(L""));
  EXPECT_TRUE(IsQuantityText(L"120"));
  EXPECT_FALSE(IsQuantityText(L"-3"));
  EXPECT_FALSE(IsQuantityText(L"2.5"));
}

std::vector<int32_t> pattern(int n, UINT command, std::vector<int32_t> before = {}) {
  kyrIntArray list;
  for (int32_t v : before) list.Add(v);
  EXPECT_TRUE(CPreviewDlg::FillPattern(list, n, command));
  return std::vector<int32_t>(list.begin(), list.end());
}

TEST(PreviewPatterns, EachChoiceReplacesTheWholeList) {
  using V = std::vector<int32_t>;
  EXPECT_EQ(pattern(5, ID_EXCLUDE_EVEN), (V{1, 3}));
  EXPECT_EQ(pattern(5, ID_EXCLUDE_ODD), (V{0, 2, 4}));
  EXPECT_EQ(pattern(5, ID_EXCLUDE_FIRST_HALF), (V{0, 1}));
  EXPECT_EQ(pattern(5, ID_EXCLUDE_LAST_HALF), (V{2, 3, 4}));
  EXPECT_EQ(pattern(5, ID_EXCLUDE_NOTHING, {1, 2}), V{});
  EXPECT_EQ(pattern(1, ID_EXCLUDE_FIRST_HALF), V{});
  EXPECT_EQ(pattern(1, ID_EXCLUDE_LAST_HALF), (V{0}));
  EXPECT_EQ(pattern(1, ID_EXCLUDE_EVEN), V{});
  EXPECT_EQ(pattern(0, ID_EXCLUDE_ODD), V{});
  EXPECT_EQ(pattern(5, ID_EXCLUDE_EVEN, {0, 4, 9}), (V{1, 3}));
  kyrIntArray list;
  EXPECT_FALSE(CPreviewDlg::FillPattern(list, 5, 1));
}

}  // namespace
