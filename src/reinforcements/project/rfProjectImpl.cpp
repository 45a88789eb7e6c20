#include "project/rfProjectImpl.h"

#include "kyrcore/kyrtrace.h"
#include "reinforcement/rfInterfaces.h"
#include "project/rfManager.h"
#include "module/rfResources.h"
#include "project/storage/rfProjectStorage.h"
#include "project/upgrade/rfVersion.h"

using Dererazavizire::Tasks::GroupA;
using Dererazavizire::Tasks::GroupB;
using Dererazavizire::Tasks::kMaxTaskPasses;
using Dererazavizire::Tasks::PartsGroup;
using Dererazavizire::Tasks::Storage;

inline constexpr IID IID_IRFLink = KYR_GUID("C46C8008-19FB-4B50-899B-32A56EE33DC0");
inline constexpr IID IID_IRFContextPart = KYR_GUID("06394657-5C0E-4E73-89A3-69685F32C487");
inline constexpr IID IID_IRFASFModel = KYR_GUID("BC3EBE7B-32A2-44C8-8C89-25A304FF2EE7");

namespace {
constexpr UINT IDS_RF_LOADING_PROJECT = 2298;

void trace(const wchar_t* what, bool bDoc, int32_t count) {
  KyrStringW text;
  text.Format(L"%s(%s): %d", what, bDoc ? L"doc" : L"prj", int(count));
  kyrDebugReportText(text, __FILE__, __LINE__);
}

// Raised for the length of a commit, so that the adapter's node callbacks refuse to feed the
// project's own writes back into it.
struct CommitScope {
  explicit CommitScope(IRFManagerInternal* manager) : m(manager) {
    if (m) m->SetCommitting(true);
  }
  ~CommitScope() {
    if (m) m->SetCommitting(false);
  }
  IRFManagerInternal* m;
};
}  // namespace

Dererazavizire::Events::Listener* RFProjectListenersResolver::Resolve(const kyrWorkID& id) const {
  if (!m_project) return nullptr;
  MObjPtr<IRFBase> node = m_project->GetNode(id);
  if (!node) return nullptr;
  Dererazavizire::Events::Listener* listener = nullptr;
  if (FAILED(node->QueryInterface(Dererazavizire::Events::IID_Listener, reinterpret_cast<void**>(&listener))) ||
      !listener)
    return nullptr;
  // The node stays alive in the project's cache.
  listener->Release();
  return listener;
}

RFProjectImpl::RFProjectImpl(IRFFactory& factory, IRFManagerInternal* manager)
    : m_tasks(*this), m_pFactory(&factory), m_pManager(manager) {}

RFProjectImpl::~RFProjectImpl() {
  if (m_pProject) {
    LOGERR2(m_pProject->removeReactor(this));
    LOGERR2(Commit(kyrWorkID()));
  }
  m_tasks.Clear();
  m_cache.RemoveAll();
}

HRESULT RFProjectImpl::QueryInterface(REFIID iid, void** out) {
  RETERRIF(!out, E_POINTER);
  if (iid == IID_IRFProject) {
    *out = static_cast<IRFProject*>(this);
    AddRef();
    return S_OK;
  }
  return IKyObject::QueryInterface(iid, out);
}

bool RFProjectImpl::IsProjectWideNode(IRFBase* node) {
  if (!node) return false;
  for (const IID* iid : {&IID_IRFItem, &IID_IRFLink, &IID_IRFContextPart, &IID_IRFASFModel}) {
    if (node->isKindOf(*iid)) return true;
  }
  return false;
}

MObjPtr<IKyPrjNode> RFProjectImpl::root(bool create) {
  MObjPtr<IKyPrjNode> node;
  if (m_pProject) m_pProject->getRootNode(&node.p, kRFRootNodeType, create);
  return node;
}

// The internal face of a cached node; a node without one is traced and passed over.
static IRFBaseInternalPtr internalOf(IRFBase* base) {
  IRFBaseInternalPtr node(base);
  if (!node) KYR_TRACE_E(E_NOINTERFACE, L"A cached node without its internal face");
  return node;
}

template <class F>
void RFProjectImpl::forEachCached(F&& f) {
  // A pass may forget nodes: it walks a snapshot.
  std::vector<MObjPtr<IRFBase>> nodes;
  for (POSITION pos = m_cache.GetStartPosition(); pos;) {
    MObjPtr<IRFBase> node;
    m_cache.GetNext(pos, node);
    nodes.push_back(node);
  }
  for (MObjPtr<IRFBase>& node : nodes) f(node);
}

