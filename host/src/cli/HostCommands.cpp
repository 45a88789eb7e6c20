// The host's own commands and script lines, present whatever modules are loaded.
#include <link.h>

#include "Host.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "lines/UiDirectives.h"
#include "wincompat/kyrfileversion.h"
#include "wincompat/wincompat.h"

std::string Host::version() { return "9.5.0"; }

std::vector<std::string> Host::loadedLibraries() {
  struct Walk {
    std::string folder;
    std::vector<std::string> names;
  } walk{kyr::moduleFolder() + "/", {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* w = static_cast<Walk*>(data);
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        if (path.size() > w->folder.size() && path.compare(0, w->folder.size(), w->folder) == 0)
          w->names.push_back(path.substr(w->folder.size()));
        return 0;
      },
      &walk);
  return walk.names;
}

void Host::addBuiltins() {
  bindUiDriver(*this);
  auto add = [this](const std::string& name, const std::string& help, HostCommandHandler run) {
    m_builtins.emplace(name, HostCommand{name, help, std::move(run)});
  };
  add("VERSION", "prints the host's version", [](Host& host, ScriptSource&) {
    host.print("kyrcad " + version());
    return true;
  });
  add("MODULES", "lists the libraries loaded from the module folder, in load order", [](Host& host, ScriptSource&) {
    const std::string folder = kyr::moduleFolder();
    for (const std::string& name : loadedLibraries()) {
      KyrFileVersion v;
      std::string text = "  " + name;
      if (kyr::readFileVersion(folder + "/" + name, &v) == S_OK)
        text += "  " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build) + "." +
                std::to_string(v.revision);
      host.print(text);
    }
    return true;
  });
  add("HELP", "lists the commands", [](Host& host, ScriptSource&) {
    for (const HostCommand* c : host.builtinCommands()) host.print("  " + c->name + "  " + c->help);
    for (const HostCommand* c : host.commands()) host.print("  " + c->name + (c->help.empty() ? "" : "  " + c->help));
    if (gpKyContext)
      for (const KyCommandInfo& c : gpKyContext->listCommands())
        host.print("  " + kyrWideToUtf8(c.name) + (c.helpKey.empty() ? "" : "  " + kyrWideToUtf8(c.helpKey)));
    return true;
  });
  add("COUNT", "prints the number of objects in the drawing", [](Host& host, ScriptSource&) {
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
    host.print(std::to_string(doc ? doc->getObjectCount() : 0) + " objects");
    return true;
  });
  add("QUIT", "ends the session", [this](Host&, ScriptSource&) {
    m_quit = true;
    return true;
  });
  // Its lines follow the syntax of script lines in the help, without a heading of their own.
  lines().addSection(KyUiLineSection{
      kHostScriptLines, {},
      "Lines beginning with \"@\" and a name are directives to the host. A line that does not answer the prompt "
      "(text where a point is asked, a pick with nothing there) fails the script with its line number.",
      20, this});
  addLine<std::string>(
      this, "echo", KyUiLineKind::Now, kHostScriptLines, {{"@echo TEXT", "prints TEXT"}},
      [](const KyUiLine& line, std::string& text, std::string&) {
        text = line.argument;
        return true;
      },
      [](Host& host, const KyUiLine&, const std::string& text) {
        host.print(text);
        return true;
      });
}
