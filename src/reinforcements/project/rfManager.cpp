#include "project/rfManager.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyObjectsManager.h"
#include "kyrrt/KyrObjRuntime.h"
#include "module/rfFactory.h"
#include "project/rfProjectImpl.h"
#include "project/storage/rfProjectStorage.h"
#include "project/upgrade/rfVersion.h"

namespace {
RFManager* s_pManager = nullptr;
// Lives, like the manager, until the process ends: it is never released at exit, when the
// platform's managers may already be gone.
RFProject* s_pTempProject = nullptr;
bool s_bStarted = false;

HRESULT GetRFAdapter(IKyObject** object) {
  RETERRIF(!object, E_POINTER);
  *object = nullptr;
  RFManager* manager = GetRFManager();
  RETERRIF(!manager, E_FAIL);
  IKyObject* face = static_cast<IRFManager*>(manager);
  face->AddRef();
  *object = face;
  return S_OK;
}

HRESULT registerAdapter(REFIID iid, const wchar_t* name) {
  if (!gpKyObjManager) return E_FAIL;
  const HRESULT hr = gpKyObjManager->registerClass(iid, GetRFAdapter, nullptr, -1, name, 0, kyrModuleToken(0));
  LOGERR2(hr);
  return hr;
}

MObjPtr<RFProject> newProject(IRFManagerInternal* manager) {
  RFProjectImpl* project = new RFProjectImpl(Dererazavizire::Factory(), manager);
  return MObjPtr<RFProject>(static_cast<RFProject*>(project), false);
}
}  // namespace

RFManager* GetRFManager() {
  if (!s_pManager) s_pManager = new RFManager();
  return s_pManager;
}

RFManager::RFManager() = default;

RFManager::~RFManager() {
  Detach();
  m_projects.clear();
}

HRESULT RFManager::QueryInterface(REFIID iid, void** out) {
  RETERRIF(!out, E_POINTER);
  *out = nullptr;
  if (iid == CLSID_RFManager || iid == IID_IRFManager || iid == IID_RFAdapter) {
    *out = static_cast<IRFManager*>(this);
    AddRef();
    return S_OK;
  }
  return IKyObject::QueryInterface(iid, out);
}

HRESULT RFManager::Attach() {
  if (m_bSinksWereAttached) return S_FALSE;
  if (gpKyPrjManager) {
LOGERR2(gpKyPrjManager->addProjectsReactor(this));}
  m_bSinksWereAttached = true;
  return S_OK;
}

void RFManager::Detach() {
  if (!m_bSinksWereAttached) return;
  if (gpKyPrjManager) {
LOGERR2(gpKyPrjManager->removeProjectsReactor(this));}
  m_bSinksWereAttached = false;
}

kyrWorkID RFManager::GetTopDocumentId(IKyDocument* doc) {
  while (doc && doc->getOwnerDocument()) doc = doc->getOwnerDocument();
  return doc ? kyrWorkID(doc->getGUID()) : kyrWorkID();
}

MObjPtr<RFProject> RFManager::FindProject(bool create, kyrWorkID idDoc) {
  if (idDoc.IsNull() && gpKyDocManager) {
    if (IKyDocument* active = gpKyDocManager->getActiveDoc()) idDoc = GetTopDocumentId(active);
  }
  if (idDoc.IsNull()) return MObjPtr<RFProject>();
  if (create) {
    IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getDocument(idDoc) : nullptr;
    LOGERRIF(!doc, E_FAIL);
    if (doc && gpKyPrjManager) {
      // The binding itself arrives through OnProjectChanged.
      MObjPtr<IKyPrjProject> host;
      gpKyPrjManager->openProject(&host.p, doc, kyPrjOpenOrCreate, kRFRootNodeType, nullptr, nullptr);
    }
  }
  auto doc = m_doc2prj.find(idDoc);
  if (doc == m_doc2prj.end()) return MObjPtr<RFProject>();
  auto prj = m_projects.find(doc->second);
  return prj == m_projects.end() ? MObjPtr<RFProject>() : prj->second;
}

MObjPtr<IRFProject> RFManager::GetProject(bool create, const kyrWorkID& idDoc) {
  MObjPtr<RFProject> project = FindProject(create, idDoc);
  return MObjPtr<IRFProject>(project.p);
}

MObjPtr<IRFProject> RFManager::CreateTempProject() {
  if (s_pTempProject) s_pTempProject->Release();
  s_pTempProject = newProject(this).Detach();
  MObjPtr<IKyPrjProject> host;
  if (gpKyPrjManager) {
LOGERR2(gpKyPrjManager->openProject(&host.p, nullptr, kyPrjTemporary, nullptr, nullptr, nullptr));}
  if (host) {
LOGERR2(s_pTempProject->Init(host.p, false));}
  return MObjPtr<IRFProject>(s_pTempProject);
}

