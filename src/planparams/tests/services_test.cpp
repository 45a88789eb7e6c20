// Services the module's dialogs share.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/DialogServices.h"
#include "kyrrt/KyrModules.h"
#include "module/QDParamsResources.h"

namespace {
CImageList g_list;
CImageList* fakeList16() { return &g_list; }
}  // namespace

TEST(DialogServices, ImagesCentreOnTheRectangle) {
  EXPECT_EQ(Image16Position(RECT{0, 0, 17, 17}).x, 0);
  EXPECT_EQ(Image16Position(RECT{-3, 0, 0, 0}).x, -9);
  EXPECT_EQ(GetImageList16(), nullptr);
  EXPECT_FALSE(DrawImage16Centered(nullptr, RECT{0, 0, 16, 16}, 1));
  const KyrFakeExport exports[] = {{"QD_GetImageList16", reinterpret_cast<void*>(&fakeList16)}, {nullptr, nullptr}};
  HMODULE library = kyrRegisterFakeModule(L"QDLibrary.dll", exports);
  EXPECT_EQ(GetImageList16(), &g_list);
  EXPECT_EQ(GetImageList20(), nullptr);
  EXPECT_TRUE(DrawImage16Centered(nullptr, RECT{0, 0, 16, 16}, 1));
  kyrUnregisterFakeModule(library);
}

TEST(DialogServices, LengthsExchangeWithAnEdit) {
  RegisterQDParamsResources();
  CDialog dialog(IDD_QD_PASSWORD);
  double value = 0;
  KyUiDriver::instance().setModalHook([&](CWnd& w) {
    CDataExchange load(&w, FALSE);
    double shown = 2.345;
    DDX_Length(&load, IDC_QD_PASSWORD, shown, 2, 2);
    CString text;
    w.GetDlgItem(IDC_QD_PASSWORD)->GetWindowText(text);
    EXPECT_EQ(std::wstring(text.GetString()), L"2.35");
    // Only the first 255 characters are parsed: a long text of digits stays one number.
    w.GetDlgItem(IDC_QD_PASSWORD)->SetWindowText((std::wstring(254, L'1') + L"x").c_str());
    CDataExchange save(&w, TRUE);
    DDX_Length(&save, IDC_QD_PASSWORD, value, 2, 2);
    EXPECT_DOUBLE_EQ(value, 0);
    w.GetDlgItem(IDC_QD_PASSWORD)->SetWindowText(L"1.5");
    DDX_Length(&save, IDC_QD_PASSWORD, value, 2, 2);
  });
  KyUiDriver::instance().queueLine("@press Cancel");
  dialog.DoModal();
  KyUiDriver::instance().setModalHook(nullptr);
  EXPECT_DOUBLE_EQ(value, 1.5);
}

TEST(DialogServices, StringsInTheUsersLanguage) {
  EXPECT_EQ(std::wstring(LoadResString(10264).c_str()), L"Wrong password!");
  EXPECT_TRUE(LoadResString(1).IsEmpty());
}
