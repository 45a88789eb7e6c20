// The host's run loop: commands, directives and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/Host.h"
#include "cli/HostHelp.h"
#include "drawing/HostDrawing.h"

namespace {
struct HostRun {
  std::ostringstream out, err;
  Host host{out, err};
  int run(const std::string& script) {
    std::istringstream in(script);
    ScriptSource source(in, "s.scr");
    return host.runScript(source);
  }
};

TEST(Host, CommandReadsItsAnswersFromTheScript) {
  HostRun r;
  std::vector<ScriptLineKind> seen;
  ASSERT_TRUE(r.host.registerCommand("Pts", [&](Host&, ScriptSource& in) {
    ScriptLine line;
    while (in.next(&line) == ScriptSource::Status::Line && line.kind != ScriptLineKind::Enter) seen.push_back(line.kind);
    return true;
  }));
  EXPECT_FALSE(r.host.registerCommand("PTS", [](Host&, ScriptSource&) { return true; })) << "names ignore case";
  EXPECT_EQ(r.run("pts\n0,0\n5\nClose\n\n@echo done\n"), kExitOk) << r.err.str();
  EXPECT_EQ(seen, (std::vector{ScriptLineKind::Point, ScriptLineKind::Number, ScriptLineKind::Word}));
  EXPECT_EQ(r.out.str(), "done\n");
}

TEST(Host, FailuresStopTheScriptAndNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"VERSION\nNOSUCH\nVERSION\n", "s.scr:2: unknown command \"NOSUCH\""},
      {"@nosuch x\n", "s.scr:1: unknown directive \"@nosuch\""},
      {"@ESC\n", "s.scr:1: unknown directive \"@ESC\""},  // a prompt's answer where no command asks
      {"\n\n1,2\n", "s.scr:3: a point is not a command"},
      {"VERSION\n1,y\n", "s.scr:2: bad coordinate"},
  };
  for (const Case& c : cases) {
    HostRun r;
    EXPECT_EQ(r.run(c.script), kExitScriptFailed) << c.script;
    EXPECT_NE(r.err.str().find(c.error), std::string::npos) << r.err.str();
  }
}

TEST(Host, UnknownCommandIsReportedOnce) {
  HostRun r;
  r.run("frob\n");
  EXPECT_EQ(r.out.str(), "");
  EXPECT_EQ(r.err.str(), "s.scr:1: unknown command \"frob\"\n");
}

TEST(Host, ThrowingCommandFailsTheScriptWithoutCrashing) {
  HostRun r;
  r.host.registerCommand("BOOM", [](Host&, ScriptSource&) -> bool { throw std::runtime_error("bang"); });
  EXPECT_EQ(r.run("BOOM\n"), kExitScriptFailed);
  EXPECT_NE(r.err.str().find("s.scr:1: command failed: bang"), std::string::npos);
}

TEST(Host, InteractiveSessionGoesOnAfterErrorsUntilQuit) {
  std::ostringstream out, err;
  Host host(out, err);
  std::istringstream in("nosuch\n1,x\nVERSION\nQUIT\nVERSION\n");
  ScriptSource source(in, "<stdin>", true);
  EXPECT_EQ(host.runInteractive(source), kExitOk);
  EXPECT_NE(err.str().find("<stdin>:2:"), std::string::npos);
  const std::string text = out.str();
  EXPECT_EQ(text.find("kyrcad"), text.rfind("kyrcad")) << "nothing runs after QUIT";
}

TEST(Host, HelpDocumentsEveryLineAndTheHostsLinesGoWithIt) {
  {
    HostRun r;
    registerObjectDirectives(r.host, &r.host);
    const std::string help = hostHelp();
    std::vector<std::string> names;
    for (const auto& entry : Host::lines().entries()) {
      names.push_back(entry->name);
      for (const KyUiLineHelp& form : entry->help)
        EXPECT_NE(help.find("\n  " + form.usage + " "), std::string::npos) << form.usage;
    }
    for (const char* name : {"esc", "echo", "sel", "context", "set", "file"})
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  EXPECT_FALSE(Host::lines().find("sel"));
  EXPECT_FALSE(Host::lines().find("echo"));
  EXPECT_TRUE(Host::lines().find("set")) << "the dialog lines are the driver's";
}

TEST(Host, ModulesListsTheRuntimeLibraries) {
  const auto libs = Host::loadedLibraries();
  EXPECT_NE(std::find(libs.begin(), libs.end(), "Kyrrt.so"), libs.end());
  EXPECT_NE(std::find(libs.begin(), libs.end(), "wincompat.so"), libs.end());
}
}  // namespace
