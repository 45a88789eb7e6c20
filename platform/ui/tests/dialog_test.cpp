// Dialogs: template creation, data exchange and checks, the modal run answered by script or default,
// message boxes, property sheets and the file dialog.
#include "ui_test_support.h"

namespace uitest {
BEGIN_MESSAGE_MAP(SampleDlg, CDialog)
  ON_EN_CHANGE(IDC_NAME, &SampleDlg::OnNameChange)
  ON_BN_CLICKED(IDC_FLAG, &SampleDlg::OnFlag)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_R1, IDC_R3, &SampleDlg::OnRadio)
  ON_CBN_SELCHANGE(IDC_KIND, &SampleDlg::OnKind)
  ON_BN_CLICKED(IDC_MORE, &SampleDlg::OnMore)
  ON_MESSAGE(WM_APP + 1, &SampleDlg::OnPrivate)
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
using DialogTest = UiTest;

TEST_F(DialogTest, TemplateBuildsControlsInPixelsAndInitialisesFromMembers) {
  SampleDlg dlg;
  const size_t windowsBefore = kyUiLiveWindows();
  driver().setModalHook([&](CWnd& w) {
    EXPECT_EQ(&w, &dlg);
    CString text;
    w.GetWindowText(text);
    EXPECT_EQ(text, L"Sample");
    // 100,5 60x12 dialog units: x*6/4, y*13/8 rounded.
    CRect r;
    w.GetDlgItem(IDC_NAME)->GetWindowRect(&r);
    w.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(150, 8, 240, 28));
    CRect pic;
    w.GetDlgItem(IDC_PICTURE)->GetWindowRect(&pic);
    EXPECT_EQ(pic.Size(), CSize(85, 91)) << "a picture takes the size of its bitmap";
    EXPECT_EQ(w.GetDlgItemInt(IDC_COUNT), 3u);
    EXPECT_EQ(w.IsDlgButtonChecked(IDC_FLAG), 1u);
    EXPECT_EQ(w.IsDlgButtonChecked(IDC_R2), 1u);
    EXPECT_EQ(w.IsDlgButtonChecked(IDC_R1), 0u);
    EXPECT_EQ(dlg.m_nameEdit.m_hWnd, w.GetDlgItem(IDC_NAME)->m_hWnd) << "DDX_Control attaches the member";
    EXPECT_EQ(CWnd::GetFocus(), w.GetDlgItem(IDC_NAME)) << "the first tab stop has the focus";
    EXPECT_GT(kyUiLiveWindows(), windowsBefore);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK) << "nothing scripted: the default push button answers";
  EXPECT_EQ(dlg.log.front(), "init");
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(dlg.m_nameEdit.m_hWnd, nullptr);
  EXPECT_EQ(kyUiLiveWindows(), windowsBefore) << "every window is gone after the modal run";
}

TEST_F(DialogTest, ScriptedEditsChecksAndClicksRaiseNotificationsAndOkSavesMembers) {
  script({"@dialog 2000", "@set 1001 girder", "@set 1002 7", "@set 1003 2.25", "@check 1005 0", "@click 1012",
          "@select 1020 \"Strong\"", "@press OK"});
  SampleDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK) << driver().error();
  EXPECT_EQ(dlg.m_name, L"girder");
  EXPECT_EQ(dlg.m_count, 7);
  EXPECT_DOUBLE_EQ(dlg.m_ratio, 2.25);
  EXPECT_EQ(dlg.m_flag, 0);
  EXPECT_EQ(dlg.m_radio, 2);
  EXPECT_EQ(dlg.m_kind, 1);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"init", "name girder", "flag 0", "radio 1012", "kind 1"}));
  EXPECT_EQ(driver().pending(), 0u);
  EXPECT_TRUE(driver().errors().empty());
}

TEST_F(DialogTest, CancelKeepsMembersAndEscWorksWithoutScript) {
  script({"@set 1002 9", "@press Cancel"});
  SampleDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_count, 3);
}

