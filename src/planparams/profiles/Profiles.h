// One user profile and the profile list read from "Profiles.xml".
#pragma once

#include <utility>
#include <vector>

#include "kyrcore/KyrSafePtr.h"
#include "kyrrt/KyrStringW.h"
#include "qdparams/IKyQDProfile.h"

class CProfile : public IKyQDProfile {
 public:
  explicit CProfile(const wchar_t* name) : m_name(name ? name : L"") {}

  const wchar_t* GetName() override { return m_name.c_str(); }
  const wchar_t* GetDescription() override { return m_description.c_str(); }
  HRESULT SetDescription(const wchar_t* text) override;
  const wchar_t* GetPassword() override { return m_password.c_str(); }
  HRESULT SetPassword(const wchar_t* digest) override;
  uint32_t GetPermission(int32_t permission) override;
  HRESULT SetPermission(int32_t permission, uint32_t value) override;

 private:
  KyrStringW m_name;
  KyrStringW m_description;
  KyrStringW m_password;
  std::vector<std::pair<int32_t, uint32_t>> m_permissions;
};

class CProfiles : public IKyQDProfiles {
 public:
  int32_t GetCount() override { return int32_t(m_profiles.size()); }
  IKyQDProfile* GetProfile(int32_t index) override;
  IKyQDProfile* FindProfile(const wchar_t* text) override;
  int32_t HasProfile(const wchar_t* text) override;
  IKyQDProfile* GetCurrent() override { return handOut(m_current); }
  HRESULT SetCurrent(IKyQDProfile* profile, const wchar_t* password) override;
  IKyQDProfile* GetDefault() override { return handOut(m_default); }
  HRESULT SetDefault(IKyQDProfile* profile) override;
  IKyQDProfile* AddProfile(const wchar_t* name) override;
  HRESULT RemoveProfile(IKyQDProfile* profile) override;
  HRESULT LoadFile(const wchar_t* path) override;
  HRESULT Reserved12(void*) override { return E_NOTIMPL; }
  HRESULT LoadXml(const wchar_t* text) override;
  const wchar_t* GetXml() override { return m_xml.c_str(); }

 private:
  static IKyQDProfile* handOut(const MObjPtr<IKyQDProfile>& profile);
  // Reads the profiles of a loaded document; S_OK or E_FAIL.
  HRESULT Load(struct IXMLDOMDocument* doc);

  std::vector<MObjPtr<IKyQDProfile>> m_profiles;
  MObjPtr<IKyQDProfile> m_current;
  MObjPtr<IKyQDProfile> m_default;
  KyrStringW m_xml;
};

// The permission value an element text stands for: "allow" 1, "deny" 2 (any letter case), else 0.
uint32_t TextToPermission(const wchar_t* text);
