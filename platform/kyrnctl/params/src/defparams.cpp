// The default-parameter tree: registration, values with the user's overrides kept in the settings
// store, and the change notice to the context's sinks.
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "kytyp/IKyContext.h"
#include "KyDefParamManagerImpl.h"
#include "kytyp/KyJournal.h"
#include "kyrrt/KyrSettingsStore.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr wchar_t kService[] = L"params";
constexpr wchar_t kSection[] = L"DefaultParams";

HMODULE moduleOf(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  return info.dli_fbase;
}

std::wstring nameOf(int32_t id) { return std::to_wstring(id); }
}  // namespace

KyDefParamManagerImpl::KyDefParamManagerImpl() { preseed(); }
KyDefParamManagerImpl::~KyDefParamManagerImpl() = default;

HRESULT KyDefParamManagerImpl::addGroupEntry(const wchar_t* key, const wchar_t* parent, const wchar_t* caption,
                                             int32_t mark, int32_t flags, HMODULE module) {
  RETERRIF(!key || !*key, E_INVALIDARG);
  auto it = m_groups.find(key);
  if (it != m_groups.end()) {
    // A module naming a platform group (or its own again) only updates the caption.
    if (caption && *caption) it->second.caption = caption;
    return S_FALSE;
  }
  KyParamGroup group;
  group.key = key;
  group.parentKey = parent ? parent : L"";
  group.caption = caption ? caption : L"";
  group.mark = mark;
  group.flags = flags;
  group.module = module;
  m_groups.emplace(key, group);
  m_groupOrder.push_back(key);
  return S_OK;
}

HRESULT KyDefParamManagerImpl::AddGroup(const wchar_t* key, const wchar_t* caption, int32_t mark, int32_t, int32_t,
                                        int32_t flags) {
  return addGroupEntry(key, L"", caption, mark, flags, moduleOf(__builtin_return_address(0)));
}

HRESULT KyDefParamManagerImpl::AddSubGroup(const wchar_t* parentKey, const wchar_t* key, const wchar_t* caption,
                                           int32_t mark, int32_t, int32_t flags) {
  const HMODULE module = moduleOf(__builtin_return_address(0));
  if (parentKey && *parentKey && !m_groups.count(parentKey)) {
    KYR_TRACE_W(E_INVALIDARG, (std::wstring(L"parameter group ") + parentKey + L" made for a subgroup").c_str());
    addGroupEntry(parentKey, L"", parentKey, 0, 0, module);
  }
  return addGroupEntry(key, parentKey, caption, mark, flags, module);
}

void KyDefParamManagerImpl::addParamEntry(int32_t id, const wchar_t* group, int32_t kind, const KYRVariant& value,
                                          HMODULE module) {
  Param param;
  param.info.id = id;
  param.info.groupKey = group;
  param.info.kind = kind;
  param.info.defaultValue = value;
  param.info.module = module;
  if (!m_params.count(id)) m_paramOrder.push_back(id);
  m_params[id] = param;
}

HRESULT KyDefParamManagerImpl::AddParam(int32_t id, const wchar_t* groupKey, const wchar_t* caption, int32_t kind,
                                        const KYRVariant& defaultValue, DWORD standardsMask, DWORD flags,
                                        int32_t labelGroup, int32_t picture, const wchar_t* letter,
                                        const wchar_t* owner) {
  const HMODULE module = moduleOf(__builtin_return_address(0));
  const std::wstring group = groupKey ? groupKey : L"";
  if (!group.empty() && !m_groups.count(group)) {
    KYR_TRACE_W(E_INVALIDARG, (L"parameter group " + group + L" made for a parameter").c_str());
    addGroupEntry(group.c_str(), L"", group.c_str(), 0, 0, module);
  }
  std::optional<KyParamInfo> preseeded;
  if (auto it = m_params.find(id); it != m_params.end()) {
    const KyParamInfo& existing = it->second.info;
    if (existing.module && existing.module != module) {
      KyJournal::instance().record(kService, L"AddParam " + nameOf(id) + L" refused: registered by another module");
      return S_FALSE;
    }
    preseeded = existing.module ? it->second.preseeded : std::optional<KyParamInfo>(existing);
  } else {
    m_paramOrder.push_back(id);
  }
  Param param;
  param.info.id = id;
  param.info.groupKey = group;
  param.info.caption = caption ? caption : L"";
  param.info.kind = kind;
  param.info.defaultValue = defaultValue;
  param.info.standardsMask = standardsMask;
  param.info.flags = flags;
  param.info.labelGroup = labelGroup;
  param.info.picture = picture;
  param.info.letter = letter ? letter : L"";
  param.info.owner = owner ? owner : L"";
  param.info.module = module;
  param.preseeded = preseeded;
  m_params[id] = param;
  m_user.erase(id);
  return S_OK;
}

