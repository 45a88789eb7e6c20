// Placing the rectangle polyline and its dimensions.
#include "KyRectSink.h"

#include <cmath>
#include <string>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyDimensions.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyStyleManager.h"
#include "kyrrt/kyrdebug.h"
#include "kyrcore/kyrtrace.h"

CKyRectSink::~CKyRectSink() {
  if (m_object) m_object->Release();
}

kyrWorkID CKyRectSink::polylineId() const { return m_object ? m_object->ID() : kyrWorkID(); }

HRESULT CKyRectSink::run(const RectSettings& settings) {
  m_settings = settings;
  bool first = true;
  double lastAngle = 0.0;
  KyGePoint3d lastPoint(0, 0, 0);
  HRESULT r = S_OK;
  for (;;) {
    ERRRET2(createNewPolyline());
    calcBasePoint();
    if (!first) {
      const KyGeMatrix3d t = KyGeMatrix3d::translation(lastPoint - m_basePoint);
      m_basePoint = lastPoint;
      const KyGeMatrix3d rot = KyGeMatrix3d::rotation(lastAngle, KyGeVector3d::kZAxis, m_basePoint);
      transform(rot * t);
    }
    if (const HRESULT hr = gpKyObjManager->addToDocument(m_object, nullptr); FAILED(hr)) {
      KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:gpKyObjManager->addToDocument(m_pPolyline) ");
      return hr;
    }
    // An entity that answers its drawing face only once in the drawing takes its properties now.
    if (!m_propertiesSet) m_propertiesSet = applyProperties();
    updateEntity();
    r = selectInsertPoint();
    if (r == S_OK && first && m_settings.rotate) r = selectAngle();
    if (r == S_OK && m_settings.dimensions) createDims();
    lastAngle = currentAngle();
    lastPoint = m_basePoint;
    first = false;
    if (r != S_OK || !m_settings.copy) break;
  }
  if (r != S_OK && m_object) gpKyObjManager->eraseObject(m_object->ID());
  return r;
}

HRESULT CKyRectSink::createNewPolyline() {
  if (m_object) m_object->Release();
  m_object = nullptr;
  m_pPolyline = nullptr;
  if (gpKyObjManager) m_object = gpKyObjManager->createObject(IID_IKyPolyline, 0);
  void* face = nullptr;
  if (m_object && SUCCEEDED(m_object->QueryInterface(IID_IKyPolyline, &face)) && face) {
    m_pPolyline = static_cast<IKyPolyline*>(face);
    m_object->Release();  // the face counts on the object's reference
  }
  if (!KYR_ASSERT(m_pPolyline)) {
    if (m_object) m_object->Release();
    m_object = nullptr;
    return E_FAIL;
  }
  const double w = m_settings.width, h = m_settings.height;
  m_outline.reset();
  const KyGePoint3d vertices[4] = {{0, 0, 0}, {0, h, 0}, {w, h, 0}, {w, 0, 0}};
  for (const KyGePoint3d& p : vertices) m_outline.addVertex(p, 0.0, 0.0, 0.0, nullptr, gDefPolTol);
  m_outline.setClosed(true);
  // A rectangle without width or height has no outline to place.
  if (m_outline.numVerts() != 4 || !std::isfinite(w) || !std::isfinite(h)) return E_INVALIDARG;
  if (const HRESULT hr = m_pPolyline->set(m_outline); FAILED(hr)) return hr;
  m_propertiesSet = applyProperties();
  return S_OK;
}

bool CKyRectSink::applyProperties() {
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(m_object);
  if (db) {
    if (gpKyStyleManager) db->setScale(gpKyStyleManager->getDrawingScale(true));
    db->setLayer(KyGetStringParam(kParamLayer, KYR_STD_CUSTOM));
    db->setColor(DWORD(KyGetIntParam(kParamColour, KYR_STD_CUSTOM)));
    db->setLineWeight(KyGetIntParam(kParamLineWeight, KYR_STD_CUSTOM));
  }
  return bool(db);
}

void CKyRectSink::calcBasePoint() {
  const KyGePoint3d p0 = m_outline.getPointAt(0), p1 = m_outline.getPointAt(1);
  const KyGePoint3d p2 = m_outline.getPointAt(2), p3 = m_outline.getPointAt(3);
  const KyGePoint3d centre = p0 + (p2 - p0) / 2.0;
  KyGeVector3d hx = (p3 - p0) / 2.0;
  KyGeVector3d hy = (p1 - p0) / 2.0;
  const int32_t i = m_settings.basePoint;
  if (i == 0 || i == 3 || i == 4) hy = KyGeVector3d(0, 0, 0);
  if (i == 0 || i == 1 || i == 2) hx = KyGeVector3d(0, 0, 0);
  if (i == 1 || i == 5 || i == 8) hy = -hy;
  if (i == 3 || i == 5 || i == 6) hx = -hx;
  m_basePoint = centre + hx + hy;
}

double CKyRectSink::currentAngle() const {
  const KyGeVector3d side = m_outline.getPointAt(3) - m_outline.getPointAt(0);
  return KyGeVector3d::kXAxis.angleTo(side, KyGeVector3d::kZAxis);
}

void CKyRectSink::transform(const KyGeMatrix3d& m) { m_outline.transformBy(m); }

void CKyRectSink::updateEntity() {
  if (!m_pPolyline) return;
  m_pPolyline->set(m_outline);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(m_object);
  if (db) db->refresh();
}

