#include "project/tasks/rfTasks.h"

#include <map>

#include "kyrcore/kyrtrace.h"
#include "project/storage/rfProjectStorage.h"

namespace Dererazavizire {
namespace Tasks {

namespace {
struct KindRow {
  TaskKind kind;
  int32_t storeId;
  bool stored;
};
// In run order.
constexpr KindRow kRows[kTaskKinds] = {
    {1, 2, false},  {0, 3, false},   {2, 4, false},   {12, 14, false}, {17, 18, false}, {3, 5, false},  {4, 6, false},
    {9, 7, false},  {6, 8, false},   {7, 9, true},    {11, 10, false}, {14, 16, false}, {15, 17, false}, {10, 11, false},
    {5, 12, false}, {13, 15, false}, {18, 19, false}, {8, 13, false},  {16, 20, true},
};

const KindRow* rowOf(TaskKind kind) {
  for (const KindRow& r : kRows)
    if (r.kind == kind) return &r;
  return nullptr;
}

std::map<TaskKind, TaskWork>& works() {
  static std::map<TaskKind, TaskWork> w;
  return w;
}

HRESULT runWork(TaskKind kind, RFProject& project, RFIdSet& ids) {
  auto it = works().find(kind);
  if (it == works().end()) {
    ids.RemoveAll();
    return S_OK;
  }
  return it->second(project, ids);
}

// The kinds that queue node ids.
class ProjectTask : public IRFProjectTask {
 public:
  ProjectTask(TaskKind kind, bool stored) : m_kind(kind), m_stored(stored) {}
  HRESULT Add(const void* arg) override {
    const kyrWorkID* id = static_cast<const kyrWorkID*>(arg);
    if (!id || id->IsNull()) return E_INVALIDARG;
    if (m_ids.contains(*id)) return S_FALSE;
    m_ids.Add(*id);
    return S_OK;
  }
  HRESULT Execute(RFProject& project) override { return runWork(m_kind, project, m_ids); }
  bool HasWork(RFProject&) override { return !m_ids.IsEmpty(); }
  HRESULT Write(IRFTaskDataSink& sink) override { return m_stored ? sink.Put(L"rfids", m_ids) : E_NOTIMPL; }
  HRESULT Read(IRFTaskDataSource& source) override { return m_stored ? source.Get(L"rfids", m_ids) : E_NOTIMPL; }

 private:
  TaskKind m_kind;
  bool m_stored;
  RFIdSet m_ids;
};

class ProjectTask_UpdateParts : public IRFProjectTask {
 public:
  HRESULT Add(const void*) override {
    m_pending = true;
    return S_OK;
  }
  HRESULT Execute(RFProject& project) override {
    m_pending = false;
    RFIdSet none;
    return runWork(0, project, none);
  }
  bool HasWork(RFProject&) override { return m_pending; }

 private:
  bool m_pending = false;
};

// Position requests: subtype names per item type (and per item for the item kind).
class PositionTask : public IRFProjectTask {
 public:
  PositionTask(TaskKind kind) : m_kind(kind) {}
  HRESULT Add(const void* arg) override {
    if (!arg) return E_INVALIDARG;
    std::wstring key;
    int32_t type = 0;
    KyrStringW subtype;
    if (m_kind == 15) {
      const ItemPositionRequest* r = static_cast<const ItemPositionRequest*>(arg);
      key = r->item.ToString().c_str();
      type = r->itemType;
      subtype = r->subtype;
    } else {
      const PositionRequest* r = static_cast<const PositionRequest*>(arg);
      type = r->itemType;
      subtype = r->subtype;
    }
    const bool partTypes = type == 0 || type == 1 || type == 2 || type == 9;
    if (m_kind != 11 && !partTypes) return E_INVALIDARG;
    std::vector<std::wstring>& names = m_requests[key][type];
    const std::wstring name = subtype.c_str();
    // Item requests keep repeats; the others keep each name once.
    if (m_kind != 15 && std::find(names.begin(), names.end(), name) != names.end()) return S_OK;
    names.push_back(name);
    return S_OK;
  }
  HRESULT Execute(RFProject& project) override {
    m_requests.clear();
    RFIdSet none;
    return runWork(m_kind, project, none);
  }
  bool HasWork(RFProject&) override { return !m_requests.empty(); }

