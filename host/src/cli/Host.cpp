// The run loop of the host's command line.
#include "Host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "HostInput.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"


Host::Host(std::ostream& out, std::ostream& err) : m_out(out), m_err(err), m_input(std::make_unique<HostInput>(*this)) {
  addBuiltins();
}

Host::~Host() { lines().remove(this); }

bool Host::registerCommand(const std::string& name, HostCommandHandler run, const std::string& help) {
  if (name.empty() || !run || name.find_first_of(" \t,@;\"") != std::string::npos) return false;
  return m_commands.emplace(kyrAsciiUpper(name), HostCommand{name, help, std::move(run), {}}).second;
}

bool Host::unregisterCommand(const std::string& name) { return m_commands.erase(kyrAsciiUpper(name)) > 0; }

const HostCommand* Host::findCommand(const std::string& name) const {
  const std::string key = kyrAsciiUpper(name);
  if (auto it = m_commands.find(key); it != m_commands.end()) return &it->second;
  if (auto it = m_builtins.find(key); it != m_builtins.end()) return &it->second;
  return nullptr;
}

std::vector<const HostCommand*> Host::commands() const {
  std::vector<const HostCommand*> r;
  for (const auto& [key, cmd] : m_commands) r.push_back(&cmd);
  return r;
}

std::vector<const HostCommand*> Host::builtinCommands() const {
  std::vector<const HostCommand*> r;
  for (const auto& [key, cmd] : m_builtins) r.push_back(&cmd);
  return r;
}

void Host::addBuiltin(HostCommand command) {
  const std::string key = kyrAsciiUpper(command.name);
  m_builtins[key] = std::move(command);
}

void Host::removeBuiltin(const std::string& name) { m_builtins.erase(kyrAsciiUpper(name)); }

void Host::describeCommand(HostCommandHelp help) {
  const std::string key = kyrAsciiUpper(help.name);
  m_descriptions[key] = std::move(help);
}

const HostCommandHelp* Host::commandDescription(const std::string& name) const {
  auto it = m_descriptions.find(kyrAsciiUpper(name));
  return it == m_descriptions.end() ? nullptr : &it->second;
}

void Host::directiveError(const std::string& message) {
  if (m_directiveError.empty()) m_directiveError = message;
}

std::string Host::takeDirectiveError() { return std::exchange(m_directiveError, std::string()); }

void Host::addSteplessCommand(const std::string& name) {
  if (std::find(m_stepless.begin(), m_stepless.end(), kyrAsciiUpper(name)) == m_stepless.end()) m_stepless.push_back(kyrAsciiUpper(name));
}

bool Host::runCommandText(const std::string& text) {
  if (!m_current) {
    directiveError("no script runs to answer \"" + text + "\"");
    return false;
  }
  const size_t blank = text.find_first_of(" \t");
  if (blank == std::string::npos) {
    if (!gpKyContext || !gpKyContext->isCommandRegistered(kyrUtf8ToWide(text).c_str())) {
      directiveError("\"" + text + "\" is not a registered command");
      return false;
    }
    return runPlatformCommand(*m_current, text) && passChecks(*m_current, true);
  }
  // The context checks the name and keeps the argument as data.
  const std::wstring line = kyrUtf8ToWide(text);
  return runAnswered(text.substr(0, blank), [&] { return gpKyContext ? gpKyContext->runCommand(line.c_str()) : E_UNEXPECTED; },
                     "\"" + text + "\" cannot run");
}

bool Host::runAnswered(const std::string& step, const std::function<HRESULT()>& body, const std::string& failure) {
  if (!m_current) {
    directiveError("no script runs to answer " + step);
    return false;
  }
  ScriptSource* previous = m_input->begin(m_current);
  HRESULT hr;
  {
    KyrUndoStepScope scope(kyrUtf8ToWide(step).c_str());
    hr = body();
    if (gpKyObjManager) gpKyObjManager->updateAll();
  }
  const std::string error = m_input->end(previous);
  if (!error.empty()) {
    directiveError(error);
    return false;
  }
  if (FAILED(hr) && hr != E_ABORT) {
    directiveError(failure.empty() ? step + " failed" : failure);
    return false;
  }
  return passChecks(*m_current, true);
}

