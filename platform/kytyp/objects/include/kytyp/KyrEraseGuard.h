// KyrEraseGuard: while a new object is added to a document and then completed, an error that leaves
// the scope early erases the half-made object again.
#pragma once

#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/KYRTypes.h"

class KyrEraseGuard {
 public:
  explicit KyrEraseGuard(IKyObject* object = nullptr) : m_pObject(object) {}
  ~KyrEraseGuard() {
    if (!m_pObject || !gpKyObjManager) return;
    if (!KyrIsValidPtr(m_pObject)) {
      kyrAlert(L"ALERT! KyrEraseGuard, [ptr] is invalid");
      return;
    }
    const kyrWorkID id = m_pObject->ID();
    gpKyObjManager->eraseObject(id);
  }
  KyrEraseGuard(const KyrEraseGuard&) = delete;
  KyrEraseGuard& operator=(const KyrEraseGuard&) = delete;

  // Not counted: the document holds the object.
  void Set(IKyObject* object) { m_pObject = object; }
  // The object is complete: nothing is erased.
  void Clear() { m_pObject = nullptr; }

  IKyObject* m_pObject;
};
