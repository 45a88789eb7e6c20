// The project: the node records in memory, written through to the project file, with the undo log.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "IKyPrjProject.h"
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

// One change, enough to undo and redo it.
struct Op {
  enum Kind { Prop, Type, Move, Insert, Remove } kind = Prop;
  int64_t row = 0;
  PropKey key;
  KYRVariant before, after;
  std::wstring typeBefore, typeAfter;
  int64_t parentBefore = 0, ordBefore = 0, parentAfter = 0, ordAfter = 0;
  std::vector<NodeRec> subtree;  // Insert / Remove: parents first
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
  void touch(int64_t row);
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
  void record(Op&& op);
  HRESULT apply(const Op& op, bool forward);
  void insertSubtree(const std::vector<NodeRec>& recs);
  std::vector<NodeRec> removeSubtree(int64_t row);
  void linkChild(NodeRec& parent, const NodeRec& child);
  void unlinkChild(int64_t parent, int64_t row);
  HRESULT load();
  HRESULT undoRedo(bool undo);

  std::string m_path;
  kyrWorkID m_id;
  PrjStore m_store;
  std::unordered_map<int64_t, NodeRec> m_nodes;
  std::unordered_map<GUID, int64_t, GuidHash, GuidEq> m_byId;
  std::vector<int64_t> m_roots;
  int64_t m_nextRow = 1;
  int32_t m_nNest = 0;
  bool m_bReplaying = false;
  Step m_step;
  std::vector<Step> m_undo, m_redo;
  std::set<int64_t> m_scheduled;
  std::set<int64_t> m_touched;
};

// Makes node handles of every role.
MObjPtr<IKyPrjNode> kyrPrjMakeHandle(KyPrjProjectImpl* project, const NodeRec& rec);
MObjPtr<IKyPrjNodeGroup> kyrPrjMakeGroup(KyPrjProjectImpl* project, int64_t row);
// The project of a node handle of ours (null for a foreign node) and its row.
KyPrjProjectImpl* kyrPrjProjectOf(IKyPrjNode* node, int64_t* row);

}  // namespace kyrprj
