// The facade: each call is handed to the platform manager that does the work.
#include "rfGlobalContext.h"

#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
template <class T>
T* single() {
  static T& instance = *new T();
  return &instance;
}
}  // namespace

HRESULT GlobalObjectsFactory::createObject(REFIID classId, bool flag, IKyObject** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->createObject(classId, object, flag ? 1 : 0);
}

HRESULT GlobalObjectsContainer::getObject(const kyrWorkID& id, IKyObject** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->getObject(id, object, 0);
}

HRESULT GlobalObjectsContainer::addObject(IKyObject* object) {
  return gpKyObjManager ? gpKyObjManager->addObject(object) : E_FAIL;
}

HRESULT GlobalObjectsContainer::eraseObject(const kyrWorkID& id) {
  return gpKyObjManager ? gpKyObjManager->eraseObject(id) : E_FAIL;
}

HRESULT GlobalDocument::addEntity(IKyObject* entity) {
  return gpKyObjManager ? gpKyObjManager->addToDocument(entity, nullptr) : E_FAIL;
}

HRESULT GlobalDocument::attachHostEntity(const kyrWorkID& id) {
  return gpKyNativeGate ? gpKyNativeGate->setHostEntity(id, 1) : E_FAIL;
}

HRESULT GlobalDocument::detachHostEntity(const kyrWorkID& id) {
  return gpKyNativeGate ? gpKyNativeGate->setHostEntity(id, 0) : E_FAIL;
}

KyrTiny::IKyDocument* GlobalDocumentsContainer::currentDocument() { return single<GlobalDocument>(); }

bool GlobalActionContext::isAffected(const kyrWorkID& id) {
  if (!gpKyObjManager) return false;
  if (gpKyObjManager->getCurrentCmdMode() & kKyCmdMode_Affected) return true;
  kyrWorkIDArray ids;
  gpKyObjManager->getOperationObjects(ids);
  for (const kyrWorkID& each : ids)
    if (each == id) return true;
  return false;
}

KyrTiny::IKyObjectsFactory* GlobalContext::objectsFactory() { return single<GlobalObjectsFactory>(); }
KyrTiny::IKyObjectsContainer* GlobalContext::objectsContainer() { return single<GlobalObjectsContainer>(); }
KyrTiny::IKyDocumentsContainer* GlobalContext::documentsContainer() { return single<GlobalDocumentsContainer>(); }
KyrTiny::IKyActionContext* GlobalContext::actionContext() { return single<GlobalActionContext>(); }

KyrTiny::IKyContext* GetGlobalContext() { return single<GlobalContext>(); }
