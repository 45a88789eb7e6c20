// The placement sink of the axis command: its loop, its cursor callback and the constructions from
// one object (the cross of a circle, the axes of an ellipse).
#include "axis/KySinkAxis.h"

#include <cmath>

#include "frame/TsModule.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyStyleManager.h"

double axisDirection(const KyGePoint3d& p, const KyGePoint3d& q) { return std::atan2(q.y - p.y, q.x - p.x); }
double axisDistance(const KyGePoint3d& p, const KyGePoint3d& q) { return std::hypot(q.x - p.x, q.y - p.y); }
KyGePoint3d axisPolar(const KyGePoint3d& p, double angle, double distance) {
  return KyGePoint3d(p.x + distance * std::cos(angle), p.y + distance * std::sin(angle), 0.0);
}
double axisFold(double a) {
  constexpr double t = CKySinkAxis::kTol;
  if (std::fabs(a - M_PI) <= t) a = 0.0;
  if (a < -t) a += M_PI;
  if (a - t > M_PI) a -= M_PI;
  return a;
}

CKySinkAxis::CKySinkAxis() : m_tol(kTol, kTol) {}

HRESULT CKySinkAxis::run() {
  m_ext = 2.0 * (gpKyStyleManager ? gpKyStyleManager->getDrawingScale(true) : 1.0);
  m_tol = KyGeTol(kTol, kTol);
  m_monitor = MObjPtr<IEntityMonitor>(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!m_monitor) return E_FAIL;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  params.m_nInt1 |= 0x100;
  m_monitor->Init(this, params);
  m_step = 1;
  m_axis.Release();
  m_firstRadius = m_pickRadius = m_axisAngle = m_trimAngle = 0.0;
  m_pickCircle = m_pickLine = m_pickArc = m_pickEllipse = m_firstCircle = m_firstLine = m_firstArc = 0;
  for (;;) {
    m_pickCircle = m_pickLine = m_pickArc = m_pickEllipse = 0;
    m_monitor->SetCommands(0, nullptr);
    KyrStringW prompt = LoadModuleString(m_step == 1 ? 15508 : 15509);
    if (m_step != 1 && m_firstCircle) prompt = KyrStringW(prompt.str() + LoadModuleString(58218).str());
    KyPickResult entity;
    const HRESULT r = m_monitor->GetInput(prompt.c_str(), kObjectInput, entity);
    if (r < 0) return r;
    HRESULT hr = S_OK;
    if (r == S_FALSE && m_firstCircle && m_step == 2) {
      hr = circleCross();
      m_step = 1;
      m_circles.RemoveAll();
      m_circles.FreeExtra();
      m_firstCircle = 0;
    } else if (r == S_OK && m_pickEllipse && m_step == 1) {
      hr = ellipseAxes();
      m_pickEllipse = 0;
    } else if (m_step == 1 && (m_pickLine || m_pickCircle || m_pickArc)) {
      m_step = 2;
      m_firstCircle = m_firstLine = m_firstArc = 0;
      if (m_pickCircle) {
        m_firstCircle = 1;
        m_firstCenter = m_pickCenter;
        m_firstRadius = m_pickRadius;
        m_circles.Add(AxisCircle{m_pickCenter, m_pickRadius});
      } else if (m_pickLine) {
        m_firstLine = 1;
      } else {
        m_firstArc = 1;
        m_firstCenter = m_pickCenter;
        m_firstRadius = m_pickRadius;
      }
    } else if (m_step == 2 && m_pickArc && m_firstArc) {
      hr = concentricArcs();
    } else if (m_step == 2 && m_pickCircle && m_firstCircle) {
      hr = twoCircles();
    } else if (m_step == 2 && m_pickLine && m_firstLine) {
      hr = twoLines();
    } else if (r == S_FALSE) {
      return S_OK;
    }
    if (FAILED(hr)) return hr;
  }
}

