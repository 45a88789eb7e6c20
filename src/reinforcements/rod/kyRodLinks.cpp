// The bar's links: following another entity's outline, taking over an outline handed to it, and
// knots snapped to other objects' geometry.
#include <cmath>

#include "kyRod.h"
#include "kyRodUpdater.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfCache.h"
#include "module/rfDeferredEraser.h"

namespace {
// The source's side answers its second operation with 1 when the cover is on the other side.
inline constexpr IID IID_IKyOutlineSide = KYR_GUID("659B92B6-4A9D-4138-B19C-DDEACA2B8018");
class IKyOutlineSide : public virtual IKyObject {
 public:
  virtual int32_t _sideOp0() = 0;
  virtual int32_t IsReversed() = 0;
};

void appendEntry(kyrPline3d& pline, const KyrEntityGeometry& entry) {
  if (const KyGeLineSeg3d* line = entry.geometryType() == kKyrLine ? entry.line() : nullptr) {
    pline.addVertex(line->startPoint());
    pline.addVertex(line->endPoint());
  } else if (const KyGeCircArc3d* arc = entry.geometryType() == kKyrCircArc ? entry.circArc() : nullptr) {
    const double sweep = arc->sweep() * (arc->normal().z < 0 ? -1.0 : 1.0);
    pline.addVertex(arc->startPoint(), std::tan(sweep / 4));
    pline.addVertex(arc->endPoint());
  } else if (const kyrPline3d* other = entry.geometryType() == kKyrPolyline ? entry.pline() : nullptr) {
    for (int i = 0; i < other->numVerts(); ++i) pline.addVertex(other->getPointAt(i), other->getBulgeAt(i));
    if (other->isClosed()) pline.setClosed(true);
  }
}

MObjPtr<IKyEntity> entityOf(IKyObject* object) {
  if (!object) return MObjPtr<IKyEntity>();
  void* part = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyEntity, &part)) || !part) return MObjPtr<IKyEntity>();
  return MObjPtr<IKyEntity>(static_cast<IKyEntity*>(part), false);
}
}  // namespace

HRESULT GetEntityPolyline(kyrPline3d& pline, IKyEntity* entity) {
  if (!KYR_ASSERT(entity)) return E_INVALIDARG;
  pline.reset();
  void* face = nullptr;
  if (SUCCEEDED(entity->QueryInterface(IID_IKyPolyline, &face)) && face) {
    static_cast<IKyPolyline*>(face)->get(pline);
    entity->Release();  // the reference the query added
  } else {
    KyrEntityGeometry entry;
    if (FAILED(entity->getCurveGeometry(entry))) {
      MObjPtr<IKyObject> geometry;
      if (SUCCEEDED(entity->QueryInterface(IID_IKyGeometry, reinterpret_cast<void**>(&geometry.p))) && geometry) {
        IKyGeometry* g = dynamic_cast<IKyGeometry*>(geometry.p);
        if (g) g->getGeometry(entry);
      }
    }
    appendEntry(pline, entry);
  }
  return pline.numVerts() > 1 ? S_OK : E_FAIL;
}

