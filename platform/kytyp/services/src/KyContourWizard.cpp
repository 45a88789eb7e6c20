// The contour wizard over the planar arrangement of the curves.
#include <cmath>

#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyContourWizard.h"
#include "kytyp/IKyObjectsManager.h"
#include "KyContourGraph.h"
#include "kytyp/KyGeometryServices.h"
#include "kyrcore/kyrtrace.h"

namespace {

bool goodTolerance(double tol) { return std::isfinite(tol) && tol >= 0 && tol < 1e6; }

// Tolerance of the search behind GetContourByPickPoint (drawing units).
constexpr double kPickTol = 1e-4;

// The geometry of every object of the working document but the excluded ones: through the filter
// when there is one, else as each object draws itself.
HRESULT drawnGeometry(IKyGeometryFilter* filter, const kyrWorkIDArray* excluded, KyrGeomEntArray& geometry) {
  kyrWorkIDArray all, ids;
  if (gpKyObjManager) gpKyObjManager->getObjectsByFilter(all, SelectOptions());
  for (const kyrWorkID& id : all) {
    bool skip = false;
    if (excluded)
      for (const kyrWorkID& x : *excluded) skip = skip || x.m_guid == id.m_guid;
    if (!skip) ids.Add(id);
  }
  if (filter) return filter->ExplodeObjects(ids, geometry, nullptr);
  for (const kyrWorkID& id : ids) {
    kyrObjGeomRef ref;
    ref.reset();
    ref.m_id = id;
    KyrArray<KyrEntityGeometry, const KyrEntityGeometry&> drawn;
    if (ref.getGeometry(drawn))
      for (const KyrEntityGeometry& e : drawn) geometry.Add(e);
  }
  return S_OK;
}

class KyContourWizard : public IKyObject, public IKyContourWizard {
 public:
  KyContourWizard() { RegisterInterface(IID_IKyContourWizard, static_cast<IKyContourWizard*>(this)); }
  const IID& getClassID() override { return IID_IKyContourWizard; }

  HRESULT BuildContours(kyrPline3dArray& contours, const KyrGeomEntArray& geometry, double tol, void* /*reserved*/) override {
    kyrpoly::journal(L"contourWizard", L"BuildContours");
    contours.RemoveAll();
    RETERRIF(!goodTolerance(tol), E_INVALIDARG);
    const kyrpoly::ContourGraph graph(geometry, tol);
    kyrpoly::RegionList regions;
    RETERRIF(FAILED(graph.outlines(regions)), E_INVALIDARG);
    for (const PlineRegion& r : regions) contours.Add(r.m_outer);
    return S_OK;
  }

  HRESULT TraceContours(const KyGePoint3d& point, int32_t mode, kyrPline3dArray& contours, double tol, int32_t /*reserved*/,
                        bool /*flag1*/, bool /*flag2*/, IKyGeometryFilter* filter) override {
    kyrpoly::journal(L"contourWizard", L"TraceContours");
    contours.RemoveAll();
    RETERRIF(!goodTolerance(tol), E_INVALIDARG);
    KyrGeomEntArray geometry;
    RETERRIF(FAILED(drawnGeometry(filter, nullptr, geometry)), E_FAIL);
    const kyrpoly::ContourGraph graph(geometry, tol);
    const int face = graph.faceAround(point);
    if (face < 0) return S_FALSE;
    contours.Add(graph.faces()[face].pline);
    if (mode != 0)
      for (int island : graph.islandsOf(face)) contours.Add(graph.faces()[island].pline);
    return S_OK;
  }

  HRESULT FindContourAt(kyrPline3d& contour, const KyrGeomEntArray& geometry, const KyGePoint3d& seed, double tol,
                        const kyrIntArray* /*options*/, bool /*flag*/) override {
    kyrpoly::journal(L"contourWizard", L"FindContourAt");
    RETERRIF(!goodTolerance(tol), E_INVALIDARG);
    const kyrpoly::ContourGraph graph(geometry, tol);
    const int face = graph.faceAround(seed);
    if (face < 0) return S_FALSE;
    contour = graph.faces()[face].pline;
    return S_OK;
  }

  HRESULT OutlineOf(const KyrGeomEntArray& geometry, double tol, const kyrIntArray* /*options*/, kyrPline3d& outline) override {
    kyrpoly::journal(L"contourWizard", L"OutlineOf");
    RETERRIF(!goodTolerance(tol), E_INVALIDARG);
    const kyrpoly::ContourGraph graph(geometry, tol);
    kyrpoly::RegionList regions;
    RETERRIF(FAILED(graph.outlines(regions)), E_INVALIDARG);
    if (regions.size() != 1 || !regions[0].m_holes.IsEmpty()) return S_FALSE;
    outline = regions[0].m_outer;
    return S_OK;
  }
};

}  // namespace

HRESULT kyrCreateContourWizard(IKyObject** object) { return CreateAnything<KyContourWizard>(object); }

HRESULT GetContourByPickPoint(const KyGePoint3d& point, const kyrWorkIDArray& excluded, IKyAreaEvaluator** area) {
  RETERRIF(!area, E_POINTER);
  *area = nullptr;
  KyrGeomEntArray geometry;
  RETERRIF(FAILED(drawnGeometry(nullptr, &excluded, geometry)), E_FAIL);
  const kyrpoly::ContourGraph graph(geometry, kPickTol);
  const int face = graph.faceAround(point);
  if (face < 0) return S_FALSE;
  IKyObject* object = nullptr;
  RETERRIF(FAILED(kyrCreateAreaEvaluator(&object)) || !object, E_OUTOFMEMORY);
  void* part = nullptr;
  const HRESULT hr = object->QueryInterface(IID_IKyAreaEvaluator, &part);
  object->Release();
  RETERRIF(FAILED(hr), hr);
  IKyAreaEvaluator* result = static_cast<IKyAreaEvaluator*>(part);
  result->unite(graph.faces()[face].pline);
  for (int island : graph.islandsOf(face)) result->subtract(graph.faces()[island].pline);
  *area = result;
  return S_OK;
}