TEST_F(DialogTest, FailedRangeCheckShowsMessageFocusesControlAndKeepsDialogOpen) {
  script({"@set 1002 42", "@press OK", "@msgbox OK", "@set 1002 4", "@press OK"});
  SampleDlg dlg;
  HWND focusAfterRefusal = nullptr;
  driver().setModalHook([&](CWnd& w) {
    EXPECT_EQ(driver().perform(&w, "@set 1002 42", 1), S_OK);
    EXPECT_EQ(driver().perform(&w, "@press OK", 2), S_OK) << "refused: still open";
    focusAfterRefusal = ::GetFocus();
    EXPECT_EQ(focusAfterRefusal, w.GetDlgItem(IDC_COUNT)->m_hWnd);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_count, 4);
  ASSERT_EQ(driver().messageBoxes().size(), 2u);
  EXPECT_EQ(driver().messageBoxes()[0], L"Please enter an integer between 1 and 10.");
}

TEST_F(DialogTest, DataExchangeRefusesTextsThatAreNotNumbers) {
  struct Case {
    const char* count;
    const char* ratio;
    bool ok;
  } cases[] = {{"5", "1e3", true}, {" 6 ", "-0.5", true}, {"5x", "1", false}, {"", "1", false},
               {"5", "nan", false}, {"5", "1e999", false}, {"99999999999", "1", false}};
  for (const Case& c : cases) {
    SampleDlg dlg;
    bool saved = false;
    driver().setModalHook([&](CWnd& w) {
      w.SetDlgItemText(IDC_COUNT, kyrUtf8ToWide(c.count).c_str());
      w.SetDlgItemText(IDC_RATIO, kyrUtf8ToWide(c.ratio).c_str());
      saved = w.UpdateData(TRUE);
      static_cast<CDialog&>(w).EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(saved, c.ok) << c.count << " / " << c.ratio;
  }
  EXPECT_TRUE(driver().errors().empty());
}

TEST_F(DialogTest, MessageBoxFromAHandlerTakesTheScriptedAnswerOrItsDefault) {
  script({"@set 1002 5", "@click 1050", "@msgbox yes", "@press OK"});
  SampleDlg dlg;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_count, 1) << "YES reset the count";
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), "Reset the count?");

  script({"@set 1002 5", "@click 1050", "@msgbox No", "@press OK"});
  SampleDlg again;
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(again.m_count, 5);
}

