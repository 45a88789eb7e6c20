// Positions along the bar: a rod parameter to a point and back, older parameters brought to the
// current layout, and points beside the bar.
#include <cmath>
#include <memory>

#include "kyRodModel.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kLengthTol = 1e-5;
typedef std::unique_ptr<KyGeCurve3d> CurvePtr;

double lowerOf(const KyGeCurve3d& c) {
  KyGeInterval iv;
  c.getInterval(iv);
  return iv.lowerBound();
}
double upperOf(const KyGeCurve3d& c) {
  KyGeInterval iv;
  c.getInterval(iv);
  return iv.upperBound();
}
double wholeLength(const KyGeCurve3d& c) { return c.length(lowerOf(c), upperOf(c)); }
double middleParam(const KyGeCurve3d& c) { return c.paramAtLength(lowerOf(c), wholeLength(c) / 2.0); }

// Axis segment j as a curve of its own, and the parameter where() picks on it.
template <class Where>
HRESULT curveAt(const kyrPline3d& axis, int j, KyGeCurve3d*& out, double& u, Where where) {
  CurvePtr C(axis.getSegAt(j));
  if (!C) return E_FAIL;
  u = where(*C);
  out = C.release();
  return S_OK;
}

// The bar's end (begin or not) of segment j; without the segment (j < 0), the end of the axis itself.
HRESULT endOfPart(KyGeCurve3d*& out, double& u, int j, bool begin, const kyrPline3d& axis) {
  if (j < 0) j = begin ? 0 : axis.numSegs() - 1;
  return curveAt(axis, j, out, u, [begin](const KyGeCurve3d& C) { return begin ? lowerOf(C) : upperOf(C); });
}

// The side exchanged while the bar is mirrored.
int effectiveSide(int side, bool mirrored) {
  if (mirrored && side >= 2) return side == 2 ? 3 : 2;
  return side;
}

// The curve moved sideways by dist along the perpendicular of its direction (its left for a
// positive dist, seen from +Z); the same rule that places side 2. Null when an arc would vanish.
KyGeCurve3d* sideCurve(const KyGeCurve3d& c, double dist) {
  if (c.isKindOf(KyGe::kLineSeg3d)) {
    const auto& line = static_cast<const KyGeLineSeg3d&>(c);
    const KyGeVector3d shift = (line.endPoint() - line.startPoint()).perpVector().normal() * dist;
    return new KyGeLineSeg3d(line.startPoint() + shift, line.endPoint() + shift);
  }
  if (c.isKindOf(KyGe::kCircArc3d)) {
    auto* arc = static_cast<KyGeCircArc3d*>(c.copy());
    const double r = arc->radius() - dist * (arc->normal().dotProduct(KyGeVector3d::kZAxis) >= 0 ? 1.0 : -1.0);
    if (!(r > 1e-10) || !arc->setRadius(r)) {
      delete arc;
      return nullptr;
    }
    return arc;
  }
  return nullptr;
}
}  // namespace

// ---- point at a parameter ----

