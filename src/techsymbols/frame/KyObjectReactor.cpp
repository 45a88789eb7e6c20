// The release of a link that a symbol's point had to another object.
#include "frame/KyCommon.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyGeometryParam.h"

HRESULT RemoveObjectReactor(const kyrWorkID& objectId, const kyrWorkID& reactorId) {
  if (objectId.m_guid == GUID{}) return 1;
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(objectId) : nullptr, false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
  if (!db) {
    KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !pDb.p ");
    return E_FAIL;
  }
  KyGeometryParam link;
  link.m_id = objectId;
  link.removeReactor(reactorId, true);
  return S_OK;
}
