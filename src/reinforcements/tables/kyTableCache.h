// The cache tree of the bar and mesh tables: each node holds the selection that one sequence of
// filter operations left, and remembers per operation and argument the node that follows. A
// sequence is thus computed once per database state and shared by every caller.
#pragma once

#include <new>
#include <type_traits>

#include "kytyp/IKyContext.h"
#include "kyDBTableWrapper.h"

// Memo key of a list of texts: equal for the same texts in the same order; the hash ignores order.
struct DBTextListKey {
  KyrStringArray texts;

  DBTextListKey() = default;
  DBTextListKey(const KyrStringArray& list) : texts(list) {}
  DBTextListKey(const DBTextListKey& src) : texts(src.texts) {}
  DBTextListKey& operator=(const DBTextListKey& src) {
    if (this != &src) texts = src.texts;
    return *this;
  }
  bool operator==(const DBTextListKey& other) const {
    if (texts.GetCount() != other.texts.GetCount()) return false;
    for (int32_t i = 0; i < texts.GetCount(); ++i)
      if (lstrcmpW(texts[i].c_str(), other.texts[i].c_str()) != 0) return false;
    return true;
  }
};
inline uint32_t KyrHashKey(const DBTextListKey& key) {
  uint32_t h = 0;
  for (const KyrStringW& text : key.texts) h ^= kyrHashText(text.c_str());
  return h;
}

// The children of one filter operation by argument; holds a reference to each.
template <class NODE, class KEY, class ARG_KEY>
class DBMemo {
 public:
  DBMemo() : m_map(10, false) {}
  DBMemo(const DBMemo&) = delete;
  DBMemo& operator=(const DBMemo&) = delete;
  ~DBMemo() {
    POSITION pos = m_map.GetStartPosition();
    while (pos) {
      KEY key;
      NODE* node = nullptr;
      m_map.GetNextAssoc(pos, key, node);
      if (node) node->Release();
    }
  }
  NODE* Find(ARG_KEY key) const {
    NODE* node = nullptr;
    return m_map.Lookup(key, node) ? node : nullptr;
  }
  void Put(ARG_KEY key, NODE* node) {
    node->AddRef();
    m_map[key] = node;
  }
  int32_t GetCount() const { return m_map.GetCount(); }

 private:
  KyrMapEx<KEY, ARG_KEY, NODE*, NODE*> m_map;
};

// A node over an uncached table of its kind; NODE is the concrete node class.
template <class NODE, class TABLE>
class DBTableCacheNode : public IKyObject {
 public:
  explicit DBTableCacheNode(TABLE* table) : m_spTable(table) {}
  TABLE* GetTable() const { return m_spTable.p; }

  // The node that holds this node's selection after the operation with the argument: made once by
  // applying the operation to a copy of this node's table. An empty selection stays empty, so an
  // empty node is its own child. Borrowed: the memo holds it.
  template <class KEY, class ARG_KEY, class APPLY>
  NODE* GetChild(DBMemo<NODE, KEY, ARG_KEY>& memo, std::type_identity_t<ARG_KEY> key, APPLY apply) {
    NODE* self = static_cast<NODE*>(this);
    if (!m_spTable || m_spTable->GetCount() == 0) return self;
    if (NODE* found = memo.Find(key)) return found;
    MObjPtr<TABLE> clone(DBNewObject<TABLE>(*m_spTable.p), false);
    if (!clone) return self;
    apply(clone.p, key);
    MObjPtr<NODE> child(DBNewObject<NODE>(clone.p), false);
    if (!child) return self;
    memo.Put(key, child.p);
    return child.p;
  }

 protected:
  MObjPtr<TABLE> m_spTable;
};

// The process-wide root of one kind's cache tree; dropped when the standards database changes.
template <class NODE, class TABLE>
class TableCacheContainer : public IKyEventsSink {
 public:
  static TableCacheContainer* Instance() {
    if (!s_pInstance) {
      s_pInstance = new TableCacheContainer();
      if (gpKyContext) gpKyContext->AttachEventsSink(s_pInstance);
    }
    return s_pInstance;
  }
  // The root, built from a new table of the kind when there is none; null when that fails.
  NODE* GetRoot() {
    if (!m_spRoot) {
      TABLE* table = nullptr;
      if (SUCCEEDED(TABLE::Create(&table)) && table) {
        m_spRoot.Attach(DBNewObject<NODE>(table));
        table->Release();
      }
    }
    return m_spRoot.p;
  }
  // 1 when there was no container.
  static int Destroy() {
    if (!s_pInstance) return 1;
    if (gpKyContext) gpKyContext->DetachEventsSink(s_pInstance);
    s_pInstance->m_spRoot = nullptr;
    delete s_pInstance;
    s_pInstance = nullptr;
    return 0;
  }
  static bool Exists() { return s_pInstance != nullptr; }

  int priority() override { return 1; }
  HRESULT onNotify(int code, INT_PTR /*value1*/, INT_PTR /*value2*/) override {
    OnDatabaseChanged(code);
    return 0;
  }
  void OnDatabaseChanged(int code) {
    if (code == kyNotifyStandardsChanged) m_spRoot = nullptr;
  }

 private:
  TableCacheContainer() = default;

  MObjPtr<NODE> m_spRoot;
  static inline TableCacheContainer* s_pInstance = nullptr;
};
