// The axis base: names, flags, crossing points, marker cuts, marker drawing and explosion.
#include "axes/CAxis.h"

#include "axes/AxisParamManagers.h"
#include "kygel/KyGeCircArc3d.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyExplodedEntities.h"
#include "kytyp/ICutter.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KYRGeometry.h"
#include "kyrcore/kyrtrace.h"

bool isMirrorTransform(const KyGeMatrix3d& m) {
  KyGeVector3d a(10, 10, 0), b(10, -10, 0);
  a.transformBy(m);
  b.transformBy(m);
  KyGeVector3d c = a.crossProduct(b);
  if (c.isZeroLength()) return false;
  c.normalize();
  return c.isEqualTo(KyGeVector3d::kZAxis);
}

CAxis::CAxis() : m_guid(GUID{}, -1) {
  GUID fresh{};
  CoCreateGuid(&fresh);
  m_guid = kyrWorkID(fresh, 8);
  AddMarker(NamingRangeCache::instance().getRange(chunk_naming_type_digits, KyrStringW())->firstName().c_str(), true);
}

CAxis::~CAxis() = default;

// ---- names ----

bool CAxis::SetNamingType(int32_t type) {
  if (!KYR_ASSERT(type == chunk_naming_type_digits || type == chunk_naming_type_letters ||
                  type == chunk_naming_type_digits_or_letters || type == chunk_naming_type_any))
    return false;
  const KyrStringWList names = m_markers;
  RemoveAllMarkers();
  const int32_t old = m_namingType;
  m_namingType = type;
  if (SetMarkers(names, true)) return true;
  m_namingType = old;
  SetMarkers(names, true);
  return false;
}

bool CAxis::AddMarker(const wchar_t* name, bool check) {
  if (check && !isValidMarkerName(name)) return false;
  m_markers.Add(KyrStringW(name ? name : L""));
  return true;
}

bool CAxis::SetMarker(const wchar_t* name, int index, bool check) {
  if (index < 0 || index >= m_markers.GetCount()) return false;
  if (!name) {
    if (index == 0) return false;
    m_markers.RemoveAt(index);
    return true;
  }
  if (check && !isValidMarkerName(name)) return false;
  m_markers[index] = KyrStringW(name);
  return true;
}

bool CAxis::SetMarkers(const KyrStringWList& names, bool check) {
  if (check)
    for (const KyrStringW& n : names)
      if (!isValidMarkerName(n.c_str())) return false;
  m_markers = names;
  return true;
}

bool CAxis::RemoveMarkerAt(int index) {
  if (index < 0 || index >= m_markers.GetCount()) return false;
  m_markers.RemoveAt(index);
  return true;
}

bool CAxis::RemoveMarker(const wchar_t* name) {
  const KyrStringW wanted(name ? name : L"");
  for (int i = 0; i < m_markers.GetCount(); ++i)
    if (m_markers[i] == wanted) {
      m_markers.RemoveAt(i);
      return true;
    }
  return false;
}

bool CAxis::RemoveAllMarkers() {
  m_markers.RemoveAll();
  return true;
}

KyrStringW CAxis::GetMarker(int index) const {
  if (index < 0 || index >= m_markers.GetCount()) return KyrStringW();
  return m_markers[index];
}

KyrStringW CAxis::getMarker(int index) const {
  KYR_ASSERT(index >= 0 && index < m_markers.GetCount());
  return GetMarker(index);
}

bool CAxis::setMarker(const wchar_t* name, int index, bool validate) {
  if (!SetMarker(name, index, validate)) return false;
  if (name && index < m_markers.GetCount()) NamingRangeCache::normalizeName(m_markers[index]);
  return true;
}

bool CAxis::SetMarkerHidden(bool hidden) {
  m_isMarkerHidden = hidden;
  return true;
}

bool CAxis::ToggleMarkerHidden() {
  m_isMarkerHidden = !m_isMarkerHidden;
  return true;
}

bool CAxis::SetAxisVisible(bool visible) {
  m_isAxisHidden = !visible;
  return true;
}

// ---- geometry ----

bool CAxis::Move(const KyGeVector3d& v) {
  if (v.isZeroLength()) return false;
  return transform(KyGeMatrix3d::translation(v)) >= 0;
}

HRESULT CAxis::transform(const KyGeMatrix3d& m) {
  for (KyGePoint3d& p : m_crossPoints) p.transformBy(m);
  return S_OK;
}

void CAxis::validateCrossPoints(AxisPointArray& points) const {
  for (int i = points.GetCount() - 1; i >= 0; --i)
    if (!IsPointOn(points[i])) points.RemoveAt(i);
}

