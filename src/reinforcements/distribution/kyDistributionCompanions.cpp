#include "kyDistributionCompanions.h"

#include <new>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"

namespace Distribution {
MObjPtr<IKyObject> KyEntityWriteLocker::lock() {
  MObjPtr<IKyEntity> entity = m_entity.Lock();
  if (!entity) return nullptr;
  entity->writeEnabled();
  DummyObject* token = nullptr;
  try {
    token = new DummyObject();
  } catch (const std::bad_alloc&) {
  }
  return MObjPtr<IKyObject>(token, false);
}

HRESULT Entity2TinyDocumentAdapter::addEntity(IKyObject* object) {
  IKyDbObject* sink = m_entity.getDbObject();
  RETERRIF(!sink, E_UNEXPECTED);
  ::IKyDocument* pDoc = sink->getDocument();
  RETERRIF(!pDoc, E_FAIL);
  return gpKyObjManager ? gpKyObjManager->addToDocument(object, pDoc) : E_FAIL;
}
}  // namespace Distribution
