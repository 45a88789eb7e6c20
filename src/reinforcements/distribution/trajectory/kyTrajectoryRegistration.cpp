// The path classes are made by the objects manager from their class identifiers.
#include "kyPolylineTrajectory.h"
#include "kyRayTrajectory.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"

HRESULT RegisterRayTrajectoryClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(CLSID_KyRayTrajectory, CreateKyRayTrajectory, nullptr, -1, nullptr, 0,
                                       kyrModuleToken(0));
}
void UnregisterRayTrajectoryClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(CLSID_KyRayTrajectory);
}

HRESULT RegisterPolylineTrajectoryClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(CLSID_KyPolylineTrajectory, CreateKyPolylineTrajectory, nullptr, -1, nullptr, 0,
                                       kyrModuleToken(0));
}
void UnregisterPolylineTrajectoryClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(CLSID_KyPolylineTrajectory);
}
