// The range's placement and "range" command, its grips and the "Add range bound" grip, and the
// registration of its class, defaults and property keys.
#include <cmath>
#include <cwchar>

#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyUndoRecord.h"
#include "kyrparser/NamedParserVal.h"
#include "kyui/kyui.h"
#include "module/VeskSymbols.h"
#include "range/KyRange.h"

kyrWorkID gPendingBoundRangeId;

KyGePoint3d footOnLine(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& q) {
  // The line through q at a right angle to a-b, one unit long, met with a-b.
  const double angle = std::atan2(b.y - a.y, b.x - a.x) + M_PI / 2;
  const double ux = std::cos(angle), uy = std::sin(angle);
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double det = dx * (-uy) - dy * (-ux);
  if (std::fabs(det) <= 1e-4) return KyGePoint3d(0, 0, 0);
  const double t = ((q.x - a.x) * (-uy) - (q.y - a.y) * (-ux)) / det;
  return KyGePoint3d(a.x + t * dx, a.y + t * dy, 0.0);
}

namespace {

const wchar_t* rangeLayer() {
  static KyrStringW layer;
  layer = KyGetStringParam(kRangeLayer, KYR_STD_CUSTOM);
  return layer.c_str();
}

void redisplay(IKyRange* range) {
  if (IKyDbObject* db = range ? range->getDbObject() : nullptr) db->update();
}

bool hasAddBound(KyrArray<NamedParserVal>* values) {
  if (!values) return false;
  for (const NamedParserVal& v : *values)
    if (!std::wcscmp(v.m_Name.c_str(), L"AddRangeBound")) return true;
  return false;
}

}  // namespace

// ---- placement ----

