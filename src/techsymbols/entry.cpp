// The module's entry points, called by the core loader.
#include "frame/TsModule.h"
#include "kyrcore/KyrExport.h"
#include "kyrrt/kyrdebug.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

namespace {
// Attach and detach of the library: traces only, no call into the platform context.
struct ProcessAttach {
  ProcessAttach() { kyrDebugReportA("TECHSYMBOLS.DLL process attach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText); }
  ~ProcessAttach() { kyrDebugReportA("TECHSYMBOLS.DLL process detach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText); }
} g_processAttach;
}  // namespace

// The loader calls every entry through one function type, so KYRInit answers S_OK although nothing
// reads it.
KYR_EXPORT HRESULT KYRInit() {
  TechsymbolsInit();
  return S_OK;
}
KYR_EXPORT HRESULT KYRUnInit() { return TechsymbolsUnInit(); }
