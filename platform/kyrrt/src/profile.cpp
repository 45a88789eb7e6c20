// INI files read and written the way the platform's profile calls behave.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kyrrt/KyrFiles.h"
#include "kyrrt/KyrProfile.h"
#include "kyrrt/KyrText.h"

namespace {
// Lines, names and values are trimmed of all white space, form feeds and vertical tabs too.
constexpr wchar_t kBlanks[] = L" \t\n\v\f\r";

bool sameName(const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) == 0; }
}  // namespace

HRESULT KyrProfile::load() {
  m_sections.clear();
  std::ifstream in(m_path, std::ios::binary);
  if (!in) return S_FALSE;
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return E_FAIL;
  std::string text = buffer.str();
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  std::istringstream lines(text);
  std::string raw;
  Section* current = nullptr;
  while (std::getline(lines, raw)) {
    const std::wstring line = kyrTrim(kyrUtf8ToWide(raw), kBlanks);
    if (line.empty() || line[0] == L';' || line[0] == L'#') continue;
    if (line[0] == L'[') {
      const size_t close = line.find(L']');
      const size_t length = close == std::wstring::npos ? std::wstring::npos : close - 1;
      const std::wstring name = kyrTrim(line.substr(1, length), kBlanks);
      current = findSection(name);
      if (!current) {
        m_sections.push_back({name, {}});
        current = &m_sections.back();
      }
      continue;
    }
    if (!current) continue;  // keys before any section are ignored, as by the profile API
    const size_t eq = line.find(L'=');
    const std::wstring key = kyrTrim(line.substr(0, eq), kBlanks);
    const std::wstring value = eq == std::wstring::npos ? std::wstring() : kyrTrim(line.substr(eq + 1), kBlanks);
    bool replaced = false;
    for (Entry& e : current->entries)
      if (sameName(e.key, key)) e.value = value, replaced = true;
    if (!replaced) current->entries.push_back({key, value});
  }
  return S_OK;
}

HRESULT KyrProfile::save() const {
  std::string out;
  for (const Section& s : m_sections) {
    out += "[" + kyrWideToUtf8(s.name) + "]\n";
    for (const Entry& e : s.entries) out += kyrWideToUtf8(e.key) + "=" + kyrWideToUtf8(e.value) + "\n";
    out += "\n";
  }
  // The settings folder and a profile's own folders are made on demand; the write itself makes none.
  const std::filesystem::path folder = std::filesystem::path(m_path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  return kyr::writeFileAtomically(m_path, out);
}

KyrProfile::Section* KyrProfile::findSection(const std::wstring& name) {
  for (Section& s : m_sections)
    if (sameName(s.name, name)) return &s;
  return nullptr;
}

const KyrProfile::Section* KyrProfile::findSection(const std::wstring& name) const {
  return const_cast<KyrProfile*>(this)->findSection(name);
}

bool KyrProfile::hasKey(const std::wstring& section, const std::wstring& key) const {
  const Section* s = findSection(section);
  if (!s) return false;
  for (const Entry& e : s->entries)
    if (sameName(e.key, key)) return true;
  return false;
}

std::wstring KyrProfile::getString(const std::wstring& section, const std::wstring& key, const std::wstring& def) const {
  const Section* s = findSection(section);
  if (!s) return def;
  for (const Entry& e : s->entries)
    if (sameName(e.key, key)) return e.value;
  return def;
}

int KyrProfile::getInt(const std::wstring& section, const std::wstring& key, int def) const {
  if (!hasKey(section, key)) return def;
  const std::wstring v = getString(section, key);
  size_t i = 0;
  bool negative = false;
  if (i < v.size() && (v[i] == L'-' || v[i] == L'+')) negative = v[i++] == L'-';
  if (i >= v.size() || !std::iswdigit(wint_t(v[i]))) return def;
  long long value = 0;
  while (i < v.size() && std::iswdigit(wint_t(v[i])) && value < 0x7FFFFFFFLL) value = value * 10 + (v[i++] - L'0');
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return int(negative ? -value : value);
}

void KyrProfile::setString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  Section* s = findSection(section);
  if (!s) {
    m_sections.push_back({section, {}});
    s = &m_sections.back();
  }
  for (Entry& e : s->entries)
    if (sameName(e.key, key)) {
      e.value = value;
      return;
    }
  s->entries.push_back({key, value});
}

void KyrProfile::setInt(const std::wstring& section, const std::wstring& key, int value) {
  setString(section, key, std::to_wstring(value));
}

void KyrProfile::removeKey(const std::wstring& section, const std::wstring& key) {
  Section* s = findSection(section);
  if (!s) return;
  std::erase_if(s->entries, [&](const Entry& e) { return sameName(e.key, key); });
}

void KyrProfile::removeSection(const std::wstring& section) {
  std::erase_if(m_sections, [&](const Section& s) { return sameName(s.name, section); });
}

std::vector<std::wstring> KyrProfile::sections() const {
  std::vector<std::wstring> r;
  for (const Section& s : m_sections) r.push_back(s.name);
  return r;
}

std::vector<std::wstring> KyrProfile::keys(const std::wstring& section) const {
  std::vector<std::wstring> r;
  if (const Section* s = findSection(section))
    for (const Entry& e : s->entries) r.push_back(e.key);
  return r;
}

// ---- the system API's profile calls ----

namespace {
std::string profilePath(LPCWSTR file) { return file ? kyrWideToUtf8(file) : kyr::settingsFile("win.ini"); }
}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size, LPCWSTR file) {
  if (!buffer || size == 0) return 0;
  KyrProfile profile(profilePath(file));
  profile.load();
  std::wstring value = def ? def : L"";
  if (section && key) value = profile.getString(section, key, value);
  const DWORD n = DWORD(std::min<size_t>(value.size(), size - 1));
  std::wmemcpy(buffer, value.data(), n);
  buffer[n] = 0;
  return n;
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file) {
  if (!section || !key) return UINT(def);
  KyrProfile profile(profilePath(file));
  profile.load();
  return UINT(profile.getInt(section, key, def));
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  if (!section) return FALSE;
  KyrProfile profile(profilePath(file));
  if (FAILED(profile.load())) return FALSE;
  if (!key)
    profile.removeSection(section);
  else if (!value)
    profile.removeKey(section, key);
  else
    profile.setString(section, key, value);
  return SUCCEEDED(profile.save()) ? TRUE : FALSE;
}
