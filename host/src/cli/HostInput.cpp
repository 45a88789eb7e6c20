// Script lines as answers of the entity monitor.
#include "HostInput.h"

#include "Host.h"
#include "kytyp/IKyDocument.h"
#include "ScriptReader.h"

namespace {
// Drawing units within which "@pick x,y" names an object.
constexpr double kPickAperture = 0.5;

std::string narrow(const std::wstring& s) { return kyrWideToUtf8(s); }
}  // namespace

HostInput::HostInput(Host& host) : m_host(host) { m_previousProvider = kyrSetInputProvider(this); }

HostInput::~HostInput() { kyrSetInputProvider(m_previousProvider); }

ScriptSource* HostInput::begin(ScriptSource* input) {
  ScriptSource* previous = m_input;
  if (!previous) m_error.clear();
  m_input = input;
  return previous;
}

std::string HostInput::end(ScriptSource* previous) {
  m_input = previous;
  if (previous) return {};
  std::string error;
  error.swap(m_error);
  return error;
}

void HostInput::failLine(const std::string& message) {
  if (m_error.empty()) m_error = message;
}

void HostInput::refuse(const std::wstring& why) {
  const std::string text = narrow(why);
  const std::string quoted = "\"" + m_lastRaw + "\"";
  failLine(m_lastRaw.empty() || text.find(quoted) != std::string::npos ? text : text + ": " + quoted);
}

bool HostInput::answerOf(const ScriptLine& line, KyInputAnswer& answer) {
  switch (line.kind) {
    case ScriptLineKind::Enter:
      answer.kind = KyInputKind::Enter;
      return true;
    case ScriptLineKind::Point:
      answer.kind = KyInputKind::Point;
      answer.point = KyGePoint3d(line.x, line.y, line.z);
      return true;
    case ScriptLineKind::RelativePoint:
      if (!m_hasLast) {
        failLine("a relative point needs a point before it: \"" + line.raw + "\"");
        return false;
      }
      answer.kind = KyInputKind::Point;
      answer.point = KyGePoint3d(m_last.x + line.x, m_last.y + line.y, m_last.z + line.z);
      return true;
    case ScriptLineKind::Number:
      answer.kind = KyInputKind::Number;
      answer.number = line.number;
      answer.text = kyrUtf8ToWide(line.text);
      return true;
    case ScriptLineKind::Word:
    case ScriptLineKind::Text:
      answer.kind = KyInputKind::Text;
      answer.text = kyrUtf8ToWide(line.text);
      return true;
    default:
      break;
  }
  if (line.text == "esc") {
    answer.kind = KyInputKind::Cancel;
    return true;
  }
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  if (line.text == "pick") {
    ScriptLine point;
    std::string message;
    if (!parseScriptLine(line.argument, line.lineNumber, &point, &message) || point.kind != ScriptLineKind::Point) {
      failLine("@pick takes a point x,y: \"" + line.raw + "\"");
      return false;
    }
    answer.point = KyGePoint3d(point.x, point.y, point.z);
    answer.id = doc ? findNearestObject(doc, answer.point, kPickAperture) : kyrWorkID();
    if (answer.id.IsNull()) {
      failLine("nothing to pick at " + line.argument);
      return false;
    }
    answer.kind = KyInputKind::Pick;
    return true;
  }
  if (line.text == "last") {
    kyrWorkIDArray ids;
    if (doc) doc->getObjectIds(ids);
    if (ids.GetSize() == 0) {
      failLine("@last: the drawing has no object");
      return false;
    }
    answer.kind = KyInputKind::Pick;
    answer.id = ids[ids.GetSize() - 1];
    return true;
  }
  failLine("\"@" + line.text + "\" does not answer a prompt");
  return false;
}

HRESULT HostInput::nextAnswer(const KyInputRequest& request, KyInputAnswer& answer) {
  if (!m_input || !m_error.empty()) return E_ABORT;
  if (m_input->interactive()) m_host.out() << narrow(request.prompt) << ": " << std::flush;
  ScriptLine line;
  for (;;) {
    switch (m_input->next(&line)) {
      case ScriptSource::Status::End:
        return E_ABORT;  // the script ended inside the command: cancelled
      case ScriptSource::Status::Error: {
        // The reader's message already names the line; keep only its text.
        std::string message = m_input->error();
        const std::string prefix = m_input->name() + ":" + std::to_string(m_input->lineNumber()) + ": ";
        if (message.compare(0, prefix.size(), prefix) == 0) message.erase(0, prefix.size());
        failLine(message);
        return E_ABORT;
      }
      case ScriptSource::Status::Line:
        break;
    }
    m_lastRaw = line.raw;
    // Directives that drive dialogs and messages queue their answers and the prompt reads on.
    if (line.kind == ScriptLineKind::Directive && line.text != "esc" && line.text != "pick" && line.text != "last" &&
        m_host.hasDirective(line.text)) {
      m_host.takeDirectiveError();
      if (!m_host.runDirective(line)) {
        const std::string why = m_host.takeDirectiveError();
        failLine(why.empty() ? "directive failed: \"" + line.raw + "\"" : why);
        return E_ABORT;
      }
      continue;
    }
    answer = KyInputAnswer();
    if (!answerOf(line, answer)) return E_ABORT;
    if (answer.kind == KyInputKind::Point || answer.kind == KyInputKind::Pick) {
      m_last = answer.point;
      m_hasLast = true;
    }
    return S_OK;
  }
}
