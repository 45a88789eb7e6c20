// Magnet traces: curves of picked objects chained into one path.
#include "kyrnctl/KyMagnetTrajectory.h"

#include "kyrnctl/IEntityMonitor.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyGeometryServices.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr DWORD kPickObject = 0x100;
const KyGeTol kJoinTol(1e-6, 1e-6);

// The first curve the object draws, as a polyline.
bool curveOf(const kyrWorkID& id, kyrPline3d& curve) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
  kyrGeomEntArray entries;
  if (!entity || FAILED(entity->getGeometry(entries))) return false;
  for (const KyrEntityGeometry& e : entries)
    if (kyrEntryToPline(e, curve) && curve.numVerts() > 1) return true;
  return false;
}

// Appends the curve to the path, from its end nearer the path's last vertex (or near, for an empty
// path); a closed curve is opened at its first vertex.
void chain(kyrPline3d& path, kyrPline3d curve, const KyGePoint3d& near) {
  if (curve.isClosed()) {
    curve.addVertexAt(curve.numVerts(), curve.getPointAt(0));
    curve.setClosed(false);
  }
  const KyGePoint3d from = path.numVerts() > 0 ? path.getPointAt(path.numVerts() - 1) : near;
  if (curve.getPointAt(curve.numVerts() - 1).distanceTo(from) < curve.getPointAt(0).distanceTo(from)) curve.reverseParam();
  for (int i = 0; i < curve.numVerts(); ++i) {
    const KyGePoint3d p = curve.getPointAt(i);
    const int last = path.numVerts() - 1;
    if (last >= 0 && path.getPointAt(last).isEqualTo(p, kJoinTol)) {
      path.setBulgeAt(last, curve.getBulgeAt(i));
      continue;
    }
    path.addVertexAt(path.numVerts(), p, curve.getBulgeAt(i));
  }
}

HRESULT trace(kyrPline3d& path, const kyrWorkID* first, const KyGePoint3d& near) {
  kyrJournal(L"magnet", first ? L"MagnetSelectTrajectoryEx" : L"MagnetSelectTrajectory");
  path.reset();
  kyrPline3d curve;
  if (first && curveOf(*first, curve)) chain(path, curve, near);
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  RETERRIF(!monitor, E_FAIL);
  KyEntityMonitorParams params;
  params.m_bFlag2 = 0;
  monitor->Init(nullptr, params);
  for (;;) {
    KyPickResult pick;
    const HRESULT hr = monitor->GetInput(L"Select next object of the path", kPickObject, pick);
    if (hr < 0) return hr;
    if (hr != S_OK) break;
    if (curveOf(pick.m_id, curve)) chain(path, curve, pick.m_point);
  }
  return path.numVerts() > 1 ? S_OK : S_FALSE;
}

}  // namespace

HRESULT MagnetSelectTrajectory(kyrPline3d& path, bool /*flag*/) { return trace(path, nullptr, KyGePoint3d()); }

HRESULT MagnetSelectTrajectoryEx(kyrPline3d& path, const kyrWorkID& objectId, bool /*flag*/) {
  const KyGePoint3d start = path.numVerts() > 0 ? path.getPointAt(0) : KyGePoint3d();
  return trace(path, &objectId, start);
}
