// The entities' hand-over records. A record lives from the reader's hand-over to the caller's take,
// both on the reading thread; the lock keeps readers on other threads apart.
#include "kytyp/KyEntityHandOver.h"

#include <map>
#include <mutex>

namespace {
std::mutex g_lock;
std::map<IKyEntity*, IKyObject*>& records() {
  static std::map<IKyEntity*, IKyObject*> map;
  return map;
}
}  // namespace

HRESULT kyrHandOverEntity(IKyEntity* from, IKyObject* to) {
  if (!from || !to) return E_INVALIDARG;
  to->AddRef();
  std::lock_guard<std::mutex> hold(g_lock);
  IKyObject*& slot = records()[from];
  if (slot) slot->Release();
  slot = to;
  return S_OK;
}

IKyObject* kyrTakeHandOver(IKyEntity* from) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = records().find(from);
  if (it == records().end()) return nullptr;
  IKyObject* to = it->second;
  records().erase(it);
  return to;
}
