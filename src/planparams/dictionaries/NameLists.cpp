// The dictionaries' name lists: surface types, wall materials and literation types.
#include "manager/QDManager.h"

namespace {
// Entries of the dictionaries compare exactly; a null name is the empty one.
bool sameName(const KyrStringW& a, const wchar_t* b) { return a == KyrStringW(b ? b : L""); }
}  // namespace

KyrStringW QDManager::GetLiterationMask(int index) {
  return index >= 0 && size_t(index) < m_literationTypes.size() ? m_literationTypes[size_t(index)].mask : KyrStringW();
}

int QDManager::GetSurfaceTypeNames(KyrStringArray& names) {
  names.RemoveAll();
  for (const KyrStringW& name : m_surfaceTypeNames) names.Add(name);
  return 1;
}

bool QDManager::GetSurfaceType(const wchar_t* name, QD_HatchParams& hatch) {
  bool found = false;
  for (size_t i = 0; i < m_surfaceTypeNames.size(); ++i)
    if (sameName(m_surfaceTypeNames[i], name)) {
      hatch = m_surfaceTypeHatches[i];
      found = true;
    }
  return found;
}

int QDManager::AddSurfaceType(const wchar_t* name, const QD_HatchParams& hatch) {
  m_surfaceTypeNames.emplace_back(name ? name : L"");
  m_surfaceTypeHatches.push_back(hatch);
  return 1;
}

void QDManager::ClearSurfaceTypes() {
  m_surfaceTypeNames.clear();
  m_surfaceTypeHatches.clear();
}

int QDManager::GetWallMaterialNames(KyrStringArray& names) {
  names.RemoveAll();
  names.FreeExtra();
  for (const QDWallMaterial& material : m_wallMaterials) names.Add(material.description);
  return 1;
}

bool QDManager::GetWallMaterial(const wchar_t* name, QDWallMaterial& material) {
  bool found = false;
  for (const QDWallMaterial& candidate : m_wallMaterials)
    if (sameName(candidate.description, name)) {
      material = candidate;
      found = true;
    }
  return found;
}

int QDManager::SetWallMaterials(const QDWallMaterialList& materials) {
  m_wallMaterials = materials;
  return 1;
}

void QDManager::SetLiterationTypes(std::vector<QDLiterationType> types) { m_literationTypes = std::move(types); }
