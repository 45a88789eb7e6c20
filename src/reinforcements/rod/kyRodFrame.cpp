// The frame: a bar whose knots carry distributions of dots, and its horizontal count.
#include "kyRod.h"
#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
MObjPtr<IKyObject> distributionOf(const kyrWorkID& id) {
  if (id.IsNull() || !gpKyObjManager) return MObjPtr<IKyObject>();
  MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
  // The part answered for the distribution's face is not its IKyObject part: keep the object itself.
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IVeskDistribution, &part)) || !part) return MObjPtr<IKyObject>();
  object->Release();
  return object;
}
}  // namespace

kyrWorkID VeskReFrame::GetKnotDistributionId(int knot) const {
  if (knot < 0 || knot >= m_idsKnotDistribs.GetSize()) return kyrWorkID();
  return m_idsKnotDistribs[knot];
}

void VeskReFrame::SetKnotDistributionId(int iKnot, const kyrWorkID& id) {
  KYR_ASSERT(iKnot >= 0);
  RETERRIF3VOID(iKnot < 0, E_FAIL);
  if (iKnot >= m_idsKnotDistribs.GetSize()) {
    if (id.IsNull()) return;
    m_idsKnotDistribs.SetSize(iKnot + 1);
  }
  m_idsKnotDistribs[iKnot] = id;
}

MObjPtr<IKyObject> VeskReFrame::GetKnotDistribution(int knot) {
  if (knot < 0 || knot >= getKnotsCount()) return MObjPtr<IKyObject>();
  return distributionOf(GetKnotDistributionId(knot));
}

HRESULT VeskReFrame::SetKnotDistribution(int knot, IKyObject* distribution) {
  const kyrWorkID id = distribution ? distribution->ID() : kyrWorkID();
  if (knot < 0 || knot >= getKnotsCount()) return DISP_E_BADINDEX;
  const kyrWorkID old = GetKnotDistributionId(knot);
  if (IsEqualGUID(id.GetGUID(), old.GetGUID())) return S_FALSE;
  if (!old.IsNull() && gpKyObjManager) gpKyObjManager->eraseObject(old);
  writeEnabled();
  SetKnotDistributionId(knot, id);
  return S_OK;
}

HRESULT VeskReFrame::SetHorizontalCount(int32_t count) {
  if (count < 1) return E_INVALIDARG;
  if (count == m_iHorizontalCount) return S_FALSE;
  writeEnabled();
  m_iHorizontalCount = count;
  NotifyPropertyChanged(L"hCount");
  NotifyPropertyChanged(L"Mass");
  return S_OK;
}

MObjPtr<IKyObject> VeskReFrame::GetKnotSource(int knot) {
  MObjPtr<IKyObject> distribution = GetKnotDistribution(knot);
  auto* sources = dynamic_cast<IVeskDistributionSources*>(distribution.p);
  if (!sources) return MObjPtr<IKyObject>();
  KyrArray<MObjPtr<IKyObject>> list;
  sources->getSources(list);
  KYR_ASSERT(list.GetSize() == 1);
  if (list.IsEmpty() || !list[0]) return MObjPtr<IKyObject>();
  void* dot = nullptr;
  if (FAILED(list[0]->QueryInterface(IID_IVeskDot, &dot)) || !dot) return MObjPtr<IKyObject>();
  // The dot's face is another part than its IKyObject: hand out the object itself.
  list[0]->Release();
  return list[0];
}

void VeskReFrame::EraseKnotDistributions() {
  for (int k = 0; k < getKnotsCount(); ++k) {
    MObjPtr<IKyObject> distribution = GetKnotDistribution(k);
    MComQIPtr<IKyDbObject, &IID_IKyDbObject> pDbDistrib(distribution.p);
    if (pDbDistrib) {
      LOGERR2(pDbDistrib->erase());
    }
  }
}

double VeskReFrame::GetMass() { return VeskRod::GetMass() * double(GetHorizontalCount()); }

HRESULT VeskReFrame::Clear() {
  EraseKnotDistributions();
  return VeskRod::Clear();
}

HRESULT VeskReFrame::onErase(bool erasing) {
  if (erasing) EraseKnotDistributions();
  return VeskRod::onErase(erasing);
}

HRESULT VeskReFrame::delKnot(int iKnot) {
  MObjPtr<IKyObject> distribution = GetKnotDistribution(iKnot);
  MComQIPtr<IKyDbObject, &IID_IKyDbObject> pDbDistr(distribution.p);
  const HRESULT r = VeskRod::delKnot(iKnot);
  if (FAILED(r)) {
    kyrTraceError(r, L"ERRRET2 vovor, expr:VeskRod::delKnot(iKnot) ", "kyRod", __LINE__);
    return r;
  }
  if (r == S_OK) {
    if (pDbDistr) {
      LOGERR2(pDbDistr->erase());
    }
    if (iKnot == getKnotsCount()) SetKnotDistribution(iKnot - 1, nullptr);
  }
  return r;
}
