// The profile grid: data, coordinate services, linked objects and entity operations.
#include "commands/GNBPlaceSinks.h"
#include "CKyGNBGrid.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "dialogs/CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyDocument.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyUndoRecord.h"

namespace {
constexpr int32_t kParamLayer = 28000;
constexpr int32_t kParamTextHeight = 28009;

bool finite(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

double gridReal(IKyEntity* grid, int32_t id) {
  IKyEntityParams* params = grid ? grid->PR() : nullptr;
  return params ? params->GetReal(id) : KyGetRealParam(id);
}
int32_t gridInt(IKyEntity* grid, int32_t id) {
  IKyEntityParams* params = grid ? grid->PR() : nullptr;
  return params ? params->GetInt(id) : KyGetIntParam(id);
}
KyrStringW gridString(IKyEntity* grid, int32_t id) {
  IKyEntityParams* params = grid ? grid->PR() : nullptr;
  return params ? params->GetString(id) : KyGetStringParam(id);
}

CKyGNBGrid::CKyGNBGrid() : m_planOffset(0, -1, 0) {
  RegisterInterface(IID_IKyGNBGrid, static_cast<IKyGNBGrid*>(this));
  m_axisX.from = 0.0;
  m_axisX.to = 60.0;
  m_axisX.caption = LoadModuleText(IDS_GNB_X_CAPTION);
  m_axisH.from = -10.0;
  m_axisH.to = 2.0;
  m_axisH.caption = LoadModuleText(IDS_GNB_H_CAPTION);
  m_axisY.from = -2.0;
  m_axisY.to = 2.0;
  m_axisY.caption = LoadModuleText(IDS_GNB_Y_CAPTION);
}

KyGNBAxisParams* CKyGNBGrid::axis(int index) {
  return index == kGNBAxisX ? &m_axisX : index == kGNBAxisH ? &m_axisH : index == kGNBAxisY ? &m_axisY : nullptr;
}
const KyGNBAxisParams* CKyGNBGrid::axis(int index) const { return const_cast<CKyGNBGrid*>(this)->axis(index); }

double CKyGNBGrid::extent(int index) const {
  const KyGNBAxisParams* a = axis(index);
  return a ? (a->to - a->from) * a->scale : 0.0;
}

bool CKyGNBGrid::drawable(const KyGNBAxisParams& a) {
  return std::isfinite(a.scale) && std::isfinite(a.from) && std::isfinite(a.to) && std::isfinite(a.step) &&
         std::isfinite(a.labelStep) && a.scale > 0.0 && a.to > a.from;
}

double CKyGNBGrid::TextHeight() {
  const double paper = gridReal(this, kParamTextHeight);
  const double th = paper * getScale() / GetUnitScale();
  return std::isfinite(th) && th >= 0.0 ? th : 0.0;
}

// ---- IKyGNBGrid ----

HRESULT CKyGNBGrid::GetAxis(KyGNBAxisParams& out, int index) {
  const KyGNBAxisParams* a = axis(index);
  RETERRIF(!a, E_INVALIDARG);
  out = *a;
  return S_OK;
}

// The record is taken as given, not normalised; only one no drawing could show is refused.
HRESULT CKyGNBGrid::SetAxis(const KyGNBAxisParams& value, int index) {
  KyGNBAxisParams* a = axis(index);
  RETERRIF(!a, E_INVALIDARG);
  RETERRIF(!drawable(value), E_INVALIDARG);
  writeEnabled();
  *a = value;
  updateFrameLinks();
  return S_OK;
}

void CKyGNBGrid::updateFrameLinks() {
  UpdateLinkedObjects(IID_IKyGNBProfile);
  UpdateLinkedObjects(IID_IKyGNBUtilityLines);
  UpdateLinkedObjects(IID_IKyGNBTrace);
}

HRESULT CKyGNBGrid::SetOrigin(const KyGePoint3d& origin) {
  RETERRIF(!finite(origin), E_INVALIDARG);
  writeEnabled();
  m_origin = origin;
  return S_OK;
}

HRESULT CKyGNBGrid::WorldToProfile(KyGePoint3d& profilePoint, const KyGePoint3d& drawingPoint, bool profileView) {
  KyGePoint3d local = toLocal(drawingPoint);
  KyGePoint3d result = profilePoint;
  if (profileView) {
    result.x = GNBRound3(local.x / m_axisX.scale + m_axisX.from);
    result.z = GNBRound3(local.y / m_axisH.scale + m_axisH.from);
  } else {
    local -= m_planOffset;
    result.x = GNBRound3(local.x / m_axisX.scale + m_axisX.from);
    result.y = GNBRound3(local.y / m_axisY.scale + m_axisY.from);
  }
  if (result == profilePoint) return S_FALSE;
  profilePoint = result;
  return S_OK;
}

HRESULT CKyGNBGrid::ProfileToWorld(KyGePoint3d& drawingPoint, const KyGePoint3d& profilePoint, bool profileView) {
  KyGePoint3d local((profilePoint.x - m_axisX.from) * m_axisX.scale, 0.0, 0.0);
  if (profileView) {
    local.y = (profilePoint.z - m_axisH.from) * m_axisH.scale;
  } else {
    local.y = (profilePoint.y - m_axisY.from) * m_axisY.scale;
    local += m_planOffset;
  }
  const KyGePoint3d result = toDrawing(local);
  if (result == drawingPoint) return S_FALSE;
  drawingPoint = result;
  return S_OK;
}

HRESULT CKyGNBGrid::WorldToProfileArray(KyrArray<KyGePoint3d>& profilePoints,
                                        const KyrArray<KyGePoint3d>& drawingPoints, bool profileView) {
  bool changed = profilePoints.GetSize() != drawingPoints.GetSize();
  profilePoints.SetSize(drawingPoints.GetSize());
  for (int32_t i = 0; i < drawingPoints.GetSize(); ++i)
    changed = WorldToProfile(profilePoints[i], drawingPoints[i], profileView) == S_OK || changed;
  return changed ? S_OK : S_FALSE;
}

HRESULT CKyGNBGrid::ProfileToWorldArray(KyrArray<KyGePoint3d>& drawingPoints,
                                        const KyrArray<KyGePoint3d>& profilePoints, bool profileView) {
  bool changed = drawingPoints.GetSize() != profilePoints.GetSize();
  drawingPoints.SetSize(profilePoints.GetSize());
  for (int32_t i = 0; i < profilePoints.GetSize(); ++i)
    changed = ProfileToWorld(drawingPoints[i], profilePoints[i], profileView) == S_OK || changed;
  return changed ? S_OK : S_FALSE;
}

HRESULT CKyGNBGrid::SetAbsoluteBase(const KyGePoint3d& base) {
  RETERRIF(!finite(base), E_INVALIDARG);
  writeEnabled();
  m_absBase = base;
  return S_OK;
}

HRESULT CKyGNBGrid::ConvertCoordinates(KyGePoint3d& out, const KyGePoint3d& in, int mode) {
  const KyGeVector3d base = m_absBase.asVector();
  switch (mode) {
    case 1: out = in - base; break;
    case 2: out = in + base; break;
    case 3: out = m_drawAbsCoord ? in + base : in; break;
    case 4: out = m_drawAbsCoord ? in - base : in; break;
    default: break;
  }
  return S_OK;
}

HRESULT CKyGNBGrid::GetExtents(KyGePoint3d& min, KyGePoint3d& max, bool profileView) {
  const KyGeVector3d corner = profileView ? KyGeVector3d(0, 0, 0) : m_planOffset;
  const double height = extent(profileView ? kGNBAxisH : kGNBAxisY);
  min = toDrawing(KyGePoint3d(0, 0, 0) + corner);
  max = toDrawing(KyGePoint3d(extent(kGNBAxisX), height, 0) + corner);
  return S_OK;
}

HRESULT CKyGNBGrid::GetBoundary(kyrPline3d& boundary, bool profileView) {
  KyGePoint3d min, max;
  GetExtents(min, max, profileView);
  boundary = kyrPline3d();
  boundary.addVertex(KyGePoint3d(min.x, min.y, 0));
  boundary.addVertex(KyGePoint3d(min.x, max.y, 0));
  boundary.addVertex(KyGePoint3d(max.x, max.y, 0));
  boundary.addVertex(KyGePoint3d(max.x, min.y, 0));
  boundary.setClosed(true);
  return S_OK;
}

// The ground surface: the only profile itself, else a profile of no document holding the upper
// envelope of all of them inside the frame (elevation 0 across the grid without any).
HRESULT CKyGNBGrid::GetGroundSurface(IKyGNBProfile** surface) {
  RETERRIF(!surface, E_POINTER);
  *surface = nullptr;
  RETERRIF(!gpKyObjManager, E_FAIL);
  kyrWorkIDArray ids;
  GetLinkedObjects(ids, IID_IKyGNBProfile, false);
  if (ids.GetSize() == 1) {
    IKyObject* only = gpKyObjManager->getObject(ids[0]);
    void* face = nullptr;
    if (only && SUCCEEDED(only->QueryInterface(IID_IKyGNBProfile, &face)) && face) {
      only->Release();  // the reference of the query is the caller's
      *surface = static_cast<IKyGNBProfile*>(face);
      return S_OK;
    }
    if (only) only->Release();
  }
  IKyObject* made = gpKyObjManager->createObject(IID_IKyGNBProfile, 0);
  void* face = nullptr;
  if (!made || FAILED(made->QueryInterface(IID_IKyGNBProfile, &face)) || !face) {
    if (made) made->Release();
    return E_FAIL;
  }
  made->Release();
  auto* p = static_cast<IKyGNBProfile*>(face);
  KyrArray<KyGePoint3d> drawing, values;
  if (!ids.IsEmpty() && envelope(ids, drawing)) {
    WorldToProfileArray(values, drawing, true);
  } else {
    values.Add(KyGePoint3d(m_axisX.from, 0, 0));
    values.Add(KyGePoint3d(m_axisX.to, 0, 0));
    ProfileToWorldArray(drawing, values, true);
  }
  p->SetPoints(drawing, 1);
  p->SetPoints(values, 0);
  *surface = p;
  return S_OK;
}

bool CKyGNBGrid::envelope(const kyrWorkIDArray& ids, KyrArray<KyGePoint3d>& points) {
  constexpr double kFar = 1000000.0;
  kyrPline3d boundary;
  GetBoundary(boundary, true);
  KyGePoint3d min, max;
  GetExtents(min, max, true);
  const KyGePoint3d ul(min.x, max.y, 0), ur(max.x, max.y, 0);
  KyrGeomEntArray curves;
  KyrEntityGeometry entry;
  entry = boundary;
  curves.Add(entry);
  KyrArray<KyGePoint3d> all;
  for (int32_t i = 0; i < ids.GetSize(); ++i) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(ids[i]), false);
    IKyGNBProfile* profile = GNBFace<IKyGNBProfile>(o.p, IID_IKyGNBProfile);
    KyrArray<KyGePoint3d> q;
    if (!profile || profile->GetPoints(q, 1) != S_OK || q.GetSize() < 2) continue;
    all.Append(q);
    kyrPline3d pl;
    pl.addVertex(q[0] - KyGeVector3d(0, kFar, 0));
    for (int32_t k = 0; k < q.GetSize(); ++k) pl.addVertex(q[k]);
    pl.addVertex(q[q.GetSize() - 1] - KyGeVector3d(0, kFar, 0));
    entry = pl;
    curves.Add(entry);
  }
  SortPointsByCoord(all, 0);
  if (all.GetSize() > 1) {
    const KyGePoint3d& left = all[0];
    const KyGePoint3d& right = all[all.GetSize() - 1];
    curves.Add(KyrEntityGeometry(KyGeLineSeg3d(left, left - KyGeVector3d(kFar, 0, 0))));
    curves.Add(KyrEntityGeometry(KyGeLineSeg3d(right, right + KyGeVector3d(kFar, 0, 0))));
  }
  MObjPtr<IKyObject> finderObject(gpKyObjManager->createObject(IID_IKyContourWizard, 0), false);
  IKyContourWizard* finder = GNBFace<IKyContourWizard>(finderObject.p, IID_IKyContourWizard);
  kyrPline3d contour;
  if (!finder || finder->FindContourAt(contour, curves, ul + KyGeVector3d(1, -1, 0), 0.00001, nullptr, true) != S_OK)
    return false;
  points.RemoveAll();
  for (int i = 0; i < contour.numVerts(); ++i) {
    const KyGePoint3d v = contour.getPointAt(i);
    if (!v.isEqualTo(ul) && !v.isEqualTo(ur)) points.Add(v);
  }
  return points.GetSize() > 0;
}

HRESULT CKyGNBGrid::GetLinkedObjects(kyrWorkIDArray& ids, REFIID classId, bool ordered) {
  ids.RemoveAll();
  if (IsEqualIID(classId, IID_KyGNBReportTable)) {
    for (int32_t i = 0; i < m_outputLinks.GetSize(); ++i)
      if (!m_outputLinks[i].tableId.IsNull()) ids.Add(m_outputLinks[i].tableId);
    return ids.IsEmpty() ? S_FALSE : S_OK;
  }
  IKyDbObject* db = getDbObject();
  kyrWorkIDArray linked;
  if (db) db->getDependents(linked);
  std::vector<IKyObject*> kept;
  const bool any = IsEqualIID(classId, GUID{});
  for (int32_t i = 0; gpKyObjManager && i < linked.GetSize(); ++i) {
    IKyObject* object = gpKyObjManager->getObject(linked[i]);
    if (!object) continue;
    const bool take = any ? object->isKindOf(IID_IKyGNBUtilityLines) || object->isKindOf(IID_IKyGNBTrace) ||
                                object->isKindOf(IID_IKyGNBProfile)
                          : object->isKindOf(classId);
    if (!take || !object->isKindOf(IID_IKyEntity)) {
      object->Release();
      continue;
    }
    ids.Add(linked[i]);
    kept.push_back(object);
  }
  if (ordered && !kept.empty()) {
    std::qsort(kept.data(), kept.size(), sizeof(IKyObject*), CKyGNBManager::CompareUpdateOrder);
    ids.RemoveAll();
    if (IsEqualIID(classId, IID_IKyGNBProfile))
      for (auto it = kept.rbegin(); it != kept.rend(); ++it) ids.Add((*it)->ID());
    else
      for (IKyObject* o : kept) ids.Add(o->ID());
  }
  for (IKyObject* o : kept) o->Release();
  return ids.IsEmpty() ? S_FALSE : S_OK;
}

