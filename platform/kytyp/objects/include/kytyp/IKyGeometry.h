// IKyGeometry: the geometry face of a plain drawing entity, one geometry entry read and written whole.
// The class of the same id is the platform's plain geometry entity (an ellipse, say); the line, circle
// and arc entities answer the face too.
#pragma once

#include "kytyp/IKyEntity.h"
#include "kytyp/KYRGeometry.h"

inline constexpr IID IID_IKyGeometry = KYR_GUID("00000014-0001-AAAA-AAAA-050B00000000");

struct IKyGeometry : IUnknown {
  virtual HRESULT getGeometry(KyrEntityGeometry& geometry) = 0;
  // Marks the entity changed first; E_INVALIDARG for an entry of a kind the entity does not hold, and
  // the entity stays as it was.
  virtual HRESULT setGeometry(const KyrEntityGeometry& geometry) = 0;

  // Names other parts of the system use.
  KyrEntityGeometry GetAxisGeometry() {
    KyrEntityGeometry geometry;
    getGeometry(geometry);
    return geometry;
  }
  HRESULT SetGeometry(const KyrEntityGeometry& geometry) { return setGeometry(geometry); }

 protected:
  ~IKyGeometry() = default;
};

// The face of an entity that keeps its shape behind getCurveGeometry and setCurveGeometry, made on
// request so that the entity carries nothing for it. It holds the entity while it lives.
class KyGeometryFace final : public IKyGeometry {
 public:
  // S_OK with a new face in *ppv (one reference for the caller).
  static HRESULT create(IKyEntity* entity, void** ppv) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!entity) return E_POINTER;
    *ppv = static_cast<IKyGeometry*>(new KyGeometryFace(entity));
    return S_OK;
  }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(iid, IID_IKyGeometry) || IsEqualIID(iid, IID_IUnknown)) {
      *ppv = static_cast<IKyGeometry*>(this);
      AddRef();
      return S_OK;
    }
    return m_entity->QueryInterface(iid, ppv);
  }
  ULONG AddRef() override { return ULONG(++m_cRef); }
  ULONG Release() override {
    const LONG n = --m_cRef;
    if (n == 0) delete this;
    return ULONG(n);
  }
  HRESULT getGeometry(KyrEntityGeometry& geometry) override { return m_entity->getCurveGeometry(geometry); }
  HRESULT setGeometry(const KyrEntityGeometry& geometry) override { return m_entity->setCurveGeometry(geometry); }

 private:
  // A live object of the runtime, so that pointer probes take it.
  explicit KyGeometryFace(IKyEntity* entity) : m_entity(entity) {
    kyrLiveObjectEnter(this, sizeof(KyGeometryFace));
    m_entity->AddRef();
  }
  ~KyGeometryFace() {
    m_entity->Release();
    kyrLiveObjectLeave(this);
  }
  IKyEntity* m_entity;
  LONG m_cRef = 1;
};
