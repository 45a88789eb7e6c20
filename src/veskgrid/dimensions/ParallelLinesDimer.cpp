#include "dimensions/ParallelLinesDimer.h"

#include <cmath>

#include "dimensions/DimAssociation.h"
#include "kytyp/IKyDocument.h"
#include "sorting/LinesSorter.h"

namespace {

constexpr double kEps = 1e-4;

// The measuring direction across an axis: its outward direction turned a quarter in the plane.
KyGeVector3d across(const KyGeVector3d& d) { return KyGeVector3d(-d.y, d.x, 0.0); }

}  // namespace

double ParallelLinesDimer::rowOffset(int row) {
  double offset = GetRealParam(19604);
  if (row != 1) {
    if (m_buildCommonDim) offset += GetRealParam(19607);
    if (row == 0 && GetGroupChainDims()) offset += GetRealParam(19607);
  }
  return offset * GetScale();
}

double ParallelLinesDimer::GetDistance(CStraightAxis* axis, CStraightAxis* prev) {
  if (!prev || !axis) return 0.0;
  return axis->DistanceToAxisLine(endPoint(prev), m_isBackDims);
}

KyGePoint3d ParallelLinesDimer::GetDimLineBase(CStraightAxis* axis, CStraightAxis* prev) {
  const KyGeVector3d d = axis->GetDirection(m_isBackDims);
  const KyGePoint3d origin = endPoint(axis);
  const KyGePoint3d own = markerPoint(axis);
  if (!prev) return own;
  KYR_ASSERT(axis->IsParallelTo(prev, m_isBackDims, m_isBackDims));
  KYR_ASSERT(std::fabs((own - origin).dotProduct(across(d))) < kEps);
  const KyGePoint3d other = markerPoint(prev);
  return (own - origin).dotProduct(d) < (other - origin).dotProduct(d) ? own : other;
}

void ParallelLinesDimer::GetDimPoints(KyGePoint3d& p0, KyGePoint3d& p1, CStraightAxis* axis, CStraightAxis* prev) {
  p0 = endPoint(axis);
  p1 = prev ? endPoint(prev) : p0;
}

kyrWorkID ParallelLinesDimer::CreateDim() {
  IKyDocument* doc = GetDocument();
  if (!doc || !gpKyObjManager) return kyrWorkID();
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLinearDimension, 0), false);
  if (!object || !OpenedDim(object.p).face<IKyLinearDimension>(IID_IKyLinearDimension)) return kyrWorkID();
  InitDim(object.p);
  if (FAILED(gpKyObjManager->addToDocument(object.p, doc))) return kyrWorkID();
  const kyrWorkID id = object->ID();
  noteOwnChange(id);
  return id;
}

IKyLinearDimension* ParallelLinesDimer::OpenDim(kyrWorkID& id, OpenedDim& holder) {
  if (id.IsNull()) return nullptr;
  holder = OpenedDim(id);
  IKyLinearDimension* dim = holder.face<IKyLinearDimension>(IID_IKyLinearDimension);
  if (dim) return dim;
  KYR_TRACE_W(S_OK, L"workID is present, dimension is absent.");
  id = CreateDim();
  holder = OpenedDim(id);
  dim = holder.face<IKyLinearDimension>(IID_IKyLinearDimension);
  if (!dim) KYR_TRACE_E(E_FAIL, L"recreate failed!");
  return dim;
}

bool ParallelLinesDimer::writeDim(IKyLinearDimension* pDim, const KyGePoint3d& p0, const KyGePoint3d& p1,
                                  const KyGePoint3d& p2, const KyGeVector3d& direction) {
  bool written = false;
  if (!pDim->getDirection().isParallelTo(direction)) {
    pDim->setDirection(direction);
    written = true;
  }
  if (pDim->getDefPoint(0).distanceTo(p0) >= kEps) {
    pDim->setDefPoint(0, p0);
    written = true;
  }
  if (pDim->getDefPoint(1).distanceTo(p1) >= kEps) {
    pDim->setDefPoint(1, p1);
    written = true;
  }
  if (pDim->getDimLinePoint().distanceTo(p2) >= kEps) {
    pDim->setDimLinePoint(p2);
    written = true;
  }
  return written;
}

void ParallelLinesDimer::PlaceDim(IKyLinearDimension* pDim, const kyrWorkID& id, CStraightAxis* pThis,
                                  CStraightAxis* pPrev, int row) {
  if (!KYR_ASSERT(pDim) || !KYR_ASSERT(pThis)) return;
  KyGePoint3d p0, p1;
  GetDimPoints(p0, p1, pThis, pPrev);
  const KyGeVector3d d = pThis->GetDirection(m_isBackDims);
  const KyGePoint3d p2 = GetDimLineBase(pThis, pPrev) - d * rowOffset(row);
  if (!writeDim(pDim, p0, p1, p2, across(d))) return;
  noteOwnChange(id);
  if (m_refreshDims) refreshObject(id);
}

