// Polygon operations on platform polylines over the shared polygon kernel.
#include <algorithm>
#include <cmath>

#include "kytyp/IKyPolylineOps.h"
#include "kytyp/KyGeometryServices.h"
#include "KyPolygonKernel.h"
#include "kyrcore/kyrtrace.h"

namespace {

using kyrpoly::AreaOp;
using kyrpoly::RegionList;
using kyrpoly::Shape;

// Boundary tolerance of the point tests and curve splits (drawing units).
constexpr double kTol = 1e-6;

void appendRegions(const RegionList& regions, kyrPline3dArray& out) {
  for (const PlineRegion& r : regions) {
    out.Add(r.m_outer);
    for (const kyrPline3d& h : r.m_holes) out.Add(h);
  }
}

bool allClosed(const kyrPline3dArray& plines) {
  for (const kyrPline3d& p : plines)
    if (!p.isClosedLogically()) return false;
  return true;
}

bool boxesMeet(const kyrPline3d& a, const kyrPline3d& b) {
  KyGePoint3d amin, amax, bmin, bmax;
  a.kyr_boundBlock().getMinMaxPoints(amin, amax);
  b.kyr_boundBlock().getMinMaxPoints(bmin, bmax);
  return amin.x <= bmax.x + kTol && bmin.x <= amax.x + kTol && amin.y <= bmax.y + kTol && bmin.y <= amax.y + kTol;
}

kyrPline3d closedCopy(const kyrPline3d& p) { return kyrpoly::closedCopy(p, kTol); }

double regionArea(const PlineRegion& r) {
  double a = std::fabs(kyrpoly::signedArea(r.m_outer));
  for (const kyrPline3d& h : r.m_holes) a -= std::fabs(kyrpoly::signedArea(h));
  return a;
}

class KyPolylineOps : public IKyObject, public IKyPolylineOps {
 public:
  KyPolylineOps() { RegisterInterface(IID_IKyPolylineOps, static_cast<IKyPolylineOps*>(this)); }
  const IID& getClassID() override { return IID_IKyPolylineOps; }

  HRESULT combine(const kyrPline3dArray& sources, const kyrPline3dArray& tools, kyrPline3dArray& result) override {
    kyrpoly::journal(L"polylineOps", L"combine");
    RETERRIF(!allClosed(sources) || !allClosed(tools), E_INVALIDARG);
    bool meets = false;
    for (const kyrPline3d& s : sources)
      for (const kyrPline3d& t : tools) meets = meets || boxesMeet(s, t);
    if (!meets) return 1;
    kyrPline3dArray closedSources, closedTools;
    for (const kyrPline3d& s : sources) closedSources.Add(closedCopy(s));
    for (const kyrPline3d& t : tools) closedTools.Add(closedCopy(t));
    std::vector<Shape> subj, clip;
    kyrpoly::addOutlines(subj, closedSources);
    kyrpoly::addOutlines(clip, closedTools);
    RegionList before, after;
    // Sources are the polylines of one contour: one inside another is its hole.
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, before, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kDifference, subj, clip, after, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    // The tools only touched the sources: nothing to change.
    double areaBefore = 0, areaAfter = 0;
    for (const PlineRegion& r : before) areaBefore += regionArea(r);
    for (const PlineRegion& r : after) areaAfter += regionArea(r);
    if (std::fabs(areaBefore - areaAfter) <= 1e-9 * std::max(1.0, areaBefore) && before.size() == after.size()) return 1;
    // The new outlines replace the sources in their owner's lists: they keep the sources' turning.
    const bool ccw = kyrpoly::signedArea(closedSources[0]) >= 0;
    for (PlineRegion& r : after) {
      kyrpoly::orient(r.m_outer, ccw);
      for (kyrPline3d& h : r.m_holes) kyrpoly::orient(h, !ccw);
    }
    kyrPline3dArray out;
    appendRegions(after, out);
    result = out;
    return S_OK;
  }

