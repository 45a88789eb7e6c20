// The registry saver over the settings store.
#include <cwchar>
#include <string>

#include "kyrrt/KyrRegSaver.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {

class RegSaver final : public IKyRegSaver {
 public:
  ~RegSaver() override {
    if (m_store) m_store->Release();
  }
  HRESULT InitKey(const wchar_t* name) override {
    if (!name || !*name) return E_INVALIDARG;
    if (!m_store && !(m_store = kyrGetSettingsStore())) return E_FAIL;
    const HRESULT hr = m_store->SelectSection(name);
    m_ready = hr == S_OK;
    return hr;
  }
  HRESULT WriteString(const wchar_t* name, const wchar_t* text) override {
    if (!m_ready) return E_UNEXPECTED;
    if (!name || !*name || !text) return E_INVALIDARG;
    return m_store->WriteString(name, text);
  }
  HRESULT ReadString(const wchar_t* name, wchar_t* buffer, size_t capacity) override {
    if (!m_ready) return E_UNEXPECTED;
    if (!name || !*name || !buffer || capacity == 0) return E_INVALIDARG;
    KyrStringW value;
    if (m_store->ReadString(name, value) != S_OK) return S_FALSE;
    const size_t length = wcslen(value.c_str());
    if (length + 1 > capacity) return E_OUTOFMEMORY;
    wmemcpy(buffer, value.c_str(), length + 1);
    return S_OK;
  }

 private:
  IKyrSettingsStore* m_store = nullptr;
  bool m_ready = false;
};

}  // namespace

std::unique_ptr<IKyRegSaver> kyrCreateRegSaver() { return std::make_unique<RegSaver>(); }
