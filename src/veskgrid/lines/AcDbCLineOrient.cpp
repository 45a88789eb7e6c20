// The orientation pointer: identity, linking to an axis and following it, automatic naming, drawing,
// grips and properties.
#include "lines/AcDbCLineOrient.h"

#include <cmath>
#include <cwctype>

#include "axes/CAxis.h"
#include "axes/CMarker.h"
#include "axes/PointLineHelpers.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/kyrBoundBlock.h"
#include "lines/AcDbConstructionLine.h"
#include "lines/GridStrings.h"
#include "naming/NamingRangeCache.h"

namespace {
// The object of an id, counted; null for a null id or one that is not there.
MObjPtr<IKyObject> objectOf(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return MObjPtr<IKyObject>();
  return MObjPtr<IKyObject>(gpKyObjManager->getObject(id), false);
}

template <class I>
I* counted(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part))) return nullptr;
  return static_cast<I*>(part);
}

IKyDbObject* dbOf(IKyObject* object) {
  IKyEntity* entity = counted<IKyEntity>(object, IID_IKyEntity);
  if (!entity) return nullptr;
  IKyDbObject* db = entity->getDbObject();
  entity->Release();
  return db;
}

HRESULT createOrient(IKyObject** object) {
  if (!object) return E_POINTER;
  *object = static_cast<IVeskEntityCLOrient*>(new AcDbCLineOrient());
  return S_OK;
}

bool sameNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}
}  // namespace

double AxisOrientMarkerParamManager::getScale() const { return m_entity ? m_entity->getScale() : 1.0; }

// The pointer's own record; without one (a pointer outside any drawing) the platform defaults.
KyrStringW AxisOrientMarkerParamManager::getTextStyle() const {
  IKyEntityParams* pr = m_entity ? m_entity->PR() : nullptr;
  return pr ? pr->GetString(AXIS_PARAM_MARKER_STYLE) : KyGetStringParam(AXIS_PARAM_MARKER_STYLE);
}
double AxisOrientMarkerParamManager::real(int32_t id) const {
  IKyEntityParams* pr = m_entity ? m_entity->PR() : nullptr;
  return pr ? pr->GetReal(id) : KyGetRealParam(id);
}
int32_t AxisOrientMarkerParamManager::integer(int32_t id) const {
  IKyEntityParams* pr = m_entity ? m_entity->PR() : nullptr;
  return pr ? pr->GetInt(id) : KyGetIntParam(id);
}

HRESULT RegisterCLineOrientClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(IID_IVeskEntityCLOrient, createOrient, GridString(32892).c_str(), 293,
                                       L"CLineOrient", 0, nullptr);
}

void UnregisterCLineOrientClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(IID_IVeskEntityCLOrient);
}

AcDbCLineOrient::AcDbCLineOrient() : m_paramManager(static_cast<IKyEntity*>(this)) {
  RegisterInterface(IID_IVeskEntityCLOrient, static_cast<IVeskEntityCLOrient*>(this));
  RegisterInterface(IID_AcDbConstructionLineObject, static_cast<IVeskEntityCLOrient*>(this));
  m_idLink = kyrWorkID();
  m_gridAxisId = kyrWorkID();
  m_strName = NamingRangeCache::instance().getRange(chunk_naming_type_letters, KyrStringW())->firstName();
  const double arrow = KyGetRealParam(AXIS_PARAM_ARROW_LENGTH), radius = KyGetRealParam(AXIS_PARAM_MARKER_RADIUS);
  m_vOrient = KyGeVector3d(1, 0, 0) * (arrow + 2 * radius);
  if (m_vOrient.isZeroLength()) m_vOrient = KyGeVector3d(1, 0, 0);
}

HRESULT AcDbCLineOrient::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IVeskEntityCLOrient)) {
    *ppv = static_cast<IVeskEntityCLOrient*>(this);
    AddRef();
    return S_OK;
  }
  return IKyEntity::QueryInterface(iid, ppv);
}

IVeskEntityCLine* AcDbCLineOrient::GetCLine() {
  if (m_idLink.IsNull() || !m_gridAxisId.IsNull()) return nullptr;
  return counted<IVeskEntityCLine>(objectOf(m_idLink).p, IID_IVeskEntityCLine);
}

