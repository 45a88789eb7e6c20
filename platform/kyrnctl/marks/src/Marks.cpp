// Registration of the mark classes and the helpers they share.
#include "IKyMarks.h"

#include "IKyDocument.h"
#include "IKyGeometryBuilder.h"
#include "IKyrStream.h"
#include "kyrtrace.h"
#include "MarkSupport.h"

namespace kyrmarks {

void registerReference(const kyrWorkID& self, const KyGeometryParam& param) {
  if (self.IsNull() || param.isNull() || !gpKyObjManager) return;
  param.addReactor(self, true);
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(param.targetId()), false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(target.p);
  if (db) db->addDependent(self);
}

bool resolveReference(const KyGeometryParam& param, KyGePoint3d& at) {
  if (param.isNull() || !gpKyObjManager) return false;
  MObjPtr<IKyObject> target(gpKyObjManager->getObject(param.targetId()), false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(target.p);
  KyGePoint3d point;
  if (!db || db->getPointAtGeometryParam(point, param) != S_OK || !finite(point)) return false;
  at = point;
  return true;
}

HRESULT drawnParts(IKyEntity* entity, kyrGeomEntArray& parts) {
  parts.RemoveAll();
  RETERRIF(!entity, E_POINTER);
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  RETERRIF(!builder, E_OUTOFMEMORY);
  builder->setGeometry(&parts);
  const HRESULT hr = entity->onDraw(builder);
  builder->setGeometry(nullptr);
  return hr;
}

HRESULT drawnBounds(IKyEntity* entity, _kyrBoundBlock& box) {
  kyrGeomEntArray parts;
  ERRRET2(drawnParts(entity, parts));
  box = parts.getOrthoBoundBlock();
  return box.isValid() ? S_OK : E_FAIL;
}

HRESULT copyByStream(IKyEntity* self, IKyEntity* other) {
  RETERRIF(!self || !other, E_POINTER);
  RETERRIF(!IsEqualIID(other->getClassID(), self->getClassID()), E_INVALIDARG);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  ERRRET2(other->onWrite(stream));
  stream->seekStart();
  self->writeEnabled();
  return self->onRead(stream);
}

KyGripData* newDragGrip(const KyGePoint3d& point, INT_PTR key) {
  KyGripData* grip = new KyGripData(point, key, 0, 0.0, kKyGripKind_Drag);
  grip->m_pntRef = point;
  return grip;
}

double gripUnit(double viewUnitSize, int32_t gripSize) {
  const double unit = viewUnitSize * gripSize;
  return positive(unit) ? unit : 1.0;
}

}  // namespace kyrmarks

namespace {

struct Registration {
  Registration() { kyrAddClassRegistrar(kyrRegisterMarks); }
} g_registration;

}  // namespace

void kyrRegisterMarks(IKyObjectsManager* manager) {
  if (!manager) return;
  kyrmarks::registerLinearNote(manager);
  kyrmarks::registerLayersNote(manager);
  kyrmarks::registerSectionMark(manager);
  kyrmarks::registerCaption(manager);
}
