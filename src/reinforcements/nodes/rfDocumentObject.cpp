#include "nodes/rfDocumentObject.h"

#include "kyrcore/kyrtrace.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
bool isNull(const GUID& guid) { return kyrWorkID(guid).IsNull(); }
bool sameGUID(const GUID& a, const GUID& b) { return kyrWorkID(a) == kyrWorkID(b); }

// The entity's database face; null when the id leads to none.
MObjPtr<IKyDbObject> dbObject(const kyrWorkID& id) {
  MObjPtr<IKyDbObject> db;
  if (!gpKyObjManager) return db;
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  if (!object) return db;
  void* face = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyDbObject, &face))) db.Attach(static_cast<IKyDbObject*>(face));
  return db;
}
}  // namespace

IKyDocument* RFDocumentObject::FindDocumentByGUID(const GUID& guid) {
  if (!gpKyDocManager || isNull(guid)) return nullptr;
  KyrArray<IKyDocument*, IKyDocument*> docs;
  if (FAILED(gpKyDocManager->getDocuments(docs))) return nullptr;
  for (IKyDocument* doc : docs)
    if (doc && sameGUID(doc->getGUID(), guid)) return doc;
  return nullptr;
}

void RFDocumentObject::Read(IRFDataSource* source) {
  if (!source) return;
  GUID guidDocument{};
  LOGERR2(source->GetDocument(guidDocument));
  LOGERRIF(isNull(guidDocument), S_FALSE);
  m_guidDocument = guidDocument;
  GUID guidObject{};
  LOGERR2(source->GetObject(guidObject));
  LOGERRIF(isNull(guidObject), S_FALSE);
  m_guidObject = guidObject;
}

void RFDocumentObject::Write(IRFDataSink* sink, RFProject* project) {
  if (!sink) return;
  MObjPtr<IKyDocument> doc = GetDocument(project);
  LOGWARNIF(!doc, S_FALSE);
  if (doc) {
    LOGERR2(sink->SetDocument(doc->ID()));
  }
  LOGERR2(sink->SetObject(m_guidObject));
  if (m_bChanged && SUCCEEDED(sink->UpdateObject())) m_bChanged = false;
}

MObjPtr<IKyDocument> RFDocumentObject::GetDocument(RFProject* project) const {
  MObjPtr<IKyDocument> doc;
  IKyDocument* found = nullptr;
  if (!isNull(m_guidDocument)) {
    RETERRIF3(!project, E_INVALIDARG, doc);
    found = FindDocumentByGUID(m_guidDocument);
  } else if (gpKyDocManager && !m_idDocument.IsNull()) {
    found = gpKyDocManager->getDocument(m_idDocument);
  }
  doc = found;
  return doc;
}

HRESULT RFDocumentObject::GetDocumentPath(KyrStringW& path, RFProject* project) const {
  if (!isNull(m_guidDocument)) {
    RETERRIF(!project, E_INVALIDARG);
  }
  MObjPtr<IKyDocument> doc = GetDocument(project);
  RETERRIF(!doc, E_FAIL);
  path = doc->getPath();
  return S_OK;
}

HRESULT RFDocumentObject::SetDocument(const kyrWorkID& id, RFProject* project) {
  MObjPtr<IKyDocument> doc = GetDocument(project);
  const kyrWorkID current = doc ? doc->ID() : kyrWorkID();
  if (current == id) return S_FALSE;
  m_idDocument = id;
  return S_OK;
}

void RFDocumentObject::SetObject(const kyrWorkID& id) {
  if (id.IsNull()) {
    m_guidObject = GUID{};
    m_idDocument.SetNull();
    m_guidDocument = GUID{};
    return;
  }
  MObjPtr<IKyDbObject> db = dbObject(id);
  KYR_ASSERT(db);
  if (!db) return;
  const GUID guid = db->getGUID();
  if (isNull(guid)) return;
  IKyDocument* doc = db->getDocument();
  if (!doc) return;
  m_guidObject = guid;
  m_idDocument = doc->ID();
}

HRESULT RFDocumentObject::TrySetObject(const kyrWorkID& id, RFProject* project) const {
  if (id.IsNull()) return isNull(m_guidObject) ? S_FALSE : S_OK;
  MObjPtr<IKyDbObject> db = dbObject(id);
  RETERRIF(!db, E_FAIL);
  const GUID guid = db->getGUID();
  RETERRIF(isNull(guid), E_FAIL);
  IKyDocument* doc = db->getDocument();
  RETERRIF(!doc, E_FAIL);
  MObjPtr<IKyDocument> current = GetDocument(project);
  if (current && sameGUID(m_guidObject, guid) && current->ID() == doc->ID()) return S_FALSE;
  return gpKyObjManager->getObjectIDByGUID(guid, doc) == id ? S_OK : E_FAIL;
}
