// The region tool over the shared polygon kernel.
#include <algorithm>
#include <cmath>

#include "kytyp/IKyPlineRegionTool.h"
#include "kytyp/KyGeometryServices.h"
#include "KyPolygonKernel.h"
#include "kyrcore/kyrtrace.h"

namespace {

using kyrpoly::AreaOp;
using kyrpoly::RegionList;
using kyrpoly::Shape;

constexpr double kTol = 1e-6;

RegionList toList(const PlineRegionArray& regions) {
  RegionList list;
  for (const PlineRegion& r : regions) list.push_back(r);
  return list;
}

void appendList(const RegionList& list, PlineRegionArray& out) {
  for (const PlineRegion& r : list) out.Add(r);
}

// A point of the polyline off the other boundary: the middle of a segment.
bool samplePoint(const kyrPline3d& pline, const PlineRegion& against, KyGePoint3d& p) {
  for (int i = 0, n = pline.numSegs(); i < n; ++i) {
    p = pline.evalPoint(i + 0.5);
    if (kyrpoly::classifyPoint(against.m_outer, p, kTol) != 0) return true;
  }
  return false;
}

class KyPlineRegionTool : public IKyObject, public IKyPlineRegionTool {
 public:
  KyPlineRegionTool() { RegisterInterface(IID_IKyPlineRegionTool, static_cast<IKyPlineRegionTool*>(this)); }
  const IID& getClassID() override { return IID_IKyPlineRegionTool; }

  HRESULT cutByPolylines(kyrPline3dArray& outlines, const kyrPline3dArray& cutters) override {
    kyrpoly::journal(L"regionTool", L"cutByPolylines");
    if (outlines.IsEmpty() || cutters.IsEmpty()) return S_FALSE;
    kyrPline3dArray sources, tools;
    for (const kyrPline3d& p : outlines) sources.Add(kyrpoly::closedCopy(p, kTol));
    for (const kyrPline3d& p : cutters) tools.Add(kyrpoly::closedCopy(p, kTol));
    for (const kyrPline3d& p : sources) RETERRIF(!p.isClosed(), E_INVALIDARG);
    for (const kyrPline3d& p : tools) RETERRIF(!p.isClosed(), E_INVALIDARG);
    const bool ccw = kyrpoly::signedArea(sources[0]) >= 0;
    std::vector<Shape> subj, clip;
    kyrpoly::addOutlines(subj, sources);
    kyrpoly::addOutlines(clip, tools);
    // A component's outlines may hold its inner outlines: one inside another is its hole.
    RegionList rest;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kDifference, subj, clip, rest, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    outlines.RemoveAll();
    for (PlineRegion& r : rest) {
      kyrpoly::orient(r.m_outer, ccw);
      outlines.Add(r.m_outer);
      for (kyrPline3d& h : r.m_holes) {
        kyrpoly::orient(h, !ccw);
        outlines.Add(h);
      }
    }
    return S_OK;
  }

  HRESULT cutByPolyline(kyrPline3dArray& outlines, const kyrPline3d& cutter) override {
    kyrpoly::journal(L"regionTool", L"cutByPolyline");
    kyrPline3dArray cutters;
    cutters.Add(cutter);
    return cutByPolylines(outlines, cutters);
  }

  HRESULT regionsFromPolyline(const kyrPline3d& closed, PlineRegionArray& regions) override {
    kyrpoly::journal(L"regionTool", L"regionsFromPolyline");
    RETERRIF(!closed.isClosed() || closed.numVerts() < 2 || !kyrpoly::isUsable(closed), E_INVALIDARG);
    // The innermost region whose outline holds the new contour.
    int host = -1;
    double hostArea = 0;
    for (int i = 0; i < regions.GetSize(); ++i) {
      KyGePoint3d p;
      if (!samplePoint(closed, regions[i], p) || kyrpoly::classifyPoint(regions[i].m_outer, p, kTol) <= 0) continue;
      const double area = std::fabs(kyrpoly::signedArea(regions[i].m_outer));
      if (host < 0 || area < hostArea) host = i, hostArea = area;
    }
    if (host >= 0) {
      KyGePoint3d p;
      samplePoint(closed, regions[host], p);
      bool inHole = false;
      for (const kyrPline3d& h : regions[host].m_holes) inHole = inHole || kyrpoly::classifyPoint(h, p, kTol) > 0;
      if (!inHole) {
        regions[host].m_holes.Add(closed);
        return S_OK;
      }
    }
    PlineRegion region;
    region.m_outer = closed;
    regions.Add(region);
    return S_OK;
  }

  HRESULT splitByRegions(const kyrGeomEntArray& entries, const PlineRegionArray& regions, kyrGeomEntArray& outside,
                         kyrGeomEntArray& inside) override {
    kyrpoly::journal(L"regionTool", L"splitByRegions");
    outside.RemoveAll();
    inside.RemoveAll();
    const RegionList list = toList(regions);
    for (const KyrEntityGeometry& e : entries) {
      kyrPline3d curve;
      if (!kyrpoly::entryToPline(e, curve)) {
        outside.Add(e);
        continue;
      }
      RETERRIF(!kyrpoly::isUsable(curve), E_INVALIDARG);
      KyrArray<kyrPline3d, const kyrPline3d&> in, out;
      kyrpoly::splitCurve(curve, list, kTol, in, out);
      for (const kyrPline3d& p : in) inside.Add(withLook(p, e));
      for (const kyrPline3d& p : out) outside.Add(withLook(p, e));
    }
    return S_OK;
  }

