#include "nodes/rfRegister.h"

#include <cwchar>

#include "items/rfItem.h"
#include "nodes/rfNodeTypes.h"

namespace Dererazavizire {
namespace NodeType {
int32_t RowOf(const wchar_t* nodeType) {
  if (!nodeType) return -1;
  for (int32_t i = 0; i < kCount; ++i)
    if (std::wcscmp(kAll[i], nodeType) == 0) return i;
  return -1;
}
}  // namespace NodeType
}  // namespace Dererazavizire

void rfRegister() {
  static bool done = false;
  if (done) return;
  done = true;
  using Dererazavizire::Register::RegisterNodeClass;
  // One row per node class, in the vocabulary's order; each class is added at its row as it lands.
  RegisterNodeClass<RFItem>();  // "Item"
}
