// gpKyPrjManager: projects bound to documents, temporary nodes, the clipboard and the drag store.
#include "PrjManager.h"

#include <algorithm>
#include <map>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "PrjProject.h"
#include "kyrcore/kyrtrace.h"

namespace kyrprj {

namespace {

inline constexpr CLSID IID_RFAdapter = KYR_GUID("F0525E7E-EDB9-47B0-8B16-26C3C5B0F630");

std::string docKey(const GUID& g) { return kyrWideToUtf8(kyrWorkID(g).ToString().c_str()); }

class KyPrjManagerImpl : public IKyPrjManager {
 public:
  HRESULT openProject(IKyPrjProject** project, IKyDocument* doc, DWORD mode, const wchar_t* rootType,
                      const wchar_t* path, void* ownerWindow) override;
  HRESULT getRecentProjects(KyrStringArray& paths) override {
    paths.RemoveAll();
    for (auto it = m_recent.rbegin(); it != m_recent.rend(); ++it) paths.Add(KyrStringW(kyrUtf8ToWide(*it)));
    return S_OK;
  }
  HRESULT getProjectControl(IKyObject** control) override {
    if (control) *control = nullptr;
    return E_NOTIMPL;
  }
  HRESULT getTempNode(IKyPrjNode** node, const wchar_t* type) override {
    RETERRIF(!node || !type || !*type, E_INVALIDARG);
    *node = nullptr;
    MObjPtr<KyPrjProjectImpl> temp(new KyPrjProjectImpl(), false);
    temp->m_bDetached = true;
    return temp->getRootNode(node, type, true);
  }
  HRESULT storeNodesToClipboard(const KyPrjNodeArray& nodes, DWORD* effect) override;
  HRESULT getNodesFromClipboard(KyPrjNodeArray& nodes, DWORD source, DWORD flags) override;
  HRESULT addProjectsReactor(IKyProjectsReactor* reactor) override {
    RETERRIF(!reactor, E_INVALIDARG);
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end()) return S_FALSE;
    m_reactors.push_back(reactor);
    return S_OK;
  }
  HRESULT removeProjectsReactor(IKyProjectsReactor* reactor) override {
    auto it = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (it == m_reactors.end()) return S_FALSE;
    m_reactors.erase(it);
    return S_OK;
  }
  HRESULT registerAdapter(REFCLSID adapter, KyPrjAdapterFactory factory) override {
    m_factories[docKey(adapter)] = factory;
    m_adapters.erase(docKey(adapter));
    return S_OK;
  }
  void setDropAnswer(DWORD effect) override { m_dropAnswer = effect; }
  void setDocumentSite(IKyPrjDocumentSite* site) override { m_site = site; }
  IKyPrjDocumentSite* getDocumentSite() override { return m_site; }
  HRESULT onDocumentClosed(IKyDocument* doc) override { return unbind(doc, nullptr); }
  HRESULT closeAll() override {
    std::map<std::string, MObjPtr<KyPrjProjectImpl>> bound = std::move(m_bound);
    m_bound.clear();
    for (auto& [key, prj] : bound) LOGERR2(prj->commit());
    m_open.clear();
    m_last = nullptr;
    m_clipboard = nullptr;
    m_drag = nullptr;
    m_adapters.clear();
    return S_OK;
  }

  HRESULT unbind(IKyDocument* doc, KyPrjProjectImpl* only);
  MObjPtr<IKyObjectAdapter> adapter(const GUID& cls);

 private:
  HRESULT openFile(const std::string& path, bool create, MObjPtr<KyPrjProjectImpl>& out);
  HRESULT bind(IKyDocument* doc, KyPrjProjectImpl* project);
  HRESULT snapshot(const KyPrjNodeArray& nodes, MObjPtr<KyPrjProjectImpl>& store);
  HRESULT paste(KyPrjProjectImpl* store, KyPrjNodeArray& nodes);

