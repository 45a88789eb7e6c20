// The complex-contour shell and the material library.
#include "complex/AcDbComplex.h"

#include "kyrrt/KyrObjRuntime.h"
#include "kytyp/IKyContext.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IQDManager.h"
#include "qdparams/QDClassifier.h"

double AcDbComplex::measure(int32_t /*mode*/) {
  // Figures are measured by the complex-contour editor; a shell has none.
  return 0.0;
}

HRESULT AcDbComplex::onWrite(IKyrStream* /*stream*/) { return S_OK; }
HRESULT AcDbComplex::onRead(IKyrStream* /*stream*/) { return S_OK; }

HRESULT MaterialLibrary::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IKyMaterialLibrary)) {
    *ppv = static_cast<IKyMaterialLibrary*>(this);
    AddRef();
    return S_OK;
  }
  return IKyObject::QueryInterface(iid, ppv);
}

int MaterialLibrary::getMaterialNames(KyrStringArray& names) {
  names.RemoveAll();
  return gpQDGlobal ? gpQDGlobal->GetWallMaterialNames(names) : 0;
}

bool MaterialLibrary::getMaterial(const wchar_t* name, QDWallMaterial& material) {
  return gpQDGlobal && gpQDGlobal->GetWallMaterial(name, material);
}

HRESULT MaterialLibrary::addMaterial(const QDWallMaterial& material) {
  if (!gpQDGlobal) return E_FAIL;
  // The plan manager only replaces its whole list: read it, append, write it back.
  KyrStringArray names;
  gpQDGlobal->GetWallMaterialNames(names);
  QDWallMaterialList materials;
  for (int32_t i = 0; i < names.GetSize(); ++i) {
    QDWallMaterial held;
    if (gpQDGlobal->GetWallMaterial(names[i], held)) materials.push_back(held);
  }
  materials.push_back(material);
  if (!gpQDGlobal->SetWallMaterials(materials)) return E_FAIL;
  // The file keeps the whole list after every addition; the manager reads it back from the same path.
  return gpQDGlobal->SaveTypes(gpKyContext ? gpKyContext->getPath(70).c_str() : L"");
}

HRESULT CreateComplex(IKyObject** object) { return CreateAnythingOrFail<AcDbComplex>(object); }
HRESULT CreateMaterialLibrary(IKyObject** object) { return CreateAnythingOrFail<MaterialLibrary>(object); }
