#include "bindings/PositionIds.h"

#include <cstring>

kyrWorkID MakeIntId(int32_t n) {
  GUID g{};
  g.Data1 = uint32_t(n);
  g.Data2 = 0xAAAA;
  g.Data3 = 0xAAAA;
  std::memset(g.Data4, 0xAA, sizeof(g.Data4));
  return kyrWorkID(g, -1);
}

int32_t IntFromId(const kyrWorkID& id) {
  const GUID& g = id.GetGUID();
  if (g.Data2 != 0xAAAA || g.Data3 != 0xAAAA) return -1;
  for (unsigned char b : g.Data4)
    if (b != 0xAA) return -1;
  return int32_t(g.Data1);
}
