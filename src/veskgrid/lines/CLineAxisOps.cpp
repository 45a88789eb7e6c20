// The construction line as an axis: the axis object made by kind, and every IVeskAxis operation
// forwarded to the view of the axis that it needs. A missing view answers false or a neutral value,
// and a change opens the entity for writing only when the view is there.
#include "axes/AxisFactory.h"
#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "kyrrt/kyrdebug.h"
#include "lines/AcDbConstructionLine.h"

namespace {
// True when the view is there; debug builds name the missing one.
template <class View>
bool has(View* view, const char* what) {
  if (view) return true;
  kyrCheck(false, __FILE__, __LINE__, what);
  return false;
}
}  // namespace

// A change through a view: false without it, else the entity is opened for writing first.
#define CLINE_CHANGE(view, call)                   \
  do {                                             \
    if (!has(view, "(" #view ")")) return false;   \
    writeEnabled();                                \
    return view->call;                             \
  } while (0)
// A query through a view, answering fallback without it.
#define CLINE_QUERY(view, call, fallback)          \
  do {                                             \
    if (!has(view, "(" #view ")")) return fallback; \
    return view->call;                             \
  } while (0)

AcDbConstructionLine::AcDbConstructionLine() : m_paramManager(static_cast<IKyEntity*>(this)) {
  RegisterInterface(IID_IVeskEntityCLine, static_cast<IVeskEntityCLine*>(this));
  RegisterInterface(IID_IVeskAxis, static_cast<IVeskAxis*>(this));
  RegisterInterface(IID_AcDbConstructionLineObject, static_cast<IVeskEntityCLine*>(this));
}

AcDbConstructionLine::AcDbConstructionLine(int kind) : AcDbConstructionLine() {
  const bool result = setType(kind);
  KYR_ASSERT(result);
}

AcDbConstructionLine::~AcDbConstructionLine() { dropAxis(); }

HRESULT AcDbConstructionLine::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (IsEqualIID(iid, IID_IVeskEntityCLine)) {
    *ppv = static_cast<IVeskEntityCLine*>(this);
    AddRef();
    return S_OK;
  }
  if (IsEqualIID(iid, IID_IVeskAxis)) {
    *ppv = static_cast<IVeskAxis*>(this);
    AddRef();
    return S_OK;
  }
  return IKyEntity::QueryInterface(iid, ppv);
}

void AcDbConstructionLine::dropAxis() {
  delete m_pAxis;
  m_pAxis = nullptr;
  m_pStraightAxis = nullptr;
  m_pPolarAxis = nullptr;
  m_pLinearAxis = nullptr;
  m_pArcAxis = nullptr;
  m_pCircAxis = nullptr;
}

bool AcDbConstructionLine::setType(int kind) {
  writeEnabled();
  dropAxis();
  CAxis* axis = createAxis(kind);
  if (!axis) return false;
  m_pAxis = axis;
  m_pStraightAxis = dynamic_cast<CStraightAxis*>(axis);
  m_pPolarAxis = dynamic_cast<CPolarAxis*>(axis);
  m_pLinearAxis = dynamic_cast<CLinearAxis*>(axis);
  m_pArcAxis = dynamic_cast<CArcAxis*>(axis);
  m_pCircAxis = dynamic_cast<CCircullarAxis*>(axis);
  m_pAxis->SetPM(&m_paramManager);
  return true;
}

int AcDbConstructionLine::getType() { CLINE_QUERY(m_pAxis, GetType(), 0); }
bool AcDbConstructionLine::addMarker(const wchar_t* name) { CLINE_CHANGE(m_pAxis, AddMarker(name, true)); }
bool AcDbConstructionLine::setMarkers(const KyrStringWList& names) { CLINE_CHANGE(m_pAxis, SetMarkers(names, true)); }
bool AcDbConstructionLine::setMarker(const wchar_t* name) {
  if (m_pAxis && m_pAxis->GetMarkersCount() == 0) return false;
  CLINE_CHANGE(m_pAxis, SetMarker(name, 0, true));
}
bool AcDbConstructionLine::setMarker(int index, const wchar_t* name) {
  CLINE_CHANGE(m_pAxis, SetMarker(name, index, true));
}
bool AcDbConstructionLine::addCrossPoint(const KyGePoint3d& point) { CLINE_CHANGE(m_pAxis, AddCrossPoint(point)); }
bool AcDbConstructionLine::addCrossPoints(const VeskPointArray& points) {
  CLINE_CHANGE(m_pAxis, AddCrossPoints(points));
}
bool AcDbConstructionLine::removeAllCrossPoints() { CLINE_CHANGE(m_pAxis, RemoveAllCrossPoints()); }
bool AcDbConstructionLine::removeAllMarkers() { CLINE_CHANGE(m_pAxis, RemoveAllMarkers()); }
bool AcDbConstructionLine::removeMarkerAt(int index) { CLINE_CHANGE(m_pAxis, RemoveMarkerAt(index)); }
bool AcDbConstructionLine::removeMarker(const wchar_t* name) { CLINE_CHANGE(m_pAxis, RemoveMarker(name)); }
bool AcDbConstructionLine::setMarkerHidden(bool hidden) { CLINE_CHANGE(m_pAxis, SetMarkerHidden(hidden)); }
bool AcDbConstructionLine::toggleMarkerHidden() { CLINE_CHANGE(m_pAxis, ToggleMarkerHidden()); }
bool AcDbConstructionLine::setNamingType(int type) { CLINE_CHANGE(m_pAxis, SetNamingType(type)); }
bool AcDbConstructionLine::setAxisVisible(bool visible) { CLINE_CHANGE(m_pAxis, SetAxisVisible(visible)); }
bool AcDbConstructionLine::setLength(double length) { CLINE_CHANGE(m_pAxis, SetLength(length)); }
bool AcDbConstructionLine::move(const KyGeVector3d& offset) { CLINE_CHANGE(m_pAxis, Move(offset)); }
KyGePoint3d AcDbConstructionLine::getMarkerCenter(int index, bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetMarkerCenter(index, atStart), KyGePoint3d());
}
KyGePoint3d AcDbConstructionLine::getMarkerCenter(int index) {
  CLINE_QUERY(m_pAxis, GetMarkerCenter(index), KyGePoint3d());
}
KyrStringW AcDbConstructionLine::getMarker(int index) {
  if (m_pAxis && (index < 0 || index >= m_pAxis->GetMarkersCount())) return KyrStringW();
  CLINE_QUERY(m_pAxis, GetMarker(index), KyrStringW());
}
double AcDbConstructionLine::getMarkerRadius() { CLINE_QUERY(m_pAxis, GetMarkerRadius(), 0.0); }
KyGePoint3d AcDbConstructionLine::getMiddlePoint() {
  if (!has(m_pStraightAxis, "(m_pStraightAxis)")) return KyGePoint3d();
  return m_pAxis->GetMiddlePoint();
}
KyrStringWList AcDbConstructionLine::getMarkers() { CLINE_QUERY(m_pAxis, GetMarkers(), KyrStringWList()); }
int AcDbConstructionLine::getMarkersCount() { CLINE_QUERY(m_pAxis, GetMarkersCount(), 0); }
bool AcDbConstructionLine::isMarkerHidden() { CLINE_QUERY(m_pAxis, IsMarkerHidden(), true); }
int AcDbConstructionLine::getNamingType() { CLINE_QUERY(m_pAxis, GetNamingType(), 0); }
double AcDbConstructionLine::getLength() { CLINE_QUERY(m_pAxis, GetLength(), 0.0); }
VeskPointArray AcDbConstructionLine::getCrossPoints() { CLINE_QUERY(m_pAxis, GetCrossPoints(), VeskPointArray()); }
bool AcDbConstructionLine::isAxisVisible() { CLINE_QUERY(m_pAxis, IsAxisVisible(), true); }
kyrWorkID AcDbConstructionLine::getAxisID() { CLINE_QUERY(m_pAxis, GetGUID(), kyrNullWorkID()); }

bool AcDbConstructionLine::intersectWith(VeskPointArray& points, IVeskAxis* other) {
  if (!has(m_pAxis, "(pAxis)")) return false;
  // A construction line or a grid's axis view holds the axis; any other object has none.
  auto* holder = dynamic_cast<VeskAxisHolder*>(other);
  const CAxis* axis = holder ? holder->heldAxis() : nullptr;
  if (!axis) return false;
  return m_pAxis->intersectWith(*axis, points);
}

KyGePoint3d AcDbConstructionLine::getClosestPoint(const KyGePoint3d& point) {
  if (!has(m_pAxis, "(pAxis)")) return KyGePoint3d();
  return m_pAxis->GetClosestPoint(point);
}

bool AcDbConstructionLine::setTailAngle(const KyGePoint3d& point, bool atStart) {
  CLINE_CHANGE(m_pStraightAxis, SetTailAngle(point, atStart));
}
bool AcDbConstructionLine::setTailAngle(double angle, bool atStart) {
  CLINE_CHANGE(m_pStraightAxis, SetTailAngle(angle, atStart));
}
bool AcDbConstructionLine::setStartMarkerHidden(bool hidden) { CLINE_CHANGE(m_pStraightAxis, SetOneSide(hidden)); }
bool AcDbConstructionLine::toggleStartMarkerHidden() { CLINE_CHANGE(m_pStraightAxis, ToggleTwoSide()); }
KyGePoint3d AcDbConstructionLine::getStartPoint() { CLINE_QUERY(m_pStraightAxis, GetAxisStartPoint(), KyGePoint3d()); }
KyGePoint3d AcDbConstructionLine::getEndPoint() { CLINE_QUERY(m_pStraightAxis, GetAxisEndPoint(), KyGePoint3d()); }
double AcDbConstructionLine::getTailExtension(bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetTailExtension(atStart), 0.0);
}
KyGePoint3d AcDbConstructionLine::getTailBreakPoint(bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetTailKinkPoint(atStart), KyGePoint3d());
}
double AcDbConstructionLine::getTailProjection() { CLINE_QUERY(m_pStraightAxis, GetTailProjection(), 0.0); }
KyGePoint3d AcDbConstructionLine::getTailEndPoint(bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetTailEndPoint(atStart), KyGePoint3d());
}
KyGeVector3d AcDbConstructionLine::getTailDirection(bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetTailDirection(atStart), KyGeVector3d());
}
double AcDbConstructionLine::getTailLength(bool atStart) { CLINE_QUERY(m_pStraightAxis, GetTailLength(atStart), 0.0); }
bool AcDbConstructionLine::isStartMarkerHidden() { CLINE_QUERY(m_pStraightAxis, IsOneSide(), true); }
KyGeVector3d AcDbConstructionLine::getDirection(bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetOutwardDirection(atStart), KyGeVector3d());
}
double AcDbConstructionLine::getTailAngle(bool atStart) { CLINE_QUERY(m_pStraightAxis, GetTailAngle(atStart), 0.0); }
double AcDbConstructionLine::getDistanceToSideLine(const KyGePoint3d& point, bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetDistanceToSideLine(point, atStart), 0.0);
}

