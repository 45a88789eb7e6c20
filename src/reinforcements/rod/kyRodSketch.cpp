// The sketch mode and the sketch view: one platform dimension per axis segment, kept in step with
// the axis by the update pass; the sketch geometry taken from the drawing, the bar's context menu
// and the two commands that set and drop the sketch view.
#include <cmath>
#include <memory>

#include "kyRod.h"
#include "kyRodResources.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "module/rfResources.h"

namespace {
template <class I>
I* faceOf(IKyObject* object, REFIID iid, MObjPtr<IKyObject>& keep) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part)) || !part) return nullptr;
  keep = object;
  object->Release();  // the object stays alive through keep
  return static_cast<I*>(part);
}

bool answers(IKyObject* object, REFIID iid) {
  MObjPtr<IKyObject> keep;
  return faceOf<void>(object, iid, keep) != nullptr;
}

MObjPtr<IKyObject> objectOf(const kyrWorkID& id) {
  if (!gpKyObjManager || id.IsNull()) return MObjPtr<IKyObject>();
  return MObjPtr<IKyObject>(gpKyObjManager->getObject(id), false);
}

typedef MComQIPtr<IKyEntity, &IID_IKyEntity> EntityPtr;
typedef MComQIPtr<IKyDbObject, &IID_IKyDbObject> DbObjectPtr;
typedef MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> DbEntityPtr;
}  // namespace

// ---- per-segment primitives ----

void VeskRod::PrepareSegmentDimension(MObjPtr<IKyObject>& holder, int segmentKind) {
  if (!gpKyObjManager) return;
  if (segmentKind == 0) {
    if (answers(holder, kLinearDimIid)) return;
    MObjPtr<IKyObject> made(gpKyObjManager->createObject(kLinearDimIid, 0), false);
    MObjPtr<IKyObject> keep;
    if (IKyLinearDimension* linear = faceOf<IKyLinearDimension>(made, kLinearDimIid, keep)) {
      // Segment dimensions carry no end decorations: their own mode marks them as the bar's.
      linear->setMode(1);
    }
    holder = made;
  } else if (segmentKind == 1) {
    if (answers(holder, kArcDimIid)) return;
    holder = MObjPtr<IKyObject>(gpKyObjManager->createObject(kArcDimIid, 0), false);
  }
}

void VeskRod::FitSegmentDimension(IKyObject* dimension, int axisSegment) {
  if (ID().IsNull() || !dimension) return;
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  if (axisSegment < 0 || axisSegment >= axis.numSegs()) return;
  MObjPtr<IKyObject> keep;
  const kyrPline3d::SegType type = axis.segType(axisSegment);
  if (type == kyrPline3d::kLine) {
    KyGeLineSeg3d line;
    if (!axis.getLineSegAt(axisSegment, line)) return;
    IKyLinearDimension* linear = faceOf<IKyLinearDimension>(dimension, kLinearDimIid, keep);
    if (!linear) return;
    const KyGePoint3d a = line.startPoint(), b = line.endPoint();
    const KyGePoint3d middle = a + (b - a) * 0.5;
    linear->setDefPoint(0, a);
    linear->setDefPoint(1, b);
    MObjPtr<IKyObject> keepDim;
    if (IKyDimension* common = faceOf<IKyDimension>(dimension, kDimIid, keepDim)) {
      common->setDimLinePoint(middle);
      common->setTextPoint(middle);
    }
    linear->setDirection(b - a);
  } else if (type == kyrPline3d::kArc) {
    KyGeCircArc3d arc;
    if (!axis.getArcSegAt(axisSegment, arc)) return;
    IKyRadialDimension* radial = faceOf<IKyRadialDimension>(dimension, kArcDimIid, keep);
    if (!radial) return;
    if (!radial->getCenter().isEqualTo(arc.center())) radial->setCenter(arc.center());
    KyGeInterval range;
    arc.getInterval(range);
    const KyGePoint3d m = arc.evalPoint(0.5 * (range.lowerBound() + range.upperBound()));
    radial->setArcPoint(m);
    MObjPtr<IKyObject> keepData;
    EntityPtr dimEntity(dimension);
    const double s = dimEntity ? dimEntity->getScale() : 1.0;
    IKyDimensionData* data = faceOf<IKyDimensionData>(dimension, IID_IKyDimensionData, keepData);
    const double h = data ? data->getSizeValue() : 1.0;
    const double r = arc.radius();
    const KyGePoint3d c = arc.center();
    radial->setTextPoint(c + (m - c) * (1.0 + s * h / r));
  }
  if (EntityPtr dimEntity{dimension}) dimEntity->setScale(getScale());
  if (DbObjectPtr db{dimension}) db->update();
}

