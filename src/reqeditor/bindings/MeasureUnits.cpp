#include "bindings/MeasureUnits.h"

#include <cwchar>
#include <cwctype>

#include "editor/ReqStrings.h"

namespace {
const MeasureUnit* table() {
  static const MeasureUnit units[5] = {
      {1440, 180, 720, 1440, 90, 32836, 0, ReqString(32836)},
      {568, 142, 284, 568, 142, 32833, 1, ReqString(32833)},
      {568, 142, 284, 568, 142, 32833, 1, ReqString(32833)},
      {20, 120, 720, 720, 100, 32834, 1, ReqString(32834)},
      {240, 240, 1440, 1440, 120, 32835, 1, ReqString(32835)},
  };
  return units;
}
int round(float f, int tpu) {
  const float v = f * float(tpu);
  return int(v >= 0 ? v + 0.5f : v - 0.5f);
}
bool sameNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}
}  // namespace

bool ParseMeasurement(const wchar_t* text, int& twips) {
  if (!text || !*text) return false;
  wchar_t* end = nullptr;
  const float f = std::wcstof(text, &end);
  if (end == text) return false;
  while (*end && std::iswspace(*end)) ++end;
  if (!*end) {
    twips = round(f, GetTPU());
    return true;
  }
  for (int i = 0; i < 4; ++i)
    if (sameNoCase(end, table()[i].abbrev)) {
      twips = round(f, table()[i].twipsPerUnit);
      return true;
    }
  return false;
}

int GetTPU(int index) { return index >= 0 && index < 5 ? table()[index].twipsPerUnit : GetTPU(); }
int GetTPU() { return table()[2].twipsPerUnit; }
const MeasureUnit& GetCurrentUnit() { return table()[2]; }
const std::wstring& GetAbbrev(int index) { return table()[index >= 0 && index < 5 ? index : 2].abbrev; }
const std::wstring& GetAbbrev() { return table()[2].abbrev; }
