// The module's entry points, called by the core loader.
#include "kyrcore/KyrExport.h"
#include "kyrrt/kyrdebug.h"
#include "module/QDObjectsModule.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("QDObjects loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  return QDObjectsInit();
}
KYR_EXPORT HRESULT KYRUnInit() { return QDObjectsUnInit(); }
