// The project: node records, write-through to the file, transactions and the undo log.
#include "PrjProject.h"

#include <algorithm>

#include "kyrnctl/KyPrjQuery.h"
#include "PrjManager.h"
#include "kyrcore/kyrtrace.h"

namespace kyrprj {

namespace {

bool isTreeRole(int32_t role) { return role == kNode || role == kObjectGroup; }

NodeRow rowOf(const NodeRec& rec) {
  NodeRow r;
  r.row = rec.row;
  r.guid = rec.id.m_guid;
  r.parent = rec.parent;
  r.ord = rec.ord;
  r.role = rec.role;
  r.type = rec.type;
  return r;
}

class RecTarget : public KyPrjQueryTarget {
 public:
  RecTarget(const KyPrjProjectImpl& prj, const NodeRec& rec) : m_prj(prj), m_rec(rec) {}
  bool anyValue(const std::wstring& name, const std::function<bool(const KYRVariant&)>& f) const override {
    if (name == L"node-type") return f(KYRVariant(m_rec.type.c_str()));
    for (const auto& [key, value] : m_rec.props)
      if (key.first != kSys && key.second == name && f(value)) return true;
    return false;
  }
  bool hasObjects() const override { return m_prj.hasObjects(m_rec, true); }

 private:
  const KyPrjProjectImpl& m_prj;
  const NodeRec& m_rec;
};

}  // namespace

KyPrjProjectImpl::KyPrjProjectImpl() {
  RegisterInterface(IID_IKyPrjProject, static_cast<IKyPrjProject*>(this));
  GUID g{};
  CoCreateGuid(&g);
  m_id = kyrWorkID(g);
}

KyPrjProjectImpl::~KyPrjProjectImpl() {
  // What a caller left uncommitted at close is committed: the platform's close is a commit point.
  if (m_store.isOpen()) {
    LOGERR2(m_store.commit());
  }
}

HRESULT KyPrjProjectImpl::init(const std::string& path, bool create) {
  m_path = path;
  if (path.empty()) return S_OK;
  ERRRET2(m_store.open(path, create));
  return load();
}

HRESULT KyPrjProjectImpl::load() {
  m_nodes.clear();
  m_byId.clear();
  m_byIdReady = false;
  m_roots.clear();
  m_nextRow = 1;
  std::vector<NodeRow> rows;
  // A move can give a child a lower row than its parent: children are linked once all are in.
  ERRRET2(m_store.loadNodes(rows));
  if (!rows.empty()) {
    auto [lo, hi] = std::minmax_element(rows.begin(), rows.end(),
                                        [](const NodeRow& a, const NodeRow& b) { return a.row < b.row; });
    m_nodes.reserveRows(lo->row, hi->row, rows.size());
  }
  for (NodeRow& r : rows) {
    NodeRec& rec = m_nodes[r.row];
    rec.row = r.row;
    rec.id = kyrWorkID(r.guid);
    rec.parent = r.parent;
    rec.ord = r.ord;
    rec.role = r.role;
    rec.type = std::move(r.type);
    m_nextRow = std::max(m_nextRow, r.row + 1);
  }
  ERRRET2(m_store.loadProps([&](int64_t row, DWORD kind, const std::wstring& name, const KYRVariant& v) {
    if (NodeRec* rec = m_nodes.find(row)) rec->props[{kind, name}] = v;
  }));
  // Rows come ordered by (parent, ord): appending keeps sibling order.
  for (const NodeRow& r : rows) {
    NodeRec& rec = m_nodes[r.row];
    if (rec.parent == 0) {
      m_roots.push_back(r.row);
      continue;
    }
    NodeRec* parent = m_nodes.find(rec.parent);
    if (!parent) {
      KYR_TRACE_W(E_FAIL, L"project node without its parent kept as a root");
      rec.parent = 0;
      m_roots.push_back(r.row);
      continue;
    }
    parent->children.push_back(r.row);
  }
  return S_OK;
}

NodeRec* KyPrjProjectImpl::find(int64_t row) { return m_nodes.find(row); }

NodeRec* KyPrjProjectImpl::findById(const GUID& id) {
  if (!m_byIdReady) {
    m_byId.reserve(m_nodes.size());
    m_nodes.forEach([this](int64_t row, const NodeRec& rec) { m_byId[rec.id.m_guid] = row; });
    m_byIdReady = true;
  }
  auto it = m_byId.find(id);
  return it == m_byId.end() ? nullptr : find(it->second);
}

MObjPtr<IKyPrjNode> KyPrjProjectImpl::handle(int64_t row) {
  NodeRec* rec = find(row);
  return rec ? kyrPrjMakeHandle(this, *rec) : MObjPtr<IKyPrjNode>();
}

HRESULT KyPrjProjectImpl::beginWrite() {
  if (!m_store.isOpen() || m_store.inTransaction()) return S_OK;
  return m_store.begin();
}

void KyPrjProjectImpl::record(Op&& op) {
  if (!recording()) return;
  m_step.push_back(std::move(op));
}

void KyPrjProjectImpl::linkChild(NodeRec& parent, const NodeRec& child) {
  auto& kids = parent.children;
  auto pos = std::upper_bound(kids.begin(), kids.end(), child.ord,
                              [this](int64_t ord, int64_t row) { return ord < m_nodes[row].ord; });
  kids.insert(pos, child.row);
}

void KyPrjProjectImpl::unlinkChild(int64_t parent, int64_t row) {
  std::vector<int64_t>& list = parent ? m_nodes[parent].children : m_roots;
  auto it = std::find(list.begin(), list.end(), row);
  if (it != list.end()) list.erase(it);
}

HRESULT KyPrjProjectImpl::createRec(int64_t parent, int32_t role, const std::wstring& type, int64_t* row) {
  RETERRIF(parent && !find(parent), E_FAIL);
  ERRRET2(beginWrite());
  NodeRec rec;
  rec.row = m_nextRow++;
  GUID g{};
  CoCreateGuid(&g);
  rec.id = kyrWorkID(g);
  rec.parent = parent;
  rec.role = role;
  rec.type = type;
  const std::vector<int64_t>& siblings = parent ? m_nodes[parent].children : m_roots;
  rec.ord = siblings.empty() ? 1 : m_nodes[siblings.back()].ord + 1;
  ERRRET2(m_store.insertNode(rowOf(rec)));
  if (m_byIdReady) m_byId[g] = rec.row;
  const int64_t newRow = rec.row;
  m_nodes[newRow] = std::move(rec);
  if (parent)
    m_nodes[parent].children.push_back(newRow);
  else
    m_roots.push_back(newRow);
  if (row) *row = newRow;
  Op op;
  op.kind = Op::Insert;
  op.row = newRow;
  record(std::move(op));
  return S_OK;
}

const KYRVariant* KyPrjProjectImpl::getProp(const NodeRec& rec, DWORD kind, const std::wstring& name) const {
  auto it = rec.props.find({kind, name});
  return it == rec.props.end() ? nullptr : &it->second;
}

HRESULT KyPrjProjectImpl::setProp(int64_t row, DWORD kind, const std::wstring& name, const KYRVariant& value) {
  NodeRec* rec = find(row);
  RETERRIF(!rec, E_FAIL);
  RETERRIF(name.empty(), E_INVALIDARG);
  if (name == L"node-type" && kind != kSys) return setType(row, value.GetAsString().c_str());
  auto it = rec->props.find({kind, name});
  const bool had = it != rec->props.end();
  if (!had && value.IsEmpty()) return S_FALSE;
  if (had && it->second == value && it->second.GetType() == value.GetType()) return S_FALSE;
  ERRRET2(beginWrite());
  Op op;
  op.kind = Op::Prop;
  op.row = row;
  if (recording()) {
    op.values = std::make_unique<OpValues>();
    op.values->key = {kind, name};
    if (had) op.values->before = it->second;
    op.values->after = value;
  }
  if (value.IsEmpty()) {
    ERRRET2(m_store.deleteProp(row, kind, name));
    rec->props.erase(it);
  } else {
    ERRRET2(m_store.putProp(row, kind, name, value));
    rec->props[{kind, name}] = value;
  }
  record(std::move(op));
  return S_OK;
}

HRESULT KyPrjProjectImpl::setType(int64_t row, const std::wstring& type) {
  NodeRec* rec = find(row);
  RETERRIF(!rec, E_FAIL);
  if (rec->type == type) return S_FALSE;
  ERRRET2(beginWrite());
  ERRRET2(m_store.setType(row, type));
  Op op;
  op.kind = Op::Type;
  op.row = row;
  op.values = std::make_unique<OpValues>();
  op.values->typeBefore = rec->type;
  op.values->typeAfter = type;
  rec->type = type;
  record(std::move(op));
  return S_OK;
}

HRESULT KyPrjProjectImpl::move(int64_t row, int64_t parent) {
  NodeRec* rec = find(row);
  RETERRIF(!rec || (parent && !find(parent)), E_FAIL);
  // A node never moves under itself or its own subtree.
  for (int64_t p = parent; p; p = m_nodes[p].parent) RETERRIF(p == row, E_INVALIDARG);
  ERRRET2(beginWrite());
  Op op;
  op.kind = Op::Move;
  op.row = row;
  op.parentBefore = rec->parent;
  op.ordBefore = rec->ord;
  const std::vector<int64_t>& siblings = parent ? m_nodes[parent].children : m_roots;
  op.parentAfter = parent;
  op.ordAfter = siblings.empty() ? 1 : m_nodes[siblings.back()].ord + 1;
  ERRRET2(apply(op, true));
  record(std::move(op));
  return S_OK;
}

void KyPrjProjectImpl::collectSubtree(int64_t row, std::vector<int64_t>& rows) const {
  const NodeRec* rec = m_nodes.find(row);
  if (!rec) return;
  rows.push_back(row);
  for (int64_t child : rec->children) collectSubtree(child, rows);
}

void KyPrjProjectImpl::insertSubtree(const std::vector<NodeRec>& recs) {
  for (const NodeRec& src : recs) {
    NodeRec rec = src;
    rec.children.clear();
    LOGERR2(m_store.insertNode(rowOf(rec)));
    for (const auto& [key, value] : rec.props) LOGERR2(m_store.putProp(rec.row, key.first, key.second, value));
    if (m_byIdReady) m_byId[rec.id.m_guid] = rec.row;
    m_nextRow = std::max(m_nextRow, rec.row + 1);
    NodeRec& stored = m_nodes[rec.row] = std::move(rec);
    if (stored.parent && find(stored.parent)) {
      linkChild(m_nodes[stored.parent], stored);
    } else {
      stored.parent = 0;
      auto pos = std::upper_bound(m_roots.begin(), m_roots.end(), stored.ord,
                                  [this](int64_t ord, int64_t r) { return ord < m_nodes[r].ord; });
      m_roots.insert(pos, stored.row);
    }
  }
}

std::vector<NodeRec> KyPrjProjectImpl::removeSubtree(int64_t row) {
  std::vector<int64_t> rows;
  collectSubtree(row, rows);
  std::vector<NodeRec> snapshot;
  snapshot.reserve(rows.size());
  if (rows.empty()) return snapshot;
  unlinkChild(m_nodes[row].parent, row);
  for (int64_t r : rows) {
    NodeRec* rec = m_nodes.find(r);
    LOGERR2(m_store.deleteNode(r));
    if (m_byIdReady) m_byId.erase(rec->id.m_guid);
    snapshot.push_back(std::move(*rec));
    m_nodes.erase(r);
  }
  for (auto it = m_active.begin(); it != m_active.end();)
    it = m_nodes.find(it->second) ? std::next(it) : m_active.erase(it);
  return snapshot;
}

HRESULT KyPrjProjectImpl::apply(Op& op, bool forward) {
  switch (op.kind) {
    case Op::Prop: {
      NodeRec* rec = find(op.row);
      RETERRIF(!rec, E_FAIL);
      const PropKey& key = op.values->key;
      const KYRVariant& v = forward ? op.values->after : op.values->before;
      if (v.IsEmpty()) {
        rec->props.erase(key);
        ERRRET2(m_store.deleteProp(op.row, key.first, key.second));
      } else {
        rec->props[key] = v;
        ERRRET2(m_store.putProp(op.row, key.first, key.second, v));
      }
      return S_OK;
    }
    case Op::Type: {
      NodeRec* rec = find(op.row);
      RETERRIF(!rec, E_FAIL);
      rec->type = forward ? op.values->typeAfter : op.values->typeBefore;
      return m_store.setType(op.row, rec->type);
    }
    case Op::Move: {
      NodeRec* rec = find(op.row);
      RETERRIF(!rec, E_FAIL);
      unlinkChild(rec->parent, op.row);
      rec->parent = forward ? op.parentAfter : op.parentBefore;
      rec->ord = forward ? op.ordAfter : op.ordBefore;
      if (rec->parent) {
        linkChild(m_nodes[rec->parent], *rec);
      } else {
        auto pos = std::upper_bound(m_roots.begin(), m_roots.end(), rec->ord,
                                    [this](int64_t ord, int64_t r) { return ord < m_nodes[r].ord; });
        m_roots.insert(pos, op.row);
      }
      return m_store.moveNode(op.row, rec->parent, rec->ord);
    }
    case Op::Insert:
    case Op::Remove:
      if ((op.kind == Op::Insert) == forward)
        insertSubtree(op.subtree);
      else
        op.subtree = removeSubtree(op.row);
      return m_store.lastError();
  }
  return E_UNEXPECTED;
}

bool KyPrjProjectImpl::hasObjects(const NodeRec& rec, bool requireBound) const {
  for (int64_t child : rec.children) {
    const NodeRec* ins = m_nodes.find(child);
    if (!ins || ins->role != kInsertion) continue;
    if (!requireBound) return true;
    for (int64_t obj : ins->children) {
      const NodeRec* n = m_nodes.find(obj);
      if (n && n->role == kObjNode) return true;
    }
  }
  return false;
}

HRESULT KyPrjProjectImpl::select(int64_t row, const wchar_t* query, bool deep, bool first, KyPrjNodeArray& out) {
  out.RemoveAll();
  std::unique_ptr<KyPrjQueryExpr> expr;
  ERRRET2(KyPrjParseQuery(query, expr));
  RETERRIF(!find(row), E_FAIL);
  // Tree order: an explicit stack, so deep trees never exhaust the call stack.
  std::vector<int64_t> stack(m_nodes[row].children.rbegin(), m_nodes[row].children.rend());
  while (!stack.empty()) {
    const int64_t r = stack.back();
    stack.pop_back();
    const NodeRec& rec = m_nodes[r];
    if (!isTreeRole(rec.role)) continue;
    if (expr->match(RecTarget(*this, rec))) {
      out.Add(kyrPrjMakeHandle(this, rec));
      if (first) break;
    }
    if (deep) stack.insert(stack.end(), rec.children.rbegin(), rec.children.rend());
  }
  return out.IsEmpty() ? S_FALSE : S_OK;
}

MObjPtr<IKyObjectAdapter> KyPrjProjectImpl::adapterFor(int64_t row) {
  NodeRec* rec = find(row);
  while (rec && rec->parent) rec = find(rec->parent);
  if (!rec) return {};
  const KYRVariant* cls = getProp(*rec, kSys, L"adapter");
  return kyrPrjAdapter(cls ? cls->GetAsWorkID().m_guid : GUID{}, rec->type);
}

HRESULT KyPrjProjectImpl::eraseNode(int64_t row, bool full) {
  NodeRec* rec = find(row);
  RETERRIF(!rec, E_FAIL);
  MObjPtr<IKyPrjNode> node = handle(row);
  MObjPtr<IKyObjectAdapter> adapter = adapterFor(row);
  // The adapter may refuse (it does while its project commits); the erasure goes on.
  if (adapter) adapter->NodeErase(node.p, 0, true);
  ERRRET2(beginWrite());
  if (full) {
    std::vector<int64_t> rows;
    collectSubtree(row, rows);
    IKyPrjDocumentSite* site = kyrPrjDocumentSite();
    for (int64_t r : rows) {
      const NodeRec& n = m_nodes[r];
      if (n.role != kObjNode && n.role != kMember) continue;
      const KYRVariant* object = getProp(n, kSys, L"object");
      const NodeRec* owner = find(n.parent);
      const KYRVariant* doc = owner ? getProp(*owner, kSys, L"doc") : nullptr;
      if (site && object && doc) {
        LOGERR2(site->eraseObject(doc->GetAsWorkID().m_guid, object->GetAsWorkID()));
      }
    }
  }
  Op op;
  op.kind = Op::Remove;
  op.row = row;
  op.subtree = removeSubtree(row);
  record(std::move(op));
  if (adapter) adapter->NodeErase(node.p, 0, false);
  return m_store.lastError();
}

HRESULT KyPrjProjectImpl::copySubtree(KyPrjProjectImpl& src, int64_t srcRow, int64_t parent, bool keepIds,
                                      int64_t* newRow) {
  std::vector<int64_t> rows;
  src.collectSubtree(srcRow, rows);
  RETERRIF(rows.empty(), E_FAIL);
  ERRRET2(beginWrite());
  // New ids for every copied node, unless the ids travel (a move) and are free here.
  std::unordered_map<GUID, GUID, GuidHash, GuidEq> ids;
  std::unordered_map<int64_t, int64_t> rowMap;
  for (int64_t r : rows) {
    GUID g = src.m_nodes[r].id.m_guid;
    if (!keepIds || findById(g)) CoCreateGuid(&g);
    ids[src.m_nodes[r].id.m_guid] = g;
    rowMap[r] = m_nextRow++;
  }
  auto remap = [&](KYRVariant& v) {
    if (v.GetType() == KYRVariant::kKYRWorkID) {
      auto it = ids.find(v.GetAsWorkID().m_guid);
      if (it != ids.end()) v = KYRVariant(kyrWorkID(it->second));
    } else if (v.GetType() == KYRVariant::kWorkIDArray) {
      for (kyrWorkID& id : v.GetWorkIDArray()) {
        auto it = ids.find(id.m_guid);
        if (it != ids.end()) id = kyrWorkID(it->second);
      }
    }
  };
  Op op;
  op.kind = Op::Insert;
  op.row = rowMap[srcRow];
  for (int64_t r : rows) {
    NodeRec rec = src.m_nodes[r];
    rec.children.clear();
    rec.row = rowMap[r];
    rec.id = kyrWorkID(ids[rec.id.m_guid]);
    if (r == srcRow) {
      rec.parent = parent;
      const std::vector<int64_t>& siblings = parent ? m_nodes[parent].children : m_roots;
      rec.ord = siblings.empty() ? 1 : m_nodes[siblings.back()].ord + 1;
    } else {
      rec.parent = rowMap[rec.parent];
    }
    // Only our own references (links, group members) are followed into the copy.
    for (auto& [key, value] : rec.props)
      if (key.first == kSys && (key.second == L"link" || key.second == L"members")) remap(value);
    op.subtree.push_back(std::move(rec));
  }
  insertSubtree(op.subtree);
  if (newRow) *newRow = op.row;
  record(std::move(op));
  return m_store.lastError();
}

// ---- IKyPrjProject ----

HRESULT KyPrjProjectImpl::getRootNode(IKyPrjNode** node, const wchar_t* type, bool create) {
  RETERRIF(!node || !type || !*type, E_INVALIDARG);
  *node = nullptr;
  for (int64_t r : m_roots) {
    if (m_nodes[r].type != type) continue;
    *node = handle(r).Detach();
    return S_OK;
  }
  if (!create) return S_FALSE;
  int64_t row = 0;
  ERRRET2(createRec(0, kNode, type, &row));
  *node = handle(row).Detach();
  return S_OK;
}

HRESULT KyPrjProjectImpl::getName(KyrStringW& name) {
  if (m_path.empty()) {
    name = L"";
    return S_FALSE;
  }
  std::string file = m_path.substr(m_path.find_last_of('/') + 1);
  const size_t dot = file.find_last_of('.');
  if (dot != std::string::npos && dot > 0) file.resize(dot);
  name = KyrStringW(kyrUtf8ToWide(file));
  return S_OK;
}

HRESULT KyPrjProjectImpl::getNode(const kyrWorkID& id, IKyPrjNode** node) {
  RETERRIF(!node, E_POINTER);
  *node = nullptr;
  NodeRec* rec = findById(id.m_guid);
  if (!rec) return S_FALSE;
  *node = kyrPrjMakeHandle(this, *rec).Detach();
  return S_OK;
}

HRESULT KyPrjProjectImpl::addChild(IKyPrjNode* node) {
  int64_t row = 0;
  KyPrjProjectImpl* src = kyrPrjProjectOf(node, &row);
  RETERRIF(!src, E_INVALIDARG);
  if (src == this) return move(row, 0);
  ERRRET2(copySubtree(*src, row, 0, true, nullptr));
  return src->eraseNode(row, false);
}

HRESULT KyPrjProjectImpl::reloadNodes() {
  RETERRIF(m_nNest > 0, E_UNEXPECTED);
  if (!m_store.isOpen()) return S_FALSE;
  LOGERR2(m_store.rollback());
  m_step.clear();
  m_undo.clear();
  m_redo.clear();
  return load();
}

HRESULT KyPrjProjectImpl::getTopNode(IKyPrjNode** node, const wchar_t* type) {
  // The root of the active node of the type, or the first root of the type.
  RETERRIF(!node, E_POINTER);
  *node = nullptr;
  MObjPtr<IKyPrjNode> active;
  if (type && SUCCEEDED(getActiveNode(&active.p, type)) && active) {
    int64_t row = 0;
    kyrPrjProjectOf(active.p, &row);
    while (m_nodes[row].parent) row = m_nodes[row].parent;
    *node = handle(row).Detach();
    return S_OK;
  }
  return getRootNode(node, type, false);
}

HRESULT KyPrjProjectImpl::getActiveNode(IKyPrjNode** node, const wchar_t* type) {
  RETERRIF(!node || !type, E_POINTER);
  *node = nullptr;
  auto it = m_active.find(type);
  if (it == m_active.end() || !find(it->second)) return S_FALSE;
  *node = handle(it->second).Detach();
  return S_OK;
}

HRESULT KyPrjProjectImpl::activateNode(IKyPrjNode* node) {
  int64_t row = 0;
  RETERRIF(kyrPrjProjectOf(node, &row) != this, E_INVALIDARG);
  m_active[m_nodes[row].type] = row;
  return S_OK;
}

HRESULT KyPrjProjectImpl::addReactor(IKyProjectReactor* reactor) {
  RETERRIF(!reactor, E_INVALIDARG);
  if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return S_FALSE;
  m_reactors.push_back(reactor);
  return S_OK;
}

HRESULT KyPrjProjectImpl::removeReactor(IKyProjectReactor* reactor) {
  auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
  if (it == m_reactors.end()) return S_FALSE;
  m_reactors.erase(it);
  return S_OK;
}

HRESULT KyPrjProjectImpl::commit() {
  RETERRIF(m_nNest > 0, E_UNEXPECTED);
  const HRESULT hr = m_store.commit();
  if (FAILED(hr)) {
    // The file kept the last commit: the records follow it.
    m_step.clear();
    LOGERR2(load());
    return hr;
  }
  if (!m_step.empty()) {
    m_undo.push_back(std::move(m_step));
    m_step.clear();
    m_redo.clear();
  }
  return hr;
}

HRESULT KyPrjProjectImpl::leaveTransaction() {
  RETERRIF(m_nNest <= 0, E_UNEXPECTED);
  if (--m_nNest > 0) return S_OK;
  return commit();
}

HRESULT KyPrjProjectImpl::undoRedo(bool isUndo) {
  RETERRIF(m_nNest > 0, E_UNEXPECTED);
  ERRRET2(commit());
  std::vector<Step>& from = isUndo ? m_undo : m_redo;
  std::vector<Step>& to = isUndo ? m_redo : m_undo;
  if (from.empty()) return S_FALSE;
  Step step = std::move(from.back());
  from.pop_back();
  ERRRET2(beginWrite());
  m_bReplaying = true;
  HRESULT hr = S_OK;
  std::vector<int64_t> restored;
  if (isUndo) {
    for (auto it = step.rbegin(); it != step.rend() && SUCCEEDED(hr); ++it) {
      hr = apply(*it, false);
      if (it->kind == Op::Remove) restored.push_back(it->row);
    }
  } else {
    for (auto it = step.begin(); it != step.end() && SUCCEEDED(hr); ++it) {
      hr = apply(*it, true);
      if (it->kind == Op::Insert) restored.push_back(it->row);
    }
  }
  m_bReplaying = false;
  if (SUCCEEDED(hr)) hr = m_store.commit();
  if (FAILED(hr)) {
    LOGERR2(m_store.rollback());
    LOGERR2(load());
    RETERRIF(true, hr);
  }
  kyrWorkIDArray ids;
  for (const Op& op : step) {
    if (op.kind == Op::Insert || op.kind == Op::Remove) {
      for (const NodeRec& rec : op.subtree) ids.Add(rec.id);
    } else if (NodeRec* rec = find(op.row)) {
      ids.Add(rec->id);
    }
  }
  to.push_back(std::move(step));
  for (int64_t row : restored) {
    if (!find(row)) continue;
    if (MObjPtr<IKyObjectAdapter> adapter = adapterFor(row)) adapter->NodeUnerase(handle(row).p);
  }
  const std::vector<IKyProjectReactor*> reactors = m_reactors;
  for (IKyProjectReactor* r : reactors) r->OnAfterUndoRedo(this, ids);
  return S_OK;
}

HRESULT KyPrjProjectImpl::undo() { return undoRedo(true); }
HRESULT KyPrjProjectImpl::redo() { return undoRedo(false); }

HRESULT KyPrjProjectImpl::update(IKyDocument* /*doc*/, bool, bool, bool) {
  if (m_nNest == 0) {
    LOGERR2(commit());
  }
  // Scheduled nodes reach their drawing objects through the adapter of their tree.
  const std::set<int64_t> rows = std::move(m_scheduled);
  m_scheduled.clear();
  IKyPrjDocumentSite* site = kyrPrjDocumentSite();
  for (int64_t row : rows) {
    NodeRec* rec = find(row);
    if (!rec) continue;
    MObjPtr<IKyObjectAdapter> adapter = adapterFor(row);
    if (!adapter) continue;
    MObjPtr<IKyObject> object;
    const KYRVariant* id = getProp(*rec, kSys, L"object");
    const NodeRec* owner = find(rec->parent);
    const KYRVariant* doc = owner ? getProp(*owner, kSys, L"doc") : nullptr;
    if (site && id && doc) site->getObject(doc->GetAsWorkID().m_guid, id->GetAsWorkID(), &object.p);
    adapter->UpdateObject(handle(row).p, object.p);
  }
  const std::vector<IKyProjectReactor*> reactors = m_reactors;
  for (IKyProjectReactor* r : reactors) r->OnProjectUpdated(this);
  return S_OK;
}

HRESULT KyPrjProjectImpl::getDrawingPath(KyrStringW& path) {
  path = L"";
  IKyPrjDocumentSite* site = kyrPrjDocumentSite();
  if (!site || m_docs.empty()) return S_FALSE;
  return kyrPrjDocumentPath(m_docs.front(), path);
}

HRESULT KyPrjProjectImpl::removeDocument(IKyDocument* doc) { return kyrPrjUnbind(this, doc); }

HRESULT KyPrjProjectImpl::newTransaction(IKyPrjTransaction** transaction) {
  return kyrPrjNewTransaction(this, transaction);
}

HRESULT KyPrjProjectImpl::getUndoRedoService(IKyUndoRedoService** service) {
  return kyrPrjNewUndoService(this, service);
}

}  // namespace kyrprj
