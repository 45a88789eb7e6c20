// The area evaluator and the cut evaluator over the shared polygon kernel. The area evaluator is
// its own cut evaluator too, so callers that ask an area for its size need no second object.
#include <algorithm>
#include <cmath>

#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/KyGeometryServices.h"
#include "KyPolygonKernel.h"
#include "kyrcore/kyrtrace.h"

namespace {

using kyrpoly::AreaOp;
using kyrpoly::RegionList;
using kyrpoly::Shape;

constexpr double kTol = 1e-6;
constexpr double kPi = 3.14159265358979323846;

double sizeOf(const RegionList& regions) {
  double a = 0;
  for (const PlineRegion& r : regions) {
    a += std::fabs(kyrpoly::signedArea(r.m_outer));
    for (const kyrPline3d& h : r.m_holes) a -= std::fabs(kyrpoly::signedArea(h));
  }
  return a;
}

class KyAreaEvaluator : public IKyObject, public IKyAreaEvaluator, public IKyCutEvaluator {
 public:
  KyAreaEvaluator() {
    RegisterInterface(IID_IKyAreaEvaluator, static_cast<IKyAreaEvaluator*>(this));
    RegisterInterface(IID_IKyCutEvaluator, static_cast<IKyCutEvaluator*>(this));
  }
  const IID& getClassID() override { return IID_IKyAreaEvaluator; }

  const RegionList& regions() const { return m_regions; }
  void setRegions(const RegionList& regions) { m_regions = regions; }

  HRESULT unite(const kyrPline3d& pline) override {
    kyrpoly::journal(L"areaEvaluator", L"unite");
    return apply(AreaOp::kUnion, pline);
  }
  HRESULT intersect(const kyrPline3d& pline) override {
    kyrpoly::journal(L"areaEvaluator", L"intersect");
    return apply(AreaOp::kIntersection, pline);
  }
  HRESULT exclusiveOr(const kyrPline3d& pline) override {
    kyrpoly::journal(L"areaEvaluator", L"exclusiveOr");
    return apply(AreaOp::kXor, pline);
  }
  HRESULT subtract(const kyrPline3d& pline) override {
    kyrpoly::journal(L"areaEvaluator", L"subtract");
    return apply(AreaOp::kDifference, pline);
  }

