// FrameStack, the stack of open blocks and containers of a memory stream: the first frames lie in
// the stream itself, so opening and closing a block touches no allocator; nesting deeper than
// that (hostile input, unusual records) moves the frames to the heap and goes on.
#pragma once

#include <cstddef>
#include <vector>

template <class T, size_t kInline = 16>
class FrameStack {
 public:
  FrameStack() = default;
  // The frames point into the stack itself.
  FrameStack(const FrameStack&) = delete;
  FrameStack& operator=(const FrameStack&) = delete;

  bool empty() const { return m_count == 0; }
  size_t size() const { return m_count; }
  T& back() { return m_frames[m_count - 1]; }
  const T& back() const { return m_frames[m_count - 1]; }
  void push(const T& frame) {
    if (m_count == m_capacity) spill();
    m_frames[m_count++] = frame;
  }
  void pop() { --m_count; }
  void clear() { m_count = 0; }

 private:
  void spill() {
    m_heap.resize(m_capacity * 2);
    if (m_frames == m_inline)
      for (size_t i = 0; i < m_count; ++i) m_heap[i] = m_inline[i];
    m_frames = m_heap.data();
    m_capacity = m_heap.size();
  }

  T m_inline[kInline];
  std::vector<T> m_heap;
  T* m_frames = m_inline;
  size_t m_count = 0;
  size_t m_capacity = kInline;
};
