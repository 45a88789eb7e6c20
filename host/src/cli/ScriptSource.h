// A stream of command-line input: the lines of a script file or of the terminal.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "ScriptReader.h"

class ScriptSource {
 public:
  enum class Status { Line, End, Error };

  // name is what error messages call the source ("demo.scr", "<stdin>"). An interactive source is a
  // person at the command line: prompts are shown and a wrong answer is asked again.
  ScriptSource(std::istream& in, std::string name, bool interactive = false)
      : m_in(in), m_name(std::move(name)), m_interactive(interactive) {}

  // The next line that is not a comment. On Error, error() holds "name:line: message" and reason()
  // the message alone.
  Status next(ScriptLine* line);
  const std::string& error() const { return m_error; }
  const std::string& reason() const { return m_reason; }
  const std::string& name() const { return m_name; }
  int lineNumber() const { return m_lineNumber; }
  bool interactive() const { return m_interactive; }

  // What followed a command's name on its line ("OPEN plan.kyd"): the command's first answer, read
  // before the next line. takeArgument hands it over unread (false when there is none).
  void setArgument(std::string text) { m_argument = std::move(text); }
  bool takeArgument(std::string* text);

 private:
  Status parse(const std::string& raw, ScriptLine* line);

  std::istream& m_in;
  std::string m_name;
  bool m_interactive;
  int m_lineNumber = 0;
  std::string m_error;
  std::string m_reason;
  std::optional<std::string> m_argument;
};