bool ParallelLinesDimer::BuildCommonDim(CStraightAxis* pFirst, CStraightAxis* pLast,
                                        const KyrArray<kyrWorkID>* skipIds) {
  if (!LinesDimer<CStraightAxis>::BuildCommonDim(pFirst, pLast, skipIds)) return false;
  kyrWorkID id = m_storage->GetCommonDimID();
  OpenedDim holder;
  IKyLinearDimension* dim = OpenDim(id, holder);
  if (!dim) return false;
  m_storage->SetCommonDimID(id);
  PlaceDim(dim, id, pLast, pFirst, 1);
  return true;
}

bool ParallelLinesDimer::BuildChainDim(CStraightAxis* pThis, CStraightAxis* pPrev, int count,
                                       const KyrArray<kyrWorkID>* skipIds) {
  if (!LinesDimer<CStraightAxis>::BuildChainDim(pThis, pPrev, count, skipIds)) return false;
  kyrWorkID id = m_storage->GetDimID(pThis);
  OpenedDim holder;
  IKyLinearDimension* dim = OpenDim(id, holder);
  if (!dim) return false;
  m_storage->SetDimID(pThis, id);
  PlaceDim(dim, id, pThis, pPrev, count > 1 ? 2 : 0);
  return true;
}

HRESULT ParallelLinesDimer::onWrite(IKyrStream* pStream) {
  ERRRET2(LinesDimer<CStraightAxis>::onWrite(pStream));
  const WORD verMajor = 3, verMinor = 0;
  ERRRET2(pStream->putVersion(verMajor, verMinor));
  ERRRET2(pStream->putBool(m_isBackDims));
  ERRRET2(pStream->writeVersionBlockEnd());
  return S_OK;
}

HRESULT ParallelLinesDimer::onRead(IKyrStream* pStream) {
  ERRRET2(LinesDimer<CStraightAxis>::onRead(pStream));
  WORD iVersion[2] = {0, 0};
  ERRRET2(pStream->getVersion(iVersion[0], &iVersion[1]));
  if (iVersion[0] != 3) return linesdimer::kBadVersion;
  ERRRET2(pStream->getBool(m_isBackDims));
  ERRRET2(pStream->readVersionBlockEnd());
  return S_OK;
}

// ---- construction lines ----

ParallelLinesDimerByWID::ParallelLinesDimerByWID(CParallelLinesSorter* sorter, bool buildCommonDim,
                                                 bool buildChainDim, bool isBackDims)
    : ParallelLinesDimer(sorter, buildCommonDim, buildChainDim, true, isBackDims), m_pLineSorter(sorter), m_events(*this) {
  SetStorage(&m_ownStorage);
  SetReactor(&m_events);
}

ParallelLinesDimerByWID::~ParallelLinesDimerByWID() { m_ownStorage.Clear(); }

void ParallelLinesDimerByWID::AssociateDims() {
  if (!m_pLineSorter) return;
  DimAssociationKind kind;
  kind.axisOf = [](AcDbConstructionLine& line) -> CAxis* { return line.getStraightAxis(); };
  kind.chainId = [](void* storage, AcDbConstructionLine& line) {
    return static_cast<PointerDimStorage<CStraightAxis>*>(storage)->GetDimID(line.getStraightAxis());
  };
  kind.linearMode = true;
  AssociateLineDims(m_pLineSorter->GetLines(), m_ownStorage.GetCommonDimID(), &m_ownStorage, kind);
}

void ParallelLinesDimerByWID::UpdateLineDims(IVeskEntityCLine* line) {
  auto* pCLine = dynamic_cast<AcDbConstructionLine*>(line);
  if (!KYR_ASSERT(pCLine)) return;
  if (CStraightAxis* axis = pCLine->getStraightAxis()) UpdateAxisDims(axis);
}

// ---- concentric family ----

double PolarLinesDimer::GetDistance(CStraightAxis* axis, CStraightAxis* prev) {
  if (prev) return ParallelLinesDimer::GetDistance(axis, prev);
  return axis ? centre().distanceTo(endPoint(axis)) : 0.0;
}

KyGePoint3d PolarLinesDimer::GetDimLineBase(CStraightAxis* axis, CStraightAxis* prev) {
  if (prev) return ParallelLinesDimer::GetDimLineBase(axis, prev);
  return markerPoint(axis);
}

void PolarLinesDimer::GetDimPoints(KyGePoint3d& p0, KyGePoint3d& p1, CStraightAxis* axis, CStraightAxis* prev) {
  if (prev) return ParallelLinesDimer::GetDimPoints(p0, p1, axis, prev);
  p0 = centre();
  p1 = endPoint(axis);
}

bool PolarLinesDimer::BuildCommonDim(CStraightAxis* pFirst, CStraightAxis* pLast, const KyrArray<kyrWorkID>* skipIds) {
  if (!LinesDimer<CStraightAxis>::BuildCommonDim(pFirst, pLast, skipIds)) return false;
  kyrWorkID id = m_storage->GetCommonDimID();
  OpenedDim holder;
  IKyLinearDimension* dim = OpenDim(id, holder);
  if (!dim) return false;
  m_storage->SetCommonDimID(id);
  const KyGeVector3d d = pLast->GetDirection(m_isBackDims);
  const KyGePoint3d p2 = markerPoint(pLast) - d * (GetRealParam(19604) * GetScale());
  if (writeDim(dim, endPoint(pLast), centre(), p2, across(d))) noteOwnChange(id);
  return true;
}
