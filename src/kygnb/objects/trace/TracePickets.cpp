// Pickets along the trace: at a step with the turning points of the profile, completed at given
// X values, or at the control points; each with its slopes and its depth under the ground.
#include <cmath>

#include "module/CKyGNBManager.h"
#include "CKyGNBTrace.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeNurbCurve3d.h"
#include "kytyp/kyrPline3d.h"

namespace {
struct Filler {
  IKyGNBProfile* surface;
  void fill(GNBPicket& p, const KyGeVector3d& tangent, const KyGePoint3d& point, double t, const KyGeCurve3d* curve,
            double s0, double s1) const {
    p = GNBPicket();
    p.angleH = KyGeVector3d(tangent.x, 0, tangent.z).angleTo(KyGeVector3d::kXAxis, KyGeVector3d::kYAxis);
    p.angleY = KyGeVector3d(tangent.x, tangent.y, 0).angleTo(KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
    p.point = point;
    if (surface) p.depth = surface->GetDepthAt(point);
    if (curve && s0 < t - 0.1 && s1 > t + 0.1) {
      const KyGePoint3d a = curve->evalPoint(t - 0.1), b = curve->evalPoint(t + 0.1);
      if (!(a - point).isParallelTo(b - point)) p.radius = GNBCircleRadius(a, point, b);
    }
  }
  // The point between a and b where the profile direction turns over (dH changes sign).
  GNBPicket turningPoint(const KyGeCurve3d& c, double a, double b) const {
    const double a0 = a, b0 = b;
    KyGeVector3d d = c.getDerivative(a);
    double m = (a + b) / 2;
    while (b - a > 0.001) {
      const KyGeVector3d dm = c.getDerivative(m);
      if ((dm.z > 0 && d.z > 0) || (dm.z < 0 && d.z < 0)) {
        d = dm;
        a = m;
      } else {
        b = m;
      }
      m = (a + b) / 2;
    }
    GNBPicket p;
    fill(p, c.getDerivative(m), c.evalPoint(m), m, &c, a0, b0);
    p.spare = KyGePoint3d(m, 0, 0);  // the parameter travels with the picket until it is placed
    return p;
  }
};

bool turned(const GNBPicketArray& list, const GNBPicket& p) {
  return !list.IsEmpty() && std::fabs(list[list.GetSize() - 1].angleH - p.angleH) >= 3.0;
}
}  // namespace

HRESULT CKyGNBTrace::GetPickets(GNBPicketArray& pickets, double step, int mode) {
  RETERRIF(m_vertices.GetSize() < 2, E_FAIL);
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  RETERRIF(!g, E_FAIL);
  IKyGNBProfile* surface = nullptr;
  g->GetGroundSurface(&surface);
  HRESULT hr = E_INVALIDARG;
  if (mode == 1) hr = picketsAtStep(pickets, step > 0.0 ? step : m_labelStep, surface);
  else if (mode == 2) hr = completePickets(pickets, surface);
  else if (mode == 3) hr = picketsAtVertices(pickets, surface);
  if (surface) dynamic_cast<IKyObject*>(surface)->Release();
  return hr;
}

HRESULT CKyGNBTrace::picketsAtStep(GNBPicketArray& list, double x, IKyGNBProfile* surface) {
  const Filler f{surface};
  double carry = 0.0;
  const KyGeCurve3d* lastCurve = nullptr;
  double lastEnd = 0.0;
  for (int32_t k = 0; k < m_segments.GetSize(); ++k) {
    const KyGeCurve3d* c = GNBSegmentCurve(m_segments[k]);
    if (!c) continue;
    double s0 = 0, s1 = 0;
    GNBSegmentRange(*c, s0, s1);
    lastCurve = c;
    lastEnd = s1;
    const double len = c->length(s0, s1);
    double pos = -carry;
    if (len < pos + x) {
      pos += x;
    } else {
      double prev = s0;
      // Distances are measured on from the last picket, not from the start each time.
      double anchorT = s0, anchorPos = 0.0;
      while (pos <= len) {
        double t = c->paramAtLength(anchorT, pos - anchorPos);
        GNBPicket p;
        f.fill(p, c->getDerivative(t), c->evalPoint(t), t, c, s0, s1);
        p.distance = x;
        if (!turned(list, p)) {
          list.Add(p);
        } else {
          GNBPicket b = f.turningPoint(*c, prev, t);
          const double bt = b.spare.x;
          b.spare = KyGePoint3d();
          const double F = c->length(bt, t);
          if (F > 2 * x / 3) {
            b.distance = 2 * x - F;
            list[list.GetSize() - 1] = b;
          } else {
            b.distance = x - F;
            list.Add(b);
          }
          pos -= F;
          t = bt;
        }
        prev = t;
        anchorT = t;
        anchorPos = pos;
        pos += x;
      }
      if (prev != s1) {
        GNBPicket e;
        f.fill(e, c->getDerivative(s1), c->evalPoint(s1), s1, c, s0, s1);
        if (turned(list, e)) {
          GNBPicket b = f.turningPoint(*c, prev, s1);
          const double bt = b.spare.x;
          b.spare = KyGePoint3d();
          const double F = c->length(prev, bt);
          if (F > x / 3) {
            b.distance = F;
            list.Add(b);
          } else {
            b.distance = x + F;
            list[list.GetSize() - 1] = b;
          }
          pos += F;
        }
      }
    }
    carry = len - pos;
  }
  if (!lastCurve) return S_OK;
  GNBPicket e;
  f.fill(e, lastCurve->getDerivative(lastEnd), lastCurve->evalPoint(lastEnd), lastEnd, nullptr, 0, 0);
  if (-carry > 2 * x / 3 && !list.IsEmpty()) {
    e.distance = 2 * x + carry;
    list[list.GetSize() - 1] = e;
  } else {
    e.distance = x + carry;
    list.Add(e);
  }
  return S_OK;
}

HRESULT CKyGNBTrace::completePickets(GNBPicketArray& list, IKyGNBProfile* surface) {
  kyrPline3d profile, plan;
  for (int32_t i = 0; i < m_tracePoints.GetSize(); ++i) {
    const KyGePoint3d& p = m_tracePoints[i].point;
    profile.addVertex(KyGePoint3d(p.x, p.z, 0));
    plan.addVertex(KyGePoint3d(p.x, p.y, 0));
  }
  auto meet = [](const kyrPline3d& line, double x, KyGePoint3d& at, KyGeVector3d& tangent) {
    KyGePoint3dArray hits;
    if (!line.intersectWith(KyGeLine3d(KyGePoint3d(x, 0, 0), KyGeVector3d::kYAxis), hits) || hits.size() != 1 ||
        !line.isOn(hits[0]))
      return false;
    at = hits[0];
    tangent = line.getDerivative(line.paramOf(at));
    tangent.z = 0;
    return true;
  };
  for (int32_t i = 0; i < list.GetSize(); ++i) {
    GNBPicket& p = list[i];
    KyGePoint3d at;
    KyGeVector3d tangent;
    if (meet(profile, p.point.x, at, tangent)) {
      p.angleH = tangent.angleTo(KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
      p.point.z = at.y;
      if (surface) p.depth = surface->GetDepthAt(p.point);
    }
    if (meet(plan, p.point.x, at, tangent)) {
      p.angleY = tangent.angleTo(KyGeVector3d::kXAxis, KyGeVector3d::kZAxis);
      p.point.y = at.y;
    }
  }
  return S_OK;
}

HRESULT CKyGNBTrace::picketsAtVertices(GNBPicketArray& list, IKyGNBProfile* surface) {
  const Filler f{surface};
  const int32_t n = m_vertices.GetSize();
  int32_t j = 0;
  for (int32_t k = 0; k < n; ++k) {
    const bool last = k == n - 1;
    const int32_t kind = last ? m_vertices[k].kind : m_vertices[k + 1].kind;
    const KyGeVector3d chord = last ? m_vertices[k].point - m_vertices[k - 1].point
                                    : m_vertices[k + 1].point - m_vertices[k].point;
    const KyGePoint3d& at = m_vertices[k].point;
    if (kind != kSpline) {
      GNBPicket p;
      f.fill(p, chord, at, 0.0, nullptr, 0, 0);
      list.Add(p);
      continue;
    }
    for (; j < m_segments.GetSize(); ++j) {
      if (m_segments[j].geometryType() != kKyrSpline) continue;
      const KyGeNurbCurve3d* c = m_segments[j].spline();
      double t = 0.0;
      if (!c->isOn(at, t)) continue;
      GNBPicket p;
      f.fill(p, c->getDerivative(t), c->evalPoint(t), t, nullptr, 0, 0);
      list.Add(p);
      break;
    }
  }
  return S_OK;
}