HRESULT CKySinkRange::run(CKyRange* range, KyrArray<NamedParserVal>* values) {
  RETERRIF(!range, E_POINTER);
  m_range = static_cast<IKyRange*>(range);
  RETERRIF(!m_range, E_FAIL);
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  RETERRIF(!monitor, E_FAIL);
  KyEntityMonitorParams params;
  params.m_nInt1 |= 0x100;
  monitor->Init(this, params);
  m_pickingObject = m_objectAccepted = m_pickingFirst = m_addingFirst = m_pickingSecond = 0;
  KyPickResult pick;
  kyrWorkIDArray own;

  if (!range->ID().IsNull() && hasAddBound(values)) {
    if (!range->isFirstBoundMissing() && !range->isSecondBoundMissing()) return S_FALSE;
    own.Add(range->ID());
    monitor->SetOwnObjects(own);
    range->setArrowMode(0);
    HRESULT r;
    if (range->isFirstBoundMissing()) {
      m_addingFirst = 1;
      r = monitor->GetInput(LS(15480).c_str(), kyInputPoint, pick);
      m_addingFirst = 0;
    } else {
      m_pickingSecond = 1;
      r = monitor->GetInput(LS(15481).c_str(), kyInputPoint, pick);
      m_pickingSecond = 0;
    }
    range->setArrowMode(1);
    redisplay(range);
    return r;
  }

  m_pickingObject = 1;
  for (;;) {
    if (monitor->GetInput(LS(15479).c_str(), 0x300, pick) != S_OK) return E_ABORT;
    const int kind = pick.m_geometry.geometryType();
    if (kind != kKyrLine && kind != kKyrCircArc) return E_ABORT;
    if (m_objectAccepted) break;
  }
  m_pickingObject = 0;
  double length = 0.0;
  if (pick.m_geometry.geometryType() == kKyrLine)
    length = pick.m_geometry.line()->length();
  else
    length = pick.m_geometry.circArc()->length();
  range->setProperty(L"RodLength", 0, KYRVariant(length));
  range->setRodDirection(m_rodDirection);
  range->setRodPoint(m_pickPoint);
  range->setFirstBound(m_pickPoint);
  range->setSecondBound(m_pickPoint);
  range->setArrowMode(0);
  if (range->ID().IsNull()) {
    const HRESULT added = gpKyObjManager ? gpKyObjManager->addToDocument(range) : E_FAIL;
    if (FAILED(added)) {
      KYR_TRACE_E(added, L"ERRMRET");
      return added;
    }
  }
  redisplay(range);
  own.Add(range->ID());
  monitor->SetOwnObjects(own);

  m_pickingFirst = 1;
  if (monitor->GetInput(LS(15480).c_str(), kyInputPoint, pick) != S_OK) return E_ABORT;
  m_pickingFirst = 0;
  m_pickingSecond = 1;
  const HRESULT second = monitor->GetInput(LS(15481).c_str(), kyInputPoint, pick);
  m_pickingSecond = 0;
  if (second < 0) return E_ABORT;
  if (second == S_FALSE) range->setSecondBound(range->getFirstBound());

  if (KyGetBoolParam(1049, range->getStandard()) && !m_picked.IsNull()) {
    MObjPtr<IKyObject> rod(gpKyObjManager ? gpKyObjManager->getObject(m_picked) : nullptr, false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(rod.p);
    KyGeometryParam link;
    if (host && host->getGeometryParamAtPoint(link, range->getRodPoint()) == S_OK) range->setRodLink(link);
  }
  range->setArrowMode(1);
  redisplay(range);
  return S_OK;
}

void CKySinkRange::ActiveEnt(KyPickResult& pick, bool& accept) {
  if (m_pickingObject) {
    m_picked = pick.m_id;
    m_objectAccepted = 0;
    const KyrEntityGeometry& g = pick.m_geometry;
    if (g.geometryType() == kKyrLine) {
      m_pickPoint = pick.m_point;
      m_rodDirection = (g.line()->endPoint() - g.line()->startPoint());
      m_rodDirection = m_rodDirection.isZeroLength() ? KyGeVector3d::kYAxis : m_rodDirection.normal();
    } else if (g.geometryType() == kKyrCircArc) {
      m_pickPoint = pick.m_point;
      const KyGeVector3d radial = pick.m_point - g.circArc()->center();
      m_rodDirection = radial.isZeroLength() ? KyGeVector3d::kYAxis : radial.perpVector().normal();
    } else {
      m_picked = kyrWorkID();
      accept = false;
      return;
    }
    m_objectAccepted = 1;
    accept = true;
    return;
  }
  if (!m_range) return;
  KyRangeData data;
  m_range->getRangeData(data);
  const KyGePoint3d c = data.rodPoint, q = pick.m_point;
  const KyGeVector3d d = data.rodDirection, p = d.perpVector();
  if (m_pickingFirst) {
    const KyGePoint3d f = footOnLine(c, c + d, q);
    m_range->setRodPoint(f);
    m_range->setFirstBound(q);
    m_range->setSecondBound(f);
  } else if (m_addingFirst) {
    m_range->setFirstBound(footOnLine(c, c + p, q));
  } else if (m_pickingSecond) {
    m_range->setSecondBound(footOnLine(c, c + p, q));
  }
  accept = true;
  redisplay(m_range);
}

HRESULT CKyRange::placeObject(DWORD, KyrArray<NamedParserVal>* values) {
  if (IsCommandBlocked(rangeLayer())) return S_FALSE;
  MObjPtr<IKyObject> record(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyUndoRecord, 0) : nullptr, false);
  MComQIPtr<IKyUndoRecord, &IID_IKyUndoRecord> scope(record.p);
  RETERRIF(!scope, E_FAIL);
  // A new range is not in the drawing yet: the record then covers the document it is added to.
  IKyDbObject* db = getDbObject();
  const HRESULT started = db ? scope->start(db) : scope->begin();
  if (FAILED(started)) return started;
  CKySinkRange sink;
  const HRESULT hr = sink.run(this, values);
  if (FAILED(hr)) scope->cancel(1);
  sink.m_range.Release();
  return hr;
}

