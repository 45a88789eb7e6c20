// The host's dialog directives: queued answers, message boxes on the console, and script errors by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Host.h"
#include "kyui/kyui.h"

namespace {
constexpr UINT kTemplate = 7100;
constexpr int kWidth = 7101, kCopy = 7102, kAsk = 7103;

void registerTemplate() {
  KyUiDialogTemplate t;
  t.id = kTemplate;
  t.caption = L"Rectangle";
  t.cx = 120;
  t.cy = 60;
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  t.controls = {{KYUI_EDIT, kWidth, {}, 60, 5, 40, 12, child},
                {KYUI_BUTTON, kCopy, L"Copy", 5, 22, 60, 10, child | BS_AUTOCHECKBOX},
                {KYUI_BUTTON, kAsk, L"Ask", 5, 40, 40, 14, child},
                {KYUI_BUTTON, IDOK, L"OK", 60, 40, 40, 14, child | BS_DEFPUSHBUTTON},
                {KYUI_BUTTON, IDCANCEL, L"Cancel", 80, 40, 30, 14, child}};
  kyUiRegisterDialog("host_tests", t);
}

class RectDlg : public CDialog {
 public:
  RectDlg() : CDialog(kTemplate) {}
  int width = 500;
  int copy = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kWidth, width);
    DDX_Check(dx, kCopy, copy);
  }
  void OnAsk() { AfxMessageBox(L"Keep going?", MB_YESNO); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RectDlg, CDialog)
  ON_BN_CLICKED(kAsk, &RectDlg::OnAsk)
END_MESSAGE_MAP()

struct HostRun {
  std::ostringstream out, err;
  Host host{out, err};
  std::string result;
  HostRun() {
    registerTemplate();
    host.registerCommand("RECT", [this](Host& h, ScriptSource&) {
      RectDlg dlg;
      const INT_PTR r = dlg.DoModal();
      result = std::to_string(r) + " " + std::to_string(dlg.width) + " " + std::to_string(dlg.copy);
      h.print("rect " + result);
      return true;
    });
  }
  int run(const std::string& script) {
    std::istringstream in(script);
    ScriptSource source(in, "s.scr");
    return host.runScript(source);
  }
};

TEST(UiDirectives, ScriptAnswersTheDialogThatTheCommandOpens) {
  HostRun r;
  EXPECT_EQ(r.run("@dialog 7100\n@set 7101 320\n@check 7102 1\n@click 7103\n@msgbox no\n@press OK\nRECT\n"), kExitOk)
      << r.err.str();
  EXPECT_EQ(r.result, "1 320 1");
  EXPECT_EQ(r.out.str(), "Keep going?\nrect 1 320 1\n") << "the message box prints on the console";
}

TEST(UiDirectives, NothingScriptedTakesTheDefaultButton) {
  HostRun r;
  EXPECT_EQ(r.run("RECT\nRECT\n"), kExitOk) << r.err.str();
  EXPECT_EQ(r.result, "1 500 0");
}

TEST(UiDirectives, ErrorsNameTheScriptLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"@set 7999 1\nRECT\n", "line 1: @set 7999 1: dialog 7100 has no control 7999"},
      {"\n@dialog 7200\nRECT\n", "line 2: @dialog 7200: the window that opened is dialog 7100"},
      {"@check 7102 7\n", "line 1: @check 7102 7: needs the state 0, 1 or 2"},
      {"@msgbox MAYBE\n", "line 1: @msgbox MAYBE: needs YES"},
      {"@clickat 7101 x\n", "needs x,y"},
      {"@click 7103\n@msgbox retry\nRECT\n", "line 2: @msgbox retry: the message box has no such button"},
  };
  for (const Case& c : cases) {
    HostRun r;
    EXPECT_EQ(r.run(c.script), kExitScriptFailed) << c.script;
    EXPECT_NE(r.err.str().find(c.error), std::string::npos) << c.script << "\n" << r.err.str();
  }
}

TEST(UiDirectives, SvgDirectiveDrawsTheDialog) {
  HostRun r;
  const std::string path = (std::filesystem::temp_directory_path() / "kyui_host_dialog.svg").string();
  std::filesystem::remove(path);
  EXPECT_EQ(r.run("@set 7101 640\n@svgdialog " + path + "\nRECT\n"), kExitOk) << r.err.str();
  std::ifstream in(path);
  std::stringstream svg;
  svg << in.rdbuf();
  EXPECT_NE(svg.str().find("<svg"), std::string::npos);
  EXPECT_NE(svg.str().find(">640<"), std::string::npos) << "the typed width is drawn";
  EXPECT_NE(svg.str().find(">Rectangle<"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(UiDirectives, AHostThatGoesAwayLeavesTheDriverClean) {
  {
    HostRun r;
    r.run("@set 7101 1\n");
    EXPECT_EQ(KyUiDriver::instance().pending(), 1u);
  }
  EXPECT_EQ(KyUiDriver::instance().pending(), 0u);
  RectDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK) << "no host: errors are only recorded and nothing throws";
}
}  // namespace
