// The path classes are made by the objects manager from their class identifiers.
#include "kyPerpendicularTrajectory.h"
#include "kyPolylineTrajectory.h"
#include "kyRayTrajectory.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"

namespace {
HRESULT registerPath(REFIID classId, KyObjCreator factory) {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(classId, factory, nullptr, -1, nullptr, 0, kyrModuleToken(0));
}

void unregisterPath(REFIID classId) {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(classId);
}
}  // namespace

HRESULT RegisterRayTrajectoryClass() { return registerPath(CLSID_KyRayTrajectory, CreateKyRayTrajectory); }
void UnregisterRayTrajectoryClass() { unregisterPath(CLSID_KyRayTrajectory); }

HRESULT RegisterPolylineTrajectoryClass() { return registerPath(CLSID_KyPolylineTrajectory, CreateKyPolylineTrajectory); }
void UnregisterPolylineTrajectoryClass() { unregisterPath(CLSID_KyPolylineTrajectory); }

HRESULT RegisterPerpendicularTrajectoryClass() {
  return registerPath(CLSID_KyPerpendicularTrajectory, CreateKyPerpendicularTrajectory);
}
void UnregisterPerpendicularTrajectoryClass() { unregisterPath(CLSID_KyPerpendicularTrajectory); }