 private:
  TaskKind m_kind;
  std::map<std::wstring, std::map<int32_t, std::vector<std::wstring>>> m_requests;
};

class DefaultTaskSetImpl : public ITaskSet {
 public:
  int32_t GetCount() override { return kTaskKinds; }
  void GetRunOrder(KyrArray<int32_t, int32_t>& kinds) override {
    kinds.RemoveAll();
    for (const KindRow& r : kRows) kinds.Add(r.kind);
  }
  MObjPtr<IRFProjectTask> CreateTask(TaskKind kind) override {
    const KindRow* row = rowOf(kind);
    if (!row) return MObjPtr<IRFProjectTask>();
    IRFProjectTask* task = nullptr;
    if (kind == 0)
      task = new ProjectTask_UpdateParts();
    else if (kind == 11 || kind == 14 || kind == 15)
      task = new PositionTask(kind);
    else
      task = new ProjectTask(kind, row->stored);
    return MObjPtr<IRFProjectTask>(task, false);
  }
  int32_t GetStoreID(TaskKind kind) override {
    const KindRow* row = rowOf(kind);
    return row ? row->storeId : 0;
  }
  TaskKind GetKindByStoreID(int32_t storeId) override {
    for (const KindRow& r : kRows)
      if (r.storeId == storeId) return r.kind;
    return -1;
  }
};

KindSet kindsOf(std::initializer_list<int32_t> kinds) {
  KindSet set;
  for (int32_t k : kinds) set.Add(k);
  return set;
}

class TaskPrjWriter : public IRFTaskDataSink {
 public:
  HRESULT Put(const wchar_t* name, const RFIdSet& ids) override {
    RETERRIF(!name, E_INVALIDARG);
    if (std::wstring(name) == L"task_id") return E_ACCESSDENIED;
    m_rfids[name] = ids;
    return S_OK;
  }
  HRESULT Write(RFProject* rfproject, IKyPrjNode* node) {
    for (const auto& [name, ids] : m_rfids) LOGERR2(WriteOne(rfproject, node, name.c_str(), ids));
    return S_OK;
  }

 private:
  static HRESULT WriteOne(RFProject* rfproject, IKyPrjNode* node, const wchar_t* name, const RFIdSet& ids) {
    kyrWorkIDArray hostIds;
    ids.forEachInOrder([&](const kyrWorkID& rfid, const BYTE*) {
      const kyrWorkID id = rfproject ? rfproject->GetNodeID(rfid) : kyrWorkID();
      if (id.IsNull()) {
        KYR_TRACE_E(E_FAIL, L"A queued node has no host node");
        return;
      }
      hostIds.Add(id);
    });
    return node->setProperty(name, kyPropsObject, KYRVariant(hostIds));
  }
  std::map<std::wstring, RFIdSet> m_rfids;
};

class TaskPrjReader : public IRFTaskDataSource {
 public:
  TaskPrjReader(RFProject* rfproject, IKyPrjNode* node) : m_rfproject(rfproject), m_node(node) {}
  HRESULT Get(const wchar_t* name, RFIdSet& ids) override {
    ids.RemoveAll();
    MObjPtr<IKyPrjProject> project;
    m_node->getProject(&project.p);
    RETERRIF(!project, E_UNEXPECTED);
    KYRVariant value;
    ERRRET2(m_node->getProperty(name, kyPropsObject, value));
    RETERRIF(value.GetType() != KYRVariant::kWorkIDArray, E_FAIL);
    for (const kyrWorkID& id : value.GetWorkIDArray()) {
      MObjPtr<IKyPrjNode> node;
      project->getNode(id, &node.p);
      CONTINUEERRIF(!node, E_FAIL);
      const kyrWorkID rfid = m_rfproject ? m_rfproject->GetRFID(node.p) : kyrWorkID();
      CONTINUEERRIF(rfid.IsNull(), E_FAIL);
      ids.Add(rfid);
    }
    return S_OK;
  }

