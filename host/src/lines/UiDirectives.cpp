// The host's side of the user interface's script lines and its automation driver.
#include "UiDirectives.h"

#include <memory>
#include <string>
#include <utility>

#include "cli/Host.h"
#include "kyui/kyui_driver.h"

namespace {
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

KyUiDirectives& Host::lines() { return KyUiDriver::instance().directives(); }

bool Host::runDirective(const std::shared_ptr<const KyUiDirective>& entry, const ScriptLine& line) {
  std::string why;
  const KyUiLine read{line.lineNumber, line.text, line.argument, line.raw, {}};
  if (SUCCEEDED(KyUiDriver::instance().read(entry, read, &why))) return true;
  // A queued line's error names its line already.
  if (kyUiLineQueued(entry->kind)) err() << why << '\n' << std::flush;
  else if (!why.empty()) directiveError(why);
  return false;
}

void bindUiDriver(Host& host) {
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
}
