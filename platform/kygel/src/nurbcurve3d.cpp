// NURBS curves: evaluation by basis-function derivatives, fitting by global interpolation.
#include <algorithm>
#include <cmath>

#include "kygel/KyGeNurbCurve3d.h"
#include "kygeutil.h"

namespace {
struct NurbData : KyGeEntityData {
  int p = 0;
  KyGeDoubleArray knots;
  KyGePoint3dArray ctrl;
  KyGeDoubleArray w;  // empty: not rational
  KyGePoint3dArray fit;
  KyGeVector3d t0, t1;
  bool t0Def = false, t1Def = false;
  KyGeEntityData* clone() const override { return new NurbData(*this); }
  bool valid() const { return p >= 1 && !ctrl.empty(); }
  double lo() const { return valid() ? knots[p] : 0.0; }
  double hi() const { return valid() ? knots[ctrl.size()] : 0.0; }
};

// The knot span holding u, clamped to the curve's range.
int findSpan(const NurbData& d, double u) {
  const int n = static_cast<int>(d.ctrl.size()) - 1;
  if (u >= d.knots[n + 1]) {
    int s = n;
    while (s > d.p && d.knots[s] >= d.knots[n + 1]) --s;  // last non-empty span
    return s;
  }
  if (u <= d.knots[d.p]) return d.p;
  const auto it = std::upper_bound(d.knots.begin() + d.p, d.knots.begin() + n + 2, u);
  return static_cast<int>(it - d.knots.begin()) - 1;
}

// Basis functions and their derivatives up to nd at u (the classic triangular scheme).
void dersBasis(const KyGeDoubleArray& U, int span, double u, int p, int nd, std::vector<std::vector<double>>& ders) {
  std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0.0)), a(2, std::vector<double>(p + 1, 0.0));
  std::vector<double> left(p + 1), right(p + 1);
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[j][r] != 0.0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  ders.assign(nd + 1, std::vector<double>(p + 1, 0.0));
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd && k <= p; ++k) {
      double dd = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = ndu[pk + 1][rk] != 0.0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
        dd = a[s2][0] * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk, j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = ndu[pk + 1][rk + j] != 0.0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
        dd += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = ndu[pk + 1][r] != 0.0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
        dd += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = dd;
      std::swap(s1, s2);
    }
  }
  double f = p;
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= f;
    f *= p - k;
  }
}

// Point (k = 0) and derivatives up to nd of the rational curve.
void evaluate(const NurbData& d, double u, int nd, KyGeVector3d* out) {
  for (int k = 0; k <= nd; ++k) out[k] = KyGeVector3d();
  if (!d.valid()) return;
  u = std::clamp(u, d.lo(), d.hi());
  const int span = findSpan(d, u);
  std::vector<std::vector<double>> N;
  dersBasis(d.knots, span, u, d.p, nd, N);
  std::vector<KyGeVector3d> A(nd + 1);
  std::vector<double> W(nd + 1, 0.0);
  for (int k = 0; k <= nd; ++k)
    for (int j = 0; j <= d.p; ++j) {
      const int i = span - d.p + j;
      const double wi = d.w.empty() ? 1.0 : d.w[i];
      A[k] += d.ctrl[i].asVector() * (N[k][j] * wi);
      W[k] += N[k][j] * wi;
    }
  if (W[0] == 0.0) return;
  // Quotient rule, order by order: C(k) = (A(k) - sum binom(k,i) W(i) C(k-i)) / W.
  for (int k = 0; k <= nd; ++k) {
    KyGeVector3d v = A[k];
    double binom = 1.0;
    for (int i = 1; i <= k; ++i) {
      binom = binom * (k - i + 1) / i;
      v -= out[k - i] * (binom * W[i]);
    }
    out[k] = v / W[0];
  }
}