void CKyRectSink::OnSample(const KyGePoint3d& cursor) {
  const KyGeVector3d v = cursor - m_basePoint;
  KyGeMatrix3d t;
  if (m_mode == 0) {
    if (!v.isZeroLength(g_veskTol)) {
      t = KyGeMatrix3d::translation(v);
      m_basePoint = cursor;
    }
  } else if (!v.isZeroLength(g_veskTol)) {
    const double angle = KyGeVector3d::kXAxis.angleTo(v, KyGeVector3d::kZAxis) - currentAngle();
    t = KyGeMatrix3d::rotation(angle, KyGeVector3d::kZAxis, m_basePoint);
  }
  transform(t);
  updateEntity();
}

void CKyRectSink::ActiveEnt(KyPickResult& pick, bool&) { OnSample(pick.m_point); }

bool CKyRectSink::IsIntegerText(const wchar_t* text) {
  for (; text && *text; ++text)
    if (!((*text >= L'0' && *text <= L'9') || *text == L'-')) return false;
  return true;
}

bool CKyRectSink::OnInput(DWORD, const wchar_t* text) { return !(m_mode == 1 && IsIntegerText(text)); }

IEntityMonitor* CKyRectSink::startMonitor() {
  IEntityMonitor* monitor = gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr;
  if (!monitor) return nullptr;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  params.m_bFlag2 = 0;
  monitor->Init(this, params);
  kyrWorkIDArray ids;
  ids.Add(polylineId());
  monitor->SetOwnObjects(ids);
  return monitor;
}

HRESULT CKyRectSink::selectInsertPoint() {
  MObjPtr<IEntityMonitor> pM(startMonitor(), false);
  if (!pM) return E_FAIL;
  m_mode = 0;
  KyPickResult ent;
  // Text typed here (a number too) is no insertion point: the sink's check keeps the prompt going.
  const HRESULT r = pM->GetEntity(LS(IDS_PROMPT_SELECTINSERTPOINT), kKyrPoint, ent);
  if (r < 0) KYR_TRACE_E(r, L"ERRRET2 vovor, expr:pM->GetEntity(LS(IDS_PROMPT_SELECTINSERTPOINT), kKyrPoint, ent) ");
  return r;
}

HRESULT CKyRectSink::selectAngle() {
  MObjPtr<IEntityMonitor> pM(startMonitor(), false);
  if (!pM) return E_FAIL;
  pM->SetCommands(160, L"");
  m_mode = 1;
  KyPickResult ent;
  const HRESULT r = pM->GetEntity(LS(IDS_PROMPT_SELECTANGLE), kKyrPoint, ent);
  if (r < 0) {
    KYR_TRACE_E(r, L"ERRRET2 vovor, expr:pM->GetEntity(LS(IDS_PROMPT_SELECTANGLE), kKyrPoint, ent) ");
    return r;
  }
  if (r != KYR_S_KEYWORD) return r;
  int id = -1;
  std::wstring text;
  pM->GetCommand(id, &text);
  const double degrees = VeskParseInt(text.c_str());
  transform(KyGeMatrix3d::rotation(degrees * M_PI / 180.0 - currentAngle(), KyGeVector3d::kZAxis, m_basePoint));
  updateEntity();
  return S_OK;
}

HRESULT CKyRectSink::createDims() {
  KyGePoint3d vrt[4];
  for (int i = 0; i < 4; ++i) vrt[i] = m_outline.getPointAt(i);
  ERRRET2(createDim(vrt[0], vrt[3], vrt[0] - vrt[1]));
  ERRRET2(createDim(vrt[0], vrt[1], vrt[1] - vrt[2]));
  return S_OK;
}

HRESULT CKyRectSink::createDim(const KyGePoint3d& a, const KyGePoint3d& b, KyGeVector3d offset) {
  MObjPtr<IKyObject> dim(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyLinearDimension, 0) : nullptr, false);
  void* face = nullptr;
  if (dim && FAILED(dim->QueryInterface(IID_IKyLinearDimension, &face))) face = nullptr;
  if (face) dim->Release();  // the face counts on the holder's reference
  IKyLinearDimension* pDim = static_cast<IKyLinearDimension*>(face);
  if (!KYR_ASSERT(pDim)) return E_FAIL;  // the holder releases the object unadded
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> pDbEntity(m_object);
  if (!KYR_ASSERT(pDbEntity)) return E_FAIL;

  pDim->setDefPoint(0, a);
  pDim->setDefPoint(1, b);
  pDim->setDirection(b - a);
  offset.normalize();
  pDim->setDimLinePoint(a + offset * (10.0 * pDbEntity->getScale()));
  KyrArray<KyGeometryParam> refs;
  KyGeometryParam atA, atB;
  pDbEntity->getGeometryParamAtPoint(atA, a);
  pDbEntity->getGeometryParamAtPoint(atB, b);
  refs.Add(atA);
  refs.Add(atB);
  pDim->attach(refs, true);
  // The kind value is the caller's own mark on the dimension.
  void* common = nullptr;
  if (SUCCEEDED(dim->QueryInterface(IID_IKyDimension, &common)) && common) {
    static_cast<IKyDimension*>(common)->setToleranceKind(4);
    dim->Release();
  }
  const HRESULT hr = gpKyObjManager->addToDocument(dim);
  if (FAILED(hr)) KYR_TRACE_E(hr, L"ERRRET2 vovor, expr:gpKyObjManager->addToDocument(pDim) ");
  return hr;
}