TEST_F(DialogTest, MessageBoxDefaultsFollowTheDefaultButtonFlags) {
  EXPECT_EQ(kyUiDefaultMessageBoxAnswer(MB_OK), IDOK);
  EXPECT_EQ(kyUiDefaultMessageBoxAnswer(MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(kyUiDefaultMessageBoxAnswer(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  EXPECT_EQ(kyUiDefaultMessageBoxAnswer(MB_OKCANCEL | MB_DEFBUTTON3), IDOK) << "no third button: the first";
  script({"@msgbox RETRY"});
  EXPECT_EQ(AfxMessageBox(L"Disk?", MB_RETRYCANCEL), IDRETRY);
  script({"@msgbox yes"});
  EXPECT_EQ(AfxMessageBox(L"Only OK"), IDOK) << "an answer the box lacks is an error; the default answers";
  EXPECT_NE(driver().error().find("line 1: @msgbox yes"), std::string::npos) << driver().error();
}

TEST_F(DialogTest, EndDialogDuringInitAndMissingTemplate) {
  class Quick : public CDialog {
   public:
    Quick() : CDialog(kSampleDialog) {}
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      EndDialog(IDABORT);
      return TRUE;
    }
  } quick;
  script({"@press OK"});
  EXPECT_EQ(quick.DoModal(), IDABORT);
  EXPECT_EQ(driver().pending(), 1u) << "a dialog that ended during init takes no answers";

  CDialog none(424242);
  EXPECT_EQ(none.DoModal(), -1);
  EXPECT_NE(driver().error().find("dialog 424242 has no template"), std::string::npos);
}

TEST_F(DialogTest, LanguageSelectsTemplateAndStringTexts) {
  kyUiSetLanguage(kyUiRussian);
  SampleDlg dlg;
  driver().setModalHook([](CWnd& w) {
    CString caption, ok, kind;
    w.GetWindowText(caption);
    w.GetDlgItemText(IDOK, ok);
    w.GetDlgItemText(IDC_KIND, kind);
    EXPECT_EQ(caption, L"Образец");
    EXPECT_EQ(ok, L"ОК");
    EXPECT_EQ(kind, L"Простой");
  });
  dlg.DoModal();
  kyUiSetLanguage(kyUiSpanish);
  CString strong;
  strong.LoadString(3002);
  EXPECT_EQ(strong, L"Strong") << "no Spanish text: English";
  kyUiSetLanguage(7);
  EXPECT_EQ(kyUiLanguage(), kyUiEnglish);
}

TEST_F(DialogTest, ModelessDialogIsDrivenDirectlyAndPostedMessagesWait) {
  SampleDlg dlg;
  ASSERT_TRUE(dlg.Create(kSampleDialog));
  EXPECT_EQ(dlg.SendMessage(WM_APP + 1, 5), 7);
  dlg.PostMessage(WM_APP + 1, 6);
  EXPECT_EQ(dlg.log.back(), "private 5") << "posted messages wait for the pump";
  EXPECT_EQ(kyUiPumpMessages(), S_OK);
  EXPECT_EQ(dlg.log.back(), "private 6");
  EXPECT_EQ(driver().perform(&dlg, "@check 1005 0"), S_OK);
  EXPECT_EQ(dlg.log.back(), "flag 0");
  EXPECT_EQ(driver().perform(&dlg, "@msgbox OK"), E_INVALIDARG);
  dlg.DestroyWindow();
  EXPECT_FALSE(dlg.PostMessage(WM_APP + 1, 1)) << "no window, no post";
}

// ---- property sheets ----
constexpr UINT kPageA = 2100, kPageB = 2101;
struct Page : CPropertyPage {
  Page(UINT id, std::vector<std::string>* log, const char* name) : CPropertyPage(id), log(log), name(name) {}
  std::vector<std::string>* log;
  std::string name;
  int value = 1;
  bool refuseLeave = false;
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 3100, value); }
  BOOL OnInitDialog() override {
    log->push_back(name + " init");
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    log->push_back(name + " active");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    log->push_back(name + " leave");
    return refuseLeave ? FALSE : CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    log->push_back(name + " apply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { log->push_back(name + " reset"); }
};

class SheetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (UINT id : {kPageA, kPageB}) {
      KyUiDialogTemplate t;
      t.id = id;
      t.caption = id == kPageA ? L"General" : L"Extra";
      t.cx = id == kPageA ? 150 : 180;
      t.cy = 80;
      t.style = WS_CHILD | DS_CONTROL;
      t.controls = {{KYUI_EDIT, 3100, {}, 5, 5, 50, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP}};
      kyUiRegisterDialog("ui_tests", t);
    }
  }
};

TEST_F(SheetTest, PagesActivateOnDemandAndOkAppliesEveryCreatedPage) {
  std::vector<std::string> log;
  Page a(kPageA, &log, "a"), b(kPageB, &log, "b");
  CPropertySheet sheet(L"Options");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  script({"@dialog \"Options\"", "@set 3100 5", "@select 12320 \"Extra\"", "@set 3100 8", "@press OK"});
  ASSERT_EQ(sheet.DoModal(), IDOK) << driver().error();
  EXPECT_EQ(a.value, 5);
  EXPECT_EQ(b.value, 8);
  EXPECT_EQ(log, (std::vector<std::string>{"a init", "a active", "a leave", "b init", "b active", "b leave", "a apply",
                                           "b apply"}));
}

TEST_F(SheetTest, RefusedLeaveKeepsThePageAndCancelResets) {
  std::vector<std::string> log;
  Page a(kPageA, &log, "a"), b(kPageB, &log, "b");
  a.refuseLeave = true;
  CPropertySheet sheet(L"Options");
  sheet.AddPage(&a);
  sheet.AddPage(&b);
  driver().setModalHook([&](CWnd& w) {
    EXPECT_EQ(driver().perform(&w, "@select 12320 1"), S_OK);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(static_cast<CTabCtrl*>(sheet.GetTabControl())->GetCurSel(), 0);
    EXPECT_FALSE(w.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
    a.SetModified();
    EXPECT_TRUE(w.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL) << "OK is refused by the page; then Cancel";
  EXPECT_EQ(log.back(), "a reset");
}

// ---- file dialogs ----
TEST_F(DialogTest, FileDialogTakesTheScriptedPathAndCancelsWithoutOne) {
  CFileDialog save(FALSE, L"xml", nullptr, OFN_OVERWRITEPROMPT, L"XML (*.XML)|*.xml|All Files (*.*)|*.*||");
  ASSERT_EQ(save.GetFilters().size(), 2u);
  EXPECT_EQ(save.GetFilters()[1].second, L"*.*");
  EXPECT_EQ(save.DoModal(), IDCANCEL);
  script({"@file /tmp/out/report"});
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), L"/tmp/out/report.xml") << "the default extension is added";
  EXPECT_EQ(save.GetFileName(), L"report.xml");
  EXPECT_EQ(save.GetFileTitle(), L"report");
  EXPECT_EQ(save.GetFileExt(), L"xml");

  CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT);
  script({"@file /nonexistent/a.txt"});
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  EXPECT_NE(driver().error().find("does not exist"), std::string::npos);
  CFileDialog many(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT);
  script({"@file a.txt|b.txt"});
  ASSERT_EQ(many.DoModal(), IDOK);
  POSITION pos = many.GetStartPosition();
  EXPECT_EQ(many.GetNextPathName(pos), L"a.txt");
  EXPECT_EQ(many.GetNextPathName(pos), L"b.txt");
  EXPECT_EQ(pos, nullptr);
}
}  // namespace
}  // namespace uitest
