// Chains of curves and offset curves.
#include <algorithm>
#include <cmath>
#include <memory>

#include "kygel/KyGeCompositeCurve3d.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeOffsetCurve3d.h"
#include "kygeutil.h"

namespace {
struct ChainData : KyGeEntityData {
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  std::vector<double> starts;  // global start of each piece
  double total = 0.0;
  ChainData() = default;
  ChainData(const ChainData& o) : starts(o.starts), total(o.total) {
    for (const auto& c : o.curves) curves.emplace_back(static_cast<KyGeCurve3d*>(c->copy()));
  }
  KyGeEntityData* clone() const override { return new ChainData(*this); }
  void index() {
    starts.clear();
    total = 0.0;
    for (const auto& c : curves) {
      KyGeInterval iv;
      c->getInterval(iv);
      starts.push_back(total);
      total += iv.length();
    }
  }
};

struct OffsetData : KyGeEntityData {
  std::unique_ptr<KyGeCurve3d> base;
  KyGeVector3d n = KyGeVector3d::kZAxis;
  double dist = 0.0;
  bool reversed = false;
  KyGeMatrix3d m;
  KyGeInterval iv;
  OffsetData() = default;
  OffsetData(const OffsetData& o)
      : base(o.base ? static_cast<KyGeCurve3d*>(o.base->copy()) : nullptr), n(o.n), dist(o.dist), reversed(o.reversed), m(o.m), iv(o.iv) {}
  KyGeEntityData* clone() const override { return new OffsetData(*this); }
};
}  // namespace

KyGeCompositeCurve3d::KyGeCompositeCurve3d() : KyGeCurve3d(new ChainData) {}
KyGeCompositeCurve3d::KyGeCompositeCurve3d(const std::vector<const KyGeCurve3d*>& curves) : KyGeCompositeCurve3d() { setCurveList(curves); }

bool KyGeCompositeCurve3d::setCurveList(const std::vector<const KyGeCurve3d*>& curves) {
  ChainData next;
  for (const KyGeCurve3d* c : curves) {
    KyGeInterval iv;
    if (!c) return false;
    c->getInterval(iv);
    if (!iv.isBounded()) return false;
    next.curves.emplace_back(static_cast<KyGeCurve3d*>(c->copy()));
  }
  next.index();
  ChainData& d = data<ChainData>();
  d.curves = std::move(next.curves);
  d.index();
  return true;
}

int KyGeCompositeCurve3d::numCurves() const { return static_cast<int>(data<ChainData>().curves.size()); }
const KyGeCurve3d* KyGeCompositeCurve3d::curveAt(int i) const { return i >= 0 && i < numCurves() ? data<ChainData>().curves[i].get() : nullptr; }

double KyGeCompositeCurve3d::globalToLocalParam(double t, int& index) const {
  const ChainData& d = data<ChainData>();
  index = -1;
  if (d.curves.empty()) return 0.0;
  const auto it = std::upper_bound(d.starts.begin(), d.starts.end(), t);
  index = std::max(0, static_cast<int>(it - d.starts.begin()) - 1);
  KyGeInterval iv;
  d.curves[index]->getInterval(iv);
  return std::min(iv.lowerBound() + (t - d.starts[index]), iv.upperBound());
}

double KyGeCompositeCurve3d::localToGlobalParam(double t, int index) const {
  const KyGeCurve3d* c = curveAt(index);
  if (!c) return 0.0;
  KyGeInterval iv;
  c->getInterval(iv);
  return data<ChainData>().starts[index] + (t - iv.lowerBound());
}

KyGeCompositeCurve3d& KyGeCompositeCurve3d::transformBy(const KyGeMatrix3d& m) {
  for (auto& c : data<ChainData>().curves) c->transformBy(m);
  data<ChainData>().index();
  return *this;
}

void KyGeCompositeCurve3d::getInterval(KyGeInterval& iv) const { iv.set(0.0, data<ChainData>().total); }

KyGePoint3d KyGeCompositeCurve3d::evalPoint(double t) const {
  int i;
  const double local = globalToLocalParam(t, i);
  return i < 0 ? KyGePoint3d() : curveAt(i)->evalPoint(local);
}

KyGeVector3d KyGeCompositeCurve3d::getDerivative(double t, int order) const {
  int i;
  const double local = globalToLocalParam(t, i);
  return i < 0 ? KyGeVector3d() : curveAt(i)->getDerivative(local, order);
}

double KyGeCompositeCurve3d::length(double t0, double t1, double tol) const {
  if (!std::isfinite(t0) || !std::isfinite(t1)) return 0.0;
  if (t0 > t1) std::swap(t0, t1);
  double sum = 0.0;
  for (int i = 0; i < numCurves(); ++i) {
    KyGeInterval iv;
    curveAt(i)->getInterval(iv);
    const double s = data<ChainData>().starts[i], e = s + iv.length();
    const double a = std::max(t0, s), b = std::min(t1, e);
    if (b > a) sum += curveAt(i)->length(iv.lowerBound() + (a - s), iv.lowerBound() + (b - s), tol);
  }
  return sum;
}

