// The keyed value store on the settings store's histories.
#include "kyrnctl/IKyValueHistory.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

namespace {
constexpr int kCapacity = 16;

class KyValueHistory final : public IKyValueHistory {
 public:
  KyValueHistory() { RegisterInterface(IID_IKyValueHistory, static_cast<IKyValueHistory*>(this)); }
  ~KyValueHistory() override {
    if (m_store) m_store->Release();
  }
  const IID& getClassID() override { return CLSID_KyValueHistory; }

  HRESULT Open(const wchar_t* module, const wchar_t* list) override {
    if (!module || !*module || !list || !*list) return E_INVALIDARG;
    if (!m_store) m_store = kyrGetSettingsStore();
    if (!m_store) return E_OUTOFMEMORY;
    m_section = std::wstring(L"ValueHistory\\") + module;
    m_key = list;
    return m_store->OpenHistory(m_section.c_str(), m_key.c_str(), kCapacity, 0);
  }
  HRESULT Add(const wchar_t* text, int /*flags*/) override {
    if (!m_store || m_key.empty()) return E_UNEXPECTED;
    return m_store->AddToHistory(text);
  }
  HRESULT GetValues(std::vector<std::wstring>& values, int /*kind*/, int /*flags*/) override {
    if (!m_store || m_key.empty()) return E_UNEXPECTED;
    values = m_store->GetHistory();
    return S_OK;
  }
  HRESULT Clear(int /*flags*/) override {
    if (!m_store || m_key.empty()) return E_UNEXPECTED;
    if (FAILED(m_store->SelectSection(m_section.c_str()))) return E_FAIL;
    return m_store->WriteStringArray(m_key.c_str(), {});
  }

 private:
  IKyrSettingsStore* m_store = nullptr;
  std::wstring m_section, m_key;
};

void registerValueHistory(IKyObjectsManager* manager) {
  if (manager)
    manager->registerClass(IID_IKyValueHistory, CreateAnything<KyValueHistory>, L"Value history", -1, L"KyValueHistory", 0, nullptr);
}

struct Registration {
  Registration() { kyrAddClassRegistrar(registerValueHistory); }
} g_registration;
}  // namespace
