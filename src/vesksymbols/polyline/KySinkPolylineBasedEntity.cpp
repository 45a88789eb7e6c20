// The placement sink: creating or re-placing the symbol, its first point or source object, the
// keyword and cursor callbacks and the distance prompt with its live dimension.
#include "KySinkPolylineBasedEntity.h"

#include <cmath>
#include <cwchar>

#include "kyrnctl/IKyDimensions.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyMagnetTrajectory.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

constexpr DWORD kInputFlags = 128;
constexpr DWORD kPickPoint = 1;
constexpr DWORD kPickObject = 0x1201;
constexpr DWORD kDistanceFlags = 0x286;

}  // namespace

std::wstring KyKeywordEntry(UINT resource, int id) {
  wchar_t buffer[160];
  std::swprintf(buffer, 160, LS(resource).c_str(), id);
  return buffer;
}

std::wstring KyKeywordHeader(int a, int b) {
  wchar_t buffer[40];
  std::swprintf(buffer, 40, L"%d;%d;%d", 2, a, b);
  return buffer;
}

CKySinkPolylineBasedEntity::~CKySinkPolylineBasedEntity() { erasePreview(); }

HRESULT CKySinkPolylineBasedEntity::OnStart(IKyPolylineBasedEntity* symbol) {
  if (symbol) symbol->Release();
  return S_OK;
}

HRESULT CKySinkPolylineBasedEntity::OnFinish(IKyPolylineBasedEntity* symbol) {
  if (symbol) symbol->Release();
  return S_OK;
}

void CKySinkPolylineBasedEntity::changed() {
  if (!m_symbol) return;
  m_symbol->writeEnabled();
}

HRESULT CKySinkPolylineBasedEntity::sendKeywords(const std::wstring& list, DWORD flags) {
  const HRESULT hr = m_monitor->SetCommands(flags, list.c_str());
  if (FAILED(hr)) KYR_TRACE_E(hr, L"ERRMRET(0x%x)");
  return hr;
}

HRESULT CKySinkPolylineBasedEntity::Create(IKyPolylineBasedEntity** out, REFCLSID classId) {
  RETERRIF(!out, E_POINTER);
  *out = nullptr;
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(classId, 0) : nullptr, false);
  MComQIPtr<IKyPolylineBasedEntity, &IID_IKyPolylineBasedEntity> symbol(object.p);
  RETERRIF(!symbol, E_FAIL);
  m_symbol = MObjPtr<IKyPolylineBasedEntity>(symbol.p);
  const HRESULT hr = RunPlacement();
  if (FAILED(hr)) {
    if (!m_symbol->ID().IsNull()) gpKyObjManager->eraseObject(m_symbol->ID());
    return hr;
  }
  if (hr != S_OK) return S_OK;
  *out = m_symbol.p;
  (*out)->AddRef();
  return S_OK;
}

HRESULT CKySinkPolylineBasedEntity::Replace(IKyPolylineBasedEntity* symbol, int options) {
  RETERRIF(!symbol, E_FAIL);
  m_symbol = MObjPtr<IKyPolylineBasedEntity>(symbol);
  m_symbol->writeEnabled();
  m_symbol->polyline().reset();
  m_options = options;
  m_replacing = true;
  return RunPlacement();
}

HRESULT CKySinkPolylineBasedEntity::RunPlacement() {
  RETERRIF(!m_symbol, E_FAIL);
  if (!m_replacing || m_symbol->ID().IsNull()) {
    ERRRET2(gpKyObjManager->addToDocument(m_symbol.p, nullptr));
  }
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  RETERRIF(!m_monitor, E_FAIL);
  KyEntityMonitorParams params;
  params.m_bFlag2 = 0;
  m_monitor->Init(this, params);
  m_state = 1;
  m_polylineChosen = m_fromPolyline = m_magnetChosen = m_fromCircle = false;
  m_symbol->AddRef();
  const HRESULT started = OnStart(m_symbol.p);
  if (started < 0) return started;
  const HRESULT first = askFirst();
  if (first != S_OK) return first;
  kyrWorkIDArray own;
  own.Add(m_symbol->ID());
  m_monitor->SetOwnObjects(own);
  m_lineMode = true;
  m_arcStage = 1;
  m_arcMethod = 0;
  if (m_fromPolyline || m_fromCircle) {
    m_symbol->AddRef();
    return OnFinish(m_symbol.p);
  }
  return drawContour();
}