  HRESULT offset(double distance) override {
    kyrpoly::journal(L"areaEvaluator", L"offset");
    RETERRIF(!std::isfinite(distance), E_INVALIDARG);
    if (distance == 0 || m_regions.empty()) return S_OK;
    // Outlines turn counter-clockwise and holes clockwise, so the right-hand offset of each moves
    // it away from the area: a positive distance grows every part of the area.
    kyrPline3dArray grownOutlines, grownHoles;
    for (const PlineRegion& r : m_regions) {
      RETERRIF(!offsetInto(r.m_outer, distance, grownOutlines), E_FAIL);
      for (const kyrPline3d& h : r.m_holes) RETERRIF(!offsetInto(h, distance, grownHoles), E_FAIL);
    }
    std::vector<Shape> subj, clip;
    kyrpoly::addOutlines(subj, grownOutlines);
    kyrpoly::addOutlines(clip, grownHoles);
    RegionList result;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kDifference, subj, clip, result)), E_FAIL);
    m_regions = result;
    return m_regions.empty() ? S_FALSE : S_OK;
  }

  HRESULT copy(IKyAreaEvaluator** out) override {
    kyrpoly::journal(L"areaEvaluator", L"copy");
    RETERRIF(!out, E_POINTER);
    *out = nullptr;
    IKyObject* object = nullptr;
    RETERRIF(FAILED(kyrCreateAreaEvaluator(&object)) || !object, E_OUTOFMEMORY);
    KyAreaEvaluator* area = static_cast<KyAreaEvaluator*>(object);
    area->m_regions = m_regions;
    *out = static_cast<IKyAreaEvaluator*>(area);  // the creation's reference passes to the caller
    return S_OK;
  }

  HRESULT getContours(KyrGeomEntArray& entries) override {
    kyrpoly::journal(L"areaEvaluator", L"getContours");
    entries.RemoveAll();
    for (const PlineRegion& r : m_regions) {
      entries.Add(KyrEntityGeometry(r.m_outer));
      for (const kyrPline3d& h : r.m_holes) {
        KyrEntityGeometry hole(h);
        hole.setColor(kKyAreaHoleColour);
        entries.Add(hole);
      }
    }
    return S_OK;
  }
  HRESULT getOuterContours(kyrPline3dArray& outlines) override {
    kyrpoly::journal(L"areaEvaluator", L"getOuterContours");
    outlines.RemoveAll();
    for (const PlineRegion& r : m_regions) outlines.Add(r.m_outer);
    return S_OK;
  }
  HRESULT getHoleContours(kyrPline3dArray& holes) override {
    kyrpoly::journal(L"areaEvaluator", L"getHoleContours");
    holes.RemoveAll();
    for (const PlineRegion& r : m_regions)
      for (const kyrPline3d& h : r.m_holes) holes.Add(h);
    return S_OK;
  }

  HRESULT getReferencePoint(KyGePoint3d& point) override {
    kyrpoly::journal(L"areaEvaluator", L"getReferencePoint");
    KyGePoint3d lo, hi;
    RETERRIF(!box(lo, hi), E_FAIL);
    point = KyGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
    return S_OK;
  }
  HRESULT getExtent(double& extent) override {
    kyrpoly::journal(L"areaEvaluator", L"getExtent");
    KyGePoint3d lo, hi;
    extent = 0;
    RETERRIF(!box(lo, hi), E_FAIL);
    extent = std::hypot(hi.x - lo.x, hi.y - lo.y) / 2;
    return S_OK;
  }

  bool isPointInside(const KyGePoint3d& point) override {
    kyrpoly::journal(L"areaEvaluator", L"isPointInside");
    for (const PlineRegion& r : m_regions)
      if (kyrpoly::classifyPoint(r, point, kTol) >= 0) return true;
    return false;
  }

  double getLength() override { return std::sqrt(sizeOf(m_regions) / kPi); }

  HRESULT prepare() override {
    kyrpoly::journal(L"areaEvaluator", L"prepare");
    std::vector<Shape> subj;
    for (const PlineRegion& r : m_regions) kyrpoly::addRegion(subj, r);
    RegionList plain;
    RETERRIF(FAILED(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, plain)), E_FAIL);
    m_regions = plain;
    return S_OK;
  }

  HRESULT Opt(bool dropHoles, bool largestOnly) override {
    kyrpoly::journal(L"areaEvaluator", L"Opt");
    for (PlineRegion& r : m_regions) {
      r.m_outer.optimize();
      if (dropHoles) r.m_holes.RemoveAll();
      for (kyrPline3d& h : r.m_holes) h.optimize();
    }
    if (largestOnly && m_regions.size() > 1) {
      auto bigger = [](const PlineRegion& a, const PlineRegion& b) {
        return std::fabs(kyrpoly::signedArea(a.m_outer)) < std::fabs(kyrpoly::signedArea(b.m_outer));
      };
      const PlineRegion largest = *std::max_element(m_regions.begin(), m_regions.end(), bigger);
      m_regions.assign(1, largest);
    }
    if (!dropHoles && !largestOnly) return kyrDrawAreaContours(*this);
    return S_OK;
  }

  // ---- as its own cut evaluator ----
  HRESULT setArea(IKyAreaEvaluator* area) override {
    kyrpoly::journal(L"areaEvaluator", L"setArea");
    RETERRIF(!area, E_POINTER);
    KyAreaEvaluator* other = dynamic_cast<KyAreaEvaluator*>(area);
    RETERRIF(!other, E_INVALIDARG);
    if (other != this) m_regions = other->m_regions;
    return S_OK;
  }
  HRESULT getArea(double& area) override {
    kyrpoly::journal(L"areaEvaluator", L"getArea");
    area = sizeOf(m_regions);
    return S_OK;
  }

 private:
  HRESULT apply(AreaOp op, const kyrPline3d& pline) {
    RETERRIF(!pline.isClosedLogically() || pline.numVerts() < 2 || !kyrpoly::isUsable(pline), E_INVALIDARG);
    kyrPline3d closed(pline);
    closed.setClosed(true);
    RETERRIF(std::fabs(kyrpoly::signedArea(closed)) <= kTol * kTol, E_INVALIDARG);
    std::vector<Shape> subj, clip{Shape{&closed, false}};
    for (const PlineRegion& r : m_regions) kyrpoly::addRegion(subj, r);
    RegionList result;
    RETERRIF(FAILED(kyrpoly::areaOperation(op, subj, clip, result)), E_INVALIDARG);
    m_regions = result;
    return m_regions.empty() ? S_FALSE : S_OK;
  }

  static bool tooNear(const kyrPline3d& piece, const kyrPline3d& contour, double distance) {
    for (int i = 0; i < piece.numVerts(); ++i) {
      const KyGePoint3d v = piece.getPointAt(i);
      if (contour.closestPointTo(v).distanceTo(v) < distance * (1 - 1e-6) - 1e-9) return true;
    }
    return false;
  }

  static bool offsetInto(const kyrPline3d& contour, double distance, kyrPline3dArray& out) {
    kyrPline3dList pieces;
    if (!contour.getTrimmedOffset(distance, pieces, KyGe::kExtend, KyGeVector3d::kZAxis, gDefPolTol)) {
      // Shrinking a contour may leave nothing of it; growing one must succeed.
      const bool growsContour = (kyrpoly::signedArea(contour) > 0) == (distance > 0);
      return !growsContour;
    }
    for (kyrPline3d& p : pieces) {
      if (!p.isClosed()) continue;
      // A contour that shrank through itself comes back turned over: nothing of it remains.
      if ((kyrpoly::signedArea(p) > 0) != (kyrpoly::signedArea(contour) > 0)) continue;
      // One that shrank through itself may also come back the right way round, but nearer to the
      // contour than the distance: nothing of it remains either.
      if (tooNear(p, contour, std::fabs(distance))) continue;
      kyrpoly::orient(p, true);
      out.Add(p);
    }
    return true;
  }

  bool box(KyGePoint3d& lo, KyGePoint3d& hi) const {
    if (m_regions.empty()) return false;
    _kyrBoundBlock b(false);
    for (const PlineRegion& r : m_regions) b.mergeWith(r.m_outer.kyr_boundBlock());
    b.getMinMaxPoints(lo, hi);
    return true;
  }

  RegionList m_regions;
};

