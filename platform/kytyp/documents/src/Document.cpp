// One document: its objects, spaces, layers, blocks, named data, view and undo steps.
#include "Document.h"

#include <algorithm>

#include "kytyp/IKyrStream.h"
#include "ObjectsManager.h"
#include "kyrcore/kyrtrace.h"

namespace {
kyrWorkID newId() {
  GUID g{};
  CoCreateGuid(&g);
  return kyrWorkID(g);
}
}  // namespace

void KyUndoScope::remember(KyDbObject* object) {
  const GUID& id = object->ID().m_guid;
  if (m_before.count(id)) return;
  m_before.emplace(id, object->captureState());
  m_order.push_back(object->ID());
}

void KyUndoScope::rememberCreated(KyDbObject* object) {
  const GUID& id = object->ID().m_guid;
  m_created.insert(id);
  if (m_before.count(id)) return;
  KyObjectState absent;
  absent.m_bAbsent = true;
  m_before.emplace(id, std::move(absent));
  m_order.push_back(object->ID());
}

KyDocument::KyDocument(KyDocument* owner, const wchar_t* name) : m_pOwner(owner), m_name(name ? name : L"") {
  RegisterInterface(IID_IKyDocument, static_cast<IKyDocument*>(this));
  m_id = newId();
  m_layers[L"0"] = KyLayer();
  m_ucs.setToIdentity();
  m_view.setToIdentity();
}

KyDocument::~KyDocument() {
  for (MObjPtr<KyDbObject>& o : m_objects) o.p->setDocument(nullptr);
}

HRESULT KyDocument::QueryInterface(REFIID iid, void** ppv) { return IKyObject::QueryInterface(iid, ppv); }

KyrStringW KyDocument::getPath() { return KyrStringW(root()->m_path.c_str()); }

KyrStringW KyDocument::getName() {
  if (m_pOwner) return KyrStringW(m_name.c_str());
  const std::wstring& path = m_path;
  if (path.empty()) return KyrStringW(L"Drawing");
  const size_t slash = path.find_last_of(L'/');
  return KyrStringW(path.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str());
}

HRESULT KyDocument::activate() {
  KyDocManager* docs = kyDocs();
  RETERRIF(!docs || m_bClosed, E_UNEXPECTED);
  if (m_pOwner) {
    m_pOwner->m_pCurrentSpace = this;
    return S_OK;
  }
  docs->activate(this);
  return S_OK;
}

HRESULT KyDocument::save(const wchar_t* path) {
  KyDocument* top = root();
  if (top != this) return top->save(path);
  const std::wstring target = path && *path ? std::wstring(path) : m_path;
  RETERRIF(target.empty(), E_INVALIDARG);
  std::wstring error;
  const HRESULT hr = kyrSaveDrawing(this, target, error);
  if (FAILED(hr)) {
    if (kyDocs()) kyDocs()->setLastError(error);
    return hr;
  }
  m_path = target;
  m_bModified = false;
  return S_OK;
}

HRESULT KyDocument::close() {
  if (m_pOwner) return E_INVALIDARG;
  if (m_bClosed) return S_FALSE;
  kyrRaiseDocEvent(kKyrDocClosing, this);
  m_bClosed = true;
  // Keeps this alive until the manager and the lists let go.
  MObjPtr<KyDocument> self(this);
  if (KyObjectsManager* manager = kyObjects()) manager->forgetDocument(this);
  for (MObjPtr<KyDbObject>& o : m_objects) o.p->setDocument(nullptr);
  m_objects.clear();
  m_picks.clear();
  m_spaces.clear();
  m_undo.clear();
  m_redo.clear();
  if (KyDocManager* docs = kyDocs()) docs->remove(this);
  return S_OK;
}

