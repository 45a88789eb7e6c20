// The process-wide standards database browser and its change notice.
#include "kytyp/kyrStandardsDatabase.h"

#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "DBBrowser.h"

namespace {

struct Listener {
  int cookie;
  KyDBChangeListener callback;
  void* context;
};

std::mutex& g_mutex = *new std::mutex;
kyr::db::DBBrowser* g_browser = nullptr;  // one reference held for the life of the process
// Never destroyed: holders that outlive static destruction (the platform context) still remove
// themselves at exit.
std::vector<Listener>& g_listeners = *new std::vector<Listener>;
int g_nextCookie = 1;

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string kyrStandardsDatabasePath() {
  if (const char* path = std::getenv("KYR_STANDARDS_DB"); path && *path) return path;
  return kyr::dataFolder() + "/standards.db";
}

IDBBrowser* kyrGetStandardsDatabase() {
  const std::string path = kyrStandardsDatabasePath();
  if (!fileExists(path)) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  // A new path (tests switch files) gets a new browser; holders of the old one keep it.
  if (g_browser && g_browser->path() != path) {
    g_browser->Release();
    g_browser = nullptr;
  }
  if (!g_browser) g_browser = new kyr::db::DBBrowser(path);
  g_browser->AddRef();
  return g_browser;
}

int kyrAddStandardsDatabaseListener(KyDBChangeListener listener, void* context) {
  if (!listener) return 0;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_listeners.push_back({g_nextCookie, listener, context});
  return g_nextCookie++;
}

void kyrRemoveStandardsDatabaseListener(int cookie) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::erase_if(g_listeners, [cookie](const Listener& l) { return l.cookie == cookie; });
}

void kyrStandardsDatabaseChanged() {
  kyr::db::DBBrowser* browser = nullptr;
  std::vector<Listener> listeners;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    browser = g_browser;
    if (browser) browser->AddRef();
    listeners = g_listeners;
  }
  if (browser) {
    browser->Reset(0, 0);
    browser->Release();
  }
  // Outside the lock: a listener may ask for the browser or remove itself.
  for (const Listener& l : listeners) l.callback(l.context);
}
