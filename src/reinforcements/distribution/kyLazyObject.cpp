#include "kyLazyObject.h"

#include "kyrcore/kyrtrace.h"

IKyDbObject* LazyObject::Get() const {
  IKyDbObject* object = m_pObject.p;
  return _safe_addref4ptr(object) ? object : nullptr;
}

void LazyObject::Attach(IKyObject* object) {
  m_pObject = object;
  m_id = kyrWorkID();
  if (m_pObject.p) m_id = m_pObject.p->ID();
  m_bNew = true;
}

void LazyObject::Resolve(KyrTiny::IKyObjectsContainer* pContainer) {
  RETERRIF3VOID(!pContainer, E_INVALIDARG);
  IKyObject* found = nullptr;
  if (FAILED(pContainer->getObject(m_id, &found))) found = nullptr;
  m_pObject = found;
  if (found) found->Release();
  m_bNew = false;
}

void LazyObject::Erase() {
  if (m_pObject.p) m_pObject.p->erase();
  m_id = kyrWorkID();
  m_bNew = false;
}
