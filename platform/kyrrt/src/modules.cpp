// The module registry over dlopen: one record per module, stand-ins beside real files.
#include "kyrrt/KyrModules.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "kyrrt/KyrText.h"
#include "wincompat/kyrfileversion.h"

struct IKyCoreLoader;

namespace {
struct Module {
  std::string key;
  std::string path;
  void* dl = nullptr;     // null for a stand-in
  bool external = false;  // mapped by the system linker (a dependency), so always loaded
  int refs = 0;
  std::map<std::string, void*> exports;  // stand-in exports, then aliases of any module
  HMODULE handle() { return dl ? dl : static_cast<HMODULE>(this); }
};

struct Registry {
  std::recursive_mutex lock;
  std::map<std::string, Module*> byKey;
  std::map<HMODULE, Module*> byHandle;
  HMODULE processModule = nullptr;
};

Registry& registry() {
  static Registry* r = new Registry();  // never freed: modules may ask from late destructors
  return *r;
}

thread_local std::string g_lastError;

bool hasFolderPart(const std::wstring& name) { return name.find_first_of(L"/\\") != std::wstring::npos; }

// The module folder's file for a key, matched without regard to case.
std::string resolveFile(const std::string& key) {
  std::error_code ec;
  const std::filesystem::path folder = kyr::moduleFolder();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (kyrAsciiLower(file) == key + ".so" && entry.is_regular_file(ec)) return (folder / file).string();
  }
  return {};
}

void* mainProgram() {
  static void* main = dlopen(nullptr, RTLD_NOW);
  return main;
}

Module* record(Registry& r, HMODULE h) {
  auto it = r.byHandle.find(h);
  return it == r.byHandle.end() ? nullptr : it->second;
}

Module* addRecord(Registry& r, const std::string& key, const std::string& path, void* dl) {
  // Held by the maps: a module's record lives as long as its code, which is never unmapped; a
  // stand-in's until it is withdrawn.
  auto* m = new Module();
  m->key = key;
  m->path = path;
  m->dl = dl;
  r.byKey[key] = m;
  r.byHandle[m->handle()] = m;
  return m;
}

std::string realFileOf(void* dl) {
  link_map* map = nullptr;
  if (!dl || dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) return {};
  if (!map->l_name || !*map->l_name) {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, size_t(n)) : std::string();
  }
  char resolved[PATH_MAX];
  return realpath(map->l_name, resolved) ? std::string(resolved) : std::string(map->l_name);
}

bool isKnownHandle(Registry& r, const void* p) {
  return p && (record(r, const_cast<void*>(p)) || p == mainProgram() || p == r.processModule);
}

std::wstring fileOf(Registry& r, HMODULE h) {
  if (Module* m = record(r, h)) return kyrUtf8ToWide(m->dl ? realFileOf(m->dl) : m->path);
  if (h == mainProgram()) return kyrUtf8ToWide(realFileOf(h));
  return {};
}
}  // namespace

std::string kyrModuleKey(const wchar_t* name) {
  if (!name) return {};
  std::string base = kyrWideToUtf8(name);
  const size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  base = kyrAsciiLower(base);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) {
    const std::string ext = base.substr(dot);
    if (ext == ".dll" || ext == ".arx" || ext == ".dbx" || ext == ".so") base.resize(dot);
  }
  return base;
}

std::wstring kyrModuleFileName(HMODULE module) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  return fileOf(r, module);
}

std::string kyrModuleLastError() { return g_lastError; }

extern "C" {
HMODULE kyrFindLoadedModule(const wchar_t* name) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  if (!name) return r.processModule ? r.processModule : mainProgram();
  const std::string key = kyrModuleKey(name);
  if (key.empty()) return nullptr;
  if (auto it = r.byKey.find(key); it != r.byKey.end()) {
    Module* m = it->second;
    return !m->dl || m->external || m->refs > 0 ? m->handle() : nullptr;
  }
  const std::string path = resolveFile(key);
  if (path.empty()) return nullptr;
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!dl) return nullptr;
  addRecord(r, key, path, dl)->external = true;
  return dl;
}

HMODULE kyrLoadModule(const wchar_t* name) {
  if (!name || !*name || hasFolderPart(name)) {
    g_lastError = "a module is named without a folder";
    return nullptr;
  }
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  const std::string key = kyrModuleKey(name);
  if (key.empty() || key.find("..") != std::string::npos) {
    g_lastError = "not a module name";
    return nullptr;
  }
  auto it = r.byKey.find(key);
  if (it != r.byKey.end() && !it->second->dl) {
    ++it->second->refs;
    return it->second->handle();
  }
  const std::string path = resolveFile(key);
  if (path.empty()) {
    g_lastError = "not found in the module folder";
    return nullptr;
  }
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* why = dlerror();
    g_lastError = why ? why : "cannot be loaded";
    return nullptr;
  }
  Module* m = record(r, dl);
  if (!m) m = addRecord(r, key, path, dl);
  r.byKey[key] = m;
  ++m->refs;
  return dl;
}

