// The item kinds of the product structure: the code an item keeps and the name its record stores.
#pragma once

#include "kyrrt/KyrStringW.h"

namespace Dererazavizire {
enum RFItemType : int32_t {
  kItemPart = 0,
  kItemPartRod = 1,
  kItemPartMR = 2,
  kItemProduct = 3,
  kItemBlock = 4,
  kItemElement = 5,
  kItemVariant = 6,
  kItemConstruction = 7,
  kItemGrid = 8,
  kItemMaterial = 9,
};
inline constexpr int32_t kItemTypeCount = 10;

enum RFMassKind : int32_t { kOverallMass = 0, kMetalMass = 1 };

// The stored name of a kind; empty for an unknown code.
KyrStringW GetItemTypeName(int32_t type);
// The kind of a stored name, compared exactly; false for an unknown name.
bool ItemTypeFromName(const wchar_t* name, int32_t& type);
}  // namespace Dererazavizire
