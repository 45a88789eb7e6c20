// The attribute definition object.
#pragma once

#include <vector>

#include "kyrrt/KyrStringW.h"
#include "qdparams/IAttributeDef.h"

class CAttributeDef : public IAttributeDef {
 public:
  int32_t CopyFrom(IAttributeDef* source) override;
  const wchar_t* GetName() override { return m_name.c_str(); }
  int32_t SetName(const wchar_t* name) override { return set(m_name, name); }
  const wchar_t* GetDescription() override { return m_description.c_str(); }
  int32_t SetDescription(const wchar_t* description) override { return set(m_description, description); }
  int32_t GetType() override { return m_type; }
  int32_t SetType(int32_t type) override { return m_type = type, 0; }
  int32_t GetValueCount() override { return int32_t(m_values.size()); }
  const wchar_t* GetValue(int32_t index) override;
  int32_t AddValue(const wchar_t* value) override;
  int32_t RemoveValue(const wchar_t* value) override;
  int32_t RemoveAllValues() override { return m_values.clear(), 0; }
  int32_t GetHidden() override { return m_hidden; }
  int32_t SetHidden(int32_t flag) override { return m_hidden = flag, 0; }
  const wchar_t* GetHiddenInProfile() override { return m_hiddenInProfile.c_str(); }
  int32_t SetHiddenInProfile(const wchar_t* profiles) override { return set(m_hiddenInProfile, profiles); }
  int32_t IsHidden() override { return profileTest(m_hidden, m_hiddenInProfile); }
  int32_t GetReadOnly() override { return m_readOnly; }
  int32_t SetReadOnly(int32_t flag) override { return m_readOnly = flag, 0; }
  const wchar_t* GetReadOnlyInProfile() override { return m_readOnlyInProfile.c_str(); }
  int32_t SetReadOnlyInProfile(const wchar_t* profiles) override { return set(m_readOnlyInProfile, profiles); }
  int32_t IsReadOnly() override { return profileTest(m_readOnly, m_readOnlyInProfile); }
  int32_t GetUnique() override { return m_unique; }
  int32_t SetUnique(int32_t flag) override { return m_unique = flag, 0; }
  int32_t GetSystem() override { return m_system; }
  int32_t SetSystem(int32_t flag) override { return m_system = flag, 0; }
  int32_t GetGroup() override { return m_group; }
  int32_t SetGroup(int32_t group) override { return m_group = group, 0; }

 private:
  static int32_t set(KyrStringW& field, const wchar_t* text) { return field = text ? text : L"", 0; }
  static int32_t profileTest(int32_t own, const KyrStringW& profiles);

  int32_t m_type = 0;
  KyrStringW m_name, m_description;
  int32_t m_hidden = 0, m_readOnly = 0, m_unique = 0, m_system = 0;
  std::vector<KyrStringW> m_values;
  KyrStringW m_hiddenInProfile, m_readOnlyInProfile;
  int32_t m_group = -1;
};