bool CAxis::AddCrossPoint(const KyGePoint3d& p) {
  if (!IsPointOn(p)) return false;
  for (const KyGePoint3d& have : m_crossPoints)
    if (have.isEqualTo(p)) return false;
  m_crossPoints.Add(p);
  return true;
}

bool CAxis::AddCrossPoints(const AxisPointArray& points) {
  bool any = false;
  for (const KyGePoint3d& p : points) any = AddCrossPoint(p) || any;
  return any;
}

bool CAxis::RemoveAllCrossPoints() {
  m_crossPoints.RemoveAll();
  return true;
}

// ---- marker cuts ----

bool CAxis::isValidMarkerCut(const MarkerCut& cut) const {
  kyrPline3d pline;
  getPolyline(pline, false);
  if (pline.numVerts() == 0) return false;
  const KyGeCircArc3d circle(cut.center, KyGeVector3d::kZAxis, cut.radius);
  kyrPoint3dArray points;
  return pline.intersectWith(circle, points, gDefPolTol) && points.GetCount() == 2;
}

bool CAxis::AddMarkerCut(const KyGePoint3d& center, double radius) {
  MarkerCut cut;
  cut.center = center;
  cut.radius = radius;
  if (!isValidMarkerCut(cut)) return false;
  m_markercuts.Add(cut);
  return true;
}

bool CAxis::RemoveAllMarkerCuts() {
  m_markercuts.RemoveAll();
  return true;
}

void CAxis::GetMarkerCuts(AxisPointArray& centers, AxisDoubleArray& radii) const {
  centers.RemoveAll();
  radii.RemoveAll();
  for (const MarkerCut& c : m_markercuts) {
    centers.Add(c.center);
    radii.Add(c.radius);
  }
}

namespace {
// A full circle about +Z as a closed polyline of two half arcs.
kyrPline3d circleOutline(const MarkerCut& cut) {
  kyrPline3d p;
  p.addVertex(cut.center + KyGeVector3d(cut.radius, 0, 0), 1.0);
  p.addVertex(cut.center - KyGeVector3d(cut.radius, 0, 0), 1.0);
  p.setClosed(true);
  return p;
}
}  // namespace

bool CAxis::cutPolylineByMarkerCuts(KyrArray<kyrPline3d, const kyrPline3d&>& plines, const kyrPline3d& pline) const {
  if (m_markercuts.IsEmpty()) {
    plines.Add(pline);
    return true;
  }
  MObjPtr<IKyObject> tool(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyCutter, 0) : nullptr, false);
  MComQIPtr<ICutter, &IID_ICutter> cutter(tool.p);
  if (!cutter) return false;
  PolylineOpParams options;
  options.m_bInside = false;
  options.m_bOutside = true;
  cutter->SetOptions(&options);
  KyrGeomEntArray entries;
  entries.Add(KyrEntityGeometry(pline));
  kyrPline3dArray cutters;
  for (const MarkerCut& c : m_markercuts) cutters.Add(circleOutline(c));
  if (FAILED(cutter->CutGeometry(entries, cutters))) return false;
  KyrGeomEntArray pieces;
  if (FAILED(cutter->GetResult(pieces))) return false;
  plines.RemoveAll();
  for (const KyrEntityGeometry& e : pieces)
    if (e.geometryType() == kKyrPolyline) plines.Add(*e.pline());
  return true;
}

// ---- parameters ----

void CAxis::SetPM(const IAxisParamManager* pm) {
  KYR_ASSERT(pm);
  m_pm = pm;
}

const IAxisParamManager* CAxis::GetPM() const {
  KYR_ASSERT(m_pm);
  return m_pm;
}

double CAxis::GetScale() const {
  if (!KYR_ASSERT(m_pm)) return 1.0;
  return m_pm->getScale();
}

double CAxis::GetMarkerRadius() const {
  if (!KYR_ASSERT(m_pm)) return 0.0;
  return m_pm->getCircleRadius() * GetScale();
}

kyrWorkID CAxis::GetGUID() const {
  kyrWorkID id = m_guid;
  id.m_lFlag = (id.m_lFlag == -1 ? 0 : id.m_lFlag) | 8;
  return id;
}

CMarker CAxis::makeMarker(int index) const {
  KYR_ASSERT(index >= 0 && index < m_markers.GetCount());
  CMarker marker(GetMarker(index).c_str());
  marker.radius = m_pm ? m_pm->getCircleRadius() * GetScale() : 0.0;
  marker.center = GetMarkerCenter(index);
  return marker;
}

