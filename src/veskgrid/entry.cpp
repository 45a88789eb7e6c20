// The module's entry points, called by the core loader.
#include "kyrrt/kyrdebug.h"
#include "lines/AcDbConstructionLine.h"
#include "naming/NamingRangeCache.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("Grid loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  return RegisterConstructionLineClass();
}
KYR_EXPORT HRESULT KYRUnInit() {
  UnregisterConstructionLineClass();
  NamingRangeCache::destroyInstance();
  return S_OK;
}