// Banded LU with partial pivoting; rows holds (column, value) pairs. false when singular.
bool solveBanded(int n, const std::vector<std::vector<std::pair<int, double>>>& rows, std::vector<KyGeVector3d>& rhs) {
  int kl = 0, ku = 0;
  for (int r = 0; r < n; ++r)
    for (const auto& [c, v] : rows[r]) kl = std::max(kl, r - c), ku = std::max(ku, c - r);
  const int width = 2 * kl + ku + 1;
  std::vector<double> a(static_cast<size_t>(n) * width, 0.0);
  auto at = [&](int r, int c) -> double& { return a[static_cast<size_t>(r) * width + (c - r + kl)]; };
  for (int r = 0; r < n; ++r)
    for (const auto& [c, v] : rows[r]) at(r, c) = v;
  for (int i = 0; i < n; ++i) {
    const int last = std::min(n - 1, i + kl), lastCol = std::min(n - 1, i + kl + ku);
    int piv = i;
    for (int r = i + 1; r <= last; ++r)
      if (std::fabs(at(r, i)) > std::fabs(at(piv, i))) piv = r;
    if (std::fabs(at(piv, i)) < 1e-300) return false;
    if (piv != i) {
      for (int c = i; c <= lastCol; ++c) std::swap(at(i, c), at(piv, c));
      std::swap(rhs[i], rhs[piv]);
    }
    for (int r = i + 1; r <= last; ++r) {
      const double f = at(r, i) / at(i, i);
      if (f == 0.0) continue;
      for (int c = i; c <= lastCol; ++c) at(r, c) -= f * at(i, c);
      rhs[r] -= rhs[i] * f;
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    KyGeVector3d s = rhs[i];
    for (int c = i + 1; c <= std::min(n - 1, i + kl + ku); ++c) s -= rhs[c] * at(i, c);
    rhs[i] = s / at(i, i);
  }
  return true;
}
}  // namespace

KyGeNurbCurve3d::KyGeNurbCurve3d() : KyGeCurve3d(new NurbData) {}

KyGeNurbCurve3d::KyGeNurbCurve3d(int degree, const KyGeDoubleArray& knots, const KyGePoint3dArray& ctrl, const KyGeDoubleArray& w) : KyGeNurbCurve3d() {
  set(degree, knots, ctrl, w);
}

KyGeNurbCurve3d::KyGeNurbCurve3d(const KyGePoint3dArray& fit, const KyGeVector3d& t0, const KyGeVector3d& t1, bool d0, bool d1, const KyGeTol& tol)
    : KyGeNurbCurve3d() {
  setFitData(fit, t0, t1, d0, d1, tol);
}

KyGeNurbCurve3d::KyGeNurbCurve3d(const KyGePoint3dArray& fit, const KyGeTol& tol) : KyGeNurbCurve3d() {
  setFitData(fit, KyGeVector3d(), KyGeVector3d(), false, false, tol);
}

KyGe::ErrorCondition KyGeNurbCurve3d::set(int degree, const KyGeDoubleArray& knots, const KyGePoint3dArray& ctrl, const KyGeDoubleArray& w) {
  const size_t n = ctrl.size();
  if (degree < 1 || n < static_cast<size_t>(degree) + 1 || knots.size() != n + degree + 1) return KyGe::kDegenerateGeometry;
  if (!w.empty() && w.size() != n) return KyGe::kDegenerateGeometry;
  for (size_t i = 0; i < knots.size(); ++i)
    if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return KyGe::kDegenerateGeometry;
  for (double x : w)
    if (!(x > 0.0) || !std::isfinite(x)) return KyGe::kDegenerateGeometry;
  if (!(knots[n] > knots[degree])) return KyGe::kDegenerateGeometry;
  NurbData& d = data<NurbData>();
  d = NurbData();
  d.p = degree, d.knots = knots, d.ctrl = ctrl, d.w = w;
  return KyGe::kOk;
}

