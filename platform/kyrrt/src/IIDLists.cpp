// Interface lists shared between objects: a tree of immutable lists, one edge per change.
#include "IIDLists.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace kyr::iids {

namespace {
// Far more than the classes of a process register; only identifiers made at run time reach it.
constexpr size_t kMaxShared = 1 << 16;

bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
}  // namespace

class List {
 public:
  // A change of a shared list: the list it leads to.
  struct Edge {
    GUID iid;
    ptrdiff_t offset;
    bool removes;
    const List* to;
    const Edge* next;
  };
  static constexpr size_t kRecent = 4;

  List(std::vector<Entry> entries, bool shared) : m_entries(std::move(entries)), m_shared(shared) {}

  bool leadsTo(const Edge* e, const GUID& iid, ptrdiff_t offset, bool removes) const {
    return e->removes == removes && e->offset == offset && e->iid.Data1 == iid.Data1 && sameGuid(e->iid, iid);
  }
  std::atomic<const Edge*>& recent(const GUID& iid, ptrdiff_t offset) const {
    return m_recent[(iid.Data1 ^ size_t(offset)) % kRecent];
  }

  std::vector<Entry> m_entries;
  const bool m_shared;
  // Pushed at the head under the lock, read without it: an edge is complete before it is seen.
  std::atomic<const Edge*> m_edges{nullptr};
  // The edges taken last, by identifier and offset: the objects of a class take the same ones.
  mutable std::atomic<const Edge*> m_recent[kRecent] = {};
};

namespace {

std::mutex g_lock;
size_t g_shared = 0;

const List::Edge* findEdge(const List* list, const GUID& iid, ptrdiff_t offset, bool removes) {
  for (const List::Edge* e = list->m_edges.load(std::memory_order_acquire); e; e = e->next)
    if (list->leadsTo(e, iid, offset, removes)) return e;
  return nullptr;
}

std::vector<Entry> changed(const List* list, const GUID& iid, ptrdiff_t offset, bool removes) {
  std::vector<Entry> out;
  out.reserve(list->m_entries.size() + 1);
  bool listed = false;
  for (const Entry& e : list->m_entries) {
    if (!sameGuid(e.iid, iid)) {
      out.push_back(e);
      continue;
    }
    listed = true;
    if (!removes) out.push_back({iid, offset});
  }
  if (!listed && !removes) out.push_back({iid, offset});
  return out;
}

// The edge for a change of a shared list, made and linked on first use; null past kMaxShared.
const List::Edge* edgeFor(const List* list, const GUID& iid, ptrdiff_t offset, bool removes) {
  if (const List::Edge* e = findEdge(list, iid, offset, removes)) return e;
  std::lock_guard lock(g_lock);
  if (const List::Edge* e = findEdge(list, iid, offset, removes)) return e;
  std::vector<Entry> entries = changed(list, iid, offset, removes);
  // A change that changes nothing (an identifier listed again at its offset) leads back.
  const bool same = entries.size() == list->m_entries.size() &&
                    std::memcmp(entries.data(), list->m_entries.data(), entries.size() * sizeof(Entry)) == 0;
  if (!same && g_shared >= kMaxShared) return nullptr;
  if (!same) ++g_shared;
  const List* to = same ? list : new List(std::move(entries), true);
  auto* edge = new List::Edge{iid, offset, removes, to, list->m_edges.load(std::memory_order_relaxed)};
  const_cast<List*>(list)->m_edges.store(edge, std::memory_order_release);
  return edge;
}

// The list a change of a shared list leads to.
const List* follow(const List* list, const GUID& iid, ptrdiff_t offset, bool removes) {
  std::atomic<const List::Edge*>& recent = list->recent(iid, offset);
  const List::Edge* e = recent.load(std::memory_order_acquire);
  if (e && list->leadsTo(e, iid, offset, removes)) return e->to;
  e = edgeFor(list, iid, offset, removes);
  if (!e) return new List(changed(list, iid, offset, removes), false);
  recent.store(e, std::memory_order_release);
  return e->to;
}

}  // namespace

const List* empty() {
  static const List* root = new List({}, true);
  return root;
}

const List* with(const List* list, const GUID& iid, ptrdiff_t offset) {
  if (!list->m_shared) {
    auto* own = const_cast<List*>(list);
    own->m_entries = changed(list, iid, offset, false);
    return own;
  }
  return follow(list, iid, offset, false);
}

const List* without(const List* list, const GUID& iid) {
  if (!find(list, iid)) return nullptr;
  if (list->m_shared) return follow(list, iid, 0, true);
  auto* own = const_cast<List*>(list);
  own->m_entries = changed(list, iid, 0, true);
  return own;
}

const List* copy(const List* list) { return list->m_shared ? list : new List(list->m_entries, false); }

void drop(const List* list) {
  if (list && !list->m_shared) delete list;
}

bool shared(const List* list) { return list->m_shared; }
size_t count(const List* list) { return list->m_entries.size(); }
const Entry* entries(const List* list) { return list->m_entries.data(); }

const Entry* find(const List* list, const GUID& iid) {
  for (const Entry& e : list->m_entries)
    if (sameGuid(e.iid, iid)) return &e;
  return nullptr;
}

}  // namespace kyr::iids
