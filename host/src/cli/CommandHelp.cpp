// The help of commands: the host's own carry theirs, the host's drawing commands describe themselves
// to the host, and the modules' commands, registered by name only, are described by the table below.
#include "CommandHelp.h"

#include <algorithm>

#include "kyrrt/KyrText.h"
#include "kytyp/IKyContext.h"

namespace {
// The modules' commands as the host tells of them; a module's command not listed here shows the help
// key it registered with.
const HostCommandHelp kModuleCommands[] = {
    {"Rect", "draws an axisymmetric rectangle: its dialog, then where it goes",
     "dialog 1000 (width 1001, height 1002, Specify rotation angle 1005, Copy rectangle 1006, Create dimensions "
     "1058, base point: @clickat 1004 x,y, then @press OK); insert point; with Copy rectangle further insert "
     "points until @esc; with Specify rotation angle a point or whole degrees"},
    {"guidtest", "finds the picked object again by its persistent GUID and prints GOOD! (or BAD! with the ids)",
     "one object (@pick x,y)"},
    {"rodsave",
     "appends the selected reinforcement bars, each with its stream and full axis, to Dererazavizire/Rod/rod_axes.xml "
     "in the settings folder and prints how many were written",
     "objects (@pick x,y each), then an empty line"},
    {"axis", "draws centre lines of circles, arcs, ellipses and lines as dash-dot axis lines",
     "objects by @pick until Enter: a circle, then Enter (a cross), a second circle (then a trim point, a third circle or "
     "Enter), a second concentric arc, or a second line (then Rotate, a trim point or Enter); a closed ellipse alone"},
    {"TS", "adds the parts engine's two test polylines to the drawing, the second one in colour 255", "nothing"},
};

const HostCommandHelp* moduleCommand(const std::string& name) {
  for (const HostCommandHelp& c : kModuleCommands)
    if (kyrAsciiUpper(c.name) == kyrAsciiUpper(name)) return &c;
  return nullptr;
}

HostCommandHelp platformCommand(const Host& host, const KyCommandInfo& info) {
  HostCommandHelp help;
  help.name = kyrWideToUtf8(info.name);
  if (const HostCommandHelp* described = host.commandDescription(help.name)) return *described;
  if (const HostCommandHelp* known = moduleCommand(help.name)) return HostCommandHelp{help.name, known->summary, known->asks};
  help.summary = info.helpKey.empty() ? "a command of a module" : kyrWideToUtf8(info.helpKey);
  return help;
}
}  // namespace

std::vector<HostCommandHelp> hostCommandHelp(const Host& host) {
  std::vector<HostCommandHelp> all;
  for (const HostCommand* c : host.builtinCommands()) all.push_back({c->name, c->help, c->asks});
  for (const HostCommand* c : host.commands()) all.push_back({c->name, c->help, c->asks});
  if (gpKyContext)
    for (const KyCommandInfo& info : gpKyContext->listCommands()) all.push_back(platformCommand(host, info));
  std::sort(all.begin(), all.end(),
            [](const HostCommandHelp& a, const HostCommandHelp& b) { return kyrAsciiUpper(a.name) < kyrAsciiUpper(b.name); });
  return all;
}

bool hostFindCommandHelp(const Host& host, const std::string& name, HostCommandHelp* help) {
  for (HostCommandHelp& c : hostCommandHelp(host)) {
    if (kyrAsciiUpper(c.name) != kyrAsciiUpper(name)) continue;
    *help = std::move(c);
    return true;
  }
  return false;
}

std::string hostHelpList(const std::vector<HostCommandHelp>& commands) {
  size_t width = 0;
  for (const HostCommandHelp& c : commands) width = std::max(width, c.name.size());
  std::string text;
  for (const HostCommandHelp& c : commands)
    text += "  " + c.name + std::string(width - c.name.size() + 2, ' ') + c.summary + "\n";
  return text + "HELP NAME tells what a command asks for.";
}

std::string hostHelpText(const HostCommandHelp& help) {
  return help.name + ": " + help.summary + "\n  asks: " + (help.asks.empty() ? "nothing" : help.asks);
}
