// The host's own commands and directives, present whatever modules are loaded.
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
  registerUiDirectives(*this);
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
  registerDirective("echo", [](Host& host, const ScriptLine& line) {
    host.print(line.argument);
    return true;
  });
}
