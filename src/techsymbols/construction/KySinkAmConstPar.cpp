// The construction sinks of lines parallel and perpendicular to a selected line.
#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "geometry/KyPointFunctions.h"
#include "kytyp/IKyContext.h"

namespace {
constexpr int kInsertionPoint = 40;
constexpr int kRayMenu = 41;
constexpr int kSelectLine = 40084;
constexpr int kPointOrDistances = 40139;
constexpr int kOffsetSide = 40142;
constexpr int kIncorrectInput = 40241;

void incorrectInput() {
  if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(kIncorrectInput).c_str(), kyMsgPlain);
}

KyGePoint3d foot(const KyGePoint3d& reference, const KyGeVector3d& direction, const KyGePoint3d& p) {
  KyGePoint3d f;
  return dropPerpendicular2d(f, reference, reference + direction, p);
}
}  // namespace

HRESULT CKySinkAmConstBase::selectLine(KyGePoint3d& at, KyGeVector3d& direction) {
  KyPickResult pick;
  if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSelectLine).c_str(), kyInputAny, pick); r != S_OK) return r;
  at = pick.m_point;
  if (pick.m_geometry.geometryType() == kKyrLine) {
    const KyGeLineSeg3d* seg = pick.m_geometry.line();
    direction = seg->endPoint() - seg->startPoint();
    if (direction.length() > 0) return S_OK;
  }
  KyGePoint3d base;
  bool ray = false;
  if (SUCCEEDED(m_service->GetLine(pick.m_id, base, direction, ray))) return S_OK;
  incorrectInput();
  return S_FALSE;
}

// ---- parallels ----

HRESULT CKySinkAmConstPar::Run() {
  if (const HRESULT hr = startMonitor(false, true); FAILED(hr)) return hr;
  HRESULT result = S_OK;
  for (;;) {
    KyEntityMonitorParams params;
    params.m_bFlag1 = 1;
    m_monitor->Init(nullptr, params);
    m_monitor->SetIgnoredEntities(kyrWorkIDArray());
    const HRESULT selected = selectLine(m_reference, m_direction);
    if (selected == S_FALSE) continue;
    if (selected != S_OK) return selected;
    if (!m_orientation) m_direction = -m_direction;
    params.m_bFlag1 = 0;
    m_monitor->Init(this, params);
    const bool rays = KyConstSettings::read().ray;
    m_monitor->SetCommands(0x280, rays ? LoadModuleString(kRayMenu).c_str() : nullptr);
    KyPickResult input;
    HRESULT r = m_monitor->GetEntity(LoadModuleString(kPointOrDistances).c_str(), kyInputPoint, input);
    while (r == KYR_S_KEYWORD && RouteKeyword(m_monitor.p, this)) {
      erasePreviews(&m_preview, 1);
      r = m_monitor->GetEntity(LoadModuleString(kPointOrDistances).c_str(), kyInputPoint, input);
    }
    if (r == KYR_S_KEYWORD) {
      int command = 0;
      std::wstring text;
      m_monitor->GetCommand(command, &text);
      std::vector<double> distances;
      erasePreviews(&m_preview, 1);
      if (!ParseNumberList(text.c_str(), distances)) {
        incorrectInput();
        continue;
      }
      m_monitor->Init(nullptr, params);
      m_monitor->SetCommands(0x20, L"");
      KyPickResult side;
      side.m_geometry = KyrEntityGeometry(m_reference);
      if (m_monitor->GetEntity(LoadModuleString(kOffsetSide).c_str(), kyInputPoint, side) != S_OK ||
          side.m_geometry.geometryType() != kKyrPoint)
        return r;
      const KyGePoint3d f = foot(m_reference, m_direction, side.m_point);
      KyGeVector3d toSide = side.m_point - f;
      // A side point on the line gives no side: nothing is placed.
      if (toSide.length() <= 1e-12) continue;
      toSide = toSide.normal();
      const double factor = m_mode == 1 ? 0.5 : 1.0;
      const KyConstSettings s = KyConstSettings::read();
      for (double d : distances) {
        kyrWorkID made;
        m_service->CreateLine(made, m_reference + toSide * (d * factor), m_direction, s.ray, s.layer.c_str(), s.colour, s.weight);
      }
      continue;
    }
    if (r != S_OK) {
      result = E_FAIL;
      break;
    }
    if (input.m_geometry.geometryType() != kKyrPoint) break;
    PlaceLine(input);
    if (m_mode == 1) {
      const KyGePoint3d f = foot(m_reference, m_direction, input.m_point);
      result = m_service->UpdateLine(m_preview, KyGePoint3d((f.x + input.m_point.x) / 2, (f.y + input.m_point.y) / 2,
                                                            (f.z + input.m_point.z) / 2),
                                     m_direction);
      if (FAILED(result)) break;
    }
    m_preview.SetNull();
  }
  if (FAILED(result)) erasePreviews(&m_preview, 1);
  return result;
}

bool CKySinkAmConstPar::OnContextMenuCommand(DWORD id, const wchar_t* /*text*/) {
  if (id != 1) return false;
  m_direction = -m_direction;
  m_orientation = !m_orientation;
  return true;
}

HRESULT CKySinkAmConstPar::PlaceLine(const KyPickResult& pick) { return placePreview(m_preview, pick.m_point, m_direction); }

// ---- perpendiculars ----

HRESULT CKySinkAmConstLot::Run() {
  if (const HRESULT hr = startMonitor(false, true); FAILED(hr)) return hr;
  for (;;) {
    const HRESULT selected = selectLine(m_reference, m_direction);
    if (selected == S_OK) break;
    if (selected != S_FALSE) return selected;
  }
  HRESULT result = S_OK;
  for (;;) {
    m_preview.SetNull();
    KyEntityMonitorParams params;
    params.m_bFlag1 = 0;
    m_monitor->Init(this, params);
    KyPickResult input;
    if (m_monitor->GetEntity(LoadModuleString(kInsertionPoint).c_str(), kyInputPoint, input) != S_OK ||
        input.m_geometry.geometryType() != kKyrPoint) {
      result = E_FAIL;
      break;
    }
    result = PlaceLine(input);
    if (FAILED(result)) break;
  }
  erasePreviews(&m_preview, 1);
  return result;
}

HRESULT CKySinkAmConstLot::PlaceLine(const KyPickResult& pick) {
  const KyGePoint3d f = foot(m_reference, m_direction, pick.m_point);
  KyGeVector3d d;
  if (!pick.m_point.isEqualTo(f)) {
    d = pick.m_point - f;
  } else {
    const KyGePoint3d f2 = foot(m_reference, m_direction, pick.m_cursor);
    d = !pick.m_cursor.isEqualTo(f2) ? pick.m_cursor - f2 : KyGeVector3d(-m_direction.y, m_direction.x, 0);
  }
  return placePreview(m_preview, f, d.normal());
}
