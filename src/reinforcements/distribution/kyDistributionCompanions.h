// What a distribution lends its dimensions and notes: a write lock that records their edits as
// changes of the distribution, and the distribution's document for the entities they make.
#pragma once

#include "kyrcore/KyObject.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/KyrTiny.h"

namespace KyrTiny {
struct IKyWriteLocker {
  // A token while the owner is open for writing; null when the owner is gone.
  virtual MObjPtr<IKyObject> lock() = 0;

 protected:
  ~IKyWriteLocker() = default;
};
}  // namespace KyrTiny

// The token of a write lock: no state, no behaviour.
class DummyObject : public IKyObject {};

namespace Distribution {
class KyEntityWriteLocker : public KyrTiny::IKyWriteLocker {
 public:
  explicit KyEntityWriteLocker(IKyEntity* entity) : m_entity(entity) {}
  MObjPtr<IKyObject> lock() override;

 private:
  KyWeakPtr<IKyEntity> m_entity;
};

class Entity2TinyDocumentAdapter final : public KyrTiny::IKyDocument {
 public:
  explicit Entity2TinyDocumentAdapter(IKyEntity& entity) : m_entity(entity) {}
  // Adds the object to the document of the entity's host object.
  HRESULT addEntity(IKyObject* object) override;
  HRESULT attachHostEntity(const kyrWorkID& /*id*/) override { return E_NOTIMPL; }
  HRESULT detachHostEntity(const kyrWorkID& /*id*/) override { return E_NOTIMPL; }

 private:
  IKyEntity& m_entity;
};
}  // namespace Distribution
