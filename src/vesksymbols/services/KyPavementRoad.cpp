// The road fill: one row of blocks walked between the two borders of a road axis.
#include <cmath>
#include <string>

#include "KyPavementMaker.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyContext.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyGeometryServices.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

void traceText(const std::wstring& text) {
  kyrDebugReportW(text.c_str(), kyrFlagsReport, kyrColourPlain, __FILE__, __LINE__, kyrFamilyText);
  kyrJournal(L"pavement", text);
}

// A quarter turn counter-clockwise about +Z, unit length.
KyGeVector3d leftOf(const KyGeVector3d& v) { return KyGeVector3d(-v.y, v.x, 0.0).normal(); }

// The tolerance of a curve of this length: 1e-13 of it.
KyGeTol toleranceOf(double length) {
  const double t = length > 0 ? std::pow(10.0, std::log10(length) - 13) : 1e-13;
  return KyGeTol(t, t);
}

// The point of k ahead of p at straight distance x; false when none is found (the walk ends).
bool chordPoint(const kyrPline3d& k, const KyGePoint3d& p, double x, KyGePoint3d& out) {
  out = p;
  const double length = k.length();
  if (!k.isOn(p, toleranceOf(length))) return true;
  KyGeInterval interval;
  k.getInterval(interval);
  double lo = 0.0, hi = 1.0;
  interval.getBounds(lo, hi);
  double t = k.paramOf(p);
  const double dt = (hi - lo) * 0.1 * x / length;
  if (std::fabs(dt) <= 1e-4) return true;
  const int steps = int(0.5 + length / dt);
  for (int step = 0;; ++step) {
    if (step > steps) return false;
    double t1 = t + dt;
    KyGePoint3d q = k.evalPoint(t1);
    if (t1 >= hi - 1e-4) {
      out = q;
      return true;
    }
    if (q.distanceTo(p) > x + 1e-4) {
      // Bisection between t and t1.
      double a = t, b = t1;
      double best = std::fabs(q.distanceTo(p) - x);
      KyGePoint3d kept = q;
      while (std::fabs(kept.distanceTo(p) - x) > 1e-4) {
        const double mid = 0.5 * (a + b);
        const KyGePoint3d m = k.evalPoint(mid);
        const double chord = m.distanceTo(p);
        if (chord >= x - 1e-4)
          b = mid;
        else
          a = mid;
        const double error = std::fabs(chord - x);
        if (error > best + 1e-4 || b - a < 1e-15) break;
        best = std::min(best, error);
        kept = m;
      }
      out = kept;
      return true;
    }
    t = t1;
    if (t + dt > hi + 1e-4) {
      out = k.evalPoint(hi);
      return true;
    }
  }
}

// The axis parameter where the cross segment from p along across comes nearest the axis.
double crossParam(const kyrPline3d& axis, const KyGePoint3d& p, const KyGeVector3d& across, KyGePoint3d& at) {
  KyGePoint3d onSegment;
  at = axis.closestPointTo(KyGeLineSeg3d(p, p + across), onSegment);
  return axis.paramOf(at);
}

}  // namespace

bool KyCurveAsPline(const KyGeCurve3d& curve, kyrPline3d& pline) {
  pline.reset();
  switch (curve.type()) {
    case KyGe::kPline3d:
      pline = static_cast<const kyrPline3d&>(curve);
      break;
    case KyGe::kLineSeg3d:
      kyrEntryToPline(KyrEntityGeometry(static_cast<const KyGeLineSeg3d&>(curve)), pline);
      break;
    case KyGe::kCircArc3d:
      kyrEntryToPline(KyrEntityGeometry(static_cast<const KyGeCircArc3d&>(curve)), pline);
      break;
    default:
      return false;
  }
  return pline.numVerts() > 1;
}

