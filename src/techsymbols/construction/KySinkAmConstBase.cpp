// The construction sinks that start from a base point: lines through picked points or at typed
// angles (consthb), at angles from a base angle (consthw) and perpendicular to a direction (constlot2).
#include <cmath>
#include <cwchar>

#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "kytyp/IKyContext.h"

namespace {
constexpr int kSecondPointOrAngles = 43;
constexpr int kBaseAngle = 44;
constexpr int kPerpendicularBase = 45;
constexpr int kFirstPoint = 57898;
constexpr int kIncorrectInput = 40241;
constexpr double kPi = 3.141592653589793;

bool isNumber(const std::wstring& part, double& value) {
  const wchar_t* start = part.c_str();
  while (*start == L' ') ++start;
  if (!*start) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(start, &end);
  while (end && *end == L' ') ++end;
  return end && !*end && std::isfinite(value);
}

void incorrectInput() {
  if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(kIncorrectInput).c_str(), kyMsgPlain);
}

KyGeVector3d rotated(const KyGeVector3d& v, double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return KyGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

bool pointInput(const KyPickResult& input) { return input.m_geometry.geometryType() == kKyrPoint; }
}  // namespace

bool ParseNumberList(const wchar_t* text, std::vector<double>& numbers) {
  numbers.clear();
  if (!text) return false;
  std::wstring all(text), part;
  for (size_t from = 0;;) {
    const size_t bar = all.find(L'|', from);
    part = all.substr(from, bar == std::wstring::npos ? std::wstring::npos : bar - from);
    double value = 0.0;
    if (!isNumber(part, value)) return false;
    numbers.push_back(value);
    if (bar == std::wstring::npos) return true;
    from = bar + 1;
  }
}

KyGeVector3d AngleDirection(double degrees) { return rotated(KyGeVector3d(1, 0, 0), degrees * kPi / 180); }

void CKySinkAmConstBase::placeAtAngles(kyrWorkID& preview, const KyGePoint3d& base, const std::vector<double>& degrees,
                                       double from) {
  erasePreviews(&preview, 1);
  for (double a : degrees) {
    kyrWorkID made;
    placePreview(made, base, rotated(AngleDirection(a), from));
  }
}

// ---- consthb ----

HRESULT CKySinkAmConstHB::Run() {
  if (const HRESULT hr = startMonitor(false); FAILED(hr)) return hr;
  KyPickResult first;
  if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kFirstPoint).c_str(), kyInputPoint, first); r != S_OK) return r;
  if (!pointInput(first)) return E_FAIL;
  m_base = first.m_point;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 0;
  m_monitor->Init(this, params);
  HRESULT result = S_OK;
  for (;;) {
    m_preview.SetNull();
    m_monitor->SetCommands(0x280, L"");
    KyPickResult input;
    input.m_geometry = first.m_geometry;
    if (m_monitor->GetEntity(LoadModuleString(kSecondPointOrAngles).c_str(), kyInputPoint, input) != S_OK || !pointInput(input)) {
      result = E_FAIL;
      break;
    }
    result = PlaceLine(input);
    if (FAILED(result)) break;
  }
  erasePreviews(&m_preview, 1);
  return result;
}

HRESULT CKySinkAmConstHB::PlaceLine(const KyPickResult& pick) { return placePreview(m_preview, m_base, pick.m_point - m_base); }

bool CKySinkAmConstHB::OnContextMenuCommand(DWORD id, const wchar_t* text) {
  std::vector<double> angles;
  if (id != 0xFFFFFFFFu || !ParseNumberList(text, angles)) return false;
  placeAtAngles(m_preview, m_base, angles, 0.0);
  return false;
}

// ---- consthw ----