void CKySinkAxis::ActiveEnt(KyPickResult& pick, bool& accept) {
  m_pickCircle = m_pickLine = m_pickArc = m_pickEllipse = 0;
  const KyrEntityGeometry& g = pick.m_geometry;
  // A point given with no object under it is a point, not a pick.
  accept = pick.m_id.IsNull();
  auto storeEnds = [this](const KyGePoint3d& s, const KyGePoint3d& e) {
    if (m_step == 1) {
      m_firstStart = s;
      m_firstEnd = e;
    } else if (m_step == 2) {
      m_secondStart = s;
      m_secondEnd = e;
    }
  };
  if (!pick.m_id.IsNull() && g.geometryType() == kKyrCircArc) {
    const KyGeCircArc3d& arc = *g.circArc();
    if (arc.isClosed()) {
      m_pickCircle = 1;
    } else {
      storeEnds(arc.startPoint(), arc.endPoint());
      m_pickArc = 1;
    }
    m_pickCenter = arc.center();
    m_pickRadius = arc.radius();
    accept = true;
  } else if (!pick.m_id.IsNull() && g.geometryType() == kKyrLine) {
    storeEnds(g.line()->startPoint(), g.line()->endPoint());
    m_pickLine = 1;
    accept = true;
  } else if (!pick.m_id.IsNull() && g.geometryType() == kKyrEllipticArc && m_step == 1 && g.ellipArc()->isClosed()) {
    m_ellipse = *g.ellipArc();
    m_pickEllipse = 1;
    accept = true;
  }
  if ((m_step != 3 && m_step != 4) || !m_axis) return;
  // The trim preview: the axis runs from where it starts to the cursor projected onto it (step 3),
  // then from the second trim point to its end (step 4).
  KyrEntityGeometry current;
  m_axis->getGeometry(current);
  if (current.geometryType() != kKyrLine) return;
  const KyGePoint3d s = current.line()->startPoint(), e = current.line()->endPoint();
  const double d = axisDistance(m_base, pick.m_point);
  const double delta = axisDirection(m_base, pick.m_point) - m_axisAngle;
  const KyGePoint3d projected = axisPolar(m_base, m_axisAngle, d * std::cos(delta));
  if (m_step == 3) {
    setAxisLine(s, projected);
    m_trimAngle = delta;
  } else {
    const bool beyond = std::fabs(std::fabs(delta) - std::fabs(m_trimAngle)) - kTol > M_PI / 2;
    setAxisLine(beyond ? projected : m_base, e);
  }
}

void CKySinkAxis::setAxisLine(const KyGePoint3d& s, const KyGePoint3d& e) {
  m_axis->setGeometry(KyrEntityGeometry(KyGeLineSeg3d(s, e)));
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(m_axis.p);
  if (db) db->update();
}

HRESULT CKySinkAxis::createAxis(const KyrEntityGeometry& geometry, bool keep) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(IID_IKyAxis, 0) : nullptr, false);
  MComQIPtr<IKyAxis, &IID_IKyAxis> axis(object.p);
  if (!axis) return E_FAIL;
  axis->setGeometry(geometry);
  if (const HRESULT hr = gpKyObjManager->addToDocument(object.p, nullptr); FAILED(hr)) {
    KYR_TRACE_E(hr, L"ERRMRET(0x%x) src/techsymbols/KyAxis");
    return hr;
  }
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
  if (db) db->update();
  if (keep) m_axis = axis;
  return S_OK;
}

void CKySinkAxis::eraseAxis() {
  if (m_axis && gpKyObjManager) gpKyObjManager->eraseObject(m_axis->ID());
  m_axis.Release();
}

void CKySinkAxis::warn(UINT stringId) {
  if (gpKyContext) gpKyContext->MessageBox(LoadModuleString(stringId).c_str(), 0x30, gpKyContext->getProductTitle(0));
}

HRESULT CKySinkAxis::circleCross() {
  const KyGePoint3d c = m_firstCenter;
  const double r = m_firstRadius + m_ext;
  ERRRET2(createAxis(c - KyGeVector3d(r, 0, 0), c));
  ERRRET2(createAxis(c, c + KyGeVector3d(r, 0, 0)));
  ERRRET2(createAxis(c - KyGeVector3d(0, r, 0), c));
  return createAxis(c, c + KyGeVector3d(0, r, 0));
}

HRESULT CKySinkAxis::ellipseAxes() {
  const KyGePoint3d c = m_ellipse.center();
  const KyGeVector3d u = m_ellipse.majorAxis().normal(), v = m_ellipse.minorAxis().normal();
  const double a = m_ellipse.majorRadius() + m_ext, b = m_ellipse.minorRadius() + m_ext;
  ERRRET2(createAxis(c, c - u * a));
  ERRRET2(createAxis(c, c + u * a));
  ERRRET2(createAxis(c, c - v * b));
  return createAxis(c, c + v * b);
}