 private:
  RFProject* m_rfproject;
  IKyPrjNode* m_node;
};

bool readTaskId(IKyPrjNode* node, int32_t& storeId) {
  KYRVariant value;
  if (FAILED(node->getProperty(L"task_id", kyPropsObject, value))) {
    KYR_TRACE_E(E_FAIL, L"A stored task without task_id");
    return false;
  }
  if (value.GetType() != KYRVariant::kInt) {
    KYR_TRACE_E(E_FAIL, L"A stored task_id is no integer");
    return false;
  }
  storeId = value.GetAsInt();
  return true;
}
}  // namespace

void SetTaskWork(TaskKind kind, TaskWork work) {
  if (work)
    works()[kind] = std::move(work);
  else
    works().erase(kind);
}

ITaskSet& DefaultTaskSet() {
  static DefaultTaskSetImpl set;
  return set;
}

KindSet GroupA() { return kindsOf({0, 1, 2, 3, 4, 6, 7, 9, 11, 12, 14, 15, 17}); }
KindSet GroupB() { return kindsOf({5, 8, 10, 13, 16, 18}); }
KindSet PartsGroup() { return kindsOf({0, 1, 2, 3, 4, 6, 9, 12, 17}); }

// ---- container ----

HRESULT Container::Schedule(TaskKind kind, const void* arg) {
  MObjPtr<IRFProjectTask> task = GetTask(kind);
  if (!task) {
    task = m_set->CreateTask(kind);
    RETERRIF(!task, E_FAIL);
    m_tasks.emplace_back(kind, task);
  }
  return task->Add(arg);
}

void Container::Run(const KindSet& kinds) {
  KyrArray<int32_t, int32_t> order;
  m_set->GetRunOrder(order);
  for (int32_t kind : order) {
    if (!kinds.contains(kind)) continue;
    // Looked up now: a task queued by an earlier kind of this run is found.
    MObjPtr<IRFProjectTask> task = GetTask(kind);
    if (task) task->Execute(m_project);
  }
}

bool Container::HasWork() {
  // Tasks may be added while this walks: indexes stay valid.
  for (size_t i = 0; i < m_tasks.size(); ++i) {
    MObjPtr<IRFProjectTask> task = m_tasks[i].second;
    if (task && task->HasWork(m_project)) return true;
  }
  return false;
}

MObjPtr<IRFProjectTask> Container::GetTask(TaskKind kind) {
  for (const auto& [k, task] : m_tasks)
    if (k == kind) return task;
  return MObjPtr<IRFProjectTask>();
}

HRESULT Container::SetTask(TaskKind kind, IRFProjectTask* task) {
  RETERRIF(!task, E_INVALIDARG);
  if (GetTask(kind)) return DISP_E_OVERFLOW;
  m_tasks.emplace_back(kind, MObjPtr<IRFProjectTask>(task));
  return S_OK;
}

void Container::GetKinds(KyrArray<int32_t, int32_t>& kinds) {
  kinds.RemoveAll();
  for (const auto& entry : m_tasks) kinds.Add(entry.first);
}

// ---- storage ----

MObjPtr<IKyPrjNode> Storage::tasksNode(bool create) {
  MObjPtr<IKyPrjNode> root, tasks;
  if (!m_project) return tasks;
  m_project->getRootNode(&root.p, kRFRootNodeType, create);
  if (!root) return tasks;
  if (create)
    root->getChild(&tasks.p, L"Tasks", true);
  else
    root->selectChild(&tasks.p, KyPrjQuery::type(L"Tasks").c_str(), false);
  return tasks;
}

HRESULT Storage::readTasks(Container& container) {
  ITaskSet* set = container.GetTaskSet();
  RETERRIF(!set, E_UNEXPECTED);
  MObjPtr<IKyPrjNode> tasks = tasksNode(false);
  if (!tasks) return S_FALSE;
  KyPrjNodeArray nodes;
  tasks->getChilds(nodes, L"Task");
  for (const MObjPtr<IKyPrjNode>& node : nodes) {
    int32_t storeId = 0;
    if (!readTaskId(node.p, storeId)) continue;
    const TaskKind kind = set->GetKindByStoreID(storeId);
    MObjPtr<IRFProjectTask> task = container.GetTask(kind);
    if (!task) {
      task = set->CreateTask(kind);
      CONTINUEERRIF(!task, E_FAIL);
      container.SetTask(kind, task.p);
    }
    TaskPrjReader reader(m_rfproject, node.p);
    LOGERR2(task->Read(reader));
  }
  return S_OK;
}

HRESULT Storage::writeTasks(Container& container) {
  ITaskSet* set = container.GetTaskSet();
  RETERRIF(!set, E_UNEXPECTED);
  KindSet written;
  KyrArray<int32_t, int32_t> kinds;
  container.GetKinds(kinds);
  for (int32_t kind : kinds) {
    MObjPtr<IRFProjectTask> task = container.GetTask(kind);
    CONTINUEERRIF(!task, E_FAIL);
    TaskPrjWriter writer;
    if (task->Write(writer) == E_NOTIMPL) continue;
    const int32_t storeId = set->GetStoreID(kind);
    MObjPtr<IKyPrjNode> node = findTaskNode(storeId);
    if (!node) node = createTaskNode(storeId);
    CONTINUEERRIF(!node, E_FAIL);
    LOGERR2(writer.Write(m_rfproject, node.p));
    written.Add(storeId);
  }
  LOGERR2(eraseAbsentTasks(written));
  return S_OK;
}

HRESULT Storage::eraseAbsentTasks(const KindSet& storeIds) {
  MObjPtr<IKyPrjNode> tasks = tasksNode(false);
  if (!tasks) return S_FALSE;
  KyPrjNodeArray nodes;
  tasks->getChilds(nodes, L"Task");
  bool erased = false;
  for (const MObjPtr<IKyPrjNode>& node : nodes) {
    int32_t storeId = 0;
    if (!readTaskId(node.p, storeId) || storeIds.contains(storeId)) continue;
    const HRESULT hr = node->erase(false);
    LOGERR2(hr);
    erased = erased || SUCCEEDED(hr);
  }
  return erased ? S_OK : S_FALSE;
}

MObjPtr<IKyPrjNode> Storage::findTaskNode(int32_t storeId) {
  MObjPtr<IKyPrjNode> tasks = tasksNode(false), node;
  if (!tasks) return node;
  const KyPrjQuery query = KyPrjQuery::and_(KyPrjQuery::type(L"Task"), KyPrjQuery::eq(L"task_id", int64_t(storeId)));
  tasks->selectChild(&node.p, query.c_str(), false);
  return node;
}

MObjPtr<IKyPrjNode> Storage::createTaskNode(int32_t storeId) {
  MObjPtr<IKyPrjNode> tasks = tasksNode(true), node;
  RETERRIF3(!tasks, E_FAIL, node);
  tasks->createChild(&node.p, L"Task");
  RETERRIF3(!node, E_FAIL, node);
  if (FAILED(node->setProperty(L"task_id", kyPropsObject, KYRVariant(int32_t(storeId))))) return MObjPtr<IKyPrjNode>();
  return node;
}

}  // namespace Tasks
}  // namespace Dererazavizire
