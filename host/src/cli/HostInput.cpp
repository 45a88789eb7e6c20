// Script lines as answers of the entity monitor.
#include "HostInput.h"

#include <utility>
#include <variant>

#include "Host.h"
#include "kytyp/IKyDocument.h"
#include "ScriptReader.h"

namespace {
// Drawing units within which "@pick x,y" names an object.
constexpr double kPickAperture = 0.5;
}  // namespace

HostInput::HostInput(Host& host) : m_host(host) {
  m_previousProvider = kyrSetInputProvider(this);
  addPromptLines();
}

HostInput::~HostInput() {
  Host::lines().remove(this);
  kyrSetInputProvider(m_previousProvider);
}

void HostInput::addPromptLines() {
  using K = KyUiLineKind;
  auto anyArgument = [](const KyUiLine&, std::monostate&, std::string&) { return true; };
  m_host.addLine<std::monostate>(this, "esc", K::Prompt, kHostScriptLines, {{"@esc", "cancels the command that asks"}},
                                 anyArgument, [this](Host&, const KyUiLine&, const std::monostate&) {
                                   m_answer->kind = KyInputKind::Cancel;
                                   return true;
                                 });
  m_host.addLine<KyGePoint3d>(
      this, "pick", K::Prompt, kHostScriptLines, {{"@pick x,y", "picks the object nearest to x,y (within 0.5)"}},
      [](const KyUiLine& line, KyGePoint3d& at, std::string& why) {
        ScriptLine point;
        std::string message;
        if (!parseScriptLine(line.argument, line.lineNumber, &point, &message) || point.kind != ScriptLineKind::Point)
          return why = "@pick takes a point x,y: \"" + line.raw + "\"", false;
        at = KyGePoint3d(point.x, point.y, point.z);
        return true;
      },
      [this](Host& host, const KyUiLine& line, const KyGePoint3d& at) { return pick(host, line, at); });
  m_host.addLine<KyGePoint3d>(
      this, "cursor", K::Prompt, kHostScriptLines,
      {{"@cursor x,y", "moves the cursor to x,y without picking: what drags with it follows, the prompt goes on"}},
      [](const KyUiLine& line, KyGePoint3d& at, std::string& why) {
        ScriptLine point;
        std::string message;
        if (!parseScriptLine(line.argument, line.lineNumber, &point, &message) || point.kind != ScriptLineKind::Point)
          return why = "@cursor takes a point x,y: \"" + line.raw + "\"", false;
        at = KyGePoint3d(point.x, point.y, point.z);
        return true;
      },
      [this](Host&, const KyUiLine&, const KyGePoint3d& at) {
        m_answer->kind = KyInputKind::Hover;
        m_answer->point = at;
        return true;
      });
  m_host.addLine<std::monostate>(
      this, "last", K::Prompt, kHostScriptLines, {{"@last", "picks the object added last"}}, anyArgument,
      [this](Host& host, const KyUiLine&, const std::monostate&) { return pickLast(host); });
}

bool HostInput::pick(Host& host, const KyUiLine& line, const KyGePoint3d& at) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  m_answer->point = at;
  m_answer->id = doc ? findNearestObject(doc, at, kPickAperture) : kyrWorkID();
  if (m_answer->id.IsNull()) {
    host.directiveError("nothing to pick at " + line.argument);
    return false;
  }
  m_answer->kind = KyInputKind::Pick;
  return true;
}

bool HostInput::pickLast(Host& host) {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  kyrWorkIDArray ids;
  if (doc) doc->getObjectIds(ids);
  if (ids.GetSize() == 0) {
    host.directiveError("@last: the drawing has no object");
    return false;
  }
  m_answer->kind = KyInputKind::Pick;
  m_answer->id = ids[ids.GetSize() - 1];
  return true;
}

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
  const std::string text = kyrWideToUtf8(why);
  const std::string quoted = "\"" + m_lastRaw + "\"";
  wrongAnswer(m_lastRaw.empty() || text.find(quoted) != std::string::npos ? text : text + ": " + quoted);
}

bool HostInput::asksAgainAfter() {
  if (!m_input || !m_input->interactive() || m_error.empty()) return false;
  m_host.print(std::exchange(m_error, std::string()));
  return true;
}

bool HostInput::asksAgain() const { return m_input && m_input->interactive() && m_error.empty(); }

bool HostInput::wrongAnswer(const std::string& why) {
  if (!asksAgain()) {
    failLine(why);
    return false;
  }
  m_host.print(why);
  return true;
}

bool hostInputAsksAgain() {
  auto* input = dynamic_cast<HostInput*>(kyrGetInputProvider());
  return input && input->asksAgain();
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
  failLine("\"@" + line.text + "\" does not answer a prompt");
  return false;
}

bool HostInput::directiveAnswer(const ScriptLine& line, KyInputAnswer& answer, bool* more) {
  const std::shared_ptr<const KyUiDirective> entry = Host::lines().find(line.text);
  if (!entry) {
    failLine("\"@" + line.text + "\" does not answer a prompt");
    return false;
  }
  *more = entry->kind != KyUiLineKind::Prompt;
  // A line may run a command whose prompts read lines of their own.
  KyInputAnswer* outer = std::exchange(m_answer, &answer);
  m_host.takeDirectiveError();
  const bool ok = m_host.runDirective(entry, line);
  m_answer = outer;
  if (ok) return true;
  const std::string why = m_host.takeDirectiveError();
  failLine(why.empty() ? "directive failed: \"" + line.raw + "\"" : why);
  return false;
}

HRESULT HostInput::nextAnswer(const KyInputRequest& request, KyInputAnswer& answer) {
  if (!m_input || !m_error.empty()) return E_ABORT;
  ScriptLine line;
  for (;;) {
    m_host.prompt(*m_input, kyrWideToUtf8(request.prompt));
    switch (m_input->next(&line)) {
      case ScriptSource::Status::End:
        m_host.endOfInput(*m_input);
        return E_ABORT;  // the input ended inside the command: cancelled
      case ScriptSource::Status::Error:
        m_host.echoAnswer(*m_input, line);
        // The reader's message names the line already; keep only its text.
        if (wrongAnswer(m_input->reason())) continue;
        return E_ABORT;
      case ScriptSource::Status::Line:
        break;
    }
    m_host.echoAnswer(*m_input, line);
    m_lastRaw = line.raw;
    answer = KyInputAnswer();
    bool more = false;
    const bool ok = line.kind == ScriptLineKind::Directive ? directiveAnswer(line, answer, &more) : answerOf(line, answer);
    if (!ok) {
      // A person is told why and asked again; a script's command ends with the line's error.
      if (asksAgainAfter()) continue;
      return E_ABORT;
    }
    if (more) continue;
    if (answer.kind == KyInputKind::Point || answer.kind == KyInputKind::Pick) {
      m_last = answer.point;
      m_hasLast = true;
    }
    return S_OK;
  }
}
