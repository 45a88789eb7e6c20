// The module's event sinks: what they queue while a command runs and what they do when it is over.
#include "module/CommandRector.h"

#include <cwctype>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyObjectsManager.h"
#include "qdcore/QDGlobal.h"
#include "qdobjects/IKyQDWall.h"
#include "qdparams/IQDManager.h"

namespace {
// Nesting depth of running commands, module-wide.
int32_t g_commandDepth = 0;
QDHostWallSearch g_hostWallSearch = nullptr;
QDWindowConnectionPass g_connectionPass = nullptr;

kyrWorkID documentId(IKyDocument* doc) { return doc ? doc->ID() : kyrWorkID(); }

IKyDocument* currentDocument() { return gpKyDocManager ? gpKyDocManager->getWorkingDocument() : nullptr; }

DWORD productKind() { return gpKyContext ? gpKyContext->getProductKind() : 0; }

// The object with that id answering iid, with one reference for the caller; null otherwise.
template <class T>
T* openAs(const kyrWorkID& id, REFIID iid) {
  if (!gpKyObjManager || id.IsNull()) return nullptr;
  IKyObject* object = gpKyObjManager->getObject(id);
  if (!object) return nullptr;
  T* face = nullptr;
  if (FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&face)))) face = nullptr;
  object->Release();
  return face;
}

// The id of the document an object lives in (its database object's answer); null when unknown.
kyrWorkID documentOfObject(IKyObject* object) {
  IKyDbObject* db = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyDbObject, reinterpret_cast<void**>(&db))) || !db) return {};
  const kyrWorkID id(db->getDocumentID());
  db->Release();
  return id;
}

void refreshTwice(IKyObject* object) {
  IKyDbObject* db = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyDbObject, reinterpret_cast<void**>(&db))) || !db) return;
  db->update();
  db->update();
  db->Release();
}

// Re-attaches a window to its host unless the host itself waits for an update, then sets it again at
// its own position so that it recomputes itself.
void reattachWindow(IKyQDWindow* window, const kyrWorkIDArray& queued) {
  const kyrWorkID host = window->getHostWallId();
  if (!host.IsNull() && !queued.Find(host)) {
    if (IKyQDWall* wall = openAs<IKyQDWall>(host, IID_IKyQDWall)) {
      if (wall->hasModel()) window->attach(host, wall->getModel(), -1);
      wall->Release();
    }
  }
  window->setPosition(window->getPosition());
}

bool equalsNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}
}  // namespace

void SetHostWallSearch(QDHostWallSearch search) { g_hostWallSearch = search; }
void SetWindowConnectionPass(QDWindowConnectionPass pass) { g_connectionPass = pass; }

CCommandRector& gCommandRector() {
  static CCommandRector sink;
  return sink;
}
CKyEventsSink& gKyEventsSink() {
  static CKyEventsSink sink;
  return sink;
}
CWindowConnector& gWindowConnector() {
  static CWindowConnector sink;
  return sink;
}
CHighPriorityEvents& gHighPriorityEvents() {
  static CHighPriorityEvents sink;
  return sink;
}

// ---- the command reactor ----

bool CCommandRector::queueObject(const kyrWorkID& objectId, const kyrWorkID& docId) {
  if (objectId.IsNull() || docId != m_docId) return false;
  m_objects.AddUnique(objectId);
  return true;
}

bool CCommandRector::queueGeometryUpdate(const kyrWorkID& objectId, const kyrWorkID& docId) {
  if (objectId.IsNull() || docId != m_docId) return false;
  m_geometryUpdates.AddUnique(objectId);
  return true;
}

void CCommandRector::queuedObjects(kyrWorkIDArray& ids) const {
  for (int32_t i = 0; i < m_objects.GetSize(); ++i) ids.Add(m_objects[i]);
}

void CCommandRector::setCleanupPolyline(const kyrWorkID& docId, const kyrWorkID& objectId, const kyrPline3d& polyline) {
  m_cleanupCache[docId][objectId] = polyline;
}

