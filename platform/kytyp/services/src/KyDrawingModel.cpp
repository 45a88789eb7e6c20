// The stand-in drawing-model evaluator: draws the entries its document holds.
#include "kytyp/IKyDrawingModel.h"

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"

namespace {

class KyDrawingModel : public IKyObject, public IKyDrawingModel {
 public:
  KyDrawingModel() { RegisterInterface(IID_IKyDrawingModel, static_cast<IKyDrawingModel*>(this)); }
  const IID& getClassID() override { return CLSID_KyDrawingModel; }

  HRESULT Load(IKyrStream* s) override {
    if (!s) return E_POINTER;
    WORD major = 0, minor = 0;
    if (kyrReadVersion(s, L"DrawingModel", 1, major, &minor) != S_OK) return E_FAIL;
    KyGePoint3d base;
    kyrGeomEntArray main, second;
    const bool ok = s->getPoint(base) == S_OK && s->getGEArr(main) == S_OK && s->getGEArr(second) == S_OK;
    s->readVersionBlockEnd();
    if (!ok) return E_FAIL;
    m_base = base;
    m_main.Copy(main);
    m_second.Copy(second);
    return S_OK;
  }
  HRESULT SetValues(const KyrArray<KyrStringW>&, const KyrArray<KyrStringW>&) override { return S_OK; }
  HRESULT Evaluate() override { return S_OK; }
  HRESULT Draw(kyrGeomEntArray& target, IUnknown*) override {
    target.Append(m_main);
    return S_OK;
  }
  HRESULT DrawSecond(kyrGeomEntArray& target) override {
    target.Append(m_second);
    return S_OK;
  }
  KyGePoint3d BasePoint() override { return m_base; }
  HRESULT MakeObjects(KyrArray<IKyObject*>&) override { return S_OK; }
  HRESULT UpdateObjects(const kyrWorkIDArray&, const KyGeMatrix3d&) override { return S_OK; }

 private:
  KyGePoint3d m_base;
  kyrGeomEntArray m_main, m_second;
};

void registerModel(IKyObjectsManager* manager) {
  if (manager) manager->registerClass(CLSID_KyDrawingModel, kyrCreateDrawingModel, L"Drawing model", -1, L"KyDrawingModel");
}

struct Registration {
  Registration() { kyrAddClassRegistrar(registerModel); }
} g_registration;

}  // namespace

HRESULT kyrCreateDrawingModel(IKyObject** object) {
  if (!object) return E_POINTER;
  *object = new KyDrawingModel;
  return S_OK;
}

HRESULT kyrWriteDrawingModel(KyrStringW& text, const KyGePoint3d& base, const kyrGeomEntArray& main, const kyrGeomEntArray& second) {
  IKyrStream* s = kyrCreateStream(DWORD(0));
  if (!s) return E_FAIL;
  s->putVersion(1, 0);
  s->putPoint(base);
  s->putGEArr(main);
  s->putGEArr(second);
  s->writeVersionBlockEnd();
  HRESULT hr = s->getError();
  if (hr == S_OK) hr = s->saveToString(text);
  s->Release();
  return hr;
}
