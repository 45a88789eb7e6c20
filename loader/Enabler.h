// The loader's start-up, unload and release: its state and the steps the host's messages run.
#pragma once

#include <string>

#include "kyrcore/IKyProductContext.h"
#include "coreloader/KyrCoreLoader.h"
#include "coreloader/KyrHostApi.h"

namespace kyr::loader {
// The part of the platform context the loader uses.
using IKyLoaderContext = IKyProductContext;

struct LoaderState {
  bool unloadDisabled = false;
  bool started = false;
  bool released = false;
  IKyCoreLoader* coreLoader = nullptr;
  INT_PTR setHandle = 0;
  KyrModuleEntry* table = nullptr;
  std::wstring productTitle;
  HMODULE coreLoaderRef = nullptr;  // kept until ApplicationLoaded or process detach
  HMODULE dataLibrary = nullptr;
};

// The loader's application identifier, handed to the core loader's initialisation.
extern const GUID kApplicationId;

LoaderState& state();
// Clears the state and the tables, as at a fresh load of the library.
void resetForTests();

int entryPoint(int message, void* applicationId);
int startPlatform();
HRESULT startCoreLoader(DWORD flags);
// True when the runtime beside the core loader file is of a version the loader runs with.
bool validateRuntimeVersion(const std::wstring& coreLoaderFile);
uint64_t readModuleVersion(const void* moduleOrPath, int kind);
IKyLoaderContext* platformContext();
IKyDynamicLinker* dynamicLinker();
HRESULT loadModuleSet(KyrModuleEntry* table, BYTE flags);
HRESULT releaseModuleSet(KyrModuleEntry* table, BYTE flags);
void unloadHostModules();
void releaseAtDetach();
BOOL applicationLoaded();
void disableUnload();
BOOL processEntry(HMODULE module, DWORD reason);
void loadNotifyCallback(int32_t event, INT_PTR a, INT_PTR b, INT_PTR c);

// The loader's own library file ("" when unknown).
std::wstring ownFile();

// Texts of the loader's string table (3, 4, 6); English unless Russian is asked for.
std::wstring loadResString(UINT number, bool russian = false);
// printf-style with the platform's conventions: %s takes a wide string.
std::wstring formatText(const wchar_t* format, ...);
}  // namespace kyr::loader
