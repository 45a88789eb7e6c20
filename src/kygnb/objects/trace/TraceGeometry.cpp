// The trace's shape: control points kept in step with the grid, runs of equal segment kind built
// into splines or into straight lines joined by fillet arcs, dense sampling, length and the
// bend-radius check.
#include <cmath>

#include "module/CKyGNBManager.h"
#include "CKyGNBTrace.h"
#include "module/GNBServices.h"
#include "kygel/KyGeInterval.h"
#include "kygel/KyGeNurbCurve3d.h"
#include "kytyp/kyrPline3d.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kApprox = 0.001;

KyGeVector3d unit(const KyGeVector3d& v) {
  KyGeVector3d u = v;
  return u.normalize(KyGeContext::gTol);
}
}  // namespace

const KyGeCurve3d* GNBSegmentCurve(const KyrEntityGeometry& e) {
  if (e.geometryType() == kKyrSpline) return e.spline();
  if (e.geometryType() == kKyrPolyline) return e.pline();
  return nullptr;
}

void GNBSegmentRange(const KyGeCurve3d& curve, double& s0, double& s1) {
  KyGeInterval interval;
  curve.getInterval(interval);
  s0 = interval.lowerBound();
  if (curve.type() == KyGe::kNurbCurve3d) {
    s1 = interval.upperBound();
    return;
  }
  s1 = curve.paramAtLength(s0, curve.length(s0, interval.upperBound()));
}

double GNBCircleRadius(const KyGePoint3d& a, const KyGePoint3d& b, const KyGePoint3d& c) {
  const KyGeVector3d ab = b - a, ac = c - a, bc = c - b;
  const double cross = ab.crossProduct(ac).length();
  if (cross <= 1e-15) return 0.0;
  return ab.length() * ac.length() * bc.length() / (2.0 * cross);
}

HRESULT CKyGNBTrace::SyncPoints(bool fromDrawing) {
  MObjPtr<IKyObject> holder;
  IKyGNBGrid* g = grid(holder);
  RETERRIF(!g, E_FAIL);
  bool changed = false;
  for (int32_t i = 0; i < m_vertices.GetSize(); ++i) {
    GNBTraceVertex& v = m_vertices[i];
    if (fromDrawing) {
      if (g->WorldToProfile(v.point, v.drawPoint, true) == S_OK) {
        g->ProfileToWorld(v.drawPoint, v.point, true);
        changed = true;
      }
    } else {
      KyGePoint3d p = v.drawPoint;
      if (g->ProfileToWorld(p, v.point, true) == S_OK) {
        writeEnabled();
        v.drawPoint = p;
        changed = true;
      }
    }
  }
  if (changed) m_state |= kRebuild;
  return S_OK;
}

HRESULT CKyGNBTrace::SetVertices(const KyrArray<KyGePoint3d>& points, bool drawing) {
  writeEnabled();
  int32_t kind = kSpline;
  if (points.GetSize() < m_vertices.GetSize()) {
    m_vertices.SetSize(points.GetSize());
    m_state |= kRebuild;
  }
  for (int32_t i = 0; i < points.GetSize(); ++i) {
    const KyGePoint3d& p = points[i];
    const KyGePoint3d rounded(GNBRound3(p.x), GNBRound3(p.y), GNBRound3(p.z));
    if (i < m_vertices.GetSize()) {
      (drawing ? m_vertices[i].drawPoint : m_vertices[i].point) = drawing ? p : rounded;
      kind = m_vertices[i].kind;
      continue;
    }
    GNBTraceVertex v;
    (drawing ? v.drawPoint : v.point) = drawing ? p : rounded;
    v.kind = kind;
    m_vertices.Add(v);
    m_state |= kRebuild;
  }
  SyncPoints(drawing);
  return S_OK;
}

struct GNBTraceBuild {
  static void run(CKyGNBTrace& t, int32_t kind, const KyrArray<KyGePoint3d>& fit, const kyrIntArray& indices,
                  const KyGeVector3d& start, bool startGiven, const KyGeVector3d& end, bool endGiven) {
    if (kind != CKyGNBTrace::kSpline) {
      t.buildArcRun(fit, indices);
      return;
    }
    if (fit.GetSize() < 2) return;
    KyGePoint3dArray points;
    for (int32_t i = 0; i < fit.GetSize(); ++i) points.push_back(fit[i]);
    KyGeNurbCurve3d curve(points, unit(start), unit(end), startGiven, endGiven, KyGeContext::gTol);
    if (!curve.isValid()) return;
    KyrEntityGeometry e;
    e = curve;
    t.m_segments.Add(e);
  }
};

