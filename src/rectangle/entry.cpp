// The module's entry points, called by the core loader.
#include "VeskUtils.h"
#include "kyrrt/kyrdebug.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

constexpr DWORD kProcessAttach = 1;

KYR_EXPORT BOOL DllMain(HMODULE instance, DWORD reason, void*) {
  if (reason == kProcessAttach) g_veskInstance = instance;
  return TRUE;
}

KYR_EXPORT HRESULT KYRInit() {
  VeskUtilsInit();
  return S_OK;
}
// The command and the defaults stay registered.
KYR_EXPORT HRESULT KYRUnInit() { return S_OK; }