void RangeCommand() {
  if (IsCommandBlocked(rangeLayer()) || !gpKyObjManager) return;
  if (gPendingBoundRangeId.IsNull()) {
    for (;;) {
      MObjPtr<IKyObject> made(gpKyObjManager->createObject(CLSID_KyRange, 0), false);
      MComQIPtr<IKyRange, &IID_IKyRange> range(made.p);
      if (!range) return;
      if (FAILED(static_cast<CKyRange*>(range.p)->interactiveEdit(0, nullptr))) return;
    }
  }
  const kyrWorkID id = gPendingBoundRangeId;
  gPendingBoundRangeId = kyrWorkID();
  MObjPtr<IKyObject> opened(gpKyObjManager->getObject(id), false);
  MComQIPtr<IKyRange, &IID_IKyRange> range(opened.p);
  if (!range) return;
  KyrArray<NamedParserVal> values;
  values.Add(NamedParserVal(L"AddRangeBound", ParserVal(1.0)));
  static_cast<CKyRange*>(range.p)->interactiveEdit(1, &values);
}

// ---- grips ----

KyAddRangeBoundPointGripData::KyAddRangeBoundPointGripData(const KyGePoint3d& point, IKyRange* range)
    : KyGripData(point, 0, 7, 0.0, 2, nullptr, LS(59036).c_str(), 0xFFBF00), m_range(range) {}

HRESULT KyAddRangeBoundPointGripData::OnCommand(UINT) {
  if (!m_range) return E_FAIL;
  gPendingBoundRangeId = m_range->ID();
  if (gpKyContext) gpKyContext->runCommand(L"range", true, 0, 0);
  return S_OK;
}

HRESULT CKyRange::getGrips(KyGripDataArray& grips, double viewUnitSize, int32_t gripSize, const KyGeVector3d&, DWORD) {
  grips.Add(new KyGripData(m_rodPoint, 0, 0, 0.0, 0, nullptr, nullptr, 0xFC000000));
  if (!m_firstMissing) grips.Add(new KyGripData(m_firstBound, 1, 0, 0.0, 0, nullptr, nullptr, 0xFC000000));
  if (!m_secondMissing) grips.Add(new KyGripData(m_secondBound, 2, 0, 0.0, 0, nullptr, nullptr, 0xFC000000));
  if (m_firstMissing || m_secondMissing) {
    const KyGeVector3d diagonal = (m_rodDirection + m_rodDirection.perpVector()).normal();
    grips.Add(new KyAddRangeBoundPointGripData(m_rodPoint + diagonal * (4 * viewUnitSize * gripSize), this));
  }
  return S_OK;
}

HRESULT CKyRange::getGripPoints(KyrArray<KyGePoint3d>& points) {
  points.Add(m_rodPoint);
  if (!m_firstMissing) points.Add(m_firstBound);
  if (!m_secondMissing) points.Add(m_secondBound);
  return S_OK;
}

HRESULT CKyRange::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD) {
  kyrIntArray keys;
  for (KyGripData* g : grips)
    if (g && g->m_id >= 0 && g->m_id <= 2 && !dynamic_cast<KyAddRangeBoundPointGripData*>(g)) keys.Add(int32_t(g->m_id));
  if (keys.IsEmpty()) return S_OK;
  return moveGripPointsAt(keys, offset, false);
}

HRESULT CKyRange::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset) {
  return moveGripPointsAt(indices, offset, true);
}

HRESULT CKyRange::moveGripPointsAt(const kyrIntArray& indices, const KyGeVector3d& offset, bool stretch) {
  writeEnabled();
  if (indices.IsEmpty()) return S_OK;
  const KyGeVector3d p = m_rodDirection.perpVector();
  if (!stretch) {
    const int k = indices[0];
    const KyGePoint3d source = k == 0 ? m_rodPoint : (k == 1 ? (m_firstMissing ? m_secondBound : m_firstBound) : m_secondBound);
    const KyGePoint3d P = source + offset;
    const KyGePoint3d f = footOnLine(m_rodPoint, m_rodPoint + p, P);
    if (k == 0) m_rodPoint = f;
    else if (k == 1 && !m_firstMissing) m_firstBound = f;
    else m_secondBound = f;
    const KyGeVector3d w = P - f;
    m_rodPoint += w;
    m_firstBound += w;
    m_secondBound += w;
  } else {
    const KyGePoint3d oldRod = m_rodPoint, oldFirst = m_firstBound, oldSecond = m_secondBound;
    const bool firstPresent = !m_firstMissing, secondPresent = !m_secondMissing;
    moveGripPointsAt(indices, offset, false);
    const KyGePoint3d c = m_rodPoint;
    for (int i = 1; i < int(indices.GetSize()); ++i) {
      const int k = indices[i];
      if (k == 0) {
        m_rodPoint = footOnLine(c, c + p, oldRod + offset);
      } else if (k == 1 && firstPresent) {
        m_firstBound = footOnLine(c, c + p, oldFirst + offset);
      } else if ((k == 1 && secondPresent) || (k == 2 && firstPresent && secondPresent)) {
        m_secondBound = footOnLine(c, c + p, oldSecond + offset);
      }
    }
  }
  if (inDrawing()) {
    if (m_firstMissing) m_firstBound = m_rodPoint;
    if (m_secondMissing) m_secondBound = m_rodPoint;
    updateRangeLength();
  }
  return S_OK;
}