KyGe::ErrorCondition KyGeNurbCurve3d::setFitData(const KyGePoint3dArray& fitIn, const KyGeVector3d& t0In, const KyGeVector3d& t1In, bool d0, bool d1,
                                                 const KyGeTol& tol) {
  if (fitIn.size() > 100000) return KyGe::kTooManyPoints;
  KyGePoint3dArray fit;
  for (const KyGePoint3d& p : fitIn)
    if (fit.empty() || !fit.back().isEqualTo(p, tol)) fit.push_back(p);
  KyGeVector3d t0 = t0In, t1 = t1In;
  d0 = d0 && kyge::unit(t0);
  d1 = d1 && kyge::unit(t1);
  const int m = static_cast<int>(fit.size());
  if (m < 2) return KyGe::kDegenerateGeometry;
  // Chord-length parameters: the parameter approximates the arc length, so unit tangents fit.
  std::vector<double> u(m, 0.0);
  for (int k = 1; k < m; ++k) u[k] = u[k - 1] + fit[k].distanceTo(fit[k - 1]);
  const int ncp = m + (d0 ? 1 : 0) + (d1 ? 1 : 0);
  const int p = std::min(3, ncp - 1);
  std::vector<double> ext;
  for (int k = 0; k < m; ++k) {
    ext.push_back(u[k]);
    if ((k == 0 && d0) || (k == m - 1 && d1)) ext.push_back(u[k]);
  }
  NurbData nd;
  nd.p = p;
  nd.knots.assign(ncp + p + 1, 0.0);
  for (int j = 0; j <= p; ++j) nd.knots[j] = u.front(), nd.knots[ncp + j] = u.back();
  for (int j = 1; j < ncp - p; ++j) {
    double s = 0.0;
    for (int i = j; i < j + p; ++i) s += ext[i];
    nd.knots[j + p] = s / p;
  }
  nd.ctrl.assign(ncp, KyGePoint3d());
  // Rows: each point, with the end derivatives next to their end points.
  std::vector<std::vector<std::pair<int, double>>> rows;
  std::vector<KyGeVector3d> rhs;
  auto addRow = [&](double uu, int order, const KyGeVector3d& value) {
    const int span = findSpan(nd, uu);
    std::vector<std::vector<double>> N;
    dersBasis(nd.knots, span, uu, p, order, N);
    std::vector<std::pair<int, double>> row;
    for (int j = 0; j <= p; ++j) row.emplace_back(span - p + j, N[order][j]);
    rows.push_back(row);
    rhs.push_back(value);
  };
  for (int k = 0; k < m; ++k) {
    if (k == m - 1 && d1) addRow(u[k], 1, t1);
    addRow(u[k], 0, fit[k].asVector());
    if (k == 0 && d0) addRow(u[k], 1, t0);
  }
  if (!solveBanded(ncp, rows, rhs)) return KyGe::kDegenerateGeometry;
  for (int i = 0; i < ncp; ++i) {
    if (!std::isfinite(rhs[i].x + rhs[i].y + rhs[i].z)) return KyGe::kDegenerateGeometry;
    nd.ctrl[i].set(rhs[i].x, rhs[i].y, rhs[i].z);
  }
  nd.fit = fit, nd.t0 = t0, nd.t1 = t1, nd.t0Def = d0, nd.t1Def = d1;
  data<NurbData>() = nd;
  return KyGe::kOk;
}

bool KyGeNurbCurve3d::isValid() const { return data<NurbData>().valid(); }
int KyGeNurbCurve3d::degree() const { return data<NurbData>().p; }
int KyGeNurbCurve3d::numControlPoints() const { return static_cast<int>(data<NurbData>().ctrl.size()); }
KyGePoint3d KyGeNurbCurve3d::controlPointAt(int i) const { return i >= 0 && i < numControlPoints() ? data<NurbData>().ctrl[i] : KyGePoint3d(); }
int KyGeNurbCurve3d::numKnots() const { return static_cast<int>(data<NurbData>().knots.size()); }
double KyGeNurbCurve3d::knotAt(int i) const { return i >= 0 && i < numKnots() ? data<NurbData>().knots[i] : 0.0; }
bool KyGeNurbCurve3d::isRational() const { return !data<NurbData>().w.empty(); }
double KyGeNurbCurve3d::weightAt(int i) const { return isRational() && i >= 0 && i < numControlPoints() ? data<NurbData>().w[i] : 1.0; }
bool KyGeNurbCurve3d::hasFitData() const { return !data<NurbData>().fit.empty(); }
int KyGeNurbCurve3d::numFitPoints() const { return static_cast<int>(data<NurbData>().fit.size()); }

