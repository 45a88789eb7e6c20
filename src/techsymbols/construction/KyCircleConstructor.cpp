// The construction circle's interactive constructor of const_circle.
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "geometry/KyPointFunctions.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/IKyValueHistory.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"

namespace {
constexpr wchar_t kModuleFile[] = L"Techsymbols.dll";
constexpr wchar_t kList[] = L"KyCircle";
constexpr int kMethods = 127;
constexpr double kLeast = 0.001;

MObjPtr<IKyValueHistory> openHistory() {
  MObjPtr<IKyValueHistory> history;
  if (!gpKyObjManager) return history;
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_KyValueHistory, 0), false);
  void* face = nullptr;
  if (object && SUCCEEDED(object->QueryInterface(IID_IKyValueHistory, &face)) && face) {
    history = MObjPtr<IKyValueHistory>(static_cast<IKyValueHistory*>(face), false);
    if (history->Open(kModuleFile, kList) != S_OK) history.Release();
  }
  return history;
}

double drawingScale() {
  const double s = gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0;
  return s > 0 && std::isfinite(s) ? s : 1.0;
}

bool isLastStep(int mode) { return mode == 2 || mode == 5 || mode == 7 || mode == 10; }

KyGeVector3d unit(const KyGeVector3d& v) { return v.length() > 0 ? v.normal() : v; }
KyGeVector3d perp(const KyGeVector3d& v) { return KyGeVector3d(-v.y, v.x, 0); }
KyGePoint3d mid(const KyGePoint3d& a, const KyGePoint3d& b) { return KyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2); }
KyGePoint3d footOn(const KyGePoint3d& base, const KyGeVector3d& dir, const KyGePoint3d& p) {
  const KyGeVector3d u = unit(dir);
  return base + u * ((p - base).dotProduct(u));
}
bool crossing(const KyGePoint3d& a, const KyGeVector3d& u, const KyGePoint3d& b, const KyGeVector3d& v, KyGePoint3d& x) {
  x = KyGePoint3d();
  return intersectLines2d(x, a, a + unit(u), b, b + unit(v));
}

// The leading decimal number of a typed text, 0 when there is none.
double leadingNumber(const wchar_t* text) {
  if (!text) return 0.0;
  wchar_t* end = nullptr;
  const double v = std::wcstod(text, &end);
  return end == text || !std::isfinite(v) ? 0.0 : v;
}
}  // namespace

KyCircleConstructor::KyCircleConstructor() {
  if (MObjPtr<IKyValueHistory> history = openHistory()) {
    std::vector<std::wstring> values;
    if (SUCCEEDED(history->GetValues(values, 1, 0)) && !values.empty()) {
      std::vector<double> remembered;
      if (ParseNumberList(values.front().c_str(), remembered) && remembered.size() == 1 && remembered[0] > 0)
        m_defaultRadius = remembered[0];
    }
  }
}

KyrStringW KyCircleConstructor::SetCommands(IEntityMonitor* monitor) {
  const int selection = m_Mode <= 2 ? 1 : m_Mode <= 5 ? 2 : m_Mode <= 7 ? 3 : 4;
  const std::wstring menu = L"2;1;" + std::to_wstring(selection) + L";" + LoadModuleString(kMethods).str();
  if (monitor) monitor->SetCommands(isLastStep(m_Mode) ? 0x80 : 1, menu.c_str());
  if (m_Mode < 1 || m_Mode > 10) return KyrStringW();
  return LoadModuleString(UINT(kMethods + m_Mode));
}

