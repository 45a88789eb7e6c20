// The document manager, the start and stop of the object managers, the events of documents and
// objects, and the geometry lookups the rest of the platform asks of the documents.
#include <algorithm>
#include <memory>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/KYRGeometry.h"
#include "ObjectsManager.h"
#include "kyrcore/kyrtrace.h"

IKyDocManager* gpKyDocManager = nullptr;

HRESULT kyCreateUndoRecord(IKyObject** object);

namespace {
std::unique_ptr<KyObjectsManager> g_objects;
std::unique_ptr<KyDocManager> g_docs;

std::vector<kyrClassRegistrar>& registrars() {
  static std::vector<kyrClassRegistrar> list;
  return list;
}

// Object references inside drawn geometry may point at objects that refer back; the depth bound
// ends such a cycle.
int g_resolveDepth = 0;

bool resolveObjectGeometry(const kyrWorkID& id, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& out) {
  out.RemoveAll();
  KyObjectsManager* manager = kyObjects();
  if (!manager || g_resolveDepth > 8) return false;
  KyDbObject* r = manager->record(id.m_guid);
  if (!r || r->isErased() || !r->entity()) return false;
  ++g_resolveDepth;
  kyrGeomEntArray entries;
  const HRESULT hr = r->drawEntries(entries);
  --g_resolveDepth;
  if (FAILED(hr)) return false;
  out = entries;
  return true;
}

HRESULT createBuilderObject(IKyObject** object) { return kyrCreateGeometryBuilderObject(object); }
}  // namespace

KyObjectsManager* kyObjects() { return g_objects.get(); }
KyDocManager* kyDocs() { return g_docs.get(); }

KyDocument* kyDocOf(IKyDocument* doc) {
  if (!doc) doc = g_docs ? g_docs->getWorkingDocument() : nullptr;
  return doc ? dynamic_cast<KyDocument*>(doc) : nullptr;
}

HRESULT kyrStartObjectManagers() {
  if (g_objects) return S_FALSE;
  g_objects = std::make_unique<KyObjectsManager>();
  g_docs = std::make_unique<KyDocManager>();
  gpKyObjManager = g_objects.get();
  gpKyDocManager = g_docs.get();
  kyrSetObjGeomResolver(resolveObjectGeometry);
  g_objects->registerClass(CLSID_KyGeometryBuilder, createBuilderObject, L"Geometry builder", -1, L"KyGeometryBuilder", 0, nullptr);
  g_objects->registerClass(KYR_GUID("00000013-0001-AAAA-AAAA-050B00000000"), kyCreateUndoRecord, L"Undo record", -1, L"KyUndoRecord", 0,
                           nullptr);
  for (kyrClassRegistrar registrar : registrars()) registrar(g_objects.get());
  return S_OK;
}

void kyrStopObjectManagers() {
  if (!g_objects) return;
  g_docs->closeAll();
  g_objects->releaseFreeObjects();
  kyrSetObjGeomResolver(nullptr);
  gpKyObjManager = nullptr;
  gpKyDocManager = nullptr;
  g_docs.reset();
  g_objects.reset();
}

void kyrAddClassRegistrar(kyrClassRegistrar registrar) {
  if (!registrar) return;
  auto& list = registrars();
  if (std::find(list.begin(), list.end(), registrar) != list.end()) return;
  list.push_back(registrar);
  if (g_objects) registrar(g_objects.get());
}

void kyrGetRegisteredClasses(KyrArray<IID, const IID&>& classIds) {
  classIds.RemoveAll();
  if (!g_objects) return;
  for (const GUID& id : g_objects->classIds()) classIds.Add(id);
}

// ---- events ----
// The platform context keeps the sinks and calls them in priority order; the documents only say
// what happened.

void kyrAttachDocEventsSink(IKyEventsSink* sink) {
  if (sink && gpKyContext) gpKyContext->AttachEventsSink(sink, 0, nullptr);
}

void kyrDetachDocEventsSink(IKyEventsSink* sink) {
  if (sink && gpKyContext) gpKyContext->DetachEventsSink(sink, 0);
}

