// KyrList, the doubly linked list of the core headers: nodes from blocks through a free list, a
// position is a node pointer.
#pragma once

#include <cstdint>
#include <new>

#include "kyrcore/kyrhash.h"
#include "kyrcore/kyrmem.h"

// True when the address is not null and its size bytes can be read (and, with the flag, written).
inline bool KyrIsValidAddress(const void* p, size_t size, bool writable = true) {
  if (!p || IsBadReadPtr(p, size)) return false;
  return !writable || !IsBadWritePtr(const_cast<void*>(p), size);
}

template <class TYPE, class ARG_TYPE = const TYPE&>
class KyrList {
 public:
  struct KyrNode {
    KyrNode* pNext;
    KyrNode* pPrev;
    union {
      TYPE data;
    };
    KyrNode() {}
    ~KyrNode() {}
  };

  explicit KyrList(int64_t nBlockSize = 10) {
    // A block size that is not positive would give no nodes: 10 is used instead.
    if (!kyrCheck(nBlockSize > 0, KYRTEMPL, 3734, "(nBlockSize > 0)")) nBlockSize = 10;
    m_nBlockSize = intptr_t(std::min<int64_t>(nBlockSize, INT32_MAX));
  }
  ~KyrList() { RemoveAll(); }
  KyrList(const KyrList&) = delete;
  KyrList& operator=(const KyrList&) = delete;

  intptr_t GetCount() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

  POSITION AddTail(ARG_TYPE newElement) {
    KyrNode* node = newNode(m_pNodeTail, nullptr);
    assignOrFree(node, newElement);
    if (m_pNodeTail)
      m_pNodeTail->pNext = node;
    else
      m_pNodeHead = node;
    m_pNodeTail = node;
    return toPos(node);
  }
  POSITION AddHead(ARG_TYPE newElement) {
    KyrNode* node = newNode(nullptr, m_pNodeHead);
    assignOrFree(node, newElement);
    if (m_pNodeHead)
      m_pNodeHead->pPrev = node;
    else
      m_pNodeTail = node;
    m_pNodeHead = node;
    return toPos(node);
  }

  // On an empty list: the report, then a default element that is not part of the list.
  TYPE& GetTail() {
    if (!kyrCheck(m_pNodeTail != nullptr, KYRTEMPL, 3640, "(m_pNodeTail != 0)")) return marker();
    return m_pNodeTail->data;
  }
  TYPE& GetHead() {
    if (!kyrCheck(m_pNodeHead != nullptr, KYRTEMPL, 3640, "(m_pNodeHead != 0)")) return marker();
    return m_pNodeHead->data;
  }

  // On an empty list: the report, a default element and no change.
  TYPE RemoveTail() {
    if (kyrAssertionsOn())
      kyrCheck(KyrIsValidAddress(m_pNodeTail, sizeof(KyrNode)), KYRTEMPL, 3864,
               "(KyrIsValidAddress(m_pNodeTail, sizeof(KyrNode)))");
    if (!m_pNodeTail) return TYPE();
    KyrNode* old = m_pNodeTail;
    TYPE result = old->data;
    m_pNodeTail = old->pPrev;
    if (m_pNodeTail)
      m_pNodeTail->pNext = nullptr;
    else
      m_pNodeHead = nullptr;
    freeNode(old);
    return result;
  }
  TYPE RemoveHead() {
    if (!m_pNodeHead) return TYPE();
    KyrNode* old = m_pNodeHead;
    TYPE result = old->data;
    m_pNodeHead = old->pNext;
    if (m_pNodeHead)
      m_pNodeHead->pPrev = nullptr;
    else
      m_pNodeTail = nullptr;
    freeNode(old);
    return result;
  }

  void RemoveAll() {
    for (KyrNode* n = m_pNodeHead; n; n = n->pNext) n->data.~TYPE();
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
    kyrBlockChainRelease(&m_pBlocks);
  }