bool Host::passChecks(ScriptSource& input, bool report) {
  bool ok = true;
  for (const auto& check : m_commandChecks) {
    const std::string message = check();
    if (message.empty()) continue;
    if (report) fail(input, message);
    ok = false;
  }
  return ok;
}

bool Host::runPlatformCommand(ScriptSource& input, const std::string& name) {
  const std::wstring wide = kyrUtf8ToWide(name);
  ScriptSource* previous = m_input->begin(&input);
  HRESULT hr;
  if (std::find(m_stepless.begin(), m_stepless.end(), kyrAsciiUpper(name)) != m_stepless.end()) {
    hr = kyrContextExecuteCommand(wide.c_str());
  } else {
    KyrUndoStepScope step(wide.c_str());
    hr = kyrContextExecuteCommand(wide.c_str());
    // Dependents follow what the command changed within the same step.
    if (gpKyObjManager) gpKyObjManager->updateAll();
  }
  const std::string error = m_input->end(previous);
  if (!error.empty()) {
    fail(input, error);
    return false;
  }
  if (hr == E_ABORT) {
    print("*Cancel*");
    return true;
  }
  // A command whose work is not part of this installation: said, and the script goes on with the
  // drawing unchanged.
  if (hr == E_NOTIMPL) {
    print("command \"" + name + "\" is not available");
    return true;
  }
  if (hr == E_ACCESSDENIED) {
    fail(input, "\"" + name + "\" needs an open drawing");
    return false;
  }
  if (FAILED(hr)) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", unsigned(hr));
    fail(input, "command \"" + name + "\" failed (" + code + ")");
    return false;
  }
  return true;
}

void Host::addCommandCheck(std::function<std::string()> check) {
  if (check) m_commandChecks.push_back(std::move(check));
}

void Host::print(const std::string& text) { m_out << text << '\n' << std::flush; }

void Host::note(const std::string& text) {
  if (!m_quiet) print(text);
}

void Host::prompt(const ScriptSource& input, const std::string& text) {
  if (input.interactive() && !m_quiet) m_out << text << ": " << std::flush;
}

void Host::echoAnswer(const ScriptSource& input, const ScriptLine& line) {
  if (input.interactive() && m_echoAnswers && !m_quiet) print(line.raw);
}

void Host::endOfInput(const ScriptSource& input) {
  if (input.interactive() && !m_quiet) m_out << '\n' << std::flush;
}

void Host::fail(const ScriptSource& input, const std::string& message) {
  m_err << input.name() << ":" << input.lineNumber() << ": " << message << '\n' << std::flush;
}

bool Host::askAgain(ScriptSource& input, const std::string& why) {
  if (!input.interactive()) {
    fail(input, why);
    return false;
  }
  // Told whatever the quiet mode: the person has to know what to answer.
  print(why);
  return true;
}

ScriptSource::Status Host::ask(ScriptSource& input, const std::string& text, ScriptLine* line) {
  for (;;) {
    prompt(input, text);
    const ScriptSource::Status status = input.next(line);
    if (status == ScriptSource::Status::Line) {
      echoAnswer(input, *line);
      return status;
    }
    if (status == ScriptSource::Status::End) {
      endOfInput(input);
      return status;
    }
    if (!input.interactive()) {
      m_err << input.error() << '\n' << std::flush;
      return status;
    }
    echoAnswer(input, *line);
    print(input.reason());
  }
}

bool Host::takeBackFailedCommand() {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  // A command that replaced the drawing (OPEN, NEW) left nothing of its own in the new one.
  if (!doc || doc != m_lineDocument || doc->getUndoCount() <= m_undoBeforeLine) return false;
  return doc->undo() == S_OK;
}

Host::Step Host::runLine(ScriptSource& input, const ScriptLine& line) {
  switch (line.kind) {
    case ScriptLineKind::Comment:
    case ScriptLineKind::Enter:
      return Step::Ok;
    case ScriptLineKind::Directive: {
      // A prompt's answer means nothing where no command asks.
      const std::shared_ptr<const KyUiDirective> entry = lines().find(line.text);
      if (!entry || entry->kind == KyUiLineKind::Prompt) {
        fail(input, "unknown directive \"@" + line.text + "\"");
        return Step::Failed;
      }
      m_directiveError.clear();
      const bool ok = runDirective(entry, line);
      const std::string why = takeDirectiveError();
      if (!ok && !why.empty()) fail(input, why);
      // A directive that ran a dialog is answered as a command is.
      return ok && passChecks(input, true) ? Step::Ok : Step::Failed;
    }
    case ScriptLineKind::Word:
      return runCommandLine(input, line.text);
    case ScriptLineKind::Text:
      return runTextLine(input, line);
    default:
      fail(input, std::string("a ") + scriptLineKindName(line.kind) + " is not a command: \"" + line.raw + "\"");
      return Step::Failed;
  }
}

