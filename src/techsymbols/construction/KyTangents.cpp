// Common tangents of two circles (consttc) and circles of a given radius tangent to two objects
// (constkr).
#include <cmath>

#include "construction/KySinkAmConst.h"
#include "frame/TsModule.h"
#include "geometry/KyPointFunctions.h"
#include "kytyp/IKyContext.h"

namespace {
constexpr int kFirstArc = 51;
constexpr int kSecondArc = 52;
constexpr int kRadius = 55;
constexpr int kSecondPoint = 34;
constexpr int kFirstTangent = 58190;
constexpr int kSecondTangent = 58191;
constexpr int kIncorrectInput = 40241;

void incorrectInput() {
  if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(kIncorrectInput).c_str(), kyMsgPlain);
}
KyGeVector3d unitTo(const KyGePoint3d& from, const KyGePoint3d& to) {
  const KyGeVector3d v(to.x - from.x, to.y - from.y, 0);
  return v.length() > 0 ? v.normal() : v;
}
bool isPoint(const KyPickResult& r) { return r.m_geometry.geometryType() == kKyrPoint; }
}  // namespace

size_t NearestCandidate(const std::vector<double>& sums) {
  size_t best = 0;
  for (size_t i = sums.size(); i-- > 1;)
    if (sums[i] < sums[best]) best = i;
  return best;
}

std::vector<KyTangentPair> CommonTangents(const KyGeCircArc3d& arc1, const KyGeCircArc3d& arc2) {
  std::vector<KyTangentPair> candidates, listed;
  const KyGePoint3d c1 = arc1.center(), c2 = arc2.center();
  const double r1 = arc1.radius(), r2 = arc2.radius();
  const double d = distance2d(c2, c1);
  // Concentric circles have no common tangent.
  if (!(d > 1e-9) || !(r1 > 0) || !(r2 > 0)) return listed;
  const KyGeVector3d u = unitTo(c1, c2), v(-u.y, u.x, 0);
  const double k = r1 * (r1 + r2) / d;
  if (r1 >= k) {
    const double g = std::sqrt(r1 * r1 - k * k), k2 = k * r2 / r1, g2 = g * r2 / r1;
    candidates.push_back({c1 + u * k + v * g, c2 - u * k2 - v * g2});
    candidates.push_back({c1 + u * k - v * g, c2 - u * k2 + v * g2});
  }
  const double m1 = r1 * (r1 - r2) / d, m2 = r2 * (r1 - r2) / d;
  if (std::fabs(m1) < r1) {
    const double e = std::sqrt(r1 * r1 - m1 * m1), e2 = e * r2 / r1;
    candidates.push_back({c1 + u * m1 + v * e, c2 + u * m2 + v * e2});
    candidates.push_back({c1 + u * m1 - v * e, c2 + u * m2 - v * e2});
  }
  for (const KyTangentPair& p : candidates)
    if (arc1.isOn(p.first) && arc2.isOn(p.second)) listed.push_back(p);
  return listed;
}

HRESULT CKySinkAmConstTc::Run() {
  if (const HRESULT hr = startMonitor(false, true); FAILED(hr)) return hr;
  for (;;) {
    KyPickResult picks[2];
    KyGeCircArc3d arcs[2];
    for (int i = 0; i < 2;) {
      picks[i].reset();
      const HRESULT r = m_monitor->GetEntity(LoadModuleString(i == 0 ? kFirstArc : kSecondArc).c_str(), 0x201, picks[i]);
      if (r != S_OK) return r;
      if (picks[i].m_geometry.geometryType() != kKyrCircArc) {
        incorrectInput();
        continue;
      }
      arcs[i] = *picks[i].m_geometry.circArc();
      ++i;
    }
    const std::vector<KyTangentPair> pairs = CommonTangents(arcs[0], arcs[1]);
    if (pairs.empty()) {
      incorrectInput();
      return E_FAIL;
    }
    std::vector<double> sums;
    for (const KyTangentPair& p : pairs) sums.push_back(distance2d(p.first, picks[0].m_point) + distance2d(p.second, picks[1].m_point));
    const KyTangentPair& chosen = pairs[NearestCandidate(sums)];
    const KyConstSettings s = KyConstSettings::read();
    kyrWorkID made;
    m_service->CreateLine(made, chosen.first, chosen.second - chosen.first, s.ray, s.layer.c_str(), s.colour, s.weight);
  }
}

