// The module's cache of naming ranges.
#include "naming/NamingRangeCache.h"

#include "naming/NamingRanges.h"
#include "naming/NamingSettings.h"
#include "kyrcore/kyrtrace.h"

namespace {
NamingRangeCache* g_cache = nullptr;
}  // namespace

NamingRangeCache& NamingRangeCache::instance() {
  if (!g_cache) g_cache = new NamingRangeCache();
  return *g_cache;
}

void NamingRangeCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

NamingRangeCache::TypeRanges& NamingRangeCache::rangesOf(int32_t namingType) {
  for (TypeRanges& t : m_ranges)
    if (t.type == namingType) return t;
  m_ranges.push_back(TypeRanges{namingType, {}});
  return m_ranges.back();
}

INamingRange* NamingRangeCache::getRange(int32_t namingType, const KyrStringW& rangeId) {
  const std::wstring key = rangeId.IsEmpty() ? defaultRangeId(namingType).str() : rangeId.str();
  TypeRanges& ranges = rangesOf(namingType);
  for (Entry& e : ranges.entries)
    if (e.id == key) return e.range.get();
  std::unique_ptr<INamingRange> made;
  if (namingType == chunk_naming_type_digits)
    made = std::make_unique<DigitNamingRange>();
  else if (namingType == chunk_naming_type_letters)
    made = std::make_unique<LetterNamingRange>(KyrStringW(key));
  else
    made = std::make_unique<EmptyNamingRange>();
  ranges.entries.push_back(Entry{key, std::move(made)});
  return ranges.entries.back().range.get();
}

KyrStringW NamingRangeCache::defaultRangeId(int32_t namingType) {
  if (namingType != chunk_naming_type_letters) return KyrStringW();
  if (!m_defaultLetterRangeId) {
    m_defaultLetterRangeId.emplace();
    [this] {
      IXMLDOMElementPtr pSettings = naming_settings::settings();
      RETERRIF3VOID(!pSettings, E_FAIL);
      IXMLDOMNodePtr pDefault;
      naming_settings::selectNode(pSettings, L"ConstructionAxes/LetterRanges/default", pDefault);
      RETWARNIF3VOID(!pDefault, KYR_NO_CODE);
      naming_settings::nodeText(pDefault, *m_defaultLetterRangeId);
    }();
  }
  return KyrStringW(*m_defaultLetterRangeId);
}

const std::vector<std::wstring>& NamingRangeCache::letterRangeIds() {
  if (!m_letterRangeIds) {
    m_letterRangeIds.emplace();
    [this] {
      IXMLDOMElementPtr pSettings = naming_settings::settings();
      RETERRIF3VOID(!pSettings, E_FAIL);
      naming_settings::letterRangeIds(pSettings, *m_letterRangeIds);
    }();
  }
  return *m_letterRangeIds;
}

std::vector<KyrStringW> NamingRangeCache::rangeIds(int32_t namingType) {
  std::vector<KyrStringW> ids{KyrStringW()};
  auto addOnce = [&ids](const std::wstring& id) {
    for (const KyrStringW& have : ids)
      if (have == id.c_str()) return;
    ids.emplace_back(id);
  };
  for (const Entry& e : rangesOf(namingType).entries) addOnce(e.id);
  if (namingType == chunk_naming_type_letters)
    for (const std::wstring& id : letterRangeIds()) addOnce(id);
  return ids;
}

std::vector<KyrStringW> NamingRangeCache::availableRangeIds(int32_t namingType, const KyrStringW& rangeId) {
  std::vector<KyrStringW> out;
  for (const KyrStringW& id : rangeIds(namingType))
    if (!id.IsEmpty()) out.push_back(id);
  const KyrStringW wanted = rangeId.IsEmpty() ? defaultRangeId(namingType) : rangeId;
  for (const KyrStringW& id : out)
    if (id == wanted) return out;
  out.push_back(wanted);
  return out;
}
