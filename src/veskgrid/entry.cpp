// The module's entry points, called by the core loader.
#include "kyrrt/kyrdebug.h"
#include "lines/AcDbCLineOrient.h"
#include "lines/AcDbConstructionLine.h"
#include "naming/NamingRangeCache.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("Grid loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  const HRESULT hr = RegisterConstructionLineClass();
  if (FAILED(hr)) return hr;
  return RegisterCLineOrientClass();
}
KYR_EXPORT HRESULT KYRUnInit() {
  UnregisterCLineOrientClass();
  UnregisterConstructionLineClass();
  NamingRangeCache::destroyInstance();
  return S_OK;
}