// The cut evaluator created on its own: holds a copy of the area it was handed.
class KyCutEvaluator : public IKyObject, public IKyCutEvaluator {
 public:
  KyCutEvaluator() { RegisterInterface(IID_IKyCutEvaluator, static_cast<IKyCutEvaluator*>(this)); }
  const IID& getClassID() override { return IID_IKyCutEvaluator; }

  HRESULT setArea(IKyAreaEvaluator* area) override {
    kyrpoly::journal(L"areaEvaluator", L"setArea");
    RETERRIF(!area, E_POINTER);
    KyAreaEvaluator* source = dynamic_cast<KyAreaEvaluator*>(area);
    RETERRIF(!source, E_INVALIDARG);
    m_size = sizeOf(source->regions());
    m_bSet = true;
    return S_OK;
  }
  HRESULT getArea(double& area) override {
    kyrpoly::journal(L"areaEvaluator", L"getArea");
    area = m_size;
    return m_bSet ? S_OK : S_FALSE;
  }

 private:
  double m_size = 0;
  bool m_bSet = false;
};

}  // namespace

HRESULT kyrCreateAreaEvaluator(IKyObject** object) { return CreateAnything<KyAreaEvaluator>(object); }
HRESULT kyrCreateCutEvaluator(IKyObject** object) { return CreateAnything<KyCutEvaluator>(object); }
