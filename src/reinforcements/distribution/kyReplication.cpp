#include "kyReplication.h"

#include <memory>
#include <new>
#include <vector>

#include "kyDistributionResources.h"
#include "kyrcore/kyrtrace.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyNativeGate.h"
#include "module/rfCache.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfGlobalContext.h"
#include "module/rfModuleEntry.h"
#include "module/rfResources.h"

namespace Distribution {
namespace {
constexpr DWORD kDistributionEntityFlags = 2;
constexpr int32_t kDistributionAttribute = 7050;
constexpr int32_t kMaxViewMode = 3;
constexpr int32_t kNotifyScale = 256;
constexpr int32_t kNotifyCopy = 2048;
}  // namespace

VeskDistribution::VeskDistribution() : m_locker(static_cast<IKyEntity*>(this)) {
  m_Ranges.Add(DistributionRange(0.0, 100.0, 5));
  m_dwFlags = kDistributionEntityFlags;
  m_nValue = kDistributionAttribute;
  setContext(GetGlobalContext());
  m_pDocumentAdapter = new Entity2TinyDocumentAdapter(*this);
}

VeskDistribution::~VeskDistribution() { delete m_pDocumentAdapter; }

HRESULT VeskDistribution::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IKyPropertyObservable)) {
    *ppv = static_cast<IKyPropertyObservable*>(this);
  } else if (IsEqualIID(iid, IID_IVeskDistribution)) {
    *ppv = static_cast<IVeskDistribution*>(this);
  } else {
    return IKyCdEntity::QueryInterface(iid, ppv);
  }
  AddRef();
  return S_OK;
}

bool VeskDistribution::isInDatabase() {
  IKyDbObject* sink = getDbObject();
  return !ID().IsNull() && sink && sink->getDocument();
}

HRESULT VeskDistribution::getSourceSnapPoint(KyGePoint3d& pnt) {
  if (m_prmSource.targetId().IsNull()) return E_FAIL;
  KyrArray<MObjPtr<IKyObject>> sources;
  getSources(sources);
  for (int i = 0; i < int(sources.GetSize()); ++i) {
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> pDbEntity(sources[i].p);
    CONTINUEWARNIF(!pDbEntity, E_NOINTERFACE);
    if (!(sources[i]->ID() == m_prmSource.targetId())) continue;
    if (SUCCEEDED(pDbEntity->getPointAtParam(pnt, m_prmSource))) return S_OK;
  }
  return E_FAIL;
}

// The sources stand with their snap point on the first item, wherever the first item goes.
HRESULT VeskDistribution::moveSourcesToFirstItem() {
  KyGePoint3d p, q;
  if (FAILED(getSourceSnapPoint(p))) return S_FALSE;
  ERRRET2(getItemPos(q, 0, 0));
  const KyGeVector3d v = q - p;
  if (v.isZeroLength(KyGeContext::gTol)) return S_FALSE;
  KyGeMatrix3d shift;
  shift.setToTranslation(v);
  return transformSources(shift, kyrWorkIDArray());
}

