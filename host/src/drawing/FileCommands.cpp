// The host's file commands: OPEN, SAVE, SAVEAS, NEW, CLOSE and SVGOUT, and the question QUIT asks about
// unsaved changes. They ask through the host's own prompts, so a script line or a person answers, and a
// person who answers wrongly is told why and asked again.
#include <functional>

#include "cli/Host.h"
#include "HostDrawing.h"
#include "HostPaths.h"
#include "kyrnctl/IEntityMonitor.h"
#include "kyrrt/KyrText.h"

namespace {
enum class Answer { Given, Cancelled, Ended, Failed };

const char* const kCommands[] = {"OPEN", "SAVE", "SAVEAS", "NEW", "CLOSE", "SVGOUT"};

bool isEsc(const ScriptLine& line) { return line.kind == ScriptLineKind::Directive && kyrAsciiLower(line.text) == "esc"; }

// The next line of a host prompt: Given with the line, or how the asking ended.
Answer askLine(Host& host, ScriptSource& input, const std::string& prompt, ScriptLine* line) {
  switch (host.ask(input, prompt, line)) {
    case ScriptSource::Status::End: return Answer::Ended;
    case ScriptSource::Status::Error: return Answer::Failed;
    case ScriptSource::Status::Line: break;
  }
  return isEsc(*line) ? Answer::Cancelled : Answer::Given;
}

// A file name; Enter takes the initial one. act tries it: a name it refuses (with why) is asked again
// of a person and fails a script.
Answer askFile(Host& host, ScriptSource& input, const std::string& prompt, const std::string& initial,
               const std::function<bool(const std::string& name, std::string* why)>& act) {
  for (;;) {
    ScriptLine line;
    const Answer answer = askLine(host, input, prompt + (initial.empty() ? "" : " <" + initial + ">"), &line);
    if (answer != Answer::Given) return answer;
    std::string why = "a file name is expected";
    const bool named = line.kind == ScriptLineKind::Word || line.kind == ScriptLineKind::Text || line.kind == ScriptLineKind::Number;
    const std::string name = named ? line.text : (line.kind == ScriptLineKind::Enter ? initial : std::string());
    if (!name.empty() && act(name, &why)) return Answer::Given;
    if (!host.askAgain(input, why)) return Answer::Failed;
  }
}

// The end of a command that was not answered to its end: cancelled, or failed (false).
bool unanswered(Host& host, Answer answer) {
  if (answer == Answer::Failed) return false;
  host.note("*Cancel*");
  return true;
}

// Yes: the drawing saved under its name; one never saved, or one that cannot be saved there, is saved
// under the name asked for.
HostQuit saveBeforeLeaving(Host& host, ScriptSource& input, HostDrawing& drawing) {
  std::string saved = drawing.path(), why;
  if (!saved.empty()) {
    if (SUCCEEDED(drawing.saveDrawing("", &why))) {
      host.note("Saved " + saved);
      return HostQuit::Quit;
    }
    if (!host.askAgain(input, why)) return HostQuit::Failed;
  }
  const Answer answer = askFile(host, input, "Save drawing as", drawing.path(), [&](const std::string& name, std::string* why) {
    saved = name;
    return SUCCEEDED(drawing.saveDrawing(name, why));
  });
  switch (answer) {
    case Answer::Given:
      host.note("Saved " + saved);
      return HostQuit::Quit;
    case Answer::Ended:
      drawing.keepRecovery();
      return HostQuit::Quit;
    case Answer::Cancelled: return HostQuit::Stay;
    case Answer::Failed: break;
  }
  return HostQuit::Failed;
}

// Before the drawing goes: its changes saved, dropped or kept (Stay). With no answer left they are kept
// in a recovery file.
HostQuit askSaveChanges(Host& host, ScriptSource& input, HostDrawing& drawing) {
  if (!drawing.modified()) return HostQuit::Quit;
  KyKeywordList keys;
  keys.parse(L"2;1;-1;1/Yes/Y;2/No/N;3/Cancel/C;");
  for (;;) {
    ScriptLine line;
    const Answer answer = askLine(host, input, "Save changes to " + drawing.name() + "? [Yes/No/Cancel] <Yes>", &line);
    if (answer == Answer::Ended) {
      drawing.keepRecovery();
      return HostQuit::Quit;
    }
    if (answer == Answer::Failed) return HostQuit::Failed;
    if (answer == Answer::Cancelled) return HostQuit::Stay;
    const KyKeyword* key = line.kind == ScriptLineKind::Word ? keys.match(kyrUtf8ToWide(line.text).c_str()) : nullptr;
    const int id = line.kind == ScriptLineKind::Enter ? 1 : (key ? key->id : 0);
    if (id == 1) return saveBeforeLeaving(host, input, drawing);
    if (id == 2) return HostQuit::Quit;
    if (id == 3) return HostQuit::Stay;
    if (!host.askAgain(input, "Yes, No or Cancel is expected")) return HostQuit::Failed;
  }
}

// The drawing may be replaced: Quit goes on, Stay cancels the command, Failed fails it.
bool leaveDrawing(Host& host, ScriptSource& input, HostDrawing& drawing, bool* goOn) {
  const HostQuit decision = askSaveChanges(host, input, drawing);
  *goOn = decision == HostQuit::Quit;
  if (decision == HostQuit::Stay) host.note("*Cancel*");
  return decision != HostQuit::Failed;
}

bool needsDrawing(Host& host, ScriptSource& input, const HostDrawing& drawing) {
  if (drawing.isOpen()) return true;
  host.fail(input, "no drawing is open");
  return false;
}

bool openCommand(Host& host, ScriptSource& input, HostDrawing& drawing) {
  std::string path;
  const Answer answer = askFile(host, input, "Open drawing", "", [&](const std::string& name, std::string* why) {
    *why = hostCannotRead(name);
    if (!why->empty()) *why = hostFileError("cannot open the drawing", name, *why);
    path = name;
    return why->empty();
  });
  if (answer != Answer::Given) return unanswered(host, answer);
  bool goOn = false;
  if (!leaveDrawing(host, input, drawing, &goOn)) return false;
  if (!goOn) return true;
  std::string why;
  if (SUCCEEDED(drawing.openDrawing(path, &why))) return true;
  host.fail(input, why);
  return false;
}

bool saveAsCommand(Host& host, ScriptSource& input, HostDrawing& drawing) {
  if (!needsDrawing(host, input, drawing)) return false;
  std::string saved;
  const Answer answer = askFile(host, input, "Save drawing as", drawing.path(), [&](const std::string& name, std::string* why) {
    saved = name;
    return SUCCEEDED(drawing.saveDrawing(name, why));
  });
  if (answer != Answer::Given) return unanswered(host, answer);
  host.note("Saved " + saved);
  return true;
}

bool saveCommand(Host& host, ScriptSource& input, HostDrawing& drawing) {
  if (!needsDrawing(host, input, drawing)) return false;
  if (drawing.path().empty()) return saveAsCommand(host, input, drawing);
  std::string why;
  if (FAILED(drawing.saveDrawing("", &why))) {
    host.fail(input, why);
    return false;
  }
  host.note("Saved " + drawing.path());
  return true;
}

bool newCommand(Host& host, ScriptSource& input, HostDrawing& drawing) {
  bool goOn = false;
  if (!leaveDrawing(host, input, drawing, &goOn)) return false;
  if (!goOn) return true;
  std::string why;
  if (SUCCEEDED(drawing.createDrawing(&why))) return true;
  host.fail(input, why);
  return false;
}

bool closeCommand(Host& host, ScriptSource& input, HostDrawing& drawing) {
  if (!needsDrawing(host, input, drawing)) return false;
  bool goOn = false;
  if (!leaveDrawing(host, input, drawing, &goOn)) return false;
  if (!goOn) return true;
  drawing.close();
  return true;
}

// The window of the picture: Enter or Extents for the whole drawing, else two corners.
Answer askWindow(Host& host, ScriptSource& input, KyGePoint3d (&corners)[2]) {
  corners[0] = corners[1] = KyGePoint3d();
  for (int i = 0; i < 2;) {
    ScriptLine line;
    const Answer answer = askLine(host, input, i == 0 ? "Specify first corner or [Extents] <Extents>" : "Specify opposite corner", &line);
    if (answer != Answer::Given) return answer;
    const bool extents = line.kind == ScriptLineKind::Word && std::string("EXTENTS").rfind(kyrAsciiUpper(line.text), 0) == 0;
    if (i == 0 && (line.kind == ScriptLineKind::Enter || extents)) return Answer::Given;
    const bool relative = i == 1 && line.kind == ScriptLineKind::RelativePoint;
    if (line.kind == ScriptLineKind::Point || relative) {
      const KyGePoint3d p(line.x, line.y, 0);
      corners[i] = relative ? KyGePoint3d(corners[0].x + p.x, corners[0].y + p.y, 0) : p;
      if (i == 0 || (corners[1].x != corners[0].x && corners[1].y != corners[0].y)) {
        ++i;
        continue;
      }
    }
    if (!host.askAgain(input, i == 0 ? "a point or Extents is expected" : "a corner away from the first in x and y is expected"))
      return Answer::Failed;
  }
  return Answer::Given;
}

bool svgOutCommand(Host& host, ScriptSource& input, HostDrawing& drawing) {
  if (!needsDrawing(host, input, drawing)) return false;
  std::string path;
  Answer answer = askFile(host, input, "Picture file name", "", [&](const std::string& name, std::string* why) {
    *why = !hostIsPictureName(name) ? "a picture is an SVG file, its name ends in .svg: " + name : hostCannotWrite(name);
    path = name;
    return why->empty();
  });
  if (answer != Answer::Given) return unanswered(host, answer);
  KyGePoint3d window[2];
  if ((answer = askWindow(host, input, window)) != Answer::Given) return unanswered(host, answer);
  KyrSvgOptions& picture = drawing.pictureOptions();
  picture.window[0] = window[0];
  picture.window[1] = window[1];
  std::string why;
  const HRESULT hr = drawing.writePicture(path, &why);
  picture.window[0] = picture.window[1] = KyGePoint3d();
  if (FAILED(hr)) {
    host.fail(input, why);
    return false;
  }
  host.note("Wrote " + path);
  return true;
}
}  // namespace

