// Keys typed into the requirements editor by script lines, as a user types them: Enter and
// Backspace at item boundaries, Ctrl+Enter, and runs of deletions undone as one step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/CReqedit.h"

namespace {
constexpr UINT kDialog = 12990;
constexpr int kField = 1100;

class ReqDlg : public CDialog {
 public:
  explicit ReqDlg(std::wstring start) : CDialog(kDialog), m_start(std::move(start)) {}
  CReqedit edit;
  std::wstring final;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    edit.SubclassDlgItem(kField, this);
    edit.InitEditor();
    edit.SetEditorText(m_start.c_str(), 0);
    return TRUE;
  }
  void OnOK() override {
    final = edit.Text();
    CDialog::OnOK();
  }

 private:
  std::wstring m_start;
};

struct KeyCase {
  const char* name;
  const wchar_t* start;
  std::vector<const char*> lines;
  const wchar_t* result;
  size_t boxes;
};

class KeysTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override {
    KyUiDialogTemplate t;
    t.id = kDialog;
    t.cx = 200;
    t.cy = 80;
    t.controls = {{KYUI_RICHEDIT, kField, {}, 4, 4, 190, 50, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP},
                  {KYUI_BUTTON, IDOK, L"OK", 150, 60, 40, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
    kyUiRegisterDialog("reqeditor_tests", t);
    KyUiDriver::instance().clear();
    KyUiDriver::instance().clearErrors();
    KyUiDriver::instance().clearMessageBoxes();
  }
};
}  // namespace

TEST_P(KeysTest, KeepsTheItemStructure) {
  const KeyCase& c = GetParam();
  ReqDlg dlg(c.start);
  ASSERT_EQ(KyUiDriver::instance().queueLine("@focus 1100"), S_OK);
  for (const char* l : c.lines) ASSERT_EQ(KyUiDriver::instance().queueLine(l), S_OK) << l;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(KyUiDriver::instance().errors().empty()) << KyUiDriver::instance().error();
  EXPECT_EQ(dlg.final, c.result);
  EXPECT_EQ(KyUiDriver::instance().messageBoxes().size(), c.boxes);
  for (const std::wstring& box : KyUiDriver::instance().messageBoxes()) EXPECT_EQ(box, L"Delete item(s)?");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTest,
    ::testing::Values(
        KeyCase{"BackspaceAfterHeaderAsksNo", L"1. one\r2. two", {"@clickchar 1100 10", "@key Backspace", "@msgbox NO"},
                L"1. one\r2. two", 1},
        KeyCase{"BackspaceAfterHeaderAsksYes", L"1. one\r2. two\r3. three",
                {"@clickchar 1100 10", "@key Backspace", "@msgbox YES"}, L"1. one\r2. three", 1},
        KeyCase{"BackspaceOnEmptyItemDeletesIt", L"1. one\r2. \r3. two", {"@clickchar 1100 10", "@key Backspace"},
                L"1. one\r2. two", 0},
        KeyCase{"EnterAtItemEndAddsItem", L"1. one\r2. two", {"@clickchar 1100 6", "@key Enter", "@type \"x\""},
                L"1. one\r2. x\r3. two", 0},
        KeyCase{"EnterInTheMiddleSplits", L"1. one\r2. two", {"@clickchar 1100 4", "@key Enter"},
                L"1. o\rne\r2. two", 0},
        KeyCase{"EnterOnEmptyItemDropsItsNumber", L"1. one\r2. \r3. two", {"@clickchar 1100 10", "@key Enter"},
                L"1. one\r\r2. two", 0},
        KeyCase{"EnterAtStartAddsHeaderLine", L"1. one\r2. two", {"@clickchar 1100 0", "@key Enter"},
                L"\r1. one\r2. two", 0},
        KeyCase{"CtrlEnterAddsItemAnywhere", L"1. one\r2. two", {"@clickchar 1100 4", "@key Ctrl+Enter"},
                L"1. one\r2. \r3. two", 0},
        KeyCase{"DeleteAtItemEndKeepsItems", L"1. one\r2. two", {"@clickchar 1100 6", "@key Delete"},
                L"1. one\r2. two", 0},
        KeyCase{"TypingIntoAHeaderIsDropped", L"1. one", {"@clickchar 1100 1", "@key End", "@clickchar 1100 1",
                                                          "@type \"z\""},
                L"1. one", 0},
        KeyCase{"ThreeBackspacesUndoAsOne", L"1. abcdef",
                {"@clickchar 1100 9", "@key Backspace Backspace Backspace", "@key Ctrl+Z"}, L"1. abcdef", 0},
        KeyCase{"BackspaceLeftBackspaceAreTwoSteps", L"1. abcdef",
                {"@clickchar 1100 9", "@key Backspace Left Backspace", "@key Ctrl+Z"}, L"1. abcde", 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });
