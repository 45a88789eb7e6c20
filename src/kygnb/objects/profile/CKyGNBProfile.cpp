// The ground profile: points, grid link, depths, stream, properties and grips.
#include "commands/GNBPlaceSinks.h"
#include "CKyGNBProfile.h"

#include <cmath>
#include <cwchar>

#include "dialogs/CKyGNBEditManager.h"
#include "module/CKyGNBManager.h"
#include "module/GNBServices.h"
#include "module/GNBStrings.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/KyHatchParam.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "kytyp/IKyrStream.h"

namespace {
constexpr int32_t kParamLayer = 28020;
constexpr int32_t kHatchDrawnProp = 259;
constexpr unsigned IDS_DRAW_HATCH = 4039, IDS_ROCK_TYPE = 4041, IDS_DENSITY = 4085, IDS_DRAW_NAME = 4088,
                   IDS_HATCH_PROPS = 4102, IDS_DRAW_LEVELS = 4095, IDS_REPRESENTATION = 4114;
constexpr const wchar_t* kNames[] = {L"DrawHatch", L"RockType", L"Density", L"DrawName", L"HatchProps",
                                     L"DrawPointLevels"};

bool is(const wchar_t* name, const wchar_t* what) { return name && std::wcscmp(name, what) == 0; }
int32_t flagOf(const wchar_t* name) {
  if (is(name, L"DrawHatch")) return CKyGNBProfile::kDrawHatch;
  if (is(name, L"DrawName")) return CKyGNBProfile::kDrawName;
  if (is(name, L"DrawPointLevels")) return CKyGNBProfile::kDrawPointLevels;
  return 0;
}
}  // namespace

KyrEntityGeometry GNBDefaultHatch() {
  KyrEntityGeometry e;
  kyrHatch h;
  h.m_bSolid = true;
  h.m_pattern = L"SOLID";
  h.m_patternKind = 1;
  e = h;
  e.setColor(int32_t(0xFC000000u));
  e.setLineType(2);
  e.setLineWeight(-3);
  return e;
}

KyrEntityGeometry GNBPolylineEntry(const KyrArray<KyGePoint3d>& points) {
  kyrPline3d pl;
  for (int32_t i = 0; i < points.GetSize(); ++i) pl.addVertex(points[i]);
  KyrEntityGeometry e;
  e = pl;
  return e;
}

bool GNBCrosses(const kyrPline3d& pline, const KyGePoint3d& a, const KyGePoint3d& b) {
  const double tol = KyGeContext::gTol.equalPoint();
  const int n = pline.numVerts();
  const int segs = pline.isClosed() ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    const KyGePoint3d p = pline.getPointAt(i), q = pline.getPointAt((i + 1) % n);
    const double d1x = b.x - a.x, d1y = b.y - a.y, d2x = q.x - p.x, d2y = q.y - p.y;
    const double den = d1x * d2y - d1y * d2x;
    const double ex = p.x - a.x, ey = p.y - a.y;
    const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
    if (std::fabs(den) <= 1e-12 * (l1 * l2 + 1e-300)) {
      // Parallel: they touch only when collinear and overlapping.
      if (std::fabs(ex * d1y - ey * d1x) > tol * (l1 + 1e-300)) continue;
      const double t0 = l1 > 0 ? (ex * d1x + ey * d1y) / (l1 * l1) : 0.0;
      const double t1 = l1 > 0 ? ((q.x - a.x) * d1x + (q.y - a.y) * d1y) / (l1 * l1) : 0.0;
      if (std::max(t0, t1) >= -tol / (l1 + 1e-300) && std::min(t0, t1) <= 1.0 + tol / (l1 + 1e-300)) return true;
      continue;
    }
    const double t = (ex * d2y - ey * d2x) / den, u = (ex * d1y - ey * d1x) / den;
    const double ta = l1 > 0 ? tol / l1 : 0.0, tb = l2 > 0 ? tol / l2 : 0.0;
    if (t >= -ta && t <= 1.0 + ta && u >= -tb && u <= 1.0 + tb) return true;
  }
  return false;
}

