// A drawing object kept by its identifier and looked up when needed, or held in memory when it was
// just made and is not in a document yet.
#pragma once

#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/KyrTiny.h"

class LazyObject {
 public:
  LazyObject() = default;
  LazyObject(const LazyObject& other) = default;
  LazyObject& operator=(const LazyObject& other) = default;

  bool IsNew() const { return m_bNew; }
  // A new reference the caller releases; null when nothing is held.
  IKyDbObject* Get() const;
  void Attach(IKyObject* object);
  void Resolve(KyrTiny::IKyObjectsContainer* pContainer);
  void Erase();
  const kyrWorkID& GetID() const { return m_id; }

 private:
  kyrWorkID m_id;
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> m_pObject;
  bool m_bNew = false;
};