Host::Step Host::runTextLine(ScriptSource& input, const ScriptLine& line) {
  const std::string text = kyrTrim(line.raw, " \t");
  const size_t blank = text.find_first_of(" \t");
  if (text.empty() || text[0] == '"' || blank == std::string::npos) {
    fail(input, "a text is not a command: \"" + line.raw + "\"");
    return Step::Failed;
  }
  // As on a CAD command line, the blank after a command's name ends it like Enter.
  const std::string name = text.substr(0, blank);
  input.setArgument(kyrTrim(text.substr(blank), " \t"));
  const Step step = runCommandLine(input, name);
  std::string unread;
  if (step == Step::Failed || !input.takeArgument(&unread)) return step;
  fail(input, kyrAsciiUpper(name) + " does not ask for \"" + unread + "\"");
  return Step::Failed;
}

Host::Step Host::runCommandLine(ScriptSource& input, const std::string& name) {
  const HostCommand* cmd = findCommand(name);
  if (!cmd && gpKyContext && gpKyContext->isCommandRegistered(kyrUtf8ToWide(name).c_str())) {
    const bool ran = runPlatformCommand(input, name);
    if (!passChecks(input, ran) || !ran) return Step::Failed;
    return m_quit ? Step::Quit : Step::Ok;
  }
  if (!cmd) {
    std::string dropped;
    input.takeArgument(&dropped);
    fail(input, "unknown command \"" + name + "\"");
    return Step::Failed;
  }
  ScriptSource* previous = m_input->begin(&input);
  bool ok = cmd->run(*this, input);
  const std::string error = m_input->end(previous);
  if (!error.empty()) {
    fail(input, error);
    ok = false;
  }
  if (!passChecks(input, true)) ok = false;
  if (!ok) return Step::Failed;
  return m_quit ? Step::Quit : Step::Ok;
}

int Host::runScript(ScriptSource& input) {
  ScriptSource* outer = std::exchange(m_current, &input);
  const int rc = runScriptLines(input);
  m_current = outer;
  return rc;
}

int Host::runScriptLines(ScriptSource& input) {
  ScriptLine line;
  for (;;) {
    switch (input.next(&line)) {
      case ScriptSource::Status::End:
        return kExitOk;
      case ScriptSource::Status::Error:
        m_err << input.error() << '\n' << std::flush;
        return kExitScriptFailed;
      case ScriptSource::Status::Line:
        break;
    }
    Step step = Step::Failed;
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
    m_lineDocument = doc;
    m_undoBeforeLine = doc ? doc->getUndoCount() : 0;
    try {
      step = runLine(input, line);
    } catch (const std::exception& e) {
      fail(input, std::string("command failed: ") + e.what());
    } catch (...) {
      fail(input, "command failed");
    }
    if (step == Step::Failed) return kExitScriptFailed;
    if (step == Step::Quit) return kExitOk;
  }
}

int Host::runInteractive(ScriptSource& input) {
  ScriptSource* outer = std::exchange(m_current, &input);
  const int rc = runInteractiveLines(input);
  m_current = outer;
  return rc;
}

int Host::runInteractiveLines(ScriptSource& input) {
  ScriptLine line;
  for (;;) {
    prompt(input, "Command");
    const ScriptSource::Status status = input.next(&line);
    if (status == ScriptSource::Status::End) {
      endOfInput(input);
      // No answer can come any more: the check keeps what would be lost.
      if (m_quitCheck) m_quitCheck(*this, input);
      return kExitOk;
    }
    if (status == ScriptSource::Status::Error) {
      echoAnswer(input, line);
      m_err << input.error() << '\n' << std::flush;
      continue;
    }
    echoAnswer(input, line);
    try {
      if (runLine(input, line) == Step::Quit) return kExitOk;
    } catch (const std::exception& e) {
      fail(input, std::string("command failed: ") + e.what());
    } catch (...) {
      fail(input, "command failed");
    }
  }
}
