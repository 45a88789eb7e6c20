// The array builder: placements of every pattern and the copies made from them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kytyp/IKyArrayBuilder.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyGeometryParam.h"
#include "kyrcore/kyrtrace.h"

namespace {

constexpr double kTiny = 1e-9;
constexpr double kTwoPi = 6.283185307179586;

class KyArrayBuilder : public IKyObject, public IKyArrayBuilder {
 public:
  KyArrayBuilder() { RegisterInterface(IID_IKyArrayBuilder, static_cast<IKyArrayBuilder*>(this)); }
  const IID& getClassID() override { return IID_IKyArrayBuilder; }

  void SetRotateCopies(bool rotate) override { m_rotate = rotate; }
  int32_t GetCoverMode() override { return m_cover; }
  void SetCoverMode(int32_t mode) override { m_cover = mode >= 0 && mode <= 3 ? mode : 0; }
  void SetShowHiddenLines(bool show) override { m_hidden = show; }
  void SetExcludedCopies(const kyrIntArray& copies) override {
    m_excluded.clear();
    for (int32_t c : copies) m_excluded.push_back(c);
    std::sort(m_excluded.begin(), m_excluded.end());
  }

  KyGePoint3d& GetSourcesBasePoint(KyGePoint3d& point, const kyrWorkIDArray& sources) override {
    _kyrBoundBlock all;
    bool any = false;
    for (const kyrWorkID& id : sources) {
      MObjPtr<IKyObject> object(gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr, false);
      MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
      _kyrBoundBlock box;
      if (!db || FAILED(db->getBoundingBox(box)) || !box.isValid()) continue;
      const _kyrBoundBlock o = box.getOrthogonal();
      if (any) all.mergeWith(o);
      else all = o;
      any = true;
    }
    point = any ? all.center() : KyGePoint3d::kOrigin;
    return point;
  }

  HRESULT ArrayOnTrajectoryByPoints(const kyrPline3d& trajectory, const KyGePoint3d& second, const KyGePoint3d& base,
                                    bool correctStep) override {
    return alongTrajectory(trajectory, base, base.distanceTo(second), correctStep);
  }
  HRESULT ArrayOnTrajectoryByStep(const kyrPline3d& trajectory, const KyGePoint3d& base, double step,
                                  bool correctStep) override {
    return alongTrajectory(trajectory, base, step, correctStep);
  }
  HRESULT ArrayOnTrajectoryByCount(const kyrPline3d& trajectory, const KyGePoint3d& base, int32_t quantity) override {
    start();
    const double length = trajectoryLength(trajectory);
    if (length <= kTiny) return fail(E_INVALIDARG, L"The trajectory has no length.");
    if (quantity < 1) return fail(E_INVALIDARG, L"The number of copies must be at least 1.");
    if (quantity > kKyArrayMaxCopies) return tooMany();
    const bool closed = trajectory.isClosed();
    const int32_t spans = closed ? quantity : std::max(quantity - 1, 1);
    std::vector<double> at;
    for (int32_t i = 0; i < quantity; ++i) at.push_back(quantity == 1 ? 0.0 : length * i / spans);
    return placeOnTrajectory(trajectory, base, at);
  }

  HRESULT PolarByStepAndArc(const KyGePoint3d& centre, double step, double total, const KyGePoint3d& reference,
                            const KyGeVector3d& axis) override {
    start();
    if (!std::isfinite(step) || !std::isfinite(total) || std::fabs(step) <= kTiny)
      return fail(E_INVALIDARG, L"The angular step must not be zero.");
    const double n = std::trunc(std::fabs(total) / std::fabs(step));
    if (n < 1) return fail(E_INVALIDARG, L"The fill angle is smaller than the angular step.");
    if (n > kKyArrayMaxCopies) return tooMany();
    const double signedStep = std::copysign(std::fabs(step), total);
    return polar(centre, signedStep, int32_t(n), reference, axis);
  }
  HRESULT PolarByCountAndStep(const KyGePoint3d& centre, double step, int32_t quantity, const KyGePoint3d& reference,
                              const KyGeVector3d& axis) override {
    start();
    if (!std::isfinite(step)) return fail(E_INVALIDARG, L"The angular step is not a number.");
    if (quantity < 1) return fail(E_INVALIDARG, L"The number of copies must be at least 1.");
    if (quantity > kKyArrayMaxCopies) return tooMany();
    return polar(centre, step, quantity, reference, axis);
  }
  HRESULT PolarByCountAndArc(const KyGePoint3d& centre, int32_t quantity, double total, const KyGePoint3d& reference,
                             const KyGeVector3d& axis) override {
    start();
    if (!std::isfinite(total) || std::fabs(total) <= kTiny) return fail(E_INVALIDARG, L"The fill angle must not be zero.");
    if (quantity < 1) return fail(E_INVALIDARG, L"The number of copies must be at least 1.");
    if (quantity > kKyArrayMaxCopies) return tooMany();
    const bool fullTurn = std::fabs(std::fabs(total) - kTwoPi) < 1e-9 || std::fabs(total) > kTwoPi;
    const int32_t spans = fullTurn ? quantity : std::max(quantity - 1, 1);
    return polar(centre, total / spans, quantity, reference, axis);
  }

