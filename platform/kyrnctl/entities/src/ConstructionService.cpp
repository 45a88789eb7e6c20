// The construction service: construction lines are geometry entities holding an infinite line or a
// ray, created on the caller's layer with the caller's colour and weight.
#include <cmath>
#include <cwctype>

#include "kyrnctl/IKyConstructionService.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometry.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrcore/kyrtrace.h"

namespace {

// Layer names compare without regard to case.
bool sameName(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

bool usable(const KyGePoint3d& p, const KyGeVector3d& v) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(v.x) && std::isfinite(v.y) &&
         std::isfinite(v.z) && v.length() > 1e-12;
}

KyrEntityGeometry lineOf(const KyGePoint3d& base, const KyGeVector3d& dir, bool ray) {
  KyrEntityGeometry g;
  if (ray)
    g = KyGeRay3d(base, dir.normal());
  else
    g = KyGeLine3d(base, dir.normal());
  return g;
}

MComQIPtr<IKyGeometry, &IID_IKyGeometry> geometryOf(const kyrWorkID& id) {
  if (!gpKyObjManager || id.IsNull()) return MComQIPtr<IKyGeometry, &IID_IKyGeometry>();
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  return MComQIPtr<IKyGeometry, &IID_IKyGeometry>(object.p);
}

class KyConstructionService final : public IKyConstructionService {
 public:
  KyConstructionService() { RegisterInterface(IID_IKyConstructionService, static_cast<IKyConstructionService*>(this)); }
  const IID& getClassID() override { return CLSID_KyConstructionService; }

  HRESULT CreateLine(kyrWorkID& id, const KyGePoint3d& base, const KyGeVector3d& dir, bool ray, const wchar_t* layer,
                     int32_t colour, int32_t weight) override {
    id.SetNull();
    RETERRIF(!usable(base, dir), E_INVALIDARG);
    RETERRIF(!gpKyObjManager, E_UNEXPECTED);
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyGeometry, 0), false);
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> face(object.p);
    RETERRIF(!face, E_FAIL);
    ERRRET2(face->setGeometry(lineOf(base, dir, ray)));
    ERRRET2(gpKyObjManager->addToDocument(object.p, nullptr));
    if (MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> attributes(object.p); attributes) {
      if (layer && *layer) attributes->setLayer(layer);
      attributes->setColor(DWORD(colour));
      if (weight != 0) attributes->setLineWeight(weight);
    }
    id = object->ID();
    return S_OK;
  }

  HRESULT UpdateLine(const kyrWorkID& id, const KyGePoint3d& base, const KyGeVector3d& dir) override {
    RETERRIF(!usable(base, dir), E_INVALIDARG);
    KyGePoint3d b;
    KyGeVector3d d;
    bool ray = false;
    ERRRET2(GetLine(id, b, d, ray));
    return geometryOf(id)->setGeometry(lineOf(base, dir, ray));
  }

  HRESULT GetLine(const kyrWorkID& id, KyGePoint3d& base, KyGeVector3d& dir, bool& ray) override {
    MComQIPtr<IKyGeometry, &IID_IKyGeometry> face = geometryOf(id);
    if (!face) return E_FAIL;
    KyrEntityGeometry g;
    if (FAILED(face->getGeometry(g))) return E_FAIL;
    const int32_t kind = g.geometryType();
    if (kind != kKyrXLine && kind != kKyrRay) return E_FAIL;
    const KyGeLinearEnt3d* line = g.asLinearEnt();
    base = line->pointOnLine();
    dir = line->direction();
    ray = kind == kKyrRay;
    return S_OK;
  }

  HRESULT Erase(const kyrWorkID& id) override {
    if (id.IsNull()) return S_OK;
    return gpKyObjManager ? gpKyObjManager->eraseObject(id) : E_UNEXPECTED;
  }

  HRESULT EraseAllOnLayer(const wchar_t* layer) override {
    RETERRIF(!gpKyObjManager || !layer, E_UNEXPECTED);
    SelectOptions filter;
    filter.m_classes.Add(IID_IKyGeometry);
    kyrWorkIDArray ids;
    ERRRET2(gpKyObjManager->getObjectsByFilter(ids, filter));
    for (int32_t i = 0; i < ids.GetSize(); ++i) {
      KyGePoint3d b;
      KyGeVector3d d;
      bool ray = false;
      if (FAILED(GetLine(ids[i], b, d, ray))) continue;
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[i]), false);
      MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> attributes(object.p);
      KyrStringW on;
      if (attributes) attributes->getLayer(on);
      if (sameName(on.c_str(), layer)) gpKyObjManager->eraseObject(ids[i]);
    }
    return S_OK;
  }
};

void registerConstructionService(IKyObjectsManager* manager) {
  if (manager)
    manager->registerClass(IID_IKyConstructionService, CreateAnything<KyConstructionService>, L"Construction service", -1,
                           L"KyConstructionService", 0, nullptr);
}

struct Registration {
  Registration() { kyrAddClassRegistrar(registerConstructionService); }
} g_registration;

}  // namespace