  // Every result is built apart and handed over at the end: a caller may pass a result array that
  // holds the inputs, and a failure leaves it as it was.
  HRESULT unite(const kyrPline3d& a, const kyrPline3d& b, kyrPline3dArray& result) override {
    kyrpoly::journal(L"polylineOps", L"unite");
    kyrPline3dArray out;
    if (a.numVerts() == 0) {
      if (b.numVerts() > 0) out.Add(b);
      result = out;
      return S_OK;
    }
    kyrPline3dArray both;
    both.Add(closedCopy(a));
    both.Add(closedCopy(b));
    RETERRIF(!allClosed(both), E_INVALIDARG);
    std::vector<Shape> subj;
    kyrpoly::addOutlines(subj, both);
    RegionList regions;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, regions)), E_INVALIDARG);
    // Callers take the first polyline: the largest piece comes first when the two stay apart.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const PlineRegion& x, const PlineRegion& y) { return regionArea(x) > regionArea(y); });
    appendRegions(regions, out);
    result = out;
    return S_OK;
  }

  HRESULT clip(const kyrPline3d& a, const kyrPline3d& b, kyrPline3dArray& result) override {
    kyrpoly::journal(L"polylineOps", L"clip");
    kyrPline3dArray plines, outlines;
    plines.Add(a);
    outlines.Add(b);
    return clipAll(plines, outlines, result);
  }

  HRESULT clipAll(const kyrPline3dArray& plines, const kyrPline3dArray& outlines, kyrPline3dArray& result) override {
    kyrpoly::journal(L"polylineOps", L"clipAll");
    kyrPline3dArray out, closedOutlines;
    for (const kyrPline3d& o : outlines) closedOutlines.Add(closedCopy(o));
    RETERRIF(!allClosed(closedOutlines), E_INVALIDARG);
    std::vector<Shape> clipShapes;
    kyrpoly::addOutlines(clipShapes, closedOutlines);
    // The outline polylines bound one area: one inside another is its hole.
    RegionList area;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kUnion, clipShapes, {}, area, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    for (const kyrPline3d& p : plines) {
      RETERRIF(!kyrpoly::isUsable(p), E_INVALIDARG);
      const kyrPline3d source = closedCopy(p);
      if (source.isClosed()) {
        std::vector<Shape> subj{Shape{&source, false}}, clip;
        for (const PlineRegion& r : area) kyrpoly::addRegion(clip, r);
        RegionList pieces;
        RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kIntersection, subj, clip, pieces)), E_INVALIDARG);
        appendRegions(pieces, out);
        continue;
      }
      KyrArray<kyrPline3d, const kyrPline3d&> inside, outside;
      kyrpoly::splitCurve(source, area, kTol, inside, outside);
      for (const kyrPline3d& piece : inside) out.Add(piece);
    }
    result = out;
    return S_OK;
  }

  bool isPointInside(const kyrPline3d& closed, const KyGePoint3d& point, bool& onBoundary) override {
    kyrpoly::journal(L"polylineOps", L"isPointInside");
    onBoundary = false;
    if (closed.numVerts() < 2 || !kyrpoly::isUsable(closed)) return false;
    const int c = kyrpoly::classifyPoint(closedCopy(closed), point, kTol);
    onBoundary = c == 0;
    return c > 0;
  }

  int uniteAll(const kyrPline3dArray& plines, kyrPline3d& outline) override {
    kyrpoly::journal(L"polylineOps", L"uniteAll");
    kyrPline3dArray closedPlines;
    for (const kyrPline3d& p : plines) closedPlines.Add(closedCopy(p));
    if (plines.IsEmpty() || !allClosed(closedPlines)) return 0;
    std::vector<Shape> subj;
    kyrpoly::addOutlines(subj, closedPlines);
    RegionList regions;
    // Inner courts of the union are no part of its outline.
    if (FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, regions)) || regions.size() != 1) return 0;
    outline = regions[0].m_outer;
    return 1;
  }
};

}  // namespace

HRESULT kyrCreatePolylineOps(IKyObject** object) { return CreateAnything<KyPolylineOps>(object); }
