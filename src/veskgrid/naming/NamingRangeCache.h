// The module's one cache of naming ranges, by naming type and range id, and the operations on
// whole axis names (the c index, compound names, stepping, checking and converting names).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "naming/INamingRange.h"
#include "kyrcore/kyrarray.h"

enum chunk_naming_type : int32_t {
  chunk_naming_type_unknown = 0,
  chunk_naming_type_digits = 1,
  chunk_naming_type_letters = 2,
  chunk_naming_type_digits_or_letters = 3,
  chunk_naming_type_any = 4,
};

typedef KyrArray<KyrStringW, const KyrStringW&> KyrStringWList;

class NamingRangeCache {
 public:
  // The c index: a trailing Cyrillic small letter es.
  static constexpr wchar_t kCIndex = L'\u0441';

  static NamingRangeCache& instance();
  static void destroyInstance();

  // Never null; the cache owns the range until it is destroyed.
  INamingRange* getRange(int32_t namingType, const KyrStringW& rangeId);
  KyrStringW defaultRangeId(int32_t namingType);
  std::vector<KyrStringW> rangeIds(int32_t namingType);
  std::vector<KyrStringW> availableRangeIds(int32_t namingType, const KyrStringW& rangeId);

  // ---- whole names ----
  static bool hasCIndex(const KyrStringW& name);
  static bool removeCIndex(KyrStringW& name);
  static bool addCIndex(KyrStringW& name);
  // Parts between "/"; empty parts are dropped, as the runtime's tokenizer does.
  static void splitName(const KyrStringW& name, KyrStringWList& parts);
  static KyrStringW joinName(const KyrStringWList& parts);
  void stepInAnyRange(KyrStringW& name, bool backward);
  bool isValidName(const KyrStringW& name, int32_t namingType, const KyrStringW& rangeId);
  void findRangeOf(const KyrStringW& name, int32_t& namingType, KyrStringW& rangeId);
  void convertName(const KyrStringW& name, KyrStringW& out, int32_t namingType, const KyrStringW& rangeId);
  // Steps the last "/" part of a compound name, dropping it when it became empty.
  bool stepName(KyrStringW& name, bool backward);
  // The next or previous name of the plain text of a (possibly formatted) name.
  bool nextName(const KyrStringW& source, KyrStringW& out);
  bool previousName(const KyrStringW& source, KyrStringW& out);
  // Hooks the axes and dialogs call on names they store or accept; names stay as they are.
  static bool normalizeName(KyrStringW&) { return true; }
  static bool registerName(const KyrStringW&) { return true; }

  // Names other parts of the system use.
  bool getNextName(const KyrStringW& source, KyrStringW& out) { return nextName(source, out); }
  bool getPrevName(const KyrStringW& source, KyrStringW& out) { return previousName(source, out); }
  bool isOfType(const KyrStringW& name, int32_t namingType, const KyrStringW& rangeId) {
    return isValidName(name, namingType, rangeId);
  }

 private:
  struct Entry {
    std::wstring id;
    std::unique_ptr<INamingRange> range;
  };
  struct TypeRanges {
    int32_t type;
    std::vector<Entry> entries;  // in creation order
  };
  TypeRanges& rangesOf(int32_t namingType);
  const std::vector<std::wstring>& letterRangeIds();

  std::vector<TypeRanges> m_ranges;
  // Read once from the settings; the module's shutdown deletes the cache, so they serve as long
  // as the module is loaded.
  std::optional<std::wstring> m_defaultLetterRangeId;
  std::optional<std::vector<std::wstring>> m_letterRangeIds;
};