HRESULT CKyGNBGrid::GetReportRows(GNBReportEntryArray& rows) {
  rows.SetSize(m_reportRows.GetSize());
  for (int32_t i = 0; i < m_reportRows.GetSize(); ++i) rows[i] = m_reportRows[i];
  return S_OK;
}

HRESULT CKyGNBGrid::SetReportRows(const GNBReportEntryArray& rows) {
  writeEnabled();
  m_reportRows.SetSize(rows.GetSize());
  for (int32_t i = 0; i < rows.GetSize(); ++i) m_reportRows[i] = rows[i];
  return S_OK;
}

HRESULT CKyGNBGrid::UpdateLinkedObjects(REFIID classId) {
  if (!IsEqualIID(classId, IID_KyGNBReportTable)) notifyLinked(classId, 1);
  writeEnabled();
  return S_OK;
}

void CKyGNBGrid::notifyLinked(REFIID classId, int32_t kind) {
  kyrWorkIDArray ids;
  GetLinkedObjects(ids, classId, false);
  for (int32_t i = 0; gpKyObjManager && i < ids.GetSize(); ++i) {
    MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[i]), false);
    auto* entity = GNBFace<IKyEntity>(object.p, IID_IKyEntity);
    if (!entity) continue;
    entity->writeEnabled();
    entity->onReactor(this, kind);  // the link notice: the object follows or forgets the grid
  }
}

