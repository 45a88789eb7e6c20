// Plain entities an object explodes into, added to a document with their properties.
#include "kyrnctl/KyExplodedEntities.h"

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"

KyrStringW kyrLineTypeNameOfCode(int32_t code) {
  switch (code) {
    case 1:
      return KyrStringW(L"Continuous");
    case 4:
      return KyrStringW(L"AXIS");
    default:
      return KyrStringW();
  }
}

KyExplodedEntity* KyExplodedEntities::create(REFIID classId) {
  if (!gpKyObjManager) return nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(classId, 0), false);
  if (!object) return nullptr;
  m_items.push_back(KyExplodedEntity{});
  m_items.back().object = object;
  return &m_items.back();
}

HRESULT KyExplodedEntities::addToDocument(IKyDocument* doc, kyrWorkIDArray* ids) {
  RETERRIF(!gpKyObjManager, E_UNEXPECTED);
  for (KyExplodedEntity& e : m_items) {
    RETERRIF(!e.object, E_POINTER);
    ERRRET2(gpKyObjManager->addToDocument(e.object, doc));
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(e.object.p);
    RETERRIF(!db, E_NOINTERFACE);
    if (!e.layer.IsEmpty()) {
      ERRRET2(db->setLayer(e.layer.c_str()));
    }
    ERRRET2(db->setColor(e.color));
    if (const KyrStringW name = kyrLineTypeNameOfCode(e.lineTypeCode); !name.IsEmpty()) {
      ERRRET2(db->setLineType(name.c_str()));
    }
    if (e.lineTypeScale > 0.0) {
      ERRRET2(db->setLineTypeScale(e.lineTypeScale));
    }
    ERRRET2(db->setLineWeight(e.lineWeight));
    if (ids) ids->Add(e.object->ID());
  }
  return S_OK;
}