void* kyrGetExport(HMODULE module, const char* exportName) {
  if (!module || !exportName || !*exportName) return nullptr;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  Module* m = record(r, module);
  if (m) {
    if (auto it = m->exports.find(exportName); it != m->exports.end()) return it->second;
    return m->dl ? dlsym(m->dl, exportName) : nullptr;
  }
  return module == mainProgram() ? dlsym(module, exportName) : nullptr;
}

BOOL kyrFreeModule(HMODULE module) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  Module* m = record(r, module);
  if (!m || m->refs <= 0) return m && m->external ? TRUE : FALSE;
  --m->refs;
  return TRUE;
}

HMODULE kyrModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname) return nullptr;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  for (auto& [handle, m] : r.byHandle)
    if (m->dl && kyrModuleBase(handle) == info.dli_fbase) return handle;
  void* main = mainProgram();
  if (kyrModuleBase(main) == info.dli_fbase) return main;
  void* dl = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!dl) return nullptr;
  char resolved[PATH_MAX];
  const std::string path = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
  addRecord(r, kyrModuleKey(kyrUtf8ToWide(path).c_str()), path, dl)->external = true;
  return dl;
}

void* kyrModuleBase(HMODULE module) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  Module* m = record(r, module);
  if (m && !m->dl) return m;
  if (!m && module != mainProgram()) return nullptr;
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld) return nullptr;
  Dl_info info{};
  return dladdr(map->l_ld, &info) ? info.dli_fbase : nullptr;
}

HMODULE kyrRegisterFakeModule(const wchar_t* name, const KyrFakeExport* exports) {
  const std::string key = kyrModuleKey(name);
  if (key.empty()) return nullptr;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  std::string base = kyrWideToUtf8(name);
  if (const size_t slash = base.find_last_of("/\\"); slash != std::string::npos) base = base.substr(slash + 1);
  Module* m = addRecord(r, key, kyr::moduleFolder() + "/" + base, nullptr);
  for (const KyrFakeExport* e = exports; e && e->name; ++e) m->exports[e->name] = e->function;
  return m->handle();
}

BOOL kyrUnregisterFakeModule(HMODULE module) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  Module* m = record(r, module);
  if (!m || m->dl) return FALSE;
  r.byHandle.erase(module);
  if (auto it = r.byKey.find(m->key); it != r.byKey.end() && it->second == m) r.byKey.erase(it);
  if (r.processModule == module) r.processModule = nullptr;
  delete m;
  return TRUE;
}

BOOL kyrRegisterExportAlias(HMODULE module, const char* alias, void* function) {
  if (!alias || !*alias || !function) return FALSE;
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  Module* m = record(r, module);
  if (!m) return FALSE;
  m->exports[alias] = function;
  return TRUE;
}

HMODULE kyrSetProcessModule(HMODULE module) {
  Registry& r = registry();
  std::lock_guard guard(r.lock);
  HMODULE previous = r.processModule;
  r.processModule = module;
  return previous;
}

uint64_t kyrModuleVersion(const void* moduleOrPath, int kind) {
  if (kind != kyrVersionFile && kind != kyrVersionProduct) return uint64_t(uint32_t(E_INVALIDARG));
  std::wstring path;
  {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    if (!moduleOrPath) {
      path = fileOf(r, kyrModuleOfAddress(__builtin_return_address(0)));
    } else if (isKnownHandle(r, moduleOrPath)) {
      path = fileOf(r, const_cast<void*>(moduleOrPath));
    } else {
      const auto* text = static_cast<const wchar_t*>(moduleOrPath);
      path.assign(text, std::find(text, text + 1024, L'\0'));
    }
  }
  KyrFileVersion v;
  if (path.empty() || kyr::readFileVersion(kyrWideToUtf8(path), &v) != S_OK) return 0;
  // One version record stands for both the file and the product version.
  return uint64_t(v.major) << 48 | uint64_t(v.minor) << 32 | uint64_t(v.build) << 16 | uint64_t(v.revision);
}

void* kyrGetCoreLoader() {
  // Called through its own type: the runtime only passes the object on, so a declaration suffices.
  using ObjectFn = IKyCoreLoader* (*)();
  auto fn = reinterpret_cast<ObjectFn>(kyrGetExport(kyrFindLoadedModule(L"Q4AcLoader"), "Q4AcLoaderObject"));
  return fn ? fn() : nullptr;
}

HRESULT kyrLoaderStarted(HMODULE loader, WORD /*flags*/) { return loader ? S_OK : S_FALSE; }
}  // extern "C"