HRESULT KyDefParamManagerImpl::SetParamList(const KyParamRef& ref, const KYRVariant& choices) {
  auto it = m_params.find(ref.id);
  RETERRIF(it == m_params.end(), E_INVALIDARG);
  it->second.info.choices = choices;
  return S_OK;
}

const KyParamInfo* KyDefParamManagerImpl::findParam(int32_t id) {
  auto it = m_params.find(id);
  return it == m_params.end() ? nullptr : &it->second.info;
}

const KyParamGroup* KyDefParamManagerImpl::findGroup(const wchar_t* key) {
  auto it = m_groups.find(key ? key : L"");
  return it == m_groups.end() ? nullptr : &it->second;
}

std::vector<int32_t> KyDefParamManagerImpl::getGroupParams(const wchar_t* key) {
  std::vector<int32_t> out;
  const std::wstring wanted = key ? key : L"";
  for (int32_t id : m_paramOrder)
    if (auto it = m_params.find(id); it != m_params.end() && it->second.info.groupKey == wanted) out.push_back(id);
  return out;
}

bool KyDefParamManagerImpl::convertToKind(const KYRVariant& value, const KYRVariant& like, KYRVariant& out) {
  switch (like.GetType()) {
    case KYRVariant::kInt:
      if (value.GetType() == KYRVariant::kString) {
        double d = 0;
        if (!kyrTextToDouble(value.GetAsStringPtr(), d)) return false;
      }
      out = KYRVariant(value.GetAsInt());
      return true;
    case KYRVariant::kInt64:
      out = KYRVariant(value.GetType() == KYRVariant::kDouble ? int64_t(value.GetBits64()) : value.GetAsInt64());
      return true;
    case KYRVariant::kDouble: {
      if (value.GetType() == KYRVariant::kString) {
        double d = 0;
        if (!kyrTextToDouble(value.GetAsStringPtr(), d)) return false;
      }
      const double d = value.GetAsDouble();
      if (!std::isfinite(d)) return false;
      out = KYRVariant(d);
      return true;
    }
    case KYRVariant::kBool:
      out = KYRVariant(value.GetAsBool());
      return true;
    case KYRVariant::kString:
      out = KYRVariant(value.GetAsString());
      return true;
    default:
      if (value.GetType() != like.GetType()) return false;
      out = value;
      return true;
  }
}

const std::optional<KYRVariant>& KyDefParamManagerImpl::userValue(const Param& param) {
  const int32_t id = param.info.id;
  if (auto it = m_user.find(id); it != m_user.end()) return it->second;
  std::optional<KYRVariant> found;
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (store && store->SelectSection(kSection) == S_OK) {
    const std::wstring name = nameOf(id);
    const KYRVariant& like = param.info.defaultValue;
    switch (like.GetType()) {
      case KYRVariant::kInt:
      case KYRVariant::kBool: {
        uint32_t n = 0;
        if (store->ReadNumber(name.c_str(), n) == S_OK)
          found = like.GetType() == KYRVariant::kBool ? KYRVariant(n != 0) : KYRVariant(int32_t(n));
        break;
      }
      case KYRVariant::kInt64: {
        int64_t n = 0;
        if (store->ReadInt64(name.c_str(), n) == S_OK) found = KYRVariant(n);
        break;
      }
      case KYRVariant::kDouble: {
        double d = 0;
        if (store->ReadReal(name.c_str(), d) == S_OK && std::isfinite(d)) found = KYRVariant(d);
        break;
      }
      case KYRVariant::kString: {
        KyrStringW s;
        if (store->ReadString(name.c_str(), s) == S_OK) found = KYRVariant(s);
        break;
      }
      case KYRVariant::kStringArray: {
        std::vector<std::wstring> items;
        if (store->ReadStringArray(name.c_str(), items) == S_OK) {
          KYRVariant array;
          array.SetArrayType(KYRVariant::kStringArray);
          for (const std::wstring& item : items) array.Add(KYRVariant(item.c_str()));
          found = array;
        }
        break;
      }
      default:
        break;
    }
  }
  if (store) store->Release();
  return m_user[id] = found;
}

HRESULT KyDefParamManagerImpl::getValue(const KyParamRef& key, KYR_STANDARD /*standard*/, KYRVariant& value) {
  auto it = m_params.find(key.id);
  if (it == m_params.end()) {
    KYR_TRACE_W(E_INVALIDARG, (L"default parameter " + nameOf(key.id) + L" is not registered").c_str());
    return E_INVALIDARG;
  }
  const std::optional<KYRVariant>& user = userValue(it->second);
  value = user ? *user : it->second.info.defaultValue;
  return S_OK;
}