kyrPline3d CCommandRector::getCleanupPolyline(const kyrWorkID& docId, const kyrWorkID& objectId) const {
  const auto doc = m_cleanupCache.find(docId);
  if (doc == m_cleanupCache.end()) return kyrPline3d();
  const auto entry = doc->second.find(objectId);
  return entry == doc->second.end() ? kyrPline3d() : entry->second;
}

void CCommandRector::clearCleanupPolylines(const kyrWorkID& docId) {
  const auto doc = m_cleanupCache.find(docId);
  if (doc != m_cleanupCache.end()) doc->second.clear();
}

void CCommandRector::emptySets() {
  m_objects.RemoveAll();
  m_geometryUpdates.RemoveAll();
}

void CCommandRector::reset() {
  emptySets();
  m_docId.SetNull();
  m_command.Empty();
  m_cleanupCache.clear();
  g_commandDepth = 0;
}

HRESULT CCommandRector::onDocumentClosing(IKyDocument* doc, bool /*flag*/) {
  RETERRIF(!doc, E_INVALIDARG);
  m_docId.SetNull();
  emptySets();
  m_cleanupCache.erase(documentId(doc));
  return S_OK;
}

HRESULT CCommandRector::onDocumentActivated(IKyDocument* doc) {
  RETERRIF(!doc, E_INVALIDARG);
  m_docId = documentId(doc);
  emptySets();
  return S_OK;
}

HRESULT CCommandRector::onDocumentDeactivated(IKyDocument* doc) {
  RETERRIF(!doc, E_INVALIDARG);
  m_docId.SetNull();
  emptySets();
  return S_OK;
}

HRESULT CCommandRector::onCommand(const wchar_t* name, bool started) {
  m_docId = documentId(currentDocument());
  if (started) {
    if (g_commandDepth == 0) {
      std::wstring lower(name ? name : L"");
      for (wchar_t& c : lower) c = wchar_t(std::towlower(c));
      m_command = lower.c_str();
    }
    ++g_commandDepth;
  } else {
    if (g_commandDepth > 0) --g_commandDepth;
    if (g_commandDepth == 0) m_command.Empty();
  }
  return S_OK;
}

HRESULT CCommandRector::onObjectAppended(const kyrWorkID& id) {
  if (!gpKyObjManager || !gpKyObjManager->isKindOf(id, IID_IKyQDObject)) return S_OK;
  IKyObject* object = gpKyObjManager->getObject(id);
  if (!object) return S_OK;
  if (documentOfObject(object) == m_docId && !m_docId.IsNull()) m_objects.AddUnique(id);
  object->Release();
  return S_OK;
}

HRESULT CCommandRector::onObjectErased(const kyrWorkID& id) {
  const auto doc = m_cleanupCache.find(m_docId);
  if (doc != m_cleanupCache.end()) doc->second.erase(id);
  return S_OK;
}

HRESULT CCommandRector::onCommandFinished() {
  processGeometryUpdates();
  processObjects();
  return S_OK;
}

void CCommandRector::processObjects() {
  if (m_objects.GetSize() == 0) return;
  kyrWorkIDArray ids;
  queuedObjects(ids);
  // Only walls that list an opening appended by the same command re-bind their openings.
  for (int32_t i = 0; i < ids.GetSize(); ++i) {
    IKyQDBaseWall* wall = openAs<IKyQDBaseWall>(ids[i], IID_IKyQDBaseWall);
    if (!wall) continue;
    kyrWorkIDArray openings;
    wall->getOpeningIds(openings);
    for (int32_t k = 0; k < openings.GetSize(); ++k)
      if (m_objects.Find(openings[k])) {
        wall->rebindOpenings();
        break;
      }
    wall->Release();
  }
  // Without the plan manager the walls are not re-joined; the rest goes on.
  if (gpQDGlobal) gpQDGlobal->ConjugateAroundObjects(ids, INT_PTR(currentDocument()));
  for (int32_t i = 0; i < ids.GetSize(); ++i) {
    IKyQDBorder* border = openAs<IKyQDBorder>(ids[i], IID_IKyQDBorder);
    if (!border) continue;
    border->markForRebuild();
    IKyDbObject* db = nullptr;
    if (SUCCEEDED(border->QueryInterface(IID_IKyDbObject, reinterpret_cast<void**>(&db))) && db) {
      db->update();
      db->Release();
    }
    border->Release();
  }
  m_objects.RemoveAll();
}

