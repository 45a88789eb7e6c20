// The heap of object blocks: blocks of up to kMaxBlock bytes, in sizes of 16-byte steps, cut side by
// side from chunks of 1 MiB, each block with a state word that the live registry keeps.
//
// Objects made one after another (the objects of a drawing being opened) lie next to one another,
// with no header per block. A block's state says whether an object claimed it and with which base
// part, so the live registry answers for a block from the chunk alone, without a table of its own.
// Chunks are never unmapped: a probe may read the state of any chunk at any time. A chunk whose
// blocks are all free gives its pages back to the system once enough free chunks are kept.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kyr {

class ObjectHeap {
 public:
  static constexpr size_t kMaxBlock = 1024;
  // Block states: free, allocated and not yet claimed, claimed and left again, or claimed by the
  // base part at (state - kClaimed) bytes into the block.
  static constexpr uint16_t kFree = 0;
  static constexpr uint16_t kPending = 1;
  static constexpr uint16_t kLeft = 2;
  static constexpr uint16_t kClaimed = 3;

  // A block as the registry sees it.
  struct Block {
    uintptr_t start = 0;
    uint32_t size = 0;
    // Read and written through std::atomic_ref: probes read it from any thread.
    uint16_t* state = nullptr;
  };

  // A pending block of at least size bytes; null when size exceeds kMaxBlock or memory runs out.
  static void* allocate(size_t size);
  // A block from allocate, whatever its state.
  static void release(void* block);
  // The block that holds p, when p lies in one.
  static bool find(uintptr_t p, Block& block);
  static bool owns(const void* p);

  ObjectHeap() = delete;
};

}  // namespace kyr
