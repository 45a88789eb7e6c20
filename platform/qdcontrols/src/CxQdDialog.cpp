// The floor-plan dialog base.
#include "qdcontrols/CxQdDialog.h"

#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"

namespace {
// A new reference to the dialog's settings section, or null.
IKyrSettingsStore* openSection(const std::wstring& name) {
  if (name.empty() || !gpKyContext) return nullptr;
  return gpKyContext->getSettingsSection(name.c_str());
}
}  // namespace

INT_PTR CxQdDialog::DoModal() {
  if (gpKyContext) gpKyContext->DialogOpened(nullptr);
  const INT_PTR result = CDialog::DoModal();
  if (gpKyContext) gpKyContext->DialogClosed();
  return result;
}

int CxQdDialog::GetDialogValue(const wchar_t* name, int fallback) const {
  IKyrSettingsStore* section = openSection(m_dialogName);
  if (!section) return fallback;
  uint32_t value = 0;
  const bool found = name && section->ReadNumber(name, value) == S_OK;
  section->Release();
  return found ? int(value) : fallback;
}

HRESULT CxQdDialog::SetDialogValue(const wchar_t* name, int value) {
  if (!name || !*name) return E_INVALIDARG;
  IKyrSettingsStore* section = openSection(m_dialogName);
  if (!section) return E_FAIL;
  const HRESULT hr = section->WriteNumber(name, uint32_t(value));
  section->Release();
  return hr;
}
