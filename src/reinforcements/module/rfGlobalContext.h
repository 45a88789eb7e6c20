// The module's facade over the platform's managers: geometry code reaches objects, documents and the
// current operation through these, never through the managers themselves.
#pragma once

#include "kytyp/KyrTiny.h"

class GlobalObjectsFactory : public KyrTiny::IKyObjectsFactory {
 public:
  HRESULT createObject(REFIID classId, bool flag, IKyObject** object) override;
};

class GlobalObjectsContainer : public KyrTiny::IKyObjectsContainer {
 public:
  HRESULT getObject(const kyrWorkID& id, IKyObject** object) override;
  HRESULT addObject(IKyObject* object) override;
  HRESULT eraseObject(const kyrWorkID& id) override;
};

class GlobalDocument : public KyrTiny::IKyDocument {
 public:
  HRESULT addEntity(IKyObject* entity) override;
  HRESULT attachHostEntity(const kyrWorkID& id) override;
  HRESULT detachHostEntity(const kyrWorkID& id) override;
};

class GlobalDocumentsContainer : public KyrTiny::IKyDocumentsContainer {
 public:
  KyrTiny::IKyDocument* currentDocument() override;
};

class GlobalActionContext : public KyrTiny::IKyActionContext {
 public:
  bool isAffected(const kyrWorkID& id) override;
};

class GlobalContext : public KyrTiny::IKyContext {
 public:
  KyrTiny::IKyObjectsFactory* objectsFactory() override;
  KyrTiny::IKyObjectsContainer* objectsContainer() override;
  KyrTiny::IKyDocumentsContainer* documentsContainer() override;
  KyrTiny::IKyActionContext* actionContext() override;
};

// A scale that never changes.
class ConstantScaleable : public KyrTiny::IKyScaleable {
 public:
  explicit ConstantScaleable(double scale) : m_scale(scale) {}
  double getScale() override { return m_scale; }
  HRESULT setScale(double) override { return E_ACCESSDENIED; }

 private:
  double m_scale;
};

// The single facade, built on first call and never freed.
KyrTiny::IKyContext* GetGlobalContext();
