#include "roadtools/RoadDimension.h"

#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
// The owner's reference at the point, only when the point lies on its geometry: the platform
// answers the nearest curve for any point, and a far one would drag the dimension away.
bool referenceAt(IKyDbEntity* owner, const KyGePoint3d& p, KyGeometryParam& ref) {
  if (owner->getGeometryParamAtPoint(ref, p) != S_OK) return false;
  KyGePoint3d on;
  return owner->getPointAtGeometryParam(on, ref) == S_OK && on.distanceTo(p) <= 1e-4;
}
}  // namespace

HRESULT CreateLinearDimension(IKyDbEntity* owner, const KyGePoint3d& p1, const KyGePoint3d& p2,
                              const KyGeVector3d& offset, bool associate, kyrWorkID& id) {
  id = kyrWorkID();
  if (!owner) return E_INVALIDARG;
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyLinearDimension, 0) : nullptr, false);
  void* face = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyLinearDimension, &face)) || !face) return E_FAIL;
  object->Release();  // the face counts on the holder's reference
  auto* dim = static_cast<IKyLinearDimension*>(face);
  dim->setDirection(p2 - p1);
  dim->setDefPoint(0, p1);
  dim->setDefPoint(1, p2);
  dim->setDimLinePoint(p1 + (p2 - p1) * 0.5 + offset);
  dim->setMode(4);
  void* common = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyDimension, &common)) && common) {
    static_cast<IKyDimension*>(common)->setDimensionScale(owner->getScale());
    object->Release();
  }
  const HRESULT hr = gpKyObjManager->addToDocument(object, owner->getContainer());
  if (FAILED(hr)) return hr;
  if (associate) {
    KyrArray<KyGeometryParam> refs;
    KyGeometryParam a, b;
    if (referenceAt(owner, p1, a)) refs.Add(a);
    if (referenceAt(owner, p2, b)) refs.Add(b);
    if (refs.GetSize() == 2) dim->attach(refs, true);
  }
  id = object->ID();
  return S_OK;
}