  HRESULT Rectangular(const KyGeVector3d& step, int32_t countX, int32_t countY, int32_t countZ) override {
    start();
    if (countX < 1 || countY < 1 || countZ < 1) return fail(E_INVALIDARG, L"Every count must be at least 1.");
    if (!kyrFiniteVec(step)) return fail(E_INVALIDARG, L"The step is not a number.");
    if (double(countX) * countY * countZ > kKyArrayMaxCopies) return tooMany();
    for (int32_t k = 0; k < countZ; ++k)
      for (int32_t j = 0; j < countY; ++j)
        for (int32_t i = 0; i < countX; ++i)
          m_placements.push_back(KyGeMatrix3d::translation(KyGeVector3d(i * step.x, j * step.y, k * step.z)));
    return S_OK;
  }
  HRESULT Stairs(const KyGeVector3d& step, int32_t quantity) override {
    start();
    if (quantity < 1) return fail(E_INVALIDARG, L"The number of copies must be at least 1.");
    if (!kyrFiniteVec(step)) return fail(E_INVALIDARG, L"The step is not a number.");
    if (quantity > kKyArrayMaxCopies) return tooMany();
    for (int32_t i = 0; i < quantity; ++i)
      m_placements.push_back(KyGeMatrix3d::translation(KyGeVector3d((i + 1) / 2 * step.x, i / 2 * step.y, 0)));
    return S_OK;
  }

  HRESULT AreaLattice(IKyAreaEvaluator* area, const KyGeVector3d& u, const KyGeVector3d& v,
                      const KyGePoint3d& origin) override {
    start();
    if (!area) return fail(E_POINTER, L"There is no area to fill.");
    const double det = u.x * v.y - u.y * v.x;
    if (!kyrFiniteVec(u) || !kyrFiniteVec(v) || std::fabs(det) <= kTiny)
      return fail(E_INVALIDARG, L"The lattice steps must not be zero or parallel.");
    KyGePoint3d centre;
    double extent = 0;
    if (FAILED(area->getReferencePoint(centre)) || FAILED(area->getExtent(extent)))
      return fail(E_FAIL, L"The area is empty.");
    // Lattice coordinates of the corners of the square around the area bound the node indices.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int cx = -1; cx <= 1; cx += 2)
      for (int cy = -1; cy <= 1; cy += 2) {
        const double x = centre.x + cx * extent - origin.x, y = centre.y + cy * extent - origin.y;
        const double a = (x * v.y - y * v.x) / det, b = (u.x * y - u.y * x) / det;
        lo[0] = std::min(lo[0], a), hi[0] = std::max(hi[0], a);
        lo[1] = std::min(lo[1], b), hi[1] = std::max(hi[1], b);
      }
    const double spanA = std::floor(hi[0]) - std::ceil(lo[0]) + 1, spanB = std::floor(hi[1]) - std::ceil(lo[1]) + 1;
    if (spanA * spanB > 16.0 * kKyArrayMaxCopies) return tooMany();
    for (double j = std::ceil(lo[1]); j <= hi[1]; ++j)
      for (double i = std::ceil(lo[0]); i <= hi[0]; ++i) {
        // The sources themselves stand at the origin node.
        if (i == 0 && j == 0) continue;
        const KyGeVector3d shift = u * i + v * j;
        if (!area->isPointInside(origin + shift)) continue;
        if (m_placements.size() >= size_t(kKyArrayMaxCopies)) return tooMany();
        m_placements.push_back(KyGeMatrix3d::translation(shift));
      }
    if (m_placements.empty()) return fail(S_FALSE, L"No lattice node lies inside the area.");
    return S_OK;
  }

