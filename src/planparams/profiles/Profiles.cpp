// User profiles and the profile list.
#include "profiles/Profiles.h"

#include <string>

#include "kyrcore/kyrtrace.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDocument.h"
#include "kyxml/KyXml.h"
#include "profiles/PasswordDigest.h"
#include "qdcore/QDGlobal.h"
#include "qdcore/QDTemplates.h"
#include "qdparams/IQDManager.h"
#include "module/Held.h"

namespace {
// Element names of the twelve permissions, in permission order.
const wchar_t* const kPermissionElements[kQDPermissionCount] = {
    L"qd:LoadTemplates",        L"qd:SaveTemplates",        L"qd:EditTemplates",     L"qd:EditParameters",
    L"qd:ModifyParamsRec",      L"qd:ModifyParamsLayers",   L"qd:ModifyParamsLSwitch", L"qd:ModifyParamsUnits",
    L"qd:ModifyParamsDims",     L"qd:ModifyParamsDisp",     L"qd:ModifyParamsAttrs", L"qd:VerifyObjects"};

constexpr const wchar_t* kSection = L"QDParams";
constexpr const wchar_t* kProfileValue = L"Profile";

bool sameText(const wchar_t* a, const wchar_t* b) { return lstrcmpiW(a ? a : L"", b ? b : L"") == 0; }

std::wstring attribute(IXMLDOMElement* element, const wchar_t* name) {
  std::wstring value;
  if (element->raw_getAttribute(name, &value) != S_OK) value.clear();
  return value;
}
}  // namespace

uint32_t TextToPermission(const wchar_t* text) {
  if (sameText(text, L"allow")) return kQDPermAllow;
  if (sameText(text, L"deny")) return kQDPermDeny;
  return kQDPermNotSet;
}

// ---- CProfile ----

HRESULT CProfile::SetDescription(const wchar_t* text) {
  m_description = text ? text : L"";
  return S_OK;
}

HRESULT CProfile::SetPassword(const wchar_t* digest) {
  m_password = digest ? digest : L"";
  return S_OK;
}

uint32_t CProfile::GetPermission(int32_t permission) {
  for (const auto& [number, value] : m_permissions)
    if (number == permission) return value;
  return kQDPermNotSet;
}

HRESULT CProfile::SetPermission(int32_t permission, uint32_t value) {
  for (auto& entry : m_permissions)
    if (entry.first == permission) {
      entry.second = value;
      return S_OK;
    }
  m_permissions.emplace_back(permission, value);
  return S_OK;
}

// ---- CProfiles ----

IKyQDProfile* CProfiles::handOut(const MObjPtr<IKyQDProfile>& profile) {
  if (!profile.p) return nullptr;
  profile.p->AddRef();
  return profile.p;
}

IKyQDProfile* CProfiles::GetProfile(int32_t index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return handOut(m_profiles[size_t(index)]);
}

IKyQDProfile* CProfiles::FindProfile(const wchar_t* text) {
  for (const auto& profile : m_profiles)
    if (sameText(profile->GetName(), text)) return handOut(profile);
  for (const auto& profile : m_profiles)
    if (sameText(profile->GetDescription(), text)) return handOut(profile);
  return nullptr;
}

int32_t CProfiles::HasProfile(const wchar_t* text) {
  MObjPtr<IKyQDProfile> found = Held(FindProfile(text));
  return found.p ? 1 : 0;
}

HRESULT CProfiles::SetCurrent(IKyQDProfile* profile, const wchar_t* password) {
  if (profile) {
    wchar_t digest[512];
    if (!MakePasswordDigest(password, digest, 512)) return kQDProfileNoDigest;
    if (std::wcscmp(digest, profile->GetPassword()) != 0) return kQDProfileWrongPassword;
  }
  m_current = profile;
  if (IKyrSettingsStore* section = gpKyContext ? gpKyContext->getSettingsSection(kSection) : nullptr) {
    LOGERR2(section->WriteString(kProfileValue, profile ? profile->GetName() : L""));
    section->Release();
  }
  // The active library is told of the new profile.
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  if (gpQDGlobal) {
    if (ITemplatesLibrary* library = gpQDGlobal->GetActiveTemplateLibrary(doc)) {
      library->profileChanged();
      library->Release();
    }
  }
  return S_OK;
}

