// The bar's axis: the base polyline offset, with releases, bend fillets and end anchors, and the
// pulley construction of older bars.
#include <cmath>
#include <memory>
#include <vector>

#include "kygel/KyGeCompositeCurve3d.h"
#include "kyRodModel.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kTiny = 1e-7;
constexpr double kLengthTol = 1e-5;
constexpr uint32_t kAnkerArcTag = 0xFFFFFFFFu;  // -1 as a 32-bit word

const KyGeVector3d kZ = KyGeVector3d::kZAxis;

KyGeVector3d unit(const KyGeVector3d& v) { return v.isZeroLength() ? KyGeVector3d() : v.normal(); }
KyGeVector3d turned(KyGeVector3d v, double angle) { return v.rotateBy(angle, kZ); }
}  // namespace

double Rod::GetKnotAxisRadius(int k) {
  const int n = getKnotsCount();
  const double half = GetDiameter() / 2.0;
  if ((k == 0 || k == n - 1) && n > 0) {
    if (m_closure == kClosureStraight) return m_knots[0].m_rBend;
    if (m_closure == kClosureNone) return m_knots[k].m_rBend + half;
  }
  if (!validKnot(k)) return 0.0;
  double r = ResolveRadius(m_knots[k].m_rRadius);
  if (std::fabs(r) <= 1e-4) r = m_rBendFactor * GetDiameter();
  return r + half;
}

double Rod::ArcBulge(const KyGeCircArc3d& arc) {
  const KyGePoint3d s = arc.startPoint(), e = arc.endPoint();
  if (s.isEqualTo(e)) return 0.0;
  KyGeInterval iv;
  arc.getInterval(iv);
  const KyGePoint3d mid = arc.evalPoint((iv.lowerBound() + iv.upperBound()) / 2.0);
  const KyGePoint3d chordMid = s + (e - s) / 2.0;
  const double b = 2.0 * mid.distanceTo(chordMid) / s.distanceTo(e);
  return (mid - s).crossProduct(e - s).isCodirectionalTo(arc.normal()) ? b : -b;
}

void Rod::appendCurve(kyrPline3d& pline, const KyGeCurve3d* curve) {
  if (!curve) return;
  auto appendOne = [&pline](const KyGeCurve3d& c) {
    KyGePoint3d s, e;
    if (!c.hasStartPoint(s) || !c.hasEndPoint(e)) return;
    double bulge = 0.0;
    if (c.isKindOf(KyGe::kCircArc3d)) {
      const auto& arc = static_cast<const KyGeCircArc3d&>(c);
      bulge = std::tan(arc.sweep() / 4.0) * (arc.normal().dotProduct(kZ) < 0 ? -1.0 : 1.0);
    }
    const int n = pline.numVerts();
    if (n > 0 && pline.getPointAt(n - 1).isEqualTo(s, gDefPolTol))
      pline.setBulgeAt(n - 1, bulge);
    else
      pline.addVertex(s, bulge, 0.0, 0.0, nullptr, gDefPolTol);
    pline.addVertex(e, 0.0, 0.0, 0.0, nullptr, gDefPolTol);
  };
  if (curve->isKindOf(KyGe::kPline3d)) {
    pline = static_cast<const kyrPline3d&>(*curve);
  } else if (curve->isKindOf(KyGe::kCompositeCrv3d)) {
    const auto& comp = static_cast<const KyGeCompositeCurve3d&>(*curve);
    for (int i = 0; i < comp.numCurves(); ++i)
      if (const KyGeCurve3d* piece = comp.curveAt(i)) appendOne(*piece);
  } else if (curve->isKindOf(KyGe::kCircArc3d) || curve->isKindOf(KyGe::kLineSeg3d) || curve->isKindOf(KyGe::kEllipArc3d)) {
    appendOne(*curve);
  }
}

