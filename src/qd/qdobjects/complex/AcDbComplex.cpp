// The complex-contour shell and the material library.
#include "complex/AcDbComplex.h"

#include "kyrrt/KyrObjRuntime.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IQDManager.h"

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

HRESULT MaterialLibrary::addMaterial(const QDWallMaterial& /*material*/) {
  // The append reads the whole list and writes it back through the plan manager; it comes with the
  // wall-material record of the classifier.
  return gpQDGlobal ? E_NOTIMPL : E_FAIL;
}

HRESULT CreateComplex(IKyObject** object) { return CreateAnythingOrFail<AcDbComplex>(object); }
HRESULT CreateMaterialLibrary(IKyObject** object) { return CreateAnythingOrFail<MaterialLibrary>(object); }
