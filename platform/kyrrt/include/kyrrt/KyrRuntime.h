// The runtime's allocator, block chains, failure counters, text hash and memory probes.
//
// The original runtime exported these by ordinal; the names stand for them as follows:
//   g_kyrMem (552), kyrBlockChainAlloc (203), kyrBlockChainRelease (249), kyrErrorCounter (657),
//   kyrWarningCounter (658), kyrHashText (27).
#pragma once

#include <cstddef>
#include <cstdint>

#include "wincompat/wincompat.h"

// The allocator every container and class-level operator goes through. Each request carries the
// requesting header's name and line, kept with the block.
class KyrMem {
 public:
  virtual void* alloc(size_t size, const char* file, int line, bool global) = 0;
  // realloc semantics: contents up to the smaller size survive; null leaves the old block intact.
  virtual void* realloc(void* block, size_t size, const char* file, int line) = 0;
  virtual void free(void* block, const char* file, int line, int global) = 0;

  // The runtime's allocator; the runtime library is linked, so it is always there.
  static KyrMem* instance();

 protected:
  ~KyrMem() = default;
};

extern "C" {
extern KyrMem* g_kyrMem;

// Counters of traced errors and warnings, shared by every module of the process.
extern int32_t kyrErrorCounter;
extern int32_t kyrWarningCounter;

// Links a block of nCount entries of cbEntry bytes at the head of *ppChain and returns it; the
// entries start kyrBlockChainHeader bytes after the block. Null when memory runs out or the
// size overflows.
void* kyrBlockChainAlloc(void** ppChain, size_t nCount, size_t cbEntry);
// Frees every block of the chain and clears *ppChain.
void kyrBlockChainRelease(void** ppChain);

// Stable within the process; equal texts hash equally. A null text hashes as the empty one.
uint32_t kyrHashText(const wchar_t* text);

// Memory probes. Unmapped memory cannot be probed safely here, so they answer for null and for the
// containers' marker address only; they never read the memory.
BOOL IsBadReadPtr(const void* p, UINT_PTR size);
BOOL IsBadWritePtr(void* p, UINT_PTR size);

// The memory the platform lets one piece of work take (opening a drawing checks against it), in
// bytes: $KYR_MEMORY_LIMIT when it is set to a number of bytes, optionally with a K, M or G suffix;
// otherwise the machine's physical memory.
uint64_t kyrMemoryLimit();

// Live blocks of the allocator, for leak checks in tests.
int64_t kyrMemLiveBlocks();
// Fault injection for tests: the n-th next request of more than 0 bytes fails (n >= 1); 0 disarms.
void kyrMemFailAfter(int n);
}

constexpr size_t kyrBlockChainHeader = 16;
// Returned by accessors instead of an element address when there is no element; never dereferenced.
constexpr uintptr_t kyrMarkerAddress = 0xFDFD2006u;

// The probe behind IsBadReadPtr, inline for the containers' hot paths.
inline bool kyrIsBadPtr(const void* p, size_t size) {
  return size != 0 && (p == nullptr || reinterpret_cast<uintptr_t>(p) == kyrMarkerAddress);
}
