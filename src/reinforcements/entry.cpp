// The module's entry points, called by the core loader.
#include "kyrcore/KyrExport.h"
#include "kyrrt/kyrdebug.h"
#include "module/rfModuleEntry.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

namespace {
constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

// The system debugger's output here is the debug monitor.
void debugText(const char* text) { kyrDebugReportA(text, kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText); }
}  // namespace

HMODULE g_rfInstance = nullptr;

KYR_EXPORT BOOL DllMain(HMODULE instance, DWORD reason, void*) {
  if (reason == kProcessAttach) {
    debugText("REINFORCEMENTS.DLL process attach\n");
    g_rfInstance = instance;
  } else if (reason == kProcessDetach) {
    debugText("REINFORCEMENTS.DLL process detach\n");
  }
  return TRUE;
}

KYR_EXPORT HRESULT KYRInit() { return RFModuleInit(); }
KYR_EXPORT HRESULT KYRReInit() { return RFModuleReInit(); }
KYR_EXPORT HRESULT KYRUnInit() { return RFModuleUnInit(); }