std::vector<kyrWorkID> KyDocument::liveIdsOfThisSpace() {
  std::vector<kyrWorkID> ids;
  for (const MObjPtr<KyDbObject>& holder : root()->m_objects) {
    KyDbObject* o = holder.p;
    if (o->isErased() || o->isUnreadable()) continue;
    if (m_pOwner && o->getOwner() != m_id) continue;
    ids.push_back(o->ID());
  }
  return ids;
}

HRESULT KyDocument::getObjectIds(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  for (const kyrWorkID& id : liveIdsOfThisSpace()) ids.Add(id);
  return S_OK;
}

int32_t KyDocument::getObjectCount() { return int32_t(liveIdsOfThisSpace().size()); }

int32_t KyDocument::getUnreadableCount() {
  return int32_t(std::count_if(root()->m_objects.begin(), root()->m_objects.end(),
                               [](const MObjPtr<KyDbObject>& o) { return o->isUnreadable(); }));
}

HRESULT KyDocument::createSubDocument(const wchar_t* name, bool activate, IKyDocument** space) {
  if (space) *space = nullptr;
  KyDocument* top = root();
  RETERRIF(!name || !*name, E_INVALIDARG);
  MObjPtr<KyDocument> made(new KyDocument(top, name), false);
  top->m_spaces.push_back(made);
  if (activate) top->m_pCurrentSpace = made;
  if (space) {
    made->AddRef();
    *space = made;
  }
  return S_OK;
}

KyDocument* KyDocument::addSpace(const kyrWorkID& id, const wchar_t* name) {
  KyDocument* top = root();
  MObjPtr<KyDocument> made(new KyDocument(top, name), false);
  made->m_id = id;
  top->m_spaces.push_back(made);
  return made;
}

HRESULT KyDocument::getSubDocuments(KyrArray<IKyDocument*, IKyDocument*>& spaces) {
  spaces.RemoveAll();
  for (MObjPtr<KyDocument>& s : root()->m_spaces) spaces.Add(s.p);
  return S_OK;
}

IKyDocument* KyDocument::getCurrentSpace() {
  KyDocument* top = root();
  return top->m_pCurrentSpace ? top->m_pCurrentSpace : top;
}

HRESULT KyDocument::createLayer(const wchar_t* name, DWORD colour) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  auto& layers = root()->m_layers;
  if (layers.count(name)) return S_FALSE;
  KyLayer layer;
  layer.m_color = colour;
  layers[name] = layer;
  setModified(true);
  return S_OK;
}

HRESULT KyDocument::getLayers(KyrStringArray& names) {
  names.RemoveAll();
  for (const auto& [name, layer] : root()->m_layers) names.Add(KyrStringW(name.c_str()));
  return S_OK;
}

DWORD KyDocument::getLayerColor(const wchar_t* name) {
  auto& layers = root()->m_layers;
  auto it = layers.find(name ? name : L"0");
  return it == layers.end() ? 7 : it->second.m_color;
}

HRESULT KyDocument::setLayerLocked(const wchar_t* name, bool locked) {
  RETERRIF(!name, E_INVALIDARG);
  auto& layers = root()->m_layers;
  auto it = layers.find(name);
  RETERRIF(it == layers.end(), E_INVALIDARG);
  it->second.m_bLocked = locked;
  return S_OK;
}

bool KyDocument::IsLayerLocked(const wchar_t* layer) {
  auto& layers = root()->m_layers;
  // An empty name asks about the current layer, as a null one does.
  auto it = layers.find(layer && *layer ? layer : root()->m_currentLayer.c_str());
  return it != layers.end() && it->second.m_bLocked;
}

bool KyDocument::IsCommandBlocked(const wchar_t* layer) { return IsLayerLocked(layer); }

HRESULT KyDocument::setCurrentLayer(const wchar_t* name) {
  RETERRIF(!name || !root()->m_layers.count(name), E_INVALIDARG);
  root()->m_currentLayer = name;
  return S_OK;
}

