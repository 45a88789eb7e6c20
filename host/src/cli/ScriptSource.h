// A stream of command-line input: the lines of a script file or of the terminal.
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "ScriptReader.h"

class ScriptSource {
 public:
  enum class Status { Line, End, Error };

  // name is what error messages call the source ("demo.scr", "<stdin>").
  ScriptSource(std::istream& in, std::string name, bool interactive = false)
      : m_in(in), m_name(std::move(name)), m_interactive(interactive) {}

  // The next line that is not a comment. On Error, error() holds "name:line: message".
  Status next(ScriptLine* line);
  const std::string& error() const { return m_error; }
  const std::string& name() const { return m_name; }
  int lineNumber() const { return m_lineNumber; }
  bool interactive() const { return m_interactive; }

 private:
  std::istream& m_in;
  std::string m_name;
  bool m_interactive;
  int m_lineNumber = 0;
  std::string m_error;
};
