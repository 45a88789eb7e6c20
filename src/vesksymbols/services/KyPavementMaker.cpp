// The block filler: sample metrics, the court grid with its fit test, and the commit of the copies.
// The road walk is in KyPavementRoad.cpp.
#include "KyPavementMaker.h"

#include <cmath>
#include <string>

#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/kyrdebug.h"
#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyPolylineOps.h"
#include "kytyp/KyJournal.h"
#include "kyrcore/kyrtrace.h"
#include "module/VeskSymbols.h"

namespace {

// The filler's messages go to the debug monitor; the journal keeps them for whoever reads it.
void traceText(const std::wstring& text) {
  kyrDebugReportW(text.c_str(), kyrFlagsReport, kyrColourPlain, __FILE__, __LINE__, kyrFamilyText);
  kyrJournal(L"pavement", text);
}

bool notNegative(double v) { return v >= 0; }  // false for NaN too

// The progress meter of one fill, titled and reset; closed when the fill ends.
class FillProgress {
 public:
  FillProgress() : m_meter(gpKyContext ? gpKyContext->getProgress() : nullptr) {
    if (!m_meter) return;
    m_meter->open(LS(15316).c_str());
    m_meter->setPosition(0);
  }
  ~FillProgress() {
    if (m_meter) m_meter->close();
  }
  IKyProgressMeter* get() const { return m_meter; }

 private:
  IKyProgressMeter* m_meter;
};

MObjPtr<IKyDbEntity> openEntity(const kyrWorkID& id) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
  return MObjPtr<IKyDbEntity>(entity.p);
}

double absArea(const kyrPline3dArray& plines) {
  double sum = 0.0;
  for (const kyrPline3d& p : plines) sum += std::fabs(p.getArea());
  return sum;
}

// The area of the rectangle common to the first contour that meets it (0 when none does). A
// contour whose box misses the rectangle's is passed over without clipping.
bool firstOverlap(IKyPolylineOps* ops, const kyrPline3d& rect, const _kyrBoundBlock& box, const kyrPline3dArray& contours,
                  double& overlap) {
  for (const kyrPline3d& c : contours) {
    if (!c.kyr_boundBlock().intersects(box)) continue;
    kyrPline3dArray common;
    if (FAILED(ops->clip(rect, c, common)) || common.GetSize() == 0) continue;
    overlap = absArea(common);
    return true;
  }
  return false;
}

MObjPtr<IKyPolylineOps> polygonTool() {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyPolylineOps, 0) : nullptr, false);
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyPolylineOps, &part)) || !part) return MObjPtr<IKyPolylineOps>();
  // The tool's face belongs to the object, which the face's reference keeps alive.
  return MObjPtr<IKyPolylineOps>(static_cast<IKyPolylineOps*>(part), false);
}

}  // namespace

HRESULT KyCourtFitTest(const _kyrBoundBlock& block, const kyrPline3dArray& outlines, const kyrPline3dArray& holes, double factor,
                       IKyPolylineOps* tool) {
  if (!block.isValid()) return S_FALSE;
  KyGePoint3d c[4];
  block.get2dCorners(c);
  for (KyGePoint3d& p : c) p.z = 0.0;
  const kyrPline3d rect(c, 4, KyGeVector3d::kZAxis, true);
  const double whole = c[0].distanceTo(c[1]) * c[0].distanceTo(c[3]);
  if (!(whole > 0.0)) return S_FALSE;
  MObjPtr<IKyPolylineOps> own;
  if (!tool) {
    own = polygonTool();
    tool = own.p;
  }
  if (!tool) return E_FAIL;
  const _kyrBoundBlock box = rect.kyr_boundBlock();
  double inside = 0.0;
  if (!firstOverlap(tool, rect, box, outlines, inside)) return S_FALSE;
  if (inside / whole < factor - 1e-4) return S_FALSE;
  double inHole = 0.0;
  if (firstOverlap(tool, rect, box, holes, inHole) && inHole / whole - 1e-4 > factor) return S_FALSE;
  return S_OK;
}

