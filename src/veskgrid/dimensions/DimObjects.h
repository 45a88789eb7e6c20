// A dimension object of the drawing opened by its work id for one use, with the faces the
// dimensioners work through.
#pragma once

#include "kyrcore/KyrSafePtr.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"

class OpenedDim {
 public:
  OpenedDim() = default;
  explicit OpenedDim(const kyrWorkID& id) {
    if (id.IsNull() || !gpKyObjManager) return;
    if (IKyObject* object = gpKyObjManager->getObject(id)) m_object.Attach(object);
  }
  explicit OpenedDim(IKyObject* object) : m_object(object) {}
  IKyObject* object() const { return m_object.p; }
  explicit operator bool() const { return m_object.p != nullptr; }
  // A face of the object, valid while this value holds it; null when the object has none.
  template <class I>
  I* face(REFIID iid) const {
    void* part = nullptr;
    if (!m_object || FAILED(m_object->QueryInterface(iid, &part)) || !part) return nullptr;
    // The face may belong to another part of the object: its reference goes back through it.
    _safe_release4ptr(static_cast<I*>(part));
    return static_cast<I*>(part);
  }
  IKyDimension* dim() const { return face<IKyDimension>(IID_IKyDimension); }

 private:
  MObjPtr<IKyObject> m_object;
};

inline void kyrEraseDimObject(const kyrWorkID& id) {
  if (!id.IsNull() && gpKyObjManager) gpKyObjManager->eraseObject(id);
}