std::vector<KyGePoint3d> TangentCircleCentres(const KyTangentObject& one, const KyTangentObject& two, double r) {
  std::vector<KyGePoint3d> out;
  if (!std::isfinite(r)) return out;
  if (!one.circle && !two.circle) {
    KyGePoint3d x;
    // Parallel lines have no crossing to turn about: no circle is offered.
    if (!intersectLines2d(x, one.a, one.b, two.a, two.b)) return out;
    const KyGeVector3d d1 = unitTo(one.a, one.b), d2 = unitTo(two.a, two.b);
    for (const KyGeVector3d& dir : {d1 + d2, d1 - d2}) {
      const double c = dir.length() / 2, s = std::sqrt(std::max(0.0, 1 - c * c));
      if (!(s > 1e-12) || !(dir.length() > 0)) continue;
      const KyGeVector3d b = dir.normal() * (r / s);
      out.push_back(x + b);
      out.push_back(x - b);
    }
    return out;
  }
  if (one.circle && two.circle) {
    const double d = distance2d(one.centre, two.centre);
    if (!(d > 1e-9)) return out;
    const KyGeVector3d u = unitTo(one.centre, two.centre), v(-u.y, u.x, 0);
    for (double s1 : {-1.0, 1.0})
      for (double s2 : {-1.0, 1.0}) {
        const double d1 = one.radius + s1 * r, d2 = two.radius + s2 * r;
        if (!(d <= d1 + d2 && std::fabs(d2 - d1) <= d)) continue;
        const double p = (d1 + d2 + d) / 2;
        const double h = 2 * std::sqrt(std::max(0.0, p * (p - d1) * (p - d2) * (p - d))) / d;
        if (!(h <= d1)) continue;
        double x = std::sqrt(std::max(0.0, d1 * d1 - h * h));
        if (d2 > d1 && std::sqrt(std::max(0.0, d2 * d2 - d1 * d1)) > d) x = -x;
        out.push_back(one.centre + u * x - v * h);
        out.push_back(one.centre + u * x + v * h);
      }
    return out;
  }
  const KyTangentObject& circle = one.circle ? one : two;
  const KyTangentObject& line = one.circle ? two : one;
  KyGePoint3d f;
  dropPerpendicular2d(f, line.a, line.b, circle.centre);
  const double d = distance2d(f, circle.centre);
  // A circle centred on the line gives no side to stand on.
  if (!(d > 1e-9)) return out;
  const KyGeVector3d u = unitTo(line.b, line.a), n = unitTo(f, circle.centre);
  for (double s : {-1.0, 1.0}) {
    const double e = r + s * circle.radius;
    if (e * e >= (d - r) * (d - r)) {
      const double x = std::sqrt(e * e - (d - r) * (d - r));
      out.push_back(f + u * x + n * r);
      out.push_back(f - u * x + n * r);
    }
    if (e * e >= (d + r) * (d + r) && circle.radius >= d) {
      const double x = std::sqrt(e * e - (d + r) * (d + r));
      out.push_back(f + u * x - n * r);
      out.push_back(f - u * x - n * r);
    }
  }
  return out;
}

HRESULT ConstructTangentCircle(MObjPtr<IKyConstructionService>& holder) {
  if (!holder) return E_UNEXPECTED;
  MObjPtr<IEntityMonitor> monitor(gpKyContext ? gpKyContext->CreateEntityMonitor() : nullptr, false);
  if (!monitor) return E_FAIL;
  KyEntityMonitorParams params;
  params.m_bFlag1 = 1;
  monitor->Init(nullptr, params);
  for (;;) {
    KyTangentObject objects[2];
    KyGePoint3d picked[2];
    for (int i = 0; i < 2;) {
      KyPickResult pick;
      if (const HRESULT r = monitor->GetEntity(LoadModuleString(i == 0 ? kFirstTangent : kSecondTangent).c_str(), 0x301, pick);
          r != S_OK)
        return r;
      picked[i] = pick.m_point;
      KyTangentObject& o = objects[i];
      if (pick.m_geometry.geometryType() == kKyrCircArc) {
        o.circle = true;
        o.centre = pick.m_geometry.circArc()->center();
        o.radius = pick.m_geometry.circArc()->radius();
      } else if (pick.m_geometry.geometryType() == kKyrLine) {
        o.a = pick.m_geometry.line()->startPoint();
        o.b = pick.m_geometry.line()->endPoint();
      } else {
        KyGeVector3d dir;
        bool ray = false;
        if (FAILED(holder->GetLine(pick.m_id, o.a, dir, ray))) {
          incorrectInput();
          continue;
        }
        o.b = o.a + dir;
      }
      ++i;
    }
    double radius = 0.0;
    for (bool settled = false; !settled;) {
      monitor->SetCommands(0x80, L"");
      KyPickResult answer;
      const HRESULT r = monitor->GetEntity(LoadModuleString(kRadius).c_str(), kyInputPoint, answer);
      if (r == KYR_S_KEYWORD) {
        int command = 0;
        std::wstring text;
        monitor->GetCommand(command, &text);
        std::vector<double> typed;
        if (ParseNumberList(text.c_str(), typed) && typed.size() == 1) {
          radius = typed[0];
          settled = true;
        }
      } else if (r == S_OK && isPoint(answer)) {
        monitor->SetCommands(0x20, L"");
        KyPickResult second;
        if (monitor->GetEntity(LoadModuleString(kSecondPoint).c_str(), kyInputPoint, second) != S_OK || !isPoint(second))
          return E_FAIL;
        radius = distance2d(second.m_point, answer.m_point);
        settled = true;
      } else {
        return E_FAIL;
      }
    }
    const std::vector<KyGePoint3d> centres = TangentCircleCentres(objects[0], objects[1], radius);
    if (centres.empty()) {
      // Parallel lines, a circle centred on the line: no circle of that radius touches both.
      if (gpKyContext) gpKyContext->ShowMessage(LoadModuleString(40241).c_str(), kyMsgPlain);
      return E_FAIL;
    }
    std::vector<double> sums;
    for (const KyGePoint3d& c : centres) sums.push_back(distance2d(c, picked[1]) + distance2d(c, picked[0]));
    CreateConstructionCircle(centres[NearestCandidate(sums)], radius);
  }
}