void CCommandRector::processGeometryUpdates() {
  if (m_geometryUpdates.GetSize() == 0) return;
  const DWORD kind = productKind();
  if (kind != 8 && kind != 32) {
    gWindowConnector().outlines().RemoveAll();
    // Without the wall joining's search no window is moved between walls.
    for (int32_t i = 0; g_hostWallSearch && i < m_geometryUpdates.GetSize(); ++i) {
      IKyQDWindow* window = openAs<IKyQDWindow>(m_geometryUpdates[i], IID_IKyQDWindow);
      if (!window) continue;
      const kyrWorkID host = g_hostWallSearch(m_geometryUpdates[i]);
      if (host.IsNull()) {
        window->attach(kyrWorkID(), nullptr, -1);
      } else if (IKyQDBaseWall* wall = openAs<IKyQDBaseWall>(host, IID_IKyQDBaseWall)) {
        wall->addOpening(m_geometryUpdates[i], -1);
        wall->Release();
      }
      window->Release();
    }
  }
  for (int32_t i = 0; i < m_geometryUpdates.GetSize(); ++i) {
    const kyrWorkID& id = m_geometryUpdates[i];
    IKyEntity* entity = openAs<IKyEntity>(id, IID_IKyEntity);
    if (!entity) {
      if (kind != 8 && kind != 32) KYR_TRACE_E(E_FAIL, L"CONTINUEERRIF vovor, expr: !pEntity ");
      continue;
    }
    entity->Release();
    if (IKyQDWall* wall = openAs<IKyQDWall>(id, IID_IKyQDWall)) {
      wall->rebindOpenings();
      wall->Release();
    } else if (IKyQDWindow* window = openAs<IKyQDWindow>(id, IID_IKyQDWindow)) {
      reattachWindow(window, m_geometryUpdates);
      window->Release();
    }
  }
  m_geometryUpdates.RemoveAll();
}

// ---- the general sink ----

void CKyEventsSink::queueArea(IKyObject* object) {
  if (object) m_pendingAreas.emplace_back(object);
}

void CKyEventsSink::queueWindow(IKyObject* object) {
  if (object) m_pendingWindows[object] = MObjPtr<IKyObject>(object);
}

void CKyEventsSink::reset() {
  m_refreshObjects.RemoveAll();
  m_recalcFlats.RemoveAll();
  m_pendingAreas.clear();
  m_pendingWindows.clear();
  m_wallWindows.RemoveAll();
}

