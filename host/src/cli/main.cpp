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

#include "DialogList.h"
#include "drawing/HostDrawing.h"
#include "drawing/HostPaths.h"
#include "Host.h"
#include "HostHelp.h"
#include "OutputOptions.h"
#include "kytyp/IKyContext.h"
#include "kyui/kyui_driver.h"
#include "loading/DebugMonitor.h"
#include "loading/HostLoader.h"

namespace {
int usage(const std::string& message) {
  std::cerr << "kyrcad: " << message << "\nTry 'kyrcad --help'.\n";
  return kExitUsage;
}

// The output names checked before anything runs; an exit code, the reason printed.
int checkOutputs(const std::string& save, const std::string& svg) {
  std::string why;
  const int rc = hostCheckOutputs(save, svg, &why);
  if (rc == kExitUsage) return usage(why);
  if (rc != kExitOk) std::cerr << "kyrcad: " << why << "\n";
  return rc;
}

struct HostOptions {
  bool modules = true;
  bool quiet = false;
  HostLoaderConfig config;
  // The platform context of the run; the language is left to the settings unless given.
  DWORD productKind = kyProductThisSystem;
  DWORD productFlags = 0;
  int language = -1;
  // Commands of the host program itself (its architectural extension's "walladd", say) that the
  // modules may ask for.
  std::vector<std::wstring> hostCommands;
  // Dialog and message-box answers queued before the modules start, for what a module opens then.
  std::vector<std::string> startAnswers;
};
HostOptions g_options;

// A command of the host program: here it only says that it ran.
void hostProgramCommand(void*) {
  if (gpKyContext) gpKyContext->ShowMessage(L"a command of the host program");
}

// Size and background of the pictures; the default line weight stays the drawing's.
void applyPictureOptions(HostDrawing& drawing, const KyrSvgOptions& given) {
  KyrSvgOptions& picture = drawing.pictureOptions();
  picture.pixelWidth = given.pixelWidth;
  picture.pixelHeight = given.pixelHeight;
  picture.background = given.background;
}

// Runs the host with the loader started before and stopped after, as the host program does.
int withModules(Host& host, const std::function<int()>& run) {
  if (!g_options.modules) return run();
  for (const std::string& line : g_options.startAnswers)
    if (FAILED(KyUiDriver::instance().queueLine(line))) {
      host.err() << "kyrcad: bad start answer: " << line << "\n";
      return kExitUsage;
    }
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
  KyrSvgOptions picture;
  picture.pixelWidth = 0;  // follows a height given alone
  for (int i = 3; i < argc; ++i) {
    const std::string opt = argv[i];
    if (opt == "--quiet") {
      g_options.quiet = true;
      continue;
    }
    if (i + 1 >= argc) return usage("option " + opt + " needs a value");
    bool known = false;
    if (!hostTakePictureOption(opt, argv[i + 1], &picture, &known)) return usage("bad value of " + opt + ": " + argv[i + 1]);
    if (known) ++i;
    else if (opt == "--open") open = argv[++i];
    else if (opt == "--save") save = argv[++i];
    else if (opt == "--svg") svg = argv[++i];
    else return usage("unknown option " + opt);
  }
  if (const int rc = checkOutputs(save, svg); rc != kExitOk) return rc;
  const bool fromStdin = script == "-";
  std::ifstream file;
  if (!fromStdin) {
    if (const std::string why = hostCannotRead(script); !why.empty()) {
      std::cerr << "kyrcad: cannot read script " << script << ": " << why << "\n";
      return kExitCannotRead;
    }
    file.open(script, std::ios::binary);
  }
  Host host(std::cout, std::cerr);
  host.setQuiet(g_options.quiet);
  ScriptSource source(fromStdin ? std::cin : file, fromStdin ? "<stdin>" : script);
  HostDrawing drawing(host);
  applyPictureOptions(drawing, picture);
  return withModules(host, [&] {
    int rc = open.empty() ? drawing.create() : drawing.open(open);
    if (rc == kExitOk) rc = host.runScript(source);
    if (rc == kExitScriptFailed) {
      // What the script had done before its failing command is kept beside the targets.
      host.takeBackFailedCommand();
      drawing.keepPartial(save, svg);
    }
    if (rc == kExitOk && !save.empty()) rc = drawing.save(save);
    if (rc == kExitOk && !svg.empty()) rc = drawing.writeSvg(svg);
    drawing.close();
    return rc;
  });
}

int renderCommand(int argc, char** argv) {
  if (argc < 5 || std::string(argv[3]) != "--svg") return usage("render takes a drawing and --svg PICTURE");
  KyrSvgOptions picture;
  picture.pixelWidth = 0;
  for (int i = 5; i < argc; i += 2) {
    bool known = false;
    if (i + 1 >= argc) return usage(std::string("option ") + argv[i] + " needs a value");
    if (!hostTakePictureOption(argv[i], argv[i + 1], &picture, &known)) return usage(std::string("bad value of ") + argv[i] + ": " + argv[i + 1]);
    if (!known) return usage(std::string("unknown option ") + argv[i]);
  }
  if (const int rc = checkOutputs("", argv[4]); rc != kExitOk) return rc;
  Host host(std::cout, std::cerr);
  host.setQuiet(g_options.quiet);
  HostDrawing drawing(host);
  applyPictureOptions(drawing, picture);
  return withModules(host, [&] {
    int rc = drawing.open(argv[2]);
    if (rc == kExitOk) rc = drawing.writeSvg(argv[4]);
    drawing.close();
    return rc;
  });
}

// Every registered dialog, with the modules loaded quietly.
int dialogsHelp() {
  Host host(std::cout, std::cerr);
  host.setQuiet(true);
  HostDrawing drawing(host);
  return withModules(host, [&] {
    host.print(hostDialogList());
    return kExitOk;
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
  for (const std::wstring& name : g_options.hostCommands)
    if (gpKyContext) gpKyContext->registerCommand(kyrCmd(&hostProgramCommand, name.c_str(), L"", kyCmdSession));
}

// Takes the host options off the front of the arguments; false for a bad one.
bool takeHostOptions(int& argc, char**& argv) {
  while (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0) {
    const std::string opt = argv[1];
    const bool hasValue = argc >= 3;
    if (opt == "--no-modules") {
      g_options.modules = false;
    } else if (opt == "--quiet") {
      g_options.quiet = true;
    } else if (opt == "--host-name" && hasValue) {
      g_options.config.executable = kyrUtf8ToWide(argv[2]);
    } else if (opt == "--start-answer" && hasValue) {
      g_options.startAnswers.push_back(argv[2]);
    } else if (opt == "--host-command" && hasValue) {
      g_options.hostCommands.push_back(kyrUtf8ToWide(argv[2]));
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
               opt == "--host-module" || opt == "--host-release" || opt == "--host-command" ||
               opt == "--start-answer") {
      return false;  // a value is missing
    } else {
      return true;  // the command's own options
    }
    const int taken = opt == "--no-modules" || opt == "--quiet" ? 1 : 2;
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
        if (argc >= 3 && std::string(argv[2]) == "dialogs") return dialogsHelp();
        if (argc >= 3) return usage(std::string("no help on ") + argv[2]);
        // The lines of a drawing are documented without one.
        Host host(std::cout, std::cerr);
        registerObjectDirectives(host, &host);
        std::cout << hostHelp();
        return kExitOk;
      }
      if (first == "--version" || first == "-v") {
        std::cout << "kyrcad " << Host::version() << "\n";
        return kExitOk;
      }
      if (first == "run") return runCommand(argc, argv);
      if (first == "render") return renderCommand(argc, argv);
      if (first == "debmon") return debmonCommand(argc, argv);
      return usage("unknown command " + first);
    }
    Host host(std::cout, std::cerr);
    host.setQuiet(g_options.quiet);
    // A person types at the terminal, which shows the answers; answers piped in are shown by the host.
    host.setEchoAnswers(!isatty(0));
    ScriptSource source(std::cin, "<stdin>", true);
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
