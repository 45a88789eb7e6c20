// Keyword lists of the entity monitor: both formats, and matching typed text to a keyword.
#include "kyrnctl/IEntityMonitor.h"
#include "kyrrt/KyrText.h"

namespace {
std::vector<std::wstring> split(const std::wstring& s, wchar_t sep) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
    if (at == std::wstring::npos) return parts;
    start = at + 1;
  }
}

bool parseInt(const std::wstring& s, int* value) {
  if (s.empty() || s.size() > 11) return false;
  size_t i = s[0] == L'-' ? 1 : 0;
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < L'0' || s[i] > L'9') return false;
    v = v * 10 + (s[i] - L'0');
  }
  if (s[0] == L'-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *value = int(v);
  return true;
}

// The exact match, else the only entry the text is a prefix of; null for none or several.
template <class Get>
const KyKeyword* matchBy(const std::vector<KyKeyword>& list, const std::wstring& typed, Get field) {
  const KyKeyword* prefixed = nullptr;
  int prefixes = 0;
  for (const KyKeyword& k : list) {
    const std::wstring name = kyrFoldCase(field(k));
    if (name.empty()) continue;
    if (name == typed) return &k;
    if (name.compare(0, typed.size(), typed) == 0) {
      prefixed = &k;
      ++prefixes;
    }
  }
  return prefixes == 1 ? prefixed : nullptr;
}
}  // namespace

void KyKeywordList::clear() {
  m_format = 0;
  m_default = -1;
  m_keywords.clear();
}

bool KyKeywordList::parse(const wchar_t* text) {
  clear();
  if (!text) return true;
  std::wstring s = text;
  if (!s.empty() && s.back() == L'\n') s.pop_back();
  const std::vector<std::wstring> parts = split(s, L';');
  int format = 0, def = -1;
  if (parts.size() < 2 || !parseInt(parts[0], &format) || (format != 1 && format != 2) || !parseInt(parts[1], &def))
    return false;
  // Format A carries a third header number (a preselected id or a flag), kept as data only.
  size_t first = format == 2 ? 3 : 2;
  if (format == 2 && parts.size() >= 3 && !parts[2].empty() && parts[2].find(L'/') != std::wstring::npos) first = 2;
  std::vector<KyKeyword> list;
  for (size_t i = first; i < parts.size(); ++i) {
    std::wstring entry = parts[i];
    if (!entry.empty() && entry.back() == L'\n') entry.pop_back();
    if (entry.empty()) continue;
    const std::vector<std::wstring> fields = split(entry, format == 2 ? L'/' : L'\n');
    KyKeyword k;
    if (fields.size() < 2 || !parseInt(fields[0], &k.id)) return false;
    k.caption = fields[1];
    k.key = fields.size() >= 3 ? fields[2] : fields[1];
    if (k.key.empty()) k.key = k.caption;
    list.push_back(std::move(k));
  }
  m_format = format;
  m_default = def;
  m_keywords = std::move(list);
  return true;
}

const KyKeyword* KyKeywordList::find(int id) const {
  for (const KyKeyword& k : m_keywords)
    if (k.id == id) return &k;
  return nullptr;
}

const KyKeyword* KyKeywordList::match(const wchar_t* typedText) const {
  if (!typedText || !*typedText) return nullptr;
  const std::wstring typed = kyrFoldCase(typedText);
  if (const KyKeyword* k = matchBy(m_keywords, typed, [](const KyKeyword& x) -> const std::wstring& { return x.key; }))
    return k;
  return matchBy(m_keywords, typed, [](const KyKeyword& x) -> const std::wstring& { return x.caption; });
}

std::wstring KyKeywordList::promptSuffix() const {
  if (m_keywords.empty()) return {};
  std::wstring s = L" [";
  for (size_t i = 0; i < m_keywords.size(); ++i) s += (i ? L"/" : L"") + m_keywords[i].caption;
  return s + L"]";
}
