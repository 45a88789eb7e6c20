// The module's entry points, called by the core loader.
#include "bindings/DocSpecification.h"
#include "bindings/OutsideModules.h"
#include "bindings/TableCtrl.h"
#include "bindings/TTManager.h"
#include "block/TText.h"
#include "kyrrt/kyrdebug.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("Reqeditor loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  RegisterTableCtrlAliases(kyrModuleOfAddress(reinterpret_cast<const void*>(&KYRInit)));
  RegisterTTextClass();
  return S_OK;
}
KYR_EXPORT HRESULT KYRUnInit() {
  UnregisterTTextClass();
  ReleaseTTManager();
  ReleaseDocSpecification();
  return S_OK;
}

KYR_EXPORT int GetOldPositionLinks(TTLinkArray* links) { return links ? GetOldPositionLinksImpl(*links) : 0; }
