// The settings store over the user's settings file.
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "kyrrt/KyrProfile.h"
#include "kyrrt/KyrSettingsStore.h"

namespace {
const wchar_t kRoot[] = L"General";

KyrProfile& profile() {
  static std::unique_ptr<KyrProfile> p;
  if (!p || p->path() != kyr::settingsFile("settings.ini")) {
    p = std::make_unique<KyrProfile>(kyr::settingsFile("settings.ini"));
    p->load();
  }
  return *p;
}

std::wstring escape(const std::wstring& s, bool array) {
  std::wstring out;
  for (wchar_t c : s) {
    if (c == L'\\') out += L"\\\\";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\r') out += L"\\r";
    else if (array && c == L'|') out += L"\\|";
    else out += c;
  }
  return out;
}

// Splits at unescaped separators when array, unescaping as it goes.
std::vector<std::wstring> unescape(const std::wstring& s, bool array) {
  std::vector<std::wstring> items(1);
  for (size_t i = 0; i < s.size(); ++i) {
    const wchar_t c = s[i];
    if (c == L'\\' && i + 1 < s.size()) {
      const wchar_t n = s[++i];
      items.back() += n == L'n' ? L'\n' : n == L'r' ? L'\r' : n;
    } else if (array && c == L'|') {
      items.emplace_back();
    } else {
      items.back() += c;
    }
  }
  return items;
}

bool validPath(const wchar_t* path) {
  if (!path || !*path) return false;
  for (const wchar_t* p = path; *p; ++p)
    if (*p == L'[' || *p == L']' || *p == L'\n' || *p == L'\r') return false;
  return true;
}
bool validName(const wchar_t* name) {
  if (!name || !*name) return false;
  for (const wchar_t* p = name; *p; ++p)
    if (*p == L'=' || *p == L'\n' || *p == L'\r' || *p == L'[') return false;
  return true;
}

class SettingsStore final : public IKyrSettingsStore {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0) delete this;
    return n;
  }

  HRESULT SelectSection(const wchar_t* path) override {
    if (!validPath(path)) return E_INVALIDARG;
    m_section = path;
    return S_OK;
  }
  HRESULT WriteString(const wchar_t* name, const wchar_t* value) override { return put(name, L"s:" + escape(value ? value : L"", false)); }
  HRESULT WriteReal(const wchar_t* name, double value) override {
    if (!std::isfinite(value)) return E_INVALIDARG;
    wchar_t buf[64];
    std::swprintf(buf, 64, L"r:%.17g", value);
    return put(name, buf);
  }
  HRESULT WriteNumber(const wchar_t* name, uint32_t value) override { return put(name, L"n:" + std::to_wstring(value)); }
  HRESULT WriteStringObject(const wchar_t* name, const KyrStringW& value) override { return WriteString(name, value.c_str()); }
  HRESULT ReadReal(const wchar_t* name, double& value) override {
    std::wstring text;
    if (!get(name, L'r', text)) return E_FAIL;
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    if (text.empty() || *end || !std::isfinite(v)) return E_FAIL;
    value = v;
    return S_OK;
  }
  HRESULT ReadNumber(const wchar_t* name, uint32_t& value) override {
    int64_t v = 0;
    if (!getInteger(name, L'n', v) || v < 0 || v > 0xFFFFFFFFLL) return E_FAIL;
    value = uint32_t(v);
    return S_OK;
  }
  HRESULT ReadString(const wchar_t* name, KyrStringW& value) override {
    std::wstring text;
    if (!get(name, L's', text)) return E_FAIL;
    value = unescape(text, false).front().c_str();
    return S_OK;
  }
  HRESULT WriteStringArray(const wchar_t* name, const std::vector<std::wstring>& values) override {
    std::wstring text = L"a:" + std::to_wstring(values.size()) + L"|";
    for (size_t i = 0; i < values.size(); ++i) text += (i ? L"|" : L"") + escape(values[i], true);
    return put(name, text);
  }
  HRESULT ReadStringArray(const wchar_t* name, std::vector<std::wstring>& values) override {
    std::wstring text;
    if (!get(name, L'a', text)) return E_FAIL;
    // The count in front tells an empty array from an array of one empty text.
    const size_t bar = text.find(L'|');
    if (bar == std::wstring::npos) return E_FAIL;
    const long count = std::wcstol(text.substr(0, bar).c_str(), nullptr, 10);
    std::vector<std::wstring> items = count == 0 ? std::vector<std::wstring>() : unescape(text.substr(bar + 1), true);
    if (long(items.size()) != count) return E_FAIL;
    values = std::move(items);
    return S_OK;
  }
  HRESULT WriteInt64(const wchar_t* name, int64_t value) override { return put(name, L"i:" + std::to_wstring(value)); }
  HRESULT ReadInt64(const wchar_t* name, int64_t& value) override { return getInteger(name, L'i', value) ? S_OK : E_FAIL; }
  HRESULT DeleteValue(const wchar_t* name) override {
    if (!validName(name)) return E_INVALIDARG;
    if (!profile().hasKey(section(), name)) return S_FALSE;
    profile().removeKey(section(), name);
    return profile().save();
  }
  HRESULT OpenHistory(const wchar_t* sec, const wchar_t* key, int capacity, int mode) override {
    if (!validPath(sec) || !validName(key) || capacity <= 0) return E_INVALIDARG;
    m_histSection = sec;
    m_histKey = key;
    m_histCapacity = capacity;
    m_histMode = mode;
    return S_OK;
  }
  HRESULT AddToHistory(const wchar_t* text) override {
    if (m_histKey.empty() || !text) return E_FAIL;
    std::vector<std::wstring> items = GetHistory();
    std::erase(items, std::wstring(text));
    items.insert(items.begin(), text);
    if (int(items.size()) > m_histCapacity) items.resize(size_t(m_histCapacity));
    const std::wstring keep = m_section;
    m_section = m_histSection;
    const HRESULT hr = WriteStringArray(m_histKey.c_str(), items);
    m_section = keep;
    return hr;
  }
  std::vector<std::wstring> GetHistory() override {
    std::vector<std::wstring> items;
    if (m_histKey.empty()) return items;
    const std::wstring keep = m_section;
    m_section = m_histSection;
    ReadStringArray(m_histKey.c_str(), items);
    m_section = keep;
    return items;
  }
  KyrStringW GetSelectedSection() override { return KyrStringW(section().c_str()); }

 private:
  std::wstring section() const { return m_section.empty() ? kRoot : m_section; }
  HRESULT put(const wchar_t* name, const std::wstring& text) {
    if (!validName(name)) return E_INVALIDARG;
    profile().setString(section(), name, text);
    return profile().save();
  }
  bool get(const wchar_t* name, wchar_t type, std::wstring& text) const {
    if (!validName(name) || !profile().hasKey(section(), name)) return false;
    const std::wstring raw = profile().getString(section(), name);
    if (raw.size() < 2 || raw[0] != type || raw[1] != L':') return false;
    text = raw.substr(2);
    return true;
  }
  bool getInteger(const wchar_t* name, wchar_t type, int64_t& value) const {
    std::wstring text;
    if (!get(name, type, text) || text.empty()) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long v = std::wcstoll(text.c_str(), &end, 10);
    if (*end || errno == ERANGE) return false;
    value = v;
    return true;
  }

  std::atomic<ULONG> m_refs{1};
  std::wstring m_section;
  std::wstring m_histSection, m_histKey;
  int m_histCapacity = 10;
  int m_histMode = 7;
};
}  // namespace

IKyrSettingsStore* kyrGetSettingsStore() { return new SettingsStore; }

void kyrResetSettingsStore() { profile().load(); }