bool AcDbConstructionLine::isParallelTo(IVeskEntityCLine* other, bool atStart, bool otherAtStart) {
  MObjPtr<IVeskEntityCLine> held(other, false);  // the reference handed over
  if (!m_pStraightAxis || !other || other->getType() != getType()) return false;
  auto* line = dynamic_cast<AcDbConstructionLine*>(other);
  const CStraightAxis* theirs = line ? line->getStraightAxis() : nullptr;
  return theirs && m_pStraightAxis->IsParallelTo(theirs, atStart, otherAtStart);
}

KyGePoint3d AcDbConstructionLine::getExtensionPoint(bool atStart) {
  CLINE_QUERY(m_pStraightAxis, GetExtensionPoint(atStart), KyGePoint3d());
}
double AcDbConstructionLine::getFreeExtension() { CLINE_QUERY(m_pStraightAxis, GetFreeExtension(), 0.0); }
bool AcDbConstructionLine::setCenter(const KyGePoint3d& center) { CLINE_CHANGE(m_pPolarAxis, SetCenter(center)); }
bool AcDbConstructionLine::setRadius(double radius) { CLINE_CHANGE(m_pPolarAxis, SetRadius(radius)); }
KyGePoint3d AcDbConstructionLine::getCenter() { CLINE_QUERY(m_pPolarAxis, GetCenter(), KyGePoint3d()); }
double AcDbConstructionLine::getRadius() { CLINE_QUERY(m_pPolarAxis, GetRadius(), 0.0); }
bool AcDbConstructionLine::setStartPoint(const KyGePoint3d& point) {
  CLINE_CHANGE(m_pLinearAxis, SetAxisStartPoint(point));
}
bool AcDbConstructionLine::setVector(const KyGeVector3d& vector) {
  CLINE_CHANGE(m_pLinearAxis, SetAxisEndPoint(m_pLinearAxis->GetAxisStartPoint() + vector));
}
bool AcDbConstructionLine::setEndPoint(const KyGePoint3d& point) { CLINE_CHANGE(m_pLinearAxis, SetAxisEndPoint(point)); }
bool AcDbConstructionLine::setPoints(const KyGePoint3d& start, const KyGePoint3d& end) {
  CLINE_CHANGE(m_pLinearAxis, SetAxisPoints(start, end));
}
bool AcDbConstructionLine::setAngles(const KyGePoint3d& startPoint, const KyGePoint3d& endPoint) {
  CLINE_CHANGE(m_pArcAxis, SetAngles(startPoint, endPoint));
}
bool AcDbConstructionLine::setAngles(double start, double end) { CLINE_CHANGE(m_pArcAxis, SetAngles(start, end)); }
bool AcDbConstructionLine::setStartAngle(const KyGePoint3d& point) { CLINE_CHANGE(m_pArcAxis, SetStartAngle(point)); }
bool AcDbConstructionLine::setStartAngle(double angle) { CLINE_CHANGE(m_pArcAxis, SetStartAngle(angle)); }
bool AcDbConstructionLine::setEndAngle(const KyGePoint3d& point) { CLINE_CHANGE(m_pArcAxis, SetEndAngle(point)); }
bool AcDbConstructionLine::setEndAngle(double angle) { CLINE_CHANGE(m_pArcAxis, SetEndAngle(angle)); }
bool AcDbConstructionLine::getAngles(double& start, double& end) {
  if (!has(m_pArcAxis, "(m_pArcAxis)")) return false;
  start = m_pArcAxis->GetStartAngle();
  end = m_pArcAxis->GetEndAngle();
  return true;
}
double AcDbConstructionLine::getStartAngle() { CLINE_QUERY(m_pArcAxis, GetStartAngle(), 0.0); }
double AcDbConstructionLine::getEndAngle() { CLINE_QUERY(m_pArcAxis, GetEndAngle(), 0.0); }
bool AcDbConstructionLine::setMarkerAngle(const KyGePoint3d& point) {
  CLINE_CHANGE(m_pCircAxis, SetMarkerAngle(point));
}
bool AcDbConstructionLine::setMarkerAngle(double angle) { CLINE_CHANGE(m_pCircAxis, SetMarkerAngle(angle)); }
double AcDbConstructionLine::getMarkerAngle() { CLINE_QUERY(m_pCircAxis, GetMarkerAngle(), 0.0); }

CAxis* cLineAxis(IVeskEntityCLine* line) {
  auto* own = dynamic_cast<AcDbConstructionLine*>(line);
  return own ? own->getAxis() : nullptr;
}