KyGeCompositeCurve3d& KyGeCompositeCurve3d::reverseParam() {
  ChainData& d = data<ChainData>();
  std::reverse(d.curves.begin(), d.curves.end());
  for (auto& c : d.curves) c->reverseParam();
  d.index();
  return *this;
}

bool KyGeCompositeCurve3d::intersectWith(const KyGeCurve3d& other, KyGePoint3dArray& pts, const KyGeTol& tol) const {
  const size_t from = pts.size();
  KyGePoint3dArray found;
  for (int i = 0; i < numCurves(); ++i) curveAt(i)->intersectWith(other, found, tol);
  // Pieces that share an end report a point there twice.
  for (const KyGePoint3d& p : found)
    if (std::none_of(pts.begin() + from, pts.end(), [&](const KyGePoint3d& q) { return q.isEqualTo(p, tol); })) pts.push_back(p);
  return pts.size() > from;
}

int KyGeCompositeCurve3d::searchSamples() const { return std::clamp(32 * numCurves(), 16, 100000); }

// ---- KyGeOffsetCurve3d

KyGeOffsetCurve3d::KyGeOffsetCurve3d() : KyGeCurve3d(new OffsetData) { setCurve(KyGeLine3d::kXAxis); }

KyGeOffsetCurve3d::KyGeOffsetCurve3d(const KyGeCurve3d& base, const KyGeVector3d& n, double dist) : KyGeOffsetCurve3d() {
  setCurve(base).setNormal(n).setOffsetDistance(dist);
}

const KyGeCurve3d* KyGeOffsetCurve3d::curve() const { return data<OffsetData>().base.get(); }
KyGeVector3d KyGeOffsetCurve3d::normal() const { return data<OffsetData>().n; }
double KyGeOffsetCurve3d::offsetDistance() const { return data<OffsetData>().dist; }
bool KyGeOffsetCurve3d::paramDirection() const { return !data<OffsetData>().reversed; }
KyGeMatrix3d KyGeOffsetCurve3d::transformation() const { return data<OffsetData>().m; }

KyGeOffsetCurve3d& KyGeOffsetCurve3d::setCurve(const KyGeCurve3d& base) {
  OffsetData& d = data<OffsetData>();
  if (&base == d.base.get()) return *this;
  d.base.reset(static_cast<KyGeCurve3d*>(base.copy()));
  d.base->getInterval(d.iv);
  return *this;
}

KyGeOffsetCurve3d& KyGeOffsetCurve3d::setNormal(const KyGeVector3d& n) {
  KyGeVector3d u = n;
  if (kyge::unit(u)) data<OffsetData>().n = u;
  return *this;
}

KyGeOffsetCurve3d& KyGeOffsetCurve3d::setOffsetDistance(double dist) {
  if (std::isfinite(dist)) data<OffsetData>().dist = dist;
  return *this;
}

KyGeOffsetCurve3d& KyGeOffsetCurve3d::transformBy(const KyGeMatrix3d& m) {
  data<OffsetData>().m.preMultBy(m);
  return *this;
}

void KyGeOffsetCurve3d::getInterval(KyGeInterval& iv) const { iv = data<OffsetData>().iv; }

bool KyGeOffsetCurve3d::setInterval(const KyGeInterval& iv) {
  OffsetData& d = data<OffsetData>();
  KyGeInterval natural;
  d.base->getInterval(natural);
  if (iv.isBoundedBelow() && !natural.contains(iv.lowerBound())) return false;
  if (iv.isBoundedAbove() && !natural.contains(iv.upperBound())) return false;
  d.iv = iv;
  return true;
}

namespace {
double baseParam(const OffsetData& d, double t) {
  if (!d.reversed || !d.iv.isBounded()) return t;
  return d.iv.lowerBound() + d.iv.upperBound() - t;
}

KyGePoint3d offsetPoint(const OffsetData& d, double t) {
  const double u = baseParam(d, t);
  KyGePoint3d p = d.base->evalPoint(u);
  KyGeVector3d side = d.base->getDerivative(u, 1).crossProduct(d.n);
  if (kyge::unit(side)) p += side * d.dist;
  return d.m * p;
}
}  // namespace

KyGePoint3d KyGeOffsetCurve3d::evalPoint(double t) const { return offsetPoint(data<OffsetData>(), t); }

KyGeVector3d KyGeOffsetCurve3d::getDerivative(double t, int order) const {
  if (order <= 0) return {};
  if (order > 1) return kyge::numericDerivative(*this, t, order);
  const double h = 1e-6 * (1.0 + std::fabs(t));
  return (evalPoint(t + h) - evalPoint(t - h)) / (2.0 * h);
}

KyGeOffsetCurve3d& KyGeOffsetCurve3d::reverseParam() {
  data<OffsetData>().reversed = !data<OffsetData>().reversed;
  return *this;
}

int KyGeOffsetCurve3d::searchSamples() const { return 128; }
