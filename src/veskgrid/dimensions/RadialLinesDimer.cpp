#include "dimensions/RadialLinesDimer.h"

#include <cmath>

#include "dimensions/DimAssociation.h"
#include "kygel/KyGeMatrix3d.h"
#include "kytyp/IKyDocument.h"
#include "sorting/LinesSorter.h"

namespace {

constexpr double kEps = 1e-4;
const KyGeVector3d kZ(0, 0, 1);

KyGeVector3d rotated(const KyGeVector3d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return KyGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

}  // namespace

double RadialLinesDimer::GetDistance(CLinearAxis* axis, CLinearAxis* prev) {
  if (!prev || !axis) return 0.0;
  return axis->GetDirection(false).angleTo(prev->GetDirection(false), kZ);
}

KyGeVector3d RadialLinesDimer::GetArcDirection(const CLinearAxis* prev, const CLinearAxis* axis) {
  KYR_ASSERT(prev->GetAxisStartPoint().distanceTo(axis->GetAxisStartPoint()) < kEps);
  const KyGeVector3d u = axis->GetDirection(false);
  const double a = u.angleTo(prev->GetDirection(false), kZ);
  const KyGeVector3d bisector = rotated(u, a / 2).normal();
  const KyGePoint3d c = prev->GetAxisStartPoint();
  const double rPrev = (prev->GetMarkerCenter(0, false) - c).length();
  const double rAxis = (axis->GetMarkerCenter(0, false) - c).length();
  return bisector * (rPrev < rAxis ? rPrev : rAxis);
}

kyrWorkID RadialLinesDimer::CreateDim() {
  IKyDocument* doc = GetDocument();
  if (!doc || !gpKyObjManager) return kyrWorkID();
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyAngularDimension, 0), false);
  if (!object || !OpenedDim(object.p).face<IKyAngularDimension>(IID_IKyAngularDimension)) return kyrWorkID();
  InitDim(object.p);
  if (FAILED(gpKyObjManager->addToDocument(object.p, doc))) return kyrWorkID();
  const kyrWorkID id = object->ID();
  noteOwnChange(id);
  return id;
}

IKyAngularDimension* RadialLinesDimer::OpenDim(kyrWorkID& id, OpenedDim& holder) {
  if (id.IsNull()) return nullptr;
  holder = OpenedDim(id);
  IKyAngularDimension* dim = holder.face<IKyAngularDimension>(IID_IKyAngularDimension);
  if (dim) return dim;
  KYR_TRACE_W(S_OK, L"workID is present, dimension is absent.");
  id = CreateDim();
  holder = OpenedDim(id);
  dim = holder.face<IKyAngularDimension>(IID_IKyAngularDimension);
  if (!dim) KYR_TRACE_E(E_FAIL, L"recreate failed!");
  return dim;
}

void RadialLinesDimer::PlaceDim(IKyAngularDimension* pDim, const kyrWorkID& id, CLinearAxis* pThis,
                                CLinearAxis* pPrev, int row) {
  if (!KYR_ASSERT(pDim) || !KYR_ASSERT(pThis && pPrev)) return;
  double offset = GetRealParam(19604);
  if (row != 1) {
    if (m_buildCommonDim) offset += GetRealParam(19607);
    if (row == 0 && GetGroupChainDims()) offset += GetRealParam(19607);
  }
  const KyGePoint3d c = pPrev->GetAxisStartPoint();
  KyGeVector3d v = GetArcDirection(pPrev, pThis);
  const KyGePoint3d base = c + v;
  v = v.normal();
  const KyGePoint3d p0 = pThis->GetAxisEndPoint(), p1 = pPrev->GetAxisEndPoint();
  const KyGePoint3d p2 = base - v * (offset * GetScale());
  bool written = false;
  if (pDim->getCenter().distanceTo(c) >= kEps) {
    pDim->setCenter(c);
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
  if (pDim->getArcPoint().distanceTo(p2) >= kEps) {
    pDim->setArcPoint(p2);
    written = true;
  }
  if (!written) return;
  noteOwnChange(id);
  if (m_refreshDims) refreshObject(id);
}

bool RadialLinesDimer::BuildCommonDim(CLinearAxis* pFirst, CLinearAxis* pLast, const KyrArray<kyrWorkID>* skipIds) {
  if (!LinesDimer<CLinearAxis>::BuildCommonDim(pFirst, pLast, skipIds)) return false;
  kyrWorkID id = m_storage->GetCommonDimID();
  OpenedDim holder;
  IKyAngularDimension* dim = OpenDim(id, holder);
  if (!dim) return false;
  m_storage->SetCommonDimID(id);
  PlaceDim(dim, id, pLast, pFirst, 1);
  return true;
}

bool RadialLinesDimer::BuildChainDim(CLinearAxis* pThis, CLinearAxis* pPrev, int count,
                                     const KyrArray<kyrWorkID>* skipIds) {
  if (!pPrev) return false;
  if (!LinesDimer<CLinearAxis>::BuildChainDim(pThis, pPrev, count, skipIds)) return false;
  kyrWorkID id = m_storage->GetDimID(pThis);
  if (id.IsNull()) return false;
  OpenedDim holder;
  IKyAngularDimension* dim = OpenDim(id, holder);
  if (!dim) return false;
  m_storage->SetDimID(pThis, id);
  PlaceDim(dim, id, pThis, pPrev, count > 1 ? 2 : 0);
  return true;
}

// ---- construction lines ----

RadialLinesDimerByWID::RadialLinesDimerByWID(CRadialLinesSorter* sorter, bool buildCommonDim, bool buildChainDim)
    : RadialLinesDimer(sorter, buildCommonDim, buildChainDim, true), m_pLineSorter(sorter), m_events(*this) {
  SetStorage(&m_ownStorage);
  SetReactor(&m_events);
}

RadialLinesDimerByWID::~RadialLinesDimerByWID() { m_ownStorage.Clear(); }

void RadialLinesDimerByWID::AssociateDims() {
  if (!m_pLineSorter) return;
  DimAssociationKind kind;
  kind.axisOf = [](AcDbConstructionLine& line) -> CAxis* { return line.getLinearAxis(); };
  kind.chainId = [](void* storage, AcDbConstructionLine& line) {
    return static_cast<PointerDimStorage<CLinearAxis>*>(storage)->GetDimID(line.getLinearAxis());
  };
  kind.linearMode = false;
  AssociateLineDims(m_pLineSorter->GetLines(), m_ownStorage.GetCommonDimID(), &m_ownStorage, kind);
}

void RadialLinesDimerByWID::UpdateLineDims(IVeskEntityCLine* line) {
  auto* pCLine = dynamic_cast<AcDbConstructionLine*>(line);
  if (!KYR_ASSERT(pCLine)) return;
  CLinearAxis* pLinearAxis = pCLine->getLinearAxis();
  if (!KYR_ASSERT(pLinearAxis)) return;
  UpdateAxisDims(pLinearAxis);
}
