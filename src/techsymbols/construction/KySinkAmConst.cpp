// The construction sinks of axis-parallel lines, crosses and lines through a base point.
#include "construction/KySinkAmConst.h"

#include <cmath>

#include "frame/TsModule.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr int kInsertionPoint = 40;
constexpr int kSecondPoint = 34;
constexpr int kRayMenu = 41;
constexpr int kQuadrantMenu = 42;
}  // namespace

KyConstSettings KyConstSettings::read() {
  KyConstSettings s;
  s.layer = KyGetStringParam(6239, KYR_STD_CUSTOM);
  s.colour = KyGetIntParam(6240, KYR_STD_CUSTOM);
  s.ray = KyGetBoolParam(6241, KYR_STD_CUSTOM);
  s.weight = KyGetIntParam(6242, KYR_STD_CUSTOM);
  return s;
}

MObjPtr<IKyConstructionService> CreateConstructionService() {
  MObjPtr<IKyConstructionService> service;
  if (!gpKyObjManager) return service;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_KyConstructionService, 0), false);
  void* face = nullptr;
  if (object && SUCCEEDED(object->QueryInterface(IID_IKyConstructionService, &face)) && face)
    service = MObjPtr<IKyConstructionService>(static_cast<IKyConstructionService*>(face), false);
  return service;
}

CKySinkAmConstBase::CKySinkAmConstBase() : m_service(CreateConstructionService()) {}

CKySinkAmConstBase::~CKySinkAmConstBase() {
  m_monitor.Release();
  m_service.Release();
}

void CKySinkAmConstBase::ActiveEnt(KyPickResult& pick, bool& /*accept*/) { PlaceLine(pick); }

HRESULT CKySinkAmConstBase::startMonitor(bool attach, bool selecting) {
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!m_monitor) return E_FAIL;
  KyEntityMonitorParams params;
  params.m_bFlag1 = selecting ? 1 : 0;
  if (!m_service) return E_UNEXPECTED;
  m_monitor->Init(attach ? this : nullptr, params);
  return S_OK;
}

void CKySinkAmConstBase::ignore(const kyrWorkID* ids, int count) {
  kyrWorkIDArray list;
  for (int i = 0; i < count; ++i) list.Add(ids[i]);
  if (m_monitor) m_monitor->SetIgnoredEntities(list);
}

HRESULT CKySinkAmConstBase::placePreview(kyrWorkID& preview, const KyGePoint3d& base, const KyGeVector3d& dir) {
  if (!m_service) return E_UNEXPECTED;
  if (!preview.IsNull()) return m_service->UpdateLine(preview, base, dir);
  const KyConstSettings s = KyConstSettings::read();
  const HRESULT hr = m_service->CreateLine(preview, base, dir, s.ray, s.layer.c_str(), s.colour, s.weight);
  if (SUCCEEDED(hr)) ignore(&preview, 1);
  return hr;
}

void CKySinkAmConstBase::erasePreviews(kyrWorkID* ids, int count) {
  for (int i = 0; i < count; ++i) {
    if (!ids[i].IsNull() && m_service) m_service->Erase(ids[i]);
    ids[i].SetNull();
  }
}

HRESULT CKySinkAmConstBase::pointLoop(int menu, kyrWorkID* previews, int count) {
  HRESULT result = S_OK;
  for (;;) {
    for (int i = 0; i < count; ++i) previews[i].SetNull();
    KyPickResult input;
    // The ray keywords only mean something while construction lines are rays.
    if (KyConstSettings::read().ray) m_monitor->SetCommands(0, LoadModuleString(menu).c_str());
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kInsertionPoint).c_str(), kyInputPoint, input);
    if (r == KYR_S_KEYWORD && RouteKeyword(m_monitor.p, this)) {
      // The preview takes the changed direction at once.
      erasePreviews(previews, count);
      continue;
    }
    if (r != S_OK || input.m_geometry.geometryType() != kKyrPoint) {
      result = E_FAIL;
      break;
    }
    result = PlaceLine(input);
    if (FAILED(result)) break;
  }
  erasePreviews(previews, count);
  return result;
}

bool RouteKeyword(IEntityMonitor* monitor, IUniEntMonitorSink* sink) {
  int id = -1;
  std::wstring text;
  if (!monitor || FAILED(monitor->GetCommand(id, &text)) || id < 0) return false;
  sink->OnContextMenuCommand(DWORD(id), text.c_str());
  return true;
}

// ---- axis-parallel lines ----

HRESULT CKySinkAmConstHor::Run(int mode) {
  m_mode = mode;
  if (const HRESULT hr = startMonitor(true); FAILED(hr)) return hr;
  m_reversed = false;
  return pointLoop(kRayMenu, &m_preview, 1);
}

bool CKySinkAmConstHor::OnContextMenuCommand(DWORD id, const wchar_t* /*text*/) {
  if (id != 1) return false;
  m_reversed = !m_reversed;
  return true;
}