HRESULT Rod::OffsetPolyline(kyrPline3d& out, const kyrPline3d& base, double offset) {
  kyrPline3d tagged(base);
  for (int i = 0; i < tagged.numVerts(); ++i) tagged.setVertexData(i, i < tagged.numSegs() ? uint32_t(i + 1) : 0u);
  if (std::fabs(offset) <= kTiny) {
    out = tagged;
    return S_OK;
  }
  if (base.numVerts() < 2) return E_FAIL;
  kyrPline3dList pieces;
  if (!tagged.getTrimmedOffset(offset, pieces, KyGe::kExtend, kZ, gDefPolTol) || pieces.IsEmpty()) return E_FAIL;
  LOGWARNIF(pieces.GetCount() > 1, E_FAIL);
  out = pieces[0];
  out.setClosed(false);
  return S_OK;
}

void Rod::ApplyRelease(int end, kyrPline3d& axis) {
  if (!validEnd(end) || axis.numVerts() < 2) return;
  const double e = getOverhang(end);
  const bool atStart = end == 0;
  KyGeInterval iv;
  axis.getInterval(iv);
  const double t = atStart ? iv.lowerBound() : iv.upperBound();
  if (e > kLengthTol) {
    KyGeVector3d d = axis.getFirstDerivative(t);
    if (d.isZeroLength()) return;
    if (atStart) d = -d;
    const KyGePoint3d p = axis.evalPoint(t) + d.normal() * e;
    if (atStart) {
      axis.addVertexAt(0, p);
    } else {
      const int last = axis.numVerts() - 1;
      axis.setBulgeAt(last, 0.0);
      axis.setVertexData(last, 0);
      axis.addVertex(p, 0.0, 0.0, 0.0, nullptr, gDefPolTol);
    }
    return;
  }
  if (e >= -kLengthTol) return;
  // Trimming: cut the end segment (or more) back by |e| along the axis.
  const double total = axis.length();
  if (!(total > -e)) return;
  const double dist = atStart ? -e : total + e;
  const double p = axis.getParamAtDist(dist);
  if (!std::isfinite(p)) return;
  const int nSegs = axis.numSegs();
  int i = std::min(int(std::floor(p)), nSegs - 1);
  double frac = p - i;
  if (frac >= 1.0 - 1e-12) {
    ++i;
    frac = 0.0;
  }
  const KyGePoint3d cut = axis.evalPoint(p);
  const double sweep = 4.0 * std::atan(axis.getBulgeAt(std::min(i, nSegs - 1)));
  kyrPline3d kept;
  if (atStart) {
    kept = axis;
    for (int k = 0; k < i; ++k) kept.removeVertexAt(0);
    kept.setPointAt(0, cut);
    kept.setBulgeAt(0, std::tan((1.0 - frac) * sweep / 4.0));
  } else {
    kept = axis;
    const int keepVerts = frac <= 1e-12 ? i + 1 : i + 2;
    while (kept.numVerts() > keepVerts) kept.removeVertexAt(kept.numVerts() - 1);
    kept.setPointAt(keepVerts - 1, cut);
    if (frac > 1e-12) kept.setBulgeAt(i, std::tan(frac * sweep / 4.0));
    kept.setBulgeAt(keepVerts - 1, 0.0);
    kept.setVertexData(keepVerts - 1, 0);
  }
  if (kept.numVerts() >= 2) axis = kept;
}

void Rod::filletAt(kyrPline3d& axis, int s, double radius, bool& done) {
  done = false;
  if (s < 1 || s + 1 >= axis.numVerts()) return;
  if (axis.segType(s - 1) != kyrPline3d::kLine || axis.segType(s) != kyrPline3d::kLine) return;
  KyGePoint3d t1, t2;
  double sweep = 0.0;
  if (!kyGeFilletCorner(axis.getPointAt(s - 1), axis.getPointAt(s), axis.getPointAt(s + 1), radius, kZ, t1, t2, sweep)) return;
  const uint32_t tag = axis.getVertexData(s);
  axis.setPointAt(s, t1);
  axis.setBulgeAt(s, std::tan(sweep / 4.0));
  axis.setVertexData(s, 0);
  axis.addVertexAt(s + 1, t2);
  axis.setVertexData(s + 1, tag);
  done = true;
}

