// The automation driver: script syntax, errors by line, mouse clicks through pictures, cursors, nested
// dialogs, timers advanced by the script and dialogs that refuse to close.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui_test_support.h"

namespace uitest {
namespace {
using DriverTest = UiTest;

TEST_F(DriverTest, MalformedLinesAreRefusedWhenQueued) {
  const char* bad[] = {"@nosuch 1",      "@set",           "@set x1 2",          "@check 5",        "@check 5 3",
                       "@select 5",      "@clickat 5 1;2", "@clickat 5 1,",      "@wait -1",        "@wait 999999999999",
                       "@menu x",        "@msgbox maybe",  "@file",              "@press OK now",   "@set 5 \"open",
                       "@spin 5 many",   "@dialog"};
  for (const char* line : bad) {
    EXPECT_EQ(driver().queueLine(line, 9), E_INVALIDARG) << line;
    EXPECT_EQ(driver().error().rfind("line 9: ", 0), 0u) << driver().error();
  }
  EXPECT_EQ(driver().pending(), 0u);
  const char* good[] = {"@set 5 two words", "@set 5 \"\"", "@check Cancel 2 \"a/b\"", "@press apply", "@wait 0",
                        "@select 5 \"x y\"", "@clickat 0 -3,4", "@menu 0", "@msgbox Ignore", "@file a|b"};
  for (const char* line : good) EXPECT_EQ(driver().queueLine(line, 1), S_OK) << line;
}

// A line added to the driver's table by someone else: it counts its parses and records what its handler got.
struct ProbeLines {
  int parses = 0;
  std::vector<std::string> ran;
  KyUiDirectives& table = KyUiDriver::instance().directives();
  ProbeLines() {
    auto parse = [this](const KyUiLine& line, int& n, std::string& why) {
      ++parses;
      n = std::atoi(line.argument.c_str());
      return n > 0 || (why = "needs a count", false);
    };
    auto record = [this](const char* what) {
      return [this, what](CWnd* window, const KyUiLine&, const int& n) {
        ran.push_back(what + std::to_string(n) + (window ? " on " + std::to_string(window->KyUiTemplateId()) : ""));
        return S_OK;
      };
    };
    add(kyUiDirective<int>("probe", KyUiLineKind::Action, "probes", {{"@probe N", "probes N times"}}, parse, record("probe ")));
    add(kyUiDirective<int>("now", KyUiLineKind::Now, "probes", {{"@now N", "at once"}}, parse, record("now ")));
    add(kyUiDirective<int>("SET", KyUiLineKind::Action, "probes", {{"@set N", "hides the driver's"}}, parse, record("set ")));
  }
  ~ProbeLines() { table.remove(this); }
  void add(KyUiDirective entry) {
    entry.owner = this;
    EXPECT_TRUE(table.add(std::move(entry)));
  }
  HRESULT read(const std::string& name, const std::string& argument, std::string* why) {
    return KyUiDriver::instance().read(table.find(name), KyUiLine{4, name, argument, "@" + name + " " + argument, {}}, why);
  }
};

TEST_F(DriverTest, LinesOfOthersAreParsedOnceAndRunWhereTheirKindSays) {
  {
    ProbeLines probe;
    script({"@probe 3", "@set 2", "@press OK"});
    EXPECT_EQ(probe.parses, 2) << "parsed when queued";
    std::string why;
    EXPECT_EQ(probe.read("now", "5", &why), S_OK);
    EXPECT_EQ(probe.ran, std::vector<std::string>{"now 5"}) << "a line of its own kind runs at once";
    SampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK) << driver().error();
    EXPECT_EQ(probe.ran, (std::vector<std::string>{"now 5", "probe 3 on 2000", "set 2 on 2000"}));
    EXPECT_EQ(probe.parses, 3) << "not parsed again when done";
    // A malformed line run at once leaves its reason to the reader; a queued one names its line.
    EXPECT_EQ(probe.read("now", "x", &why), E_INVALIDARG);
    EXPECT_EQ(why, "needs a count");
    EXPECT_TRUE(driver().errors().empty()) << driver().error();
    EXPECT_EQ(probe.read("probe", "x", &why), E_INVALIDARG);
    EXPECT_EQ(why, "line 4: @probe x: needs a count");
    EXPECT_EQ(driver().queueLine("@now 1", 6), E_INVALIDARG) << "answers no window";
  }
  driver().clearErrors();
  EXPECT_EQ(driver().queueLine("@probe 1", 7), E_INVALIDARG);
  EXPECT_EQ(driver().error(), "line 7: @probe 1: unknown directive");
  EXPECT_EQ(driver().queueLine("@set 1001 x", 8), S_OK) << "the driver's own line is back";
}

TEST_F(DriverTest, HelpListsEveryLineInItsSection) {
  ProbeLines probe;
  const std::string help = probe.table.help();
  for (const auto& entry : probe.table.entries())
    for (const KyUiLineHelp& form : entry->help) EXPECT_NE(help.find("\n  " + form.usage + " "), std::string::npos) << form.usage;
  EXPECT_NE(help.find("\nprobes:\n  @probe N  "), std::string::npos) << "a section nobody described is listed by its key";
  EXPECT_EQ(help.rfind("Dialog answers (", 0), 0u) << "described sections come first";
  EXPECT_EQ(help.find("types TEXT"), std::string::npos) << "a hidden line is not listed";
  for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  // A line without a parser, a handler where its kind needs one, or help is refused.
  auto parse = [](const KyUiLine&, std::any*, std::string*) { return true; };
  auto run = [](CWnd*, const KyUiLine&) { return S_OK; };
  const KyUiDirective bad[] = {{"a", KyUiLineKind::Now, "s", {{"@a", "."}}, nullptr, run, nullptr},
                               {"b", KyUiLineKind::Action, "s", {{"@b", "."}}, parse, nullptr, nullptr},
                               {"c", KyUiLineKind::Now, "s", {}, parse, run, nullptr},
                               {"", KyUiLineKind::Now, "s", {{"@", "."}}, parse, run, nullptr}};
  for (const KyUiDirective& entry : bad) EXPECT_FALSE(probe.table.add(entry)) << entry.name;
}

TEST_F(DriverTest, ActionsOnMissingHiddenOrDisabledControlsCancelTheDialogWithTheLine) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"@set 1999 x", "line 2: @set 1999 x: dialog 2000 has no control 1999"},
      {"@click 1040", "line 2: @click 1040: control 1040 of dialog 2000 is hidden"},
      {"@press 1041", "line 2: @press 1041: button 1041 of dialog 2000 is disabled"},
      {"@check 1001 1", "line 2: @check 1001 1: control 1001 is not a check box"},
      {"@check 1010 0", "a radio button is checked by clicking it"},
      {"@select 1001 0", "control 1001 has no items"},
  };
  for (const Case& c : cases) {
    driver().clear();
    script({"@dialog 2000", c.line, "@press OK"});
    SampleDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.line;
    EXPECT_NE(driver().error().find(c.error), std::string::npos) << driver().error();
    EXPECT_EQ(driver().pending(), 1u) << "the lines after the error stay unread";
  }
  driver().clear();
  script({"@dialog 2001", "@press OK"});
  SampleDlg other;
  EXPECT_EQ(other.DoModal(), IDCANCEL);
  EXPECT_EQ(driver().error(), "line 1: @dialog 2001: the window that opened is dialog 2000");
  script({"@dialog \"Sample\"", "@press OK"});
  SampleDlg byCaption;
  EXPECT_EQ(byCaption.DoModal(), IDOK);
}