bool KyGeNurbCurve3d::getFitPointAt(int i, KyGePoint3d& p) const {
  if (i < 0 || i >= numFitPoints()) return false;
  p = data<NurbData>().fit[i];
  return true;
}

bool KyGeNurbCurve3d::getFitTangents(KyGeVector3d& s, KyGeVector3d& e, bool& sd, bool& ed) const {
  const NurbData& d = data<NurbData>();
  s = d.t0, e = d.t1, sd = d.t0Def, ed = d.t1Def;
  return hasFitData();
}

double KyGeNurbCurve3d::startParam() const { return data<NurbData>().lo(); }
double KyGeNurbCurve3d::endParam() const { return data<NurbData>().hi(); }
void KyGeNurbCurve3d::getInterval(KyGeInterval& iv) const { iv.set(startParam(), endParam()); }

KyGePoint3d KyGeNurbCurve3d::evalPoint(double u) const {
  KyGeVector3d v[1];
  evaluate(data<NurbData>(), u, 0, v);
  return {v[0].x, v[0].y, v[0].z};
}

KyGeVector3d KyGeNurbCurve3d::getDerivative(double u, int order) const {
  if (order <= 0) return {};
  if (order > 3) return kyge::numericDerivative(*this, u, order);
  KyGeVector3d v[4];
  evaluate(data<NurbData>(), u, order, v);
  return v[order];
}

KyGeNurbCurve3d& KyGeNurbCurve3d::reverseParam() {
  NurbData& d = data<NurbData>();
  if (!d.valid()) return *this;
  const double a = d.knots.front(), b = d.knots.back();
  KyGeDoubleArray k(d.knots.rbegin(), d.knots.rend());
  for (double& x : k) x = a + b - x;
  d.knots = k;
  std::reverse(d.ctrl.begin(), d.ctrl.end());
  std::reverse(d.w.begin(), d.w.end());
  std::reverse(d.fit.begin(), d.fit.end());
  std::swap(d.t0, d.t1);
  std::swap(d.t0Def, d.t1Def);
  d.t0 = -d.t0, d.t1 = -d.t1;
  return *this;
}

KyGeNurbCurve3d& KyGeNurbCurve3d::transformBy(const KyGeMatrix3d& m) {
  NurbData& d = data<NurbData>();
  for (KyGePoint3d& p : d.ctrl) p.transformBy(m);
  for (KyGePoint3d& p : d.fit) p.transformBy(m);
  d.t0 = (m * d.t0).normal();
  d.t1 = (m * d.t1).normal();
  return *this;
}

bool KyGeNurbCurve3d::isEqualTo(const KyGeEntity3d& other, const KyGeTol& tol) const {
  if (other.type() != type()) return false;
  const auto& o = static_cast<const KyGeNurbCurve3d&>(other);
  if (degree() != o.degree() || numControlPoints() != o.numControlPoints() || numKnots() != o.numKnots()) return false;
  for (int i = 0; i < numKnots(); ++i)
    if (std::fabs(knotAt(i) - o.knotAt(i)) > tol.equalPoint()) return false;
  for (int i = 0; i < numControlPoints(); ++i)
    if (!controlPointAt(i).isEqualTo(o.controlPointAt(i), tol) || std::fabs(weightAt(i) - o.weightAt(i)) > tol.equalVector()) return false;
  return true;
}

int KyGeNurbCurve3d::searchSamples() const { return std::clamp(8 * numControlPoints(), 16, 100000); }
