// NURBS surfaces: evaluation and closest points, enough for curve intersections.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeNurbSurface.h"
#include "kygeutil.h"

namespace {
struct SurfData : KyGeEntityData {
  int pu = 0, pv = 0, nu = 0, nv = 0;
  KyGePoint3dArray ctrl;
  KyGeDoubleArray ku, kv, w;
  KyGeEntityData* clone() const override { return new SurfData(*this); }
  bool valid() const { return pu >= 1 && pv >= 1 && nu > pu && nv > pv; }
};

// Cox-de Boor by the triangular table; the last span is closed at the end of the range.
void basis(const KyGeDoubleArray& k, int p, int n, double t, std::vector<double>& N) {
  t = std::clamp(t, k[p], k[n]);
  const int m = static_cast<int>(k.size()) - 1;
  std::vector<double> b(m, 0.0);
  int last = n - 1;
  while (last > p && k[last] >= k[n]) --last;
  for (int i = 0; i < m; ++i) b[i] = (k[i] <= t && t < k[i + 1]) || (i == last && t >= k[n]) ? 1.0 : 0.0;
  for (int d = 1; d <= p; ++d)
    for (int i = 0; i + d < m; ++i) {
      const double l = k[i + d] - k[i], r = k[i + d + 1] - k[i + 1];
      b[i] = (l != 0.0 ? (t - k[i]) / l * b[i] : 0.0) + (r != 0.0 ? (k[i + d + 1] - t) / r * b[i + 1] : 0.0);
    }
  N.assign(b.begin(), b.begin() + n);
}
}  // namespace

KyGeNurbSurface::KyGeNurbSurface() : KyGeSurface(new SurfData) {}

KyGeNurbSurface::KyGeNurbSurface(int pu, int pv, int nu, int nv, const KyGePoint3dArray& c, const KyGeDoubleArray& ku, const KyGeDoubleArray& kv,
                                 const KyGeDoubleArray& w)
    : KyGeNurbSurface() {
  set(pu, pv, nu, nv, c, ku, kv, w);
}

bool KyGeNurbSurface::set(int pu, int pv, int nu, int nv, const KyGePoint3dArray& c, const KyGeDoubleArray& ku, const KyGeDoubleArray& kv,
                          const KyGeDoubleArray& w) {
  if (pu < 1 || pv < 1 || nu <= pu || nv <= pv || nu > 10000 || nv > 10000) return false;
  const size_t count = static_cast<size_t>(nu) * nv;
  if (c.size() != count || ku.size() != static_cast<size_t>(nu + pu + 1) || kv.size() != static_cast<size_t>(nv + pv + 1)) return false;
  if (!w.empty() && w.size() != count) return false;
  if (!std::is_sorted(ku.begin(), ku.end()) || !std::is_sorted(kv.begin(), kv.end()) || !(ku[nu] > ku[pu]) || !(kv[nv] > kv[pv])) return false;
  for (double x : w)
    if (!(x > 0.0)) return false;
  SurfData& d = data<SurfData>();
  d.pu = pu, d.pv = pv, d.nu = nu, d.nv = nv, d.ctrl = c, d.ku = ku, d.kv = kv, d.w = w;
  return true;
}

bool KyGeNurbSurface::isValid() const { return data<SurfData>().valid(); }
int KyGeNurbSurface::degreeU() const { return data<SurfData>().pu; }
int KyGeNurbSurface::degreeV() const { return data<SurfData>().pv; }
int KyGeNurbSurface::numControlPointsU() const { return data<SurfData>().nu; }
int KyGeNurbSurface::numControlPointsV() const { return data<SurfData>().nv; }
void KyGeNurbSurface::getDefinition(int& degreeU, int& degreeV, int& numControlPointsU, int& numControlPointsV, KyGePoint3dArray& controlPoints,
                                    KyGeDoubleArray& knotsU, KyGeDoubleArray& knotsV, KyGeDoubleArray& weights) const {
  const SurfData& d = data<SurfData>();
  degreeU = d.pu;
  degreeV = d.pv;
  numControlPointsU = d.nu;
  numControlPointsV = d.nv;
  controlPoints = d.ctrl;
  knotsU = d.ku;
  knotsV = d.kv;
  weights = d.w;
}

