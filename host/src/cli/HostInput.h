// The script answers the entity monitor: while a command runs, its requests read the next lines of
// the script (points, relative points, numbers, keywords, texts, Enter, "@esc", "@pick x,y", "@last").
#pragma once

#include <string>

#include "kyrnctl/IEntityMonitor.h"
#include "ScriptSource.h"

class Host;
struct KyUiLine;

class HostInput final : public IKyInputProvider {
 public:
  explicit HostInput(Host& host);
  ~HostInput();
  HostInput(const HostInput&) = delete;
  HostInput& operator=(const HostInput&) = delete;

  // The running command reads its answers from input; commands nest, so each begin saves the
  // previous source and end puts it back. end answers the script error the command met, if any.
  ScriptSource* begin(ScriptSource* input);
  std::string end(ScriptSource* previous);

  HRESULT nextAnswer(const KyInputRequest& request, KyInputAnswer& answer) override;
  // A person is told why and asked again; a script's command fails with the line.
  void refuse(const std::wstring& why) override;
  // True while a person answers and nothing failed: a wrong answer is asked again.
  bool asksAgain() const;

  // The last point answered (relative points start from it).
  const KyGePoint3d& lastPoint() const { return m_last; }

 private:
  // False with the error recorded for a line that does not answer.
  bool answerOf(const ScriptLine& line, KyInputAnswer& answer);
  // A "@" line: lines that drive dialogs and objects do their work (more true, the prompt reads on); the
  // prompt's own lines answer it.
  bool directiveAnswer(const ScriptLine& line, KyInputAnswer& answer, bool* more);
  // "@esc", "@pick x,y" and "@last": lines that only answer a prompt.
  void addPromptLines();
  bool pick(Host& host, const KyUiLine& line, const KyGePoint3d& at);
  bool pickLast(Host& host);
  void failLine(const std::string& message);
  // A wrong answer: told to a person (true: ask again), else recorded as the command's error.
  bool wrongAnswer(const std::string& why);
  // After a line that failed: a person is told the error and asked again (true).
  bool asksAgainAfter();

  Host& m_host;
  ScriptSource* m_input = nullptr;
  IKyInputProvider* m_previousProvider = nullptr;
  std::string m_error;
  std::string m_lastRaw;
  KyGePoint3d m_last;
  bool m_hasLast = false;
  KyInputAnswer* m_answer = nullptr;  // where the prompt's own lines put their answer
};