// ---- ids ----

void RFProjectImpl::recordHostNode(const kyrWorkID& rfid, const kyrWorkID& hostId, const KyrStringW& type) {
  auto [it, added] = m_rf2host.emplace(rfid, hostId);
  if (!added) {
    if (it->second == hostId) return;
    m_host2rf.erase(it->second);
    it->second = hostId;
  }
  m_host2rf[hostId] = rfid;
  indexNode(type, rfid);
}

bool RFProjectImpl::indexNode(const KyrStringW& type, const kyrWorkID& rfid) {
  TypeIndex& index = m_rfidsByNodeType[type.c_str()];
  if (index.known.contains(rfid)) return false;
  index.known.Add(rfid);
  index.ids.Add(rfid);
  return true;
}

kyrWorkID RFProjectImpl::GetNodeID(const kyrWorkID& rfid) {
  auto it = m_rf2host.find(rfid);
  return it == m_rf2host.end() ? kyrWorkID() : it->second;
}

kyrWorkID RFProjectImpl::GetRFID(IKyPrjNode* hostNode) {
  if (!hostNode) return kyrWorkID();
  const kyrWorkID hostId = hostNode->ID();
  auto it = m_host2rf.find(hostId);
  if (it != m_host2rf.end()) return it->second;
  // The node id a host node stores; a node written before ids were stored is known by its host id.
  KYRVariant value;
  kyrWorkID rfid = hostId;
  if (SUCCEEDED(hostNode->getProperty(L"RFID", kyPropsObject, value)) && value.GetType() == KYRVariant::kKYRWorkID)
    rfid = value.GetAsWorkID();
  if (rfid.IsNull()) return rfid;
  recordHostNode(rfid, hostId, hostNode->getType());
  return rfid;
}

// ---- nodes ----

MObjPtr<IRFBaseInternal> RFProjectImpl::CreateNode(const wchar_t* nodeType) {
  MObjPtr<IRFBaseInternal> node;
  RETERRIF3(!nodeType || !m_pFactory, E_INVALIDARG, node);
  node = m_pFactory->Create(nodeType);
  RETERRIF3(!node, E_FAIL, node);
  node->SetRFProject(this);
  RETERRIF3(FAILED(node->CreateID()), E_FAIL, MObjPtr<IRFBaseInternal>());
  RETERRIF3(FAILED(RegisterRFObject(node.p)), E_FAIL, MObjPtr<IRFBaseInternal>());
  return node;
}

HRESULT RFProjectImpl::RegisterRFObject(IRFBaseInternal* node) {
  RETERRIF(!node || node->ID().IsNull(), E_INVALIDARG);
  node->SetRFProject(this);
  m_cache.Add(node);
  return indexNode(node->GetNodeType(), node->ID()) ? S_OK : S_FALSE;
}

HRESULT RFProjectImpl::CreateObject(IRFBase** out, int32_t kind, const wchar_t* nodeType) {
  RETERRIF(!out, E_POINTER);
  *out = nullptr;
  RETERRIF(kind != 0, E_INVALIDARG);
  MObjPtr<IRFBaseInternal> node = CreateNode(nodeType ? nodeType : L"Object");
  RETERRIF(!node, E_FAIL);
  IRFBase* base = node.p;
  base->AddRef();
  *out = base;
  return S_OK;
}

MObjPtr<IRFBase> RFProjectImpl::GetNode(const kyrWorkID& rfid) {
  MObjPtr<IRFBase> node;
  if (rfid.IsNull()) return node;
  m_cache.Get(rfid, node);
  if (node || !m_pProject) return node;
  const kyrWorkID hostId = GetNodeID(rfid);
  if (hostId.IsNull()) return node;
  MObjPtr<IKyPrjNode> host;
  m_pProject->getNode(hostId, &host.p);
  if (!host) return node;
  MObjPtr<IRFBaseInternal> loaded = m_pFactory ? m_pFactory->Create(host->getType()) : MObjPtr<IRFBaseInternal>();
  RETERRIF3(!loaded, E_FAIL, node);
  loaded->SetRFProject(this);
  RFProjectStorageSource source(m_pProject.p, hostId, this);
  LOGERR2(source.LoadAllProperties());
  RETERRIF3(FAILED(loaded->Read(&source)), E_FAIL, node);
  RFProjectStorageSource foreign(m_pProject.p, hostId, this);
  RETERRIF3(FAILED(loaded->ReadForeignData(&foreign)), E_FAIL, node);
  m_cache.Add(loaded.p);
  node = loaded.p;
  return node;
}

