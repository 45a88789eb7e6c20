// The masked number edit shows its value with the format's leading zeros and reads it back.
#include <gtest/gtest.h>

#include "kyrnctl/CxMaskedEdit.h"

namespace {
constexpr UINT kDialog = 2191;
constexpr int kEdit = 1013;

TEST(CxMaskedEdit, LeadingZerosFollowTheFormat) {
  KyUiDialogTemplate t;
  t.id = kDialog;
  t.cx = 100;
  t.cy = 40;
  t.controls = {{KYUI_EDIT, kEdit, {}, 4, 4, 40, 12, WS_CHILD | WS_VISIBLE | WS_BORDER}};
  kyUiRegisterDialog("masked_edit_tests", t);
  CDialog dlg(kDialog);
  ASSERT_TRUE(dlg.Create(kDialog));
  CxMaskedEdit edit(-1, 2);
  ASSERT_TRUE(edit.SubclassDlgItem(kEdit, &dlg));
  edit.SetValue(7);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(L"07"));
  edit.SetFormat(-1, 3);
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(L"007"));
  EXPECT_EQ(edit.GetValue(), 7);
  edit.SetWindowText(L"1234x");
  EXPECT_EQ(edit.GetValue(), 1234);
  edit.SetValue(-5);
  EXPECT_EQ(edit.GetValue(), 0) << "no sign in this format";
  edit.UnsubclassWindow();
  dlg.DestroyWindow();
}
}  // namespace
