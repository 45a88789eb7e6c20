// The formatted edit in a dialog driven by script lines: typing, keys, clicks, its converter, its
// value history, its context menu and its value checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyrnctl/CxFtEdit.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {

constexpr UINT kDialog = 2191;
constexpr int kField = 1100;

class FtDlg : public CDialog {
 public:
  FtDlg() : CDialog(kDialog) {}
  CxFtEdit edit;
  std::vector<std::string> log;
  std::wstring final;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    edit.SubclassDlgItem(kField, this);
    return TRUE;
  }
  void OnOK() override {
    final = edit.GetText().c_str();
    CDialog::OnOK();
  }
  void OnChange() { log.push_back("change"); }
  void OnSel(NMHDR* h, LRESULT*) {
    auto* s = reinterpret_cast<SELCHANGE*>(h);
    log.push_back("sel " + std::to_string(s->chrg.cpMin) + "-" + std::to_string(s->chrg.cpMax));
  }
  void OnProtected(NMHDR*, LRESULT* result) {
    log.push_back("protected");
    *result = 1;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FtDlg, CDialog)
  ON_NOTIFY(EN_PROTECTED, kField, &FtDlg::OnProtected)
  ON_EN_CHANGE(kField, &FtDlg::OnChange)
  ON_NOTIFY(EN_SELCHANGE, kField, &FtDlg::OnSel)
END_MESSAGE_MAP()

class FtEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyUiDialogTemplate t;
    t.id = kDialog;
    t.cx = 200;
    t.cy = 80;
    t.controls = {{KYUI_RICHEDIT, kField, {}, 4, 4, 190, 50, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP},
                  {KYUI_BUTTON, IDOK, L"OK", 150, 60, 40, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
    kyUiRegisterDialog("controls_tests", t);
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
  }
  void queue(std::initializer_list<const char*> lines) {
    for (const char* l : lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l), S_OK) << l;
  }
};

TEST_F(FtEditTest, AScriptTypesTwoParagraphsAsAUserWould) {
  FtDlg dlg;
  queue({"@focus 1100", "@type \"Frist\"", "@key Left Left Left Backspace Backspace", "@type \"Fir\"", "@key End Enter",
         "@type \"second line\"", "@key Backspace Backspace Backspace Backspace", "@type \"para\"", "@key Ctrl+Home",
         "@key Shift+Right Shift+Right", "@clickchar 1100 7"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
  EXPECT_EQ(dlg.final, L"Firist\r\nsecond para");
  // Every typed character: the caret moves, then the text changes.
  ASSERT_GE(dlg.log.size(), 4u);
  EXPECT_EQ(dlg.log[0], "sel 1-1");
  EXPECT_EQ(dlg.log[1], "change");
  EXPECT_EQ(dlg.log[dlg.log.size() - 3], "sel 0-1");
  EXPECT_EQ(dlg.log[dlg.log.size() - 2], "sel 0-2");
  EXPECT_EQ(dlg.log.back(), "sel 7-7");
}

TEST_F(FtEditTest, SetTypesOverTheWholeText) {
  FtDlg dlg;
  queue({"@set 1100 \"first\"", "@set 1100 \"Шаг 2,5\""});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
  EXPECT_EQ(dlg.final, L"Шаг 2,5");
  EXPECT_EQ(dlg.log.back(), "change");
}

TEST_F(FtEditTest, DoubleClickSelectsAWordAndTheMenuRunsItsCommands) {
  FtDlg dlg;
  queue({"@focus 1100", "@type \"alpha beta\"", "@dblclickchar 1100 7"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.log.back(), "sel 6-10");
  // The double click chose "beta"; the context menu's Copy took it.
  ASSERT_TRUE(dlg.Create(kDialog));
  dlg.edit.SetText(L"alpha beta");
  dlg.edit.SetSel(6, 10);
  KyUiDriver::instance().queueLine("@menu 40120");
  dlg.edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.edit.m_hWnd), MAKELPARAM(5, 5));
  std::wstring copied;
  ASSERT_TRUE(kyUiClipboardGetText(&copied));
  EXPECT_EQ(copied, L"beta");
  KyUiDriver::instance().queueLine("@menu 40160");
  dlg.edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.edit.m_hWnd), MAKELPARAM(5, 5));
  EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
  EXPECT_EQ(std::wstring(dlg.edit.GetText().c_str()), L"alpha \u00B0");
  // Format commands toggle on the selection; the special symbol repeats the last one chosen.
  dlg.edit.SetSel(0, 5);
  dlg.edit.SendMessage(WM_COMMAND, kyFtCmdBold, 0);
  CHARFORMAT2W cf;
  dlg.edit.GetSelectionCharFormat(cf);
  EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
  dlg.edit.SendMessage(WM_COMMAND, kyFtCmdBold, 0);
  dlg.edit.GetSelectionCharFormat(cf);
  EXPECT_FALSE(cf.dwEffects & CFE_BOLD);
  dlg.edit.SetSel(-1, -1);
  dlg.edit.SetSel(7, 7);
  dlg.edit.SendMessage(WM_COMMAND, kyFtCmdSymbolFirst + 1, 0);
  dlg.edit.SendMessage(WM_COMMAND, kyFtCmdSymbol, 0);
  EXPECT_EQ(std::wstring(dlg.edit.GetText().c_str()), L"alpha \u00B0\u00B1\u00B1");
  dlg.edit.SendMessage(WM_COMMAND, kyFtCmdSpacingOneHalf, 0);
  PARAFORMAT2 pf;
  dlg.edit.GetParaFormat(pf);
  EXPECT_EQ(pf.dyLineSpacing, 30);
  dlg.DestroyWindow();
}