HRESULT RFProjectImpl::SetActiveItem(IRFBase* item) {
  RETERRIF(!item, E_INVALIDARG);
  m_rfidActiveItem = item->ID();
  return S_OK;
}

void RFProjectImpl::OnNodeModified(const kyrWorkID& rfid) {
  for (const kyrWorkID& id : m_rfidsForUpdateSpecifications)
    if (id == rfid) return;
  m_rfidsForUpdateSpecifications.Add(rfid);
}

void RFProjectImpl::OnNodeErased(const kyrWorkID& rfid) {
  if (rfid == m_rfidActiveItem) m_rfidActiveItem.SetNull();
}

KyrStringW RFProjectImpl::GetHostProjectName() {
  // The host project is known by its database file.
  return m_pProject ? m_pProject->getPath() : KyrStringW();
}

// ---- loading ----

HRESULT RFProjectImpl::Init(IKyPrjProject* project, bool showProgress) {
  RETERRIF(!project, E_INVALIDARG);
  RETERRIF(m_pProject, DISP_E_OVERFLOW);
  m_pProject = project;
  if (showProgress && gpKyContext) m_pProgress = gpKyContext->getProgress();
  if (m_pProgress) {
    KyrStringW text;
    text.Format(L"%s...", RFLoadString(IDS_RF_LOADING_PROJECT).c_str());
    m_pProgress->open(text.c_str());
  }
  HRESULT hr = LoadAllItems();
  if (SUCCEEDED(hr)) {
    LOGERR2(Storage::InProject(m_pProject.p, this).readTasks(m_tasks));
    LOGERR2(m_pProject->addReactor(this));
  }
  if (m_pProgress) m_pProgress->close();
  m_pProgress = nullptr;
  RETERRIF(FAILED(hr), hr);
  return S_OK;
}

HRESULT RFProjectImpl::LoadAllItems() {
  RETERRIF(!m_pProject, E_UNEXPECTED);
  KyrArray<KyrStringW> types;
  if (m_pFactory) m_pFactory->GetNodeTypes(types);
  // Nodes are only recorded here; each is read on its first GetNode.
  RFIdArray ids;
  if (!types.IsEmpty()) {
LOGERR2(SelectItems(ids, types, nullptr));}
  MObjPtr<IKyPrjNode> active;
  MObjPtr<IKyPrjNode> top = root(false);
  if (top && SUCCEEDED(m_pProject->getActiveNode(&active.p, L"Item")) && active) m_rfidActiveItem = GetRFID(active.p);
  return S_OK;
}

void RFProjectImpl::Reset() {
  m_cache.RemoveAll();
  m_rf2host.clear();
  m_host2rf.clear();
  m_rfidsByNodeType.clear();
  m_rfidActiveItem.SetNull();
  m_bUpdateAllSpecifications = false;
  m_rfidsForUpdateSpecifications.RemoveAll();
  m_rfidsNewDocObjects.RemoveAll();
  m_idsUnbindOnly.RemoveAll();
  m_tasks.Clear();
}

// ---- queries ----

HRESULT RFProjectImpl::SelectItems(RFIdArray& rfids, const KyrArray<KyrStringW>& nodeTypes, const KyPrjQuery* filter) {
  rfids.RemoveAll();
  RETWARNIF(nodeTypes.IsEmpty(), S_FALSE);
  RETERRIF(!m_pProject, E_UNEXPECTED);
  MObjPtr<IKyPrjNode> top = root(false);
  if (!top) return S_FALSE;
  KyPrjQuery query = RFNodeTypesQuery(nodeTypes);
  if (filter) {
    RETERRIF(!filter->isValid(), E_INVALIDARG);
    if (!filter->text().empty()) query = KyPrjQuery::and_(query, *filter);
  }
  RETERRIF(!query.isValid(), E_INVALIDARG);
  KyPrjNodeArray nodes;
  ERRRET2(top->selectChilds(nodes, query.c_str(), true));
  for (const MObjPtr<IKyPrjNode>& node : nodes) {
    const kyrWorkID rfid = GetRFID(node.p);
    CONTINUEERRIF(rfid.IsNull(), E_FAIL);
    rfids.Add(rfid);
  }
  return S_OK;
}

// ---- commit ----

