// Plan handles of work ids: one table for the process, so a handle never changes its object.
#include <map>
#include <mutex>
#include <vector>

#include "qdcore/QDPlanStorage.h"

namespace {

struct HandleTable {
  std::mutex lock;
  std::map<kyrWorkID, int64_t> byId;
  std::vector<kyrWorkID> ids;  // handle h is ids[h - 1]
};

HandleTable& table() {
  static HandleTable* t = new HandleTable();  // outlives every static that may still ask
  return *t;
}

}  // namespace

int64_t GetHandleByID(const kyrWorkID& id) {
  if (id.IsNull()) return -1;
  HandleTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  const auto it = t.byId.find(id);
  if (it != t.byId.end()) return it->second;
  t.ids.push_back(kyrWorkID(id.m_guid));
  const int64_t h = int64_t(t.ids.size());
  t.byId.emplace(id, h);
  return h;
}

kyrWorkID GetIDByHandle(int64_t handle) {
  HandleTable& t = table();
  std::lock_guard<std::mutex> guard(t.lock);
  if (handle < 1 || uint64_t(handle) > t.ids.size()) return kyrWorkID();
  return t.ids[size_t(handle - 1)];
}