HRESULT CKySinkAmConstHW::Run() {
  if (const HRESULT hr = startMonitor(false); FAILED(hr)) return hr;
  HRESULT result = S_OK;
  for (;;) {
    KyPickResult first;
    KyEntityMonitorParams params;
    params.m_bFlag1 = 0;
    m_monitor->Init(nullptr, params);
    if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kFirstPoint).c_str(), kyInputPoint, first); r != S_OK) return r;
    if (!pointInput(first)) return E_FAIL;
    m_base = first.m_point;
    for (bool settled = false; !settled;) {
      m_monitor->SetCommands(0xA0, L"");
      KyPickResult angle;
      const HRESULT r = m_monitor->GetEntity(LoadModuleString(kBaseAngle).c_str(), kyInputPoint, angle);
      if (r == KYR_S_KEYWORD) {
        int command = 0;
        std::wstring text;
        m_monitor->GetCommand(command, &text);
        double degrees = 0.0;
        if (isNumber(text, degrees)) {
          m_baseAngle = degrees * kPi / 180;
          settled = true;
        }
      } else if (r != S_OK) {
        return r;
      } else if (!pointInput(angle)) {
        return E_FAIL;
      } else {
        const KyGeVector3d d = angle.m_point - m_base;
        m_baseAngle = std::atan2(d.y, d.x);
        settled = true;
      }
    }
    m_monitor->Init(this, params);
    m_line.SetNull();
    m_monitor->SetCommands(0x2A0, L"");
    KyPickResult input;
    input.m_geometry = first.m_geometry;
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSecondPointOrAngles).c_str(), kyInputPoint, input);
    if (r == KYR_S_KEYWORD) continue;
    if (r != S_OK) {
      result = r;
      break;
    }
    if (!pointInput(input)) {
      result = E_FAIL;
      break;
    }
    result = PlaceLine(input);
    if (FAILED(result)) break;
  }
  if (FAILED(result)) erasePreviews(&m_line, 1);
  return result;
}

HRESULT CKySinkAmConstHW::PlaceLine(const KyPickResult& pick) {
  return placePreview(m_line, m_base, rotated(pick.m_point - m_base, m_baseAngle));
}

bool CKySinkAmConstHW::OnContextMenuCommand(DWORD id, const wchar_t* text) {
  if (id != 0xFFFFFFFFu) return false;
  std::vector<double> angles;
  if (!ParseNumberList(text, angles)) {
    incorrectInput();
    return false;
  }
  placeAtAngles(m_line, m_base, angles, m_baseAngle);
  return false;
}

// ---- constlot2 ----

HRESULT CKySinkAmConstLot2::Run() {
  if (const HRESULT hr = startMonitor(false); FAILED(hr)) return hr;
  HRESULT result = S_OK;
  for (;;) {
    KyEntityMonitorParams params;
    params.m_bFlag1 = 0;
    m_monitor->Init(nullptr, params);
    KyPickResult first;
    if (const HRESULT r = m_monitor->GetEntity(LoadModuleString(kPerpendicularBase).c_str(), kyInputPoint, first); r != S_OK)
      return r;
    if (!pointInput(first)) return E_FAIL;
    m_base = first.m_point;
    m_preview.SetNull();
    m_monitor->Init(this, params);
    m_monitor->SetCommands(0x2A0, L"");
    KyPickResult input;
    input.m_geometry = first.m_geometry;
    const HRESULT r = m_monitor->GetEntity(LoadModuleString(kSecondPointOrAngles).c_str(), kyInputPoint, input);
    if (r == KYR_S_KEYWORD) {
      int command = 0;
      std::wstring text;
      m_monitor->GetCommand(command, &text);
      std::vector<double> angles;
      const bool ok = ParseNumberList(text.c_str(), angles);
      if (!ok) incorrectInput();
      placeAtAngles(m_preview, m_base, ok ? angles : std::vector<double>(), 0.0);
      continue;
    }
    if (r != S_OK) {
      result = E_FAIL;
      break;
    }
    if (!pointInput(input)) break;
    PlaceLine(input);
    m_preview.SetNull();
  }
  if (FAILED(result)) erasePreviews(&m_preview, 1);
  return result;
}

HRESULT CKySinkAmConstLot2::PlaceLine(const KyPickResult& pick) {
  const KyGeVector3d d = pick.m_point.isEqualTo(m_base) ? KyGeVector3d(0, 1, 0) : rotated(pick.m_point - m_base, -kPi / 2);
  return placePreview(m_preview, m_base, d);
}