HRESULT RFProjectImpl::CreateHostNode(IRFBaseInternal* node) {
  RETERRIF(!node, E_INVALIDARG);
  MObjPtr<IKyPrjNode> top = root(true);
  RETERRIF(!top, E_FAIL);
  MObjPtr<IKyPrjNode> host;
  ERRRET2(top->createChild(&host.p, node->GetNodeType().c_str()));
  RETERRIF(!host, E_FAIL);
  recordHostNode(node->ID(), host->ID(), node->GetNodeType());
  return S_OK;
}

HRESULT RFProjectImpl::WriteNode(IRFBaseInternal* node) {
  RETERRIF(!node, E_INVALIDARG);
  RFProjectStorageSink sink(m_pProject.p, GetNodeID(node->ID()), this);
  sink.SetPackedMode(true);
  const HRESULT hr = node->Write(&sink);
  const HRESULT written = sink.Write();
  LOGERR2(hr);
  if (FAILED(hr)) return hr;
  return FAILED(written) ? written : hr;
}

int32_t RFProjectImpl::CommitCreated(RFIdSet& ids, bool bDoc) {
  ids.RemoveAll();
  forEachCached([&](MObjPtr<IRFBase>& base) {
    IRFBaseInternalPtr node = internalOf(base.p);
    if (!node || IsProjectWideNode(base.p) == bDoc || node->IsErased()) return;
    if (m_rf2host.count(node->ID())) return;
    if (SUCCEEDED(CreateHostNode(node.p))) ids.Add(node->ID());
  });
  if (!ids.IsEmpty()) trace(L"Created", bDoc, ids.GetCount());
  return ids.GetCount();
}

int32_t RFProjectImpl::CommitWritten(RFIdSet& ids, bool bDoc) {
  int32_t count = 0;
  forEachCached([&](MObjPtr<IRFBase>& base) {
    IRFBaseInternalPtr node = internalOf(base.p);
    if (!node || IsProjectWideNode(base.p) == bDoc || node->IsErased()) return;
    if (!node->IsModified() && !ids.contains(node->ID())) return;
    const HRESULT hr = WriteNode(node.p);
    // The node keeps its changed mark and is written at the next commit.
    if (FAILED(hr) && SUCCEEDED(m_hrWrite)) m_hrWrite = hr;
    if (SUCCEEDED(hr)) ++count;
  });
  if (count > 0) trace(L"Written", bDoc, count);
  return count;
}

int32_t RFProjectImpl::CommitErased(bool bDoc) {
  MObjPtr<IKyPrjNode> top = root(false);
  RFIdArray forget, erase;
  forEachCached([&](MObjPtr<IRFBase>& base) {
    if (IsProjectWideNode(base.p) == bDoc || !base->IsErased()) return;
    forget.Add(base->ID());
    const kyrWorkID hostId = GetNodeID(base->ID());
    if (hostId.IsNull()) return;
    erase.Add(base->ID());
    MObjPtr<IKyPrjNode> host;
    m_pProject->getNode(hostId, &host.p);
    if (!host || !top) {
      KYR_TRACE_E(E_FAIL, L"An erased node cannot be moved to the root");
      return;
    }
    LOGERR2(top->addChild(host.p, false));
  });
  int32_t count = 0;
  for (const kyrWorkID& rfid : erase) {
    MObjPtr<IKyPrjNode> host;
    m_pProject->getNode(GetNodeID(rfid), &host.p);
    CONTINUEERRIF(!host, E_FAIL);
    const HRESULT hr = host->erase(!m_idsUnbindOnly.contains(rfid));
    LOGERR2(hr);
    ++count;
  }
  for (const kyrWorkID& rfid : forget) ForgetNode(rfid);
  if (count > 0) trace(L"Erased", bDoc, count);
  return count;
}

void RFProjectImpl::ForgetNode(const kyrWorkID& rfid) {
  auto it = m_rf2host.find(rfid);
  if (it != m_rf2host.end()) {
    m_host2rf.erase(it->second);
    m_rf2host.erase(it);
  }
  m_idsUnbindOnly.RemoveKey(rfid);
  m_cache.Remove(rfid);
  for (auto& [type, index] : m_rfidsByNodeType) {
    if (!index.known.RemoveKey(rfid)) continue;
    for (int32_t i = index.ids.GetSize() - 1; i >= 0; --i)
      if (index.ids[i] == rfid) index.ids.RemoveAt(i);
  }
}

bool RFProjectImpl::hasPendingChanges() {
  bool pending = false;
  forEachCached([&](MObjPtr<IRFBase>& base) {
    IRFBaseInternalPtr node(base.p);
    if (pending || !node) return;
    const bool stored = m_rf2host.count(node->ID()) != 0;
    pending = !stored || node->IsModified() || (node->IsErased() && stored);
  });
  return pending;
}