HRESULT KyDefParamManagerImpl::setValue(const KyParamRef& key, const KYRVariant& value, KYR_STANDARD /*standard*/) {
  auto it = m_params.find(key.id);
  if (it == m_params.end()) {
    KYR_TRACE_W(E_INVALIDARG, (L"default parameter " + nameOf(key.id) + L" is not registered").c_str());
    return E_INVALIDARG;
  }
  KYRVariant converted;
  RETERRIF(!convertToKind(value, it->second.info.defaultValue, converted), E_INVALIDARG);
  IKyrSettingsStore* store = kyrGetSettingsStore();
  RETERRIF(!store, E_OUTOFMEMORY);
  HRESULT hr = store->SelectSection(kSection);
  const std::wstring name = nameOf(key.id);
  if (SUCCEEDED(hr)) {
    switch (converted.GetType()) {
      case KYRVariant::kInt:
        hr = store->WriteNumber(name.c_str(), uint32_t(converted.GetAsInt()));
        break;
      case KYRVariant::kBool:
        hr = store->WriteNumber(name.c_str(), converted.GetAsBool() ? 1u : 0u);
        break;
      case KYRVariant::kInt64:
        hr = store->WriteInt64(name.c_str(), converted.GetAsInt64());
        break;
      case KYRVariant::kDouble:
        hr = store->WriteReal(name.c_str(), converted.GetAsDouble());
        break;
      case KYRVariant::kString:
        hr = store->WriteString(name.c_str(), converted.GetAsStringPtr());
        break;
      case KYRVariant::kStringArray: {
        std::vector<std::wstring> items;
        const KyrStringArray& array = converted.GetStringArray();
        for (int32_t i = 0; i < array.GetSize(); ++i) items.emplace_back(array[i].c_str());
        hr = store->WriteStringArray(name.c_str(), items);
        break;
      }
      default:
        hr = E_INVALIDARG;  // kept for the session only
        break;
    }
  }
  store->Release();
  // The session keeps the value even when the settings could not take it; the failure is reported.
  m_user[key.id] = converted;
  KyJournal::instance().record(kService, L"set " + name + L" = " + std::wstring(converted.GetAsString().c_str()));
  if (gpKyContext) gpKyContext->fireDefaultParamChanged(this, &key, &converted);
  RETERRIF(FAILED(hr), hr);
  return S_OK;
}

HRESULT KyDefParamManagerImpl::resetValue(const KyParamRef& key, KYR_STANDARD /*standard*/) {
  auto it = m_params.find(key.id);
  RETERRIF(it == m_params.end(), E_INVALIDARG);
  IKyrSettingsStore* store = kyrGetSettingsStore();
  if (store && store->SelectSection(kSection) == S_OK) store->DeleteValue(nameOf(key.id).c_str());
  if (store) store->Release();
  m_user[key.id] = std::nullopt;
  const KYRVariant value = it->second.info.defaultValue;
  if (gpKyContext) gpKyContext->fireDefaultParamChanged(this, &key, &value);
  return S_OK;
}

HRESULT KyDefParamManagerImpl::setLabel(int32_t id, const wchar_t* letter, int32_t which) {
  auto it = m_params.find(id);
  RETERRIF(it == m_params.end(), E_INVALIDARG);
  it->second.info.letter = letter ? letter : L"";
  it->second.info.labelGroup = which;
  return S_OK;
}

HRESULT KyDefParamManagerImpl::openDialog(void* /*window*/, const wchar_t* groupKey) {
  KyJournal::instance().record(kService, std::wstring(L"OpenParamDialog ") + (groupKey ? groupKey : L""));
  return S_OK;
}

void KyDefParamManagerImpl::withdrawModule(HMODULE module) {
  if (!module) return;
  for (auto it = m_params.begin(); it != m_params.end();) {
    if (it->second.info.module != module) {
      ++it;
      continue;
    }
    if (it->second.preseeded) {
      it->second.info = *it->second.preseeded;
      it->second.preseeded.reset();
      ++it;
      continue;
    }
    m_paramOrder.erase(std::remove(m_paramOrder.begin(), m_paramOrder.end(), it->first), m_paramOrder.end());
    it = m_params.erase(it);
  }
  for (auto it = m_groups.begin(); it != m_groups.end();) {
    if (it->second.module != module) {
      ++it;
      continue;
    }
    m_groupOrder.erase(std::remove(m_groupOrder.begin(), m_groupOrder.end(), it->first), m_groupOrder.end());
    it = m_groups.erase(it);
  }
}

// ---- the global manager and the getters ----

IKyDefParamManager* kyrDefaultParamManager() {
  static KyDefParamManagerImpl manager;
  return &manager;
}

IKyDefParamManager* gpKyDefParamManager = kyrDefaultParamManager();

// A module's unload withdraws its parameters with the rest of its registrations.
[[maybe_unused]] static const bool g_withdrawHooked = [] {
  kyrContextAddWithdrawHook([](HMODULE module) {
    if (gpKyDefParamManager) gpKyDefParamManager->withdrawModule(module);
  });
  return true;
}();

void kyrDefParamReloadUserValues() { static_cast<KyDefParamManagerImpl*>(kyrDefaultParamManager())->reloadUserValues(); }
