// The group machine of the platform's multi-step input, answered by script lines as a command
// running in the host reads them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Host.h"
#include "kyrnctl/MultiMonitor.h"

namespace {
// First point (keyword Name), second point (keyword Done), and a name typed in a text group.
struct ThreeSteps : MultiMonitor {
  int name = 0, done = 0, first = 0, second = 0, text = 0, ready = 0;
  std::vector<std::wstring> log;

  ThreeSteps() {
    name = AddCommand(L"Name", L"Name");
    done = AddCommand(L"Done", L"Done");
    first = CreateGroup(L"First point", kyGroupPoint, kyGroupPick, 1, {name});
    second = CreateGroup(L"Second point", kyGroupPoint, kyGroupPick, 1, {done});
    text = CreateGroup(L"Name", 0, kyGroupText, 0, {});
    ready = CreateCondition();
    CreateEventTransition(first, kyEventPick, second);
    CreateEventTransition(first, kyEventEmpty, kStateExit, ready);
    CreateEventTransition(first, kyEventEsc, kStateExit);
    CreateTransition(name, text);
    CreateEventTransition(text, kyEventText, kStateReturn);
    CreateEventTransition(second, kyEventPick, kStateNull);
    CreateEventTransition(second, kyEventEsc, kStateReturn);
    CreateTransition(done, kStateExit, ready);
  }
  bool OnCommand(int command, int group) override {
    log.push_back(L"command " + std::to_wstring(command) + L" in " + std::to_wstring(group));
    return true;
  }
  bool OnString(const wchar_t* typed, int group) override {
    log.push_back(L"text " + std::wstring(typed) + L" in " + std::to_wstring(group));
    return std::wstring(typed) != L"?";  // a lone question mark is refused and asked again
  }
  bool OnEvent(int event, int group, KyPickResult& input) override {
    log.push_back(L"event " + std::to_wstring(event) + L" in " + std::to_wstring(group));
    if (event == kyEventPick && group == second) SetCondition(ready, input.m_point.x > 2.5);
    return true;
  }
};

struct MachineRun {
  std::ostringstream out, err;
  Host host{out, err};
  ThreeSteps machine;
  HRESULT result = E_PENDING;
  MachineRun() {
    host.registerCommand("Machine", [this](Host&, ScriptSource&) {
      result = machine.Execute(machine.first);
      return true;
    });
  }
  int run(const std::string& script) {
    std::istringstream in(script);
    ScriptSource source(in, "machine.scr");
    return host.runScript(source);
  }
};
}  // namespace

TEST(MultiMonitorScript, StepsThroughThreeGroupsToTheExit) {
  MachineRun r;
  ASSERT_EQ(r.run("machine\n"
                  "1,1\n"      // first point: on to the second
                  "@esc\n"     // back to the first
                  "name\n"     // a keyword: the name group
                  "?\n"        // refused text: asked again
                  "Axis A\n"   // the name: back to the first
                  "\n"         // Enter: the exit waits for its condition
                  "2,2\n"      // first point again
                  "1,5\n"      // a second point short of the condition
                  "done\n"     // refused by the condition
                  "3,3\n"      // the condition holds now
                  "done\n"),
            kExitOk)
      << r.err.str();
  EXPECT_EQ(r.result, S_OK);
  const std::vector<std::wstring> expected = {
      L"event 0 in 1", L"event 2 in 2",        L"command 1 in 1",  L"text ? in 3", L"text Axis A in 3",
      L"event 1 in 3", L"event 0 in 1",        L"event 0 in 2",    L"command 2 in 2",
      L"event 0 in 2", L"command 2 in 2"};
  EXPECT_EQ(r.machine.log, expected);
  EXPECT_EQ(r.machine.currentGroup(), r.machine.second);
}

TEST(MultiMonitorScript, LeavingThroughEscAnswersNegative) {
  MachineRun r;
  ASSERT_EQ(r.run("machine\n@esc\n"), kExitOk) << r.err.str();
  EXPECT_LT(r.result, 0);
  EXPECT_EQ(r.machine.log, std::vector<std::wstring>{L"event 2 in 1"});
  // Enter once the condition holds completes.
  MachineRun done;
  done.machine.SetCondition(done.machine.ready, true);
  ASSERT_EQ(done.run("machine\n\n"), kExitOk) << done.err.str();
  EXPECT_EQ(done.result, S_OK);
}