IVeskAxis* AcDbCLineOrient::GetAxis() {
  if (m_idLink.IsNull()) return nullptr;
  if (m_gridAxisId.IsNull()) {
    MObjPtr<IVeskEntityCLine> line(GetCLine(), false);
    return line ? counted<IVeskAxis>(static_cast<IKyEntity*>(line.p), IID_IVeskAxis) : nullptr;
  }
  MObjPtr<IVeskGrid> grid(counted<IVeskGrid>(objectOf(m_idLink).p, IID_IVeskGrid), false);
  GridAxisKind kind = GridAxisKind_X;
  int32_t index = 0;
  if (!grid || !grid->findAxisById(kind, index, m_gridAxisId)) return nullptr;
  MObjPtr<IVeskAxis> view(grid->getGridAxis(kind, index), false);
  return view ? counted<IVeskAxis>(view.p, IID_IVeskAxis) : nullptr;
}

bool AcDbCLineOrient::bindLink(const kyrWorkID& id) {
  if (!m_idLink.IsNull()) {
    if (IKyDbObject* db = dbOf(objectOf(m_idLink).p)) db->removeDependent(ID());
    m_idLink = kyrWorkID();
  }
  if (id.IsNull()) {
    m_gridAxisId = kyrWorkID();
    m_bAutoName = false;
    return true;
  }
  MObjPtr<IKyObject> object = objectOf(id);
  if (!object || !(object->isKindOf(IID_IVeskEntityCLine) || object->isKindOf(IID_IVeskGrid))) return false;
  IKyDbObject* db = dbOf(object.p);
  if (!db) return false;
  m_idLink = id;
  // A pointer that is in no drawing yet registers when it enters one.
  if (!ID().IsNull()) db->addDependent(ID());
  return true;
}

HRESULT AcDbCLineOrient::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  if (code != kKyNotifyCreated || m_idLink.IsNull()) return S_OK;
  if (IKyDbObject* db = dbOf(objectOf(m_idLink).p)) db->addDependent(ID());
  return S_OK;
}

void AcDbCLineOrient::takeOver(IKyEntity* from) {
  if (!from) return;
  setScale(from->getScale());
  copyFrom(from, 0);
}

bool AcDbCLineOrient::SetCLine(IVeskEntityCLine* line) {
  writeEnabled();
  if (!line) {
    m_idLink = kyrWorkID();
    m_gridAxisId = kyrWorkID();
    return true;
  }
  if (!bindLink(line->ID())) return false;
  m_gridAxisId = kyrWorkID();
  takeOver(line);
  m_bAutoName = true;
  followAxis();
  // The link is made: it stands whether or not following had anything to change.
  return !m_idLink.IsNull();
}

bool AcDbCLineOrient::SetGridCLine(IVeskGrid* grid, GridAxisKind kind, int32_t index) {
  writeEnabled();
  if (!grid) {
    m_idLink = kyrWorkID();
    return true;
  }
  MObjPtr<IVeskAxis> view(grid->getGridAxis(kind, index), false);
  if (!view) return false;
  if (!bindLink(grid->ID())) return false;
  m_gridAxisId = view->getAxisID();
  takeOver(grid);
  m_bAutoName = true;
  followAxis();
  return !m_idLink.IsNull();
}

bool AcDbCLineOrient::ensureMinLength(KyGeVector3d& v, IVeskAxis* axis) {
  double r = 0.0;
  if (axis) r = axis->getMarkerRadius();
  else r = m_paramManager.getCircleRadius();
  IKyEntityParams* pr = PR();
  const double arrow = pr ? pr->GetReal(AXIS_PARAM_ARROW_LENGTH) : KyGetRealParam(AXIS_PARAM_ARROW_LENGTH);
  const double m = 2 * r + arrow * getScale();
  if (!(m > v.length())) return false;
  v = (v.isZeroLength() ? KyGeVector3d(1, 0, 0) : v.normal()) * m;
  return true;
}

bool AcDbCLineOrient::updateAutoName() {
  if (!m_bAutoName || m_idLink.IsNull()) return false;
  MObjPtr<IVeskAxis> axis(GetAxis(), false);
  if (!axis) {
    bindLink(kyrWorkID());
    return false;
  }
  NamingRangeCache& names = NamingRangeCache::instance();
  const int n = axis->getMarkersCount();
  const KyrStringW last = n > 0 ? axis->getMarker(n - 1) : KyrStringW();
  const double s = names.isOfType(last, chunk_naming_type_digits, KyrStringW()) ? m_vOrient.x : m_vOrient.y;
  KyrStringW name;
  if (s >= 0) names.getNextName(last, name);
  else names.getPrevName(axis->getMarker(0), name);
  if (name == m_strName) return false;
  m_strName = name;
  return true;
}