CKyGNBProfile::CKyGNBProfile() : m_hatch(GNBDefaultHatch()), m_nameOffset(0, 0, 0) {
  RegisterInterface(IID_IKyGNBProfile, static_cast<IKyGNBProfile*>(this));
}

IKyGNBGrid* CKyGNBProfile::grid(MObjPtr<IKyObject>& holder) const {
  if (m_gridId.IsNull() || !gpKyObjManager) return nullptr;
  holder = MObjPtr<IKyObject>(gpKyObjManager->getObject(m_gridId), false);
  return GNBFace<IKyGNBGrid>(holder.p, IID_IKyGNBGrid);
}

// ---- IKyGNBProfile ----

HRESULT CKyGNBProfile::AttachToGrid(const kyrWorkID& gridId, int flag) {
  if (!gridId.IsNull() && gridId == m_gridId) return S_FALSE;
  {
    MObjPtr<IKyObject> old;
    if (grid(old))
      if (IKyDbObject* db = GNBFace<IKyDbObject>(old.p, IID_IKyDbObject)) db->removeDependent(ID());
  }
  MObjPtr<IKyObject> holder(gpKyObjManager ? gpKyObjManager->getObject(gridId) : nullptr, false);
  IKyGNBGrid* g = GNBFace<IKyGNBGrid>(holder.p, IID_IKyGNBGrid);
  if (!g) return S_OK;
  writeEnabled();
  if (auto* e = GNBFace<IKyEntity>(holder.p, IID_IKyEntity)) setScale(e->getScale());
  if (m_rockType.IsEmpty()) {
    kyrWorkIDArray linked;
    g->GetLinkedObjects(linked, IID_IKyGNBProfile, false);
    int32_t n = 0;
    for (int32_t i = 0; i < linked.GetSize(); ++i)
      if (!(linked[i] == ID())) ++n;
    KyrArray<KyrStringW> names;
    g_GNBManager.GetRockTypeNames(names);
    if (!names.IsEmpty()) {
      m_rockType = names[n < names.GetSize() ? n : names.GetSize() - 1];
      g_GNBManager.GetRockType(m_hatch, m_density, m_rockType.c_str());
    }
  }
  m_gridId = gridId;
  if (IKyDbObject* db = GNBFace<IKyDbObject>(holder.p, IID_IKyDbObject)) db->addDependent(ID());
  SyncPoints(flag == 0);
  return S_OK;
}

HRESULT CKyGNBProfile::GetPoints(KyrArray<KyGePoint3d>& points, int selector) {
  points.Copy(selector ? m_drawPoints : m_realPoints);
  return S_OK;
}

HRESULT CKyGNBProfile::SetPoints(const KyrArray<KyGePoint3d>& points, int selector) {
  writeEnabled();
  KyrArray<KyGePoint3d> sorted;
  sorted.Copy(points);
  SortPointsByCoord(sorted, 0);
  if (selector) {
    m_drawPoints.Copy(sorted);
  } else {
    for (int32_t i = 0; i < sorted.GetSize(); ++i)
      sorted[i] = KyGePoint3d(GNBRound3(sorted[i].x), GNBRound3(sorted[i].y), GNBRound3(sorted[i].z));
    m_realPoints.Copy(sorted);
  }
  SyncPoints(selector != 0);
  return S_OK;
}

double CKyGNBProfile::GetDepthAt(const KyGePoint3d& point) {
  const KyrArray<KyGePoint3d>& r = m_realPoints;
  const int32_t n = r.GetSize();
  if (n == 0) return 0.0;
  if (point.x >= r[n - 1].x) return r[n - 1].z - point.z;
  if (r[0].x >= point.x) return r[0].z - point.z;
  for (int32_t i = 0; i + 1 < n; ++i)
    if (r[i].x <= point.x && point.x < r[i + 1].x) {
      const double t = (point.x - r[i].x) / (r[i + 1].x - r[i].x);
      return r[i].z + t * (r[i + 1].z - r[i].z) - point.z;
    }
  return 0.0;
}