HRESULT VeskDistribution::transformSources(const KyGeMatrix3d& m, const kyrWorkIDArray& excluded) {
  if (m.isEqualTo(KyGeMatrix3d(), KyGeContext::gTol) || m_sources.GetSize() == 0 || !gpKyObjManager) return S_FALSE;
  bool moved = false;
  for (int i = 0; i < int(m_sources.GetSize()); ++i) {
    bool skip = false;
    for (int k = 0; k < int(excluded.GetSize()) && !skip; ++k) skip = excluded[k] == m_sources[i];
    if (skip) continue;
    MObjPtr<IKyObject> source(gpKyObjManager->getObject(m_sources[i]), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> pDbEntity(source.p);
    if (pDbEntity && pDbEntity->transform(m) == S_OK) moved = true;
  }
  return moved ? S_OK : S_FALSE;
}

bool VeskDistribution::isStraightSingleSource() {
  if (!m_trajectory.Valid()) return false;
  kyrPline3d run;
  if (!getStraightRun(run)) return false;
  KyrArray<MObjPtr<IKyObject>> sources;
  getSources(sources);
  if (sources.GetSize() != 1) return false;
  MComQIPtr<IKyPolyline, &IID_IKyPolyline> polyline(sources[0].p);
  if (polyline) {
    kyrPline3d pl;
    if (FAILED(polyline->get(pl))) return false;
    pl.optimize();
    if (pl.numSegs() != 1 || pl.segType(0) != kyrPline3d::kLine) return false;
    KyGeVector3d dir;
    if (FAILED(getItemDirection(dir, 0, 0))) return false;
    const KyGeVector3d along = pl.getPointAt(0) - pl.getPointAt(pl.numVerts() - 1);
    if (!along.isParallelTo(dir, KyGeContext::gTol)) return false;
  }
  KyGeLineSeg3d ls;
  KyGePoint3d q;
  if (FAILED(getSourceProjection(ls, true, sps_Origin)) || FAILED(getItemPos(q, 0, 0))) return false;
  return q.isEqualTo(ls.midPoint(), KyGeTol(1e-9, 1e-4));
}

bool VeskDistribution::isViewModeAllowed(int32_t mode) {
  if (mode < 0 || mode > kMaxViewMode) return false;
  return mode == 2 ? isStraightSingleSource() : true;
}

HRESULT VeskDistribution::onTransform(const KyGeMatrix3d& m) {
  if (m.isEqualTo(KyGeMatrix3d(), KyGeContext::gTol)) return S_FALSE;
  writeEnabled();
  for (int i = 0; i < int(m_sourcegeometry.GetSize()); ++i) m_sourcegeometry[i].transformBy(m);
  if (isInDatabase()) {
    // Sources that the current command moves itself are left to it.
    kyrWorkIDArray busy;
    KyrTiny::IKyActionContext* action = m_pContext ? m_pContext->actionContext() : nullptr;
    for (int i = 0; action && i < int(m_sources.GetSize()); ++i)
      if (action->isAffected(m_sources[i])) busy.Add(m_sources[i]);
    transformSources(m, busy);
  }
  KyRangeEditor::transformBy(m);
  return S_OK;
}

HRESULT VeskDistribution::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>* /*values*/) {
  // Satellites and the copy helper join with the sources; until then both codes have nothing to do.
  if (code == kNotifyScale || code == kNotifyCopy) return S_OK;
  return E_NOTIMPL;
}

HRESULT VeskDistribution::getBoundBlock(_kyrBoundBlock& block) {
  block = _kyrBoundBlock();
  bool any = false;
  for (bool upper : {true, false}) {
    const kyrPline3d side = buildEnvelope(upper, true);
    for (int i = 0; i < side.numVerts(); ++i) {
      block.addPoint(side.getPointAt(i));
      any = true;
    }
  }
  return any ? S_OK : E_FAIL;
}

// The copies of every item, as drawing primitives.
HRESULT VeskDistribution::onExplode(kyrGeomEntArray& parts) {
  parts.RemoveAll();
  if (m_ViewMode == 2) return S_FALSE;
  kyEntityArrays items;
  const HRESULT hr = GetItems(items);
  RFIdArray made;
  for (int i = 0; i < int(items.GetSize()); ++i) {
    for (int k = 0; k < int(items[i].GetSize()); ++k) {
      MComQIPtr<IKyEntity, &IID_IKyEntity> copy(items[i][k].p);
      kyrGeomEntArray geometry;
      if (copy && SUCCEEDED(kyrDrawnParts(copy.p, geometry))) {
        for (int g = 0; g < int(geometry.GetSize()); ++g) parts.Add(geometry[g]);
      }
      if (!items[i][k]->ID().IsNull()) made.Add(items[i][k]->ID());
    }
  }
  if (!ID().IsNull()) GetExplodeHelper()->SetProducts(ID(), made);
  return hr;
}

HRESULT VeskDistribution::moveGrips(KyGripDataArray& grips, const KyGeVector3d& offset, DWORD /*flags*/) {
  if (offset.isZeroLength(KyGeContext::gTol)) return S_FALSE;
  bool whole = false;
  for (int64_t i = 0; i < grips.GetSize() && !whole; ++i) whole = grips[i] && grips[i]->m_id == -1;
  if (!whole) return S_FALSE;
  // The generic grip moves the whole distribution through its host, which calls onTransform back.
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> pDbEntity(static_cast<IVeskDistribution*>(this));
  KYR_ASSERT(pDbEntity);
  if (!pDbEntity) return E_FAIL;
  if (!ID().IsNull() && gpKyNativeGate) {
    kyrWorkIDArray self;
    self.Add(ID());
    gpKyNativeGate->SetPickFirstSelection(self, 1);
  }
  KyGeMatrix3d shift;
  shift.setToTranslation(offset);
  return pDbEntity->transform(shift);
}

HRESULT VeskDistribution::onUpdate() {
  moveSourcesToFirstItem();
  return S_OK;
}

HRESULT VeskDistribution::getContextMenu(KyContextMenuItemArray& items) {
  RegisterDistributionResources();
  items.Add(KyContextMenuItem(RFLoadString(IDS_RF_MODEL_VIEW).c_str(), L"rfModelView"));
  return S_OK;
}

