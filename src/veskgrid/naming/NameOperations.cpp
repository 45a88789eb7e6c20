// Operations on whole axis names: the c index, compound names, stepping, checking, converting.
#include "kytyp/IKyStyleManager.h"
#include "naming/NamingRangeCache.h"
#include "kyrcore/kyrtrace.h"

namespace {
// Recognition order of the naming types.
constexpr int32_t kTypeOrder[] = {chunk_naming_type_digits, chunk_naming_type_letters, chunk_naming_type_unknown};
// Passes of a name conversion at most.
constexpr int kMaxConvertSteps = 100000;
}  // namespace

bool NamingRangeCache::hasCIndex(const KyrStringW& name) {
  return !name.IsEmpty() && name.c_str()[name.GetLength() - 1] == kCIndex;
}

bool NamingRangeCache::removeCIndex(KyrStringW& name) {
  if (!hasCIndex(name)) return false;
  name = KyrStringW(name.c_str(), name.GetLength() - 1);
  return true;
}

bool NamingRangeCache::addCIndex(KyrStringW& name) {
  if (hasCIndex(name)) return false;
  name = KyrStringW(name.str() + kCIndex);
  return true;
}

void NamingRangeCache::splitName(const KyrStringW& name, KyrStringWList& parts) {
  parts.RemoveAll();
  const std::wstring s = name.str();
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find(L'/', start);
    if (end == std::wstring::npos) end = s.size();
    if (end > start) parts.Add(KyrStringW(s.substr(start, end - start)));
    start = end + 1;
  }
}

KyrStringW NamingRangeCache::joinName(const KyrStringWList& parts) {
  std::wstring s;
  for (const KyrStringW& p : parts) s += p.str() + L"/";
  while (!s.empty() && s.back() == L'/') s.pop_back();
  return KyrStringW(s);
}

void NamingRangeCache::stepInAnyRange(KyrStringW& name, bool backward) {
  const bool hadCIndex = removeCIndex(name);
  bool stepped = false;
  for (int32_t type : kTypeOrder) {
    for (const KyrStringW& id : rangeIds(type)) {
      INamingRange* range = getRange(type, id);
      if (!range->contains(name)) continue;
      range->step(name, backward);
      stepped = true;
      break;
    }
    if (stepped) break;
  }
  if (!stepped && !backward) name = KyrStringW(name.str() + getRange(chunk_naming_type_digits, KyrStringW())->firstName().str());
  if (hadCIndex) addCIndex(name);
}

bool NamingRangeCache::isValidName(const KyrStringW& name, int32_t namingType, const KyrStringW& rangeId) {
  KyrStringWList parts;
  splitName(name, parts);
  if (parts.IsEmpty() || parts.GetCount() > 2) return false;
  KyrStringW main = parts[0];
  removeCIndex(main);
  if (!getRange(namingType, rangeId)->isValid(main)) return false;
  if (parts.GetCount() < 2) return true;
  KyrStringW index = parts[1];
  removeCIndex(index);
  return getRange(chunk_naming_type_digits, KyrStringW())->isValid(index);
}

void NamingRangeCache::findRangeOf(const KyrStringW& name, int32_t& namingType, KyrStringW& rangeId) {
  for (int32_t type : kTypeOrder)
    for (const KyrStringW& id : rangeIds(type))
      if (isValidName(name, type, id)) {
        namingType = type;
        rangeId = id;
        return;
      }
  namingType = chunk_naming_type_unknown;
  rangeId.Empty();
}

void NamingRangeCache::convertName(const KyrStringW& name, KyrStringW& out, int32_t namingType, const KyrStringW& rangeId) {
  out.Empty();
  if (name.IsEmpty()) return;
  KyrStringWList strTokens;
  splitName(name, strTokens);
  if (!KYR_ASSERT(strTokens.GetCount() > 0)) return;
  int32_t sourceType = chunk_naming_type_unknown;
  KyrStringW sourceId;
  findRangeOf(name, sourceType, sourceId);
  INamingRange* source = getRange(sourceType, sourceId);
  INamingRange* target = getRange(namingType, rangeId);
  const bool hadCIndex = removeCIndex(strTokens[0]);
  KyrStringW copy = strTokens[0];
  source->step(copy, true);
  KyrStringW targetName = target->firstName();
  int iSafeCounter = 0;
  while (!copy.IsEmpty() && iSafeCounter < kMaxConvertSteps) {
    source->step(copy, true);
    target->step(targetName, false);
    ++iSafeCounter;
  }
  KYR_ASSERT(iSafeCounter < 100000);
  strTokens[0] = targetName;
  if (hadCIndex) addCIndex(strTokens[0]);
  out = joinName(strTokens);
}

bool NamingRangeCache::stepName(KyrStringW& name, bool backward) {
  KyrStringWList parts;
  splitName(name, parts);
  if (parts.IsEmpty()) {
    stepInAnyRange(name, backward);
    return true;
  }
  KyrStringW& last = parts[parts.GetCount() - 1];
  stepInAnyRange(last, backward);
  if (last.IsEmpty()) parts.RemoveAt(parts.GetCount() - 1);
  name = joinName(parts);
  return true;
}

namespace {
KyrStringW plainText(const KyrStringW& source) {
  return gpKyStyleManager ? gpKyStyleManager->toPlainText(source.c_str()) : source;
}
}  // namespace

bool NamingRangeCache::nextName(const KyrStringW& source, KyrStringW& out) {
  out = plainText(source);
  return stepName(out, false);
}

bool NamingRangeCache::previousName(const KyrStringW& source, KyrStringW& out) {
  out = plainText(source);
  return stepName(out, true);
}