HRESULT CProfiles::SetDefault(IKyQDProfile* profile) {
  m_default = profile;
  return S_OK;
}

IKyQDProfile* CProfiles::AddProfile(const wchar_t* name) {
  if (!name || !*name || HasProfile(name)) return nullptr;
  MObjPtr<IKyQDProfile> profile = Held<IKyQDProfile>(new CProfile(name));
  m_profiles.push_back(profile);
  return handOut(profile);
}

HRESULT CProfiles::RemoveProfile(IKyQDProfile* profile) {
  for (auto it = m_profiles.begin(); it != m_profiles.end(); ++it)
    if (it->p == profile) {
      m_profiles.erase(it);
      return S_OK;
    }
  return -1;
}

HRESULT CProfiles::Load(IXMLDOMDocument* doc) {
  KyXmlPtr<IXMLDOMNode> root;
  if (doc->raw_selectSingleNode(L"qd:Profiles", &root) != S_OK || !root) return E_FAIL;
  m_profiles.clear();
  KyXmlPtr<IXMLDOMNodeList> nodes;
  if (root->raw_selectNodes(L".//qd:Profile", &nodes) == S_OK && nodes) {
    long count = 0;
    nodes->get_length(&count);
    for (long i = 0; i < count; ++i) {
      KyXmlPtr<IXMLDOMNode> node;
      if (nodes->get_item(i, &node) != S_OK || !node) continue;
      KyXmlPtr<IXMLDOMElement> element(node);
      if (!element) continue;
      MObjPtr<IKyQDProfile> profile = Held(AddProfile(attribute(element, L"id").c_str()));
      if (!profile.p) continue;
      profile->SetDescription(attribute(element, L"description").c_str());
      profile->SetPassword(attribute(element, L"password").c_str());
      KyXmlPtr<IXMLDOMNode> permissions;
      if (node->raw_selectSingleNode(L"qd:Permissions", &permissions) == S_OK && permissions) {
        for (int p = 0; p < kQDPermissionCount; ++p) {
          KyXmlPtr<IXMLDOMNode> value;
          if (permissions->raw_selectSingleNode(kPermissionElements[p], &value) != S_OK || !value) continue;
          std::wstring text;
          value->get_text(&text);
          profile->SetPermission(p + 1, TextToPermission(text.c_str()));
        }
      }
      if (sameText(attribute(element, L"default").c_str(), L"true")) m_default = profile.p;
    }
  }
  // The profile current at the end of the previous run wins over the file's default.
  if (IKyrSettingsStore* section = gpKyContext ? gpKyContext->getSettingsSection(kSection) : nullptr) {
    KyrStringW last;
    if (section->ReadString(kProfileValue, last) == S_OK) {
      MObjPtr<IKyQDProfile> found = Held(FindProfile(last.c_str()));
      if (found.p) m_default = found.p;
    }
    section->Release();
  }
  return S_OK;
}

HRESULT CProfiles::LoadFile(const wchar_t* path) {
  KyXmlPtr<IXMLDOMDocument> doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  bool loaded = false;
  if (!path || doc->raw_load(path, &loaded) != S_OK || !loaded) return E_FAIL;
  const HRESULT hr = Load(doc);
  if (hr == S_OK) m_xml.Empty();
  return hr;
}

HRESULT CProfiles::LoadXml(const wchar_t* text) {
  KyXmlPtr<IXMLDOMDocument> doc;
  const HRESULT created = doc.CreateInstance(CLSID_DOMDocument);
  if (FAILED(created)) return created;
  bool loaded = false;
  if (!text || doc->raw_loadXML(text, &loaded) != S_OK || !loaded) return E_FAIL;
  const HRESULT hr = Load(doc);
  if (hr == S_OK) m_xml = text;
  return hr;
}