HRESULT RFProjectImpl::Commit(const kyrWorkID& rfidTriggerObject) {
  if (!m_pProject || m_cache.IsEmpty()) return S_FALSE;
  kyrDebugReportText(L"--- Commit()", __FILE__, __LINE__);
  CommitScope scope(m_pManager);
  m_hrWrite = S_OK;
  RFIdSet ids;
  if (rfidTriggerObject.IsNull()) {
    CommitCreated(ids, false);
    CommitWritten(ids, false);
    CommitCreated(ids, true);
    CommitWritten(ids, true);
    CommitErased(true);
    CommitErased(false);
    MObjPtr<IKyPrjNode> active;
    if (!m_rfidActiveItem.IsNull()) m_pProject->getNode(GetNodeID(m_rfidActiveItem), &active.p);
    if (!active) active = root(true);
    if (active)
      LOGWARN2(m_pProject->activateNode(active.p));
    else
      KYR_TRACE_W(E_FAIL, L"No node to activate");
    LOGERR2(Storage::InProject(m_pProject.p, this).writeTasks(m_tasks));
    Dererazavizire::Version::WriteProjectVersion(m_pProject.p);
  } else {
    if (hasPendingChanges()) root(true);
    int32_t countPrj = CommitCreated(ids, false) + CommitWritten(ids, false);
    MObjPtr<IKyPrjTransaction> transaction;
    LOGERR2(m_pProject->newTransaction(&transaction.p));
    int32_t countDoc = CommitCreated(ids, true) + CommitWritten(ids, true);
    if (transaction) {
      MObjPtr<IKyPrjNode> host;
      m_pProject->getNode(GetNodeID(rfidTriggerObject), &host.p);
      MObjPtr<IKyObjNode> objNode;
      if (host) {
        KyPrjInsertionArray insertions;
        host->getInsertions(insertions, false);
        KyPrjObjNodeArray objects;
        if (!insertions.IsEmpty()) insertions[0]->getObjNodes(objects);
        if (!objects.IsEmpty()) objNode = objects[0];
      }
      LOGERRIF(!objNode, E_FAIL);
      if (objNode) {
        LOGERR2(transaction->begin(objNode->ID()));
        if (countDoc > 0) {
LOGERR2(objNode->setModified());}
      }
    }
    countDoc += CommitErased(true);
    transaction = nullptr;
    countPrj += CommitErased(false);
    if (countPrj > 0) {
      KyrStringW text;
      text.Format(L"%d project-wide object committed in document transaction! Undo/Redo may work wrong!", int(countPrj));
      KYR_TRACE_W(S_FALSE, text.c_str());
    }
  }
  // Outside an object transaction the changes are one step of the project database.
  if (rfidTriggerObject.IsNull()) {
LOGERR2(m_pProject->commit());}
  return FAILED(m_hrWrite) ? m_hrWrite : S_OK;
}

// ---- tasks and the flush ----

HRESULT RFProjectImpl::Update() {
  m_tasks.Run(GroupA());
  return S_OK;
}

void RFProjectImpl::RunTaskPass() {
  Update();
  Commit(kyrWorkID());
  m_tasks.Run(GroupB());
}

int32_t RFProjectImpl::RunTasksLoop() {
  int32_t passes = 0;
  while (m_tasks.HasWork()) {
    RunTaskPass();
    if (++passes >= kMaxTaskPasses) {
      LOGERR(E_FAIL);
      break;
    }
  }
  return passes;
}

HRESULT RFProjectImpl::OnOuterCommandEnded() {
  RunTasksLoop();
  Commit(kyrWorkID());
  if (m_pProject) {
    m_bSuppressReactor = true;
    m_pProject->update(nullptr, true, false, false);
    m_bSuppressReactor = false;
  }
  return S_OK;
}

HRESULT RFProjectImpl::UpdatePartsAndCommit() {
  m_tasks.Run(PartsGroup());
  Commit(kyrWorkID());
  return S_OK;
}

HRESULT RFProjectImpl::UpdateDrawingObjects(bool flag) {
  RETERRIF(!m_pProject, E_UNEXPECTED);
  return m_pProject->update(nullptr, true, true, flag);
}

void RFProjectImpl::OnProjectUpdated(IKyPrjProject*) {
  if (m_bSuppressReactor) return;
  RunTasksLoop();
  Commit(kyrWorkID());
}