HRESULT Rod::pointAtBase(KyGeCurve3d*& out, double& u, const VeskRodParam& prm, const kyrPline3d& axis) {
  const int s = prm.getSegment(), n = getSegmentsCount();
  double d = prm.getParam();
  const bool c = prm.isCodirectional();
  if (s < 0 || s >= n) return E_FAIL;
  const int a = getAxisSegment(s);
  if (a < 0 || a >= axis.numSegs()) return E_FAIL;
  CurvePtr C(axis.getSegAt(a));
  if (!C) return E_FAIL;
  KyGePoint3d Q;
  if (c)
    C->hasStartPoint(Q);
  else
    C->hasEndPoint(Q);
  KyGePoint3d K;
  ERRRET2(getAxesIntersection(K, s, c ? s - 1 : s + 1));
  d -= K.distanceTo(Q);
  const bool nearEnd = (s == 0 && c) || (s == n - 1 && !c);
  const bool farEnd = (s == n - 1 && c) || (s == 0 && !c);
  const double rNear = getOverhang(c ? 0 : 1), rFar = getOverhang(c ? 1 : 0);
  bool onRelease = false;
  if (nearEnd) {
    if (d < rNear - kLengthTol) {
      C.reset(axis.getSegAt(getEndPartSegment(kAxisRelease, c)));
      onRelease = true;
    } else if (rNear > kLengthTol) {
      d -= rNear;
    }
  }
  if (!onRelease) {
    const double L = wholeLength(*C);
    if (farEnd && L < d - kLengthTol && rFar > kLengthTol) {
      C.reset(axis.getSegAt(getEndPartSegment(kAxisRelease, !c)));
      d -= L;
    }
  }
  if (!C) return E_FAIL;
  d = std::clamp(d, 0.0, wholeLength(*C));
  u = c ? C->paramAtLength(lowerOf(*C), d, true) : C->paramAtLength(upperOf(*C), d, false);
  out = C.release();
  return S_OK;
}

HRESULT Rod::pointAtIntermediate(KyGeCurve3d*& out, double& u, int seg, const kyrPline3d& axis) {
  const int a = getAxisSegment(seg);
  if (a < 0 || a >= axis.numSegs()) return E_FAIL;
  if (getAxisSegmentType(a + 1) == kAxisBend) return curveAt(axis, a + 1, out, u, middleParam);
  return curveAt(axis, a, out, u, upperOf);
}

HRESULT Rod::pointAtAnker(KyGeCurve3d*& out, double& u, const VeskRodParam& prm, const kyrPline3d& axis) {
  const bool b = prm.getBegin();
  const int tail = getEndPartSegment(kAxisAnker, b);
  if (tail >= 0)
    return curveAt(axis, tail, out, u, [&](const KyGeCurve3d& C) {
      return prm.isCodirectional() ? C.paramAtLength(lowerOf(C), prm.getParam(), true)
                                   : C.paramAtLength(upperOf(C), prm.getParam(), false);
    });
  int j = getEndPartSegment(kAxisAnkerArc, b);
  if (j < 0) j = getEndPartSegment(kAxisRelease, b);
  return endOfPart(out, u, j, b, axis);
}

HRESULT Rod::pointAtAnkerIntermediate(KyGeCurve3d*& out, double& u, bool b, const kyrPline3d& axis) {
  const int arc = getEndPartSegment(kAxisAnkerArc, b);
  if (arc >= 0) return curveAt(axis, arc, out, u, middleParam);
  return endOfPart(out, u, getEndPartSegment(kAxisRelease, b), b, axis);
}

HRESULT Rod::getPointAtParam(KyGePoint3d& pt, const VeskRodParam& prmIn, KyrEntityGeometry* geometry) {
  VeskRodParam prm(prmIn);
  const HRESULT hrUp = upgradeParam(prm);
  if (FAILED(hrUp)) return hrUp;
  KYR_ASSERT(prm.getVersion() > 0);
  kyrPline3d axis;
  if (FAILED(fullAxis(axis)) || axis.numVerts() < 2) return E_FAIL;
  KyGeCurve3d* raw = nullptr;
  double u = 0.0;
  HRESULT hr = E_FAIL;
  if (prm.getEnd() == VeskRodParam::kAnker)
    hr = prm.isIntermediate() ? pointAtAnkerIntermediate(raw, u, prm.getBegin(), axis) : pointAtAnker(raw, u, prm, axis);
  else if (KYR_ASSERT(prm.getEnd() == VeskRodParam::kBody))
    hr = prm.isIntermediate() ? pointAtIntermediate(raw, u, prm.getSegment(), axis) : pointAtBase(raw, u, prm, axis);
  CurvePtr C(raw);
  if (FAILED(hr)) return hr;
  if (!C) return E_FAIL;
  KyGeVector3dArray derivs;
  const KyGePoint3d onAxis = C->evalPoint(u, 1, derivs);
  if (derivs.empty() || derivs[0].isZeroLength()) return E_FAIL;
  const double r = GetDiameter() / 2.0;
  const KyGeVector3d sideVec = derivs[0].perpVector().normal() * r;
  const int side = effectiveSide(prm.getSide(), m_bMirrored);
  pt = side == 2 ? onAxis + sideVec : side == 3 ? onAxis - sideVec : onAxis;
  if (geometry) {
    std::unique_ptr<KyGeCurve3d> off(sideCurve(*C, side == 2 ? r : side == 3 ? -r : 0.0));
    if (off) *geometry = *off;
  }
  return S_OK;
}

