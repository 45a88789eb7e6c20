// The platform's default-parameter tree (shared by the manager's source files).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kyrnctl/IKyDefParamManager.h"

struct IKyrSettingsStore;

class KyDefParamManagerImpl : public IKyDefParamManager {
 public:
  KyDefParamManagerImpl();
  ~KyDefParamManagerImpl();
  KyDefParamManagerImpl(const KyDefParamManagerImpl&) = delete;
  KyDefParamManagerImpl& operator=(const KyDefParamManagerImpl&) = delete;

  HRESULT AddGroup(const wchar_t* key, const wchar_t* caption, int32_t mark, int32_t reserved1, int32_t reserved2,
                   int32_t flags) override;
  HRESULT AddSubGroup(const wchar_t* parentKey, const wchar_t* key, const wchar_t* caption, int32_t mark,
                      int32_t reserved, int32_t flags) override;
  HRESULT AddParam(int32_t id, const wchar_t* groupKey, const wchar_t* caption, int32_t kind,
                   const KYRVariant& defaultValue, DWORD standardsMask, DWORD flags, int32_t labelGroup,
                   int32_t picture, const wchar_t* letter, const wchar_t* owner) override;
  HRESULT SetParamList(const KyParamRef& ref, const KYRVariant& choices) override;
  HRESULT getValue(const KyParamRef& key, KYR_STANDARD standard, KYRVariant& value) override;
  HRESULT setValue(const KyParamRef& key, const KYRVariant& value, KYR_STANDARD standard) override;
  HRESULT resetValue(const KyParamRef& key, KYR_STANDARD standard) override;
  HRESULT setLabel(int32_t id, const wchar_t* letter, int32_t which) override;
  const KyParamInfo* findParam(int32_t id) override;
  const KyParamGroup* findGroup(const wchar_t* key) override;
  std::vector<int32_t> getGroupParams(const wchar_t* key) override;
  HRESULT openDialog(void* window, const wchar_t* groupKey) override;
  void withdrawModule(HMODULE module) override;
  KYR_STANDARD getCurrentStandard() override { return m_standard; }

  void setCurrentStandard(KYR_STANDARD standard) { m_standard = standard; }
  void reloadUserValues() { m_user.clear(); }

 private:
  struct Param {
    KyParamInfo info;
    std::optional<KyParamInfo> preseeded;  // the platform's entry a module took over
  };
  void preseed();
  HRESULT addGroupEntry(const wchar_t* key, const wchar_t* parent, const wchar_t* caption, int32_t mark,
                        int32_t flags, HMODULE module);
  void addParamEntry(int32_t id, const wchar_t* group, int32_t kind, const KYRVariant& value, HMODULE module);
  // The user's value of a parameter, read from the settings on first use.
  const std::optional<KYRVariant>& userValue(const Param& param);
  // The value converted to the kind of the parameter's default; false when it does not convert.
  static bool convertToKind(const KYRVariant& value, const KYRVariant& like, KYRVariant& out);

  std::map<std::wstring, KyParamGroup> m_groups;
  std::vector<std::wstring> m_groupOrder;
  std::map<int32_t, Param> m_params;
  std::vector<int32_t> m_paramOrder;
  std::map<int32_t, std::optional<KYRVariant>> m_user;  // read (or written) user values
  KYR_STANDARD m_standard = 1;
};
