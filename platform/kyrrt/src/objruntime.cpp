// The runtime half of the object base: counts, interface lists, weak shared data, live registry.
#include <dlfcn.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyrObjRuntime.h"

namespace {

struct IIDEntry {
  GUID iid;
  ptrdiff_t offset;
};
using IIDVector = std::vector<IIDEntry>;

IIDVector* entries(const KyrIIDList* list) { return list ? static_cast<IIDVector*>(list->m_pImpl) : nullptr; }

bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// What the registry knows of one live base part.
struct LiveObject {
  uintptr_t blockStart = 0;
  uintptr_t blockEnd = 0;
  std::vector<uintptr_t> addresses;
};

class LiveRegistry {
 public:
  void pending(uintptr_t start, size_t size) {
    std::lock_guard lock(m_mutex);
    m_pending[start] = start + size;
  }
  void dropped(uintptr_t start) {
    std::lock_guard lock(m_mutex);
    m_pending.erase(start);
  }
  void enter(uintptr_t part, size_t partSize) {
    std::lock_guard lock(m_mutex);
    LiveObject& rec = m_objects[part];
    if (!rec.addresses.empty() || rec.blockEnd) return;  // entered already (a base part entered twice)
    addAddress(rec, part);
    // A pending block that holds the part is the object's own: claim it. An object built inside
    // another live object finds its container's block claimed already and keeps its addresses only.
    auto it = m_pending.upper_bound(part);
    if (it != m_pending.begin()) {
      --it;
      if (part >= it->first && part + (partSize ? partSize : 1) <= it->second) {
        rec.blockStart = it->first;
        rec.blockEnd = it->second;
        m_blocks[it->first] = it->second;
        m_pending.erase(it);
      }
    }
  }
  void address(uintptr_t part, uintptr_t address) {
    std::lock_guard lock(m_mutex);
    auto it = m_objects.find(part);
    if (it == m_objects.end()) return;
    for (uintptr_t a : it->second.addresses)
      if (a == address) return;
    addAddress(it->second, address);
  }
  void leave(uintptr_t part) {
    std::lock_guard lock(m_mutex);
    auto it = m_objects.find(part);
    if (it == m_objects.end()) return;
    for (uintptr_t a : it->second.addresses) {
      auto e = m_exact.find(a);
      if (e != m_exact.end() && --e->second <= 0) m_exact.erase(e);
    }
    if (it->second.blockEnd) m_blocks.erase(it->second.blockStart);
    m_objects.erase(it);
  }
  bool live(uintptr_t p) {
    std::lock_guard lock(m_mutex);
    if (m_exact.count(p)) return true;
    auto it = m_blocks.upper_bound(p);
    if (it == m_blocks.begin()) return false;
    --it;
    return p >= it->first && p < it->second;
  }
  int64_t count() {
    std::lock_guard lock(m_mutex);
    return int64_t(m_objects.size());
  }

 private:
  void addAddress(LiveObject& rec, uintptr_t a) {
    rec.addresses.push_back(a);
    ++m_exact[a];
  }

  std::mutex m_mutex;
  std::map<uintptr_t, uintptr_t> m_pending;  // start -> end, made but not yet constructed
  std::map<uintptr_t, uintptr_t> m_blocks;   // start -> end, claimed by a live object
  std::unordered_map<uintptr_t, int> m_exact;
  std::unordered_map<uintptr_t, LiveObject> m_objects;
};

// Never destroyed: objects with static storage may leave the registry after this library's
// static data is gone.
LiveRegistry& registry() {
  static LiveRegistry* s_registry = new LiveRegistry();
  return *s_registry;
}

}  // namespace