void CAxis::copyFrom(const CAxis& other) {
  m_isMarkerHidden = other.m_isMarkerHidden;
  m_isAxisHidden = other.m_isAxisHidden;
  m_crossPoints = other.m_crossPoints;
  m_markers = other.m_markers;
  m_namingType = other.m_namingType;
}

// ---- drawing and explosion ----

HRESULT CAxis::onDraw(IKyGeometryBuilder* pG, bool bSimpleDraw, int&) {
  if (!bSimpleDraw) {
    sortCrossPoints(m_crossPoints);
    validateCrossPoints(m_crossPoints);
  }
  int count = GetMarkersCount();
  if (GetType() == axis_type_circ && count > 1) count = 1;
  if (IsMarkerHidden()) return S_OK;
  for (int i = 0; i < count; ++i) {
    const CMarker cmarker = makeMarker(i);
    ERRRET2(cmarker.drawMarker(pG, GetPM(), bSimpleDraw));
  }
  return S_OK;
}

HRESULT CAxis::explodeMarkers(KyExplodedEntities& ents) const {
  for (int i = 0; i < GetMarkersCount(); ++i) {
    const CMarker cmarker = makeMarker(i);
    ERRRET2(explodeMarker(ents, cmarker));
  }
  return S_OK;
}

HRESULT CAxis::explodeMarker(KyExplodedEntities& ents, const CMarker& cmarker) const {
  const IAxisParamManager* pm = GetPM();
  RETERRIF(!pm, E_FAIL);
  KyExplodedEntity* circle = ents.create(IID_IKyCircle);
  IKyCircle* pCircle = circle ? circle->face<IKyCircle>(IID_IKyCircle) : nullptr;
  RETERRIF(!pCircle, E_FAIL);
  ERRRET2(pCircle->set(cmarker.center, cmarker.radius));
  circle->setColor(DWORD(pm->getCircleColor()));
  circle->setLineTypeCode(kAxisMarkerLineType);
  circle->setLineWeight(pm->getCircleLineWeight());
  circle->setLineTypeScale(GetScale());
  circle->setLayer(pm->getMarkerLayer().c_str());
  KyExplodedEntity* text = ents.create(IID_IKyText);
  IKyText* pText = text ? text->face<IKyText>(IID_IKyText) : nullptr;
  RETERRIF(!pText, E_FAIL);
  ERRRET2(pText->set(CMarker::makeMarkerText(cmarker, pm)));
  text->setColor(DWORD(pm->getTextColor()));
  text->setLineTypeScale(GetScale());
  text->setLayer(pm->getMarkerLayer().c_str());
  text->setLineWeight(pm->getTextLineWeight());
  return S_OK;
}

HRESULT CAxis::drawAxisLine(IKyGeometryBuilder* pG, bool bSimpleDraw, int& iGSMarker) const {
  const IAxisParamManager* pm = GetPM();
  RETERRIF(!pm || !pG, E_FAIL);
  pG->setColor(uint32_t(pm->getAxisColor()));
  pG->setLineWeight(pm->getAxisLineWeight());
  pG->setLineType(kAxisLineType);
  if (!IsAxisVisible()) return S_OK;
  kyrPline3d pline;
  getPolyline(pline, bSimpleDraw);
  KyrArray<kyrPline3d, const kyrPline3d&> plines;
  if (bSimpleDraw)
    plines.Add(pline);
  else
    RETERRIF(!cutPolylineByMarkerCuts(plines, pline), E_FAIL);
  for (int i = 0; i < plines.GetCount(); ++i) {
    int32_t marker = -1;
    if (i == 0 && iGSMarker >= 0) marker = iGSMarker++;
    pG->addPolyline(plines[i], marker);
  }
  return S_OK;
}

HRESULT CAxis::explodeAxisLine(KyExplodedEntities& ents) {
  const IAxisParamManager* pm = GetPM();
  RETERRIF(!pm, E_FAIL);
  KyExplodedEntity* entity = ents.create(IID_IKyPolyline);
  IKyPolyline* pLine = entity ? entity->face<IKyPolyline>(IID_IKyPolyline) : nullptr;
  RETERRIF(!pLine, E_FAIL);
  RemoveAllCrossPoints();
  kyrPline3d pline;
  getPolyline(pline, false);
  ERRRET2(pLine->set(pline));
  entity->setColor(DWORD(pm->getAxisColor()));
  entity->setLineWeight(pm->getAxisLineWeight());
  entity->setLineTypeCode(kAxisLineType);
  entity->setLineTypeScale(GetScale());
  entity->setLayer(pm->getAxisLayer().c_str());
  return S_OK;
}
