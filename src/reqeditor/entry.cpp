// The module's entry points, called by the core loader.
#include "bindings/DocSpecification.h"
#include "bindings/OutsideModules.h"
#include "bindings/TableCtrl.h"
#include "bindings/TTManager.h"
#include "block/TText.h"
#include "block/TTextService.h"
#include "kyrrt/kyrdebug.h"
#include "kyrcore/KyrExport.h"
#include "wincompat/kyrfileversion.h"

KYR_DEFINE_FILE_VERSION(9, 5, 0, 0);

KYR_EXPORT HRESULT KYRInit() {
  kyrDebugReportA("Reqeditor loaded", kyrFlagsReport, kyrColourPlain, nullptr, 0, kyrFamilyText);
  RegisterTableCtrlAliases(kyrModuleOfAddress(reinterpret_cast<const void*>(&KYRInit)));
  RegisterTTextClass();
  ListenToFormatChanges();
  return S_OK;
}
KYR_EXPORT HRESULT KYRUnInit() {
  StopListeningToFormatChanges();
  UnregisterTTextClass();
  ReleaseTTManager();
  ReleaseDocSpecification();
  return S_OK;
}

KYR_EXPORT int GetOldPositionLinks(TTLinkArray* links) { return links ? GetOldPositionLinksImpl(*links) : 0; }

KYR_EXPORT double CalcBottomFreeSpace(const KyGePoint3d* first, const KyGePoint3d* second, const kyrWorkID* ignore) {
  if (!first || !second) return 0.0;
  return CalcBottomFreeSpace(*first, *second, ignore ? *ignore : kyrWorkID());
}
KYR_EXPORT KyrStringW ConvertAcadToRtf(const wchar_t* text, TTLinkArray* links) {
  return ConvertHostTextToRtf(text, links);
}
KYR_EXPORT int DelTTItem(int item, CString& text, int mode, TTLinkArray* links) {
  return DeleteRequirementItem(item, text, mode, links);
}