HRESULT CKyGNBProfile::GetDepths(KyrArray<double>& depths, const KyrArray<KyGePoint3d>& points) {
  KyrArray<KyGePoint3d> sorted;
  sorted.Copy(points);
  SortPointsByCoord(sorted, 0);
  depths.SetSize(sorted.GetSize());
  const KyrArray<KyGePoint3d>& r = m_realPoints;
  const int32_t n = r.GetSize();
  if (n == 0) return E_FAIL;
  int32_t i = 0;  // the search goes on from the segment of the previous point
  for (int32_t k = 0; k < sorted.GetSize(); ++k) {
    const KyGePoint3d& p = sorted[k];
    depths[k] = 0.0;
    if (p.x >= r[n - 1].x) depths[k] = r[n - 1].z - p.z;
    else if (r[0].x >= p.x) depths[k] = r[0].z - p.z;
    else
      for (; i + 1 < n; ++i)
        if (r[i].x <= p.x && p.x < r[i + 1].x) {
          const double t = (p.x - r[i].x) / (r[i + 1].x - r[i].x);
          depths[k] = r[i].z + t * (r[i + 1].z - r[i].z) - p.z;
          break;
        }
  }
  return S_OK;
}

HRESULT CKyGNBProfile::GetHatch(KyrEntityGeometry& hatch) {
  hatch = m_hatch;
  return S_OK;
}

HRESULT CKyGNBProfile::SetHatch(const KyrEntityGeometry& hatch) {
  writeEnabled();
  m_hatch = hatch;
  return S_OK;
}

HRESULT CKyGNBProfile::ClipToSurface(KyrGeomEntArray& list, const KyrEntityGeometry& curve) {
  KyrGeomEntArray kept;
  const kyrPline3d* cut = curve.geometryType() == kKyrPolyline ? curve.pline() : nullptr;
  for (int32_t i = 0; i < list.GetSize(); ++i) {
    const KyrEntityGeometry& e = list[i];
    if (e.geometryType() != kKyrPolyline || e.pline()->numVerts() < 2) continue;
    const kyrPline3d& pl = *e.pline();
    const KyGePoint3d first = pl.getPointAt(0), last = pl.getPointAt(pl.numVerts() - 1);
    const KyGePoint3d firstDown(first.x, first.y - 1000000, first.z), lastDown(last.x, last.y - 1000000, last.z);
    if (cut && (GNBCrosses(*cut, first, firstDown) || GNBCrosses(*cut, last, lastDown))) continue;
    KyrEntityGeometry copy = e;
    copy.pline()->addVertexAt(0, firstDown);
    copy.pline()->addVertex(lastDown);
    kept.Add(copy);
  }
  list.Copy(kept);
  return S_OK;
}

HRESULT CKyGNBProfile::SyncPoints(bool fromDrawing) {
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  RETERRIF(!g, E_FAIL);
  bool changed = false;
  if (fromDrawing) {
    if (g->WorldToProfileArray(m_realPoints, m_drawPoints, true) == S_OK) {
      g->ProfileToWorldArray(m_drawPoints, m_realPoints, true);
      changed = true;
    }
  } else {
    KyrArray<KyGePoint3d> copy;
    copy.Copy(m_drawPoints);
    if (g->ProfileToWorldArray(copy, m_realPoints, true) == S_OK) {
      writeEnabled();
      m_drawPoints.Copy(copy);
      changed = true;
    }
  }
  if (changed) m_state |= kChanged;
  return S_OK;
}

// ---- stream ----

HRESULT CKyGNBProfile::onWrite(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  ERRRET2(stream->putVersion(kMajor, 0));
  stream->putWorkID(m_gridId);
  stream->putPointArray(m_drawPoints);
  stream->putPointArray(m_realPoints);
  stream->putGE(m_hatch);
  stream->putString(m_rockType.c_str(), -1);
  stream->putDouble(m_density);
  stream->putDword(DWORD(m_flags));
  stream->putVector(m_nameOffset);
  stream->writeVersionBlockEnd();
  return stream->getError();
}