TEST_F(DriverTest, ErrorHookRunsOnceAfterTheOutermostDialogClosed) {
  std::vector<std::string> raised;
  driver().setErrorHook([&](const KyUiDriverError& e) {
    EXPECT_TRUE(driver().modalStack().empty());
    raised.push_back(e.message);
  });
  script({"@set 1999 x"});
  SampleDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(raised, (std::vector<std::string>{"line 1: @set 1999 x: dialog 2000 has no control 1999"}));
  SampleDlg again;
  EXPECT_EQ(again.DoModal(), IDOK) << "the failure does not stick to later dialogs";
  EXPECT_EQ(raised.size(), 1u);
}

// The marker picking of a picture, written as the rectangle dialog writes it.
class PickDlg : public CDialog {
 public:
  PickDlg() : CDialog(kSampleDialog) {}
  int base = 0;
  std::vector<UINT> cursors;
  static constexpr int kPositions[9][2] = {{45, 54}, {45, 84}, {45, 24}, {21, 54}, {69, 54},
                                           {21, 84}, {21, 24}, {69, 24}, {69, 84}};

 protected:
  void OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    CRect pic;
    GetDlgItem(IDC_PICTURE)->GetWindowRect(&pic);
    ScreenToClient(&pic);
    const int dx = point.x - pic.left, dy = point.y - pic.top;
    if (dx < 0 || dy < 0) return;
    SetCursor(AfxGetApp()->LoadStandardCursor(IDC_CROSS));
    for (int i = 0; i < 9; ++i)
      if (std::abs(dx - kPositions[i][0]) < 15 && std::abs(dy - kPositions[i][1]) < 15) {
        base = i;
        break;
      }
  }
  BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
    POINT p;
    if (!GetCursorPos(&p)) return CDialog::OnSetCursor(wnd, hit, message);
    CRect pic;
    GetDlgItem(IDC_PICTURE)->GetWindowRect(&pic);
    if (p.x > pic.left && p.x < pic.right - 1 && p.y > pic.top && p.y < pic.bottom - 1) {
      SetCursor(LoadCursor(nullptr, IDC_CROSS));
      cursors.push_back(kyUiCursorId(GetCursor()));
      return TRUE;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    cursors.push_back(kyUiCursorId(GetCursor()));
    return CDialog::OnSetCursor(wnd, hit, message);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PickDlg, CDialog)
  ON_WM_LBUTTONDOWN()
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST_F(DriverTest, ClicksOnAPictureReachTheDialogAtDialogCoordinates) {
  struct Case {
    const char* line;
    int base;
  } cases[] = {
      {"@clickat 1004 33,54", 0},   // between the centre and the left middle: the lower index wins
      {"@clickat 1004 70,25", 7},   // near the top-right corner
      {"@clickat 1004 83,89", 8},   // within 14 pixels of the bottom-right corner
      {"@clickat 1004 84,89", 5},   // 15 pixels away: nothing changes
      {"@clickat 0 3,3", 5},        // left of and above the picture: ignored, the base stays
      {"@clickat 1004 45,45", 0},   // close to nothing but the centre
  };
  for (const Case& c : cases) {
    script({"@clickat 1004 21,84", c.line, "@press Cancel"});
    PickDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.base, c.base) << c.line;
    EXPECT_TRUE(driver().errors().empty()) << driver().error();
  }
  script({"@clickat 1004 10,10", "@clickat 0 250,150", "@press Cancel"});
  PickDlg dlg;
  dlg.DoModal();
  const UINT cross = 32515, arrow = 32512;
  ASSERT_GE(dlg.cursors.size(), 4u);
  EXPECT_EQ(dlg.cursors[0], cross);
  EXPECT_EQ(dlg.cursors[2], arrow);
}

