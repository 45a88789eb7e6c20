// The polyline-based symbol base: stored block 1.2, drawing, grips, geometry and the source tie.
#include "KyPolylineBasedEntity.h"

#include <cmath>

#include "kyrnctl/IKyPlainEntities.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KyGeometryParam.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"
#include "boundform/KyBoundForm.h"
#include "boundform/KySinkBoundForm.h"
#include "weld/KyWeld.h"
#include "weld/KySinkWeld.h"
#include "range/KyRange.h"
#include "anchor/KyMAnchor.h"

namespace {

const KyGeTol kFollowTol(1e-4, 1e-4);

MObjPtr<IKyObject> openObject(const kyrWorkID& id) {
  return MObjPtr<IKyObject>(gpKyObjManager && !id.IsNull() ? gpKyObjManager->getObject(id) : nullptr, false);
}

}  // namespace

CKyPolylineBasedEntity::CKyPolylineBasedEntity() {
  RegisterInterface(IID_IKyPolylineBasedEntity, static_cast<IKyPolylineBasedEntity*>(this));
}

HRESULT CKyPolylineBasedEntity::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IKyPolylineBasedEntity)) {
    *ppv = static_cast<IKyPolylineBasedEntity*>(this);
    AddRef();
    return S_OK;
  }
  return IKyCdEntity::QueryInterface(iid, ppv);
}

int CKyPolylineBasedEntity::segmentCount() const {
  const int n = m_path.numVerts();
  return m_path.isClosedLogically() ? n : n - 1;
}

kyrPline3d CKyPolylineBasedEntity::circlePath(const KyGeCircArc3d& circle) {
  kyrPline3d path;
  const KyGePoint3d c = circle.center();
  const double r = circle.radius();
  path.addVertexAt(0, c + KyGeVector3d::kXAxis * r, 1.0);
  path.addVertexAt(1, c - KyGeVector3d::kXAxis * r, 1.0);
  path.setNormalAt(0, KyGeVector3d::kZAxis);
  path.setNormalAt(1, KyGeVector3d::kZAxis);
  path.setClosed(true);
  return path;
}

HRESULT CKyPolylineBasedEntity::onDraw(IKyGeometryBuilder* builder) {
  RETERRIF(!builder, E_POINTER);
  builder->getGeometry().RemoveAll();
  builder->setColor(0xFC000000);
  builder->setLineWeight(-4);
  builder->addPolyline(m_path, kKyPathDrawId);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(1, 2));
  ERRRET2(stream->putGE(KyrEntityGeometry(m_path)));
  ERRRET2(stream->putWorkID(m_baseObject));
  ERRRET2(stream->writeVersionBlockEnd());
  return stream->getError();
}

HRESULT CKyPolylineBasedEntity::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  writeEnabled();
  WORD major = 0, minor = 0;
  ERRRET2(stream->getVersion(major, &minor));
  if (major > 1) {
    if (gpKyContext) gpKyContext->ReportNewerVersion(L"KyPolylineBasedEntity", (DWORD(major) << 16) | minor);
    return KYR_E_NEWER_VERSION;
  }
  m_path.reset();
  if (major == 0) return E_NOTIMPL;
  KyrEntityGeometry entry;
  ERRRET2(stream->getGE(entry));
  // The stored id comes back as it was; the source keeps this symbol among its dependents itself.
  if (minor > 1) {
    ERRRET2(stream->getWorkID(m_baseObject));
  }
  ERRRET2(stream->readVersionBlockEnd());
  if (entry.geometryType() == kKyrPolyline && entry.pline()) m_path = *entry.pline();
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  m_path.transformBy(matrix);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::onEdit(const KyGePoint3d&, DWORD) { return S_OK; }

