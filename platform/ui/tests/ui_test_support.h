// Shared fixture of the user-interface tests: a sample dialog template, its class, and a clean driver.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyui/kyui.h"

namespace uitest {
enum : int {
  IDC_NAME = 1001,
  IDC_COUNT = 1002,
  IDC_RATIO = 1003,
  IDC_PICTURE = 1004,
  IDC_FLAG = 1005,
  IDC_R1 = 1010,
  IDC_R2 = 1011,
  IDC_R3 = 1012,
  IDC_KIND = 1020,
  IDC_HIDDEN = 1040,
  IDC_DISABLED = 1041,
  IDC_MORE = 1050,
};
constexpr UINT kSampleDialog = 2000;
constexpr UINT kPicture = 2008;

inline void registerSample() {
  kyUiRegisterBitmap("ui_tests", kPicture, 85, 91);
  KyUiDialogTemplate t;
  t.id = kSampleDialog;
  t.caption = KyUiText(L"Sample", L"Образец", L"Muestra");
  t.cx = 200;
  t.cy = 120;
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  t.controls = {
      {KYUI_EDIT, IDC_NAME, {}, 100, 5, 60, 12, child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
      {KYUI_EDIT, IDC_COUNT, {}, 100, 20, 60, 12, child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
      {KYUI_EDIT, IDC_RATIO, {}, 100, 35, 60, 12, child | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
      {KYUI_STATIC, IDC_PICTURE, {}, 4, 4, 10, 10, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, kPicture},
      {KYUI_BUTTON, IDC_FLAG, KyUiText(L"Flag", L"Флаг", L"Bandera"), 100, 50, 60, 10, child | BS_AUTOCHECKBOX},
      {KYUI_BUTTON, IDC_R1, L"One", 100, 62, 40, 10, child | BS_AUTORADIOBUTTON | WS_GROUP},
      {KYUI_BUTTON, IDC_R2, L"Two", 100, 72, 40, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
      {KYUI_BUTTON, IDC_R3, L"Three", 100, 82, 40, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
      {KYUI_COMBOBOX, IDC_KIND, {}, 4, 100, 80, 60, child | CBS_DROPDOWNLIST | WS_GROUP},
      {KYUI_STATIC, IDC_HIDDEN, L"hidden", 4, 90, 40, 8, WS_CHILD},
      {KYUI_BUTTON, IDC_DISABLED, L"Off", 150, 62, 40, 14, child | WS_DISABLED},
      {KYUI_BUTTON, IDC_MORE, L"More", 150, 80, 40, 14, child},
      {KYUI_BUTTON, IDOK, KyUiText(L"OK", L"ОК", L"Aceptar"), 100, 100, 46, 14, child | BS_DEFPUSHBUTTON},
      {KYUI_BUTTON, IDCANCEL, KyUiText(L"Cancel", L"Отмена", L"Cancelar"), 150, 100, 46, 14, child},
      {KYUI_STATIC, IDC_STATIC, L"Name:", 60, 7, 35, 8, WS_CHILD | WS_VISIBLE},
  };
  kyUiRegisterDialog("ui_tests", t);
  kyUiRegisterStrings("ui_tests", {{3001, KyUiText(L"Plain", L"Простой", L"Sencillo")},
                                   {3002, KyUiText(L"Strong", L"Прочный")},
                                   {3003, KyUiText(L"Count %d of %s")}});
}

// The sample dialog as a module would write it: members exchanged with the controls, handlers logged.
class SampleDlg : public CDialog {
 public:
  explicit SampleDlg(CWnd* parent = nullptr) : CDialog(kSampleDialog, parent) {}
  CString m_name = L"beam";
  int m_count = 3;
  double m_ratio = 0.5;
  int m_flag = 1;
  int m_radio = 1;
  int m_kind = 0;
  CEdit m_nameEdit;
  std::vector<std::string> log;
  bool initDone = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_NAME, m_nameEdit);
    DDX_Text(dx, IDC_NAME, m_name);
    DDV_MaxChars(dx, m_name, 8);
    DDX_Text(dx, IDC_COUNT, m_count);
    DDV_MinMaxInt(dx, m_count, 1, 10);
    DDX_Text(dx, IDC_RATIO, m_ratio);
    DDX_Check(dx, IDC_FLAG, m_flag);
    DDX_Radio(dx, IDC_R1, m_radio);
    DDX_CBIndex(dx, IDC_KIND, m_kind);
  }
  BOOL OnInitDialog() override {
    auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
    kind->AddString(CString(MAKEINTRESOURCE(3001)));
    kind->AddString(CString(MAKEINTRESOURCE(3002)));
    CDialog::OnInitDialog();
    initDone = true;
    log.push_back("init");
    return TRUE;
  }
  void OnNameChange() {
    if (!initDone) return;
    CString t;
    GetDlgItemText(IDC_NAME, t);
    log.push_back("name " + t.utf8());
  }
  void OnFlag() { log.push_back("flag " + std::to_string(IsDlgButtonChecked(IDC_FLAG))); }
  void OnRadio(UINT id) { log.push_back("radio " + std::to_string(id)); }
  void OnKind() { log.push_back("kind " + std::to_string(static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->GetCurSel())); }
  void OnMore() {
    log.push_back("more");
    if (AfxMessageBox(L"Reset the count?", MB_YESNO | MB_ICONQUESTION) == IDYES) SetDlgItemInt(IDC_COUNT, 1);
  }
  LRESULT OnPrivate(WPARAM w, LPARAM) {
    log.push_back("private " + std::to_string(w));
    return 7;
  }
  void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
  DECLARE_MESSAGE_MAP()
};

// The message map is in dialog_test.cpp.

// Every test starts with an empty driver and the sample resources in English.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerSample();
    kyUiSetLanguage(kyUiEnglish);
    KyUiDriver& d = KyUiDriver::instance();
    d.clear();
    d.clearErrors();
    d.clearMessageBoxes();
    d.setModalHook(nullptr);
    d.setErrorHook(nullptr);
    d.setOutput([this](const std::string& s) { printed.push_back(s); });
    d.setCursorKnown(true);
  }
  void TearDown() override {
    KyUiDriver& d = KyUiDriver::instance();
    d.setModalHook(nullptr);
    d.setOutput(nullptr);
    d.clear();
    kyUiSetLanguage(kyUiEnglish);
  }
  // Queues script lines numbered from 1.
  void script(const std::vector<std::string>& lines) {
    int n = 0;
    for (const std::string& l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l, ++n), S_OK) << l;
  }
  KyUiDriver& driver() { return KyUiDriver::instance(); }
  std::vector<std::string> printed;
};
}  // namespace uitest