HRESULT RFManager::AddObserver(IRFManagerObserver* observer) {
  RETERRIF(!observer, E_INVALIDARG);
  if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) return S_FALSE;
  m_observers.push_back(observer);
  return S_OK;
}

HRESULT RFManager::RemoveObserver(IRFManagerObserver* observer) {
  auto it = std::find(m_observers.begin(), m_observers.end(), observer);
  if (it == m_observers.end()) return S_FALSE;
  m_observers.erase(it);
  return S_OK;
}

void RFManager::notify(bool arrived) {
  const std::vector<IRFManagerObserver*> observers = m_observers;
  for (IRFManagerObserver* o : observers) {
    CONTINUEWARNIF(!o, E_POINTER);
    if (arrived)
      o->OnActiveProjectArrived();
    else
      o->OnActiveProjectLeaving();
  }
}

HRESULT RFManager::registerProject(IKyPrjProject* project) {
  RETERRIF(!project, E_INVALIDARG);
  const kyrWorkID id = project->ID();
  if (m_projects.count(id)) return S_FALSE;
  MObjPtr<RFProject> created = newProject(this);
  m_projects[id] = created;
  m_projectOrder.push_back(id);
  const HRESULT hr = created->Init(project, true);
  if (FAILED(hr)) unregisterProject(id);
  return hr;
}

HRESULT RFManager::unregisterProject(const kyrWorkID& id) {
  auto it = m_projects.find(id);
  if (it == m_projects.end()) return S_FALSE;
  MObjPtr<RFProject> gone = it->second;
  m_projects.erase(it);
  m_projectOrder.erase(std::remove(m_projectOrder.begin(), m_projectOrder.end(), id), m_projectOrder.end());
  return S_OK;
}

void RFManager::OnProjectChanged(IKyDocument* doc, IKyPrjProject* oldProject, IKyPrjProject* newProject) {
  const kyrWorkID idDoc = GetTopDocumentId(doc);
  if (oldProject) {
    if (!m_idActiveDoc.IsNull()) notify(false);
    m_idDocsToActivate.erase(idDoc);
    m_doc2prj.erase(idDoc);
    const kyrWorkID oldId = oldProject->ID();
    bool shared = false;
    for (const auto& [d, p] : m_doc2prj) shared = shared || p == oldId;
    if (!shared) {
LOGERR2(unregisterProject(oldId));}
    m_idRegisteredDocs.erase(idDoc);
  }
  if (m_idRegisteredDocs.count(idDoc) || !newProject) return;
  MObjPtr<IKyPrjNode> root;
  if (newProject->findRootNode(&root.p, kRFRootNodeType) == S_OK && root) {
    root = nullptr;
    const HRESULT hr = Dererazavizire::Version::UpgradeProject(newProject);
    if (FAILED(hr)) {
      LOGERR2(hr);
      return;
    }
  }
  m_idRegisteredDocs.insert(idDoc);
  if (!m_doc2prj.count(idDoc)) {
    m_doc2prj[idDoc] = newProject->ID();
    LOGERR2(registerProject(newProject));
    IKyDocument* active = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
    if (active && doc && kyrWorkID(active->getGUID()) == kyrWorkID(doc->getGUID())) {
      if (!m_idActiveDoc.IsNull()) notify(true);
    } else {
      m_idDocsToActivate.insert(idDoc);
    }
  }
}

void RFManager::OnDocumentActivated(IKyDocument* doc) {
  const kyrWorkID id = GetTopDocumentId(doc);
  if (id == m_idActiveDoc) return;
  if (!m_idActiveDoc.IsNull()) OnDocumentDeactivated();
  m_idActiveDoc = id;
  if (!m_idRegisteredDocs.count(id)) return;
  m_idDocsToActivate.erase(id);
  notify(true);
}

void RFManager::OnDocumentDeactivated() {
  if (m_idActiveDoc.IsNull()) return;
  notify(false);
  m_idActiveDoc.SetNull();
}

// ---- the module's start and stop ----

HRESULT StartRFManager() {
  registerAdapter(IID_RFAdapter, L"RFAdapter");
  const HRESULT hr = registerAdapter(IID_IRFManager, L"RFManager");
  s_bStarted = true;
  LOGERR2(GetRFManager()->Attach());
  return hr;
}

void StopRFManager() {
  if (!s_bStarted) return;
  if (s_pManager) s_pManager->Detach();
  if (gpKyObjManager) {
    LOGERR2(gpKyObjManager->unregisterClass(IID_IRFManager));
    LOGERR2(gpKyObjManager->unregisterClass(IID_RFAdapter));
  }
  s_bStarted = false;
}
