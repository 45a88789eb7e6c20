// The heap of object blocks: size classes over aligned chunks, a bitmap of the chunks, block states.
#include "ObjectHeap.h"

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KYR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KYR_LEAK_CHECKED 1
#endif
#endif
#ifdef KYR_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <mutex>
#include <new>

namespace kyr {

namespace {

constexpr unsigned kChunkBits = 20;
constexpr uintptr_t kChunk = uintptr_t(1) << kChunkBits;
// Chunks are found through a two-level bitmap over the 47-bit user address space.
constexpr unsigned kLeafBits = 14;
constexpr unsigned kTopBits = 47 - kChunkBits - kLeafBits;
constexpr size_t kLeafWords = (size_t(1) << kLeafBits) / 64;
constexpr size_t kStep = 16;
constexpr size_t kClasses = ObjectHeap::kMaxBlock / kStep;
// Free chunks that keep their pages, so that a drawing opened after one was closed does not fault
// every page in again; further free chunks give theirs back.
constexpr size_t kKeptFreeChunks = 32;

std::atomic<std::atomic<uint64_t>*> g_top[size_t(1) << kTopBits];
std::atomic<size_t> g_keptFree{0};

struct Chunk {
  // Set before the chunk is marked and never changed.
  uint32_t blockSize = 0;
  uint32_t blocks = 0;
  // ceil(2^32 / blockSize): offsets below 2^20 divide exactly by a multiply and a shift.
  uint64_t reciprocal = 0;
  uintptr_t data = 0;
  // Under the size class's lock.
  uint32_t used = 0;
  uint32_t bumped = 0;
  void* freeList = nullptr;
  Chunk* nextAvailable = nullptr;
  bool available = false;
  bool keptFree = false;

