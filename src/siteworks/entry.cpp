// The module's entry points, called by the core loader.
#include "kyrcore/KyrExport.h"
#include "kyrrt/kyrdebug.h"
#include "module/SiteModule.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

namespace {
// Attach and detach of the library: traces only.
struct ProcessAttach {
  ProcessAttach() { kyrDebugReportA("Siteworks.DLL process attach.\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText); }
  ~ProcessAttach() { kyrDebugReportA("Siteworks.DLL process detach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText); }
} g_processAttach;
}  // namespace

// The loader calls every entry through one function type; nothing reads the result.
KYR_EXPORT HRESULT KYRInit() {
  SiteInit();
  return S_OK;
}
KYR_EXPORT HRESULT KYRUnInit() {
  SiteUnInit();
  return S_OK;
}
