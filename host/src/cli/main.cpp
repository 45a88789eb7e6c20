// kyrcad: the host CAD program that loads the platform and the modules and runs their commands.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "drawing/HostDrawing.h"
#include "Host.h"
#include "kytyp/IKyContext.h"
#include "loading/DebugMonitor.h"
#include "loading/HostLoader.h"

namespace {
const char kHelp[] = R"(kyrcad - the host program of the modules

Usage:
  kyrcad [host options]           interactive command line (reads the terminal)
  kyrcad [host options] run SCRIPT [options]
                                  runs a script of command-line input on a drawing
  kyrcad [host options] render DRAWING --svg PICTURE
                                  draws every entity of a drawing into an SVG picture
  kyrcad debmon [SOCKET]          debug monitor: prints the modules' reports, one per
                                  line, until interrupted (socket: $KYR_DEBMON)
  kyrcad --help                   this text
  kyrcad --version                the host's version

Host options (before the command):
  --no-modules              start without the loader and the modules
  --host-name NAME          the executable's name the host presents (acad.exe)
  --host-release MAJOR.MINOR  the host's release numbers (0.0)
  --host-module NAME        presents NAME as a loaded module (repeatable)
  --product KIND            the product kind the platform reports (2; 8 and 32
                            for the floor-plan products; 0x2000, the 3-D host,
                            sets flag 0x2000 too); decimal or 0x hex
  --product-flags FLAGS     the product flags the platform reports (0)
  --language en|ru|es       the language of the platform and of the texts
                            (English unless the settings say otherwise)

Options of run:
  --open DRAWING    open a drawing before the script runs (else a new, empty one)
  --save DRAWING    save the drawing after the script ran to its end
  --svg PICTURE     draw the drawing into an SVG picture after the script ran

Drawings are SQLite files, named "*.kyd" by convention. A file that is not a
drawing (a text file, another program's database, a damaged drawing) is refused
with its reason; objects whose class cannot read them are kept as they were and
saved again unchanged. Saving writes a new file and then puts it in place.

Script lines (one answer per line, as a CAD script file):
  NAME              a command name or, while a command asks, a keyword (its key
                    or name, any letter case, or a unique beginning of it)
  x,y   x,y,z       a point
  @dx,dy            a point relative to the last point
  12.5              a number
  "some text"       text (quotes allow spaces and a leading ';'; \" is a quote)
  several words     text
  (empty line)      Enter
  ; comment         skipped
  @esc              cancels the command that asks
  @pick x,y         picks the object nearest to x,y (within 0.5)
  @last             picks the object added last
  @echo TEXT        prints TEXT
  @context          prints the product kind, flags and language the platform
                    reports

Objects (as with the mouse; a line that fails names the reason):
  @sel x,y          adds the object nearest to x,y to the pick-first selection
  @sel window P1 P2 adds the objects lying inside the box of corners P1, P2
  @sel crossing P1 P2  adds the objects meeting the box
  @sel last         adds the object added last
  @sel all [CLASS]  adds every object (of the class: class name, display name
                    such as Line, or {class id})
  @sel none         empties the selection
  @selected         lists the selected objects
  A command that takes objects (MOVE, COPY, ERASE...) takes the selection
  instead of asking, and empties it. The lines below act on the one object
  selected:
  @grips            lists its grips: number, point, "menu" when it has one
  @grip N x,y       drags grip N to x,y;  @grip N @dx,dy  drags it by dx,dy
  @gripmenu N [ITEM]  lists the menu of grip N, or runs its ITEM
  @ctxmenu [ITEM]   lists the object's context menu, or runs its ITEM; ITEM is
                    a path of positions ("1/0") or captions ("Edit/Flip");
                    an item's command runs as a command line, answered by the
                    next lines
  @edit [x,y]       double-clicks it: its own editor, whose dialogs take the
                    dialog answers queued before (below)
  @props            lists its properties: name (kind) = value
  @getprop NAME     prints one property
  @setprop NAME VALUE  sets one property (quote a value with blanks); a name it
                    lacks, a read-only property or a value of the wrong kind
                    fails and changes nothing. Angles are in degrees, yes/no
                    as Yes/No, colours as numbers (0xFE000000 by layer).
  @create CLASS [NAME=VALUE...]  makes an object of the class with those
                    properties, adds it to the drawing and selects it
  Grip drags, menu items, edits, property sets and creations are each one undo
  step.
  Lines beginning with "@" and a name are directives to the host.
  A line that does not answer the prompt (text where a point is asked, a pick
  with nothing there) fails the script with its line number.

Dialog answers (queued in order before the command that opens the window; a
dialog, message box, menu or file dialog takes its answers from the front):
  @dialog ID|"caption"      the next dialog must be this template (or caption)
  @set ID TEXT              types TEXT into an edit or editable combo box
  @check ID 0|1|2 [ROW]     sets a check box (or the check of a list/tree ROW)
  @select ID INDEX|"text"   picks an item of a combo, list box, tab or list
  @row ID PATH              clicks a list row (index or "text") or a tree item
                            ("A/B/C" by texts or "0/2/1" by positions)
  @dblclick ID [PATH]       double-clicks a control, list row or tree item
  @click ID                 clicks a control (buttons notify as on screen)
  @clickat ID x,y           clicks at x,y of the control's client area
  @spin ID DELTA            moves an up-down control by DELTA
  @press OK|Cancel|Apply|ID clicks the button that should end the dialog
  @wait MS                  runs posted messages and timers due within MS ms
  @svgdialog PATH           draws the dialog into an SVG picture when it opens
  @menu COMMAND             answers the next popup menu (0 dismisses it)
  @msgbox YES|NO|OK|CANCEL|RETRY|IGNORE|ABORT   answers the next message box
  @file PATH                answers the next open/save dialog ("|" for several)
  With nothing scripted a dialog is answered by its default button (then by
  Cancel), a message box by its default button, a menu and a file dialog are
  dismissed. A line that names a control the dialog lacks (or a hidden or
  disabled one) fails the command with the line's number.

Host commands: VERSION, MODULES, HELP, QUIT; U or UNDO and REDO take back and do
again one whole command; COUNT prints the number of objects in the drawing.
Drawing commands: LINE, PLINE (options Arc/Line/Close/Undo), CIRCLE, ARC (three
points), TEXT (point, height, rotation in degrees, text), DIMALIGNED (two
origins, a point on an object attaches the dimension to it; then the line).
Editing commands, on the selection or on objects picked until Enter:
  MOVE (base point, second point), COPY (base point, second points until
  Enter; copies keep their links among themselves), ROTATE (base point, angle
  in degrees), MIRROR (two points of the line, erase the sources Yes/No <No>),
  SCALE (base point, factor), ERASE. An object that refuses a transform stays
  as it was and is named on the error stream.
The modules' commands run by name as well; HELP lists them all. Each command is
one undo step.
An unknown command prints  Unknown command "NAME".  and fails the script.

Exit codes:
  0  the script ran to its end (or the interactive session ended)
  1  the script failed: a bad line, an unknown command or directive, a failed
     command; the error names the file and line
  2  wrong arguments
  3  a file could not be read or written: the script, a drawing that cannot be
     opened (not a drawing, damaged, missing), a failed save or picture
)";

int usage(const std::string& message) {
  std::cerr << "kyrcad: " << message << "\nTry 'kyrcad --help'.\n";
  return kExitUsage;
}

struct HostOptions {
  bool modules = true;
  HostLoaderConfig config;
  // The platform context of the run; the language is left to the settings unless given.
  DWORD productKind = kyProductThisSystem;
  DWORD productFlags = 0;
  int language = -1;
};
HostOptions g_options;

// Runs the host with the loader started before and stopped after, as the host program does.
int withModules(Host& host, const std::function<int()>& run) {
  if (!g_options.modules) return run();
  HostLoader loader(host, g_options.config);
  loader.start();
  const int rc = run();
  loader.stop(kyrMsgQuit);
  return rc;
}

int runCommand(int argc, char** argv) {
  if (argc < 3) return usage("run needs a script");
  const std::string script = argv[2];
  std::string open, save, svg;
  for (int i = 3; i < argc; ++i) {
    const std::string opt = argv[i];
    if (i + 1 >= argc) return usage("option " + opt + " needs a value");
    if (opt == "--open") open = argv[++i];
    else if (opt == "--save") save = argv[++i];
    else if (opt == "--svg") svg = argv[++i];
    else return usage("unknown option " + opt);
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "kyrcad: cannot read script " << script << "\n";
    return kExitCannotRead;
  }
  Host host(std::cout, std::cerr);
  ScriptSource source(in, script);
  HostDrawing drawing(host);
  return withModules(host, [&] {
    int rc = open.empty() ? drawing.create() : drawing.open(open);
    if (rc == kExitOk) rc = host.runScript(source);
    if (rc == kExitOk && !save.empty()) rc = drawing.save(save);
    if (rc == kExitOk && !svg.empty()) rc = drawing.writeSvg(svg);
    drawing.close();
    return rc;
  });
}

int renderCommand(int argc, char** argv) {
  if (argc != 5 || std::string(argv[3]) != "--svg") return usage("render takes a drawing and --svg PICTURE");
  Host host(std::cout, std::cerr);
  HostDrawing drawing(host);
  return withModules(host, [&] {
    int rc = drawing.open(argv[2]);
    if (rc == kExitOk) rc = drawing.writeSvg(argv[4]);
    drawing.close();
    return rc;
  });
}
std::atomic<bool> g_stopMonitor{false};

int debmonCommand(int argc, char** argv) {
  if (argc > 3) return usage("debmon takes at most a socket path");
  const char* env = std::getenv("KYR_DEBMON");
  const std::string path = argc == 3 ? argv[2] : (env ? env : "");
  if (path.empty()) return usage("debmon needs a socket path or $KYR_DEBMON");
  DebugMonitor monitor;
  const HRESULT hr = monitor.open(path);
  if (FAILED(hr)) {
    std::cerr << "kyrcad: cannot listen on " << path
              << (hr == E_ACCESSDENIED ? " (another monitor listens there)" : "") << "\n";
    return kExitCannotRead;
  }
  std::signal(SIGINT, [](int) { g_stopMonitor = true; });
  std::signal(SIGTERM, [](int) { g_stopMonitor = true; });
  std::cerr << "kyrcad: debug monitor on " << path << "\n";
  return monitor.run(std::cout, g_stopMonitor) == 0 ? kExitOk : kExitCannotRead;
}

// A whole number in decimal or 0x hex that fits 32 bits.
bool parseWord(const char* text, DWORD* value) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long n = std::strtoull(text, &end, 0);
  if (!*text || *end || *text == '-' || errno || n > 0xFFFFFFFFull) return false;
  *value = DWORD(n);
  return true;
}

bool parseLanguage(const std::string& text, int* language) {
  if (text == "en" || text == "english") *language = kyLanguageEnglish;
  else if (text == "ru" || text == "russian") *language = kyLanguageRussian;
  else if (text == "es" || text == "spanish") *language = kyLanguageSpanish;
  else return false;
  return true;
}

// The context answers these before the loader starts, so every module sees them from its start.
void applyContextOptions() {
  DWORD flags = g_options.productFlags;
  // The 3-D host shows in the kind and in the flags alike.
  if (g_options.productKind & kyProductHost3d) flags |= kyProductHost3d;
  kyrContextSetProduct(g_options.productKind, flags);
  if (g_options.language >= 0) kyrContextSetLanguage(g_options.language);
}

// Takes the host options off the front of the arguments; false for a bad one.
bool takeHostOptions(int& argc, char**& argv) {
  while (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0) {
    const std::string opt = argv[1];
    const bool hasValue = argc >= 3;
    if (opt == "--no-modules") {
      g_options.modules = false;
    } else if (opt == "--host-name" && hasValue) {
      g_options.config.executable = kyrUtf8ToWide(argv[2]);
    } else if (opt == "--host-module" && hasValue) {
      g_options.config.presentModules.push_back(kyrUtf8ToWide(argv[2]));
    } else if (opt == "--host-release" && hasValue) {
      if (std::sscanf(argv[2], "%d.%d", &g_options.config.releaseMajor, &g_options.config.releaseMinor) != 2) return false;
    } else if (opt == "--product" && hasValue) {
      if (!parseWord(argv[2], &g_options.productKind)) return false;
    } else if (opt == "--product-flags" && hasValue) {
      if (!parseWord(argv[2], &g_options.productFlags)) return false;
    } else if (opt == "--language" && hasValue) {
      if (!parseLanguage(argv[2], &g_options.language)) return false;
    } else if (opt == "--product" || opt == "--product-flags" || opt == "--language" || opt == "--host-name" ||
               opt == "--host-module" || opt == "--host-release") {
      return false;  // a value is missing
    } else {
      return true;  // the command's own options
    }
    const int taken = opt == "--no-modules" ? 1 : 2;
    argv[taken] = argv[0];
    argv += taken;
    argc -= taken;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    if (!takeHostOptions(argc, argv)) return usage("bad host option");
    applyContextOptions();
    if (argc >= 2) {
      const std::string first = argv[1];
      if (first == "--help" || first == "-h") {
        std::cout << kHelp;
        return kExitOk;
      }
      if (first == "--version") {
        std::cout << "kyrcad " << Host::version() << "\n";
        return kExitOk;
      }
      if (first == "run") return runCommand(argc, argv);
      if (first == "render") return renderCommand(argc, argv);
      if (first == "debmon") return debmonCommand(argc, argv);
      return usage("unknown command " + first);
    }
    Host host(std::cout, std::cerr);
    ScriptSource source(std::cin, "<stdin>", isatty(0));
    HostDrawing drawing(host);
    return withModules(host, [&] {
      const int rc = drawing.create();
      return rc == kExitOk ? host.runInteractive(source) : rc;
    });
  } catch (const std::exception& e) {
    std::cerr << "kyrcad: " << e.what() << "\n";
    return kExitScriptFailed;
  }
}