HRESULT CKyGNBProfile::onRead(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  WORD major = 0;
  ERRRET2(stream->getVersion(major));
  if (major > kMajor) {
    stream->readVersionBlockEnd();
    return KYR_E_NEWER_VERSION;
  }
  DWORD flags = 0;
  stream->getWorkID(m_gridId);
  stream->getPointArray(m_drawPoints);
  stream->getPointArray(m_realPoints);
  stream->getGE(m_hatch);
  stream->getString(m_rockType);
  stream->getDouble(m_density);
  stream->getDword(flags);
  stream->getVector(m_nameOffset);
  m_flags = int32_t(flags);
  stream->readVersionBlockEnd();
  return stream->getError();
}

// ---- entity operations ----

HRESULT CKyGNBProfile::onTransform(const KyGeMatrix3d&) {
  writeEnabled();
  return S_OK;
}

HRESULT CKyGNBProfile::onEdit(const KyGePoint3d&, DWORD) {
  writeEnabled();
  CKyGNBEditManager editor;
  editor.SetGrid(m_gridId);
  editor.ShowObject(IID_IKyGNBProfile, ID());
  return S_OK;
}

// The interactive placement belongs to the placement commands, which run it on the added profile.
HRESULT CKyGNBProfile::placeObject(DWORD flags, KyrArray<NamedParserVal>*) {
  MObjPtr<IKyObject> transaction;
  if (gpKyObjManager) transaction = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyUndoRecord, 0), false);
  auto* record = GNBFace<IKyUndoRecord>(transaction.p, IID_IKyUndoRecord);
  if (record) record->begin();
  if (!getDbObject()) {
    ERRRET2(gpKyObjManager ? gpKyObjManager->addToDocument(this, nullptr) : E_FAIL);
  }
  (void)flags;
  CProfilePlaceSink sink(this);
  // A cancelled or incomplete placement takes the new object with it.
  if (sink.Run() != S_OK && record) record->cancel(1);
  return S_OK;
}

HRESULT CKyGNBProfile::onErase(bool erasing) {
  if (!erasing) return S_OK;
  MObjPtr<IKyObject> holder;
  if (IKyGNBGrid* g = grid(holder)) {
    if (IKyDbObject* db = GNBFace<IKyDbObject>(holder.p, IID_IKyDbObject)) db->removeDependent(ID());
    g->UpdateLinkedObjects(IID_IKyGNBProfile);
  }
  return S_OK;
}

HRESULT CKyGNBProfile::onModified(INT_PTR) {
  if (getDbObject() && !(m_state & kDetached) && (m_state & kChanged)) {
    MObjPtr<IKyObject> holder;
    if (IKyGNBGrid* g = grid(holder)) {
      m_state &= ~kChanged;  // the other profiles' redraw must not come back here
      g->UpdateLinkedObjects(IID_IKyGNBProfile);
    }
  }
  m_state &= ~kChanged;
  return S_OK;
}

HRESULT CKyGNBProfile::onReactor(IKyObject*, int32_t kind) {
  if (kind == 1) SyncPoints(false);
  else if (kind == 2) {
    writeEnabled();
    m_gridId = kyrWorkID();
  }
  return S_OK;
}

HRESULT CKyGNBProfile::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != 256) return S_FALSE;
  if (auto* entity = GNBFace<IKyDbEntity>(this, IID_IKyDbEntity))
    entity->setLayer(KyGetStringParam(kParamLayer, 0x8000).c_str());
  if (gpKyStyleManager) setScale(gpKyStyleManager->getDrawingScale(true));
  return S_OK;
}

// ---- grips ----