// ---- parameter at a point ----

HRESULT Rod::paramAtRelease(VeskRodParam& w, bool atStart, int j, double u, const kyrPline3d& axis) {
  CurvePtr C(axis.getSegAt(j));
  if (!C) return E_FAIL;
  const int s = getBaseSegment(atStart ? j + 1 : j - 1);
  if (s < 0) return E_FAIL;
  w.setParam(atStart ? C->length(lowerOf(*C), u) : C->length(u, upperOf(*C)));
  w.setCodirectional(atStart);
  w.setSegment(s);
  return S_OK;
}

HRESULT Rod::paramAtBase(VeskRodParam& w, int j, double u, const kyrPline3d& axis) {
  const int s = getBaseSegment(j);
  if (!KYR_ASSERT(s >= 0)) return E_FAIL;
  CurvePtr C(axis.getSegAt(j));
  if (!C) return E_FAIL;
  w.setSegment(s);
  double dStart = C->length(lowerOf(*C), u), dEnd = C->length(u, upperOf(*C));
  KyGePoint3d K;
  if (s > 0) {
    KyGePoint3d start;
    C->hasStartPoint(start);
    ERRRET2(getAxesIntersection(K, s, s - 1));
    dStart += start.distanceTo(K);
  } else if (getOverhang(0) > kLengthTol) {
    dStart += getOverhang(0);
  }
  KyGePoint3d end;
  C->hasEndPoint(end);
  ERRRET2(getAxesIntersection(K, s, s + 1));
  dEnd += end.distanceTo(K);
  if (getAxisSegment(s + 1) < 0 && getOverhang(1) > kLengthTol) dEnd += getOverhang(1);
  const bool fromStart = dEnd > dStart;
  w.setCodirectional(fromStart);
  w.setParam(fromStart ? dStart : dEnd);
  return S_OK;
}

HRESULT Rod::paramAtIntermediate(VeskRodParam& w, int j) {
  const int b = getBaseSegment(j - 1), c = getBaseSegment(j + 1);
  if (b < 0 || c < 0 || c != b + 1) return E_FAIL;
  w.setIntermediate(true);
  w.setSegment(b);
  return S_OK;
}

HRESULT Rod::paramAtAnker(VeskRodParam& w, double u, bool atStart, const kyrPline3d& axis) {
  const int t = getEndPartSegment(kAxisAnker, atStart);
  if (t < 0) return E_FAIL;
  CurvePtr T(axis.getSegAt(t));
  if (!T) return E_FAIL;
  const double dStart = T->length(lowerOf(*T), u), dEnd = T->length(u, upperOf(*T));
  w.setEnd(VeskRodParam::kAnker);
  w.setIntermediate(false);
  w.setBegin(atStart);
  const bool fromStart = dStart < dEnd - kLengthTol;
  w.setCodirectional(fromStart);
  w.setParam(fromStart ? dStart : dEnd);
  return S_OK;
}