HRESULT KyCircleConstructor::Run(IKyObject* circle) {
  void* face = nullptr;
  if (!circle || FAILED(circle->QueryInterface(IID_IKyNativeCircle, &face)) || !face) return E_INVALIDARG;
  m_circle = static_cast<IKyCircle*>(face);
  MObjPtr<IKyObject> hold(circle, true);
  circle->Release();  // the reference the face took; hold keeps one
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return E_OUTOFMEMORY;
  m_Mode = 1;
  KyEntityMonitorParams params;
  if (FAILED(monitor->Init(this, params))) return E_UNEXPECTED;
  m_circle->SetRadius(m_defaultRadius * drawingScale());
  if (FAILED(gpKyObjManager->addToDocument(circle, nullptr))) return E_FAIL;
  // Layer and appearance hold once the circle is in the document.
  ApplyConstructionAppearance(circle);
  kyrWorkIDArray own;
  own.Add(circle->ID());
  monitor->SetIgnoredEntities(own);
  while (m_Mode != 0) {
    const KyrStringW prompt = SetCommands(monitor.p);
    KyPickResult input;
    const HRESULT r = monitor->GetEntity(prompt.c_str(), kyInputAny, input);
    if (r == KYR_S_KEYWORD) {
      RouteKeyword(monitor.p, this);
      continue;
    }
    if (r != S_OK) {
      gpKyObjManager->eraseObject(circle->ID());
      return E_ABORT;
    }
    if (m_Mode < 1 || m_Mode > 10) {
      gpKyObjManager->eraseObject(circle->ID());
      return E_UNEXPECTED;
    }
    m_Mode = isLastStep(m_Mode) ? 0 : m_Mode + 1;
  }
  if (MObjPtr<IKyValueHistory> history = openHistory()) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%g", m_circle->GetRadius() / drawingScale());
    history->Clear(0);
    history->Add(text, 0);
  }
  return S_OK;
}

bool KyCircleConstructor::centreLine(const KyGePoint3d& input, const KyGePoint3d& cursor, KyGePoint3d& x,
                                     KyGeVector3d& dir) const {
  if (!crossing(m_mBase, m_mDir, m_nBase, m_nDir, x)) return false;
  const KyGeVector3d b1 = unit(m_nDir) + unit(m_mDir), b2 = perp(unit(m_mDir) + unit(m_nDir));
  const KyGePoint3d f1 = footOn(x, b1, input), f2 = footOn(x, b2, input);
  dir = distance2d(f1, cursor) > distance2d(f2, cursor) ? b2 : b1;
  return dir.length() > 0;
}