void kyrRaiseDocEvent(KyrDocEvent event, IKyDocument* doc, const kyrWorkID* id) {
  const kyrWorkID none;
  const kyrWorkID& object = id ? *id : none;
  switch (event) {
    case kKyrDocOpened: kyrFireDocumentOpened(doc, true, 0); break;
    case kKyrDocClosing: kyrFireDocumentClosing(doc, true); break;
    case kKyrDocActivated: kyrFireDocumentActivated(doc); break;
    case kKyrDocDeactivated: kyrFireDocumentDeactivated(doc); break;
    case kKyrObjectAppended: kyrFireObjectAppended(object); break;
    case kKyrObjectModified: kyrFireObjectModified(object); break;
    case kKyrObjectErased: kyrFireObjectErased(object); break;
  }
}

// ---- the document manager ----

HRESULT KyDocManager::createDocument(IKyDocument** doc, const wchar_t*, bool activateIt) {
  if (doc) *doc = nullptr;
  MObjPtr<KyDocument> made(new KyDocument(), false);
  m_docs.push_back(made);
  if (activateIt || !m_pActive) activate(made);
  if (doc) {
    made->AddRef();
    *doc = made;
  }
  return S_OK;
}

HRESULT KyDocManager::openDocument(IKyDocument** doc, const wchar_t* path, bool activateIt, bool readOnly) {
  if (doc) *doc = nullptr;
  RETERRIF(!path || !*path, E_INVALIDARG);
  if (IKyDocument* open = findOpenDocument(path)) {
    if (activateIt) activate(kyDocOf(open));
    if (doc) {
      open->AddRef();
      *doc = open;
    }
    return S_FALSE;
  }
  MObjPtr<KyDocument> made(new KyDocument(), false);
  std::wstring error;
  const HRESULT hr = kyrOpenDrawing(made, path, error);
  if (FAILED(hr)) {
    m_lastError = error;
    if (g_objects) g_objects->forgetDocument(made);
    return hr;
  }
  // Objects kept unread are worth telling the user even though the drawing opened.
  m_lastError = error;
  if (!error.empty() && gpKyContext) gpKyContext->ShowMessage(error.c_str(), kyMsgPlain);
  made->setPath(path);
  made->setModified(false);
  made->setReadOnly(readOnly);
  m_docs.push_back(made);
  if (activateIt || !m_pActive) activate(made);
  // After every object of the drawing can be found by id.
  kyrRaiseDocEvent(kKyrDocOpened, made);
  if (doc) {
    made->AddRef();
    *doc = made;
  }
  return S_OK;
}

IKyDocument* KyDocManager::findOpenDocument(const wchar_t* path) {
  if (!path || !*path) return nullptr;
  for (MObjPtr<KyDocument>& d : m_docs)
    if (d->getPath() == path) return d;
  return nullptr;
}

IKyDocument* KyDocManager::getDocument(const kyrWorkID& id) {
  for (MObjPtr<KyDocument>& d : m_docs) {
    if (d->ID() == id) return d;
    for (const MObjPtr<KyDocument>& s : d->spaces())
      if (s->ID() == id) return s.p;
  }
  return nullptr;
}

HRESULT KyDocManager::getDocuments(KyrArray<IKyDocument*, IKyDocument*>& docs) {
  docs.RemoveAll();
  for (MObjPtr<KyDocument>& d : m_docs) docs.Add(d.p);
  return S_OK;
}

void KyDocManager::activate(KyDocument* doc) {
  if (!doc || m_pActive == doc) return;
  IKyDocument* previous = m_pActive;
  m_pActive = doc;
  if (previous) kyrRaiseDocEvent(kKyrDocDeactivated, previous);
  kyrRaiseDocEvent(kKyrDocActivated, doc);
}

void KyDocManager::remove(KyDocument* doc) {
  if (m_pWorking == doc) m_pWorking = nullptr;
  const bool wasActive = m_pActive == doc;
  if (wasActive) m_pActive = nullptr;
  auto it = std::find_if(m_docs.begin(), m_docs.end(), [&](const MObjPtr<KyDocument>& d) { return d.p == doc; });
  if (it != m_docs.end()) m_docs.erase(it);
  if (wasActive && !m_docs.empty()) activate(m_docs.back());
}

void KyDocManager::closeAll() {
  const std::vector<MObjPtr<KyDocument>> docs = m_docs;
  for (const MObjPtr<KyDocument>& d : docs) d->close();
  m_docs.clear();
  m_pActive = m_pWorking = nullptr;
}