HRESULT CKyGNBGrid::onErase(bool erasing) {
  if (erasing) notifyLinked(GUID{}, 2);
  return S_OK;
}

HRESULT CKyGNBGrid::Update() {
  IKyDbObject* db = getDbObject();
  return db ? db->update() : S_FALSE;
}

// ---- entity operations ----

HRESULT CKyGNBGrid::onTransform(const KyGeMatrix3d& matrix) {
  KyGePoint3d p = m_origin;
  p.transformBy(matrix);
  RETERRIF(!finite(p), E_INVALIDARG);
  writeEnabled();
  m_origin = p;
  return S_OK;
}

HRESULT CKyGNBGrid::onEdit(const KyGePoint3d& /*point*/, DWORD /*flags*/) {
  CKyGNBEditManager editor;
  editor.SetGrid(ID());
  editor.ShowObject(IID_IKyGNBGrid, ID());
  return S_OK;
}

// The transaction starts before the grid enters the drawing; the interactive placement that
// follows without flag 0x1 belongs to the placement commands, which run it on the added grid.
HRESULT CKyGNBGrid::placeObject(DWORD flags, KyrArray<NamedParserVal>* /*values*/) {
  MObjPtr<IKyObject> transaction;
  if (gpKyObjManager) transaction = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyUndoRecord, 0), false);
  auto* record = GNBFace<IKyUndoRecord>(transaction.p, IID_IKyUndoRecord);
  if (record) record->begin();
  IKyDbObject* db = getDbObject();
  if (!db || db->getOwner().IsNull()) {
    if (!db) {
      if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
      ERRRET2(gpKyObjManager ? gpKyObjManager->addToDocument(this, nullptr) : E_FAIL);
    }
    if (auto* entity = GNBFace<IKyDbEntity>(this, IID_IKyDbEntity))
      entity->setLayer(KyGetStringParam(kParamLayer).c_str());
  }
  (void)flags;
  CGridPlaceSink sink(this);
  // A cancelled or incomplete placement takes the new object with it.
  if (sink.Run() != S_OK && record) record->cancel(1);
  return S_OK;
}