HRESULT CKySinkPolylineBasedEntity::askFirst() {
  for (;;) {
    ERRRET2(sendKeywords(KyKeywordHeader(-1, -1) + KyKeywordEntry(15466, kySinkPolyline) + KyKeywordEntry(57768, kySinkMagnet),
                         kInputFlags));
    m_magnetChosen = m_polylineChosen = false;
    KyPickResult pick;
    const HRESULT hr = m_monitor->GetInput(LS(15363).c_str(), kPickPoint, pick);
    if (hr == S_OK) break;
    if (hr != KYR_S_KEYWORD) return E_ABORT;
    int id = -1;
    std::wstring text;
    m_monitor->GetCommand(id, &text);
    if (id >= 0) OnContextMenuCommand(DWORD(id), text.c_str());
    if (m_magnetChosen) {
      m_magnetTrace.reset();
      if (MagnetSelectTrajectory(m_magnetTrace, false) == S_OK) break;
      continue;
    }
    if (!m_polylineChosen) continue;
    m_state = 2;
    bool picked = false;
    while (!picked) {
      KyPickResult object;
      const HRESULT got = m_monitor->GetInput(LS(15369).c_str(), kPickObject, object);
      if (got != S_OK) return E_ABORT;
      MObjPtr<IKyObject> source(gpKyObjManager->getObject(m_hovered), false);
      MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(source.p);
      MComQIPtr<IKyCircle, &IID_IKyCircle> circle(source.p);
      if (pline) m_fromPolyline = picked = true;
      if (!pline && circle) m_fromCircle = picked = true;
    }
    break;
  }
  kyrPline3d& path = m_symbol->polyline();
  m_symbol->writeEnabled();
  path.reset();
  if (m_fromPolyline || m_fromCircle) {
    MObjPtr<IKyObject> source(gpKyObjManager->getObject(m_hovered), false);
    MComQIPtr<IKyPolyline, &IID_IKyPolyline> pline(source.p);
    MComQIPtr<IKyCircle, &IID_IKyCircle> circle(source.p);
    KyGeCircArc3d c;
    if (pline) pline->get(path);
    if (!pline && circle && SUCCEEDED(circle->get(c))) path = CKyPolylineBasedEntity::circlePath(c);
    gpKyObjManager->unhighlightObject(m_hovered);
    m_symbol->setBaseObject(m_hovered);
  } else if (m_magnetChosen && m_magnetTrace.numVerts() > 0) {
    path = m_magnetTrace;
    m_fromPolyline = true;
  } else {
    path.addVertexAt(0, m_cursor);
    path.addVertexAt(1, m_cursor + KyGeVector3d(0.001, 0, 0));
    path.setNormalAt(0, KyGeVector3d::kZAxis);
    path.setNormalAt(1, KyGeVector3d::kZAxis);
  }
  changed();
  return S_OK;
}

bool CKySinkPolylineBasedEntity::OnContextMenuCommand(DWORD id, const wchar_t* text) {
  if (!text || !*text) return true;
  m_lastKeyword = int(id);
  switch (int(id)) {
    case kySinkPolyline:
      m_polylineChosen = true;
      break;
    case kySinkMagnet:
      m_magnetChosen = true;
      break;
    case kySinkByTangent:
      m_arcMethod = 0;
      m_arcStage = 2;
      break;
    case kySinkByThreePoints: {
      m_arcMethod = 1;
      m_arcStage = 1;
      if (!m_symbol) break;
      kyrPline3d& path = m_symbol->polyline();
      const int n = path.numVerts();
      if (n >= 1) path.setBulgeAt(n - 1, 0.0);
      if (n >= 2) path.setBulgeAt(n - 2, 0.0);
      changed();
      break;
    }
    default:
      break;
  }
  return false;
}

