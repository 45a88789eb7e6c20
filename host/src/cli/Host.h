// The host program's command line: registered commands, the script lines it adds to the user interface's
// table of lines, and the run loop.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kyui/kyui_directives.h"
#include "ScriptSource.h"

class Host;
class HostInput;

// A command reads its answers from the input; it returns false when it failed.
using HostCommandHandler = std::function<bool(Host& host, ScriptSource& input)>;

struct HostCommand {
  std::string name;  // as registered; looked up without regard to case
  std::string help;  // one line: what it does
  HostCommandHandler run;
  std::string asks;  // the answers and keywords it asks for, in order
};

// What HELP tells of a command: one line on what it does, and the answers and keywords it asks for.
struct HostCommandHelp {
  std::string name;
  std::string summary;
  std::string asks;
};

// What the check before the end of a session decided.
enum class HostQuit { Quit, Stay, Failed };

// The help sections of the host's lines: those beside the syntax of script lines, and those on objects.
inline constexpr char kHostScriptLines[] = "script";
inline constexpr char kHostObjectLines[] = "objects";

// Exit codes of kyrcad (documented in --help).
enum HostExit : int { kExitOk = 0, kExitScriptFailed = 1, kExitUsage = 2, kExitCannotRead = 3 };

class Host {
 public:
  Host(std::ostream& out, std::ostream& err);
  ~Host();

  // Commands of the modules. Returns false when the name is empty or taken.
  bool registerCommand(const std::string& name, HostCommandHandler run, const std::string& help = {});
  bool unregisterCommand(const std::string& name);
  const HostCommand* findCommand(const std::string& name) const;
  std::vector<const HostCommand*> commands() const;
  std::vector<const HostCommand*> builtinCommands() const;
  // The host's own commands; the parts of the host that own a command add it and take it away again.
  void addBuiltin(HostCommand command);
  void removeBuiltin(const std::string& name);
  // Asked before the session ends (QUIT, the end of a person's input): Stay keeps it going, Failed
  // fails the QUIT. The drawing asks here whether its changes are to be saved.
  void setQuitCheck(std::function<HostQuit(Host& host, ScriptSource& input)> check) { m_quitCheck = std::move(check); }
  // The help of commands registered with the platform by the host's parts; the modules' commands are
  // described by the host's table of them (CommandHelp.cpp).
  void describeCommand(HostCommandHelp help);
  const HostCommandHelp* commandDescription(const std::string& name) const;

  // The table of "@" lines, the user interface's: its own lines answer dialogs, the host adds lines that reach
  // into objects and answer prompts. The host's own lines go with it.
  static KyUiDirectives& lines();
  // Adds a line of the host; run answers false when it failed, with the reason given to directiveError().
  template <class Args>
  bool addLine(const void* owner, std::string name, KyUiLineKind kind, std::string section,
               std::vector<KyUiLineHelp> help, std::function<bool(const KyUiLine&, Args&, std::string&)> parse,
               std::function<bool(Host&, const KyUiLine&, const Args&)> run);
  // Parses a directive line with its entry and queues or runs it; false when it failed.
  bool runDirective(const std::shared_ptr<const KyUiDirective>& entry, const ScriptLine& line);
  // The reason a directive gives for failing; the script's error names it with the line.
  void directiveError(const std::string& message);
  std::string takeDirectiveError();
  // Runs a registered command of the platform as if the script named it, its prompts answered by
  // the script's next lines; text may carry one argument token after the name. False when it failed
  // (reported) or when no script runs.
  bool runCommandText(const std::string& text);
  // Runs body as one undo step named step, with the prompts of any command it starts answered by the
  // script's next lines; false when it failed (reported) or when no script runs.
  bool runAnswered(const std::string& step, const std::function<HRESULT()>& body, const std::string& failure = "");
  // Commands that take back or do again whole steps run outside any undo step of their own.
  void addSteplessCommand(const std::string& name);
  // A check run after every command; a non-empty answer fails the command with that message. Services
  // that meet script errors deep inside a command (a dialog answered wrongly) report them this way, so
  // that no exception has to cross the modules' code.
  void addCommandCheck(std::function<std::string()> check);