HRESULT VeskRod::SetSegmentObject(int i, IKyObject* object) {
  if (i < 0) return DISP_E_BADINDEX;
  if (!inDocument()) return E_ACCESSDENIED;
  if (!object) {
    if (i >= m_idsSegmentObjects.GetSize() || m_idsSegmentObjects[i].IsNull()) return S_FALSE;
    if (gpKyObjManager) gpKyObjManager->eraseObject(m_idsSegmentObjects[i]);
    writeEnabled();
    m_idsSegmentObjects[i] = kyrWorkID();
    return S_OK;
  }
  const kyrWorkID newId = object->ID();
  if (i < m_idsSegmentObjects.GetSize()) {
    if (!newId.IsNull() && IsEqualGUID(m_idsSegmentObjects[i].GetGUID(), newId.GetGUID())) return S_FALSE;
    if (!m_idsSegmentObjects[i].IsNull() && gpKyObjManager) gpKyObjManager->eraseObject(m_idsSegmentObjects[i]);
  } else {
    m_idsSegmentObjects.SetSize(i + 1);
  }
  writeEnabled();
  IKyDbObject* db = getDbObject();
  IKyDocument* doc = db ? db->getDocument() : nullptr;
  if (!KYR_ASSERT(doc)) return E_FAIL;
  if (!gpKyObjManager || FAILED(gpKyObjManager->addToDocument(object, doc))) return E_FAIL;
  m_idsSegmentObjects[i] = object->ID();
  if (DbObjectPtr dimDb{object}) dimDb->setOwner(ID());
  return S_OK;
}

MObjPtr<IKyObject> VeskRod::GetSegmentObject(int i) {
  if (ID().IsNull() || i < 0 || i >= m_idsSegmentObjects.GetSize()) return MObjPtr<IKyObject>();
  MObjPtr<IKyObject> object = objectOf(m_idsSegmentObjects[i]);
  return answers(object, kDimIid) ? object : MObjPtr<IKyObject>();
}

// ---- upkeep ----

void VeskRod::SyncSegmentObjects() {
  if (m_view != kRodViewSketch || !IsNoteEnabled()) {
    EraseSegmentObjects();
    return;
  }
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  const int a = axis.numSegs(), b = m_idsSegmentObjects.GetSize();
  if (b < a) m_bSegmentsOutdated = true;
  CreateSegmentObjects();
  for (int k = a; k < b; ++k) SetSegmentObject(k, nullptr);
  UpdateSegmentObjects();
}

void VeskRod::CreateSegmentObjects() {
  if (ID().IsNull() || !m_bSegmentsOutdated) return;
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  for (int k = 0; k < axis.numSegs(); ++k) {
    MObjPtr<IKyObject> object = GetSegmentObject(k);
    PrepareSegmentDimension(object, axis.segType(k) == kyrPline3d::kArc ? 1 : 0);
    if (object) SetSegmentObject(k, object);
  }
  m_bSegmentsOutdated = false;
}

void VeskRod::UpdateSegmentObjects() {
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  for (int k = 0; k < axis.numSegs(); ++k) FitSegmentDimension(GetSegmentObject(k), k);
}

void VeskRod::EraseSegmentObjects() {
  bool any = false;
  for (const kyrWorkID& id : m_idsSegmentObjects) {
    if (id.IsNull()) continue;
    any = true;
    if (gpKyObjManager) gpKyObjManager->eraseObject(id);
  }
  if (!any && m_idsSegmentObjects.IsEmpty()) return;
  writeEnabled();
  m_idsSegmentObjects.RemoveAll();
}

// ---- drawing inside other entities ----