HRESULT KyPavementMaker::setUnit(const kyrWorkIDArray& sampleIds) {
  m_createdIds.SetSize(0);
  m_createdIds.FreeExtra();
  m_sampleIds.Copy(sampleIds);
  return S_OK;
}

HRESULT KyPavementMaker::setGaps(double rx, double ry) {
  RETERRIF(!notNegative(rx), DISP_E_OVERFLOW);
  RETERRIF(!notNegative(ry), DISP_E_OVERFLOW);
  m_gaps = KyGeVector3d(rx, ry, 0.0);
  return S_OK;
}

bool KyPavementMaker::sampleCorners(KyGePoint3d corners[4]) {
  _kyrBoundBlock merged;
  for (const kyrWorkID& id : m_sampleIds) {
    MObjPtr<IKyDbEntity> entity = openEntity(id);
    _kyrBoundBlock box;
    if (entity && SUCCEEDED(entity->getBoundingBox(box)) && box.isValid()) merged.mergeWith(box);
  }
  if (!merged.isValid()) return false;
  merged.makeOrthogonal();
  KyGePoint3d lo, hi;
  merged.getMinMaxPoints(lo, hi);
  corners[0] = KyGePoint3d(lo.x, lo.y, lo.z);
  corners[1] = KyGePoint3d(hi.x, lo.y, lo.z);
  corners[2] = KyGePoint3d(hi.x, hi.y, lo.z);
  corners[3] = KyGePoint3d(lo.x, hi.y, lo.z);
  return true;
}

bool KyPavementMaker::roadMetrics() {
  KyGePoint3d c[4];
  if (!sampleCorners(c)) return false;
  m_vcMajor = (c[1] - c[0]) + KyGeVector3d(m_gaps.x, 0, 0);
  m_vcMinor = (c[3] - c[0]) + KyGeVector3d(0, m_gaps.y, 0);
  m_pntBase = c[0];
  KYR_ASSERT(std::fabs(m_vcMajor.y) <= 1e-4);
  KYR_ASSERT(std::fabs(m_vcMinor.x) <= 1e-4);
  return true;
}

bool KyPavementMaker::courtMetrics(double& angle) {
  angle = 0.0;
  KyGePoint3d c[4];
  if (!sampleCorners(c)) return false;
  m_vcMajor = m_vcMajor.normal() * (c[0].distanceTo(c[1]) + m_gaps.x);
  m_vcMinor = m_vcMinor.normal() * (c[0].distanceTo(c[3]) + m_gaps.y);
  m_pntBase = c[0];
  angle = KyGeVector3d::kXAxis.angleTo(m_vcMajor, KyGeVector3d::kZAxis);
  return true;
}

HRESULT KyPavementMaker::placeCopy(const kyrWorkID& sample, const KyGeMatrix3d& m) {
  MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(sample) : nullptr, false);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(object.p);
  if (!db || !entity) return S_FALSE;
  MObjPtr<IKyObject> copy;
  if (FAILED(db->clone(&copy)) || !copy) return E_OUTOFMEMORY;
  MComQIPtr<IKyEntity, &IID_IKyEntity> shape(copy.p);
  if (!shape) return S_FALSE;
  ERRRET2(shape->onTransform(m));
  ERRRET2(gpKyObjManager->addObject(copy));
  m_createdIds.Add(copy->ID());
  return S_OK;
}