kyrWorkID KyDocument::findBlock(const wchar_t* name) {
  if (!name) return kyrWorkID();
  auto& blocks = root()->m_blocks;
  auto it = blocks.find(name);
  return it == blocks.end() ? kyrWorkID() : it->second.first;
}

HRESULT KyDocument::createBlock(const wchar_t* name, kyrWorkID& id) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  auto& blocks = root()->m_blocks;
  auto it = blocks.find(name);
  if (it != blocks.end()) {
    id = it->second.first;
    return S_FALSE;
  }
  id = newId();
  blocks[name] = {id, {}};
  setModified(true);
  return S_OK;
}

HRESULT KyDocument::getBlockNames(KyrStringArray& names) {
  names.RemoveAll();
  for (const auto& [name, block] : root()->m_blocks) names.Add(KyrStringW(name.c_str()));
  return S_OK;
}

HRESULT KyDocument::addToBlock(const wchar_t* name, const kyrWorkIDArray& ids) {
  RETERRIF(!name, E_INVALIDARG);
  auto& blocks = root()->m_blocks;
  auto it = blocks.find(name);
  RETERRIF(it == blocks.end(), E_INVALIDARG);
  for (const kyrWorkID& id : ids) it->second.second.push_back(id);
  setModified(true);
  return S_OK;
}

HRESULT KyDocument::getBlockObjects(const wchar_t* name, kyrWorkIDArray& ids) {
  ids.RemoveAll();
  RETERRIF(!name, E_INVALIDARG);
  auto& blocks = root()->m_blocks;
  auto it = blocks.find(name);
  RETERRIF(it == blocks.end(), E_INVALIDARG);
  for (const kyrWorkID& id : it->second.second) ids.Add(id);
  return S_OK;
}

HRESULT KyDocument::readNamedData(const wchar_t* name, IKyrStream* into, DWORD) {
  RETERRIF(!name || !into, E_POINTER);
  auto& data = root()->m_namedData;
  auto it = data.find(name);
  if (it == data.end()) {
    into->clear();
    return S_FALSE;
  }
  return into->setBuffer(it->second.data(), int64_t(it->second.size()));
}

HRESULT KyDocument::writeNamedData(const wchar_t* name, IKyrStream* data, DWORD) {
  RETERRIF(!name || !*name || !data, E_POINTER);
  ERRRET2(data->getError());
  const BYTE* bytes = data->buffer();
  const int64_t size = data->size();
  std::vector<uint8_t>& blob = root()->m_namedData[name];
  blob.assign(bytes, bytes + (bytes && size > 0 ? size : 0));
  setModified(true);
  return S_OK;
}

HRESULT KyDocument::getUcsMatrix(KyGeMatrix3d& matrix) {
  matrix = root()->m_ucs;
  return S_OK;
}

HRESULT KyDocument::setUcsMatrix(const KyGeMatrix3d& matrix) {
  root()->m_ucs = matrix;
  return S_OK;
}

HRESULT KyDocument::zoomTo(const kyrWorkIDArray& ids, double factor) {
  root()->m_lastZoom = ids;
  root()->m_lastZoomFactor = factor;
  return S_OK;
}

HRESULT KyDocument::getViewMatrix(KyGeMatrix3d& matrix) {
  matrix = root()->m_view;
  return S_OK;
}

void KyDocument::insert(KyDbObject* object, bool touchPicks) {
  KyDocument* top = root();
  object->setDocument(top);
  // The caller holds the new record: counting it by hand spares a live-registry probe per object.
  object->AddRef();
  object->setOrder(uint32_t(top->m_objects.size()));
  top->m_objects.emplace_back().p = object;
  if (touchPicks) top->m_picks.touch(object->order());
}

KyDbObject* KyDocument::find(const GUID& id) {
  KyObjectsManager* manager = kyObjects();
  KyDbObject* r = manager ? manager->record(id) : nullptr;
  return r && r->document() == root() ? r : nullptr;
}

