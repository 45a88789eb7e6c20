// Small shared operations of the symbol families.
#include "frame/KyLinkHelpers.h"

#include <cstring>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrGeomPrims.h"

bool IsNullWorkId(const kyrWorkID& id) {
  static const GUID zero{};
  return std::memcmp(&id.m_guid, &zero, sizeof(GUID)) == 0;
}

HRESULT DropDependentLink(const KyGeometryParam& reference, const kyrWorkID& id) {
  if (IsNullWorkId(reference.m_id)) return S_FALSE;
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(reference.m_id) : nullptr, false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> pDb(object.p);
  RETERRIF(!pDb.p, E_FAIL);
  return pDb->dropDependentLink(id);
}

KyGeVector3d GeometryDirection(const KyrEntityGeometry& entry) {
  switch (entry.geometryType()) {
    case kKyrLine:
      return entry.line()->direction();
    case kKyrXLine:
      return entry.xline()->direction();
    case kKyrRay:
      return entry.ray()->direction();
    case kKyrCircArc:
      return entry.circArc()->normal();
    case kKyrEllipticArc:
      return entry.ellipArc()->normal();
    case kKyrPlaneSegment:
      return entry.planeSegment()->normal();
    case kKyrCylinder:
      return entry.cylinder()->m_axis;
    case kKyrCone:
      return entry.cone()->m_axis;
    case kKyrTorus:
      return entry.torus()->m_normal;
    case kKyrTriangle: {
      const kyrTriangle* t = entry.triangle();
      return (t->m_pt[1] - t->m_pt[0]).crossProduct(t->m_pt[2] - t->m_pt[0]).normal();
    }
    case kKyrArrow:
      return entry.arrow()->m_direction;
    default:
      return KyGeVector3d(0, 0, 0);
  }
}
