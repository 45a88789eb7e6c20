// The welded mesh table: allowed bar classes and diameters per mesh standard, kind, group and type.
#include "kyGridTable.h"

#include "kytyp/IKyObjectsManager.h"

const DBFieldName g_gridTableFields[] = {
    {kGridStandard, L"standard"}, {kGridReinforcement, L"reinforcement"},
    {kGridGroup, L"group"},       {kGridType, L"type"},
    {kGridClass, L"class"},       {kGridMinDiameter, L"minD"},
    {kGridMaxDiameter, L"maxD"},  {-1, L""},
};

DBTableWrapper* VeskGridTable::m_spDbWrapper = nullptr;

namespace {
const wchar_t* reinforcementText(int32_t kind) { return kind == 0 ? L"work" : kind == 1 ? L"distrib" : L"*"; }
const wchar_t* groupText(int32_t kind) { return kind == 0 ? L"hard" : kind == 1 ? L"light" : L"*"; }
}  // namespace

// ---- VeskGridTable ----

VeskGridTable::VeskGridTable() { RegisterInterface(IID_IVeskGridTable, static_cast<IVeskGridTable*>(this)); }

VeskGridTable::VeskGridTable(const VeskGridTable& src) : IKyObject(), DBFilteredTable(src), IVeskGridTable() {
  RegisterInterface(IID_IVeskGridTable, static_cast<IVeskGridTable*>(this));
}

HRESULT VeskGridTable::Create(VeskGridTable** table) {
  if (!table) return E_INVALIDARG;
  *table = nullptr;
  if (!m_spDbWrapper) {
    m_spDbWrapper = DBTableWrapper::Create(kGridTableId, g_gridTableFields, KyrStringArray());
    RETERRIF(!m_spDbWrapper, E_FAIL);
  }
  VeskGridTable* created = DBNewObject<VeskGridTable>();
  if (!created) return E_OUTOFMEMORY;
  const HRESULT hr = created->Reset(m_spDbWrapper);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *table = created;
  return S_OK;
}

void VeskGridTable::ReleaseSharedWrapper() {
  if (m_spDbWrapper) m_spDbWrapper->Release();
  m_spDbWrapper = nullptr;
}

HRESULT VeskGridTable::Clone(IVeskGridTable** copy) {
  if (!copy) return E_INVALIDARG;
  VeskGridTable* created = DBNewObject<VeskGridTable>(*this);
  *copy = created;
  return created ? S_OK : E_OUTOFMEMORY;
}

HRESULT VeskGridTable::FilterByStandard(const wchar_t* standard) {
  return Refine(TextEqualsTest(GetWrapper(), kGridStandard, standard));
}
HRESULT VeskGridTable::FilterByReinforcementKind(int32_t kind) {
  return Refine(TextEqualsTest(GetWrapper(), kGridReinforcement, reinforcementText(kind)));
}
HRESULT VeskGridTable::FilterByGroupKind(int32_t kind) {
  return Refine(WildcardTextTest(GetWrapper(), kGridGroup, groupText(kind)));
}
HRESULT VeskGridTable::FilterByType(int32_t type) { return Refine(WholeNumberTest(GetWrapper(), kGridType, type)); }
HRESULT VeskGridTable::FilterByClass(const wchar_t* rodClass) {
  return Refine(TextEqualsTest(GetWrapper(), kGridClass, rodClass));
}
HRESULT VeskGridTable::FilterByMinDiameter(double diameter) {
  return Refine(NumberAtLeastTest(GetWrapper(), kGridMinDiameter, diameter));
}
HRESULT VeskGridTable::FilterByMaxDiameter(double diameter) {
  return Refine(NumberAtMostTest(GetWrapper(), kGridMaxDiameter, diameter));
}