  POSITION GetHeadPosition() const { return toPos(m_pNodeHead); }
  POSITION GetTailPosition() const { return toPos(m_pNodeTail); }
  // The position after pos; a null position gives the head.
  POSITION GetNextPosition(POSITION pos) const {
    if (!pos) return toPos(m_pNodeHead);
    if (!checkNode(pos, 3657)) return nullptr;
    return toPos(node(pos)->pNext);
  }
  // The position before pos; a null position gives the tail.
  POSITION GetPrevPosition(POSITION pos) const {
    if (!pos) return toPos(m_pNodeTail);
    if (!checkNode(pos, 3667)) return nullptr;
    return toPos(node(pos)->pPrev);
  }
  // The element at pos; pos moves to the next node.
  TYPE& GetNext(POSITION& pos) {
    if (!checkNode(pos, 3675)) {
      pos = nullptr;
      return marker();
    }
    KyrNode* n = node(pos);
    pos = toPos(n->pNext);
    return n->data;
  }
  TYPE& GetPrev(POSITION& pos) {
    if (!checkNode(pos, 3675)) {
      pos = nullptr;
      return marker();
    }
    KyrNode* n = node(pos);
    pos = toPos(n->pPrev);
    return n->data;
  }
  TYPE& GetAt(POSITION pos) {
    if (!checkNode(pos, 3711)) return marker();
    return node(pos)->data;
  }

  // Removes the node at pos.
  void RemoveAt(POSITION pos) {
    if (!checkNode(pos, 3711)) return;
    KyrNode* n = node(pos);
    (n->pPrev ? n->pPrev->pNext : m_pNodeHead) = n->pNext;
    (n->pNext ? n->pNext->pPrev : m_pNodeTail) = n->pPrev;
    freeNode(n);
  }

 private:
  static TYPE& marker() {
    static TYPE s_marker{};
    s_marker = TYPE();
    return s_marker;
  }
  static POSITION toPos(KyrNode* n) { return reinterpret_cast<POSITION>(n); }
  static KyrNode* node(POSITION p) { return reinterpret_cast<KyrNode*>(p); }
  // A null node is never followed; other addresses are probed only with assertions on.
  bool checkNode(POSITION pos, int line) const {
    if (!pos) {
      kyrCheck(false, KYRTEMPL, line, "(KyrIsValidAddress(pNode, sizeof(KyrNode)))");
      return false;
    }
    if (kyrAssertionsOn())
      return kyrCheck(KyrIsValidAddress(pos, sizeof(KyrNode)), KYRTEMPL, line,
                      "(KyrIsValidAddress(pNode, sizeof(KyrNode)))");
    return true;
  }

  KyrNode* newNode(KyrNode* prev, KyrNode* next) {
    if (!m_pNodeFree) {
      if (void* block = kyrBlockChainAlloc(&m_pBlocks, size_t(m_nBlockSize), sizeof(KyrNode))) {
        auto* nodes = reinterpret_cast<KyrNode*>(static_cast<char*>(block) + kyrBlockChainHeader);
        for (intptr_t i = m_nBlockSize - 1; i >= 0; --i) {
          KyrNode* n = ::new (static_cast<void*>(nodes + i)) KyrNode;
          n->pNext = m_pNodeFree;
          m_pNodeFree = n;
        }
      }
    }
    if (!kyrCheck(m_pNodeFree != nullptr, KYRTEMPL, 3776, "(m_pNodeFree != 0)")) kyrOutOfMemory(KYRTEMPL, 3776);
    KyrNode* n = m_pNodeFree;
    m_pNodeFree = n->pNext;
    n->pPrev = prev;
    n->pNext = next;
    ++m_nCount;
    kyrCheck(m_nCount > 0, KYRTEMPL, 3782, "(m_nCount > 0)");
    KyrConstructElements(std::addressof(n->data), 1);
    return n;
  }
  // A throwing assignment gives the fresh node back before the exception leaves.
  void assignOrFree(KyrNode* n, ARG_TYPE value) {
    try {
      n->data = value;
    } catch (...) {
      n->data.~TYPE();
      n->pNext = m_pNodeFree;
      m_pNodeFree = n;
      --m_nCount;
      throw;
    }
  }
  void freeNode(KyrNode* n) {
    KyrDestructElements(std::addressof(n->data), 1);
    n->pNext = m_pNodeFree;
    m_pNodeFree = n;
    --m_nCount;
    kyrCheck(m_nCount >= 0, KYRTEMPL, 3794, "(m_nCount >= 0)");
    if (m_nCount == 0) RemoveAll();
  }

  KyrNode* m_pNodeHead = nullptr;
  KyrNode* m_pNodeTail = nullptr;
  intptr_t m_nCount = 0;
  KyrNode* m_pNodeFree = nullptr;
  void* m_pBlocks = nullptr;
  intptr_t m_nBlockSize = 10;
};