HRESULT Rod::getParamAtPoint(VeskRodParam& prm, const KyGePoint3d& X, int32_t flags) {
  VeskRodParam W;
  W.setVersion(1);
  if (!KYR_ASSERT(m_geAxis.geometryType() == kKyrPolyline)) return E_FAIL;
  const kyrPline3d& axis = *m_geAxis.pline();
  if (axis.numVerts() < 2 || !(flags & (kRodPrmAxis | kRodPrmSide))) return E_FAIL;
  const double r = GetDiameter() / 2.0;
  const KyGePoint3d N = axis.closestPointTo(X, gDefPolTol);
  if ((flags & kRodPrmNear) && X.distanceTo(N) > r + kLengthTol) return E_FAIL;
  const double g = axis.paramOf(N, gDefPolTol);
  if (!std::isfinite(g)) return E_FAIL;
  // The polyline's parameter counts segments: the whole part is the segment, the rest is local.
  const int nSegs = axis.numSegs();
  int j = std::clamp(int(std::floor(g)), 0, nSegs - 1);
  CurvePtr seg(axis.getSegAt(j));
  if (!seg) return E_FAIL;
  const double u = seg->paramOf(N);
  bool atStart = false;
  const int kind = getAxisSegmentType(j, &atStart);
  HRESULT hr = E_FAIL;
  switch (kind) {
    case kAxisRelease:
      if ((flags & kRodPrmSegments) && (flags & kRodPrmBody)) hr = paramAtRelease(W, atStart, j, u, axis);
      break;
    case kAxisAnkerArc:
      if ((flags & kRodPrmIntermediates) && (flags & kRodPrmAnker)) {
        W.setEnd(VeskRodParam::kAnker);
        W.setIntermediate(true);
        W.setBegin(atStart);
        hr = S_OK;
      }
      break;
    case kAxisAnker:
      if ((flags & kRodPrmSegments) && (flags & kRodPrmAnker)) hr = paramAtAnker(W, u, atStart, axis);
      break;
    case kAxisBody:
      if ((flags & kRodPrmSegments) && (flags & kRodPrmBody)) hr = paramAtBase(W, j, u, axis);
      break;
    case kAxisBend:
      if ((flags & kRodPrmIntermediates) && (flags & kRodPrmBody)) hr = paramAtIntermediate(W, j);
      break;
    default:
      break;
  }
  if (FAILED(hr)) return hr;
  const KyGeVector3d deriv = axis.getFirstDerivative(g);
  if (!deriv.isZeroLength()) {
    if (X.isEqualTo(N)) {
      W.setSide((flags & kRodPrmAxis) ? 1 : 2);
    } else if (flags & kRodPrmSide) {
      const KyGeVector3d perp = deriv.perpVector().normal() * r;
      W.setSide(X.distanceTo(N + perp) > X.distanceTo(N - perp) ? 3 : 2);
    } else {
      W.setSide(1);
    }
  } else if (flags & kRodPrmAxis) {
    W.setSide(1);
  } else {
    return E_FAIL;
  }
  if (m_bMirrored) W.swapSide();
  prm = W;
  return S_OK;
}

// ---- older parameters ----