HRESULT VeskDistribution::getParameterIds(kyrIntArray& ids) {
  ids.RemoveAll();
  if (m_ViewMode == 2) {
    for (int32_t id : {30026, 30027, 30028}) ids.Add(id);
  }
  return S_OK;
}

HRESULT VeskDistribution::onWrite(IKyrStream* pStream) {
  if (!pStream) return E_POINTER;
  ERRRET2(pStream->putDword(DWORD(m_Ranges.GetCount())));
  for (int i = 0; i < m_Ranges.GetCount(); ++i) ERRRET2(m_Ranges.Get(i).Write(pStream));
  ERRRET2(pStream->putDouble(m_Ranges.GetLeftIndent()));
  ERRRET2(pStream->putDouble(m_Ranges.GetRightIndent()));
  ERRRET2(pStream->putDouble(m_Ranges.GetReducedInterval()));
  return S_OK;
}

HRESULT VeskDistribution::onRead(IKyrStream* pStream) {
  if (!pStream) return E_POINTER;
  DWORD count = 0;
  ERRRET2(pStream->getDword(count));
  // A broken count must not allocate without bound, and a failed read keeps what was there.
  if (count == 0 || count > 100000) return E_FAIL;
  KyRanges read;
  for (DWORD i = 0; i < count; ++i) {
    DistributionRange range;
    ERRRET2(range.Read(pStream));
    read.Add(range);
  }
  double left = 0, right = 0, reduced = 0;
  ERRRET2(pStream->getDouble(left));
  ERRRET2(pStream->getDouble(right));
  ERRRET2(pStream->getDouble(reduced));
  read.SetLeftIndent(left);
  read.SetRightIndent(right);
  read.SetReducedInterval(reduced);
  m_Ranges = read;
  return S_OK;
}

HRESULT VeskDistribution::setTrajectory(IKyTrajectory* trajectory) {
  writeEnabled();
  m_trajectory = trajectory;
  return S_OK;
}

HRESULT VeskDistribution::updateTrajectory() {
  MObjPtr<IKyTrajectory> path = m_trajectory.Get();
  return path ? path->update() : S_FALSE;
}

HRESULT VeskDistribution::setTrajectorySide(bool side) {
  if (getTrajectorySide() == side) return S_FALSE;
  writeEnabled();
  m_trajectory.SetSide(side ? 1 : 0);
  return S_OK;
}

HRESULT VeskDistribution::setTrajectoryDirection(bool forward) { return assign(m_bTrajectoryForward, forward); }

double VeskDistribution::getInterval(int iRange) {
  return iRange >= 0 && iRange < m_Ranges.GetCount() ? m_Ranges.Get(iRange).GetStep() : 0.0;
}

int VeskDistribution::getCount(int iRange) {
  return iRange >= 0 && iRange < m_Ranges.GetCount() ? m_Ranges.Get(iRange).GetCount() : 0;
}

double VeskDistribution::getIndent(int iRange) {
  return iRange >= 0 && iRange < m_Ranges.GetCount() ? m_Ranges.Get(iRange).GetIndent() : 0.0;
}

HRESULT VeskDistribution::getSources(KyrArray<MObjPtr<IKyObject>>& sources) {
  sources.RemoveAll();
  for (int i = 0; gpKyObjManager && i < int(m_sources.GetSize()); ++i) {
    MObjPtr<IKyObject> source(gpKyObjManager->getObject(m_sources[i]), false);
    if (source) sources.Add(source);
  }
  return S_OK;
}

HRESULT VeskDistribution::setSources(const KyrArray<MObjPtr<IKyObject>>& sources) {
  kyrWorkIDArray ids;
  for (int i = 0; i < int(sources.GetSize()); ++i) {
    if (!sources[i] || sources[i]->ID().IsNull()) return E_INVALIDARG;
    ids.Add(sources[i]->ID());
  }
  writeEnabled();
  m_sources.Copy(ids);
  invalidateDrawCache();
  return S_OK;
}

HRESULT VeskDistribution::setSourceParam(const KyGeometryParam& param) {
  writeEnabled();
  m_prmSource = param;
  return S_OK;
}

void VeskDistribution::invalidateDrawCache() {
  if (m_bDrawCacheInvalid) return;
  m_bDrawCacheInvalid = true;
  writeEnabled();
}

HRESULT VeskDistribution::setViewMode(int32_t mode) {
  if (!isViewModeAllowed(mode)) return E_ACCESSDENIED;
  if (mode == m_ViewMode) return S_FALSE;
  writeEnabled();
  if (mode == 3) m_OldViewMode = m_ViewMode;
  m_ViewMode = mode;
  return S_OK;
}

HRESULT VeskDistribution::setDrawSketchBorders(bool draw) { return assign(m_bDrawSketchBorders, draw); }