HRESULT CKyGNBGrid::onModified(INT_PTR /*reason*/) { return S_OK; }

HRESULT CKyGNBGrid::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* /*values*/) {
  if (code != kKyNotifyCreated) return S_FALSE;
  scaleToDrawingSide();
  if (!gpKyStyleManager) return S_OK;
  setScale(gpKyStyleManager->getDrawingScale(true));
  setUnitScale(gpKyStyleManager->getDrawingScale(false));
  const double factor = getUnitScale();
  if (factor > 0.0 && std::isfinite(factor))
    for (int i = 0; i < 3; ++i) axis(i)->scale /= factor;
  return S_OK;
}

HRESULT CKyGNBGrid::getPlacementMatrix(KyGeMatrix3d& matrix) {
  matrix = KyGeMatrix3d();
  matrix.setTranslation(m_origin.asVector());
  return S_OK;
}

HRESULT CKyGNBGrid::getContextMenu(KyContextMenuItemArray& items) {
  items.Add(KyContextMenuItem(LoadModuleText(IDS_GNB_ATTACH).c_str(), L"GNBConnect"));
  return S_OK;
}

HRESULT CKyGNBGrid::getParameterIds(kyrIntArray& ids) {
  for (int32_t id = 28001; id <= 28011; ++id) ids.Add(id);
  return S_OK;
}

HRESULT CKyGNBGrid::getMarkerProperty(int32_t textId, KyrStringW& name, int32_t& flag) {
  flag = 0;
  if (textId == 1) name = L"X_Label";
  else if (textId == 2) name = L"H_Label";
  else if (textId == 400000) name = L"Y_Label";
  else return E_FAIL;
  return S_OK;
}

HRESULT CKyGNBGrid::getTextProperty(int32_t id, int32_t& out) {
  KyrStringW name;
  int32_t flag = 0;
  if (FAILED(getMarkerProperty(id, name, flag))) return E_FAIL;
  out = flag;
  return S_OK;
}

void GNBRegisterGridClass() {
  if (!gpKyObjManager) return;
  gpKyObjManager->registerClass(IID_IKyGNBGrid, CreateAnything<CKyGNBGrid>, LoadModuleText(IDS_GNB_GRID).c_str(), 536,
                                L"HddGrid", 0, nullptr);
}
