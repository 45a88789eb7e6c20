#include "attributes/AttributeDef.h"

#include <string>

#include "module/Held.h"
#include "qdcore/QDGlobal.h"
#include "qdparams/IQDManager.h"

int32_t CAttributeDef::CopyFrom(IAttributeDef* source) {
  if (!source) return 0;
  m_type = source->GetType();
  set(m_name, source->GetName());
  set(m_description, source->GetDescription());
  m_hidden = source->GetHidden();
  m_readOnly = source->GetReadOnly();
  m_unique = source->GetUnique();
  m_system = source->GetSystem();
  set(m_hiddenInProfile, source->GetHiddenInProfile());
  set(m_readOnlyInProfile, source->GetReadOnlyInProfile());
  m_group = source->GetGroup();
  std::vector<KyrStringW> values;
  for (int32_t i = 0; i < source->GetValueCount(); ++i) values.emplace_back(source->GetValue(i));
  m_values = std::move(values);
  return 0;
}

const wchar_t* CAttributeDef::GetValue(int32_t index) {
  return index >= 0 && size_t(index) < m_values.size() ? m_values[size_t(index)].c_str() : L"";
}

int32_t CAttributeDef::AddValue(const wchar_t* value) {
  m_values.emplace_back(value ? value : L"");
  return 0;
}

int32_t CAttributeDef::RemoveValue(const wchar_t* value) {
  const KyrStringW wanted(value ? value : L"");
  for (auto it = m_values.begin(); it != m_values.end(); ++it)
    if (*it == wanted) {
      m_values.erase(it);
      return 0;
    }
  return -1;
}

// Whole comma-separated pieces, not trimmed, compared with the current profile's name ignoring case.
int32_t CAttributeDef::profileTest(int32_t own, const KyrStringW& profiles) {
  if (own) return own;
  if (!gpQDGlobal) return 0;
  MObjPtr<IKyQDProfile> profile = Held(gpQDGlobal->GetCurrentProfile());
  if (!profile.p) return 0;
  const wchar_t* name = profile->GetName();
  const std::wstring list = profiles.str();
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(L',', start), list.size());
    if (end > start && lstrcmpiW(list.substr(start, end - start).c_str(), name ? name : L"") == 0) return 1;
    start = end + 1;
  }
  return 0;
}