HRESULT KyPavementMaker::fillCourt(IKyAreaEvaluator* area, const KyGePoint3d& origin, const KyGeVector3d& major,
                                   const KyGeVector3d& minor, double factor) {
  if (!area) {
    traceText(L"Null court area");
    return E_INVALIDARG;
  }
  if (!notNegative(factor)) {
    traceText(L"Invalid value of minmal area factor");
    return DISP_E_OVERFLOW;
  }
  m_rMinArea = factor;
  m_pntBase = origin;
  m_vcMajor = major;
  m_vcMinor = minor;
  // The samples stay where they are: the copies turn onto the major direction instead.
  double angle = 0.0;
  courtMetrics(angle);
  KyGeMatrix3d turn;
  turn.setToRotation(angle, KyGeVector3d::kZAxis, m_pntBase);
  const KyGeVector3d u = m_vcMajor, v = m_vcMinor;
  RETERRIF(u.isZeroLength() || v.isZeroLength(), E_INVALIDARG);

  KyGePoint3d p;
  double extent = 0.0;
  RETERRIF(FAILED(area->getReferencePoint(p)) || FAILED(area->getExtent(extent)), E_INVALIDARG);
  // p = origin + a u + b v, moved to the lattice point of the whole parts of a and b.
  const double det = u.x * v.y - u.y * v.x;
  RETERRIF(std::fabs(det) < 1e-12, E_INVALIDARG);
  const KyGeVector3d w = p - origin;
  const double a = (w.x * v.y - w.y * v.x) / det, b = (u.x * w.y - u.y * w.x) / det;
  const KyGePoint3d lattice = origin + u * std::trunc(a) + v * std::trunc(b);
  const int nu = int(std::ceil(extent / u.length())) + 1, nv = int(std::ceil(extent / v.length())) + 1;

  kyrPline3dArray outlines, holes;
  area->getOuterContours(outlines);
  area->getHoleContours(holes);
  // The turned box of each sample, taken once.
  std::vector<std::pair<kyrWorkID, _kyrBoundBlock>> samples;
  for (const kyrWorkID& id : m_sampleIds) {
    MObjPtr<IKyDbEntity> entity = openEntity(id);
    _kyrBoundBlock box;
    if (!entity || FAILED(entity->getBoundingBox(box))) continue;
    box.transformBy(turn);
    samples.emplace_back(id, box);
  }
  // One polygon tool serves every test of the fill: it keeps nothing between calls.
  MObjPtr<IKyPolylineOps> tool = polygonTool();
  FillProgress progress;
  if (progress.get()) progress.get()->setRange(0, 4 * nu * nv);
  for (int i = 0; i < 2 * nv; ++i) {
    for (int j = 0; j < 2 * nu; ++j) {
      const KyGePoint3d q = lattice + u * double(j - nu) + v * double(i - nv);
      KyGeMatrix3d shift;
      shift.setToTranslation(q - m_pntBase);
      for (const auto& [id, box] : samples) {
        _kyrBoundBlock moved(box);
        moved.transformBy(shift);
        if (KyCourtFitTest(moved, outlines, holes, m_rMinArea, tool.p) != S_OK) continue;
        const HRESULT hr = placeCopy(id, shift * turn);
        if (hr == E_OUTOFMEMORY) return hr;
      }
      if (progress.get()) progress.get()->setPosition(i * 2 * nu + j);
    }
  }
  return m_createdIds.GetSize() == 0 ? S_FALSE : S_OK;
}

HRESULT KyPavementMaker::commit(kyrWorkIDArray* target) {
  if (target) {
    target->Copy(m_createdIds);
  } else {
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
    if (!doc) return E_FAIL;
    if (doc->isLocked()) {
      traceText(L"Document " + std::wstring(doc->getName().c_str()) + L" is locked");
      return E_ACCESSDENIED;
    }
    // A copy moves from the manager's free objects into the document and takes its id there.
    for (int i = 0; i < m_createdIds.GetSize(); ++i) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(m_createdIds[i]), false);
      MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
      if (!entity) continue;
      MObjPtr<IKyObject> shape(static_cast<IKyObject*>(entity.p));
      gpKyObjManager->removeObject(object);
      if (SUCCEEDED(gpKyObjManager->addToDocument(shape, doc))) m_createdIds[i] = shape->ID();
    }
  }
  wchar_t count[32];
  std::swprintf(count, 32, L"%i", int(m_createdIds.GetSize()));
  traceText(std::wstring(L"Created ") + count + L" objects");
  return S_OK;
}

// ---- registration ----

HRESULT RegisterPavementMaker() {
  RETERRIF(!gpKyObjManager, E_FAIL);
  return gpKyObjManager->registerClass(CLSID_KyPavementMaker, &CreateAnything<KyPavementMaker>, L"KyPavementMaker", -1, nullptr,
                                       0, kyrModuleToken(0));
}
HRESULT UnregisterPavementMaker() {
  return gpKyObjManager ? gpKyObjManager->unregisterClass(CLSID_KyPavementMaker) : S_FALSE;
}
