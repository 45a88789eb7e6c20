// The property source a node class offers while it implements none of the operations itself.
#pragma once

#include "kytyp/IKyPropertySource.h"

class RFPropertySourceDefaults : public virtual IKyPropertySource {
 public:
  RFPropertySourceDefaults() { RegisterInterface(IID_IKyPropertySource, static_cast<IKyPropertySource*>(this)); }
  RFPropertySourceDefaults(const RFPropertySourceDefaults&) : IKyObject(), IKyPropertySource() {
    RegisterInterface(IID_IKyPropertySource, static_cast<IKyPropertySource*>(this));
  }
  RFPropertySourceDefaults& operator=(const RFPropertySourceDefaults&) = delete;

  HRESULT getPropertyNames(KyrArray<KyrStringW>& names, DWORD) override {
    names.RemoveAll();
    return E_NOTIMPL;
  }
  HRESULT getProperty(const wchar_t*, DWORD, KYRVariant& value) override {
    value = KYRVariant();
    return E_NOTIMPL;
  }
  HRESULT setProperty(const wchar_t*, DWORD, const KYRVariant&) override { return E_NOTIMPL; }
  HRESULT getPropertyInfo(const wchar_t*, KyPropertyInfo&, DWORD) override { return E_NOTIMPL; }
};
