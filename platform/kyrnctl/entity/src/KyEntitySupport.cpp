// References, drawing capture and stream copy shared by entities.
#include "kyrnctl/KyEntitySupport.h"

#include <cmath>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/kyrtrace.h"

void kyrRegisterReference(const kyrWorkID& self, const KyGeometryParam& param) {
  if (self.IsNull() || param.isNull() || !gpKyObjManager) return;
  param.addReactor(self, true);
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(param.targetId()), false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(target.p);
  if (db) db->addDependent(self);
}

bool kyrResolveReference(const KyGeometryParam& param, KyGePoint3d& at) {
  if (param.isNull() || !gpKyObjManager) return false;
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(param.targetId()), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(target.p);
  KyGePoint3d point;
  if (!db || db->getPointAtGeometryParam(point, param) != S_OK || !kyrFinite(point)) return false;
  at = point;
  return true;
}

// The nearest curve decides where several meet (a polyline's corner): the first of them drawn.
bool kyrResolveReferenceDirection(const KyGeometryParam& param, KyGePoint3d& at, KyGeVector3d& along) {
  KyGePoint3d point;
  if (!kyrResolveReference(param, point)) return false;
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(param.targetId()), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(target.p);
  kyrGeomEntArray entries;
  if (!db || FAILED(db->getGeometry(entries))) return false;
  const KyGeCurve3d* nearest = nullptr;
  double best = 0.0;
  for (const KyrEntityGeometry& e : entries) {
    const KyGeCurve3d* curve = e.asCurve();
    if (!curve) continue;
    const double d = curve->distanceTo(point);
    if (nearest && d >= best) continue;
    nearest = curve;
    best = d;
  }
  if (!nearest) return false;
  const KyGeVector3d tangent = nearest->getDerivative(nearest->paramOf(nearest->closestPointTo(point)));
  if (!kyrFinite(tangent) || tangent.isZeroLength()) return false;
  at = point;
  along = tangent.normal();
  return true;
}

HRESULT kyrDrawnParts(IKyEntity* entity, kyrGeomEntArray& parts) {
  parts.RemoveAll();
  RETERRIF(!entity, E_POINTER);
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  RETERRIF(!builder, E_OUTOFMEMORY);
  builder->setGeometry(&parts);
  const HRESULT hr = entity->onDraw(builder);
  builder->setGeometry(nullptr);
  return hr;
}

HRESULT kyrDrawnBounds(IKyEntity* entity, _kyrBoundBlock& box) {
  kyrGeomEntArray parts;
  ERRRET2(kyrDrawnParts(entity, parts));
  box = parts.getOrthoBoundBlock();
  return box.isValid() ? S_OK : E_FAIL;
}

HRESULT kyrCopyByStream(IKyEntity* self, IKyEntity* other) {
  RETERRIF(!self || !other, E_POINTER);
  RETERRIF(!IsEqualIID(other->getClassID(), self->getClassID()), E_INVALIDARG);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  ERRRET2(other->onWrite(stream));
  stream->seekStart();
  self->writeEnabled();
  return self->onRead(stream);
}

KyGripData* kyrNewDragGrip(const KyGePoint3d& point, INT_PTR key) {
  KyGripData* grip = new KyGripData(point, key, 0, 0.0, kKyGripKind_Drag);
  grip->m_pntRef = point;
  return grip;
}

double kyrGripUnit(double viewUnitSize, int32_t gripSize) {
  const double unit = viewUnitSize * gripSize;
  return unit > 0.0 && std::isfinite(unit) ? unit : 1.0;
}
