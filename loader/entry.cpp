// The loader's exports for the host program.
#include "Enabler.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

// The host expects this section in an object-enabler module; nothing reads it.
__attribute__((used, section("DBXCUSTO"))) static const unsigned char kDbxCustom[16] = {};

KYR_EXPORT int acrxEntryPoint(int message, void* applicationId) {
  return kyr::loader::entryPoint(message, applicationId);
}
KYR_EXPORT BOOL ApplicationLoaded() { return kyr::loader::applicationLoaded(); }
KYR_EXPORT void DisableUnload() { kyr::loader::disableUnload(); }
// Delivered by the host as the system would: after loading and at the end of the process.
KYR_EXPORT BOOL DllMain(HMODULE module, DWORD reason, void* /*reserved*/) {
  return kyr::loader::processEntry(module, reason);
}