void Rod::MakeKnotFillet(int k, kyrPline3d& axis, double radius) {
  if (k == -1) return;
  if (radius == 0.0) radius = GetKnotAxisRadius(k);
  const int s = findAxisSegment(k, axis);
  if (s < 0) return;
  bool done = false;
  filletAt(axis, s, radius, done);
  if (!done) filletAt(axis, s, GetDiameter(), done);
}

HRESULT Rod::AddAnker(int end, kyrPline3d& axis) {
  if (!KYR_ASSERT(end == 0 || end == 1)) return E_INVALIDARG;
  if (!m_ankers[end].hasAnker()) return S_FALSE;
  if (axis.numVerts() < 2) return E_FAIL;
  const bool atStart = end == 0;
  const double R = GetAnkerAxisRadius(end), phi = m_ankers[end].m_rAngle;
  KyGeInterval iv;
  axis.getInterval(iv);
  const double t = atStart ? iv.lowerBound() : iv.upperBound();
  const KyGePoint3d E = axis.evalPoint(t);
  KyGeVector3d u = axis.getFirstDerivative(t);
  if (u.isZeroLength()) return E_FAIL;
  u = u.normal();
  if (atStart) u = -u;
  const KyGeVector3d n = phi > 0 ? turned(u, KyGe::kPi / 2) : phi < 0 ? turned(u, -KyGe::kPi / 2) : KyGeVector3d();
  const KyGePoint3d C = E + n * R;
  const KyGePoint3d A = C + turned(E - C, phi);
  const double bulge = std::tan(phi / 4.0);
  const KyGePoint3d T = A + turned(u, phi) * getAnkerLength(end);
  const bool tail = getAnkerLength(end) > kLengthTol;
  if (atStart) {
    axis.addVertexAt(0, A, -bulge);
    axis.setVertexData(0, kAnkerArcTag);
    if (tail) axis.addVertexAt(0, T);
  } else {
    const int last = axis.numVerts() - 1;
    axis.setBulgeAt(last, bulge);
    axis.setVertexData(last, kAnkerArcTag);
    axis.addVertexAt(last + 1, A);
    if (tail) axis.addVertexAt(last + 2, T);
  }
  return S_OK;
}

HRESULT Rod::BuildAxisOffset(kyrPline3d& axis, int32_t flags) {
  if (getSegmentsCount() < 1) return E_FAIL;
  kyrPline3d plAxis;
  ERRRET2(OffsetPolyline(plAxis, m_plBase, m_rOffset));
  if (flags & fAxisStartRelease) ApplyRelease(0, plAxis);
  if (flags & fAxisEndRelease) ApplyRelease(1, plAxis);
  for (int k = getKnotsCount() - 1; k >= 1; --k) MakeKnotFillet(k, plAxis, 0.0);
  if (flags & (fAxisStartRelease | fAxisStartAnker)) AddAnker(0, plAxis);
  if (flags & (fAxisEndRelease | fAxisEndAnker)) AddAnker(1, plAxis);
  axis = plAxis;
  return S_OK;
}

HRESULT Rod::GetAxis(kyrPline3d& axis, int32_t flags) {
  kyrPline3d built;
  HRESULT hr = E_NOTIMPL;
  if (m_iAxisMethod == 0)
    hr = BuildAxisPulleys(built, flags);
  else if (m_iAxisMethod == 1)
    hr = BuildAxisOffset(built, flags);
  if (FAILED(hr)) return hr;
  if (!built.isValid(gDefPolTol)) return E_FAIL;
  for (int i = 0; i < built.numVerts(); ++i) {
    const KyGePoint3d p = built.getPointAt(i);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(built.getBulgeAt(i))) return E_FAIL;
  }
  built.transformBy(KyGeMatrix3d::kIdentity);
  axis = built;
  return S_OK;
}

// ---- pulley construction ----

