// The small facade interfaces through which geometry code reaches the platform without holding the
// platform's managers: objects factory and container, documents, the action context and scales.
// Only their slot orders are fixed; a module implements them over the managers.
#pragma once

#include "kyrcore/KYRTypes.h"

namespace KyrTiny {

struct IKyObjectsFactory {
  virtual HRESULT createObject(REFIID classId, bool flag, IKyObject** object) = 0;

 protected:
  ~IKyObjectsFactory() = default;
};

struct IKyObjectsContainer {
  virtual HRESULT getObject(const kyrWorkID& id, IKyObject** object) = 0;
  virtual HRESULT addObject(IKyObject* object) = 0;
  virtual HRESULT eraseObject(const kyrWorkID& id) = 0;

 protected:
  ~IKyObjectsContainer() = default;
};

struct IKyDocument {
  virtual HRESULT addEntity(IKyObject* entity) = 0;
  virtual HRESULT attachHostEntity(const kyrWorkID& id) = 0;
  virtual HRESULT detachHostEntity(const kyrWorkID& id) = 0;

 protected:
  ~IKyDocument() = default;
};

struct IKyDocumentsContainer {
  virtual IKyDocument* currentDocument() = 0;

 protected:
  ~IKyDocumentsContainer() = default;
};

struct IKyActionContext {
  // Whether the object takes part in the current operation.
  virtual bool isAffected(const kyrWorkID& id) = 0;

 protected:
  ~IKyActionContext() = default;
};

struct IKyContext {
  virtual IKyObjectsFactory* objectsFactory() = 0;
  virtual IKyObjectsContainer* objectsContainer() = 0;
  virtual IKyDocumentsContainer* documentsContainer() = 0;
  virtual IKyActionContext* actionContext() = 0;

 protected:
  ~IKyContext() = default;
};

struct IKyScaleable {
  virtual double getScale() = 0;
  virtual HRESULT setScale(double scale) = 0;

 protected:
  ~IKyScaleable() = default;
};

}  // namespace KyrTiny