void registerFileCommands(Host& host, HostDrawing& drawing) {
  using Run = bool (*)(Host&, ScriptSource&, HostDrawing&);
  auto add = [&](const char* name, const char* help, const char* asks, Run run) {
    host.addBuiltin(HostCommand{name, help, [run, &drawing](Host& h, ScriptSource& in) { return run(h, in, drawing); }, asks});
  };
  add("OPEN", "opens a drawing in place of the one open", "the drawing's file name; Save changes? [Yes/No/Cancel] when the open one changed",
      &openCommand);
  add("SAVE", "saves the drawing under its name", "a file name when it has none yet", &saveCommand);
  add("SAVEAS", "saves the drawing under a new name", "the file name <its name>", &saveAsCommand);
  add("NEW", "starts a new drawing in place of the one open", "Save changes? [Yes/No/Cancel] when the open one changed",
      &newCommand);
  add("CLOSE", "closes the drawing", "Save changes? [Yes/No/Cancel] when it changed", &closeCommand);
  add("SVGOUT", "draws the drawing, or a window of it, into an SVG picture",
      "the picture's file name (*.svg); first corner or [Extents] <Extents>; opposite corner", &svgOutCommand);
  host.setQuitCheck([&drawing](Host& h, ScriptSource& in) { return askSaveChanges(h, in, drawing); });
}

void unregisterFileCommands(Host& host) {
  for (const char* name : kCommands) host.removeBuiltin(name);
  host.setQuitCheck(nullptr);
}
