// The manager's attribute-definition sets: the general one and one per IFC object kind, each loaded
// from its file of the configuration folder on first use and kept from then on.
#include "attributes/AttributeDefs.h"
#include "manager/QDManager.h"
#include "module/TextJoin.h"

namespace {
const wchar_t* ifcFile(PO_TYPE kind) {
  switch (kind) {
    case 1: return L"IFC\\WallAttributeDefs.xml";
    case 3: return L"IFC\\WindowAttributeDefs.xml";
    case 4: return L"IFC\\DoorAttributeDefs.xml";
    case 7: return L"IFC\\ColumnAttributeDefs.xml";
    default: return nullptr;
  }
}

// A set that failed to load stays cached empty, so only the first call reports the failure.
HRESULT cachedSet(MObjPtr<IAttributeDefs>& cache, const KyrStringW& path, IAttributeDefs** defs) {
  HRESULT hr = S_OK;
  if (!cache.p) {
    cache.p = new CAttributeDefs();
    hr = cache.p->Load(path.c_str());
  }
  if (defs) {
    cache.p->AddRef();
    *defs = cache.p;
  }
  return hr;
}
}  // namespace

// 28
HRESULT QDManager::GetAttributeDefs(IAttributeDefs** defs, int /*unused*/) {
  return cachedSet(m_attributeDefs, Join(GetConfigFolder(), L"AttributeDefs.xml"), defs);
}

// 29
HRESULT QDManager::SaveAttributeDefs() {
  if (!m_attributeDefs.p) return 13;
  return m_attributeDefs.p->Save(Join(GetConfigFolder(), L"AttributeDefs.xml").c_str());
}

// 35
HRESULT QDManager::GetIfcAttributeDefs(IAttributeDefs** defs, PO_TYPE kind) {
  const wchar_t* file = ifcFile(kind);
  if (!file) return E_FAIL;
  return cachedSet(m_ifcAttributeDefs[kind], Join(GetConfigFolder(), file), defs);
}
