// The reference record class: four plain settings, registered with the objects manager.
#include "kytyp/IKyReference.h"

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

namespace {

class KyReference : public IKyReference {
 public:
  KyReference() { RegisterInterface(IID_IKyReference, static_cast<IKyReference*>(this)); }
  const IID& getClassID() override { return CLSID_KyReference; }
  HRESULT setSource(const kyrWorkID& id) override { return m_source = id, S_OK; }
  HRESULT setReferrer(const kyrWorkID& id) override { return m_referrer = id, S_OK; }
  HRESULT setKind(int32_t kind) override { return m_kind = kind, S_OK; }
  HRESULT setText(const wchar_t* text) override { return m_text = text ? text : L"", S_OK; }
  kyrWorkID getSource() override { return m_source; }
  kyrWorkID getReferrer() override { return m_referrer; }
  int32_t getKind() override { return m_kind; }
  KyrStringW getText() override { return m_text; }

 private:
  kyrWorkID m_source, m_referrer;
  int32_t m_kind = 0;
  KyrStringW m_text;
};

void registerReference(IKyObjectsManager* manager) {
  manager->registerClass(CLSID_KyReference, kyrCreateReferenceObject, L"Reference", -1, L"KyReference", 0, nullptr);
}

struct Registration {
  Registration() { kyrAddClassRegistrar(registerReference); }
} g_registration;

}  // namespace

HRESULT kyrCreateReferenceObject(IKyObject** object) { return CreateAnything<KyReference>(object); }
