// The platform's core loader: loads a module table in order, starts the plug-in modules and takes
// them down in reverse. The loader reaches it through the runtime (kyrGetCoreLoader).
#pragma once

#include <cstddef>
#include <cstdint>

#include "wincompat/wincompat.h"

// Kinds of a table entry.
constexpr int32_t kyrEntryLibrary = 0;
constexpr int32_t kyrEntryHostApplication = 1;  // loaded and unloaded through the host's linker too

// One entry of a module table, exchanged with the core loader; a table ends with a null name.
struct KyrModuleEntry {
  const wchar_t* name;  // file name without folder
  int32_t kind;
  int32_t reserved0;
  uint64_t reserved1;
  uint64_t handle;  // set by the core loader when it handled the entry
  uint8_t reserved2[16];
};
static_assert(sizeof(KyrModuleEntry) == 48 && offsetof(KyrModuleEntry, handle) == 24);

// Told of every module loaded or released: (event, entry index, entry name, module handle).
typedef void (*KyrLoadNotify)(int32_t event, INT_PTR index, INT_PTR name, INT_PTR module);
constexpr int32_t kyrNotifyLoaded = 1;
constexpr int32_t kyrNotifyReleased = 2;

struct IKyCoreLoader {
  virtual HRESULT initialise(DWORD flags, const GUID* applicationId) = 0;
  // Number of module sets loaded and not yet released.
  virtual int getLoadedSetCount() = 0;
  // Loads the table's libraries in order from the module folder (folder is the caller's, kept for
  // the notifications only), marks each loaded entry and calls each plug-in module's KYRInit. A
  // library that is absent is reported on the host's command line and skipped. S_FALSE when one was
  // skipped.
  virtual HRESULT load(INT_PTR* setHandle, KyrModuleEntry* table, const wchar_t* folder, BYTE flags,
                       KyrLoadNotify notify, BYTE reserved1, BYTE reserved2) = 0;
  // Calls KYRReInit of every module of the set that has one, in load order.
  virtual HRESULT reinitialise(INT_PTR setHandle) = 0;
  // Calls KYRUnInit in reverse order, withdraws what each module left registered with the platform
  // and drops the references; the code stays mapped.
  virtual HRESULT release(INT_PTR setHandle, KyrModuleEntry* table, BYTE flags, KyrLoadNotify notify,
                          BYTE reserved) = 0;

 protected:
  ~IKyCoreLoader() = default;
};

extern "C" {
// The core loader object, as the runtime's kyrGetCoreLoader hands it out.
IKyCoreLoader* Q4AcLoaderObject();
}
