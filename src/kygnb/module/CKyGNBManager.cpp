// The drilling manager: its queries and the update at the end of a command.
#include "CKyGNBManager.h"

#include <cstdlib>
#include <vector>

#include "objects/grid/CKyGNBGrid.h"
#include "kyrcore/KyrSafePtr.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"

CKyGNBManager g_GNBManager;

namespace {
template <class T, class A>
void copyList(KyrArray<T, A>& to, const KyrArray<T, A>& from) {
  to.RemoveAll();
  for (int32_t i = 0; i < from.GetSize(); ++i) to.Add(from[i]);
}

int32_t findName(const KyrArray<KyrStringW>& names, const wchar_t* name) {
  if (!name) return -1;
  for (int32_t i = 0; i < names.GetSize(); ++i)
    if (names[i] == KyrStringW(name)) return i;
  return -1;
}

int compare(double a, double b) { return b > a ? -1 : a > b ? 1 : 0; }
}  // namespace

HRESULT CKyGNBManager::GetRockTypeNames(KyrArray<KyrStringW>& names) {
  copyList(names, m_rockTypeNames);
  return S_OK;
}

HRESULT CKyGNBManager::GetRockType(KyrEntityGeometry& hatch, double& density, const wchar_t* name) {
  const int32_t i = findName(m_rockTypeNames, name);
  if (i < 0) return E_FAIL;
  hatch = m_rockTypeHatches[i];
  density = m_rockDensities[i];
  return S_OK;
}

HRESULT CKyGNBManager::GetULTypeNames(KyrArray<KyrStringW>& names) {
  copyList(names, m_ulTypeNames);
  return S_OK;
}

HRESULT CKyGNBManager::GetULType(KyrEntityGeometry& hatch, const wchar_t* name) {
  const int32_t i = findName(m_ulTypeNames, name);
  if (i < 0) return E_FAIL;
  hatch = m_ulTypeHatches[i];
  return S_OK;
}

HRESULT CKyGNBManager::GetReportEntries(GNBReportEntryArray& entries) {
  copyList(entries, m_reportEntries);
  return S_OK;
}

HRESULT CKyGNBManager::GetDefaultReportEntries(GNBReportEntryArray& entries) {
  copyList(entries, m_defaultReportEntries);
  return S_OK;
}

void CKyGNBManager::QueueUpdate(const kyrWorkID& id) {
  if (id.IsNull()) return;
  for (int32_t i = 0; i < m_pendingUpdates.GetSize(); ++i)
    if (m_pendingUpdates[i] == id) return;
  m_pendingUpdates.Add(id);
}

HRESULT CKyGNBManager::onCommand(const wchar_t* /*name*/, bool begin) {
  if (!begin) runUpdates();
  return S_OK;
}

int CKyGNBManager::UpdateRank(IKyObject* object) {
  if (!object) return 5;
  if (object->isKindOf(IID_IKyGNBTrace)) return 1;
  if (object->isKindOf(IID_IKyGNBGrid)) return 2;
  if (object->isKindOf(IID_IKyGNBUtilityLines)) return 3;
  if (object->isKindOf(IID_IKyGNBProfile)) return 4;
  return 5;
}

int CKyGNBManager::CompareUpdateOrder(const void* a, const void* b) {
  IKyObject* u = *static_cast<IKyObject* const*>(a);
  IKyObject* v = *static_cast<IKyObject* const*>(b);
  const int ru = UpdateRank(u), rv = UpdateRank(v);
  if (ru != rv) return ru < rv ? -1 : 1;
  if (ru == 3) {
    auto* lu = GNBFace<IKyGNBUtilityLines>(u, IID_IKyGNBUtilityLines);
    auto* lv = GNBFace<IKyGNBUtilityLines>(v, IID_IKyGNBUtilityLines);
    if (!lu || !lv) return 0;
    KyGePoint3d pu, pv;
    lu->GetPosition(pu, false);
    lv->GetPosition(pv, false);
    return compare(pu.x, pv.x);
  }
  if (ru == 4) {
    auto* fu = GNBFace<IKyGNBProfile>(u, IID_IKyGNBProfile);
    auto* fv = GNBFace<IKyGNBProfile>(v, IID_IKyGNBProfile);
    if (!fu || !fv) return 0;
    KyrArray<KyGePoint3d> qu, qv;
    fu->GetPoints(qu, 0);
    fv->GetPoints(qv, 0);
    if (qu.IsEmpty() || qv.IsEmpty()) return 0;
    return compare(qu[0].z, qv[0].z);
  }
  return 0;
}

// The sort puts traces first and profiles last; the walk from the end updates profiles (highest
// first point first), utility lines (greatest X first), grids, then traces.
void CKyGNBManager::runUpdates() {
  std::vector<IKyObject*> kept;
  for (int32_t i = 0; gpKyObjManager && i < m_pendingUpdates.GetSize(); ++i) {
    IKyObject* object = gpKyObjManager->getObject(m_pendingUpdates[i]);
    if (!object) continue;
    if (UpdateRank(object) == 5) {
      object->Release();
      continue;
    }
    kept.push_back(object);
  }
  m_pendingUpdates.RemoveAll();
  m_pendingUpdates.FreeExtra();
  if (!kept.empty()) std::qsort(kept.data(), kept.size(), sizeof(IKyObject*), CompareUpdateOrder);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    // A grid's data output follows its traces, which were updated before it.
    if (auto* grid = dynamic_cast<CKyGNBGrid*>(*it)) grid->UpdateDataOutput();
    kyrWorkIDArray one;
    one.Add((*it)->ID());
    if (gpKyNativeGate) gpKyNativeGate->updateEntities(one, 1);
  }
  for (IKyObject* object : kept) object->Release();
}