HRESULT KyPavementMaker::fillRoad(const KyGeCurve3d* roadAxis, double rMinArea) {
  if (!KYR_ASSERT(roadAxis != 0)) return E_INVALIDARG;
  if (!KYR_ASSERT(rMinArea >= 0)) return DISP_E_OVERFLOW;
  if (m_sampleIds.GetSize() == 0) {
    traceText(L"Copy sample not defined. Call setUnit() first.");
    return E_FAIL;
  }
  if (!roadMetrics()) {
    traceText(L"Error calculating bounds of sample block");
    return E_FAIL;
  }
  const double step = m_vcMajor.length(), width = m_vcMinor.length();
  if (width < 1e-4) {
    traceText(L"Sample block is too narrow");
    return E_FAIL;
  }
  kyrPline3d axis;
  if (!KYR_ASSERT(KyCurveAsPline(*roadAxis, axis))) return E_INVALIDARG;
  KyGeInterval interval;
  axis.getInterval(interval);
  const double length = axis.length();
  if (rMinArea > length / step) {
    traceText(L"Road is too short");
    return S_FALSE;
  }
  // Border 2 on the left of the axis (seen from +Z), border 1 on its right.
  kyrPline3dList right, left;
  const KyGeTol tol = toleranceOf(length);
  axis.getTrimmedOffset(width / 2, right, KyGe::kExtend, KyGeVector3d::kZAxis, tol);
  axis.getTrimmedOffset(-width / 2, left, KyGe::kExtend, KyGeVector3d::kZAxis, tol);
  if (right.GetSize() == 0 || left.GetSize() == 0) {
    traceText(L"Failed to get right border of the road");
    return E_INVALIDARG;
  }
  if (right.GetSize() > 1 || left.GetSize() > 1) {
    traceText(L"Road is self-intersected");
    return E_INVALIDARG;
  }
  m_rMinArea = rMinArea;
  IKyProgressMeter* progress = gpKyContext ? gpKyContext->getProgress() : nullptr;
  if (progress) {
    progress->open(LS(15316).c_str());
    progress->setPosition(0);
  }
  const HRESULT hr = walkRoad(axis, right[0], left[0], length, progress);
  if (progress) progress->close();
  return hr;
}

HRESULT KyPavementMaker::walkRoad(const kyrPline3d& axis, const kyrPline3d& border1, const kyrPline3d& border2, double length,
                                  IKyProgressMeter* progress) {
  const double step = m_vcMajor.length(), width = m_vcMinor.length();
  double lo = 0.0, hi = 1.0;
  KyGeInterval interval;
  axis.getInterval(interval);
  interval.getBounds(lo, hi);
  if (progress) progress->setRange(int(lo), int(std::ceil(hi)));
  const KyGePoint3d start = axis.evalPoint(lo);
  KyGePoint3d a = border1.closestPointTo(start), b = border2.closestPointTo(start);
  double remaining = length;
  // Each pass lays one block a step further; the count bounds a walk that does not advance.
  const int maxBlocks = int(length / step) + 8;
  for (int pass = 0; pass < maxBlocks; ++pass) {
    if (border1.getFirstDerivative(border1.paramOf(a)).isZeroLength()) break;
    KyGePoint3d m, c;
    if (!chordPoint(border1, a, step, m) || !chordPoint(border2, b, step, c)) break;
    const KyGeVector3d across = leftOf(m - a) * width;
    KyGePoint3d u, w, e, g;
    const double tu = crossParam(axis, a, across, u);
    const double tw = crossParam(axis, m, across, w);
    const double te = crossParam(axis, b, -across, e);
    const double tg = crossParam(axis, c, -across, g);
    if (tu > te) {
      placeRoadBlock(a, m - a, u.distanceTo(w));
      b = border2.closestPointTo(m + leftOf(m - a) * width);
      a = m;
    } else {
      placeRoadBlock(b - leftOf(c - b) * width, c - b, e.distanceTo(g));
      a = border1.closestPointTo(c - leftOf(c - b) * width);
      b = c;
    }
    if (std::fabs(tw - hi) <= 1e-4 || std::fabs(tg - hi) <= 1e-4) break;
    if (progress) progress->setPosition(int(tw));
    remaining -= step;
    if (remaining < 0) break;
  }
  return S_OK;
}

HRESULT KyPavementMaker::placeRoadBlock(const KyGePoint3d& p, const KyGeVector3d& d, double covered) {
  const double step = m_vcMajor.length();
  if (m_rMinArea > covered / step) return S_FALSE;
  const KyGeVector3d x = d.normal(), y = leftOf(x);
  KyGeMatrix3d m;
  m.setToAlignCoordSys(m_pntBase, m_vcMajor.normal(), m_vcMinor.normal(), KyGeVector3d::kZAxis, p, x, y, KyGeVector3d::kZAxis);
  for (const kyrWorkID& id : m_sampleIds) placeCopy(id, m);
  return S_OK;
}
