// What the host program offers the loader: exports of the process module (the host registers
// itself under its executable's name) and the objects of its system registry.
#pragma once

#include "wincompat/wincompat.h"

// Classes of the host's system registry entries.
constexpr int kyrHostClassDynamicLinker = 1;

struct IKyHostObject {
  virtual int hostClass() = 0;

 protected:
  ~IKyHostObject() = default;
};

// The host's dynamic linker (registry entry "DynamicLinker"). File names are resolved in the module
// folder whatever folder they carry.
struct IKyDynamicLinker : IKyHostObject {
  virtual bool loadModule(const wchar_t* fileName, bool print, bool asCommand) = 0;
  virtual bool unloadModule(const wchar_t* fileName, bool print) = 0;
  virtual bool unlockApplication(void* applicationId) = 0;
  virtual bool registerAppMDIAware(void* applicationId) = 0;

 protected:
  ~IKyDynamicLinker() = default;
};

// Exports of the host's process module, by name.
// "acrxSysRegistryEntry": the registry entry of that name, or null.
typedef IKyHostObject* (*KyrHostRegistryEntryFn)(const wchar_t* name);
// "acutPrintf": formatted output on the command line; %s takes a wide string.
typedef int (*KyrHostPrintfFn)(const wchar_t* format, ...);
// "acrxProductRelease": the host's release major and minor numbers.
typedef void (*KyrHostReleaseFn)(int* major, int* minor);
// "kyrHostMessageBox": a message box without owner; answers the button (IDOK...).
typedef int (*KyrHostMessageBoxFn)(const wchar_t* text, const wchar_t* caption, UINT style);

// Entry messages of an application module and their results.
constexpr int kyrMsgInitApp = 1;
constexpr int kyrMsgUnloadApp = 2;
constexpr int kyrMsgQuit = 8;
constexpr int kyrAppRetOk = 0;
constexpr int kyrAppRetError = 3;

// Reasons of a library's entry (DllMain) as the host delivers them.
constexpr DWORD kyrProcessDetach = 0;
constexpr DWORD kyrProcessAttach = 1;
// "acrxEntryPoint", "DllMain".
typedef int (*KyrAppEntryFn)(int message, void* applicationId);
typedef BOOL (*KyrDllMainFn)(HMODULE module, DWORD reason, void* reserved);