  // Runs a script to its end; stops at the first failure and returns its exit code.
  int runScript(ScriptSource& input);
  // Reads and runs lines until the input ends or QUIT; failures are reported and work goes on.
  int runInteractive(ScriptSource& input);

  // Output of the command line: results always; the dialogue (prompts, answers read from a pipe, notes
  // on what was done) unless quiet.
  void print(const std::string& text);
  void note(const std::string& text);
  void setQuiet(bool quiet) { m_quiet = quiet; }
  bool quiet() const { return m_quiet; }
  // Answers a person gives through a pipe are shown after their prompt, as a terminal would echo them.
  void setEchoAnswers(bool echo) { m_echoAnswers = echo; }
  // A prompt ("Specify first point: ") for a person; nothing for a script.
  void prompt(const ScriptSource& input, const std::string& text);
  void echoAnswer(const ScriptSource& input, const ScriptLine& line);
  // Ends a prompt's line when a person's input ended there.
  void endOfInput(const ScriptSource& input);
  // A failure tied to the current line of the input: "name:line: message" on the error stream.
  void fail(const ScriptSource& input, const std::string& message);
  // An answer that does not fit its prompt: a person is told why and asked again (true); a script
  // fails with the line (false).
  bool askAgain(ScriptSource& input, const std::string& why);
  // The answer to one of the host's own prompts. A person sees the prompt, and a line that does not
  // parse is explained and asked again; a script's bad line is reported and answers Error.
  ScriptSource::Status ask(ScriptSource& input, const std::string& text, ScriptLine* line);

  // Takes back what the command that failed a script had done by then, so that the drawing is as it
  // stood before it. False when it had changed nothing.
  bool takeBackFailedCommand();

  std::ostream& out() { return m_out; }
  std::ostream& err() { return m_err; }

  // Platform libraries and modules mapped into the process from the module folder, in load order.
  static std::vector<std::string> loadedLibraries();
  static std::string version();

 private:
  enum class Step { Ok, Failed, Quit };
  Step runLine(ScriptSource& input, const ScriptLine& line);
  // A command by name, its first answer (if any) already given to the input.
  Step runCommandLine(ScriptSource& input, const std::string& name);
  // "NAME rest": a command named first, the rest its first answer; Step::Failed when no command is named.
  Step runTextLine(ScriptSource& input, const ScriptLine& line);
  int runScriptLines(ScriptSource& input);
  int runInteractiveLines(ScriptSource& input);
  // A command registered with the platform context: one undo step of the working document, its
  // prompts answered by the following lines.
  bool runPlatformCommand(ScriptSource& input, const std::string& name);
  // The failures the command checks report after a command or a directive.
  bool passChecks(ScriptSource& input, bool report);
  void addBuiltins();

  std::ostream& m_out;
  std::ostream& m_err;
  std::map<std::string, HostCommand> m_commands;  // key: upper-case name
  std::map<std::string, HostCommand> m_builtins;
  std::vector<std::function<std::string()>> m_commandChecks;
  std::vector<std::string> m_stepless;  // upper-case names
  std::string m_directiveError;
  std::function<HostQuit(Host&, ScriptSource&)> m_quitCheck;
  std::map<std::string, HostCommandHelp> m_descriptions;  // key: upper-case name
  ScriptSource* m_current = nullptr;  // the script being run
  bool m_quit = false;
  bool m_quiet = false;
  bool m_echoAnswers = false;
  // The drawing before the line now running and its undo steps then (compared, never used).
  const void* m_lineDocument = nullptr;
  int m_undoBeforeLine = 0;
  // The script answering the platform's prompts (kept apart: its headers and the user interface's clash).
  std::unique_ptr<HostInput> m_input;
};

template <class Args>
bool Host::addLine(const void* owner, std::string name, KyUiLineKind kind, std::string section,
                   std::vector<KyUiLineHelp> help, std::function<bool(const KyUiLine&, Args&, std::string&)> parse,
                   std::function<bool(Host&, const KyUiLine&, const Args&)> run) {
  KyUiDirective entry = kyUiDirective<Args>(
      std::move(name), kind, std::move(section), std::move(help), std::move(parse),
      [this, run = std::move(run)](CWnd*, const KyUiLine& l, const Args& args) { return run(*this, l, args) ? S_OK : E_FAIL; });
  entry.owner = owner;
  return lines().add(std::move(entry));
}
