// The construction sinks around circles and angles: bisectors, tangents to a circle, concentric
// circles and the circle tangent to a line through a point.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "geometry/KyPointFunctions.h"
#include "kytyp/IKyContext.h"

namespace {
constexpr int kSecondLine = 27;
constexpr int kSecondPointOrAngles = 43;
constexpr int kFirstLineOrEnter = 46;
constexpr int kVertex = 47;
constexpr int kFirstLeg = 48;
constexpr int kSecondLeg = 49;
constexpr int kSelectCircle = 50;
constexpr int kPointOrDiameters = 53;
constexpr int kPointOnCircle = 54;
constexpr int kRadius = 55;
constexpr int kSecondPoint = 34;
constexpr int kSelectLine = 40084;
constexpr int kIncorrectInput = 40241;

void incorrectInput() {
  if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(kIncorrectInput).c_str(), kyMsgPlain);
}
KyGeVector3d turned(const KyGeVector3d& v) { return KyGeVector3d(-v.y, v.x, 0); }
KyGeVector3d unit(const KyGeVector3d& v) { return v.length() > 0 ? v.normal() : v; }
bool isPoint(const KyPickResult& r) { return r.m_geometry.geometryType() == kKyrPoint; }
KyGePoint3d footOn(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& p) {
  KyGePoint3d f;
  return dropPerpendicular2d(f, a, b, p);
}
}  // namespace

// ---- bisectors ----

bool CKySinkAmConstHm::lineOf(const KyPickResult& pick, KyGePoint3d& a, KyGePoint3d& b) {
  if (pick.m_geometry.geometryType() == kKyrLine) {
    a = pick.m_geometry.line()->startPoint();
    b = pick.m_geometry.line()->endPoint();
    return true;
  }
  KyGeVector3d d;
  if (FAILED(m_service->GetLine(pick.m_id, a, d, m_ray))) return false;
  b = a + d;
  return true;
}

HRESULT CKySinkAmConstHm::Run() {
  if (const HRESULT hr = startMonitor(false, true); FAILED(hr)) return hr;
  m_ray = KyConstSettings::read().ray;
  HRESULT result = S_OK;
  for (;;) {
    m_line.SetNull();
    KyEntityMonitorParams params;
    params.m_bFlag1 = 1;
    m_monitor->Init(nullptr, params);
    KyPickResult first;
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kFirstLineOrEnter).c_str(), 0x101, first);
    if (r == S_FALSE) {
      int command = 0;
      std::wstring text;
      m_monitor->GetCommand(command, &text);
      params.m_bFlag1 = 0;
      m_monitor->Init(nullptr, params);
      KyPickResult vertex, leg, other;
      if (!text.empty() || m_monitor->GetEntity(LoadModuleString(kVertex).c_str(), kyInputPoint, vertex) != S_OK) {
        result = E_FAIL;
        break;
      }
      m_first = vertex.m_point;
      m_monitor->SetCommands(0x20, L"");
      if (m_monitor->GetEntity(LoadModuleString(kFirstLeg).c_str(), kyInputPoint, leg) != S_OK || leg.m_point.isEqualTo(m_first)) {
        result = E_FAIL;
        break;
      }
      m_second = leg.m_point;
      m_monitor->Init(this, params);
      m_monitor->SetCommands(0x20, L"");
      other.m_geometry = vertex.m_geometry;
      if (m_monitor->GetEntity(LoadModuleString(kSecondLeg).c_str(), kyInputPoint, other) != S_OK) {
        result = E_FAIL;
        break;
      }
      result = PlaceLine(other);
      if (FAILED(result)) break;
      continue;
    }
    if (r != S_OK) return r;
    const KyGePoint3d pick1 = first.m_point;
    KyGePoint3d p1, p2, q1, q2, pick2;
    if (!lineOf(first, p1, p2)) {
      incorrectInput();
      continue;
    }
    for (;;) {
      KyPickResult second;
      if (m_monitor->GetEntity(LoadModuleString(kSecondLine).c_str(), kyInputAny, second) != S_OK) {
        result = E_FAIL;
        break;
      }
      pick2 = second.m_point;
      if (lineOf(second, q1, q2)) break;
      incorrectInput();
    }
    if (FAILED(result)) break;
    KyGePoint3d base, h;
    KyGeVector3d dir;
    const KyGeVector3d u = p2 - p1, v = q2 - q1;
    if (std::fabs(u.x * v.y - u.y * v.x) > 1e-4 && intersectLines2d(h, p1, p2, q1, q2)) {
      const KyGeVector3d d = unit(v) + unit(u), d2 = turned(d);
      const KyGePoint3d m((pick1.x + pick2.x) / 2, (pick1.y + pick2.y) / 2, 0);
      const KyGePoint3d f1 = footOn(h, h + d, m), f2 = footOn(h, h + d2, m);
      dir = unit(distance2d(f1, m) > distance2d(f2, m) ? f2 - h : f1 - h);
      if (dir.length() == 0) dir = unit(d);
      base = h;
    } else {
      dir = u;
      const KyGePoint3d mid((p1.x + q1.x) / 2, (p1.y + q1.y) / 2, 0);
      base = footOn(mid, mid + dir, pick1);
    }
    const KyConstSettings s = KyConstSettings::read();
    result = m_service->CreateLine(m_line, base, dir, m_ray, s.layer.c_str(), s.colour, s.weight);
    if (FAILED(result)) break;
  }
  if (FAILED(result)) erasePreviews(&m_line, 1);
  return result;
}

