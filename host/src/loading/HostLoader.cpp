// The host's side of loading: process module, dynamic linker, command line and release numbers.
#include "HostLoader.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

#include "cli/Host.h"
#include "kyrrt/KyrModules.h"

namespace {
Host* g_host = nullptr;  // the command line the loader prints on
// While the modules load and unload, what they print are reports for the diagnostic stream (silent when
// quiet); afterwards it is the command line's output.
bool g_loading = false;

std::ostream* reportStream() {
  if (!g_loading) return &g_host->out();
  return g_host->quiet() ? nullptr : &g_host->err();
}
HostLoader* g_linker = nullptr;
int g_release[2] = {0, 0};
int g_applicationId = 0;  // its address identifies the loader's application to the host

// The platform's printf: %s takes a wide string.
std::wstring format(const wchar_t* text, va_list args) {
  std::wstring converted;
  for (const wchar_t* p = text; *p; ++p) {
    converted += *p;
    if (*p == L'%' && p[1] == L's') converted += L'l';
    else if (*p == L'%' && p[1] == L'%') converted += *++p;
  }
  std::vector<wchar_t> buffer(4096);
  const int n = std::vswprintf(buffer.data(), buffer.size(), converted.c_str(), args);
  buffer.back() = 0;
  return n < 0 ? std::wstring(buffer.data()) : std::wstring(buffer.data(), size_t(n));
}

int hostPrintf(const wchar_t* text, ...) {
  if (!text || !g_host) return 0;
  va_list args;
  va_start(args, text);
  const std::string out = kyrWideToUtf8(format(text, args));
  va_end(args);
  if (std::ostream* stream = reportStream()) *stream << out << std::flush;
  return int(out.size());
}

IKyHostObject* registryEntry(const wchar_t* name) {
  return name && g_linker && std::wcscmp(name, L"DynamicLinker") == 0 ? g_linker : nullptr;
}

void productRelease(int* major, int* minor) {
  if (major) *major = g_release[0];
  if (minor) *minor = g_release[1];
}

// Headless: the box prints its text and answers with its only button.
int messageBox(const wchar_t* text, const wchar_t* caption, UINT) {
  if (!g_host) return 1;
  if (std::ostream* stream = reportStream())
    *stream << kyrWideToUtf8(std::wstring(caption ? caption : L"") + L": " + (text ? text : L"")) << '\n' << std::flush;
  return 1;
}

// Marks the loading and unloading of the modules for a scope.
struct LoadingScope {
  LoadingScope() { g_loading = true; }
  ~LoadingScope() { g_loading = false; }
};

std::wstring baseName(const wchar_t* fileName) {
  std::wstring name = fileName ? fileName : L"";
  const size_t slash = name.find_last_of(L"/\\");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}
}  // namespace

HostLoader::HostLoader(Host& host, HostLoaderConfig config) : m_host(host), m_config(std::move(config)) {}

HostLoader::~HostLoader() { stop(kyrMsgQuit); }

int HostLoader::start() {
  g_host = &m_host;
  LoadingScope loading;
  g_linker = this;
  g_release[0] = m_config.releaseMajor;
  g_release[1] = m_config.releaseMinor;
  const KyrFakeExport exports[] = {{"acrxSysRegistryEntry", reinterpret_cast<void*>(&registryEntry)},
                                   {"acutPrintf", reinterpret_cast<void*>(&hostPrintf)},
                                   {"acrxProductRelease", reinterpret_cast<void*>(&productRelease)},
                                   {"kyrHostMessageBox", reinterpret_cast<void*>(&messageBox)},
                                   {nullptr, nullptr}};
  HMODULE self = kyrRegisterFakeModule(m_config.executable.c_str(), exports);
  m_registered.push_back(self);
  kyrSetProcessModule(self);
  for (const std::wstring& name : m_config.presentModules) m_registered.push_back(kyrRegisterFakeModule(name.c_str(), nullptr));

  // The platform libraries the loader finds already loaded (the context comes from KyrnCtl).
  if (!kyrLoadModule(L"KyrnCtl.dll"))
    m_host.err() << "kyrcad: the platform is not loaded: " << kyrModuleLastError() << "\n";
  m_loader = kyrLoadModule(L"kyrEnabler.dbx");
  auto entry = reinterpret_cast<KyrAppEntryFn>(kyrGetExport(m_loader, "acrxEntryPoint"));
  if (!entry) {
    m_host.err() << "kyrcad: the loader is not loaded: " << kyrModuleLastError() << "\n";
    return kyrAppRetError;
  }
  if (auto dllMain = reinterpret_cast<KyrDllMainFn>(kyrGetExport(m_loader, "DllMain")))
    dllMain(m_loader, kyrProcessAttach, nullptr);
  m_started = true;
  return entry(kyrMsgInitApp, &g_applicationId);
}

void HostLoader::stop(int message) {
  if (!m_started) return;
  m_started = false;
  LoadingScope unloading;
  if (auto entry = reinterpret_cast<KyrAppEntryFn>(kyrGetExport(m_loader, "acrxEntryPoint")))
    entry(message, &g_applicationId);
  if (auto dllMain = reinterpret_cast<KyrDllMainFn>(kyrGetExport(m_loader, "DllMain")))
    dllMain(m_loader, kyrProcessDetach, reinterpret_cast<void*>(1));
  kyrSetProcessModule(nullptr);
  for (HMODULE h : m_registered) kyrUnregisterFakeModule(h);
  m_registered.clear();
  g_linker = nullptr;
}

bool HostLoader::loadModule(const wchar_t* fileName, bool, bool) {
  const std::wstring name = baseName(fileName);
  HMODULE module = kyrLoadModule(name.c_str());
  if (!module) return false;
  const std::string key = kyrModuleKey(name.c_str());
  if (m_applications.count(key)) {
    kyrFreeModule(module);  // already loaded as an application: one reference is enough
    return true;
  }
  m_applications[key] = module;
  if (auto entry = reinterpret_cast<KyrAppEntryFn>(kyrGetExport(module, "acrxEntryPoint")))
    entry(kyrMsgInitApp, &g_applicationId);
  return true;
}

bool HostLoader::unloadModule(const wchar_t* fileName, bool) {
  auto it = m_applications.find(kyrModuleKey(baseName(fileName).c_str()));
  if (it == m_applications.end()) return false;
  if (auto entry = reinterpret_cast<KyrAppEntryFn>(kyrGetExport(it->second, "acrxEntryPoint")))
    entry(kyrMsgUnloadApp, &g_applicationId);
  kyrFreeModule(it->second);
  m_applications.erase(it);
  return true;
}

bool HostLoader::unlockApplication(void* applicationId) { return applicationId != nullptr; }
bool HostLoader::registerAppMDIAware(void* applicationId) { return applicationId != nullptr; }