HRESULT CKyGNBTrace::Rebuild() {
  writeEnabled();
  m_segments.RemoveAll();
  GNBTraceVertexArray& v = m_vertices;
  const int32_t n = v.GetSize();
  if (n >= 2 && v[0].kind != v[1].kind) v[0].kind = v[1].kind;
  int32_t kind = 0;
  KyrArray<KyGePoint3d> fit;
  kyrIntArray indices;
  KyGeVector3d start(0, 0, 0), end(0, 0, 0);
  bool startGiven = false, endGiven = false;
  for (int32_t i = 0; i < n; ++i) {
    if (v[i].kind == kind) {
      fit.Add(v[i].point);
      indices.Add(i);
      continue;
    }
    if (!fit.IsEmpty()) {
      endGiven = true;
      end = v[i].point - v[i - 1].point;
      GNBTraceBuild::run(*this, kind, fit, indices, start, startGiven, end, endGiven);
      fit.RemoveAll();
      indices.RemoveAll();
    }
    if (i == 0) {
      startGiven = m_startTangentFixed;
      start = m_startTangent;
    } else {
      startGiven = i > 1;
      start = i > 1 ? v[i - 1].point - v[i - 2].point : KyGeVector3d(0, 0, 0);
      fit.Add(v[i - 1].point);
      indices.Add(i - 1);
    }
    kind = v[i].kind;
    fit.Add(v[i].point);
    indices.Add(i);
  }
  if (!fit.IsEmpty()) {
    endGiven = m_endTangentFixed;
    end = m_endTangent;
    GNBTraceBuild::run(*this, kind, fit, indices, start, startGiven, end, endGiven);
  }

  // Dense points: where two segments meet the shared point is kept once.
  m_tracePoints.RemoveAll();
  double length = 0.0;
  for (int32_t k = 0; k < m_segments.GetSize(); ++k) {
    const KyGeCurve3d* curve = GNBSegmentCurve(m_segments[k]);
    if (!curve) continue;
    KyGeInterval interval;
    curve->getInterval(interval);
    const double s0 = interval.lowerBound(), s1 = interval.upperBound();
    length += curve->length(s0, s1);
    if (s1 - s0 <= 1e-12) continue;
    KyGePoint3dArray samples;
    curve->getSamplePoints(s0, s1, kApprox, samples);
    for (size_t i = 0; i < samples.size(); ++i) {
      if (!m_tracePoints.IsEmpty() && m_tracePoints[m_tracePoints.GetSize() - 1].point.isEqualTo(samples[i])) {
        if (i == 0) m_tracePoints.RemoveAt(m_tracePoints.GetSize() - 1);
        else continue;
      }
      GNBTraceVertex p;
      p.point = samples[i];
      m_tracePoints.Add(p);
    }
  }
  m_length = length;
  checkBends();
  m_state &= ~kRebuild;
  m_state |= kTellGrid;
  return S_OK;
}

void CKyGNBTrace::checkBends() {
  GNBTraceVertexArray& p = m_tracePoints;
  const int32_t n = p.GetSize();
  if (n == 0) return;
  m_drawFlags &= ~kBendConflict;
  for (int32_t k = 1; k + 1 < n; ++k) {
    const KyGeVector3d u = p[k - 1].point - p[k].point, v = p[k + 1].point - p[k].point;
    if (u.isParallelTo(v)) {
      p[k].mark = 0;
      continue;
    }
    p[k].radius = GNBCircleRadius(p[k - 1].point, p[k].point, p[k + 1].point);
    if (p[k].radius > m_minRadius || std::fabs(m_minRadius - p[k].radius) <= 1e-4) {
      p[k].mark = 0;
    } else {
      p[k].mark = 1;
      m_drawFlags |= kBendConflict;
    }
  }
}

void CKyGNBTrace::buildArcRun(const KyrArray<KyGePoint3d>& P, const kyrIntArray& idx) {
  const int32_t n = P.GetSize();
  if (n < 2) return;
  kyrPline3d pl;
  if (n == 2) {
    pl.addVertex(P[0]);
    pl.addVertex(P[1]);
    m_vertices[idx[0]].maxRadius = 0.0;
    m_vertices[idx[1]].maxRadius = 0.0;
    KyrEntityGeometry e;
    e = pl;
    m_segments.Add(e);
    return;
  }
  const KyGeVector3d yAxis = KyGeVector3d::kYAxis;
  auto addCorner = [&](const KyGePoint3d& p) { pl.addVertex(p, 0.0, -1.0, -1.0, &yAxis); };
  pl.addVertex(P[0]);
  KyGePoint3d C = P[0];
  for (int32_t i = 1; i + 1 < n; ++i) {
    GNBTraceVertex& vertex = m_vertices[idx[i]];
    const KyGeVector3d a = unit(P[i - 1] - P[i]), b = unit(P[i + 1] - P[i]);
    const double d = a.angleTo(b);
    if (std::fabs(kPi - d) <= 1e-4) {
      addCorner(P[i]);
      C = P[i];
      vertex.maxRadius = 0.0;
    } else {
      const double phi = kPi - d;
      KyGePoint3d M = P[i] + (P[i + 1] - P[i]) / 2.0;
      const KyGeVector3d u = C - P[i], v = M - P[i];
      if (u.length() > v.length()) C = P[i] + unit(u) * v.length();
      else M = P[i] + unit(v) * u.length();
      const double maxR = ((M - C).length() / 2.0) / std::sin(phi / 2.0);
      vertex.maxRadius = maxR;
      const double R = vertex.EffectiveRadius(m_minRadius);
      if (R != maxR) {
        const double t = R * std::sin(phi / 2.0) / std::sin(d / 2.0);
        C = P[i] + a * t;
        M = P[i] + b * t;
      }
      if (!pl.getPointAt(pl.numVerts() - 1).isEqualTo(C)) addCorner(C);
      // The arc turns from the incoming direction -a towards b about their common normal.
      KyGeVector3d normal = unit(b.crossProduct(a));
      if (normal.length() > 0.5) {
        const int last = pl.numVerts() - 1;
        pl.setNormalAt(last, normal);
        pl.setBulgeAt(last, std::tan(phi / 4.0));
        pl.addVertex(M, 0.0, -1.0, -1.0, &yAxis);
      }
      C = M;
    }
    if (i == n - 2 && !pl.getPointAt(pl.numVerts() - 1).isEqualTo(P[n - 1])) {
      pl.addVertex(P[n - 1]);
      m_vertices[idx[n - 1]].maxRadius = 0.0;
    }
  }
  if (pl.numVerts() > 1) {
    KyrEntityGeometry e;
    e = pl;
    m_segments.Add(e);
  }
}
