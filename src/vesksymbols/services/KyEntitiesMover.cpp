// The mover and the rotator of entities, and their registration with the objects manager.
#include "KyEntitiesMover.h"

#include "kyrnctl/KyDynDimensions.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/VeskSymbols.h"

namespace {

// Appends the non-null ids; true when one was.
bool takeIds(kyrWorkIDArray& to, const kyrWorkIDArray& from) {
  to.RemoveAll();
  for (const kyrWorkID& id : from)
    if (!id.IsNull()) to.Add(id);
  return to.GetSize() > 0;
}

KyEntityMonitorParams monitorParams() {
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  params.m_bFlag2 = 0;
  return params;
}

}  // namespace

void KyOpenEntities(const kyrWorkIDArray& ids, KyEntityPtrArray& entities) {
  if (!gpKyObjManager) return;
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
    if (entity) entities.Add(MObjPtr<IKyDbEntity>(entity.p));
  }
}

bool KyTransformEntities(KyEntityPtrArray& entities, const KyGeMatrix3d& m) {
  bool any = false;
  for (const MObjPtr<IKyDbEntity>& e : entities) any = SUCCEEDED(e.p->transform(m)) || any;
  if (!any) return false;
  for (const MObjPtr<IKyDbEntity>& e : entities) {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(e.p);
    if (db) db->update();
  }
  return true;
}

// ---- the mover ----

HRESULT KyEntitiesMover::Init(const kyrWorkIDArray& ids, const KyGePoint3d& base) {
  m_base = m_current = base;
  return takeIds(m_ids, ids) ? S_OK : E_INVALIDARG;
}

HRESULT KyEntitiesMover::Init(const kyrWorkID& id, const KyGePoint3d& base) {
  if (id.IsNull()) return E_INVALIDARG;
  m_base = m_current = base;
  m_ids.RemoveAll();
  m_ids.Add(id);
  return S_OK;
}

HRESULT KyEntitiesMover::SetBasePoint(const KyGePoint3d& point) {
  if (point == m_current) return S_FALSE;
  m_base = m_current = point;
  return S_OK;
}

HRESULT KyEntitiesMover::Move(const wchar_t* prompt) {
  m_entities.RemoveAll();
  KyOpenEntities(m_ids, m_entities);
  if (m_entities.GetSize() == 0) return E_FAIL;
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return E_FAIL;
  monitor->SetOwnObjects(m_ids);
  monitor->Init(this, monitorParams());
  KyPickResult pick;
  return monitor->GetInput(prompt, kyInputPoint, pick);
}

void KyEntitiesMover::ActiveEnt(KyPickResult& pick, bool& /*accept*/) {
  const KyGeVector3d offset = pick.m_point - m_current;
  if (offset.isZeroLength(KyGeContext::gTol)) return;
  m_current = pick.m_point;
  KyGeMatrix3d m;
  m.setToTranslation(offset);
  KyTransformEntities(m_entities, m);
}

// ---- the rotator ----

KyEntitiesRotator::~KyEntitiesRotator() {
  if (m_preview) m_preview->Remove(m_previewHandle);
}

HRESULT KyEntitiesRotator::Init(const kyrWorkIDArray& ids, const KyGeVector3d& direction, const KyGePoint3d& centre) {
  m_centreSet = true;
  m_centre = centre;
  m_direction = direction;
  return takeIds(m_ids, ids) ? S_OK : E_INVALIDARG;
}

HRESULT KyEntitiesRotator::Init(const kyrWorkID& id, const KyGeVector3d& direction, const KyGePoint3d& centre) {
  if (id.IsNull()) return E_INVALIDARG;
  m_centreSet = true;
  m_centre = centre;
  m_direction = direction;
  m_ids.RemoveAll();
  m_ids.Add(id);
  return S_OK;
}

HRESULT KyEntitiesRotator::Init(const kyrWorkIDArray& ids, const KyGeVector3d& direction) {
  m_centreSet = false;
  m_direction = direction;
  return takeIds(m_ids, ids) ? S_OK : E_INVALIDARG;
}

HRESULT KyEntitiesRotator::Init(const kyrWorkID& id, const KyGeVector3d& direction) {
  if (id.IsNull()) return E_INVALIDARG;
  m_centreSet = false;
  m_direction = direction;
  m_ids.RemoveAll();
  m_ids.Add(id);
  return S_OK;
}

HRESULT KyEntitiesRotator::Rotate(const wchar_t* centrePrompt, const wchar_t* directionPrompt) {
  // A second run starts afresh: the entities are opened again and one rubber band is drawn.
  m_entities.RemoveAll();
  m_geomarr.RemoveAll();
  KyOpenEntities(m_ids, m_entities);
  if (m_entities.GetSize() == 0) return E_FAIL;
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return E_FAIL;
  KyEntityMonitorParams params = monitorParams();
  monitor->SetOwnObjects(m_ids);
  monitor->Init(this, params);
  KyPickResult pick;
  HRESULT hr = S_OK;
  if (!m_centreSet) {
    hr = monitor->GetInput(centrePrompt, kyInputPoint, pick);
    m_centre = pick.m_point;
    if (hr >= 0) m_centreSet = true;
  }
  if (hr < 0) return hr;
  m_preview = gpKyContext ? static_cast<KyTransientDrawing*>(gpKyContext->getTransientDrawing()) : nullptr;
  m_geomarr.Add(KyrEntityGeometry(KyGeLineSeg3d()));
  params.m_nInt1 = 4;
  monitor->Init(this, params);
  monitor->SetBasePoint(m_centre);
  pick.m_geometry.setPoint(m_centre);
  hr = monitor->GetInput(directionPrompt, kyInputPoint, pick);
  if (m_preview) m_preview->Remove(m_previewHandle);
  return hr;
}

void KyEntitiesRotator::ActiveEnt(KyPickResult& pick, bool& /*accept*/) {
  if (!m_centreSet) return;
  const KyGeVector3d direction = pick.m_point - m_centre;
  if (direction.isZeroLength(KyGeContext::gTol)) return;
  if (m_preview && m_geomarr.GetSize() > 0) {
    m_geomarr[0] = KyrEntityGeometry(KyGeLineSeg3d(m_centre, pick.m_point));
    m_preview->Show(m_previewHandle, m_geomarr);
  }
  const double angle = m_direction.angleTo(direction, KyGeVector3d::kZAxis);
  KyGeMatrix3d m;
  m.setToRotation(angle, KyGeVector3d::kZAxis, m_centre);
  if (!KyTransformEntities(m_entities, m)) return;
  m_direction = direction;
}

// ---- registration ----

HRESULT RegisterEntitiesMover() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  return gpKyObjManager->registerClass(CLSID_KyEntitiesMover, &CreateAnything<KyEntitiesMover>, nullptr, -1, nullptr, 0,
                                       kyrModuleToken(0));
}
HRESULT UnregisterEntitiesMover() { return gpKyObjManager ? gpKyObjManager->unregisterClass(CLSID_KyEntitiesMover) : S_FALSE; }

HRESULT RegisterEntitiesRotator() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  return gpKyObjManager->registerClass(CLSID_KyEntitiesRotator, &CreateAnything<KyEntitiesRotator>, nullptr, -1, nullptr, 0,
                                       kyrModuleToken(0));
}
HRESULT UnregisterEntitiesRotator() {
  return gpKyObjManager ? gpKyObjManager->unregisterClass(CLSID_KyEntitiesRotator) : S_FALSE;
}
