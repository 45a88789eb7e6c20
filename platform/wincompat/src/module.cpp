// Module loading on dlopen/dlsym, confined to the installation's module folder.
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "wincompat/wincompat.h"

namespace {
thread_local DWORD g_lastError = 0;
constexpr DWORD kErrorModNotFound = 126;
constexpr DWORD kErrorProcNotFound = 127;
constexpr DWORD kErrorInvalidHandle = 6;

// The file suffixes a module name may carry, in any case.
bool isModuleSuffix(const char* ext) {
  for (const char* known : {".dll", ".arx", ".dbx", ".so"})
    if (strcasecmp(ext, known) == 0) return true;
  return false;
}

// Handles we gave out; FreeLibrary only forgets them.
std::mutex g_handlesLock;
std::set<void*> g_handles;
}  // namespace

namespace kyr {
std::string moduleFileOf(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (!realpath(info.dli_fname, resolved)) return info.dli_fname;
  return resolved;
}

std::string moduleFolder() {
  if (const char* env = std::getenv("KYR_MODULE_DIR"); env && *env == '/') return env;
  std::string self = moduleFileOf(reinterpret_cast<const void*>(&moduleFolder));
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

std::string installFolder() {
  const std::string modules = moduleFolder();
  const size_t slash = modules.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : modules.substr(0, slash);
}

std::string dataFolder() {
  if (const char* env = std::getenv("KYR_DATA_DIR"); env && *env == '/') return env;
  return installFolder() + "/data";
}

std::string mapModuleFileName(const std::string& name) {
  std::string base = name;
  const size_t slash = base.find_last_of("/\\");
  if (slash != std::string::npos) base = base.substr(slash + 1);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) {
    if (isModuleSuffix(base.c_str() + dot)) base = base.substr(0, dot);
  }
  return base.empty() ? base : base + ".so";
}
}  // namespace kyr

HMODULE LoadLibraryW(const wchar_t* name) {
  if (!name || !*name) {
    g_lastError = kErrorModNotFound;
    return nullptr;
  }
  const std::string file = kyr::mapModuleFileName(kyrWideToUtf8(name));
  if (file.empty() || file == ".so" || file.find("..") != std::string::npos) {
    g_lastError = kErrorModNotFound;
    return nullptr;
  }
  const std::string path = kyr::moduleFolder() + "/" + file;
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    g_lastError = kErrorModNotFound;
    return nullptr;
  }
  std::lock_guard lock(g_handlesLock);
  g_handles.insert(h);
  return h;
}

HMODULE GetModuleHandleW(const wchar_t* name) {
  if (!name) return dlopen(nullptr, RTLD_NOW);
  const std::string file = kyr::mapModuleFileName(kyrWideToUtf8(name));
  void* h = file.empty() ? nullptr : dlopen((kyr::moduleFolder() + "/" + file).c_str(), RTLD_NOW | RTLD_NOLOAD);
  // Module names are matched in any case ("kyrparser.dll" is KYRParser.so); only a module already
  // loaded answers, nothing is loaded here.
  if (!h && !file.empty() && file.find('/') == std::string::npos)
    if (DIR* dir = opendir(kyr::moduleFolder().c_str())) {
      while (const dirent* entry = readdir(dir))
        if (strcasecmp(entry->d_name, file.c_str()) == 0) {
          h = dlopen((kyr::moduleFolder() + "/" + entry->d_name).c_str(), RTLD_NOW | RTLD_NOLOAD);
          break;
        }
      closedir(dir);
    }
  if (!h) g_lastError = kErrorModNotFound;
  return h;
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) {
    g_lastError = kErrorInvalidHandle;
    return nullptr;
  }
  void* p = dlsym(module, name);
  if (!p) g_lastError = kErrorProcNotFound;
  return p;
}

BOOL FreeLibrary(HMODULE module) {
  std::lock_guard lock(g_handlesLock);
  if (!module || g_handles.erase(module) == 0) {
    g_lastError = kErrorInvalidHandle;
    return FALSE;
  }
  return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string path;
  if (!module) {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return 0;
    path.assign(exe, size_t(n));
  } else {
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return 0;
    path = map->l_name;
  }
  const std::wstring w = kyrUtf8ToWide(path);
  const DWORD n = DWORD(std::min<size_t>(w.size(), size - 1));
  std::wmemcpy(buffer, w.data(), n);
  buffer[n] = 0;
  return n;
}

DWORD GetLastError() { return g_lastError; }
DWORD GetCurrentProcessId() { return DWORD(getpid()); }
DWORD GetCurrentThreadId() { return DWORD(syscall(SYS_gettid)); }