HRESULT VeskDistribution::enableDims(bool enable) { return assign(m_bDimsEnabled, enable); }

HRESULT VeskDistribution::setObjectsTurnedPerpToTraj(bool turned) { return assign(m_bObjectsTurnedPerpToTraj, turned); }

HRESULT VeskDistribution::setMarkType(int32_t type) {
  if (type < kDistribMarkNone || type > kDistribMarkLast) return E_INVALIDARG;
  return assign(m_marktype, type);
}

HRESULT VeskDistribution::setNoteType(int32_t type) {
  if (!canUseNoteType(type)) return E_INVALIDARG;
  return assign(m_notetype, type);
}

HRESULT VeskDistribution::GetItems(kyEntityArrays& items) {
  // Items placed before a failing reduced-interval item keep their copies.
  std::vector<KyGeMatrix3d> frames;
  const HRESULT hr = getItemTransformations(frames);
  KyrArray<MObjPtr<IKyObject>> sources;
  getSources(sources);
  for (const KyGeMatrix3d& mx : frames) {
    kyEntityArray copies;
    for (int i = 0; i < int(sources.GetSize()); ++i) {
      MComQIPtr<IKyDbObject, &IID_IKyDbObject> pDbSource(sources[i].p);
      CONTINUEWARNIF(!pDbSource, E_NOINTERFACE);
      IKyObject* made = nullptr;
      if (FAILED(pDbSource->clone(&made)) || !made) continue;
      MObjPtr<IKyObject> copy(made, false);
      // A copy stands in no document: it is transformed as the entity itself.
      MComQIPtr<IKyEntity, &IID_IKyEntity> entity(copy.p);
      if (entity) entity->onTransform(mx);
      copies.Add(copy);
    }
    items.Add(copies);
  }
  return FAILED(hr) ? hr : S_OK;
}

namespace {
// Re-announces, while a count change is told, what the companion of one source announces.
class SourcePropsObserver : public IKyPropertyObserver {
 public:
  SourcePropsObserver(VeskDistribution& distribution, int32_t index, IKyPropertyObservable* observed)
      : m_distribution(distribution), m_index(index), m_observed(observed) {
    m_observed->addObserver(this);
  }
  SourcePropsObserver(const SourcePropsObserver&) = delete;
  SourcePropsObserver& operator=(const SourcePropsObserver&) = delete;
  ~SourcePropsObserver() { m_observed->removeObserver(this); }
  void OnPropertyChanged(const wchar_t* name, DWORD /*kind*/) override {
    KyrStringW text;
    text.Format(L"%s%d_%s", L"source", m_index, name);
    m_distribution.announce(text.c_str());
  }

 private:
  VeskDistribution& m_distribution;
  int32_t m_index;
  MObjPtr<IKyPropertyObservable> m_observed;
};
}  // namespace

void VeskDistribution::reportCountChange(int iRange) {
  KyrArray<MObjPtr<IKyObject>> sources;
  getSources(sources);
  std::vector<MObjPtr<IKyPropertySource>> companions;
  std::vector<std::unique_ptr<SourcePropsObserver>> watchers;
  for (int i = 0; i < int(sources.GetSize()); ++i) {
    MComQIPtr<IKyDistributedObject, &IID_IKyDistributedObject> distributed(sources[i].p);
    if (!distributed) continue;
    MObjPtr<IKyPropertySource> companion =
        distributed->CreateDistributionProperties(static_cast<IKyObject*>(static_cast<IVeskDistribution*>(this)));
    auto* observable = dynamic_cast<IKyPropertyObservable*>(companion.p);
    if (!observable) continue;
    companions.push_back(companion);
    watchers.push_back(std::make_unique<SourcePropsObserver>(*this, i, observable));
  }
  KyRangeEditor::reportCountChange(iRange);
}
}  // namespace Distribution

HRESULT CreateVeskDistribution(IKyObject** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  Distribution::VeskDistribution* made = nullptr;
  try {
    made = new Distribution::VeskDistribution();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *object = static_cast<IKyObject*>(static_cast<IVeskDistribution*>(made));
  return S_OK;
}

HRESULT RegisterDistributionClass() {
  if (!gpKyObjManager) return E_FAIL;
  const KyrStringW name = RFLoadString(IDS_RF_DISTRIBUTION);
  const HRESULT hr = gpKyObjManager->registerClass(CLSID_ReinforcementDistribution, CreateVeskDistribution, name.c_str(),
                                                   562, L"ReinforcementDistribution", 0, kyrModuleToken(0));
  LOGERR2(hr);
  return hr;
}

void UnregisterDistributionClass() {
  if (!gpKyObjManager) return;
  LOGERR2(gpKyObjManager->unregisterClass(CLSID_ReinforcementDistribution));
}