HRESULT CKyGNBProfile::getGrips(KyGripDataArray& grips, double, int32_t, const KyGeVector3d&, DWORD) {
  for (int32_t i = 0; i < m_drawPoints.GetSize(); ++i) {
    grips.Add(new KyGripData(m_drawPoints[i], i, 0, 0.0, 0));
    if (i >= 1)
      grips.Add(new KyGripData(m_drawPoints[i - 1] + (m_drawPoints[i] - m_drawPoints[i - 1]) / 2.0, kGripMiddle + i, 0,
                               0.0, 9));
  }
  if (!m_drawPoints.IsEmpty() && (m_flags & kDrawName))
    grips.Add(new KyGripData(m_drawPoints[0] + m_nameOffset, kGripName, 0, 0.0, 0));
  return S_OK;
}

HRESULT CKyGNBProfile::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Copy(m_drawPoints);
  if (!m_drawPoints.IsEmpty() && (m_flags & kDrawName)) points.Add(m_drawPoints[0] + m_nameOffset);
  return S_OK;
}

// A point dragged onto its neighbour goes: the next one first, else the previous one.
void CKyGNBProfile::mergeAt(int32_t j) {
  const int32_t n = m_drawPoints.GetSize();
  if (j > 0 && j < n - 1 && m_drawPoints[j].isEqualTo(m_drawPoints[j + 1])) m_drawPoints.RemoveAt(j);
  else if (j > 0 && j < n && m_drawPoints[j].isEqualTo(m_drawPoints[j - 1])) m_drawPoints.RemoveAt(j);
}

void CKyGNBProfile::movePoint(int32_t j, const KyGeVector3d& offset) {
  if (j < 0 || j >= m_drawPoints.GetSize()) return;
  m_drawPoints[j] += offset;
  m_state |= kChanged;
  mergeAt(j);
}

HRESULT CKyGNBProfile::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  writeEnabled();
  for (int32_t g = 0; g < grips.GetSize(); ++g) {
    const INT_PTR k = grips[g]->m_id;
    if (k == kGripName) {
      m_nameOffset += offset;
      m_flags |= kNamePlaced;
    } else if (k > kGripMiddle) {
      const int32_t j = int32_t(k - kGripMiddle);
      if (j < 1 || j >= m_drawPoints.GetSize()) continue;
      const KyGePoint3d mid = m_drawPoints[j - 1] + (m_drawPoints[j] - m_drawPoints[j - 1]) / 2.0;
      m_drawPoints.InsertAt(j, mid + offset);
      m_state |= kChanged;
      mergeAt(j);
    } else {
      movePoint(int32_t(k), offset);
    }
  }
  SyncPoints(true);
  return S_OK;
}

HRESULT CKyGNBProfile::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  writeEnabled();
  const int32_t namePoint = m_drawPoints.GetSize();
  for (int32_t i = 0; i < indices.GetSize(); ++i) {
    if (indices[i] == namePoint) {
      m_nameOffset += offset;
      m_flags |= kNamePlaced;
    } else {
      movePoint(indices[i], offset);
    }
  }
  SyncPoints(true);
  return S_OK;
}

HRESULT CKyGNBProfile::getContextMenu(KyContextMenuItemArray& items) {
  items.Add(KyContextMenuItem(LoadModuleText(IDS_GNB_ATTACH).c_str(), L"GNBConnect"));
  return S_OK;
}

// ---- properties ----

HRESULT CKyGNBProfile::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  for (const wchar_t* n : kNames) names.Add(n);
  return S_OK;
}