  HRESULT subtract(PlineRegionArray& regions, const PlineRegion& cutter) override {
    kyrpoly::journal(L"regionTool", L"subtract");
    return withCutter(AreaOp::kDifference, regions, cutter, regions);
  }

  HRESULT intersect(const PlineRegionArray& regions, const PlineRegion& cutter, PlineRegionArray& pieces) override {
    kyrpoly::journal(L"regionTool", L"intersect");
    return withCutter(AreaOp::kIntersection, regions, cutter, pieces);
  }

  HRESULT unite(const PlineRegionArray& regions, PlineRegionArray& out) override {
    kyrpoly::journal(L"regionTool", L"unite");
    std::vector<Shape> subj;
    for (const PlineRegion& r : regions) kyrpoly::addRegion(subj, r);
    RegionList list;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, list)), E_INVALIDARG);
    out.RemoveAll();
    appendList(list, out);
    return S_OK;
  }

  HRESULT buildRegions(const kyrPline3d& a, const kyrPline3d& b, PlineRegionArray& out) override {
    kyrpoly::journal(L"regionTool", L"buildRegions");
    RETERRIF(!a.isClosed() || !b.isClosed(), E_INVALIDARG);
    std::vector<Shape> subj{Shape{&a, false}, Shape{&b, false}};
    RegionList list;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, list, kyrpoly::Fill::kEvenOdd)), E_INVALIDARG);
    out.RemoveAll();
    appendList(list, out);
    return S_OK;
  }

  bool isValid(const PlineRegion& region) override {
    kyrpoly::journal(L"regionTool", L"isValid");
    if (!isSimpleOutline(region.m_outer)) return false;
    double holesArea = 0, holesLength = 0;
    for (const kyrPline3d& h : region.m_holes) {
      if (!isSimpleOutline(h)) return false;
      holesArea += std::fabs(kyrpoly::signedArea(h));
      holesLength += h.length();
    }
    if (region.m_holes.IsEmpty()) return true;
    // Holes inside the outline and apart from each other: the area they cover together is the sum
    // of theirs, and all of it lies inside the outline.
    std::vector<Shape> holes, outer{Shape{&region.m_outer, false}};
    kyrpoly::addOutlines(holes, region.m_holes);
    RegionList united, inner;
    if (FAILED(kyrpoly::areaOperation(AreaOp::kUnion, holes, {}, united)) ||
        FAILED(kyrpoly::areaOperation(AreaOp::kIntersection, holes, outer, inner)))
      return false;
    const double tol = flatteningTolerance(holesLength, holesArea);
    return std::fabs(areaOf(united) - holesArea) <= tol && std::fabs(areaOf(inner) - holesArea) <= tol;
  }

 private:
  // The regions against one cutter; result may be the regions array itself.
  static HRESULT withCutter(AreaOp op, const PlineRegionArray& regions, const PlineRegion& cutter, PlineRegionArray& result) {
    std::vector<Shape> subj, clip;
    for (const PlineRegion& r : regions) kyrpoly::addRegion(subj, r);
    kyrpoly::addRegion(clip, cutter);
    RegionList list;
    RETERRIF(FAILED(kyrpoly::areaOperation(op, subj, clip, list)), E_INVALIDARG);
    result.RemoveAll();
    appendList(list, result);
    return S_OK;
  }

  static KyrEntityGeometry withLook(const kyrPline3d& p, const KyrEntityGeometry& source) {
    KyrEntityGeometry e(p);
    e.setColor(source.color());
    e.setLineType(source.lineType());
    e.setLineWeight(source.lineWeight());
    e.extendedProps() = source.extendedProps();
    return e;
  }

  // How far an area may move through flattening: each chord cuts at most the sagitta off its arc.
  static double flatteningTolerance(double length, double area) { return kyrpoly::kMaxSagitta * length + 1e-9 * area + 1e-9; }

  static double areaOf(const RegionList& list) {
    double a = 0;
    for (const PlineRegion& r : list) {
      a += std::fabs(kyrpoly::signedArea(r.m_outer));
      for (const kyrPline3d& h : r.m_holes) a -= std::fabs(kyrpoly::signedArea(h));
    }
    return a;
  }

  // Closed, with area, and the clipper's simplification keeps it one outline of the same area.
  static bool isSimpleOutline(const kyrPline3d& p) {
    if (!p.isClosed() || p.numVerts() < 2 || !kyrpoly::isUsable(p)) return false;
    const double area = std::fabs(kyrpoly::signedArea(p));
    if (area <= 1e-12) return false;
    std::vector<Shape> subj{Shape{&p, false}};
    RegionList list;
    if (FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, list, kyrpoly::Fill::kEvenOdd))) return false;
    return list.size() == 1 && list[0].m_holes.IsEmpty() && std::fabs(areaOf(list) - area) <= flatteningTolerance(p.length(), area);
  }
};

}  // namespace

HRESULT kyrCreatePlineRegionTool(IKyObject** object) { return CreateAnything<KyPlineRegionTool>(object); }