  // One state per block, right after the header.
  uint16_t* states() { return reinterpret_cast<uint16_t*>(this + 1); }
  size_t indexOf(uintptr_t p) const { return size_t(((p - data) * reciprocal) >> 32); }
};

// Chunks with free blocks, newest first, and the lock of the class.
struct SizeClass {
  std::mutex lock;
  Chunk* available = nullptr;
};

// Constant-initialised, so usable from any static constructor or destructor.
SizeClass g_classes[kClasses];

// The chunk base of p when p lies in a chunk of the heap, else 0.
uintptr_t chunkOf(uintptr_t p) {
  const uintptr_t n = p >> kChunkBits;
  if (n >> (kLeafBits + kTopBits)) return 0;
  const std::atomic<uint64_t>* leaf = g_top[n >> kLeafBits].load(std::memory_order_acquire);
  if (!leaf) return 0;
  const size_t bit = n & ((size_t(1) << kLeafBits) - 1);
  const uint64_t word = leaf[bit / 64].load(std::memory_order_acquire);
  return (word >> (bit % 64)) & 1 ? n << kChunkBits : 0;
}

void markChunk(uintptr_t base) {
  const uintptr_t n = base >> kChunkBits;
  std::atomic<std::atomic<uint64_t>*>& slot = g_top[n >> kLeafBits];
  std::atomic<uint64_t>* leaf = slot.load(std::memory_order_acquire);
  if (!leaf) {
    auto* made = new std::atomic<uint64_t>[kLeafWords]();
    if (slot.compare_exchange_strong(leaf, made, std::memory_order_acq_rel)) leaf = made;
    else delete[] made;
  }
  const size_t bit = n & ((size_t(1) << kLeafBits) - 1);
  leaf[bit / 64].fetch_or(uint64_t(1) << (bit % 64), std::memory_order_release);
}

Chunk* newChunk(uint32_t blockSize) {
  // Twice the size, trimmed to an aligned chunk.
  void* mapped = ::mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t base = (start + kChunk - 1) & ~(kChunk - 1);
  if (base > start) ::munmap(mapped, base - start);
  if (start + 2 * kChunk > base + kChunk) ::munmap(reinterpret_cast<void*>(base + kChunk), start + 2 * kChunk - (base + kChunk));
  if ((base >> kChunkBits) >> (kLeafBits + kTopBits)) {
    ::munmap(reinterpret_cast<void*>(base), kChunk);
    return nullptr;
  }
#ifdef KYR_LEAK_CHECKED
  // Mapped memory is not the heap the leak checker scans: what objects here point to would look lost.
  __lsan_register_root_region(reinterpret_cast<void*>(base), kChunk);
#endif
  auto* chunk = ::new (reinterpret_cast<void*>(base)) Chunk();
  chunk->blockSize = blockSize;
  chunk->blocks = uint32_t((kChunk - sizeof(Chunk) - 64) / (blockSize + sizeof(uint16_t)));
  chunk->reciprocal = ((uint64_t(1) << 32) + blockSize - 1) / blockSize;
  chunk->data = (base + sizeof(Chunk) + chunk->blocks * sizeof(uint16_t) + 63) & ~uintptr_t(63);
  // The states start as kFree: the fresh pages are zero.
  markChunk(base);
  return chunk;
}

// A chunk whose blocks are all free is cut afresh from its start, in order: the blocks of the
// next objects lie side by side again and no free list is chased through cold memory. It keeps its
// pages, or gives them back past kKeptFreeChunks.
void retire(Chunk* chunk) {
  chunk->freeList = nullptr;
  chunk->bumped = 0;
  if (g_keptFree.fetch_add(1, std::memory_order_relaxed) < kKeptFreeChunks) {
    chunk->keptFree = true;
    return;
  }
  g_keptFree.fetch_sub(1, std::memory_order_relaxed);
  const uintptr_t firstPage = (chunk->data + 4095) & ~uintptr_t(4095);
  const uintptr_t end = reinterpret_cast<uintptr_t>(chunk) + kChunk;
  ::madvise(reinterpret_cast<void*>(firstPage), end - firstPage, MADV_DONTNEED);
}

}  // namespace

void* ObjectHeap::allocate(size_t size) {
  if (size > kMaxBlock) return nullptr;
  const size_t index = size ? (size - 1) / kStep : 0;
  SizeClass& c = g_classes[index];
  std::lock_guard lock(c.lock);
  Chunk* chunk = c.available;
  if (!chunk) {
    chunk = newChunk(uint32_t((index + 1) * kStep));
    if (!chunk) return nullptr;
    chunk->available = true;
    c.available = chunk;
  }
  uintptr_t block = 0;
  if (chunk->freeList) {
    block = reinterpret_cast<uintptr_t>(chunk->freeList);
    chunk->freeList = *static_cast<void**>(chunk->freeList);
  } else {
    block = chunk->data + uintptr_t(chunk->bumped++) * chunk->blockSize;
  }
  if (chunk->keptFree) {
    chunk->keptFree = false;
    g_keptFree.fetch_sub(1, std::memory_order_relaxed);
  }
  if (++chunk->used == chunk->blocks) {
    c.available = chunk->nextAvailable;
    chunk->nextAvailable = nullptr;
    chunk->available = false;
  }
  std::atomic_ref(chunk->states()[chunk->indexOf(block)]).store(kPending, std::memory_order_release);
  return reinterpret_cast<void*>(block);
}

void ObjectHeap::release(void* block) {
  const uintptr_t p = reinterpret_cast<uintptr_t>(block);
  auto* chunk = reinterpret_cast<Chunk*>(chunkOf(p));
  if (!chunk) return;
  SizeClass& c = g_classes[chunk->blockSize / kStep - 1];
  std::lock_guard lock(c.lock);
  std::atomic_ref(chunk->states()[chunk->indexOf(p)]).store(kFree, std::memory_order_release);
  *static_cast<void**>(block) = chunk->freeList;
  chunk->freeList = block;
  if (!chunk->available) {
    chunk->available = true;
    chunk->nextAvailable = c.available;
    c.available = chunk;
  }
  if (--chunk->used == 0) retire(chunk);
}

bool ObjectHeap::find(uintptr_t p, Block& block) {
  const uintptr_t base = chunkOf(p);
  if (!base) return false;
  auto* chunk = reinterpret_cast<Chunk*>(base);
  if (p < chunk->data) return false;
  const size_t index = chunk->indexOf(p);
  if (index >= chunk->blocks) return false;
  block.start = chunk->data + index * chunk->blockSize;
  block.size = chunk->blockSize;
  block.state = &chunk->states()[index];
  return true;
}

bool ObjectHeap::owns(const void* p) { return chunkOf(reinterpret_cast<uintptr_t>(p)) != 0; }

}  // namespace kyr
