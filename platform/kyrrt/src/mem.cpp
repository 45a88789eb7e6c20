// The runtime's allocator: the C heap with a small header that keeps the source tag of each block,
// and the blocks of objects, from the object heap when they fit it.
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "ObjectHeap.h"
#include "kyrrt/KyrObjRuntime.h"
#include "kyrrt/KyrRuntime.h"

namespace {
struct alignas(16) BlockHeader {
  size_t size;
  const char* file;
  int line;
  int global;
};
static_assert(sizeof(BlockHeader) % alignof(std::max_align_t) == 0);

std::atomic<int64_t> g_live{0};
std::atomic<int> g_failAfter{0};

bool injectFailure() {
  int n = g_failAfter.load();
  while (n > 0) {
    if (g_failAfter.compare_exchange_weak(n, n - 1)) return n == 1;
  }
  return false;
}

class HeapMem final : public KyrMem {
 public:
  void* alloc(size_t size, const char* file, int line, bool global) override {
    if (size > 0 && injectFailure()) return nullptr;
    return take(size, file, line, global);
  }
  // An allocation the failure injection has seen already.
  void* take(size_t size, const char* file, int line, bool global) {
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto* h = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!h) return nullptr;
    *h = {size, file, line, global ? 1 : 0};
    ++g_live;
    return h + 1;
  }
  void* realloc(void* block, size_t size, const char* file, int line) override {
    if (!block) return alloc(size, file, line, false);
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    if (size > 0 && injectFailure()) return nullptr;
    auto* h = static_cast<BlockHeader*>(std::realloc(static_cast<BlockHeader*>(block) - 1, sizeof(BlockHeader) + size));
    if (!h) return nullptr;
    h->size = size;
    h->file = file;
    h->line = line;
    return h + 1;
  }
  void free(void* block, const char*, int, int) override {
    if (!block) return;
    --g_live;
    std::free(static_cast<BlockHeader*>(block) - 1);
  }
};

HeapMem g_heap;
}  // namespace

KyrMem* g_kyrMem = &g_heap;

void* kyrObjectBlockAlloc(size_t size) {
  if (size > 0 && injectFailure()) return nullptr;
  if (void* block = kyr::ObjectHeap::allocate(size)) {
    ++g_live;
    return block;
  }
  void* block = g_heap.take(size, "KyrObject", 0, false);
  kyrLiveBlockPending(block, size);
  return block;
}

void kyrObjectBlockFree(void* block) {
  if (!block) return;
  if (kyr::ObjectHeap::owns(block)) {
    kyr::ObjectHeap::release(block);
    --g_live;
    return;
  }
  kyrLiveBlockDropped(block);
  g_heap.free(block, "KyrObject", 0, 0);
}
int32_t kyrErrorCounter = 0;
int32_t kyrWarningCounter = 0;

KyrMem* KyrMem::instance() { return g_kyrMem; }

void* kyrBlockChainAlloc(void** ppChain, size_t nCount, size_t cbEntry) {
  if (!ppChain || nCount == 0 || cbEntry == 0) return nullptr;
  if (nCount > (SIZE_MAX - kyrBlockChainHeader) / cbEntry) return nullptr;
  void* block = g_kyrMem->alloc(kyrBlockChainHeader + nCount * cbEntry, "Kyrrt", 203, false);
  if (!block) return nullptr;
  *static_cast<void**>(block) = *ppChain;
  *ppChain = block;
  return block;
}

void kyrBlockChainRelease(void** ppChain) {
  if (!ppChain) return;
  void* p = *ppChain;
  while (p) {
    void* next = *static_cast<void**>(p);
    g_kyrMem->free(p, "Kyrrt", 249, 0);
    p = next;
  }
  *ppChain = nullptr;
}

uint32_t kyrHashText(const wchar_t* text) {
  // FNV-1a over the code points.
  uint32_t h = 2166136261u;
  for (const wchar_t* p = text; p && *p; ++p) {
    uint32_t c = uint32_t(*p);
    for (int i = 0; i < 4; ++i, c >>= 8) h = (h ^ (c & 0xFF)) * 16777619u;
  }
  return h;
}

BOOL IsBadReadPtr(const void* p, UINT_PTR size) { return kyrIsBadPtr(p, size) ? TRUE : FALSE; }

BOOL IsBadWritePtr(void* p, UINT_PTR size) { return IsBadReadPtr(p, size); }

uint64_t kyrMemoryLimit() {
  if (const char* text = std::getenv("KYR_MEMORY_LIMIT"); text && std::isdigit(static_cast<unsigned char>(*text))) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    const int shift = *end == 0 ? 0 : std::strchr("kK", *end) ? 10 : std::strchr("mM", *end) ? 20 : std::strchr("gG", *end) ? 30 : -1;
    if (shift >= 0 && (*end == 0 || end[1] == 0) && n <= (UINT64_MAX >> shift)) return uint64_t(n) << shift;
  }
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : UINT64_MAX;
}

int64_t kyrMemLiveBlocks() { return g_live.load(); }
void kyrMemFailAfter(int n) { g_failAfter.store(n > 0 ? n : 0); }