HRESULT Rod::BuildAxisPulleys(kyrPline3d& axis, int32_t flags) {
  const int n = getKnotsCount();
  if (n < 2) return E_FAIL;
  const double half = GetDiameter() / 2.0;
  std::vector<KyGePoint3d> P(n), C(n);
  std::vector<KyGeVector3d> N(n);
  std::vector<double> R(n), dd(n);
  for (int i = 0; i < n; ++i) {
    P[i] = m_plBase.getPointAt(i);
    C[i] = P[i];
    R[i] = GetKnotAxisRadius(i);
    dd[i] = std::fabs(m_knots[i].m_rBend) <= 1e-4 ? half : m_knots[i].m_rBend;
  }
  // Turn normals.
  N[0] = m_knots[0].m_bInvertBend ? -kZ : kZ;
  N[n - 1] = m_knots[n - 1].m_bInvertBend ? -kZ : kZ;
  for (int i = 1; i < n - 1; ++i) {
    KyGeVector3d v = (P[i + 1] - P[i]).crossProduct(P[i] - P[i - 1]);
    v = v.isZeroLength() ? -N[i - 1] : v.normal();
    N[i] = m_knots[i].m_bInvertBend ? -v : v;
  }
  // Centres.
  for (int i = 0; i < n; ++i) {
    if (i > 0 && i < n - 1) {
      const KyGeVector3d a = unit(P[i + 1] - P[i]), b = unit(P[i - 1] - P[i]);
      KyGeVector3d s = a + b;
      if (N[i].isCodirectionalTo(a.crossProduct(b))) s = -s;
      C[i] = P[i] + unit(s) * (R[i] - dd[i] - half);
    } else if (i == 0 && n > 2 && (m_closure == kClosureTangent || m_closure == kClosureBisector)) {
      const KyGeVector3d a = unit(P[1] - P[0]), b = unit(P[n - 2] - P[0]);
      N[0] = -unit(a.crossProduct(b));
      C[0] = P[0] + unit(a + b) * (R[0] - dd[0] - half);
    } else if (i == 0 && n > 2 && m_closure == kClosureStraight) {
      N[0] = -unit((P[1] - P[0]).crossProduct(unit(P[n - 2] - P[0])));
      C[0] = P[0] - unit((P[1] - P[0]).crossProduct(N[0])) * dd[0];
    } else if (i == n - 1 && n > 2 && (m_closure == kClosureTangent || m_closure == kClosureBisector)) {
      C[i] = C[0];
      N[i] = N[0];
    } else if (i == n - 1 && n > 2 && m_closure == kClosureStraight) {
      N[i] = N[0];
      const KyGeVector3d a = unit(P[0] - P[n - 2]), b = unit(P[1] - P[0]);
      N[i] = -unit(a.crossProduct(b));
      C[i] = P[i] - unit(a.crossProduct(N[0])) * dd[i];
    }
  }
  kyrPline3d out;
  auto append = [&out](const KyGePoint3d& p, uint32_t tag) {
    if (out.addVertex(p, 0.0, 0.0, 0.0, nullptr, KyGeContext::gTol))
      out.setVertexData(out.numVerts() - 1, tag);
    else
      out.setVertexData(out.numVerts() - 1, tag);
  };
  for (int k = 1; k < n; ++k) {
    const KyGePoint3d c1 = C[k - 1], c2 = C[k];
    const double r1 = R[k - 1], r2 = R[k];
    const double D = c1.distanceTo(c2);
    if (D <= 1e-7) {
      append(c1, uint32_t(k));
      continue;
    }
    KyGePoint3d T1, T2, Q;
    if (N[k - 1].isCodirectionalTo(N[k])) {
      if (std::fabs(r2 - r1) > D) {
        append(c1, uint32_t(k));
        continue;
      }
      KyGeVector3d u = unit(c2 - c1);
      u.rotateBy(KyGe::kPi / 2 + std::asin((r2 - r1) / D), N[k - 1]);
      T1 = c1 + u * r1;
      T2 = c2 + u * r2;
    } else {
      if (std::fabs(r1 + r2) > D) continue;
      const double alpha = std::asin((r1 + r2) / D);
      KyGeVector3d v = (c1 - c2) * std::cos(alpha);
      v.rotateBy(alpha, N[k]);
      Q = c2 + v;
      const KyGeVector3d w = unit(Q - c1);
      T1 = c1 + w * r1;
      T2 = c2 - w * r2;
    }
    if (k >= 2 && out.numVerts() > 0) {
      const int last = out.numVerts() - 1;
      const KyGePoint3d L = out.getPointAt(last);
      if (!L.isEqualTo(T1)) {
        const KyGeVector3d s = (L - c1) + (T1 - c1);
        KyGeVector3d v;
        if (s.isZeroLength()) {
          v = unit(c1 - c2) * r1;
          if (k == n - 1 && m_ankers[0].hasAnker() && k >= 2) v = unit(c1 - C[k - 2]) * r1;
        } else {
          v = unit(s) * r1;
          if (out.numVerts() >= 2) {
            const KyGePoint3d Qb = out.getPointAt(last - 1);
            if ((T1 - T2).crossProduct(L - Qb).isCodirectionalTo((T2 - T1).crossProduct(v))) v = -v;
          } else if (k >= 2 && (c2 - c1).crossProduct(c1 - C[k - 2]).isCodirectionalTo((c1 - c2).crossProduct(v))) {
            v = -v;
          }
        }
        const KyGePoint3d M = c1 + v;
        const KyGePoint3d mid = L + (T1 - L) / 2.0;
        double bulge = 2.0 * M.distanceTo(mid) / T1.distanceTo(L);
        if (!(M - L).crossProduct(mid - L).isCodirectionalTo(kZ)) bulge = -bulge;
        out.setBulgeAt(last, bulge);
        append(T1, uint32_t(k));
      } else {
        out.setVertexData(last, uint32_t(k));
      }
    } else {
      append(T1, uint32_t(k));
    }
    append(T2, 0);
  }
  auto arcThrough = [](const KyGePoint3d& a, const KyGePoint3d& m, const KyGePoint3d& b, double& bulge) {
    if (a.isEqualTo(b) || a.isEqualTo(m) || m.isEqualTo(b)) return false;
    bulge = KYRGeomMakeArc(a, m, b);
    return bulge != 0.0 && std::isfinite(bulge);
  };
  if (out.numVerts() >= 2 && (m_closure == kClosureTangent || m_closure == kClosureBisector)) {
    const KyGePoint3d S = out.getPointAt(0), E = out.getPointAt(out.numVerts() - 1);
    const double r0 = S.distanceTo(C[0]);
    const KyGeVector3d w = unit(unit(E - C[0]) + unit(S - C[0]));
    const KyGePoint3d M0 = C[0] + w * r0;
    double b = 0.0;
    if (m_closure == kClosureTangent) {
      if (arcThrough(E, M0, S, b)) {
        out.setBulgeAt(out.numVerts() - 1, b);
        out.addVertex(S, 0.0, 0.0, 0.0, nullptr, KyGeTol(0, 0));
        out.addVertexAt(0, E, b);
      }
    } else {
      const KyGeVector3d nn = unit(w.crossProduct(N[0]));
      KyGePoint3d first = C[0] + nn * r0, second = C[0] - nn * r0;
      if (second.distanceTo(S) < first.distanceTo(S)) std::swap(first, second);
      if (arcThrough(E, M0, first, b)) {
        out.setBulgeAt(out.numVerts() - 1, b);
        out.addVertex(first, 0.0, 0.0, 0.0, nullptr, KyGeTol(0, 0));
      }
      if (arcThrough(second, M0, S, b)) out.addVertexAt(0, second, b);
    }
  }
  if (flags & fAxisStartRelease) ApplyRelease(0, out);
  if (flags & fAxisEndRelease) ApplyRelease(1, out);
  if (out.numVerts() > 1) {
    if (flags & (fAxisStartRelease | fAxisStartAnker)) AddAnker(0, out);
    if (flags & (fAxisEndRelease | fAxisEndAnker)) AddAnker(1, out);
  }
  axis = out;
  return S_OK;
}