  std::map<std::string, MObjPtr<KyPrjProjectImpl>> m_bound;  // document GUID text -> project
  std::map<std::string, KyWeakPtr<KyPrjProjectImpl>> m_open;  // file -> project
  std::vector<std::string> m_recent;
  MObjPtr<KyPrjProjectImpl> m_last;
  MObjPtr<KyPrjProjectImpl> m_clipboard, m_drag;
  std::vector<IKyProjectsReactor*> m_reactors;
  std::map<std::string, KyPrjAdapterFactory> m_factories;
  std::map<std::string, MObjPtr<IKyObjectAdapter>> m_adapters;
  IKyPrjDocumentSite* m_site = nullptr;
  DWORD m_dropAnswer = kyDropNone;
};

KyPrjManagerImpl& manager() {
  static KyPrjManagerImpl* instance = new KyPrjManagerImpl();  // lives to the end of the process
  return *instance;
}

HRESULT KyPrjManagerImpl::openFile(const std::string& path, bool create, MObjPtr<KyPrjProjectImpl>& out) {
  auto it = m_open.find(path);
  if (it != m_open.end()) {
    out = it->second.Lock();
    if (out) return create ? E_ACCESSDENIED : S_OK;
  }
  MObjPtr<KyPrjProjectImpl> prj(new KyPrjProjectImpl(), false);
  ERRRET2(prj->init(path, create));
  m_open[path] = prj.p;
  m_recent.erase(std::remove(m_recent.begin(), m_recent.end(), path), m_recent.end());
  m_recent.push_back(path);
  out = prj;
  return S_OK;
}

HRESULT KyPrjManagerImpl::bind(IKyDocument* doc, KyPrjProjectImpl* project) {
  m_last = project;
  if (!doc) return S_OK;
  const GUID g = doc->getGUID();
  MObjPtr<KyPrjProjectImpl> old = m_bound[docKey(g)];
  m_bound[docKey(g)] = project;
  project->m_docs.push_back(g);
  const std::vector<IKyProjectsReactor*> reactors = m_reactors;
  for (IKyProjectsReactor* r : reactors) r->OnProjectChanged(doc, old.p, project);
  return S_OK;
}

HRESULT KyPrjManagerImpl::unbind(IKyDocument* doc, KyPrjProjectImpl* only) {
  RETERRIF(!doc, E_INVALIDARG);
  const GUID g = doc->getGUID();
  auto it = m_bound.find(docKey(g));
  if (it == m_bound.end() || (only && it->second.p != only)) return S_FALSE;
  MObjPtr<KyPrjProjectImpl> old = it->second;
  m_bound.erase(it);
  auto& docs = old->m_docs;
  docs.erase(std::remove_if(docs.begin(), docs.end(), [&](const GUID& d) { return kyrWorkID(d) == g; }), docs.end());
  if (docs.empty()) {
    LOGERR2(old->commit());
  }
  if (m_last.p == old.p && docs.empty()) m_last = nullptr;
  const std::vector<IKyProjectsReactor*> reactors = m_reactors;
  for (IKyProjectsReactor* r : reactors) r->OnProjectChanged(doc, old.p, nullptr);
  return S_OK;
}

HRESULT KyPrjManagerImpl::openProject(IKyPrjProject** project, IKyDocument* doc, DWORD mode, const wchar_t* rootType,
                                      const wchar_t* path, void* /*ownerWindow*/) {
  RETERRIF(!project, E_POINTER);
  *project = nullptr;
  if (mode == kyPrjTemporary) {
    *project = new KyPrjProjectImpl();
    return S_OK;
  }
  if (mode & kyPrjUnbindFirst && doc) {
    LOGERR2(unbind(doc, nullptr));
  }
  MObjPtr<KyPrjProjectImpl> prj;
  if (doc) {
    auto it = m_bound.find(docKey(doc->getGUID()));
    if (it != m_bound.end()) prj = it->second;
  } else if (mode == kyPrjOpenBound) {
    prj = m_last;
  }
  const DWORD what = mode & 0xFFFF;
  if (mode & kyPrjMayOpen && (what == 4 || what == 8)) {
    // Headless: the path is given by the caller (the host script answers the file dialogs).
    RETERRIF(!path || !*path, E_INVALIDARG);
    ERRRET2(openFile(kyrWideToUtf8(path), what == 8, prj));
    if (doc) {
      LOGERR2(unbind(doc, nullptr));
      ERRRET2(bind(doc, prj.p));
    } else {
      m_last = prj;
    }
  } else if (!prj && mode & kyPrjMayOpen && what == 1) {
    std::string file = path && *path ? kyrWideToUtf8(path) : std::string();
    if (file.empty() && doc && m_site) {
      // A saved drawing keeps its project beside it; an unsaved one gets a throw-away project.
      KyrStringW drawing;
      if (SUCCEEDED(m_site->getDocumentPath(doc->getGUID(), drawing)) && !drawing.IsEmpty())
        file = kyrWideToUtf8(drawing.c_str()) + ".kyprj";
    }
    if (file.empty()) {
      prj.Attach(new KyPrjProjectImpl());
    } else {
      HRESULT hr = openFile(file, false, prj);
      if (FAILED(hr)) {
        ERRRET2(openFile(file, true, prj));
      }
    }
    ERRRET2(bind(doc, prj.p));
  }
  if (!prj) return S_FALSE;
  if (rootType && *rootType && mode & kyPrjMayOpen) {
    MObjPtr<IKyPrjNode> root;
    const bool had = prj->findRootNode(&root.p, rootType) == S_OK;
    if (!had) {
      ERRRET2(prj->getRootNode(&root.p, rootType, true));
      LOGERR2(prj->commit());
      if (MObjPtr<IKyObjectAdapter> a = kyrPrjAdapter(GUID{}, rootType)) a->RootNodeAdded(doc, prj.p, 0, root.p);
    }
  }
  *project = prj.Detach();
  return S_OK;
}

HRESULT KyPrjManagerImpl::snapshot(const KyPrjNodeArray& nodes, MObjPtr<KyPrjProjectImpl>& store) {
  MObjPtr<KyPrjProjectImpl> fresh(new KyPrjProjectImpl(), false);
  fresh->m_bDetached = true;
  for (const auto& node : nodes) {
    int64_t row = 0;
    KyPrjProjectImpl* src = kyrPrjProjectOf(node.p, &row);
    RETERRIF(!src || !src->find(row), E_INVALIDARG);
    ERRRET2(fresh->copySubtree(*src, row, 0, true, nullptr));
  }
  store = fresh;
  return S_OK;
}

HRESULT KyPrjManagerImpl::paste(KyPrjProjectImpl* store, KyPrjNodeArray& nodes) {
  nodes.RemoveAll();
  if (!store) return S_FALSE;
  // Each paste gets fresh copies: pasting twice never gives two nodes one id.
  MObjPtr<KyPrjProjectImpl> out(new KyPrjProjectImpl(), false);
  out->m_bDetached = true;
  for (int64_t root : store->roots()) {
    int64_t row = 0;
    ERRRET2(out->copySubtree(*store, root, 0, false, &row));
    nodes.Add(out->handle(row));
  }
  return nodes.IsEmpty() ? S_FALSE : S_OK;
}

HRESULT KyPrjManagerImpl::storeNodesToClipboard(const KyPrjNodeArray& nodes, DWORD* effect) {
  if (!effect) return snapshot(nodes, m_clipboard);
  ERRRET2(snapshot(nodes, m_drag));
  // Headless drop: the answer the script set, limited to what the source allows.
  const DWORD allowed = *effect;
  *effect = m_dropAnswer & allowed;
  if (!*effect) m_drag = nullptr;
  return S_OK;
}

HRESULT KyPrjManagerImpl::getNodesFromClipboard(KyPrjNodeArray& nodes, DWORD source, DWORD) {
  return paste(source == kyPrjFromDrag ? m_drag.p : m_clipboard.p, nodes);
}

MObjPtr<IKyObjectAdapter> KyPrjManagerImpl::adapter(const GUID& cls) {
  const std::string key = docKey(cls);
  auto it = m_adapters.find(key);
  if (it != m_adapters.end()) return it->second;
  MObjPtr<IKyObjectAdapter> made;
  auto f = m_factories.find(key);
  if (f != m_factories.end() && f->second) {
    LOGERR2(f->second(&made.p));
  } else if (gpKyObjManager) {
    MObjPtr<IKyObject> object;
    if (SUCCEEDED(gpKyObjManager->createObject(cls, &object.p, 0)) && object) {
      MComQIPtr<IKyObjectAdapter, &IID_IKyObjectAdapter> a(object.p);
      made = a.p;
    }
  }
  if (made) m_adapters[key] = made;
  return made;
}

}  // namespace

MObjPtr<IKyObjectAdapter> kyrPrjAdapter(const GUID& cls, const std::wstring& rootType) {
  if (!kyrWorkID(cls).IsNull()) return manager().adapter(cls);
  if (rootType == L"CM") return manager().adapter(IID_RFAdapter);
  return {};
}

IKyPrjDocumentSite* kyrPrjDocumentSite() { return manager().getDocumentSite(); }

HRESULT kyrPrjDocumentPath(const GUID& doc, KyrStringW& path) {
  IKyPrjDocumentSite* site = kyrPrjDocumentSite();
  return site ? site->getDocumentPath(doc, path) : S_FALSE;
}

HRESULT kyrPrjUnbind(KyPrjProjectImpl* project, IKyDocument* doc) { return manager().unbind(doc, project); }

}  // namespace kyrprj

IKyPrjManager* gpKyPrjManager = &kyrprj::manager();