void CKySinkPolylineBasedEntity::ActiveEnt(KyPickResult& pick, bool& accept) {
  if (m_state == 2 && !m_hovered.IsNull() && gpKyObjManager) gpKyObjManager->unhighlightObject(m_hovered);
  m_hovered = pick.m_id;
  m_cursor = pick.m_point;
  if (m_state == 2) {
    accept = false;
    MObjPtr<IKyObject> source(gpKyObjManager && !m_hovered.IsNull() ? gpKyObjManager->getObject(m_hovered) : nullptr, false);
    if (source && (source->isKindOf(IID_IKyPolyline) || source->isKindOf(IID_IKyCircle))) {
      accept = true;
      gpKyObjManager->highlightObject(m_hovered, 0xFF00);
    }
  } else if (m_state == 3) {
    followCursor(m_cursor);
  }
  MComQIPtr<IKyLinearDimension, &IID_IKyLinearDimension> dim(m_distanceDim.p);
  if (!dim) return;
  const KyGeVector3d along = m_cursor - m_distanceFrom;
  if (along.isZeroLength()) return;
  dim->setDefPoint(1, m_cursor);
  dim->setDirection(along.normal());
  MComQIPtr<IKyDimension, &IID_IKyDimension> common(m_distanceDim.p);
  const double lift = common ? common->getDimensionScale() * 2.5 : 2.5;
  dim->setDimLinePoint(m_distanceFrom + KyGeVector3d(-along.y, along.x, 0).normal() * lift);
}

HRESULT CKySinkPolylineBasedEntity::AskDistance(const wchar_t* caption, double defaultValue, double& value) {
  RETERRIF(!m_monitor, E_FAIL);
  wchar_t prompt[512];
  std::swprintf(prompt, 512, L"%ls <%.2lf>", caption ? caption : L"", defaultValue);
  const double scale = gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0;
  for (;;) {
    ERRRET2(m_monitor->SetCommands(kDistanceFlags, nullptr));
    KyPickResult first;
    HRESULT hr = m_monitor->GetInput(prompt, kPickPoint, first);
    if (hr < 0) return hr;
    if (hr == S_FALSE) {
      value = defaultValue;
      return S_OK;
    }
    if (hr == KYR_S_KEYWORD) {
      int id = -1;
      std::wstring text;
      m_monitor->GetCommand(id, &text);
      if (KyReadNumber(text, value)) return S_OK;
      continue;
    }
    if (hr != S_OK) continue;
    ERRRET2(m_monitor->SetCommands(kInputFlags, nullptr));
    m_distanceFrom = first.m_point;
    m_distanceDim = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyLinearDimension, 0), false);
    MComQIPtr<IKyLinearDimension, &IID_IKyLinearDimension> dim(m_distanceDim.p);
    if (dim) {
      dim->setDefPoint(0, m_distanceFrom);
      dim->setDefPoint(1, m_distanceFrom);
      dim->setDirection(KyGeVector3d::kXAxis);
      dim->setDimLinePoint(m_distanceFrom);
      MComQIPtr<IKyDimension, &IID_IKyDimension> common(m_distanceDim.p);
      if (common) common->setDimensionScale(scale);
      ERRRET2(gpKyObjManager->addToDocument(m_distanceDim.p, nullptr));
    }
    kyrWorkIDArray own;
    if (m_symbol) own.Add(m_symbol->ID());
    if (m_distanceDim) own.Add(m_distanceDim->ID());
    m_monitor->SetOwnObjects(own);
    KyPickResult second;
    m_monitor->SetBasePoint(m_distanceFrom);
    hr = m_monitor->GetInput(prompt, kPickPoint, second);
    MComQIPtr<IKyDimension, &IID_IKyDimension> common(m_distanceDim.p);
    const int precision = common ? common->getPrecision() : -1;
    if (m_distanceDim && !m_distanceDim->ID().IsNull()) gpKyObjManager->eraseObject(m_distanceDim->ID());
    m_distanceDim = MObjPtr<IKyObject>();
    if (hr < 0) return hr;
    if (hr == S_OK) {
      const double dx = second.m_point.x - m_distanceFrom.x, dy = second.m_point.y - m_distanceFrom.y;
      value = std::sqrt(dx * dx + dy * dy) / (scale > 0 ? scale : 1.0);
      if (precision >= 0) {
        const double f = std::pow(10.0, precision);
        value = std::floor(value * f + 0.5) / f;
      }
      return S_OK;
    }
    if (hr == S_FALSE) {
      value = defaultValue;
      return S_OK;
    }
  }
}
