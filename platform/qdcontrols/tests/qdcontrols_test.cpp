#include <gtest/gtest.h>

#include <string>

#include "qdcontrols/CxQdDialog.h"
#include "qdcontrols/QDLengthText.h"

TEST(QDControls, NamedDialogValuesPersistUnderTheDialogName) {
  CxQdDialog unnamed;
  EXPECT_EQ(unnamed.GetDialogValue(L"TabPos", 7), 7);
  EXPECT_EQ(unnamed.SetDialogValue(L"TabPos", 3), E_FAIL);

  CxQdDialog dialog;
  dialog.SetDialogName(L"OptionsDlg");
  ASSERT_EQ(dialog.SetDialogValue(L"TabPos", 3), S_OK);
  CxQdDialog again;
  again.SetDialogName(L"OptionsDlg");
  EXPECT_EQ(again.GetDialogValue(L"TabPos", 0), 3);
  EXPECT_EQ(again.GetDialogValue(L"RecTabPos", -1), -1);
}

TEST(QDControls, LengthTexts) {
  wchar_t buffer[256];
  kyRToS(1.2345, 2, 2, buffer);
  EXPECT_EQ(std::wstring(buffer), L"1.23");
  double value = 9;
  EXPECT_TRUE(kyDisToF(L" 2.5 ", 2, &value));
  EXPECT_DOUBLE_EQ(value, 2.5);
  EXPECT_FALSE(kyDisToF(L"2.5m", 2, &value));
  EXPECT_FALSE(kyDisToF(L"", 2, &value));
  EXPECT_DOUBLE_EQ(value, 2.5);
}