bool AcDbCLineOrient::followAxis() {
  if (m_idLink.IsNull()) return false;
  MObjPtr<IVeskAxis> axis(GetAxis(), false);
  if (!axis || axis->getType() == axis_type_circ) {
    bindLink(kyrWorkID());
    return false;
  }
  bool changed = false;
  const KyGePoint3d c = axis->getMarkerCenter(0);
  if (!c.isEqualTo(m_startPoint)) {
    m_startPoint = c;
    changed = true;
  }
  const KyGeVector3d d = axis->getDirection(false);
  if (std::fabs(m_vOrient.dotProduct(d)) > 1e-4) {
    const KyGeVector3d c1 = m_vOrient.crossProduct(d);
    KyGeVector3d p = KyGeVector3d(-d.y, d.x, 0).normal() * m_vOrient.length();
    const KyGeVector3d c2 = p.crossProduct(d);
    if (!(c2.z * c1.z > 0)) p = -p;
    m_vOrient = p;
    changed = true;
  }
  if (ensureMinLength(m_vOrient, axis)) changed = true;
  if (updateAutoName()) changed = true;
  return changed;
}

bool AcDbCLineOrient::SetStartPoint(const KyGePoint3d& point) {
  writeEnabled();
  bindLink(kyrWorkID());
  m_startPoint = point;
  return true;
}

bool AcDbCLineOrient::SetEndPoint(const KyGePoint3d& point) {
  if (point.isEqualTo(GetEndPoint())) return false;
  if (m_idLink.IsNull()) {
    writeEnabled();
    KyGeVector3d v = point - m_startPoint;
    ensureMinLength(v, nullptr);
    m_vOrient = v;
    return true;
  }
  KyGePoint3d foot = point;
  projectPointOnLine(m_startPoint, m_startPoint + m_vOrient, point, foot);
  KyGeVector3d v = foot - m_startPoint;
  MObjPtr<IVeskAxis> axis(GetAxis(), false);
  if (ensureMinLength(v, axis)) return false;
  writeEnabled();
  m_vOrient = v;
  updateAutoName();
  return true;
}

bool AcDbCLineOrient::SetName(const wchar_t* name, bool remember) {
  writeEnabled();
  SetAutoName(false);
  m_strName = name ? name : L"";
  if (remember) NamingRangeCache::registerName(m_strName);
  return true;
}

bool AcDbCLineOrient::SetAutoName(bool on) {
  if (on == m_bAutoName) return true;
  writeEnabled();
  if (!on) {
    m_bAutoName = false;
    return true;
  }
  if (m_idLink.IsNull()) return false;
  m_bAutoName = true;
  updateAutoName();
  return true;
}

HRESULT AcDbCLineOrient::onReactor(IKyObject* source, int32_t reason) {
  if (!source) return E_INVALIDARG;
  const bool ours = !m_idLink.IsNull() && source->ID() == m_idLink;
  if (reason == 1 && ours && (source->isKindOf(IID_IVeskEntityCLine) || source->isKindOf(IID_IVeskGrid))) {
    writeEnabled();
    followAxis();
  } else if (reason == 2 && ours) {
    writeEnabled();
    bindLink(kyrWorkID());
  }
  return S_OK;
}

HRESULT AcDbCLineOrient::onTransform(const KyGeMatrix3d& matrix) {
  writeEnabled();
  m_startPoint.transformBy(matrix);
  m_vOrient.transformBy(matrix);
  return S_OK;
}

HRESULT AcDbCLineOrient::copyFrom(IKyEntity* other, DWORD) {
  IKyEntityParams* mine = PR();
  IKyEntityParams* theirs = other ? other->PR() : nullptr;
  if (!mine || !theirs) return E_FAIL;
  return mine->CopyAll(theirs, 0);
}

