// Fuzz target: any bytes as a script of the host's command line, run on a new drawing of a new host
// session, as `kyrcad --no-modules run` would: commands, their answers, and the "@" lines that reach
// into objects, prompts and dialogs (answered by their defaults when the script says nothing).
//
// Every input gets its own session, so nothing of one run (objects, undo steps, selection, settings
// of the session) carries into the next; what outlives sessions, the platform's journal of calls and
// the dialog driver's answers, errors and message boxes, is emptied after each. Scripts open, save
// and draw no files: the file commands are taken away, and MODULES too, which reads every library of
// the module folder whatever the input. A script is cut after kMaxLines lines, and fails once the
// drawing holds more than kMaxObjects objects, so copies of copies cannot grow without end.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/Host.h"
#include "drawing/HostDrawing.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/KyJournal.h"
#include "kyui/kyui_driver.h"

namespace {
constexpr int kMaxLines = 64;
constexpr int kMaxObjects = 256;

std::ostream g_silent(nullptr);

std::string firstLines(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int lines = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && ++lines == kMaxLines) {
      text.resize(i + 1);
      break;
    }
  return text;
}

std::string tooManyObjects() {
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  return doc && doc->getObjectCount() > kMaxObjects ? "the fuzzed drawing grew too big" : "";
}

// A session of its own for the script; the drawing goes before the host.
void runScript(const uint8_t* data, size_t size) {
  Host host(g_silent, g_silent);
  host.setQuiet(true);
  HostDrawing drawing(host);
  unregisterFileCommands(host);
  host.removeBuiltin("MODULES");
  host.addCommandCheck(&tooManyObjects);
  if (drawing.create() != kExitOk) return;
  std::istringstream in(firstLines(data, size));
  ScriptSource source(in, "fuzz.scr");
  host.runScript(source);
  drawing.close();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runScript(data, size);
  KyJournal::instance().clear();
  KyUiDriver& driver = KyUiDriver::instance();
  driver.clear();
  driver.clearErrors();
  driver.clearMessageBoxes();
  return 0;
}
