// The host's run loop: commands, directives and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/Host.h"
#include "cli/HostHelp.h"
#include "drawing/HostDrawing.h"
#include "drawing/HostPaths.h"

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

TEST(Host, ACommandAndItsFirstAnswerMayShareALine) {
  HostRun r;
  std::vector<std::string> answers;
  r.host.registerCommand("Take", [&](Host&, ScriptSource& in) {
    ScriptLine line;
    in.next(&line);
    answers.push_back(line.raw);
    return true;
  });
  r.host.registerCommand("Nothing", [](Host&, ScriptSource&) { return true; });
  EXPECT_EQ(r.run("take first answer\ntake\nsecond\n"), kExitOk) << r.err.str();
  EXPECT_EQ(answers, (std::vector<std::string>{"first answer", "second"}));
  EXPECT_EQ(r.run("nothing extra\n"), kExitScriptFailed);
  EXPECT_NE(r.err.str().find("s.scr:1: NOTHING does not ask for \"extra\""), std::string::npos) << r.err.str();
  EXPECT_EQ(r.run("\"take it\"\n"), kExitScriptFailed) << "quoted text names no command";
  EXPECT_EQ(r.run("frob it\n"), kExitScriptFailed);
  EXPECT_NE(r.err.str().find("unknown command \"frob\""), std::string::npos) << r.err.str();
}

TEST(HostPaths, NamesOfCopiesAndChecksBeforeWriting) {
  const std::pair<const char*, const char*> marked[] = {
      {"out/plan.kyd", "out/plan.partial.kyd"}, {"plan", "plan.partial"}, {"v1.2/plan", "v1.2/plan.partial"}, {".plan", ".plan.partial"}};
  for (const auto& [path, partial] : marked) EXPECT_EQ(hostMarkedName(path, "partial"), partial);
  for (const char* name : {"a.svg", "out/A.SVG"}) EXPECT_TRUE(hostIsPictureName(name)) << name;
  for (const char* name : {"a.png", ".svg", "out.svg/a", "a.svg.png"}) EXPECT_FALSE(hostIsPictureName(name)) << name;
  // The platform's reason is said once, with the action and the file named once.
  EXPECT_EQ(hostFileError("cannot open the drawing", "p.kyd", "p.kyd: not a drawing (text)"), "cannot open the drawing p.kyd: not a drawing (text)");
  EXPECT_EQ(hostFileError("cannot open the drawing", "p.kyd", "cannot open the drawing p.kyd: denied"), "cannot open the drawing p.kyd: denied");
  EXPECT_EQ(hostFileError("cannot open the drawing", "p.kyd", "it is a folder"), "cannot open the drawing p.kyd: it is a folder");
  const std::string folder = ::testing::TempDir();
  EXPECT_EQ(hostCannotWrite(folder + "/new.kyd"), "");
  EXPECT_EQ(hostCannotWrite(folder + "/missing/new.kyd"), "the folder " + folder + "/missing does not exist");
  EXPECT_NE(hostCannotWrite(folder).find("is a folder"), std::string::npos);
  EXPECT_EQ(hostCannotRead(folder), "it is a folder");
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
