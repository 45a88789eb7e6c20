// Line-by-line reading of script input with line numbers.
#include "ScriptSource.h"

ScriptSource::Status ScriptSource::next(ScriptLine* line) {
  std::string raw;
  while (std::getline(m_in, raw)) {
    ++m_lineNumber;
    std::string message;
    if (!parseScriptLine(raw, m_lineNumber, line, &message)) {
      m_error = m_name + ":" + std::to_string(m_lineNumber) + ": " + message;
      return Status::Error;
    }
    if (line->kind != ScriptLineKind::Comment) return Status::Line;
  }
  return Status::End;
}
