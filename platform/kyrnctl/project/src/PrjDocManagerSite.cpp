#include "kyrnctl/KyPrjDocManagerSite.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

HRESULT KyPrjDocManagerSite::getObject(const GUID& doc, const kyrWorkID& id, IKyObject** object) {
  RETERRIF(!object, E_POINTER);
  *object = nullptr;
  MObjPtr<IKyDocument> owner;
  owner.Attach(findDocument(doc));
  if (!owner || !gpKyObjManager) return S_FALSE;
  *object = gpKyObjManager->getObject(id);
  return *object ? S_OK : S_FALSE;
}

HRESULT KyPrjDocManagerSite::eraseObject(const GUID& doc, const kyrWorkID& id) {
  MObjPtr<IKyObject> object;
  ERRRET2(getObject(doc, id, &object.p));
  if (!object) return S_FALSE;
  return gpKyObjManager->eraseObject(id);
}

IKyDocument* KyPrjDocManagerSite::findDocument(const GUID& doc) {
  if (!gpKyDocManager || kyrWorkID(doc).IsNull()) return nullptr;
  KyrArray<IKyDocument*, IKyDocument*> docs;
  if (FAILED(gpKyDocManager->getDocuments(docs))) return nullptr;
  for (IKyDocument* d : docs) {
    if (d && kyrWorkID(d->getGUID()) == kyrWorkID(doc)) {
      d->AddRef();
      return d;
    }
  }
  return nullptr;
}

HRESULT KyPrjDocManagerSite::getDocumentPath(const GUID& doc, KyrStringW& path) {
  MObjPtr<IKyDocument> d;
  d.Attach(findDocument(doc));
  RETERRIF(!d, E_FAIL);
  path = d->getPath();
  return S_OK;
}

KyPrjDocManagerSite& KyPrjDocManagerSite::instance() {
  static KyPrjDocManagerSite site;
  return site;
}
