// The blocks of entity data: up to kLargest bytes, in sizes of kStep, dropped blocks are kept on
// lists of the thread that drops them and given to the next data of their size that it makes.
// Drawings make and drop their segments and arcs in bulk (opening, drawing, closing): the general
// heap keeps only a few blocks of a size at hand and sorts the rest back into its bins.
#include <cstdint>
#include <new>
#include <utility>

#include "kygel/KyGeEntity3d.h"

namespace {

constexpr size_t kStep = 16;
constexpr size_t kLargest = 256;
constexpr size_t kSizes = kLargest / kStep;
// What a thread keeps of each size at most.
constexpr size_t kKeptBytes = size_t(2) << 20;

struct Kept {
  Kept* next;
};

class BlockLists {
 public:
  ~BlockLists() {
    for (Kept*& head : m_heads)
      while (head) ::operator delete(std::exchange(head, head->next));
    t_gone = true;
  }
  void* take(size_t sizeIndex) {
    Kept* block = m_heads[sizeIndex];
    if (!block) return nullptr;
    m_heads[sizeIndex] = block->next;
    --m_counts[sizeIndex];
    return block;
  }
  bool keep(void* block, size_t sizeIndex) {
    if (m_counts[sizeIndex] >= kKeptBytes / ((sizeIndex + 1) * kStep)) return false;
    m_heads[sizeIndex] = ::new (block) Kept{m_heads[sizeIndex]};
    ++m_counts[sizeIndex];
    return true;
  }
  // Set once the thread's lists are gone (at its end): its later blocks go to the general heap.
  static thread_local bool t_gone;

 private:
  Kept* m_heads[kSizes] = {};
  uint32_t m_counts[kSizes] = {};
};

thread_local bool BlockLists::t_gone = false;
thread_local BlockLists t_lists;

size_t sizeIndex(size_t size) { return (size - 1) / kStep; }

}  // namespace

void* KyGeEntityData::operator new(size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const size_t index = sizeIndex(size);
  if (!BlockLists::t_gone)
    if (void* block = t_lists.take(index)) return block;
  return ::operator new((index + 1) * kStep);
}

void KyGeEntityData::operator delete(void* block, size_t size) {
  if (!block) return;
  if (size > 0 && size <= kLargest && !BlockLists::t_gone && t_lists.keep(block, sizeIndex(size))) return;
  ::operator delete(block);
}
