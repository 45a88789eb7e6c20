// The module's entry points, called by the core loader.
#include "module/GNBModule.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  GNBModuleInit();
  return S_OK;
}
KYR_EXPORT HRESULT KYRReInit() { return S_OK; }
KYR_EXPORT HRESULT KYRUnInit() {
  GNBModuleUnInit();
  return S_OK;
}
