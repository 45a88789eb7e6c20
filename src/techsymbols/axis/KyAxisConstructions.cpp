// The constructions of the axis command from a second picked object: the middle arc of two concentric
// arcs, the axes of two circles (with a trimmed symmetry axis or a pitch circle through a third), and
// the bisector of two lines (with Rotate and trimming).
#include <cmath>
#include <vector>

#include "axis/KySinkAxis.h"
#include "frame/TsModule.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr double kTol = CKySinkAxis::kTol;

KyGePoint3d mid(const KyGePoint3d& a, const KyGePoint3d& b) {
  return KyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// The crossing of segment w with segment ab, when there is one.
bool crossing(const KyGeLineSeg3d& w, const KyGePoint3d& a, const KyGePoint3d& b, KyGePoint3d& at) {
  if (a.isEqualTo(b)) return false;
  return w.intersectWith(KyGeLineSeg3d(a, b), at);
}
}  // namespace

HRESULT CKySinkAxis::concentricArcs() {
  m_step = 3;
  HRESULT hr = S_OK;
  if (!m_firstCenter.isEqualTo(m_pickCenter, m_tol)) {
    warn(15510);
  } else {
    const KyGePoint3d c = m_firstCenter;
    auto angleTo = [&c](const KyGePoint3d& p) {
      const double a = axisDirection(c, p);
      return a < -kTol ? a + 2 * M_PI : a;
    };
    const double s1 = angleTo(m_firstStart), e1 = angleTo(m_firstEnd);
    const double s2 = angleTo(m_secondStart), e2 = angleTo(m_secondEnd);
    const double rmin = std::min(m_firstRadius, m_pickRadius), rmax = std::max(m_firstRadius, m_pickRadius);
    const double rm = rmin + (rmax - rmin) / 2;
    const double start = s1 < s2 - kTol ? s1 : s2;
    const double end = e1 - kTol > e2 ? e1 : e2;
    const double middle = start + (end - start) / 2;
    const KyGePoint3d pS = axisPolar(c, start, rm), pE = axisPolar(c, end, rm);
    const KyGePoint3d pM = start < end - kTol ? axisPolar(c, middle, rm) : axisPolar(c, middle, -rm);
    KyGe::ErrorCondition err = KyGe::kOk;
    KyGeCircArc3d arc;
    arc.set(pS, pM, pE, err);
    if (err != KyGe::kOk) {
      hr = E_FAIL;
    } else {
      // The arc overhangs both ends by ext along itself.
      const double delta = m_ext / arc.radius();
      arc.set(arc.center(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, arc.radius(), start - delta, end + delta);
      hr = createAxis(KyrEntityGeometry(arc));
    }
  }
  m_firstArc = 0;
  m_pickArc = 0;
  m_step = 1;
  return hr;
}

HRESULT CKySinkAxis::twoCircles() {
  m_step = 3;
  m_circles.Add(AxisCircle{m_pickCenter, m_pickRadius});
  m_circle = m_circles[m_circles.GetSize() - 1];
  const AxisCircle c0 = m_circles[0], c1 = m_circles[1];
  m_axisAngle = axisFold(axisDirection(c0.centre, c1.centre)) + M_PI / 2;
  m_base = mid(c0.centre, c1.centre);
  m_axis.Release();
  auto finish = [this](HRESULT hr) {
    m_axis.Release();
    m_firstCircle = 0;
    m_pickCircle = 0;
    m_step = 1;
    m_circles.RemoveAll();
    return hr;
  };
  if (const HRESULT hr = createAxis(m_base, m_base, true); FAILED(hr)) return finish(hr);
  KyPickResult entity;
  const HRESULT r = m_monitor->GetInput(LoadModuleString(15511).c_str(), kPointInput, entity);
  if (r < 0) {
    KYR_TRACE_E(r, L"ERRRET vovor, expr:pMonitor->GetInput(15511)");
    return finish(r);
  }
  if (r == S_OK) {
    m_step = 4;
    const KyGePoint3d c2 = m_pickCenter;
    const bool third = m_pickCircle && !c0.centre.isEqualTo(c1.centre, m_tol) && !c0.centre.isEqualTo(c2, m_tol) &&
                       !c1.centre.isEqualTo(c2, m_tol);
    if (!third) {
      // The pick is the first trim point; the second ends the trim.
      KyPickResult second;
      m_monitor->GetInput(LoadModuleString(15512).c_str(), kPointInput, second);
      return finish(S_OK);
    }
    // The pitch circle through the three centres, and a radial axis through every circle on it.
    KyGe::ErrorCondition err = KyGe::kOk;
    KyGeCircArc3d pitch;
    pitch.set(c0.centre, c2, c1.centre, err);
    if (err != KyGe::kOk) return finish(E_FAIL);
    pitch.set(pitch.center(), KyGeVector3d::kZAxis, pitch.radius());
    if (const HRESULT hr = createAxis(KyrEntityGeometry(pitch)); FAILED(hr)) return finish(hr);
    SelectOptions filter;
    filter.m_mode = 0x23;
    filter.m_classes.Add(IID_IKyCircle);
    filter.m_bounds = KyrEntityGeometry(pitch).getBoundBlock();
    kyrWorkIDArray ids;
    if (const HRESULT hr = gpKyObjManager->getObjectsByFilter(ids, filter); FAILED(hr)) {
      KYR_TRACE_E(hr, L"ERRMRET(0x%x) src/techsymbols/KyAxis");
      return finish(hr);
    }
    for (int32_t i = 0; i < ids.GetSize(); ++i) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(ids[i]), false);
      void* part = nullptr;
      if (!object || FAILED(object->QueryInterface(IID_IKyCircle, &part)) || !part) {
        KYR_TRACE_E(E_POINTER, L"ERRMCONTINUE(0x%x) src/techsymbols/KyAxis");
        continue;
      }
      auto* circle = static_cast<IKyCircle*>(part);
      const KyGePoint3d h = circle->GetCenter();
      const double r = circle->GetRadius() + m_ext;
      object->Release();  // the reference the part took
      if (std::fabs(axisDistance(pitch.center(), h) - pitch.radius()) > kTol) continue;
      const double a = axisDirection(pitch.center(), h);
      if (const HRESULT hr = createAxis(axisPolar(h, a, r), h); FAILED(hr)) return finish(hr);
      if (const HRESULT hr = createAxis(h, axisPolar(h, a, -r)); FAILED(hr)) return finish(hr);
    }
    eraseAxis();
    return finish(S_OK);
  }
  if (r == S_FALSE) {
    eraseAxis();
    // The line of centres, and at each circle the piece outwards and its perpendicular diameter.
    if (const HRESULT hr = createAxis(c0.centre, c1.centre); FAILED(hr)) return finish(hr);
    const KyGeVector3d v = (c1.centre - c0.centre).normal();
    const KyGeVector3d w = v.perpVector();
    const AxisCircle circles[2] = {c0, c1};
    for (int i = 0; i < 2; ++i) {
      const double s = i == 0 ? 1.0 : -1.0, reach = circles[i].radius + m_ext;
      const KyGePoint3d& c = circles[i].centre;
      ERRRET2(createAxis(c, c - v * (reach * s)));
      ERRRET2(createAxis(c, c - w * reach));
      ERRRET2(createAxis(c, c + w * reach));
    }
  }
  return finish(S_OK);
}