HRESULT VeskRod::SetAxisSource(const kyrWorkID& id) {
  if (id == m_idAxisSource) return S_OK;
  if (id.IsNull()) {
    writeEnabled();
    m_idAxisSource = kyrWorkID();
    return S_OK;
  }
  MObjPtr<IKyObject> source(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
  MObjPtr<IKyEntity> entity = entityOf(source);
  kyrPline3d outline;
  if (!entity || FAILED(GetEntityPolyline(outline, entity))) return DISP_E_TYPEMISMATCH;
  writeEnabled();
  m_idAxisSource = id;
  onReactor(source, 1);
  // The source reports its changes and its erasure to the bar.
  if (IKyDbObject* db = entity->getDbObject()) db->addDependent(ID());
  NotifyPropertyChanged(L"Mass");
  return S_OK;
}

HRESULT VeskRod::onReactor(IKyObject* source, int32_t reason) {
  VeskBaseRod::onReactor(source, reason);
  if (!source) return S_FALSE;
  const kyrWorkID sender = source->ID();
  if (!m_idAxisSource.IsNull() && sender == m_idAxisSource) {
    if (reason == 2) return SetAxisSource(kyrWorkID());
    if (reason != 1) return S_FALSE;
    MObjPtr<IKyEntity> entity = entityOf(source);
    kyrPline3d outline;
    if (!entity || FAILED(GetEntityPolyline(outline, entity))) return DISP_E_TYPEMISMATCH;
    SetAxisPolyline(outline);
    void* side = nullptr;
    if (SUCCEEDED(source->QueryInterface(IID_IKyOutlineSide, &side)) && side) {
      MObjPtr<IKyObject> keep(static_cast<IKyObject*>(side), false);
      IKyOutlineSide* s = dynamic_cast<IKyOutlineSide*>(keep.p);
      const double magnitude = std::fabs(getOffset());
      if (s) setOffset(s->IsReversed() == 1 ? -magnitude : magnitude);
    }
    m_rod.Update();
    NotifyPropertyChanged(L"Mass");
    return S_OK;
  }
  for (int32_t k = 0; k < m_idsSegmentObjects.GetSize(); ++k) {
    if (m_idsSegmentObjects[k] != sender) continue;
    if (reason == 2) return SetSegmentObject(k, nullptr);
    if (reason == 1) {
      MObjPtr<IKyObject> dimension = GetSegmentObject(k);
      FitSegmentDimension(dimension, k);
      return S_OK;
    }
  }
  if (reason != 1) return S_FALSE;
  for (int i = 0; i < getKnotsCount(); ++i) {
    const KyGeometryParam snap = GetKnotSnap(i);
    if (snap.isNull() || snap.targetId() != sender) continue;
    void* host = nullptr;
    if (FAILED(source->QueryInterface(IID_IKyDbEntity, &host)) || !host) return E_POINTER;
    MObjPtr<IKyDbEntity> hostEntity(static_cast<IKyDbEntity*>(host), false);
    KyGePoint3d point;
    if (FAILED(hostEntity->getPointAtParam(point, snap))) continue;
    if (m_rod.getAxisMethod() != 0) {
      setKnot(i, point);
      continue;
    }
    // Pulley construction: a knot on an arc goes round it.
    MObjPtr<IKyEntity> entity = entityOf(source);
    KyrEntityGeometry curve;
    if (!entity || FAILED(entity->getCurveGeometry(curve)) || curve.geometryType() != kKyrCircArc || !curve.circArc()) continue;
    const KyGeCircArc3d& arc = *curve.circArc();
    setKnot(i, arc.center());
    setBend(i, arc.radius());
    if (arc.radius() > getKnotRadius(i)) setKnotRadius(i, arc.radius());
  }
  return S_OK;
}

HRESULT VeskRod::SetOutlineGeometry(const KyrEntityGeometry& geometry, const kyrWorkIDArray* ids) {
  if (geometry.geometryType() != kKyrPolyline || !geometry.pline()) return DISP_E_TYPEMISMATCH;
  const kyrPline3d& outline = *geometry.pline();
  if (outline.numVerts() < 2) return Clear();
  kyrPline3d knots;
  m_rod.OffsetPolyline(knots, outline, -getOffset());
  SetAxisPolyline(knots);
  if (ids && ids->GetSize()) {
    // The bar the outline came from lists this bar among its products.
    MObjPtr<IKyObject> origin(gpKyObjManager ? gpKyObjManager->getObject((*ids)[0]) : nullptr, false);
    ExplodeHelper* explode = IVeskRodPtr(origin.p) ? GetExplodeHelper() : nullptr;
    if (explode) {
      RFIdArray products = explode->GetProducts((*ids)[0]);
      products.Add(ID());
      explode->SetProducts((*ids)[0], products);
    }
    bool companions = false;
    for (int32_t i = 1; i < ids->GetSize(); ++i) companions = companions || !(*ids)[i].IsNull();
    // The copied note goes once the command ends: this bar makes its own.
    if (getMarkType() != 0 && ids->GetSize() > 1) {
      if (DeferredEraser* eraser = GetDeferredEraser()) eraser->Add((*ids)[1]);
    }
    if (companions && !ID().IsNull()) GetRodUpdater().Add(ID());
  }
  return S_OK;
}