HRESULT CKyPolylineBasedEntity::onExplode(kyrGeomEntArray& parts) {
  parts.RemoveAll();
  parts.Add(KyrEntityGeometry(m_path));
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::getBoundBlock(_kyrBoundBlock& box) {
  box = m_path.kyr_boundBlock();
  return box.isValid() ? S_OK : E_FAIL;
}

HRESULT CKyPolylineBasedEntity::setBaseObject(const kyrWorkID& id) {
  writeEnabled();
  const kyrWorkID self = ID();
  if (!m_baseObject.IsNull()) {
    MObjPtr<IKyObject> old = openObject(m_baseObject);
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(old.p);
    if (db && !self.IsNull()) db->removeDependent(self);
  }
  m_baseObject = id;
  if (id.IsNull()) return S_OK;
  MObjPtr<IKyObject> source = openObject(id);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(source.p);
  if (db && !self.IsNull()) db->addDependent(self);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::onReactor(IKyObject* source, int32_t reason) {
  if (reason != 1 || !source || m_baseObject.IsNull() || !(source->ID() == m_baseObject)) return S_OK;
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(source);
  if (pline) {
    kyrPline3d followed;
    if (SUCCEEDED(pline->get(followed)) && !followed.isEqualTo(m_path, kFollowTol)) {
      writeEnabled();
      m_path = followed;
    }
    return S_OK;
  }
  MComQIPtr<IKyCircle, &IID_IKyCircle> circle(source);
  KyGeCircArc3d c;
  if (!circle || FAILED(circle->get(c))) return S_OK;
  const kyrPline3d followed = circlePath(c);
  if (followed.isEqualTo(m_path, kFollowTol)) return S_OK;
  writeEnabled();
  m_path = followed;
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  kyrPoint3dArray points;
  m_path.getGripPoints(points);
  for (int i = 0; i < points.GetSize(); ++i) grips.Add(new KyGripData(points[i], i, 0, 0.0, 0, nullptr, nullptr, 0xFC000000));
  const KyrStringW tip = LS(57790);
  const int n = segmentCount();
  for (int j = 0; j < n; ++j) {
    if (m_path.segType(j) == kyrPline3d::kArc) continue;
    const KyGePoint3d s = m_path.getPointAt(j), e = m_path.getPointAt((j + 1) % m_path.numVerts());
    const KyGePoint3d mid((s.x + e.x) / 2, (s.y + e.y) / 2, (s.z + e.z) / 2);
    grips.Add(new KyGripData(mid, j | kKyAddVertexGrip, 9, std::atan2(e.y - s.y, e.x - s.x), 0, nullptr, tip.c_str(), 0xFC000000));
  }
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::getGripPoints(KyrArray<KyGePoint3d>& points) {
  kyrPoint3dArray own;
  m_path.getGripPoints(own);
  for (const KyGePoint3d& p : own) points.Add(p);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  if (grips.GetSize() == 0) return S_OK;
  writeEnabled();
  const int n = segmentCount();
  kyrIntArray vertices;
  for (KyGripData* grip : grips) {
    if (!grip) continue;
    const INT_PTR id = grip->m_id;
    if (id >= 0 && (id & kKyAddVertexGrip)) {
      const int s = int(id & ~kKyAddVertexGrip);
      if (s >= 0 && s < n) {
        m_path.addVertexAt(s + 1, grip->m_pnt + offset, 0.0);
        m_path.setNormalAt(s + 1, KyGeVector3d::kZAxis);
      }
    } else if (id >= 0) {
      vertices.Add(int32_t(id));
    }
  }
  if (vertices.GetSize() > 0) m_path.moveGripPointsAt(vertices, offset);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  m_path.moveGripPointsAt(indices, offset);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::getCurveGeometry(KyrEntityGeometry& geometry) {
  geometry.empty();
  geometry = KyrEntityGeometry(m_path);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::setCurveGeometry(const KyrEntityGeometry& geometry) {
  const int32_t kind = geometry.geometryType();
  if (kind != kKyrPolyline && kind != kKyrLine && kind != kKyrCircArc) return E_NOTIMPL;
  writeEnabled();
  if (kind == kKyrPolyline) {
    m_path = *geometry.pline();
    return S_OK;
  }
  m_path.reset();
  if (kind == kKyrLine) {
    const KyGeLineSeg3d* seg = geometry.line();
    m_path.addVertexAt(0, seg->startPoint());
    m_path.addVertexAt(1, seg->endPoint());
    m_path.setNormalAt(0, KyGeVector3d::kZAxis);
    m_path.setNormalAt(1, KyGeVector3d::kZAxis);
    return S_OK;
  }
  const KyGeCircArc3d* arc = geometry.circArc();
  m_path.addVertexAt(0, arc->startPoint(), std::tan((arc->endAng() - arc->startAng()) / 4));
  m_path.addVertexAt(1, arc->endPoint());
  m_path.setNormalAt(0, arc->normal());
  m_path.setNormalAt(1, KyGeVector3d::kZAxis);
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) {
  if (!m_path.isOn(point, kFollowTol)) return E_NOTIMPL;
  param.m_param1 = 0.0;
  param.m_param1 = KYRGeomGetParamAtPoint(m_path, point);
  param.m_kind = 1;
  param.m_id = ID();
  return S_OK;
}

HRESULT CKyPolylineBasedEntity::getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) {
  return getPointAtGeometryParam(point, param, nullptr);
}

HRESULT CKyPolylineBasedEntity::getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param, KyrEntityGeometry* entry) {
  if (param.m_kind != 1) return E_NOTIMPL;
  point = KYRGeomGetPointAtParam(m_path, param.m_param1);
  if (entry) *entry = KyrEntityGeometry(m_path);
  return S_OK;
}

HRESULT RegisterPolylineSymbols() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  // Each family registers whatever another one answers.
  const HRESULT classes[] = {
      gpKyObjManager->registerClass(CLSID_KyPolylineBasedEntity, &CreateAnything<CKyPolylineBasedEntity>, L"KyPolyline", -1,
                                    nullptr, 0, kyrModuleToken(0)),
      RegisterWelds(), RegisterBoundForms(), RegisterRanges(), RegisterAnchors()};
  // A refused command skips only its symbol's defaults and property keys; its class stands.
  if (RegisterWeldCommand() == S_OK) {
    RegisterWeldDefaults();
    DeclareWeldProperties();
  }
  if (RegisterBoundFormCommands() == S_OK) {
    RegisterBoundFormDefaults();
    DeclareBoundFormProperties();
  }
  if (RegisterRangeCommand() == S_OK) {
    RegisterRangeDefaults();
    DeclareRangeProperties();
  }
  if (RegisterAnchorCommand() == S_OK) {
    RegisterAnchorDefaults();
    DeclareAnchorProperties();
  }
  for (HRESULT hr : classes)
    if (FAILED(hr)) return hr;
  return S_OK;
}

// The classes stay registered until the platform withdraws them with the module; the commands go now.
HRESULT UnregisterPolylineSymbols() {
  UnregisterAnchorCommand();
  UnregisterRangeCommand();
  UnregisterBoundFormCommands();
  UnregisterWeldCommand();
  return S_OK;
}
