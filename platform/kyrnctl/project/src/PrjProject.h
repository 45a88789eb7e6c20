// The project: the node records in memory, written through to the project file, with the undo log.
#pragma once

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "kyrnctl/IKyPrjProject.h"
#include "PrjStore.h"

namespace kyrprj {

// Roles of node records: ordinary nodes are the tree; the others hang under their owner unseen by
// getChilds and queries.
enum Role : int32_t { kNode = 0, kInsertion = 1, kObjNode = 2, kObjectGroup = 3, kNodeGroup = 4, kMember = 5 };

// Properties of our own bookkeeping: never listed, never matched by queries.
constexpr DWORD kSys = 0x1;

typedef std::pair<DWORD, std::wstring> PropKey;

struct NodeRec {
  int64_t row = 0;
  kyrWorkID id;
  int64_t parent = 0;
  int64_t ord = 0;
  int32_t role = kNode;
  std::wstring type;
  std::map<PropKey, KYRVariant> props;
  std::vector<int64_t> children;  // in order
};

struct GuidHash {
  size_t operator()(const GUID& g) const {
    uint64_t a, b;
    std::memcpy(&a, &g, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
    return size_t(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};
struct GuidEq {
  bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};

// The records by row. Rows are handed out one after another, so they index a table directly; a
// row outside that range (a file written elsewhere) goes to a map. References stay valid while
// records are added.
class NodeTable {
 public:
  NodeRec* find(int64_t row) {
    if (inSlots(row)) return m_slots[size_t(row - 1)] ? &*m_slots[size_t(row - 1)] : nullptr;
    auto it = m_far.find(row);
    return it == m_far.end() ? nullptr : &it->second;
  }
  const NodeRec* find(int64_t row) const { return const_cast<NodeTable*>(this)->find(row); }
  // The record of the row, made empty when there is none.
  NodeRec& operator[](int64_t row) {
    if (NodeRec* rec = find(row)) return *rec;
    ++m_count;
    if (inSlots(row)) return m_slots[size_t(row - 1)].emplace();
    if (row == int64_t(m_slots.size()) + 1) return m_slots.emplace_back().emplace();
    return m_far[row];
  }
  void erase(int64_t row) {
    if (inSlots(row)) {
      std::optional<NodeRec>& slot = m_slots[size_t(row - 1)];
      if (slot) --m_count;
      slot.reset();
    } else {
      m_count -= m_far.erase(row);
    }
  }
  void clear() {
    m_slots.clear();
    m_far.clear();
    m_count = 0;
  }
  size_t size() const { return m_count; }
  // Room for rows lo..hi ahead of loading n records, when they are about as dense as ours are.
  void reserveRows(int64_t lo, int64_t hi, size_t n) {
    if (m_count == 0 && lo >= 1 && hi <= int64_t(2 * n + 1024) && hi > int64_t(m_slots.size()))
      m_slots.resize(size_t(hi));
  }
  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
      if (m_slots[i]) f(int64_t(i + 1), *m_slots[i]);
    for (const auto& [row, rec] : m_far) f(row, rec);
  }

 private:
  // No row in 1..size is ever in the map: the table only grows by a row that find() missed.
  bool inSlots(int64_t row) const { return row >= 1 && row <= int64_t(m_slots.size()); }
  std::deque<std::optional<NodeRec>> m_slots;
  std::unordered_map<int64_t, NodeRec> m_far;
  size_t m_count = 0;
};

// The values a property or type change needs to go both ways.
struct OpValues {
  PropKey key;
  KYRVariant before, after;
  std::wstring typeBefore, typeAfter;
};

// One change, enough to undo and redo it. Kept small and cheap to move: a step may hold one for
// every node of a large import, and variants only copy.
struct Op {
  enum Kind { Prop, Type, Move, Insert, Remove } kind = Prop;
  int64_t row = 0;
  int64_t parentBefore = 0, ordBefore = 0, parentAfter = 0, ordAfter = 0;
  std::unique_ptr<OpValues> values;  // Prop / Type
  // Insert / Remove, parents first. An insert of a new node leaves it empty: undoing it takes the
  // subtree as it then is, which is the state right after the insert.
  std::vector<NodeRec> subtree;
};
typedef std::vector<Op> Step;

class KyPrjProjectImpl;
class KyPrjUndoService;

class KyPrjProjectImpl : public IKyPrjProject {
 public:
  KyPrjProjectImpl();
  ~KyPrjProjectImpl() override;

  // path empty: a temporary project with no file.
  HRESULT init(const std::string& path, bool create);
  bool isTemporary() const { return !m_store.isOpen(); }
  // A detached project holds pasted or temporary nodes: its nodes have no project.
  bool m_bDetached = false;

  // ---- IKyPrjProject ----
  const kyrWorkID& ID() override { return m_id; }
  HRESULT onDocumentRemoved(DWORD, DWORD) override { return S_OK; }
  HRESULT getRootNode(IKyPrjNode** node, const wchar_t* type, bool create) override;
  HRESULT findRootNode(IKyPrjNode** node, const wchar_t* type) override { return getRootNode(node, type, false); }
  HRESULT getName(KyrStringW& name) override;
  HRESULT getNode(const kyrWorkID& id, IKyPrjNode** node) override;
  HRESULT addChild(IKyPrjNode* node) override;
  HRESULT reloadNodes() override;
  HRESULT getTopNode(IKyPrjNode** node, const wchar_t* type) override;
  HRESULT getActiveNode(IKyPrjNode** node, const wchar_t* type) override;
  HRESULT activateNode(IKyPrjNode* node) override;
  HRESULT addReactor(IKyProjectReactor* reactor) override;
  HRESULT removeReactor(IKyProjectReactor* reactor) override;
  HRESULT newTransaction(IKyPrjTransaction** transaction) override;
  HRESULT getUndoRedoService(IKyUndoRedoService** service) override;
  HRESULT update(IKyDocument* doc, bool a, bool b, bool c) override;
  HRESULT save(void* /*ownerWindow*/) override { return commit(); }
  HRESULT getDrawingPath(KyrStringW& path) override;
  HRESULT writeXml(const wchar_t* path) override;
  HRESULT removeDocument(IKyDocument* doc) override;
  KyrStringW getPath() override { return KyrStringW(kyrUtf8ToWide(m_path)); }
  HRESULT commit() override;

  // ---- the node operations the node handles forward to ----
  NodeRec* find(int64_t row);
  NodeRec* findById(const GUID& id);
  MObjPtr<IKyPrjNode> handle(int64_t row);
  HRESULT createRec(int64_t parent, int32_t role, const std::wstring& type, int64_t* row);
  HRESULT setProp(int64_t row, DWORD kind, const std::wstring& name, const KYRVariant& value);
  const KYRVariant* getProp(const NodeRec& rec, DWORD kind, const std::wstring& name) const;
  HRESULT setType(int64_t row, const std::wstring& type);
  HRESULT move(int64_t row, int64_t parent);
  // Erases the subtree with the adapter's bracket; full erases the bound drawing objects too.
  HRESULT eraseNode(int64_t row, bool full);
  // Copies the subtree of src (any project) under parent (0: a root) with new ids.
  HRESULT copySubtree(KyPrjProjectImpl& src, int64_t srcRow, int64_t parent, bool keepIds, int64_t* newRow);
  HRESULT select(int64_t row, const wchar_t* query, bool deep, bool first, KyPrjNodeArray& out);
  bool hasObjects(const NodeRec& rec, bool requireBound) const;
  void collectSubtree(int64_t row, std::vector<int64_t>& rows) const;
  MObjPtr<IKyObjectAdapter> adapterFor(int64_t row);
  void scheduleUpdate(int64_t row) { m_scheduled.insert(row); }
  // Every record in tree order (roots, then each subtree depth first).
  template <class F>
  void forEachNode(F&& f) {
    std::vector<int64_t> stack(m_roots.rbegin(), m_roots.rend());
    while (!stack.empty()) {
      const NodeRec& rec = m_nodes[stack.back()];
      stack.pop_back();
      f(rec);
      stack.insert(stack.end(), rec.children.rbegin(), rec.children.rend());
    }
  }
  const std::vector<int64_t>& roots() const { return m_roots; }

  // ---- transactions and undo ----
  void enterTransaction() { ++m_nNest; }
  HRESULT leaveTransaction();
  HRESULT undo();
  HRESULT redo();
  bool canUndo() const { return !m_undo.empty() || !m_step.empty(); }
  bool canRedo() const { return m_step.empty() && !m_redo.empty(); }
  int32_t nesting() const { return m_nNest; }

  std::vector<IKyProjectReactor*> m_reactors;
  std::vector<GUID> m_docs;  // bound documents
  std::map<std::wstring, int64_t> m_active;

 private:
  HRESULT beginWrite();
  bool recording() const { return !m_bReplaying && !isTemporary(); }
  void record(Op&& op);
  HRESULT apply(Op& op, bool forward);
  void insertSubtree(const std::vector<NodeRec>& recs);
  std::vector<NodeRec> removeSubtree(int64_t row);
  void linkChild(NodeRec& parent, const NodeRec& child);
  void unlinkChild(int64_t parent, int64_t row);
  HRESULT load();
  HRESULT undoRedo(bool undo);

  std::string m_path;
  kyrWorkID m_id;
  PrjStore m_store;
  NodeTable m_nodes;
  // Built on the first lookup by id and kept from then on: creating and loading need none.
  std::unordered_map<GUID, int64_t, GuidHash, GuidEq> m_byId;
  bool m_byIdReady = false;
  std::vector<int64_t> m_roots;
  int64_t m_nextRow = 1;
  int32_t m_nNest = 0;
  bool m_bReplaying = false;
  Step m_step;
  std::vector<Step> m_undo, m_redo;
  std::set<int64_t> m_scheduled;
};

// Makes node handles of every role.
MObjPtr<IKyPrjNode> kyrPrjMakeHandle(KyPrjProjectImpl* project, const NodeRec& rec);
MObjPtr<IKyPrjNodeGroup> kyrPrjMakeGroup(KyPrjProjectImpl* project, int64_t row);
// The project of a node handle of ours (null for a foreign node) and its row.
KyPrjProjectImpl* kyrPrjProjectOf(IKyPrjNode* node, int64_t* row);

}  // namespace kyrprj