// A dialog that opens another from a button, with a timer that the script advances.
class OuterDlg : public SampleDlg {
 public:
  INT_PTR inner = 0;

 protected:
  BOOL OnInitDialog() override {
    SampleDlg::OnInitDialog();
    SetTimer(1, 100);
    return TRUE;
  }
  void OnMoreInner() {
    SampleDlg child(this);
    inner = child.DoModal();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OuterDlg, SampleDlg)
  ON_BN_CLICKED(IDC_MORE, &OuterDlg::OnMoreInner)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DriverTest, NestedDialogsTakeTheirOwnLinesAndWaitRunsTimers) {
  script({"@dialog 2000", "@wait 250", "@click 1050", "@dialog 2000", "@set 1002 9", "@press Cancel", "@set 1002 6",
          "@press OK"});
  OuterDlg outer;
  EXPECT_EQ(outer.DoModal(), IDOK) << driver().error();
  EXPECT_EQ(outer.inner, IDCANCEL);
  EXPECT_EQ(outer.m_count, 6);
  EXPECT_EQ(std::count(outer.log.begin(), outer.log.end(), "timer 1"), 2) << "250 ms of a 100 ms timer";
  EXPECT_TRUE(driver().errors().empty());
}

TEST_F(DriverTest, ADialogThatRefusesToCloseIsEndedAndReported) {
  class Stubborn : public CDialog {
   public:
    Stubborn() : CDialog(kSampleDialog) {}
    void OnOK() override {}
    void OnCancel() override {}
  } dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_NE(driver().error().find("dialog 2000 stayed open after its default button and Cancel"), std::string::npos);
}

TEST_F(DriverTest, SvgDirectiveWritesTheOpenDialog) {
  const std::string path = (std::filesystem::temp_directory_path() / "kyui_driver_dialog.svg").string();
  std::filesystem::remove(path);
  script({"@set 1001 plate", "@svgdialog " + path, "@svgdialog /nonexistent/dir/x.svg"});
  SampleDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "the unwritable picture is an error";
  std::ifstream in(path);
  std::stringstream svg;
  svg << in.rdbuf();
  EXPECT_NE(svg.str().find(">plate<"), std::string::npos);
  EXPECT_NE(driver().error().find("line 3: @svgdialog /nonexistent/dir/x.svg: cannot write"), std::string::npos);
  std::filesystem::remove(path);
}
}  // namespace
}  // namespace uitest
