// The bar table: the recommended diameters of the rebar standards with their masses and classes.
#include "kyRodTable.h"

#include <cwchar>

#include "kytyp/IKyObjectsManager.h"
#include "kyRebarStandards.h"

const DBFieldName g_rodTableFields[] = {
    {kRodDiameter, L"dHorizontalBar"},
    {kRodStandard, L"strStandard"},
    {kRodBarDesignation, L"strBarDesignation"},
    {kRodUnitMass, L"mas1"},
    {kRodClass, L"strGostDesignation"},
    {kRodHorizontalBarDesignation, L"strHorizontalBarDesignation"},
    {kRodRadius, L"strRad"},
    {kRodRecommended, L"bDiameterIsRecomended"},
    {-1, L""},
};

DBTableWrapper* VeskRodTable::m_spDbWrapper = nullptr;

// ---- VeskRodTable ----

VeskRodTable::VeskRodTable() { RegisterInterface(IID_IVeskRodTable, static_cast<IVeskRodTable*>(this)); }

VeskRodTable::VeskRodTable(const VeskRodTable& src) : IKyObject(), DBFilteredTable(src), IVeskRodTable() {
  RegisterInterface(IID_IVeskRodTable, static_cast<IVeskRodTable*>(this));
}

HRESULT VeskRodTable::Create(VeskRodTable** table) {
  if (!table) return E_INVALIDARG;
  *table = nullptr;
  if (!m_spDbWrapper) {
    // One extra column per rebar standard marks the rows of that standard. "[All]" has none: an
    // empty name is no column, and asking for it would refuse the whole selection.
    KyrStringArray standardColumns;
    for (const RebarStandard& standard : RebarStandards::Instance().GetStandards())
      if (!standard.m_dbField.IsEmpty()) standardColumns.Add(standard.m_dbField);
    m_spDbWrapper = DBTableWrapper::Create(kRodTableId, g_rodTableFields, standardColumns);
    RETERRIF(!m_spDbWrapper, E_FAIL);
  }
  VeskRodTable* created = DBNewObject<VeskRodTable>();
  if (!created) return E_OUTOFMEMORY;
  const HRESULT hr = created->Init(m_spDbWrapper);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *table = created;
  return S_OK;
}

HRESULT VeskRodTable::Init(DBTableWrapper* wrapper) {
  DBRef<IDBTable> table(wrapper ? wrapper->GetTable() : nullptr);
  IDBTable* pDBTable = table.get();
  RETWARNIF(!pDBTable, E_FAIL);
  // The active standard's column is the first whose name contains the standard's field name.
  const KyrStringW& field = RebarStandards::Instance().GetActive().m_dbField;
  int32_t column = -1;
  if (!field.IsEmpty()) {
    for (int32_t c = 0, n = pDBTable->GetColumnCount(); c < n && column < 0; ++c) {
      const wchar_t* name = pDBTable->GetColumnName(c);
      if (name && std::wcsstr(name, field.c_str())) column = c;
    }
  }
  const NonZeroTest recommended(wrapper, kRodRecommended);
  const ColumnNonZeroTest ofStandard(wrapper, column);
  const BothTest both(recommended, ofStandard);
  return Reset(wrapper, &both);
}

void VeskRodTable::ReleaseSharedWrapper() {
  if (m_spDbWrapper) m_spDbWrapper->Release();
  m_spDbWrapper = nullptr;
}

HRESULT VeskRodTable::Clone(IVeskRodTable** copy) {
  if (!copy) return E_INVALIDARG;
  VeskRodTable* created = DBNewObject<VeskRodTable>(*this);
  *copy = created;
  return created ? S_OK : E_OUTOFMEMORY;
}

HRESULT VeskRodTable::FilterByStandard(const wchar_t* standard) {
  return Refine(TextEqualsTest(GetWrapper(), kRodStandard, standard));
}
HRESULT VeskRodTable::FilterByStandards(const KyrStringArray& standards) {
  return Refine(TextInListTest(GetWrapper(), kRodStandard, standards));
}
HRESULT VeskRodTable::FilterByClass(const wchar_t* rodClass) {
  return Refine(TextEqualsTest(GetWrapper(), kRodClass, rodClass));
}
HRESULT VeskRodTable::FilterByClasses(const KyrStringArray& classes) {
  return Refine(TextInListTest(GetWrapper(), kRodClass, classes));
}
HRESULT VeskRodTable::FilterByDiameter(double diameter) {
  return Refine(NumberEqualsTest(GetWrapper(), kRodDiameter, diameter));
}
HRESULT VeskRodTable::FilterByMinDiameter(double diameter) {
  return Refine(NumberAtLeastTest(GetWrapper(), kRodDiameter, diameter));
}
HRESULT VeskRodTable::FilterByMaxDiameter(double diameter) {
  return Refine(NumberAtMostTest(GetWrapper(), kRodDiameter, diameter));
}