HRESULT AcDbCLineOrient::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return S_OK;
  const KyGePoint3d e = GetEndPoint();
  const double s = getScale();
  const double r = m_paramManager.getCircleRadius() * s;
  CMarker marker(m_strName.c_str());
  marker.SetCenter(e);
  marker.SetRadius(r);
  marker.drawMarker(builder, &m_paramManager, false, -1);
  const KyGeVector3d u = m_vOrient.isZeroLength() ? KyGeVector3d(1, 0, 0) : m_vOrient.normal();
  const KyGeVector3d t = u * r;
  MObjPtr<IVeskAxis> axis(GetAxis(), false);
  const KyGeVector3d b = axis ? u * axis->getMarkerRadius() : t;
  builder->addLine(m_startPoint + b, e - t, 0.0, -1);
  IKyEntityParams* pr = PR();
  const double arrow = (pr ? pr->GetReal(AXIS_PARAM_ARROW_LENGTH) : KyGetRealParam(AXIS_PARAM_ARROW_LENGTH)) * s;
  builder->addArrow(e - t, e - t - u, 1, arrow, 0.0, -1);
  return S_OK;
}

HRESULT AcDbCLineOrient::getBoundBlock(_kyrBoundBlock& box) {
  box.reset();
  const double r = m_paramManager.getCircleRadius() * getScale();
  box.addPoint(m_startPoint);
  box.addPoint(GetEndPoint() + KyGeVector3d(r, r, 0));
  box.addPoint(GetEndPoint() - KyGeVector3d(r, r, 0));
  return S_OK;
}

HRESULT AcDbCLineOrient::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Add(m_startPoint);
  points.Add(GetEndPoint());
  return S_OK;
}

HRESULT AcDbCLineOrient::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  if (offset.isZeroLength()) return S_OK;
  writeEnabled();
  for (int64_t i = 0; i < indices.GetSize(); ++i) {
    if (indices[i] != 0) SetEndPoint(GetEndPoint() + offset);
    else SetStartPoint(m_startPoint + offset);
  }
  return S_OK;
}

HRESULT AcDbCLineOrient::getOsnapPoints(int32_t mode, const KyGePoint3d&, const KyGePoint3d&,
                                        KyrArray<KyGePoint3d>& points) {
  if (mode != 1) return E_NOTIMPL;
  points.Add(m_startPoint);
  points.Add(GetEndPoint());
  return S_OK;
}

HRESULT AcDbCLineOrient::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.RemoveAll();
  names.Add(KyrStringW(L"Marker name"));
  names.Add(KyrStringW(L"Auto name"));
  return S_OK;
}

HRESULT AcDbCLineOrient::getProperty(const wchar_t* name, DWORD, KYRVariant& value) {
  value.Clear();
  if (!name) return E_FAIL;
  const KyrStringW key(name);
  if (key == L"Marker name") value = m_strName;
  else if (key == L"Auto name") value = uint32_t(m_bAutoName ? 1 : 0);
  else if (key == L"Info") value = GridString(32892);
  else if (key == L"Name") value = KyrStringW(GridString(32892).str() + L" " + m_strName.str());
  else return E_FAIL;
  return S_OK;
}

HRESULT AcDbCLineOrient::setProperty(const wchar_t* name, DWORD, const KYRVariant& value) {
  if (!name) return E_FAIL;
  const KyrStringW key(name);
  if (key == L"Marker name") SetName(value.GetAsString().c_str(), true);
  else if (key == L"Auto name") SetAutoName(value.GetAsBool());
  else return E_FAIL;
  return S_OK;
}

HRESULT AcDbCLineOrient::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD) {
  if (!name) return E_FAIL;
  if (sameNoCase(name, L"Marker name")) {
    info.m_nKind = 3;
    info.m_nFlags = m_bAutoName ? 1 : 0;
    info.m_sCaption = GridString(32960);
    return S_OK;
  }
  if (sameNoCase(name, L"Auto name")) {
    info.m_nKind = 4;
    info.m_nFlags = 0;
    info.m_sCaption = GridString(33014);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT AcDbCLineOrient::getParameterIds(kyrIntArray& ids) {
  for (int32_t id : {AXIS_PARAM_ARROW_LENGTH, AXIS_PARAM_MARKER_RADIUS, AXIS_PARAM_MARKER_COLOR, AXIS_PARAM_TEXT_COLOR,
                     AXIS_PARAM_MARKER_LINEWEIGHT, AXIS_PARAM_MARKER_HEIGHT, AXIS_PARAM_TEXT_LINEWEIGHT,
                     AXIS_PARAM_MARKER_MARGIN})
    ids.Add(id);
  return S_OK;
}