  HRESULT PaintLattice(const KyGeVector3d& u, const KyGeVector3d& v, const KyGePoint3d& origin) override {
    start();
    const double det = u.x * v.y - u.y * v.x;
    if (!kyrFiniteVec(u) || !kyrFiniteVec(v) || std::fabs(det) <= kTiny)
      return fail(E_INVALIDARG, L"The lattice steps must not be zero or parallel.");
    std::vector<std::pair<double, double>> taken;
    KyGePoint3d p;
    while (KyrGetPoint(p, L"Select position")) {
      const double x = p.x - origin.x, y = p.y - origin.y;
      const double a = std::round((x * v.y - y * v.x) / det), b = std::round((u.x * y - u.y * x) / det);
      if (std::find(taken.begin(), taken.end(), std::make_pair(a, b)) != taken.end()) continue;
      taken.emplace_back(a, b);
      m_placements.push_back(KyGeMatrix3d::translation(u * a + v * b));
    }
    if (m_placements.empty()) return fail(S_FALSE, L"No position was chosen.");
    return S_OK;
  }

  HRESULT GetPlacements(KyGeMatrix3dArray& placements) override {
    placements.RemoveAll();
    for (const KyGeMatrix3d& m : m_placements) placements.Add(m);
    return S_OK;
  }

  HRESULT Build(const kyrWorkIDArray& sources, bool, kyrWorkIDArray* created) override {
    m_error.Empty();
    if (!gpKyObjManager) return fail(E_UNEXPECTED, L"The drawing cannot be changed now.");
    if (sources.GetSize() == 0) return fail(E_INVALIDARG, L"There are no objects to copy.");
    if (m_placements.empty()) return fail(E_UNEXPECTED, L"The array has no copies: set its pattern first.");
    const int32_t n = int32_t(sources.GetSize());
    if (created && created->GetSize() == int32_t(m_placements.size()) * n) return finishPreview(*created, n);
    if (created) created->RemoveAll();

    IKyDocument* doc = documentOf(sources);
    if (doc) doc->beginUndoStep(L"Array");
    int32_t made = 0;
    for (int32_t copy : copyOrder()) {
      if (isExcluded(copy)) continue;
      kyrWorkIDArray copies;
      gpKyObjManager->copyObjectsGroup2(copies, sources, true);
      const KyGeMatrix3d& m = m_placements[size_t(copy)];
      for (const kyrWorkID& id : copies) {
        MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
        MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
        if (db && !isIdentity(m)) {
          LOGERR2(db->transform(m));
        }
        mark(object.p, copy);
      }
      if (copies.GetSize()) ++made;
      if (created) created->Append(copies);
    }
    if (doc) doc->endUndoStep();
    gpKyObjManager->updateAll();
    if (made == 0) return fail(E_FAIL, L"No copy could be made of the selected objects.");
    return S_OK;
  }

  KyrStringW& GetLastErrorText(KyrStringW& text) override {
    text = m_error;
    return text;
  }

 private:
  static bool kyrFiniteVec(const KyGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  static bool isIdentity(const KyGeMatrix3d& m) { return m.isEqualTo(KyGeMatrix3d::kIdentity); }

  void start() {
    m_placements.clear();
    m_error.Empty();
  }
  HRESULT fail(HRESULT hr, const wchar_t* text) {
    m_error = text;
    return hr;
  }
  HRESULT tooMany() {
    m_placements.clear();
    return fail(E_OUTOFMEMORY, L"The array has too many copies.");
  }
  bool isExcluded(int32_t copy) const { return std::binary_search(m_excluded.begin(), m_excluded.end(), copy); }

  // The order in which copies enter the document: later objects are drawn over earlier ones.
  std::vector<int32_t> copyOrder() const {
    const int32_t count = int32_t(m_placements.size());
    std::vector<int32_t> order;
    if (m_cover == 1) {
      for (int32_t i = count - 1; i >= 0; --i) order.push_back(i);
    } else if (m_cover == 3) {
      for (int32_t i = 0; i < count; i += 2) order.push_back(i);
      for (int32_t i = 1; i < count; i += 2) order.push_back(i);
    } else {
      for (int32_t i = 0; i < count; ++i) order.push_back(i);
    }
    return order;
  }

  void mark(IKyObject* object, int32_t copy) {
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object);
    if (!db) return;
    db->setProperty(L"ArrayCover", kyPropsObject, KYRVariant(int32_t(m_cover)));
    db->setProperty(L"ArrayHiddenLines", kyPropsObject, KYRVariant(int32_t(m_hidden ? 1 : 0)));
    db->setProperty(L"ArrayCopy", kyPropsObject, KYRVariant(copy));
  }