HRESULT CKySinkAmConstHm::PlaceLine(const KyPickResult& pick) {
  const KyGeVector3d d = unit(pick.m_point - m_first) + unit(m_second - m_first);
  if (!m_line.IsNull()) return m_service->UpdateLine(m_line, m_first, d);
  const KyConstSettings s = KyConstSettings::read();
  return m_service->CreateLine(m_line, m_first, d, m_ray, s.layer.c_str(), s.colour, s.weight);
}

// ---- tangents to a circle ----

HRESULT CKySinkAmConstTan::Run() {
  if (const HRESULT hr = startMonitor(false, true); FAILED(hr)) return hr;
  HRESULT result = S_OK;
  for (;;) {
    KyEntityMonitorParams params;
    params.m_bFlag1 = 1;
    m_monitor->Init(nullptr, params);
    if (const HRESULT r = selectCircle(m_centre, m_radius); r != S_OK) return r;
    m_preview[0].SetNull();
    m_preview[1].SetNull();
    params.m_bFlag1 = 0;
    m_monitor->Init(this, params);
    m_monitor->SetCommands(0x280, L"");
    KyPickResult input;
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSecondPointOrAngles).c_str(), kyInputPoint, input);
    if (r == KYR_S_KEYWORD) {
      int command = 0;
      std::wstring text;
      m_monitor->GetCommand(command, &text);
      std::vector<double> angles;
      const bool ok = ParseNumberList(text.c_str(), angles);
      erasePreviews(m_preview, 2);
      if (!ok) {
        incorrectInput();
        continue;
      }
      for (double a : angles) {
        kyrWorkID made[2];
        placePair(AngleDirection(a), made);
      }
      continue;
    }
    if (r != S_OK) {
      result = E_FAIL;
      break;
    }
    if (!isPoint(input)) break;
    PlaceLine(input);
    m_preview[0].SetNull();
    m_preview[1].SetNull();
  }
  if (FAILED(result)) erasePreviews(m_preview, 2);
  return result;
}

HRESULT CKySinkAmConstTan::placePair(const KyGeVector3d& d, kyrWorkID ids[2]) {
  const KyGeVector3d n = unit(turned(d)) * m_radius;
  if (!ids[0].IsNull()) {
    m_service->UpdateLine(ids[0], m_centre + n, d);
    return m_service->UpdateLine(ids[1], m_centre - n, d);
  }
  const KyConstSettings s = KyConstSettings::read();
  m_service->CreateLine(ids[0], m_centre + n, d, s.ray, s.layer.c_str(), s.colour, s.weight);
  return m_service->CreateLine(ids[1], m_centre - n, d, s.ray, s.layer.c_str(), s.colour, s.weight);
}

HRESULT CKySinkAmConstTan::PlaceLine(const KyPickResult& pick) {
  const bool fresh = m_preview[0].IsNull();
  const HRESULT hr = placePair(pick.m_point - m_centre, m_preview);
  if (fresh && SUCCEEDED(hr)) ignore(m_preview, 2);
  return hr;
}

// ---- concentric circles and the circle tangent to a line through a point ----

HRESULT CKySinkAmConstBase::selectCircle(KyGePoint3d& centre, double& radius) {
  for (;;) {
    KyPickResult circle;
    if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSelectCircle).c_str(), 0x201, circle); r != S_OK) return r;
    if (circle.m_geometry.geometryType() == kKyrCircArc) {
      centre = circle.m_geometry.circArc()->center();
      radius = circle.m_geometry.circArc()->radius();
      return S_OK;
    }
    incorrectInput();
  }
}

