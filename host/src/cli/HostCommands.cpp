// The host's own commands and script lines, present whatever modules are loaded.
#include <link.h>

#include <cstdio>

#include "CommandHelp.h"
#include "DialogList.h"
#include "Host.h"
#include "HostText.h"
#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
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
  auto add = [this](const std::string& name, const std::string& help, const std::string& asks, HostCommandHandler run) {
    addBuiltin(HostCommand{name, help, std::move(run), asks});
  };
  add("VERSION", "prints the host's version", "", [](Host& host, ScriptSource&) {
    host.print("kyrcad " + version());
    return true;
  });
  add("MODULES", "lists the libraries loaded from the module folder, in load order", "", [](Host& host, ScriptSource&) {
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
  add("COMMANDS", "lists the registered commands in the order they were registered (the host's, then each module's)",
      "optionally FULL on the same line (COMMANDS FULL): each with its help key and flags",
      [](Host& host, ScriptSource& input) {
        std::string option;
        const bool full = input.takeArgument(&option) && kyrUtf8ToWide(option) == L"FULL";
        if (!gpKyContext) return true;
        for (const KyCommandInfo& info : gpKyContext->listCommands()) {
          std::string line = "  " + kyrWideToUtf8(info.name.c_str());
          if (full) {
            char flags[16];
            std::snprintf(flags, sizeof flags, "0x%X", unsigned(info.flags));
            line += "  help=" + (info.helpKey.empty() ? std::string("-") : kyrWideToUtf8(info.helpKey)) + "  flags=" + flags;
          }
          host.print(line);
        }
        return true;
      });
  add("CLASSES", "lists the registered object classes in the order they were registered: id, name, caption, icon; "
      "\"retired\" marks the id of an older class whose objects the named class reads", "",
      [](Host& host, ScriptSource&) {
        if (!gpKyObjManager) return true;
        for (const KyClassInfo& info : gpKyObjManager->listClasses()) {
          std::string line = "  " + kyrWideToUtf8(GuidToString(info.classId)) + "  " + kyrWideToUtf8(info.className);
          if (info.flags & kKyClassRetired) line += "  retired";
          else line += "  \"" + kyrWideToUtf8(info.displayName) + "\"  icon " + std::to_string(info.image);
          host.print(line);
        }
        return true;
      });
  add("HELP", "lists the commands, or tells what one asks for", "optionally a command's name on the same line (HELP LINE)",
      [](Host& host, ScriptSource& input) {
        std::string name;
        if (!input.takeArgument(&name)) {
          host.print(hostHelpList(hostCommandHelp(host)));
          return true;
        }
        HostCommandHelp help;
        if (!hostFindCommandHelp(host, name, &help)) {
          host.fail(input, "HELP: no command \"" + name + "\"");
          return false;
        }
        host.print(hostHelpText(help));
        return true;
      });
  add("DIALOGS", "lists the registered dialogs: each control's number, kind, caption and the line that answers it", "",
      [](Host& host, ScriptSource&) {
        host.print(hostDialogList());
        return true;
      });
  add("COUNT", "prints the number of objects in the drawing", "", [](Host& host, ScriptSource&) {
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
    host.print(hostCount(doc ? doc->getObjectCount() : 0, "object"));
    return true;
  });
  add("QUIT", "ends the session; unsaved changes are asked about", "Save changes? [Yes/No/Cancel] when the drawing changed",
      [this](Host& host, ScriptSource& input) {
        const HostQuit decision = m_quitCheck ? m_quitCheck(host, input) : HostQuit::Quit;
        m_quit = decision == HostQuit::Quit;
        return decision != HostQuit::Failed;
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
