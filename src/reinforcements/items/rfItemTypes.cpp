#include "items/rfItemTypes.h"

#include <cwchar>

namespace Dererazavizire {
namespace {
constexpr const wchar_t* kNames[kItemTypeCount] = {L"Part",    L"PartRod", L"PartMR",  L"Product",      L"Block",
                                                   L"Element", L"Variant", L"Construction", L"Grid", L"Material"};
}

KyrStringW GetItemTypeName(int32_t type) {
  if (type < 0 || type >= kItemTypeCount) return KyrStringW();
  return KyrStringW(kNames[type]);
}

bool ItemTypeFromName(const wchar_t* name, int32_t& type) {
  if (!name) return false;
  for (int32_t i = 0; i < kItemTypeCount; ++i) {
    if (std::wcscmp(kNames[i], name) == 0) {
      type = i;
      return true;
    }
  }
  return false;
}
}  // namespace Dererazavizire