void KyCircleConstructor::ActiveEnt(KyPickResult& pick, bool& /*accept*/) {
  if (!m_circle) return;
  const KyGePoint3d p = pick.m_point;
  const KyGeLineSeg3d* line = pick.m_geometry.geometryType() == kKyrLine ? pick.m_geometry.line() : nullptr;
  switch (m_Mode) {
    case 1: m_circle->SetCenter(p); break;
    case 2: m_circle->SetRadius(distance2d(p, m_circle->GetCenter())); break;
    case 3:
      m_p1 = p;
      m_circle->SetCenter(m_p1 + KyGeVector3d(m_circle->GetRadius(), 0, 0));
      break;
    case 4: {
      m_p2 = p;
      const double l = distance2d(m_p1, m_p2);
      if (l > 0) {
        m_circle->SetCenter(mid(m_p1, m_p2) + unit(perp(m_p2 - m_p1)) * (l * std::sqrt(3.0) / 2));
        m_circle->SetRadius(l);
      }
      break;
    }
    case 5: {
      KyGePoint3d c;
      if (crossing(mid(m_p1, m_p2), perp(m_p2 - m_p1), mid(m_p2, p), perp(p - m_p2), c) && !p.isEqualTo(m_p2)) {
        m_circle->SetCenter(c);
        m_circle->SetRadius(distance2d(c, m_p1));
      }
      break;
    }
    case 6:
      m_p1 = p;
      m_circle->SetCenter(p - KyGeVector3d(0, m_circle->GetRadius(), 0));
      break;
    case 7:
      if (!p.isEqualTo(m_p1)) {
        m_circle->SetCenter(mid(m_p1, p));
        m_circle->SetRadius(distance2d(p, m_p1) / 2);
      }
      break;
    case 8:
      if (line) {
        m_mBase = line->startPoint();
        m_mDir = line->endPoint() - line->startPoint();
        const KyGePoint3d f = footOn(m_mBase, m_mDir, pick.m_cursor);
        KyGeVector3d v = pick.m_cursor - f;
        if (v.length() == 0) v = KyGeVector3d(1, 0, 0);
        m_circle->SetCenter(f + unit(v) * m_circle->GetRadius());
      } else {
        m_circle->SetCenter(p);
        m_mBase = p;
        m_mDir = KyGeVector3d(1, 0, 0);
      }
      break;
    case 9: {
      KyGePoint3d from = p;
      if (line) {
        m_nBase = line->startPoint();
        m_nDir = line->endPoint() - line->startPoint();
        from = footOn(m_nBase, m_nDir, pick.m_cursor);
      } else {
        m_nBase = p;
        m_nDir = KyGeVector3d(0, 1, 0);
      }
      KyGePoint3d x, w;
      KyGeVector3d dir;
      if (line && centreLine(p, pick.m_cursor, x, dir)) {
        if (crossing(x, dir, from, perp(m_nDir), w)) {
          m_circle->SetCenter(w);
          m_circle->SetRadius(distance2d(from, w));
        }
      } else {
        const KyGePoint3d g = footOn(m_mBase, m_mDir, from);
        if (distance2d(g, from) > 0) {
          m_circle->SetCenter(mid(from, g));
          m_circle->SetRadius(distance2d(g, from) / 2);
        }
      }
      break;
    }
    case 10: {
      KyGePoint3d x;
      KyGeVector3d dir;
      KyGePoint3d base;
      if (centreLine(p, pick.m_cursor, x, dir)) {
        base = x;
      } else {
        base = mid(footOn(m_mBase, m_mDir, p), footOn(m_nBase, m_nDir, p));
        dir = m_mDir;
      }
      const KyGePoint3d c = footOn(base, dir, p);
      const double r = distance2d(c, footOn(m_mBase, m_mDir, c));
      if (r > 0) {
        m_circle->SetCenter(c);
        m_circle->SetRadius(r);
      }
      break;
    }
    default: KYR_TRACE_W(E_UNEXPECTED, L"Unknown mode"); break;
  }
}

bool KyCircleConstructor::OnContextMenuCommand(DWORD id, const wchar_t* text) {
  static const int kFirstSteps[] = {1, 3, 6, 8};
  if (id >= 1 && id <= 4) {
    m_Mode = kFirstSteps[id - 1];
    return false;
  }
  if (id != 0xFFFFFFFFu || !m_circle) return false;
  const double value = leadingNumber(text);
  if (!(value >= kLeast)) return false;
  const KyGePoint3d centre = m_circle->GetCenter();
  switch (m_Mode) {
    case 2:
      m_circle->SetRadius(value);
      m_Mode = 0;
      break;
    case 5: {
      const KyGePoint3d h = mid(m_p1, m_p2);
      const double half = distance2d(h, m_p1), d = value * value - half * half;
      if (d < 0) return true;
      // A preview centre on the midpoint gives no side: the value is ignored.
      if (!(distance2d(centre, h) > 0)) return false;
      m_circle->SetCenter(h + unit(centre - h) * std::sqrt(d));
      m_circle->SetRadius(value);
      m_Mode = 0;
      break;
    }
    case 7:
      if (!(distance2d(centre, m_p1) > 0)) return false;
      m_circle->SetCenter(m_p1 + unit(centre - m_p1) * (value / 2));
      m_circle->SetRadius(value / 2);
      m_Mode = 0;
      break;
    case 10: {
      KyGePoint3d x;
      if (!crossing(m_mBase, m_mDir, m_nBase, m_nDir, x)) break;
      const double c = distance2d(centre, footOn(m_mBase, m_mDir, centre)), e = distance2d(centre, x);
      // A preview centre on M (or at the crossing) gives no ratio: the value is ignored.
      if (!(c > 0) || !(e > 0)) return false;
      m_circle->SetCenter(x + unit(centre - x) * (value * e / c));
      m_circle->SetRadius(value);
      m_Mode = 0;
      break;
    }
    default: break;
  }
  return false;
}