HRESULT CKySinkAxis::twoLines() {
  m_step = 3;
  const KyGePoint3d p1 = m_firstStart, p2 = m_firstEnd, p3 = m_secondStart, p4 = m_secondEnd;
  auto foldLine = [](double a) {
    if (std::fabs(a - M_PI) <= kTol) a = 0.0;
    if (a < -kTol) a += M_PI;
    if (a > M_PI) a -= M_PI;
    return a;
  };
  const double a1 = foldLine(axisDirection(p1, p2)), a2 = foldLine(axisDirection(p3, p4));
  m_axisAngle = (a1 + a2) / 2;
  if (std::fabs(m_axisAngle - M_PI) <= kTol) m_axisAngle = 0.0;
  const bool parallel = std::fabs(a1 - a2) <= kTol;
  auto refuse = [this] {
    warn(15513);
    m_firstLine = 0;
    m_step = 1;
    return S_OK;
  };
  KyGePoint3d origin;
  double length = 0.0;
  if (parallel) {
    origin = mid(p1, p3);
    const double l12 = axisDistance(p1, p2), l34 = axisDistance(p3, p4);
    length = l12 > l34 + kTol ? l12 : l34;
  } else {
    // Lines that do not meet in space (skew) have no common point to bisect about.
    if (!KyGeLine3d(p1, p2).intersectWith(KyGeLine3d(p3, p4), origin)) return refuse();
    for (const KyGePoint3d& p : {p1, p2, p3, p4})
      if (axisDistance(origin, p) > length + kTol) length = axisDistance(origin, p);
  }
  auto candidate = [&origin](double angle, double reach) {
    return KyGeLineSeg3d(axisPolar(origin, angle, reach), axisPolar(origin, angle, -reach));
  };
  KyGeLineSeg3d w = candidate(m_axisAngle, 10 * length);
  if (!parallel) {
    // Of the two bisectors, the one that runs between the lines.
    double g = axisFold(axisDirection(origin, mid(mid(p1, p2), mid(p3, p4))));
    if (std::fabs(g - M_PI) <= kTol) g = 0.0;
    if (std::fabs(g - m_axisAngle) > M_PI / 4 + kTol) {
      m_axisAngle += M_PI / 2;
      if (std::fabs(m_axisAngle - M_PI) <= kTol) m_axisAngle = 0.0;
      w = candidate(m_axisAngle, 10 * length);
    }
  }
  KyGePoint3d centre = origin;
  double half = 0.0;
  HRESULT last = S_OK;
  for (;;) {
    int touching = 0;
    if (!parallel)
      for (const KyGeLineSeg3d& line : {KyGeLineSeg3d(p1, p2), KyGeLineSeg3d(p3, p4)})
        if (axisDistance(line.closestPointTo(origin), origin) <= 0.001) ++touching;
    std::vector<KyGePoint3d> x;
    const std::pair<KyGePoint3d, KyGePoint3d> edges[] = {{p1, p3}, {p1, p4}, {p2, p3}, {p2, p4}};
    KyGePoint3d at[4];
    bool found[4] = {};
    for (int k = 0; k < 4; ++k)
      if ((found[k] = crossing(w, edges[k].first, edges[k].second, at[k]))) x.push_back(at[k]);
    const size_t n = x.size();
    if (touching == 0 && n < 4) return refuse();
    double dmax = 0.0;
    if (touching == 1) {
      // The crossings with P1P3 and P1P4; a missing one is left out.
      const KyGePoint3d* far = nullptr;
      if (found[0] && found[1]) far = axisDistance(origin, at[0]) > axisDistance(origin, at[1]) + kTol ? &at[0] : &at[1];
      else if (found[0]) far = &at[0];
      else if (found[1]) far = &at[1];
      if (far) {
        centre = mid(origin, *far);
        half = axisDistance(centre, *far);
      }
    } else if (n == 2) {
      centre = mid(x[0], x[1]);
      half = axisDistance(centre, x[0]);
    } else if (n == 3) {
      const KyGePoint3d* away = nullptr;
      for (const KyGePoint3d& p : x)
        if (!away && axisDistance(origin, p) > kTol) away = &p;
      centre = away ? mid(origin, *away) : origin;
      half = away ? axisDistance(centre, *away) : dmax / 2;
    } else if (n == 4) {
      double d[4], dmin = 0.0;
      for (int k = 0; k < 4; ++k) {
        d[k] = axisDistance(origin, x[k]);
        if (k == 0 || d[k] < dmin - kTol) dmin = d[k];
        if (k == 0 || d[k] > dmax + kTol) dmax = d[k];
      }
      const bool outer = (std::fabs(d[0] - dmin) <= kTol && std::fabs(d[3] - dmax) <= kTol) ||
                         (std::fabs(d[0] - dmax) <= kTol && std::fabs(d[3] - dmin) <= kTol);
      centre = outer ? mid(x[0], x[3]) : mid(x[1], x[2]);
      half = axisDistance(centre, outer ? x[0] : x[1]);
    }
    m_base = centre;
    if (const HRESULT hr = createAxis(centre, centre, true); FAILED(hr)) return hr;
    if (!parallel) {
      KyrStringW menu;
      menu.Format(L"%d;%d;%d", 2, -1, -1);
      KyrStringW item;
      item.Format(LoadModuleString(15516).c_str(), kRotateKeyword);
      m_monitor->SetCommands(128, (menu.str() + item.str()).c_str());
    }
    kyrWorkIDArray own;
    own.Add(m_axis->ID());
    m_monitor->SetOwnObjects(own);
    KyPickResult entity;
    last = m_monitor->GetInput(LoadModuleString(15515).c_str(), kPointInput, entity);
    if (last != KYR_S_KEYWORD) break;
    int keyword = -1;
    m_monitor->GetCommand(keyword);
    if (parallel || keyword != kRotateKeyword) {
      m_monitor->SetCommands(0, nullptr);
      m_firstLine = 0;
      m_step = 1;
      return S_OK;
    }
    m_axisAngle += m_axisAngle > M_PI / 2 + kTol ? -M_PI / 2 : M_PI / 2;
    w = candidate(m_axisAngle, 10 * dmax);
    eraseAxis();
  }
  m_monitor->SetCommands(0, nullptr);
  HRESULT hr = S_OK;
  if (last == S_OK) {
    m_step = 4;
    kyrWorkIDArray own;
    own.Add(m_axis->ID());
    m_monitor->SetOwnObjects(own);
    KyPickResult second;
    if (m_monitor->GetInput(LoadModuleString(15512).c_str(), kPointInput, second) < 0) eraseAxis();
  } else if (last == S_FALSE) {
    half += m_ext;
    eraseAxis();
    hr = createAxis(axisPolar(centre, m_axisAngle, half), axisPolar(centre, m_axisAngle, -half));
  } else {
    eraseAxis();
  }
  m_axis.Release();
  m_firstLine = 0;
  m_step = 1;
  return hr;
}
