// The module's entry points, called by the core loader.
#include "kyrcore/KyrExport.h"
#include "kyrrt/kyrdebug.h"
#include "module/ArraysModule.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

constexpr DWORD kProcessAttach = 1, kProcessDetach = 0;

KYR_EXPORT BOOL DllMain(HMODULE instance, DWORD reason, void*) {
  if (reason == kProcessAttach) g_arraysInstance = instance;
  if (reason == kProcessAttach || reason == kProcessDetach)
    kyrDebugReportA("KyrnArrays", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  return TRUE;
}

KYR_EXPORT HRESULT KYRInit() {
  ArraysInit();
  return S_OK;
}
// The platform drops the commands itself.
KYR_EXPORT HRESULT KYRUnInit() { return S_OK; }
