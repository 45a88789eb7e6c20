// The module's entry points, called by the core loader.
#include "kyrcore/KyrExport.h"
#include "kyrrt/kyrdebug.h"
#include "module/VeskSymbols.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

namespace {
constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;
HMODULE g_instance = nullptr;
}  // namespace

KYR_EXPORT BOOL DllMain(HMODULE instance, DWORD reason, void*) {
  if (reason == kProcessAttach) {
    g_instance = instance;
    kyrDebugReportA("VESKSYMBOLS.DLL process attach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  } else if (reason == kProcessDetach) {
    kyrDebugReportA("VESKSYMBOLS.DLL process detach\n", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  }
  return TRUE;
}

KYR_EXPORT HRESULT KYRInit() { return VeskSymbolsInit(); }
KYR_EXPORT HRESULT KYRUnInit() { return VeskSymbolsUnInit(); }
