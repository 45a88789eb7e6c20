// The query recursion list, one per thread (queries never cross threads).
#include <cstring>
#include <iterator>
#include <vector>

#include "kytyp/KyQIRecursion.h"

namespace {
struct Entry {
  const void* part;
  GUID iid;
  const void* key;
  bool matches(const void* p, REFIID i, const void* k) const {
    return part == p && key == k && std::memcmp(&iid, &i, sizeof(GUID)) == 0;
  }
};
thread_local std::vector<Entry> t_list;
}  // namespace

extern "C" {
bool _QI_RCL_contains(const void* part, REFIID iid, const void* key) {
  for (const Entry& e : t_list)
    if (e.matches(part, iid, key)) return true;
  return false;
}

void _QI_RCL_add(const void* part, REFIID iid, const void* key) { t_list.push_back({part, iid, key}); }

void _QI_RCL_remove(const void* part, REFIID iid, const void* key) {
  for (auto it = t_list.rbegin(); it != t_list.rend(); ++it) {
    if (it->matches(part, iid, key)) {
      t_list.erase(std::next(it).base());
      return;
    }
  }
}
}
