// The runtime half of the object base: counts, interface lists, weak shared data, and the live
// registry, which answers from the object heap's block states for objects made there and from the
// registry of exact addresses for every other.
#include <dlfcn.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "IIDLists.h"
#include "LiveRegistry.h"
#include "ObjectHeap.h"
#include "kyrrt/KyrObjRuntime.h"

namespace {

using kyr::ObjectHeap;
namespace iids = kyr::iids;

// Objects that claimed a block of the object heap; the other registry counts its own.
std::atomic<int64_t> g_heapObjects{0};

const iids::List* listOf(const KyrIIDList* list) { return list ? static_cast<const iids::List*>(list->m_pImpl) : nullptr; }

uint16_t stateOf(const ObjectHeap::Block& b) { return std::atomic_ref(*b.state).load(std::memory_order_acquire); }
void setState(const ObjectHeap::Block& b, uint16_t state) { std::atomic_ref(*b.state).store(state, std::memory_order_release); }
// The state of a block claimed by part.
uint16_t claimedBy(const ObjectHeap::Block& b, uintptr_t part) { return uint16_t(ObjectHeap::kClaimed + (part - b.start)); }

// A part entering in a pending heap block that holds it claims the block; true when the part is the
// block's claimant (now or from before). False when the heap does not answer for the part: it is
// registered by its addresses instead.
bool heapEnter(uintptr_t part, size_t partSize) {
  ObjectHeap::Block b;
  if (!ObjectHeap::find(part, b)) return false;
  const uint16_t state = stateOf(b);
  if (state == claimedBy(b, part)) return true;  // entered already
  if (state != ObjectHeap::kPending || part + (partSize ? partSize : 1) > b.start + b.size) return false;
  setState(b, claimedBy(b, part));
  g_heapObjects.fetch_add(1, std::memory_order_relaxed);
  return true;
}

// True when part claimed a heap block: every address inside it is live with it. (An address outside
// its own block is no sub-object of it and is not kept.)
bool heapClaimant(uintptr_t part) {
  ObjectHeap::Block b;
  return ObjectHeap::find(part, b) && stateOf(b) == claimedBy(b, part);
}

bool heapLeave(uintptr_t part) {
  ObjectHeap::Block b;
  if (!ObjectHeap::find(part, b) || stateOf(b) != claimedBy(b, part)) return false;
  setState(b, ObjectHeap::kLeft);
  g_heapObjects.fetch_sub(1, std::memory_order_relaxed);
  return true;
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
  if (list) list->m_pImpl = const_cast<iids::List*>(iids::empty());
}

void kyrIIDListCopy(KyrIIDList* dst, const KyrIIDList* src) {
  const iids::List* to = listOf(dst);
  const iids::List* from = listOf(src);
  if (!to || to == from) return;
  iids::drop(to);
  dst->m_pImpl = const_cast<iids::List*>(from ? iids::copy(from) : iids::empty());
}

void kyrIIDListDestroy(KyrIIDList* list) {
  if (!list) return;
  iids::drop(listOf(list));
  list->m_pImpl = nullptr;
}

void kyrIIDListRegister(KyrIIDList* list, const GUID* iid, ptrdiff_t offset) {
  const iids::List* l = listOf(list);
  if (!l || !iid) return;
  list->m_pImpl = const_cast<iids::List*>(iids::with(l, *iid, offset));
}

bool kyrIIDListRemove(KyrIIDList* list, const GUID* iid) {
  const iids::List* l = listOf(list);
  if (!l || !iid) return false;
  const iids::List* rest = iids::without(l, *iid);
  if (!rest) return false;
  list->m_pImpl = const_cast<iids::List*>(rest);
  return true;
}

int32_t kyrIIDListCount(const KyrIIDList* list) {
  const iids::List* l = listOf(list);
  return l ? int32_t(iids::count(l)) : 0;
}

bool kyrIIDListAt(const KyrIIDList* list, int32_t index, GUID* iid, ptrdiff_t* offset) {
  const iids::List* l = listOf(list);
  if (!l || index < 0 || size_t(index) >= iids::count(l)) return false;
  const iids::Entry& e = iids::entries(l)[index];
  if (iid) *iid = e.iid;
  if (offset) *offset = e.offset;
  return true;
}

bool kyrIIDListFind(const KyrIIDList* list, const GUID* iid, ptrdiff_t* offset) {
  const iids::List* l = listOf(list);
  if (!l || !iid) return false;
  const iids::Entry* e = iids::find(l, *iid);
  if (!e) return false;
  if (offset) *offset = e->offset;
  return true;
}

namespace {
// Enters part: true when it claimed a heap block.
bool enter(const void* part, size_t partSize) {
  if (!part) return false;
  const auto p = reinterpret_cast<uintptr_t>(part);
  if (heapEnter(p, partSize)) return true;
  kyr::live::enter(p, partSize);
  return false;
}
}  // namespace

namespace {
// The list of a base part answering ids itself. The object bases start with a handful of constant
// identifier arrays: the list of each is kept with the array's address, in a few slots made once.
const iids::List* baseList(const GUID* ids, int32_t count) {
  struct Made {
    const GUID* ids;
    int32_t count;
    const iids::List* list;
  };
  static std::atomic<const Made*> slots[8];
  for (std::atomic<const Made*>& slot : slots) {
    const Made* made = slot.load(std::memory_order_acquire);
    if (!made) break;
    if (made->ids == ids && made->count == count) return made->list;
  }
  const iids::List* l = iids::empty();
  for (int32_t i = 0; ids && i < count; ++i) l = iids::with(l, ids[i], 0);
  if (!iids::shared(l)) return l;
  for (std::atomic<const Made*>& slot : slots) {
    const Made* none = nullptr;
    auto* made = new Made{ids, count, l};
    if (slot.compare_exchange_strong(none, made, std::memory_order_acq_rel)) break;
    delete made;
    if (none->ids == ids && none->count == count) break;
  }
  return l;
}
}  // namespace

bool kyrObjectEnter(const void* part, size_t partSize, KyrIIDList* list, const GUID* ids, int32_t count) {
  if (list) list->m_pImpl = const_cast<iids::List*>(baseList(ids, count));
  return enter(part, partSize);
}

bool kyrObjectEnterCopy(const void* part, size_t partSize, KyrIIDList* list, const KyrIIDList* source) {
  kyrIIDListInit(list);
  kyrIIDListCopy(list, source);
  const bool ownBlock = enter(part, partSize);
  // The copy's interface parts lie where the source's do, relative to the base part.
  const iids::List* l = listOf(list);
  for (size_t i = 0, n = l && !ownBlock ? iids::count(l) : 0; i < n; ++i)
    kyrLiveObjectAddress(part, static_cast<const char*>(part) + iids::entries(l)[i].offset);
  return ownBlock;
}

void kyrObjectRegister(const void* part, KyrIIDList* list, const GUID* iid, ptrdiff_t offset, bool ownBlock) {
  if (const iids::List* l = listOf(list); l && iid) list->m_pImpl = const_cast<iids::List*>(iids::with(l, *iid, offset));
  if (offset != 0 && !ownBlock) kyrLiveObjectAddress(part, static_cast<const char*>(part) + offset);
}

void kyrObjectLeave(const void* part, KyrIIDList* list) {
  kyrIIDListDestroy(list);
  kyrLiveObjectLeave(part);
}

void kyrLiveBlockPending(const void* block, size_t size) {
  if (block && size) kyr::live::pending(reinterpret_cast<uintptr_t>(block), size);
}
void kyrLiveBlockDropped(const void* block) {
  if (block) kyr::live::dropped(reinterpret_cast<uintptr_t>(block));
}
void kyrLiveObjectEnter(const void* part, size_t partSize) {
  if (!part) return;
  const auto p = reinterpret_cast<uintptr_t>(part);
  if (!heapEnter(p, partSize)) kyr::live::enter(p, partSize);
}
void kyrLiveObjectAddress(const void* part, const void* address) {
  if (!part || !address || part == address) return;
  const auto p = reinterpret_cast<uintptr_t>(part);
  if (!heapClaimant(p)) kyr::live::address(p, reinterpret_cast<uintptr_t>(address));
}
void kyrLiveObjectLeave(const void* part) {
  if (!part) return;
  const auto p = reinterpret_cast<uintptr_t>(part);
  if (!heapLeave(p)) kyr::live::leave(p);
}
bool kyrIsLiveObject(const void* p) {
  if (!p) return false;
  const auto a = reinterpret_cast<uintptr_t>(p);
  ObjectHeap::Block b;
  if (ObjectHeap::find(a, b) && stateOf(b) >= ObjectHeap::kClaimed) return true;
  return kyr::live::live(a);
}
int64_t kyrLiveObjectCount() { return g_heapObjects.load(std::memory_order_relaxed) + kyr::live::count(); }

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