HRESULT CKySinkAmConstCircles::RunConcentric() {
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!m_monitor) return E_FAIL;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  m_monitor->Init(nullptr, params);
  KyGePoint3d centre;
  double radius = 0.0;
  if (const HRESULT r = selectCircle(centre, radius); r != S_OK) return r;
  params.m_bFlag1 = 0;
  m_monitor->Init(nullptr, params);
  for (;;) {
    m_monitor->SetCommands(0x280, L"");
    KyPickResult input;
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kPointOrDiameters).c_str(), kyInputPoint, input);
    if (r == KYR_S_KEYWORD) {
      int command = 0;
      std::wstring text;
      m_monitor->GetCommand(command, &text);
      std::vector<double> diameters;
      if (!ParseNumberList(text.c_str(), diameters)) {
        incorrectInput();
        continue;
      }
      for (double d : diameters) CreateConstructionCircle(centre, d / 2);
      continue;
    }
    if (r != S_OK) return r;
    if (!isPoint(input)) return S_OK;
    CreateConstructionCircle(centre, distance2d(centre, input.m_point));
  }
}

bool TangentCircleThroughPoint(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& d, const KyGePoint3d& p,
                               double r, KyGePoint3d& centre) {
  const KyGePoint3d f = footOn(a, b, d);
  const double dist = distance2d(f, d);
  // A point on the line takes no circle through it that touches the line elsewhere.
  if (!(dist > 1e-9) || !(r >= dist / 2) || !std::isfinite(r)) return false;
  const KyGeVector3d n = unit(KyGeVector3d(d.x - f.x, d.y - f.y, 0));
  const KyGePoint3d l = f + n * r;
  const double h = std::sqrt(std::max(0.0, r * r - (dist - r) * (dist - r)));
  const KyGeVector3d t = unit(KyGeVector3d(a.x - b.x, a.y - b.y, 0)) * h;
  centre = distance2d(p, l + t) > distance2d(p, l - t) ? l - t : l + t;
  return true;
}

HRESULT CKySinkAmConstCircles::RunTangentThroughPoint() {
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!m_monitor) return E_FAIL;
  if (!m_service) return E_UNEXPECTED;
  for (;;) {
    KyEntityMonitorParams params;
    params.m_bFlag1 = 1;
    m_monitor->Init(nullptr, params);
    KyPickResult line;
    if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSelectLine).c_str(), 0x101, line); r != S_OK) return r;
    KyGePoint3d a, b;
    if (line.m_geometry.geometryType() == kKyrLine) {
      a = line.m_geometry.line()->startPoint();
      b = line.m_geometry.line()->endPoint();
    } else {
      KyGeVector3d dir;
      bool ray = false;
      if (FAILED(m_service->GetLine(line.m_id, a, dir, ray))) {
        incorrectInput();
        continue;
      }
      b = a + dir;
    }
    params.m_bFlag1 = 0;
    m_monitor->Init(nullptr, params);
    KyPickResult point;
    if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kPointOnCircle).c_str(), kyInputPoint, point); r != S_OK) return r;
    if (!isPoint(point)) return E_FAIL;
    const double least = distance2d(footOn(a, b, point.m_point), point.m_point) / 2;
    char figure[64];
    std::snprintf(figure, sizeof figure, " (>=%f)", least);
    const KyrStringW prompt(LoadModuleString(kRadius).str() + std::wstring(figure, figure + std::strlen(figure)));
    double radius = least;
    for (bool settled = false; !settled;) {
      m_monitor->SetCommands(0x80, L"");
      KyPickResult answer;
      const HRESULT r = m_monitor->GetEntity(prompt.c_str(), kyInputPoint, answer);
      if (r == S_FALSE) {
        settled = true;
      } else if (r == KYR_S_KEYWORD) {
        int command = 0;
        std::wstring text;
        m_monitor->GetCommand(command, &text);
        std::vector<double> typed;
        if (ParseNumberList(text.c_str(), typed) && typed.size() == 1) {
          radius = typed[0];
          settled = true;
        }
      } else if (r == S_OK && isPoint(answer)) {
        m_monitor->SetCommands(0x20, L"");
        KyPickResult second;
        if (m_monitor->GetEntity(LoadModuleString(kSecondPoint).c_str(), kyInputPoint, second) != S_OK || !isPoint(second))
          return E_FAIL;
        radius = distance2d(second.m_point, answer.m_point);
        settled = true;
      } else {
        return E_FAIL;
      }
    }
    KyGePoint3d centre;
    if (!TangentCircleThroughPoint(a, b, point.m_point, line.m_point, radius, centre)) {
      incorrectInput();
      return E_FAIL;
    }
    CreateConstructionCircle(centre, radius);
  }
}