HRESULT VeskRod::DrawSketch(RodGeometryArray& geometry, double sizeValue, double scale) {
  if (!gpKyObjManager) return E_FAIL;
  MObjPtr<IKyObject> made(gpKyObjManager->createObject(IID_IKyGeometryBuilder, 0), false);
  MComQIPtr<IKyGeometryBuilder, &IID_IKyGeometryBuilder> builder(made.p);
  if (!builder) return E_FAIL;
  m_rod.DrawAxis(builder);
  geometry.RemoveAll();
  for (const KyrEntityGeometry& g : builder->getGeometry()) geometry.Add(g);
  kyrPline3d axis;
  m_rod.GetAxis(axis, fAxisFull);
  for (int i = 0; i < axis.numSegs(); ++i) {
    MObjPtr<IKyObject> dimension = GetSegmentObject(i);
    if (!dimension) {
      PrepareSegmentDimension(dimension, axis.segType(i) == kyrPline3d::kArc ? 1 : 0);
      FitSegmentDimension(dimension, i);
    }
    DbObjectPtr db(dimension.p);
    MObjPtr<IKyObject> copy;
    if (db) db->clone(&copy.p);
    else copy = dimension;
    if (!copy) continue;
    MObjPtr<IKyObject> keepDim;
    if (sizeValue >= -1e-5)
      if (IKyDimension* common = faceOf<IKyDimension>(copy, kDimIid, keepDim))
        if (IKyDimStyle* style = common->getSettings()) style->setSizeValue(0, sizeValue);
    if (EntityPtr entity{copy}) entity->setScale(scale);
    if (FAILED(gpKyObjManager->addToDocument(copy, nullptr))) continue;
    if (DbEntityPtr drawn{copy}) {
      kyrGeomEntArray entries;
      drawn->getGeometry(entries);
      for (const KyrEntityGeometry& g : entries) geometry.Add(g);
    }
    gpKyObjManager->eraseObject(copy);
  }
  return S_OK;
}

// ---- sketch geometry and menu ----

HRESULT VeskRod::SetSketchGeometry(const RodGeometryArray& geometry) {
  bool same = geometry.GetSize() == m_sketchGeometry.GetSize();
  for (int32_t i = 0; same && i < geometry.GetSize(); ++i)
    same = geometry[i].isEqualTo(m_sketchGeometry[i]) && geometry[i].color() == m_sketchGeometry[i].color() &&
           geometry[i].lineType() == m_sketchGeometry[i].lineType() &&
           geometry[i].lineWeight() == m_sketchGeometry[i].lineWeight();
  if (same) return S_FALSE;
  writeEnabled();
  m_sketchGeometry = geometry;
  m_bSketchChanged = true;
  return S_OK;
}

HRESULT VeskRod::AppendRodMenuItems(KyContextMenuItemArray& items) {
  items.Add(KyContextMenuItem(RFLoadString(IDS_ROD_MENU_MODEL_VIEW).c_str(), L"rfModelView"));
  if (m_sketchGeometry.IsEmpty())
    items.Add(KyContextMenuItem(RFLoadString(IDS_ROD_MENU_SET_SKETCH).c_str(), L"rfSetSketchView"));
  else
    items.Add(KyContextMenuItem(RFLoadString(IDS_ROD_MENU_DROP_SKETCH).c_str(), L"rfDropSketchView"));
  return S_OK;
}

// ---- commands ----

namespace {
bool selectObjects(kyrWorkIDArray& ids) {
  if (!gpKyObjManager) return false;
  return gpKyObjManager->selectObjects(ids, 0, nullptr) == S_OK && !ids.IsEmpty();
}

void setSketchOf(const kyrWorkIDArray& bars, const RodGeometryArray& geometry) {
  for (const kyrWorkID& id : bars) {
    MObjPtr<IKyObject> object = objectOf(id);
    IVeskRodPtr rod(object.p);
    if (rod) rod->SetSketchGeometry(geometry);
  }
}
}  // namespace

HRESULT SetSketchViewCommand() {
  kyrWorkIDArray bars, sources;
  if (!selectObjects(bars)) return S_OK;
  if (!selectObjects(sources)) return S_OK;
  RodGeometryArray geometry;
  for (const kyrWorkID& id : sources) {
    MObjPtr<IKyObject> object = objectOf(id);
    DbEntityPtr host(object.p);
    if (!host) continue;
    kyrGeomEntArray entries;
    if (FAILED(host->getGeometry(entries))) continue;
    for (const KyrEntityGeometry& g : entries) geometry.Add(g);
  }
  setSketchOf(bars, geometry);
  if (gpKyObjManager) gpKyObjManager->updateAll();
  return S_OK;
}

HRESULT DropSketchViewCommand() {
  kyrWorkIDArray bars;
  if (!selectObjects(bars)) return S_OK;
  setSketchOf(bars, RodGeometryArray());
  if (gpKyObjManager) gpKyObjManager->updateAll();
  return S_OK;
}