extern "C" {

LONG kyrObjAddRef(LONG* count) {
  if (!count) return 0;
  if (*count <= 0) return *count;
  return ++*count;
}

LONG kyrObjRelease(LONG* count) {
  if (!count) return 0;
  if (*count <= 0) return *count;
  return --*count;
}

void kyrIIDListInit(KyrIIDList* list) {
  if (list) list->m_pImpl = new IIDVector();
}

void kyrIIDListCopy(KyrIIDList* dst, const KyrIIDList* src) {
  IIDVector* to = entries(dst);
  const IIDVector* from = entries(src);
  if (!to || to == from) return;
  if (from)
    *to = *from;
  else
    to->clear();
}

void kyrIIDListDestroy(KyrIIDList* list) {
  if (!list) return;
  delete entries(list);
  list->m_pImpl = nullptr;
}

void kyrIIDListRegister(KyrIIDList* list, const GUID* iid, ptrdiff_t offset) {
  IIDVector* v = entries(list);
  if (!v || !iid) return;
  for (IIDEntry& e : *v) {
    if (sameGuid(e.iid, *iid)) {
      e.offset = offset;
      return;
    }
  }
  v->push_back({*iid, offset});
}

bool kyrIIDListRemove(KyrIIDList* list, const GUID* iid) {
  IIDVector* v = entries(list);
  if (!v || !iid) return false;
  for (auto it = v->begin(); it != v->end(); ++it) {
    if (sameGuid(it->iid, *iid)) {
      v->erase(it);
      return true;
    }
  }
  return false;
}

int32_t kyrIIDListCount(const KyrIIDList* list) {
  const IIDVector* v = entries(list);
  return v ? int32_t(v->size()) : 0;
}

bool kyrIIDListAt(const KyrIIDList* list, int32_t index, GUID* iid, ptrdiff_t* offset) {
  const IIDVector* v = entries(list);
  if (!v || index < 0 || size_t(index) >= v->size()) return false;
  if (iid) *iid = (*v)[size_t(index)].iid;
  if (offset) *offset = (*v)[size_t(index)].offset;
  return true;
}

bool kyrIIDListFind(const KyrIIDList* list, const GUID* iid, ptrdiff_t* offset) {
  const IIDVector* v = entries(list);
  if (!v || !iid) return false;
  for (const IIDEntry& e : *v) {
    if (sameGuid(e.iid, *iid)) {
      if (offset) *offset = e.offset;
      return true;
    }
  }
  return false;
}

void kyrLiveBlockPending(const void* block, size_t size) {
  if (block && size) registry().pending(reinterpret_cast<uintptr_t>(block), size);
}
void kyrLiveBlockDropped(const void* block) {
  if (block) registry().dropped(reinterpret_cast<uintptr_t>(block));
}
void kyrLiveObjectEnter(const void* part, size_t partSize) {
  if (part) registry().enter(reinterpret_cast<uintptr_t>(part), partSize);
}
void kyrLiveObjectAddress(const void* part, const void* address) {
  if (part && address) registry().address(reinterpret_cast<uintptr_t>(part), reinterpret_cast<uintptr_t>(address));
}
void kyrLiveObjectLeave(const void* part) {
  if (part) registry().leave(reinterpret_cast<uintptr_t>(part));
}
bool kyrIsLiveObject(const void* p) { return p && registry().live(reinterpret_cast<uintptr_t>(p)); }
int64_t kyrLiveObjectCount() { return registry().count(); }

HMODULE kyrModuleToken(int which) {
  if (which != 0) return nullptr;
  Dl_info info{};
  if (!dladdr(__builtin_return_address(0), &info)) return nullptr;
  return info.dli_fbase;
}

bool kyrDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 10, "TracerPid:") == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  }
  return false;
}

void kyrBreakIfDebugged() {
  if (kyrDebuggerAttached()) std::raise(SIGTRAP);
}

}  // extern "C"

KyWeakPtrSharedData::KyWeakPtrSharedData(int flags) : m_nFlags(flags), m_bAlive(1) {}
KyWeakPtrSharedData::~KyWeakPtrSharedData() { m_bAlive = 0; }
bool KyWeakPtrSharedData::IsAlive() const { return m_bAlive != 0; }
void KyWeakPtrSharedData::SetDead() { m_bAlive = 0; }