HRESULT VeskGridTable::GetStandards(KyrStringArray& standards) {
  CollectTexts(kGridStandard, standards);
  standards.Sort([](const KyrStringW& a, const KyrStringW& b) { return lstrcmpW(a.c_str(), b.c_str()) < 0; });
  return S_OK;
}
HRESULT VeskGridTable::GetClasses(KyrStringArray& classes) {
  CollectTexts(kGridClass, classes);
  return S_OK;
}
HRESULT VeskGridTable::GetGroups(KyrStringArray& groups) {
  CollectTexts(kGridGroup, groups);
  return S_OK;
}

// ---- VeskGridTableCache ----

VeskGridTableCache::VeskGridTableCache(VeskGridTable* table) : DBTableCacheNode(table) {
  RegisterInterface(IID_VeskGridTableCache, this);
}

// ---- VeskGridCachedTable ----

VeskGridCachedTable::VeskGridCachedTable(VeskGridTableCache* node) : m_spNode(node) {
  RegisterInterface(IID_IVeskGridTable, static_cast<IVeskGridTable*>(this));
}

HRESULT VeskGridCachedTable::Create(IKyObject** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  VeskGridTableCache* root = VeskGridCacheContainer::Instance()->GetRoot();
  if (!root) return E_FAIL;
  VeskGridCachedTable* table = DBNewObject<VeskGridCachedTable>(root);
  if (!table) return E_OUTOFMEMORY;
  *object = static_cast<IKyObject*>(table);
  return S_OK;
}

HRESULT VeskGridCachedTable::Clone(IVeskGridTable** copy) {
  if (!copy) return E_INVALIDARG;
  VeskGridCachedTable* created = DBNewObject<VeskGridCachedTable>(m_spNode.p);
  *copy = created;
  return created ? S_OK : E_OUTOFMEMORY;
}

HRESULT VeskGridCachedTable::FilterByStandard(const wchar_t* standard) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byStandard, KyrStringW(standard),
                            [](VeskGridTable* t, const KyrStringW& k) { t->FilterByStandard(k.c_str()); }));
  return S_OK;
}
// The integer kinds are the memo keys: 2 and 3 are two nodes that both test against "*".
HRESULT VeskGridCachedTable::FilterByReinforcementKind(int32_t kind) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byReinforcementKind, kind,
                            [](VeskGridTable* t, int32_t k) { t->FilterByReinforcementKind(k); }));
  return S_OK;
}
HRESULT VeskGridCachedTable::FilterByGroupKind(int32_t kind) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byGroupKind, kind, [](VeskGridTable* t, int32_t k) { t->FilterByGroupKind(k); }));
  return S_OK;
}
HRESULT VeskGridCachedTable::FilterByType(int32_t type) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byType, type, [](VeskGridTable* t, int32_t k) { t->FilterByType(k); }));
  return S_OK;
}
HRESULT VeskGridCachedTable::FilterByClass(const wchar_t* rodClass) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byClass, KyrStringW(rodClass),
                            [](VeskGridTable* t, const KyrStringW& k) { t->FilterByClass(k.c_str()); }));
  return S_OK;
}
HRESULT VeskGridCachedTable::FilterByMinDiameter(double diameter) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byMinDiameter, diameter,
                            [](VeskGridTable* t, double k) { t->FilterByMinDiameter(k); }));
  return S_OK;
}
HRESULT VeskGridCachedTable::FilterByMaxDiameter(double diameter) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byMaxDiameter, diameter,
                            [](VeskGridTable* t, double k) { t->FilterByMaxDiameter(k); }));
  return S_OK;
}

// ---- registration ----

HRESULT RegisterGridTableClass() {
  if (gpKyObjManager)
    gpKyObjManager->registerClass(IID_IVeskGridTable, &VeskGridCachedTable::Create, nullptr, -1, nullptr, 0, nullptr);
  return S_OK;
}

HRESULT UnregisterGridTableClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(IID_IVeskGridTable);
  VeskGridCacheContainer::Destroy();
  VeskGridTable::ReleaseSharedWrapper();
  return S_OK;
}
