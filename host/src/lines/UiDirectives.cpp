// The script directives that answer dialogs, message boxes, menus and file dialogs.
#include "UiDirectives.h"

#include <memory>
#include <string>
#include <utility>

#include "cli/Host.h"
#include "kyui/kyui_driver.h"

namespace {
const char* const kNames[] = {"dialog", "set",  "check", "select", "row",       "dblclick", "click", "clickat",
                              "spin",   "press", "wait", "svgdialog", "menu", "msgbox",   "file"};

// The driver serves one host at a time: the one that registered last, until it goes.
struct Binding {
  Host* host;
  std::string pending;  // script errors met by dialogs during the running command
  static Binding*& current() {
    static Binding* b = nullptr;
    return b;
  }
  ~Binding() {
    if (current() != this) return;
    current() = nullptr;
    KyUiDriver& driver = KyUiDriver::instance();
    driver.setOutput(nullptr);
    driver.setErrorHook(nullptr);
    driver.clear();
  }
};
}  // namespace

void registerUiDirectives(Host& host) {
  auto binding = std::make_shared<Binding>(Binding{&host, {}});
  Binding::current() = binding.get();
  KyUiDriver& driver = KyUiDriver::instance();
  driver.clear();
  driver.setOutput([&host](const std::string& text) { host.print(text); });
  // A dialog that met a script error has closed; the command that opened it fails when it returns.
  driver.setErrorHook([binding = binding.get()](const KyUiDriverError& e) {
    if (binding->pending.empty()) binding->pending = e.message;
  });
  host.addCommandCheck([binding] { return std::exchange(binding->pending, std::string()); });
  for (const char* name : kNames) {
    host.registerDirective(name, [binding](Host& h, const ScriptLine& line) {
      KyUiDriver& d = KyUiDriver::instance();
      if (SUCCEEDED(d.queue(line.text, line.argument, line.lineNumber))) return true;
      h.err() << d.error() << '\n' << std::flush;
      return false;
    });
  }
}