HRESULT Rod::upgradeParam(VeskRodParam& prm) {
  if (prm.getVersion() >= 1) return S_FALSE;
  kyrPline3d axis;
  if (FAILED(fullAxis(axis))) return E_FAIL;
  const double rS = getOverhang(0), rE = getOverhang(1);
  const int n = getSegmentsCount();
  if (n < 1) return E_FAIL;
  int s = -1;
  double t = prm.getParam();
  const bool c = prm.isCodirectional();
  bool middle = false, anker = false, begin = false;
  if (prm.isBaseNumbered()) {
    s = prm.getSegment();
    bool onRelease = false;
    if (rS > kLengthTol && m_plBase.segType(0) != kyrPline3d::kLine) {
      --s;
      if (s == 0 && c) t += rS;
      if (s == -1) {
        s = 0;
        if (!c) onRelease = true;
      }
    }
    if (rS < -kLengthTol && c && s == 0) t += rS;
    if (rE > kLengthTol && m_plBase.segType(n - 1) != kyrPline3d::kLine) {
      if (s == n - 1 && !c) t += rE;
      if (s == n) {
        s = n - 1;
        if (c) onRelease = true;
      }
    }
    if (rE < -kLengthTol && !c && s == n - 1) t += rE;
    if (onRelease) {
      const int a = getAxisSegment(s);
      if (a < 0) return E_FAIL;
      CurvePtr C(axis.getSegAt(a));
      if (!C) return E_POINTER;
      t += wholeLength(*C);
      if (!c && s == n - 1) t += rE;
      if (c && s == 0) t += rS;
    }
  } else {
    const int j = prm.getSegment();
    bool atStart = false;
    switch (getAxisSegmentType(j, &atStart)) {
      case kAxisBody: {
        s = getBaseSegment(j);
        if (s < 0) return E_FAIL;
        CurvePtr C(axis.getSegAt(j));
        if (!C) return E_FAIL;
        KyGePoint3d K, P;
        if (c) {
          if (s > 0) {
            C->hasStartPoint(P);
            ERRRET2(getAxesIntersection(K, s, s - 1));
            t += P.distanceTo(K);
          } else if (rS > kLengthTol) {
            t += rS;
          }
        } else {
          C->hasEndPoint(P);
          ERRRET2(getAxesIntersection(K, s, s + 1));
          t += P.distanceTo(K);
          if (s == n - 1 && rE > kLengthTol) t += rE;
        }
        break;
      }
      case kAxisBend:
        s = getBaseSegment(j - 1);
        if (s < 0) return E_FAIL;
        middle = true;
        break;
      case kAxisAnkerArc:
      case kAxisAnker:
        anker = true;
        begin = atStart;
        middle = getAxisSegmentType(j) == kAxisAnkerArc;
        break;
      case kAxisRelease: {
        s = atStart ? 0 : n - 1;
        if ((atStart && !c) || (!atStart && c)) {
          const int a = getAxisSegment(s);
          if (a < 0) return E_FAIL;
          CurvePtr C(axis.getSegAt(a));
          if (!C) return E_FAIL;
          t += wholeLength(*C);
          KyGePoint3d far, K;
          if (atStart)
            C->hasEndPoint(far);
          else
            C->hasStartPoint(far);
          // A bar of one segment has no inner neighbour: its far end is the bar's other end.
          const int inner = atStart ? s + 1 : s - 1;
          if (inner >= 0 && inner < n) {
            ERRRET2(getAxesIntersection(K, s, inner));
            t += far.distanceTo(K);
          }
        }
        break;
      }
      default:
        KYR_TRACE_E(E_FAIL, L"Unknown segment type");
        return E_FAIL;
    }
  }
  prm.setVersion(1);
  if (anker) {
    prm.setEnd(VeskRodParam::kAnker);
    prm.setBegin(begin);
  }
  prm.setIntermediate(middle);
  prm.setSegment(s);
  prm.setParam(t);
  return S_OK;
}

HRESULT Rod::getOffsetPointAtParam(KyGePoint3d& pt, const VeskRodParam& prm, double distance) {
  KyrEntityGeometry ge;
  KyGePoint3d at;
  ERRRET2(getPointAtParam(at, prm, &ge));
  const KyGeCurve3d* c = ge.asCurve();
  if (!c) return E_FAIL;
  const double u = c->paramOf(at);
  const KyGeVector3d d = c->getDerivative(u);
  if (d.isZeroLength()) return E_FAIL;
  KyGeVector3d shift = d.perpVector().normal() * distance;
  if (effectiveSide(prm.getSide(), m_bMirrored) == 3) shift = -shift;
  pt = at + shift;
  return S_OK;
}

int Rod::getSegmentByParam(const VeskRodParam& prmIn) {
  VeskRodParam prm(prmIn);
  if (FAILED(upgradeParam(prm))) return -1;
  return prm.getSegment();
}
