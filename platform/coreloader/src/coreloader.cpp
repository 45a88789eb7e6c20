// The core loader: module sets loaded in table order, started, and released in reverse.
#include "coreloader/KyrCoreLoader.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kytyp/IKyContext.h"
#include "kyrrt/KyrModules.h"
#include "kyrrt/kyrdebug.h"
#include "wincompat/kyrfileversion.h"
#include "kyrcore/kyrtrace.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

namespace {
// A module's KYRInit, KYRReInit and KYRUnInit; their result is not acted on.
using EntryFn = HRESULT (*)();
using PrintFn = int (*)(const wchar_t* format, ...);

struct LoadedModule {
  HMODULE handle;
  size_t index;
  std::wstring name;
};

struct ModuleSet {
  std::vector<LoadedModule> modules;  // load order
};

// What a missing library looks like to the user: a line on the host's command line, or a report to
// the debug monitor when no host listens.
void reportMissing(const wchar_t* name, const std::string& why) {
  const std::wstring reason = kyrUtf8ToWide(why);
  if (auto print = reinterpret_cast<PrintFn>(kyrGetExport(kyrFindLoadedModule(nullptr), "acutPrintf"))) {
    print(L"Module %s is not loaded (%s); skipped.\n", name, reason.c_str());
    return;
  }
  const std::string text = "Module " + kyrWideToUtf8(name) + " is not loaded (" + why + "); skipped.";
  kyrDebugReportA(text.c_str(), kyrFlagsReport, kyrColourWarning, nullptr, 0, kyrFamilyLoader);
}

void callEntry(HMODULE module, const char* entry) {
  if (auto fn = reinterpret_cast<EntryFn>(kyrGetExport(module, entry))) fn();
}

class CoreLoader final : public IKyCoreLoader {
 public:
  HRESULT initialise(DWORD /*flags*/, const GUID* applicationId) override {
    RETERRIF(!applicationId, E_POINTER);
    std::lock_guard guard(m_lock);
    m_applicationId = *applicationId;
    m_initialised = true;
    return S_OK;
  }

  int getLoadedSetCount() override {
    std::lock_guard guard(m_lock);
    return int(m_sets.size());
  }

  HRESULT load(INT_PTR* setHandle, KyrModuleEntry* table, const wchar_t* /*folder*/, BYTE /*flags*/,
               KyrLoadNotify notify, BYTE, BYTE) override {
    RETERRIF(!setHandle || !table, E_POINTER);
    auto set = std::make_unique<ModuleSet>();
    bool skipped = false;
    for (size_t i = 0; table[i].name; ++i) {
      KyrModuleEntry& entry = table[i];
      HMODULE module = kyrLoadModule(entry.name);
      if (!module) {
        reportMissing(entry.name, kyrModuleLastError());
        skipped = true;
        continue;
      }
      entry.handle = reinterpret_cast<uint64_t>(module);
      set->modules.push_back({module, i, entry.name});
      // Started as soon as loaded: a later module binds to an earlier one only when it runs.
      callEntry(module, "KYRInit");
      if (notify) notify(kyrNotifyLoaded, INT_PTR(i), reinterpret_cast<INT_PTR>(entry.name), reinterpret_cast<INT_PTR>(module));
    }
    std::lock_guard guard(m_lock);
    *setHandle = reinterpret_cast<INT_PTR>(set.get());
    m_sets.push_back(std::move(set));
    return skipped ? S_FALSE : S_OK;
  }

  HRESULT reinitialise(INT_PTR setHandle) override {
    ModuleSet* set = find(setHandle);
    RETERRIF(!set, E_INVALIDARG);
    for (const LoadedModule& m : set->modules) callEntry(m.handle, "KYRReInit");
    return S_OK;
  }

  HRESULT release(INT_PTR setHandle, KyrModuleEntry* table, BYTE /*flags*/, KyrLoadNotify notify, BYTE) override {
    ModuleSet* set = find(setHandle);
    RETERRIF(!set, E_INVALIDARG);
    for (auto it = set->modules.rbegin(); it != set->modules.rend(); ++it) {
      callEntry(it->handle, "KYRUnInit");
      // What the module left registered under its token goes with it.
      kyrContextWithdrawModule(static_cast<HMODULE>(kyrModuleBase(it->handle)));
      kyrFreeModule(it->handle);
      if (table) table[it->index].handle = 0;
      if (notify)
        notify(kyrNotifyReleased, INT_PTR(it->index), reinterpret_cast<INT_PTR>(it->name.c_str()),
               reinterpret_cast<INT_PTR>(it->handle));
    }
    std::lock_guard guard(m_lock);
    std::erase_if(m_sets, [&](const std::unique_ptr<ModuleSet>& s) { return s.get() == set; });
    return S_OK;
  }

 private:
  ModuleSet* find(INT_PTR handle) {
    std::lock_guard guard(m_lock);
    for (const auto& s : m_sets)
      if (reinterpret_cast<INT_PTR>(s.get()) == handle) return s.get();
    return nullptr;
  }

  std::mutex m_lock;
  std::vector<std::unique_ptr<ModuleSet>> m_sets;
  GUID m_applicationId{};
  bool m_initialised = false;
};
}  // namespace

extern "C" IKyCoreLoader* Q4AcLoaderObject() {
  static CoreLoader* loader = new CoreLoader();  // lives as long as the code that calls it
  return loader;
}