void KyDocument::popScope(KyUndoScope* scope) {
  auto& scopes = root()->m_scopes;
  scopes.erase(std::remove(scopes.begin(), scopes.end(), scope), scopes.end());
}

void KyDocument::noteChange(KyDbObject* object) {
  KyDocument* top = root();
  if (top->m_bApplying) return;
  for (KyUndoScope* scope : top->m_scopes) scope->remember(object);
}

void KyDocument::noteCreated(KyDbObject* object) {
  KyDocument* top = root();
  if (top->m_bApplying) return;
  for (KyUndoScope* scope : top->m_scopes) scope->rememberCreated(object);
}

HRESULT KyDocument::beginUndoStep(const wchar_t* name) {
  KyDocument* top = root();
  if (top != this) return top->beginUndoStep(name);
  if (m_stepDepth++ > 0) return S_OK;
  m_pStep = std::make_unique<KyUndoScope>();
  m_stepName = name ? name : L"";
  pushScope(m_pStep.get());
  return S_OK;
}

HRESULT KyDocument::endUndoStep() {
  KyDocument* top = root();
  if (top != this) return top->endUndoStep();
  if (m_stepDepth == 0) return S_FALSE;
  if (--m_stepDepth > 0) return S_OK;
  popScope(m_pStep.get());
  std::unique_ptr<KyUndoScope> scope = std::move(m_pStep);
  if (!scope || scope->m_order.empty()) return S_OK;
  KyUndoStep step;
  step.m_name = m_stepName;
  step.m_order = std::move(scope->m_order);
  step.m_before = std::move(scope->m_before);
  for (const kyrWorkID& id : step.m_order)
    if (KyDbObject* object = find(id.m_guid)) step.m_after.emplace(id.m_guid, object->captureState());
  m_undo.push_back(std::move(step));
  m_redo.clear();
  return S_OK;
}

void KyDocument::applyStates(const std::vector<kyrWorkID>& order, const std::unordered_map<GUID, KyObjectState, KyGuidHash>& states) {
  m_bApplying = true;
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    KyDbObject* object = find(it->m_guid);
    auto state = states.find(it->m_guid);
    if (!object || state == states.end()) continue;
    LOGERR2(object->applyState(state->second));
  }
  m_bApplying = false;
  m_bModified = true;
}

HRESULT KyDocument::undo() {
  KyDocument* top = root();
  if (top != this) return top->undo();
  // A running command's step is not finished yet.
  RETERRIF(m_stepDepth > 0, E_UNEXPECTED);
  if (m_undo.empty()) return S_FALSE;
  KyUndoStep step = std::move(m_undo.back());
  m_undo.pop_back();
  applyStates(step.m_order, step.m_before);
  m_redo.push_back(std::move(step));
  return S_OK;
}

HRESULT KyDocument::redo() {
  KyDocument* top = root();
  if (top != this) return top->redo();
  RETERRIF(m_stepDepth > 0, E_UNEXPECTED);
  if (m_redo.empty()) return S_FALSE;
  KyUndoStep step = std::move(m_redo.back());
  m_redo.pop_back();
  // Forward order: the after-states do not depend on one another, but creation comes first.
  std::vector<kyrWorkID> reversed(step.m_order.rbegin(), step.m_order.rend());
  applyStates(reversed, step.m_after);
  m_undo.push_back(std::move(step));
  return S_OK;
}

void KyDocument::applyScope(const KyUndoScope& scope, bool eraseCreated) {
  KyDocument* top = root();
  top->m_bApplying = true;
  for (auto it = scope.m_order.rbegin(); it != scope.m_order.rend(); ++it) {
    KyDbObject* object = top->find(it->m_guid);
    auto state = scope.m_before.find(it->m_guid);
    if (!object || state == scope.m_before.end()) continue;
    if (scope.m_created.count(it->m_guid) && !eraseCreated) continue;
    LOGERR2(object->applyState(state->second));
  }
  top->m_bApplying = false;
}