HRESULT CKyGNBProfile::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  if (is(name, L"Name")) {
    value = KYRVariant(KyrStringW(LoadModuleText(IDS_GNB_PROFILE).str() + L" '" + m_rockType.str() + L"'"));
  } else if (const int32_t f = flagOf(name)) {
    value = KYRVariant((m_flags & f) != 0);
  } else if (is(name, L"RockType")) {
    value = KYRVariant(m_rockType);
  } else if (is(name, L"Density")) {
    value = KYRVariant(m_density);
  } else if (is(name, L"HatchProps")) {
    m_hatch.extendedProps().setIProperty(kHatchDrawnProp, (m_flags & kDrawHatch) ? 100 : 0);
    KyrStringW text;
    KyHatchParamSet(text, m_hatch, 0);
    value = KYRVariant(text);
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBProfile::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  writeEnabled();
  if (const int32_t f = flagOf(name)) {
    if (value.GetAsBool()) m_flags |= f;
    else m_flags &= ~f;
  } else if (is(name, L"RockType")) {
    m_rockType = value.GetAsString();
    if (m_rockType.IsEmpty()) m_rockType = LoadModuleText(IDS_GNB_PROFILE);
    g_GNBManager.GetRockType(m_hatch, m_density, m_rockType.c_str());
  } else if (is(name, L"Density")) {
    const double d = value.GetAsDouble();
    RETERRIF(!std::isfinite(d), E_INVALIDARG);
    m_density = GNBRound3(d);
  } else if (is(name, L"HatchProps")) {
    KyrEntityGeometry entry;
    const KyrStringW text = value.GetAsString();
    if (KyHatchParamGet(text.c_str(), entry, 0) >= 0) {  // the count of fields read; negative: no hatch text
      int32_t drawn = 100;
      entry.extendedProps().getIProperty(kHatchDrawnProp, drawn);
      SetHatch(entry);
      if (drawn != 0) m_flags |= kDrawHatch;
      else m_flags &= ~kDrawHatch;
    }
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBProfile::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  const KyrStringW group = LoadModuleText(IDS_REPRESENTATION);
  if (is(name, L"DrawHatch") || is(name, L"DrawName") || is(name, L"DrawPointLevels")) {
    info.m_sCaption = LoadModuleText(is(name, L"DrawHatch") ? IDS_DRAW_HATCH
                                     : is(name, L"DrawName") ? IDS_DRAW_NAME
                                                             : IDS_DRAW_LEVELS);
    info.m_nKind = 4;
    info.m_sCategory = group;
  } else if (is(name, L"RockType")) {
    info.m_sCaption = LoadModuleText(IDS_ROCK_TYPE);
    info.m_nKind = 26;
    KyrArray<KyrStringW> names;
    g_GNBManager.GetRockTypeNames(names);
    KyrStringArray choices;
    bool found = false;
    for (int32_t i = 0; i < names.GetSize(); ++i) {
      choices.Add(names[i]);
      found = found || names[i] == m_rockType;
    }
    if (!found) choices.Add(m_rockType);
    info.m_vChoices = KYRVariant(choices);
  } else if (is(name, L"Density")) {
    info.m_sCaption = LoadModuleText(IDS_DENSITY);
  } else if (is(name, L"HatchProps")) {
    info.m_sCaption = LoadModuleText(IDS_HATCH_PROPS);
    info.m_nKind = 46;
    info.m_sCategory = group;
  } else {
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CKyGNBProfile::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : {28010, 28021, 28022, 28024, 28023}) ids.Add(id);
  return S_OK;
}

HRESULT CKyGNBProfile::getMarkerProperty(int32_t, KyrStringW&, int32_t& flag) {
  flag = 0;
  return E_FAIL;
}

HRESULT CKyGNBProfile::getTextProperty(int32_t, int32_t& out) {
  out = 0;
  return E_FAIL;
}

HRESULT CKyGNBProfile::getCurveGeometry(KyrEntityGeometry& geometry) {
  geometry = GNBPolylineEntry(m_drawPoints);
  return S_OK;
}

HRESULT CKyGNBProfile::setCurveGeometry(const KyrEntityGeometry& geometry) {
  RETERRIF(geometry.geometryType() != kKyrPolyline, E_FAIL);
  writeEnabled();
  const kyrPline3d& pl = *geometry.pline();
  m_drawPoints.SetSize(pl.numVerts());
  for (int i = 0; i < pl.numVerts(); ++i) m_drawPoints[i] = pl.getPointAt(i);
  m_state |= kChanged;
  SyncPoints(true);
  return S_OK;
}

void GNBRegisterProfileClass() {
  if (!gpKyObjManager) return;
  gpKyObjManager->registerClass(IID_IKyGNBProfile, CreateAnything<CKyGNBProfile>,
                                LoadModuleText(IDS_GNB_PROFILE).c_str(), 538, L"HddProfile", 0, nullptr);
}