void KyGeNurbSurface::getEnvelope(KyGeInterval& u, KyGeInterval& v) const {
  const SurfData& d = data<SurfData>();
  if (!d.valid()) {
    u.set(0.0, 0.0), v.set(0.0, 0.0);
    return;
  }
  u.set(d.ku[d.pu], d.ku[d.nu]);
  v.set(d.kv[d.pv], d.kv[d.nv]);
}

KyGeNurbSurface& KyGeNurbSurface::transformBy(const KyGeMatrix3d& m) {
  for (KyGePoint3d& p : data<SurfData>().ctrl) p.transformBy(m);
  return *this;
}

KyGePoint3d KyGeNurbSurface::evalPoint(double u, double v) const {
  const SurfData& d = data<SurfData>();
  if (!d.valid()) return {};
  std::vector<double> Nu, Nv;
  basis(d.ku, d.pu, d.nu, u, Nu);
  basis(d.kv, d.pv, d.nv, v, Nv);
  KyGeVector3d sum;
  double wsum = 0.0;
  for (int i = 0; i < d.nu; ++i) {
    if (Nu[i] == 0.0) continue;
    for (int j = 0; j < d.nv; ++j) {
      const size_t k = static_cast<size_t>(i) * d.nv + j;
      const double f = Nu[i] * Nv[j] * (d.w.empty() ? 1.0 : d.w[k]);
      sum += d.ctrl[k].asVector() * f;
      wsum += f;
    }
  }
  if (wsum == 0.0) return {};
  sum /= wsum;
  return {sum.x, sum.y, sum.z};
}

namespace {
void closestParams(const KyGeNurbSurface& s, const KyGePoint3d& p, double& bu, double& bv) {
  KyGeInterval iu, iv;
  s.getEnvelope(iu, iv);
  const int n = 24;
  double best = 1e300, du = iu.length() / n, dv = iv.length() / n;
  bu = iu.lowerBound(), bv = iv.lowerBound();
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      const double u = iu.lowerBound() + i * du, v = iv.lowerBound() + j * dv;
      const double d = (s.evalPoint(u, v) - p).lengthSqrd();
      if (d < best) best = d, bu = u, bv = v;
    }
  // Shrinking pattern search around the best sample.
  for (int it = 0; it < 200 && (du > 1e-14 || dv > 1e-14); ++it) {
    bool moved = false;
    for (int k = 0; k < 4; ++k) {
      const double u = std::clamp(bu + (k == 0 ? du : k == 1 ? -du : 0), iu.lowerBound(), iu.upperBound());
      const double v = std::clamp(bv + (k == 2 ? dv : k == 3 ? -dv : 0), iv.lowerBound(), iv.upperBound());
      const double d = (s.evalPoint(u, v) - p).lengthSqrd();
      if (d < best) best = d, bu = u, bv = v, moved = true;
    }
    if (!moved) du *= 0.5, dv *= 0.5;
  }
}
}  // namespace

KyGePoint3d KyGeNurbSurface::closestPointTo(const KyGePoint3d& p, const KyGeTol&) const {
  if (!isValid()) return {};
  double u, v;
  closestParams(*this, p, u, v);
  return evalPoint(u, v);
}

double KyGeNurbSurface::signedGap(const KyGePoint3d& p, const KyGeTol&) const {
  if (!isValid()) return 0.0;
  double u, v;
  closestParams(*this, p, u, v);
  const double h = 1e-6;
  const KyGeVector3d su = evalPoint(u + h, v) - evalPoint(u - h, v), sv = evalPoint(u, v + h) - evalPoint(u, v - h);
  KyGeVector3d n = su.crossProduct(sv);
  const KyGeVector3d w = p - evalPoint(u, v);
  if (!kyge::unit(n)) return w.length();
  return w.dotProduct(n);
}