// ---- registration ----

namespace {
void rangeCommand(void*) { RangeCommand(); }
}  // namespace

HRESULT RegisterRangeCommand() {
  if (!gpKyContext) return S_FALSE;
  return gpKyContext->registerCommand(kyrCmd(rangeCommand, L"range", L"KYR_HELP_RANGE_CMD", 0)) == 0 ? S_OK : S_FALSE;
}

void UnregisterRangeCommand() {
  if (gpKyContext) gpKyContext->unregisterCommand(L"range");
}

void RegisterRangeDefaults() {
  if (!gpKyDefParamManager) return;
  gpKyDefParamManager->AddGroup(L"17001", LS(15484).c_str(), 27, 20, -1, 0);
  gpKyDefParamManager->AddParam(kRangeLayer, L"17001", LS(15402).c_str(), 7, KYRVariant(L""), 2, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(kRangeColor, L"17001", LS(15403).c_str(), 5, KYRVariant(int32_t(0xFE000000u)), 2, 1, -1, -1, nullptr);
  gpKyDefParamManager->AddParam(kRangeLineWeight, L"17001", LS(15404).c_str(), 6, KYRVariant(int32_t(-1)), 2, 1, -1, -1, nullptr);
  const struct {
    int32_t id;
    UINT caption, letter;
    double value;
  } sizes[] = {{kRangeArrowSize, 15485, 57769, 3.0}, {kRangePointDiameter, 15486, 57770, 1.5}, {kRangeBoundLength, 15487, 57771, 4.5}};
  for (const auto& s : sizes)
    gpKyDefParamManager->AddParam(s.id, L"17001", LS(s.caption).c_str(), 2, KYRVariant(s.value), 4095, 1, -1, -1, LS(s.letter).c_str());
}

void DeclareRangeProperties() {
  if (!gpKyNativeGate) return;
  for (const wchar_t* key : {L"ArrowSize", L"PointDiameter", L"BoundLength", L"RodLength", L"RangeStep", L"RangeLength"})
    gpKyNativeGate->addClassProperty(IID_IKyRange, key, 2, nullptr, 0, nullptr);
}

HRESULT RegisterRanges() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  kyUiRegisterStrings(kVeskSymbolsModule,
                      {
                          {15484, KyUiText(L"Distribution range", L"Диапазон распределения", L"Rango de distribución")},
                          {15479, KyUiText(L"Select distributed object", L"Укажите распределяемый объект", L"Seleccione el objeto distribuido")},
                          {15480, KyUiText(L"Select point of first bound", L"Укажите точку первой границы", L"Seleccione el punto del primer límite")},
                          {15481, KyUiText(L"Select point of second bound", L"Укажите точку второй границы", L"Seleccione el punto del segundo límite")},
                          {59036, KyUiText(L"Add range bound", L"Добавить границу диапазона", L"Añadir límite de rango")},
                          {59039, KyUiText(L"m", L"м", L"m")},
                      });
  return gpKyObjManager->registerClass(CLSID_KyRange, &CreateAnything<CKyRange>, LS(15484).c_str(), 311, L"Range", 0, kyrModuleToken(0));
}

