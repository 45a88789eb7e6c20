// The registration steps of the parts of the module that are not built yet. Each part replaces its
// functions here with its own when it lands.
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"
#include "rfModuleEntry.h"
#include "rfResources.h"

namespace {
// Objects of a class not built yet cannot be made; a drawing that holds one keeps its bytes.
HRESULT refuseCreation(IKyObject** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}

HRESULT registerPending(REFIID classId, UINT displayName, int32_t image, const wchar_t* className) {
  if (!gpKyObjManager) return E_FAIL;
  const KyrStringW name = displayName ? RFLoadString(displayName) : KyrStringW();
  const HRESULT hr = gpKyObjManager->registerClass(classId, refuseCreation, displayName ? name.c_str() : nullptr, image,
                                                   className, 0, kyrModuleToken(0));
  LOGERR2(hr);
  return hr;
}

void unregister(REFIID classId) {
  if (!gpKyObjManager) return;
  LOGERR2(gpKyObjManager->unregisterClass(classId));
}

int registerPendingCommand(RFPendingCommand& command) {
  return gpKyContext ? gpKyContext->registerCommand(command) : -1;
}

RFPendingCommand g_rfsetbasepoint(L"rfsetbasepoint", 4);
RFPendingCommand g_rfsetcontour(L"rfsetcontour", 4);
RFPendingCommand g_rfSetBasePointForArea(L"rfSetBasePointForArea", 4);
}  // namespace





HRESULT RegisterZoneClass() {
  registerPending(CLSID_RfZone, 0, -1, L"RfZone");
  return registerPendingCommand(g_rfsetbasepoint);
}
void UnregisterZoneClass() { unregister(CLSID_RfZone); }

HRESULT RegisterSchematicViewClass() { return registerPending(CLSID_RfSchematicView, 0, -1, L"RfSchematicView"); }
void UnregisterSchematicViewClass() { unregister(CLSID_RfSchematicView); }

HRESULT RegisterDistributionZoneClass() { return registerPending(CLSID_RfDistributionZone, 0, -1, L"rfDistributionZone"); }
void UnregisterDistributionZoneClass() { unregister(CLSID_RfDistributionZone); }

HRESULT RegisterReinforcedAreaClass() {
  registerPending(CLSID_ReinforcedArea, 0, -1, L"ReinforcedArea");
  registerPendingCommand(g_rfsetcontour);
  return registerPendingCommand(g_rfSetBasePointForArea);
}
void UnregisterReinforcedAreaClass() { unregister(CLSID_ReinforcedArea); }

HRESULT RegisterIndicatorClass() { return registerPending(CLSID_RfIndicator, IDS_RF_INDICATOR, -1, L"RfIndicator"); }
void UnregisterIndicatorClass() { unregister(CLSID_RfIndicator); }

void CreateAutoRegistrar() {}
void DeleteAutoRegistrar() {}
// No side bar can be made before the project side bar exists.
HRESULT RecreateProjectSideBar() { return E_NOTIMPL; }
void UnregisterProjectSideBar() {}
void DeleteSlabModelCatalogue() {}
void ReleaseSpecificationShared() {}
