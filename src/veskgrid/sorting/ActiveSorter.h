// A set of items kept in order as it changes. Comparisons may be costly (they can open drawing
// objects), so the list is searched by bisection: pointer walks are spent to save comparisons.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kyrrt/kyrdebug.h"

template <class T>
class IActiveSorterWriter {
 public:
  virtual bool Add(T* item) = 0;
  virtual bool Remove(T* item) = 0;
  virtual void Clear() = 0;
  // After the key of a listed item changed: true when the item moved.
  virtual bool Update(T* item) = 0;
  virtual bool Sort() = 0;

 protected:
  ~IActiveSorterWriter() = default;
};

template <class T>
class IActiveSorterReader {
 public:
  virtual void GetSorted(std::vector<T*>& out) = 0;

 protected:
  ~IActiveSorterReader() = default;
};

template <class T>
class ActiveSorter : public IActiveSorterWriter<T>, public IActiveSorterReader<T> {
 protected:
  struct Node {
    T* item;
    Node* next;
    Node* prev;
  };

 public:
  ActiveSorter() = default;
  virtual ~ActiveSorter() { Clear(); }
  ActiveSorter(const ActiveSorter&) = delete;
  ActiveSorter& operator=(const ActiveSorter&) = delete;

  bool Add(T* item) override {
    if (FindNode(item)) return false;
    Node* node = new Node{item, nullptr, nullptr};
    InsertAfter(node, FindPosition(item));
    ++m_count;
    return true;
  }
  bool Remove(T* item) override {
    Node* node = FindNode(item);
    if (!node) return false;
    Unlink(node, true);
    --m_count;
    return true;
  }
  void Clear() override {
    for (Node* n = m_pHead; n;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
    m_pHead = m_pTail = nullptr;
    m_count = 0;
  }
  bool Update(T* item) override {
    // By pointer: the item's key no longer agrees with its place.
    for (Node* n = m_pHead; n; n = n->next)
      if (n->item == item) return Reposition(n);
    return false;
  }
  bool Sort() override {
    std::vector<Node*> nodes;
    nodes.reserve(size_t(m_count));
    for (Node* n = m_pHead; n; n = n->next) nodes.push_back(n);
    std::sort(nodes.begin(), nodes.end(), [this](const Node* a, const Node* b) { return Less(a->item, b->item); });
    if (nodes.empty()) return true;
    m_pHead = nodes.front();
    m_pHead->prev = nullptr;
    for (size_t i = 1; i < nodes.size(); ++i) {
      nodes[i - 1]->next = nodes[i];
      nodes[i]->prev = nodes[i - 1];
    }
    m_pTail = nodes.back();
    m_pTail->next = nullptr;
    return true;
  }
  void GetSorted(std::vector<T*>& out) override {
    out.resize(size_t(m_count));
    size_t i = 0;
    for (Node* n = m_pHead; n && i < out.size(); n = n->next) out[i++] = n->item;
  }

  virtual bool Less(const T* a, const T* b) = 0;

  // Names other parts of the system use.
  std::vector<T*> GetItems() {
    std::vector<T*> out;
    GetSorted(out);
    return out;
  }
  int32_t GetItemsCount() const { return m_count; }

 protected:
  class Iterator {
   public:
    explicit Iterator(Node* current) : m_current(current) {}
    bool atEnd() const { return m_current == nullptr; }
    Iterator& operator++() {
      if (KYR_ASSERT(m_current != 0)) m_current = m_current->next;
      return *this;
    }
    T* operator*() const {
      if (!KYR_ASSERT(m_current != 0)) return nullptr;
      return m_current->item;
    }

   private:
    Node* m_current;
  };
  Iterator begin() const { return Iterator(m_pHead); }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  int32_t m_count = 0;

 private:
  // Where two walkers from both ends meet, moved back to the first of a run of equal items but
  // never onto first itself.
  Node* Middle(Node* first, Node* last) {
    if (!KYR_ASSERT(first != 0) || !KYR_ASSERT(last != 0)) return first ? first : last;
    Node* f = first;
    Node* l = last;
    for (;;) {
      if (f == l) break;
      f = f->next;
      if (!KYR_ASSERT(f != 0)) return first;
      if (f == l) break;
      l = l->prev;
      if (!KYR_ASSERT(l != 0)) return first;
    }
    Node* m = f;
    while (m->prev && m->prev != first && !Less(m->prev->item, m->item)) m = m->prev;
    return m;
  }
  Node* FindPosition(const T* x) {
    if (!m_pHead) return nullptr;
    if (Less(x, m_pHead->item)) return nullptr;
    if (Less(m_pTail->item, x)) return m_pTail;
    Node* a = m_pHead;
    Node* b = m_pTail;
    while (a->next != b && a != b) {
      Node* m = Middle(a, b);
      if (Less(x, m->item)) b = m;
      else a = m;
    }
    return a;
  }
  Node* FindNode(const T* x) {
    if (!m_pHead) return nullptr;
    if (m_pHead->item == x) return m_pHead;
    if (m_pTail->item == x) return m_pTail;
    Node* a = m_pHead;
    Node* b = m_pTail;
    for (;;) {
      Node* m = Middle(a, b);
      if (m->item == x) return m;
      if (Less(x, m->item)) b = m;
      else a = m;
      if (a == b || a->next == b) {
        if (a->item == x) return a;
        if (b->item == x) return b;
        return nullptr;
      }
    }
  }
  void InsertAfter(Node* node, Node* pos) {
    if (!pos) {
      node->prev = nullptr;
      node->next = m_pHead;
      if (m_pHead) m_pHead->prev = node;
      else m_pTail = node;
      m_pHead = node;
    } else if (pos == m_pTail) {
      node->prev = m_pTail;
      node->next = nullptr;
      m_pTail->next = node;
      m_pTail = node;
    } else {
      node->prev = pos;
      node->next = pos->next;
      pos->next->prev = node;
      pos->next = node;
    }
  }
  void Unlink(Node* node, bool free) {
    if (node->prev) node->prev->next = node->next;
    else m_pHead = node->next;
    if (node->next) node->next->prev = node->prev;
    else m_pTail = node->prev;
    node->next = node->prev = nullptr;
    if (free) delete node;
  }
  bool Reposition(Node* node) {
    const T* x = node->item;
    Node* p = node->prev;
    Node* n = node->next;
    if (p && Less(x, p->item)) {
      for (;;) {
        if (!p->prev) {
          Unlink(node, false);
          InsertAfter(node, nullptr);
          return true;
        }
        p = p->prev;
        if (Less(p->item, x)) {
          Unlink(node, false);
          InsertAfter(node, p);
          return true;
        }
      }
    }
    if (!n || Less(x, n->item)) return false;
    for (;;) {
      if (!n->next) {
        Unlink(node, false);
        InsertAfter(node, m_pTail);
        return true;
      }
      n = n->next;
      if (Less(x, n->item)) {
        Unlink(node, false);
        InsertAfter(node, n->prev);
        return true;
      }
    }
  }
};