HRESULT CKySinkAmConstHor::PlaceLine(const KyPickResult& pick) {
  const double s = m_reversed ? -1.0 : 1.0;
  const KyGeVector3d dir(m_mode == 0 ? s : 0.0, m_mode == 1 ? s : 0.0, m_mode == 2 ? s : 0.0);
  return placePreview(m_preview, pick.m_point, dir);
}

// ---- crosses ----

HRESULT CKySinkAmConstCrs::Run() {
  m_quadrant = 0;
  if (const HRESULT hr = startMonitor(true); FAILED(hr)) return hr;
  return pointLoop(kQuadrantMenu, m_preview, 2);
}

bool CKySinkAmConstCrs::OnContextMenuCommand(DWORD id, const wchar_t* /*text*/) {
  if (id < 1 || id > 4) return false;
  m_quadrant = int(id) - 1;
  return true;
}

HRESULT CKySinkAmConstCrs::PlaceLine(const KyPickResult& pick) {
  static const KyGeVector3d kDirections[5] = {KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0),
                                              KyGeVector3d(0, -1, 0), KyGeVector3d(1, 0, 0)};
  if (!m_service) return E_UNEXPECTED;
  const KyGeVector3d& first = kDirections[m_quadrant];
  const KyGeVector3d& second = kDirections[m_quadrant + 1];
  if (m_preview[0].IsNull()) {
    const KyConstSettings s = KyConstSettings::read();
    m_service->CreateLine(m_preview[0], pick.m_point, first, s.ray, s.layer.c_str(), s.colour, s.weight);
    const HRESULT hr = m_service->CreateLine(m_preview[1], pick.m_point, second, s.ray, s.layer.c_str(), s.colour, s.weight);
    if (SUCCEEDED(hr)) ignore(m_preview, 2);
    return hr;
  }
  m_service->UpdateLine(m_preview[0], pick.m_point, first);
  return m_service->UpdateLine(m_preview[1], pick.m_point, second);
}

// ---- lines and rays through a base point ----

HRESULT CKySinkAmConstThrough::Run() {
  if (const HRESULT hr = startMonitor(false); FAILED(hr)) return hr;
  KyPickResult base;
  if (m_monitor->GetEntity(LoadModuleString(kInsertionPoint).c_str(), kyInputPoint, base) != S_OK ||
      base.m_geometry.geometryType() != kKyrPoint)
    return E_FAIL;
  m_base = base.m_point;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 0;
  m_monitor->Init(this, params);
  m_monitor->SetBasePoint(m_base);
  HRESULT result = S_OK;
  for (;;) {
    KyPickResult input;
    input.m_geometry = base.m_geometry;
    if (m_monitor->GetEntity(LoadModuleString(kSecondPoint).c_str(), kyInputPoint, input) != S_OK ||
        input.m_geometry.geometryType() != kKyrPoint) {
      result = E_FAIL;
      break;
    }
    // A point on the base point gives no direction: it is passed over.
    if (input.m_point.isEqualTo(m_base)) continue;
    result = PlaceLine(input);
    if (FAILED(result)) break;
    m_preview.SetNull();
  }
  erasePreviews(&m_preview, 1);
  return result;
}

HRESULT CKySinkAmConstThrough::PlaceLine(const KyPickResult& pick) {
  if (pick.m_point.isEqualTo(m_base)) return S_FALSE;
  if (!m_service) return E_UNEXPECTED;
  const KyGeVector3d dir = pick.m_point - m_base;
  if (!m_preview.IsNull()) return m_service->UpdateLine(m_preview, m_base, dir);
  const KyConstSettings s = KyConstSettings::read();
  const HRESULT hr = m_service->CreateLine(m_preview, m_base, dir, m_rays, s.layer.c_str(), s.colour, s.weight);
  if (SUCCEEDED(hr)) ignore(&m_preview, 1);
  return hr;
}

// ---- construction circles ----

HRESULT CreateConstructionCircle(const KyGePoint3d& centre, double radius) {
  if (!gpKyObjManager) return E_UNEXPECTED;
  if (!std::isfinite(radius) || !(radius > 0) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return E_INVALIDARG;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyNativeCircle, 0), false);
  if (!object) return E_FAIL;
  void* face = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyNativeCircle, &face)) || !face) return E_NOINTERFACE;
  const HRESULT set = static_cast<IKyCircle*>(face)->set(centre, radius);
  object->Release();  // the reference the face took
  if (FAILED(set)) return set;
  if (const HRESULT hr = gpKyObjManager->addToDocument(object.p, nullptr); FAILED(hr)) return hr;
  ApplyConstructionAppearance(object.p);
  return S_OK;
}

void ApplyConstructionAppearance(IKyObject* object) {
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> attributes(object);
  if (!attributes) return;
  const KyConstSettings s = KyConstSettings::read();
  attributes->setLayer(s.layer.c_str());
  attributes->setColor(DWORD(s.colour));
  if (s.weight != 0) attributes->setLineWeight(s.weight);
}
