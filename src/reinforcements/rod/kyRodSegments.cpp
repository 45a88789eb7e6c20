// Bookkeeping between the bar's axis segments and its base segments, and the theoretical knots
// from which distances along the bar are measured.
#include <cmath>
#include <memory>

#include "kyRodModel.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kLengthTol = 1e-5;
}

double Rod::getOverhang(int end) const {
  const double release = getExtension(end);
  if (!validEnd(end)) return release;
  return release - const_cast<Rod*>(this)->GetAnkerOffset(end);
}

int Rod::findAxisSegment(int baseSeg, const kyrPline3d& axis) const {
  if (baseSeg < 0 || baseSeg >= getSegmentsCount() || baseSeg >= getKnotsCount()) return -1;
  for (int j = 0; j < axis.numSegs(); ++j)
    if (int32_t(axis.getVertexData(j)) == baseSeg + 1) return j;
  return -1;
}

int Rod::getAxisSegment(int baseSeg) const {
  const kyrPline3d* axis = m_geAxis.geometryType() == kKyrPolyline ? m_geAxis.pline() : nullptr;
  return axis ? findAxisSegment(baseSeg, *axis) : -1;
}

int Rod::getBaseSegment(int axisSeg) const {
  const kyrPline3d* axis = m_geAxis.geometryType() == kKyrPolyline ? m_geAxis.pline() : nullptr;
  if (!axis || axisSeg < 0 || axisSeg >= axis->numVerts() || isAnkerSegment(axisSeg)) return -1;
  return int32_t(axis->getVertexData(axisSeg)) - 1;
}

bool Rod::isAnkerSegment(int axisSeg) const {
  const kyrPline3d* axis = m_geAxis.geometryType() == kKyrPolyline ? m_geAxis.pline() : nullptr;
  const int n = axis ? axis->numSegs() : 0;
  return (m_ankers[0].hasAnker() && axisSeg < 2) || (m_ankers[1].hasAnker() && axisSeg >= n - 2);
}

int Rod::getAxisSegmentType(int j, bool* atStart) {
  kyrPline3d axis;
  if (FAILED(fullAxis(axis))) return kAxisInvalid;
  const int N = axis.numSegs();
  const int k = N - 1 - j;
  auto answer = [atStart](int kind, bool start) {
    if (atStart) *atStart = start;
    return kind;
  };
  if (j < 0 || j >= N) return kAxisInvalid;
  const bool startAnker = m_ankers[0].hasAnker(), endAnker = m_ankers[1].hasAnker();
  if (j == 0) {
    if (startAnker) return answer(kAxisAnker, true);
    if (getOverhang(0) > kLengthTol) return answer(kAxisRelease, true);
  }
  if (j == 1 && startAnker) return answer(kAxisAnkerArc, true);
  if (j == 2 && startAnker && getOverhang(0) > kLengthTol) return answer(kAxisRelease, true);
  if (k == 0) {
    if (endAnker) return answer(kAxisAnker, false);
    if (getOverhang(1) > kLengthTol) return answer(kAxisRelease, false);
  }
  if (k == 1 && endAnker) return answer(kAxisAnkerArc, false);
  if (k == 2 && endAnker && getOverhang(1) > kLengthTol) return answer(kAxisRelease, false);
  if (getBaseSegment(j) >= 0) return kAxisBody;
  if (getBaseSegment(j - 1) >= 0 && getBaseSegment(j + 1) >= 0) return kAxisBend;
  KYR_ASSERT(!"Should not goes here");
  return kAxisInvalid;
}

int Rod::getEndPartSegment(int part, bool atStart) {
  const int e = atStart ? 0 : 1;
  const bool anker = m_ankers[e].hasAnker();
  const bool tail = anker && getAnkerLength(e) > kLengthTol;
  int i = -1;
  if (part == kAxisRelease) {
    if (getOverhang(e) > kLengthTol) i = 0;
    if (i >= 0 && anker) i = tail ? 2 : 1;
  } else if (part == kAxisAnkerArc) {
    if (anker) i = tail ? 1 : 0;
  } else if (part == kAxisAnker) {
    if (tail) i = 0;
  }
  if (i < 0) return -1;
  kyrPline3d axis;
  if (FAILED(fullAxis(axis))) return -1;
  const int N = axis.numSegs();
  if (!KYR_ASSERT(i < N)) return -1;
  return atStart ? i : N - 1 - i;
}

HRESULT Rod::getAxesIntersection(KyGePoint3d& pt, int segFor, int segWith) {
  const int n = getSegmentsCount();
  if (segFor < 0 || segFor >= n) return E_INVALIDARG;
  if (std::abs(segFor - segWith) != 1) return E_INVALIDARG;
  const int a = getAxisSegment(segFor);
  if (a < 0) return E_FAIL;
  kyrPline3d axis;
  if (FAILED(fullAxis(axis))) return E_FAIL;
  if (segFor == 0 && segWith == -1) {
    if (a >= axis.numVerts()) return E_FAIL;
    pt = axis.getPointAt(a);
    return S_OK;
  }
  if (segFor == n - 1 && segWith == n) {
    std::unique_ptr<KyGeCurve3d> c(axis.getSegAt(a));
    if (!c) return E_FAIL;
    KyGeInterval iv;
    c->getInterval(iv);
    pt = c->evalPoint(iv.upperBound());
    return S_OK;
  }
  const int m = std::min(segFor, segWith);
  const int a1 = getAxisSegment(m), a2 = getAxisSegment(m + 1);
  const int N = axis.numSegs();
  if (a1 < 0 || a1 >= N || a2 < 0 || a2 >= N) return E_INVALIDARG;
  std::unique_ptr<KyGeCurve3d> c1(axis.getSegAt(a1));
  if (!c1) return E_FAIL;
  KyGeInterval iv1;
  c1->getInterval(iv1);
  const KyGePoint3d p1 = c1->evalPoint(iv1.upperBound());
  const KyGeVector3d t1 = c1->getDerivative(iv1.upperBound());
  if (a2 == a1 + 1) {
    pt = p1;
    return S_OK;
  }
  if (t1.isZeroLength()) return E_FAIL;
  std::unique_ptr<KyGeCurve3d> c2(axis.getSegAt(a2));
  if (!c2) return E_FAIL;
  KyGeInterval iv2;
  c2->getInterval(iv2);
  const KyGePoint3d p2 = c2->evalPoint(iv2.lowerBound());
  const KyGeVector3d t2 = c2->getDerivative(iv2.lowerBound());
  if (t2.isZeroLength()) return E_FAIL;
  KyGePoint3d x;
  if (KyGeLine3d(p1, t1).intersectWith(KyGeLine3d(p2, t2), x)) {
    pt = x;
    return S_OK;
  }
  // Parallel axes, as at a U-turn: the knot lies the offset beyond the turn.
  pt = segFor < segWith ? p1 + t1.normal() * m_rOffset : p2 - t2.normal() * m_rOffset;
  return S_OK;
}
