// Line-by-line reading of script input with line numbers.
#include "ScriptSource.h"

ScriptSource::Status ScriptSource::next(ScriptLine* line) {
  std::string raw;
  if (takeArgument(&raw)) {
    const Status status = parse(raw, line);
    if (status == Status::Error || line->kind != ScriptLineKind::Comment) return status;
  }
  while (std::getline(m_in, raw)) {
    ++m_lineNumber;
    const Status status = parse(raw, line);
    if (status == Status::Error || line->kind != ScriptLineKind::Comment) return status;
  }
  return Status::End;
}

bool ScriptSource::takeArgument(std::string* text) {
  if (!m_argument) return false;
  *text = std::move(*m_argument);
  m_argument.reset();
  return true;
}

ScriptSource::Status ScriptSource::parse(const std::string& raw, ScriptLine* line) {
  if (parseScriptLine(raw, m_lineNumber, line, &m_reason)) return Status::Line;
  m_error = m_name + ":" + std::to_string(m_lineNumber) + ": " + m_reason;
  return Status::Error;
}
