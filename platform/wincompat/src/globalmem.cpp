// Movable memory blocks: a header with a live mark and the size before the bytes, so that a freed
// or foreign handle is told apart instead of read.
#include "wincompat/kyrglobalmem.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {
std::mutex& lock() {
  static std::mutex m;
  return m;
}
std::set<void*>& live() {
  static std::set<void*> blocks;
  return blocks;
}
struct Header {
  size_t size;
  size_t locks;
};
Header* header(HGLOBAL block) {
  std::lock_guard g(lock());
  return block && live().count(block) ? static_cast<Header*>(block) : nullptr;
}
}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + (bytes ? bytes : 1)));
  if (!h) return nullptr;
  h->size = bytes;
  h->locks = 0;
  if (flags & GMEM_ZEROINIT) std::memset(h + 1, 0, bytes);
  std::lock_guard g(lock());
  live().insert(h);
  return h;
}

void* GlobalLock(HGLOBAL block) {
  Header* h = header(block);
  if (!h) return nullptr;
  ++h->locks;
  return h + 1;
}

BOOL GlobalUnlock(HGLOBAL block) {
  Header* h = header(block);
  if (!h || h->locks == 0) return FALSE;
  return --h->locks > 0;
}

size_t GlobalSize(HGLOBAL block) {
  Header* h = header(block);
  return h ? h->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  std::lock_guard g(lock());
  if (!block || !live().erase(block)) return block;
  std::free(block);
  return nullptr;
}
