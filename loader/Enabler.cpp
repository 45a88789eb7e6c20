// The loader's start-up inside the host, the module set it has loaded, and the ways it is taken down.
#include "Enabler.h"

#include <cstdio>

#include "kyrrt/KyrModules.h"
#include "ModuleTables.h"
#include "kyrrt/kyrdebug.h"

struct IKyContext;

namespace kyr::loader {
// {6A3C1F52-9B0E-4D71-A8C4-2E5F7B9D1C03}
const GUID kApplicationId = {0x6A3C1F52, 0x9B0E, 0x4D71, {0xA8, 0xC4, 0x2E, 0x5F, 0x7B, 0x9D, 0x1C, 0x03}};

namespace {
constexpr wchar_t kLoaderFile[] = L"kyrEnabler.dbx";
constexpr wchar_t kHostExecutable[] = L"acad.exe";
constexpr wchar_t kCoreLoader[] = L"Q4AcLoader.arx";
constexpr wchar_t kRuntime[] = L"Kyrrt.DLL";
constexpr const wchar_t* kCompetingLoaders[] = {L"VeskLoader.arx", L"KyranoLoader.arx", L"QuadrelAcadLoader.arx",
                                                L"QDLoader.arx", L"kyrLoader.arx"};
// The runtime version the loader was built against; a newer minor or another major is refused.
constexpr int kAppMajor = 9, kAppMinor = 5;
constexpr UINT kTextCompetingLoader = 3, kTextHostModuleFailed = 4, kTextLoaded = 6;
constexpr COLORREF kColourPassed = 51200, kColourFailed = 200;
constexpr UINT kMessageBoxIconError = 0x10;

char g_anchor = 0;

void* hostExport(const char* name) { return kyrGetExport(kyrFindLoadedModule(nullptr), name); }

void hostPrint(const std::wstring& text) {
  if (auto print = reinterpret_cast<KyrHostPrintfFn>(hostExport("acutPrintf"))) print(L"%s", text.c_str());
}

void hostRelease(int* major, int* minor) {
  *major = *minor = 0;
  if (auto release = reinterpret_cast<KyrHostReleaseFn>(hostExport("acrxProductRelease"))) release(major, minor);
}

void hostMessageBox(const std::wstring& text, const std::wstring& caption) {
  if (auto box = reinterpret_cast<KyrHostMessageBoxFn>(hostExport("kyrHostMessageBox")))
    box(text.c_str(), caption.c_str(), kMessageBoxIconError);
}

std::wstring folderOf(const std::wstring& file) {
  const size_t cut = file.find_last_of(L"/\\");
  return cut == std::wstring::npos ? std::wstring() : file.substr(0, cut);
}

std::wstring productTitle(IKyLoaderContext* context) {
  const wchar_t* title = context ? context->getProductTitle(0) : nullptr;
  return title ? title : L"";
}
}  // namespace

LoaderState& state() {
  static LoaderState s;
  return s;
}

void resetForTests() {
  state() = LoaderState{};
  resetTables();
}

std::wstring ownFile() { return kyrModuleFileName(kyrModuleOfAddress(&g_anchor)); }

int entryPoint(int message, void* applicationId) {
  LoaderState& s = state();
  if (message == kyrMsgUnloadApp || message == kyrMsgQuit) {
    if (s.started && !s.unloadDisabled) unloadHostModules();
    return kyrAppRetOk;
  }
  if (message != kyrMsgInitApp) return kyrAppRetOk;

  HMODULE host = kyrFindLoadedModule(kHostExecutable);
  if (!host || host != kyrFindLoadedModule(nullptr)) {
    s.unloadDisabled = true;
    return kyrAppRetError;
  }
  for (const wchar_t* competitor : kCompetingLoaders) {
    if (!kyrFindLoadedModule(competitor)) continue;
    hostPrint(formatText(loadResString(kTextCompetingLoader).c_str(), kLoaderFile, competitor));
    return kyrAppRetError;
  }
  if (IKyDynamicLinker* linker = dynamicLinker()) {
    linker->unlockApplication(applicationId);
    linker->registerAppMDIAware(applicationId);
  }
  // A failed start leaves the loader loaded but inactive.
  if (startPlatform() == kyrAppRetOk) s.started = true;
  return kyrAppRetOk;
}

int startPlatform() {
  LoaderState& s = state();
  s.released = false;
  // Libraries are loaded by absolute path from the module folder, so the current directory, which
  // the loader would otherwise move to its own folder around each load, plays no part.
  if (folderOf(ownFile()).empty()) return kyrAppRetError;
  s.dataLibrary = kyrLoadModule(L"kydata.dll");

  if (FAILED(startCoreLoader(0))) {
    s.started = false;
    return kyrAppRetError;
  }
  using StartedFn = HRESULT (*)(HMODULE, WORD);
  if (auto started = reinterpret_cast<StartedFn>(kyrGetExport(kyrFindLoadedModule(L"kyrrt.dll"), "kyrLoaderStarted")))
    started(kyrModuleOfAddress(&g_anchor), 0xFFFF);

  IKyLoaderContext* context = platformContext();
  DWORD flags = 0;
  if (context) {
    flags = context->getProductFlags();
    s.table = moduleTable(chooseTable(true, context->getProductKind(), flags));
    s.productTitle = productTitle(context);
  } else {
    s.table = moduleTable(chooseTable(false, 0, 0));
  }

  int major = 0, minor = 0;
  hostRelease(&major, &minor);
  chooseGate(s.table, major, minor, [](const wchar_t* name) { return kyrFindLoadedModule(name) != nullptr; });

  loadModuleSet(s.table, 1);
  if (context) s.productTitle = productTitle(context);

  IKyDynamicLinker* linker = dynamicLinker();
  for (KyrModuleEntry* e = s.table; e->name; ++e) {
    if (!e->handle || e->kind != kyrEntryHostApplication) continue;
    if (linker && linker->loadModule(e->name, false, false)) continue;
    std::wstring text = formatText(loadResString(kTextHostModuleFailed).c_str(), s.productTitle.c_str(), e->name);
    if (text.size() > 255) text.resize(255);
    hostMessageBox(text, s.productTitle);
    hostPrint(text);
  }

  if (flags & kFlagQuietStart) return kyrAppRetOk;
  std::wstring title = productTitle(context);
  if (title.find(L"Enabler") == std::wstring::npos) title += L" enabler";
  hostPrint(formatText(loadResString(kTextLoaded).c_str(), title.c_str()));
  return kyrAppRetOk;
}

HRESULT startCoreLoader(DWORD flags) {
  LoaderState& s = state();
  // Not loaded yet: the installation keeps the core loader in its module folder.
  HMODULE loaded = kyrFindLoadedModule(kCoreLoader);
  const std::wstring file = loaded ? kyrModuleFileName(loaded) : kyrUtf8ToWide(kyr::moduleFolder() + "/Q4AcLoader.so");
  if (!validateRuntimeVersion(file)) return E_ABORT;

  IKyDynamicLinker* linker = dynamicLinker();
  if (!linker || !linker->loadModule(file.c_str(), false, false)) return E_FAIL;
  s.coreLoaderRef = kyrLoadModule(kCoreLoader);

  HMODULE runtime = kyrFindLoadedModule(kRuntime);
  if (!runtime) runtime = kyrLoadModule(kRuntime);
  using CoreLoaderFn = void* (*)();
  if (auto get = reinterpret_cast<CoreLoaderFn>(kyrGetExport(runtime, "kyrGetCoreLoader")))
    s.coreLoader = static_cast<IKyCoreLoader*>(get());
  return s.coreLoader ? s.coreLoader->initialise(flags, &kApplicationId) : S_OK;
}

bool validateRuntimeVersion(const std::wstring& coreLoaderFile) {
  const std::wstring folder = folderOf(coreLoaderFile);
  const std::wstring runtime = (folder.empty() ? std::wstring(L".") : folder) + L"/" +
                               kyrUtf8ToWide(kyr::mapModuleFileName(kyrWideToUtf8(kRuntime)));
  const uint64_t version = readModuleVersion(runtime.c_str(), kyrVersionFile);
  const int major = int(version >> 48 & 0xFFFF), minor = int(version >> 32 & 0xFFFF);
  const int build = int(version >> 16 & 0xFFFF), revision = int(version & 0xFFFF);
  const bool ok = version == 0 || (major == kAppMajor && minor <= kAppMinor);
  char text[512];
  std::snprintf(text, sizeof text, "AppLdr.VerValidate = %s: (AppVer: %d.%d.%d.%d, CoreVer: %d.%d.%d.%d)",
                ok ? "OK" : "FAILED", kAppMajor, kAppMinor, 0, 0, major, minor, build, revision);
  kyrDebugReportA(text, kyrFlagsVersion, ok ? kColourPassed : kColourFailed, nullptr, 0, kyrFamilyLoader);
  return ok;
}

uint64_t readModuleVersion(const void* moduleOrPath, int kind) {
  if (!moduleOrPath) moduleOrPath = kyrModuleOfAddress(&g_anchor);
  return kyrModuleVersion(moduleOrPath, kind);
}

IKyLoaderContext* platformContext() {
  // Called through the export's own type; the whole context is opaque here, and its product part
  // is its first base, at the same address.
  using ContextFn = IKyContext* (*)();
  auto get = reinterpret_cast<ContextFn>(kyrGetExport(kyrFindLoadedModule(L"KyrnCtl.dll"), "KYR_GetContext"));
  return get ? reinterpret_cast<IKyLoaderContext*>(get()) : nullptr;
}

IKyDynamicLinker* dynamicLinker() {
  auto entry = reinterpret_cast<KyrHostRegistryEntryFn>(hostExport("acrxSysRegistryEntry"));
  IKyHostObject* object = entry ? entry(L"DynamicLinker") : nullptr;
  return object && object->hostClass() == kyrHostClassDynamicLinker ? static_cast<IKyDynamicLinker*>(object) : nullptr;
}

void loadNotifyCallback(int32_t, INT_PTR, INT_PTR, INT_PTR) {}

HRESULT loadModuleSet(KyrModuleEntry* table, BYTE flags) {
  LoaderState& s = state();
  if (!s.coreLoader) return E_FAIL;
  const std::wstring folder = folderOf(ownFile()) + L"/";
  return s.coreLoader->load(&s.setHandle, table, folder.c_str(), flags, &loadNotifyCallback, 1, 0);
}

HRESULT releaseModuleSet(KyrModuleEntry* table, BYTE flags) {
  LoaderState& s = state();
  if (!s.coreLoader) return E_FAIL;
  s.coreLoader->release(s.setHandle, table, flags, &loadNotifyCallback, 0);
  s.setHandle = 0;
  kyrFreeModule(s.dataLibrary);
  return S_OK;
}

void unloadHostModules() {
  LoaderState& s = state();
  if (s.unloadDisabled) return;
  IKyDynamicLinker* linker = dynamicLinker();
  if (!linker) return;
  for (KyrModuleEntry* e = s.table; e && e->name; ++e)
    if (e->kind == kyrEntryHostApplication) linker->unloadModule(e->name, false);
  linker->unloadModule(kCoreLoader, false);
}

void releaseAtDetach() {
  LoaderState& s = state();
  if (s.unloadDisabled || s.released) return;
  s.released = true;
  releaseModuleSet(s.table, 1);
  kyrFreeModule(s.coreLoaderRef);
}

BOOL applicationLoaded() {
  LoaderState& s = state();
  releaseModuleSet(s.table, 1);
  unloadHostModules();
  const BOOL freed = kyrFreeModule(s.coreLoaderRef);
  s.unloadDisabled = true;
  return freed;
}

void disableUnload() { state().unloadDisabled = true; }

BOOL processEntry(HMODULE, DWORD reason) {
  LoaderState& s = state();
  if (reason == kyrProcessAttach) {
    kyrDebugReportA("KYRLOADER process attach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  } else if (reason == kyrProcessDetach) {
    kyrDebugReportA("KYRLOADER process detach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
    if (s.started && !s.unloadDisabled) releaseAtDetach();
  }
  return TRUE;
}
}  // namespace kyr::loader