int32_t VeskRodTable::FindNearestDiameter(double diameter) {
  KyrArray<int32_t, int32_t> fields;
  fields.Add(kRodDiameter);
  KyrRealArray values;
  values.Add(diameter);
  return FindNearest(fields, values);
}

double VeskRodTable::GetRadiusFactor(int32_t position) {
  const KyrStringW text = GetText(position, kRodRadius);
  int length = text.GetLength();
  while (length > 0 && text.c_str()[length - 1] == L'd') --length;
  double factor = 1.0;
  if (!kyrTextIsNumber(KyrStringW(text.c_str(), length).c_str(), &factor)) return 1.0;
  return factor;
}

HRESULT VeskRodTable::GetDiameters(KyrRealArray& diameters) {
  CollectNumbers(kRodDiameter, diameters);
  return S_OK;
}
HRESULT VeskRodTable::GetStandards(KyrStringArray& standards) {
  CollectTexts(kRodStandard, standards);
  return S_OK;
}
HRESULT VeskRodTable::GetClasses(KyrStringArray& classes) {
  CollectTexts(kRodClass, classes);
  return S_OK;
}
HRESULT VeskRodTable::GetMinDiameter(double& diameter) { return ExtremeNumber(kRodDiameter, true, diameter); }
HRESULT VeskRodTable::GetMaxDiameter(double& diameter) { return ExtremeNumber(kRodDiameter, false, diameter); }

// ---- VeskRodTableCache ----

VeskRodTableCache::VeskRodTableCache(VeskRodTable* table) : DBTableCacheNode(table) {
  RegisterInterface(IID_VeskRodTableCache, this);
}

// ---- VeskRodCachedTable ----

VeskRodCachedTable::VeskRodCachedTable(VeskRodTableCache* node) : m_spNode(node) {
  RegisterInterface(IID_IVeskRodTable, static_cast<IVeskRodTable*>(this));
}

HRESULT VeskRodCachedTable::Create(IKyObject** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  VeskRodTableCache* root = VeskRodCacheContainer::Instance()->GetRoot();
  if (!root) return E_FAIL;
  VeskRodCachedTable* table = DBNewObject<VeskRodCachedTable>(root);
  if (!table) return E_OUTOFMEMORY;
  *object = static_cast<IKyObject*>(table);
  return S_OK;
}

HRESULT VeskRodCachedTable::Clone(IVeskRodTable** copy) {
  if (!copy) return E_INVALIDARG;
  VeskRodCachedTable* created = DBNewObject<VeskRodCachedTable>(m_spNode.p);
  *copy = created;
  return created ? S_OK : E_OUTOFMEMORY;
}

HRESULT VeskRodCachedTable::FilterByStandard(const wchar_t* standard) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byStandard, KyrStringW(standard),
                            [](VeskRodTable* t, const KyrStringW& k) { t->FilterByStandard(k.c_str()); }));
  return S_OK;
}
HRESULT VeskRodCachedTable::FilterByStandards(const KyrStringArray& standards) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byStandards, DBTextListKey(standards),
                            [](VeskRodTable* t, const DBTextListKey& k) { t->FilterByStandards(k.texts); }));
  return S_OK;
}
HRESULT VeskRodCachedTable::FilterByClass(const wchar_t* rodClass) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byClass, KyrStringW(rodClass),
                            [](VeskRodTable* t, const KyrStringW& k) { t->FilterByClass(k.c_str()); }));
  return S_OK;
}
HRESULT VeskRodCachedTable::FilterByClasses(const KyrStringArray& classes) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byClasses, DBTextListKey(classes),
                            [](VeskRodTable* t, const DBTextListKey& k) { t->FilterByClasses(k.texts); }));
  return S_OK;
}
HRESULT VeskRodCachedTable::FilterByDiameter(double diameter) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byDiameter, diameter,
                            [](VeskRodTable* t, double k) { t->FilterByDiameter(k); }));
  return S_OK;
}
HRESULT VeskRodCachedTable::FilterByMinDiameter(double diameter) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byMinDiameter, diameter,
                            [](VeskRodTable* t, double k) { t->FilterByMinDiameter(k); }));
  return S_OK;
}
HRESULT VeskRodCachedTable::FilterByMaxDiameter(double diameter) {
  MoveTo(m_spNode->GetChild(m_spNode->m_byMaxDiameter, diameter,
                            [](VeskRodTable* t, double k) { t->FilterByMaxDiameter(k); }));
  return S_OK;
}

// ---- registration ----

HRESULT RegisterRodTableClass() {
  if (gpKyObjManager)
    gpKyObjManager->registerClass(IID_IVeskRodTable, &VeskRodCachedTable::Create, nullptr, -1, nullptr, 0, nullptr);
  return S_OK;
}

HRESULT UnregisterRodTableClass() {
  if (gpKyObjManager) gpKyObjManager->unregisterClass(IID_IVeskRodTable);
  VeskRodCacheContainer::Destroy();
  // Bar tables still held keep their own reference to the wrapper.
  VeskRodTable::ReleaseSharedWrapper();
  return S_OK;
}