TEST_F(FtEditTest, ConverterInsertsRichTextAndRespectsProtection) {
  FtDlg dlg;
  ASSERT_TRUE(dlg.Create(kDialog));
  IKyTextConverter* tc = dlg.edit.GetTextConverter();
  ASSERT_NE(tc, nullptr);
  dlg.edit.SetText(L"V=");
  dlg.edit.SetSel(2, 2);
  EXPECT_EQ(tc->Insert(L"10 m^{3}"), S_OK);
  EXPECT_EQ(std::wstring(dlg.edit.GetText().c_str()), L"V=10 m3");
  CHARFORMAT2W cf;
  dlg.edit.SetSel(6, 7);
  dlg.edit.GetSelectionCharFormat(cf);
  EXPECT_TRUE(cf.dwEffects & CFE_SUPERSCRIPT);
  EXPECT_EQ(std::wstring(dlg.edit.getEditText().c_str()), L"V=10 m^{3}");
  // Redraw locks nest; the converter's update bracket uses them.
  tc->BeginUpdate();
  tc->BeginUpdate();
  EXPECT_EQ(dlg.edit.RedrawLockCount(), 1);
  tc->EndUpdate(false);
  EXPECT_EQ(kyUiRichEditRepaints(dlg.edit.m_hWnd), 0);
  dlg.log.clear();
  tc->EndUpdate(true);
  EXPECT_EQ(dlg.edit.RedrawLockCount(), 0);
  EXPECT_EQ(kyUiRichEditRepaints(dlg.edit.m_hWnd), 1);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"change"}));
  // A protected text refuses what the owner refuses.
  dlg.edit.SetEventMask(dlg.edit.GetEventMask() | ENM_PROTECTED);
  cf.dwMask = CFM_PROTECTED;
  cf.dwEffects = CFE_PROTECTED;
  dlg.edit.SetSel(0, -1);
  dlg.edit.SetSelectionCharFormat(cf);
  dlg.edit.SetSel(1, 1);
  dlg.log.clear();
  EXPECT_EQ(tc->Insert(L"x"), E_ACCESSDENIED);
  EXPECT_EQ(dlg.log, (std::vector<std::string>{"protected"}));
  EXPECT_EQ(std::wstring(dlg.edit.GetText().c_str()), L"V=10 m3");
  dlg.DestroyWindow();
}

TEST_F(FtEditTest, ValuesHistoryAndChecks) {
  FtDlg dlg;
  ASSERT_TRUE(dlg.Create(kDialog));
  double v = 0;
  dlg.edit.SetText(L" 2,5 ");
  ASSERT_TRUE(dlg.edit.GetValue(v));
  EXPECT_DOUBLE_EQ(v, 2.5);
  dlg.edit.SetText(L"2.5x");
  EXPECT_FALSE(dlg.edit.GetValue(v));
  dlg.edit.SetValue(0.126, 2);
  EXPECT_EQ(std::wstring(dlg.edit.GetText().c_str()), L"0.13");
  // A field that checks its value colours a text that is no number.
  dlg.edit.SetFormatSwitch(kyFtCheckValue, true);
  dlg.edit.SetText(L"abc");
  CHARFORMAT2W cf;
  dlg.edit.SetSel(0, -1);
  dlg.edit.GetSelectionCharFormat(cf);
  EXPECT_EQ(cf.crTextColor, kyFtInvalidColor);
  EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
  // A quantity field drops a decimal point typed into it.
  dlg.edit.SetText(L"");
  dlg.edit.SetFormatSwitch(kyFtAllowDecimal, false);
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@focus 1100"), S_OK);
  EXPECT_EQ(KyUiDriver::instance().perform(&dlg, "@type \"1.5\""), S_OK);
  EXPECT_EQ(std::wstring(dlg.edit.GetText().c_str()), L"15");

  kyrResetSettingsStore();
  ASSERT_EQ(dlg.edit.SetHistory(L"FtTest", L"Value", 2, 7), S_OK);
  for (const wchar_t* t : {L"one", L"two", L"one", L"three"}) {
    dlg.edit.SetText(t);
    EXPECT_EQ(dlg.edit.AddToHistory(), S_OK);
  }
  EXPECT_EQ(dlg.edit.GetHistory(), (std::vector<std::wstring>{L"three", L"one"}));
  dlg.DestroyWindow();
}

}  // namespace

namespace {
// The hidden scratch editor of the requirements layout: made without a main window, it takes text
// at its end and hands out its lines and its rich text.
TEST(FtEditScratch, WorksWithoutAParentWindow) {
  CxFtEdit scratch;
  ASSERT_TRUE(scratch.Create(0x40001044, CRect(0, 0, 10000, 0), nullptr, 0xFFFF));
  scratch.SetText(L"{\\rtf1 Header\\par 1. first item\\par}");
  scratch.SetSel(-1, -1);
  scratch.SetSel(scratch.GetTextLengthEx(GTL_DEFAULT), -1);
  scratch.ReplaceSel(L"2. second");
  EXPECT_EQ(scratch.GetLineCount(), 3);
  wchar_t line[64];
  const int n = scratch.GetLine(1, line, 64);
  EXPECT_EQ(std::wstring(line, size_t(n)), L"1. first item\r");
  ITextDocument* doc = kyUiTextDocument(scratch.m_hWnd);
  ASSERT_NE(doc, nullptr);
  doc->Release();
  scratch.DestroyWindow();
}
}  // namespace