  HRESULT finishPreview(kyrWorkIDArray& created, int32_t n) {
    IKyDocument* doc = documentOf(created);
    if (doc) doc->beginUndoStep(L"Array");
    kyrWorkIDArray kept;
    // The preview listed its copies in copy order only when nothing reordered them; the copy number
    // each object carries is what counts.
    for (int32_t i = 0; i < created.GetSize(); ++i) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(created[i]), false);
      MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
      int32_t copy = i / n;
      KYRVariant value;
      if (db && SUCCEEDED(db->getProperty(L"ArrayCopy", kyPropsObject, value))) copy = value.GetAsInt();
      if (isExcluded(copy)) {
        gpKyObjManager->eraseObject(created[i]);
        continue;
      }
      mark(object.p, copy);
      kept.Add(created[i]);
    }
    if (doc) doc->endUndoStep();
    created.RemoveAll();
    created.Append(kept);
    gpKyObjManager->updateAll();
    if (kept.GetSize() == 0) return fail(E_FAIL, L"Every copy of the array is excluded.");
    return S_OK;
  }

  static IKyDocument* documentOf(const kyrWorkIDArray& ids) {
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
      MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
      if (db && db->getDocument()) return db->getDocument();
    }
    return nullptr;
  }

  static double trajectoryLength(const kyrPline3d& trajectory) {
    if (trajectory.numVerts() < 2) return 0.0;
    const double l = trajectory.length();
    return std::isfinite(l) ? l : 0.0;
  }

  HRESULT alongTrajectory(const kyrPline3d& trajectory, const KyGePoint3d& base, double step, bool correctStep) {
    start();
    const double length = trajectoryLength(trajectory);
    if (length <= kTiny) return fail(E_INVALIDARG, L"The trajectory has no length.");
    if (!std::isfinite(step) || step <= kTiny) return fail(E_INVALIDARG, L"The step between copies must be above zero.");
    double spans = std::floor(length / step + 1e-9);
    if (spans > kKyArrayMaxCopies) return tooMany();
    if (correctStep) {
      spans = std::max(1.0, std::round(length / step));
      step = length / spans;
    }
    std::vector<double> at;
    const bool closed = trajectory.isClosed();
    for (int32_t i = 0; i <= int32_t(spans); ++i) {
      const double d = std::min(i * step, length);
      if (closed && i > 0 && length - d < 1e-9) break;
      at.push_back(d);
    }
    return placeOnTrajectory(trajectory, base, at);
  }

  HRESULT placeOnTrajectory(const kyrPline3d& trajectory, const KyGePoint3d& base, const std::vector<double>& at) {
    KyGeInterval interval;
    trajectory.getInterval(interval);
    const double startParam = interval.lowerBound();
    const KyGeVector3d firstDir = trajectory.getDerivative(startParam);
    const double firstAngle = std::atan2(firstDir.y, firstDir.x);
    for (double d : at) {
      const double param = d <= 0 ? startParam : trajectory.paramAtLength(startParam, d);
      const KyGePoint3d p = trajectory.evalPoint(param);
      KyGeMatrix3d m = KyGeMatrix3d::translation(p - base);
      if (m_rotate) {
        const KyGeVector3d dir = trajectory.getDerivative(param);
        if (dir.length() > kTiny) m = KyGeMatrix3d::rotation(std::atan2(dir.y, dir.x) - firstAngle, KyGeVector3d::kZAxis, p) * m;
      }
      m_placements.push_back(m);
    }
    return S_OK;
  }

  HRESULT polar(const KyGePoint3d& centre, double step, int32_t count, const KyGePoint3d& reference,
                const KyGeVector3d& axis) {
    const KyGeVector3d dir = axis.length() > kTiny ? axis.normal() : KyGeVector3d::kZAxis;
    for (int32_t i = 0; i < count; ++i) {
      const KyGeMatrix3d turn = KyGeMatrix3d::rotation(i * step, dir, centre);
      if (m_rotate) m_placements.push_back(turn);
      else m_placements.push_back(KyGeMatrix3d::translation(turn * reference - reference));
    }
    return S_OK;
  }

  std::vector<KyGeMatrix3d> m_placements;
  std::vector<int32_t> m_excluded;
  bool m_rotate = false, m_hidden = false;
  int32_t m_cover = 0;
  KyrStringW m_error;
};

}  // namespace

HRESULT kyrCreateArrayBuilder(IKyObject** object) {
  RETERRIF(!object, E_INVALIDARG);
  *object = new KyArrayBuilder();
  (*object)->AddRef();
  return S_OK;
}
