// The plate table: rolled plates and strips by material, standard and size.
#include "kyPlateTable.h"

#include "kytyp/IKyObjectsManager.h"

const DBFieldName g_plateTableFields[] = {
    {kPlateMaterial, L"material"}, {kPlateStandard, L"standard"},   {kPlateDesignation, L"Designation"},
    {kPlateWidth, L"B"},           {kPlateThickness, L"t"},         {kPlateDensity, L"Density"},
    {-1, L""},
};

DBTableWrapper* VeskPlateTable::m_spDbWrapper = nullptr;

VeskPlateTable::VeskPlateTable() { RegisterInterface(IID_IVeskPlateTable, static_cast<IVeskPlateTable*>(this)); }

HRESULT VeskPlateTable::Create(IKyObject** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  if (!m_spDbWrapper) {
    m_spDbWrapper = DBTableWrapper::Create(kPlateTableId, g_plateTableFields, KyrStringArray());
    RETERRIF(!m_spDbWrapper, E_FAIL);
  }
  VeskPlateTable* table = DBNewObject<VeskPlateTable>();
  if (!table) return E_OUTOFMEMORY;
  const HRESULT hr = table->Reset(m_spDbWrapper);
  if (FAILED(hr)) {
    table->Release();
    return hr;
  }
  *object = static_cast<IKyObject*>(table);
  return S_OK;
}

void VeskPlateTable::ReleaseSharedWrapper() {
  if (m_spDbWrapper) m_spDbWrapper->Release();
  m_spDbWrapper = nullptr;
}

HRESULT VeskPlateTable::FilterByStandard(const wchar_t* standard) {
  return Refine(TextEqualsTest(GetWrapper(), kPlateStandard, standard));
}
HRESULT VeskPlateTable::FilterByMaterial(const wchar_t* material) {
  return Refine(TextEqualsTest(GetWrapper(), kPlateMaterial, material));
}
HRESULT VeskPlateTable::FilterByDesignation(const wchar_t* designation) {
  return Refine(TextEqualsTest(GetWrapper(), kPlateDesignation, designation));
}
HRESULT VeskPlateTable::FilterByWidth(double width) {
  return Refine(NumberEqualsTest(GetWrapper(), kPlateWidth, width));
}
HRESULT VeskPlateTable::FilterByThickness(double thickness) {
  return Refine(NumberEqualsTest(GetWrapper(), kPlateThickness, thickness));
}

// A negative width or thickness means "any".
int32_t VeskPlateTable::FindNearest(double width, double thickness) {
  KyrArray<int32_t, int32_t> fields;
  KyrRealArray values;
  if (width >= -kDBTableTolerance) {
    fields.Add(kPlateWidth);
    values.Add(width);
  }
  if (thickness >= -kDBTableTolerance) {
    fields.Add(kPlateThickness);
    values.Add(thickness);
  }
  if (fields.IsEmpty()) return -1;
  return DBFilteredTable::FindNearest(fields, values);
}

HRESULT VeskPlateTable::GetWidths(KyrRealArray& widths) {
  CollectNumbers(kPlateWidth, widths);
  return S_OK;
}
HRESULT VeskPlateTable::GetThicknesses(KyrRealArray& thicknesses) {
  CollectNumbers(kPlateThickness, thicknesses);
  return S_OK;
}
HRESULT VeskPlateTable::GetStandards(KyrStringArray& standards) {
  CollectTexts(kPlateStandard, standards);
  return S_OK;
}
HRESULT VeskPlateTable::GetMaterials(KyrStringArray& materials) {
  CollectTexts(kPlateMaterial, materials);
  return S_OK;
}
HRESULT VeskPlateTable::GetDesignations(KyrStringArray& designations) {
  CollectTexts(kPlateDesignation, designations);
  return S_OK;
}

HRESULT RegisterPlateTableClass() {
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->registerClass(IID_IVeskPlateTable, &VeskPlateTable::Create, nullptr, -1, nullptr, 0, nullptr);
}

HRESULT UnregisterPlateTableClass() {
  VeskPlateTable::ReleaseSharedWrapper();
  if (!gpKyObjManager) return E_FAIL;
  return gpKyObjManager->unregisterClass(IID_IVeskPlateTable);
}