HRESULT CKyEventsSink::onDocumentOpened(IKyDocument* doc, bool /*flag*/, int /*value*/) {
  const kyrWorkID loaded = documentId(doc);
  // Rooms and flats get their floor texts and links from their own Parts' operations when they land;
  // until then an entry of this document is only taken off the queue.
  for (size_t i = m_pendingAreas.size(); i-- > 0;)
    if (documentOfObject(m_pendingAreas[i].p) == loaded) m_pendingAreas.erase(m_pendingAreas.begin() + i);
  for (auto it = m_pendingWindows.begin(); it != m_pendingWindows.end();) {
    IKyObject* object = it->second.p;
    if (documentOfObject(object) != loaded) {
      ++it;
      continue;
    }
    IKyQDWindow* window = nullptr;
    if (FAILED(object->QueryInterface(IID_IKyQDWindow, reinterpret_cast<void**>(&window))) || !window) {
      KYR_TRACE_E(E_FAIL, L"CONTINUEERRIF vovor, expr: !pWindow ");
    } else {
      const kyrWorkID host = window->getHostWallId();
      if (IKyQDBaseWall* base = openAs<IKyQDBaseWall>(host, IID_IKyQDBaseWall)) {
        IKyQDWall* wall = openAs<IKyQDWall>(host, IID_IKyQDWall);
        CMWall* model = wall ? wall->getModel() : nullptr;
        if (gpKyObjManager && gpKyObjManager->isKindOf(host, IID_IKyQDPolyWall)) {
          kyrWorkIDArray openings;
          base->getOpeningIds(openings);
          int32_t index = -1;
          if (openings.Find(window->ID(), index) && index >= 0) window->attach(host, model, index);
          else model = nullptr;
        } else {
          window->attach(host, model, window->getStoredIndex());
        }
        window->attach(host, model, window->getStoredIndex());
        if (wall) wall->Release();
        base->Release();
      }
      window->Release();
    }
    it = m_pendingWindows.erase(it);
  }
  return S_OK;
}

HRESULT CKyEventsSink::onDocumentActivated(IKyDocument* /*doc*/) {
  // Flats recalculate through their own interface when they land; the list is emptied either way.
  m_recalcFlats.RemoveAll();
  for (int32_t i = 0; i < m_refreshObjects.GetSize(); ++i) {
    if (!gpKyObjManager) break;
    IKyObject* object = gpKyObjManager->getObject(m_refreshObjects[i]);
    if (!object) continue;
    refreshTwice(object);
    object->Release();
  }
  m_refreshObjects.RemoveAll();
  return S_OK;
}

HRESULT CKyEventsSink::onNotify(int /*code*/, INT_PTR /*value1*/, INT_PTR /*value2*/) {
  if (!gpKyObjManager || !(gpKyObjManager->getCurrentCmdMode() & 0x200)) return S_OK;
  for (int32_t i = 0; i < m_wallWindows.GetSize(); ++i) {
    IKyQDWindow* window = openAs<IKyQDWindow>(m_wallWindows[i], IID_IKyQDWindow);
    if (!window) continue;
    if (IKyQDWall* wall = openAs<IKyQDWall>(window->getHostWallId(), IID_IKyQDWall)) {
      kyrWorkIDArray one;
      one.Add(m_wallWindows[i]);
      if (gpKyNativeGate) gpKyNativeGate->updateEntities(one, 0);
      wall->Release();
    }
    window->Release();
  }
  m_wallWindows.RemoveAll();
  return S_OK;
}

// ---- the window connector ----

HRESULT CWindowConnector::onObjectAppended(const kyrWorkID& id) {
  if (gHighPriorityEvents().copyRunning() && gpKyObjManager && gpKyObjManager->isKindOf(id, IID_IKyQDWindow))
    m_pendingWindows.AddUnique(id);
  return S_OK;
}

HRESULT CWindowConnector::onCommandFinished() {
  if (m_pendingWindows.GetSize() > 0) {
    if (g_connectionPass) g_connectionPass(m_pendingWindows);
    m_pendingWindows.RemoveAll();
  }
  m_outlines.RemoveAll();
  return S_OK;
}

void CWindowConnector::reset() {
  m_outlines.RemoveAll();
  m_pendingWindows.RemoveAll();
}

// ---- the copy watch ----

HRESULT CHighPriorityEvents::onCommand(const wchar_t* name, bool started) {
  static const wchar_t* const kCopyLike[] = {L"movecopy", L"paste", L"mirror", L"copy", L"pasteclip"};
  if (!name) return S_OK;
  for (const wchar_t* copy : kCopyLike)
    if (equalsNoCase(name, copy)) m_copyRunning = started;
  return S_OK;
}
