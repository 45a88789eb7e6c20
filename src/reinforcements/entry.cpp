// The module's entry points, called by the core loader.
#include "kyrrt/kyrdebug.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"
#include "tables/kyEmbeddedTable.h"
#include "tables/kyGridTable.h"
#include "tables/kyPlateTable.h"
#include "tables/kyRodTable.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("Dererazavizire loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  // The standard tables; their answers do not stop the module.
  RegisterRodTableClass();
  RegisterGridTableClass();
  RegisterPlateTableClass();
  RegisterInsertsTableClass();
  return S_OK;
}
KYR_EXPORT HRESULT KYRReInit() { return S_OK; }
KYR_EXPORT HRESULT KYRUnInit() {
  UnregisterRodTableClass();
  UnregisterGridTableClass();
  UnregisterPlateTableClass();
  UnregisterInsertsTableClass();
  return S_OK;
}
