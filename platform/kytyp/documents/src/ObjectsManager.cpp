// The platform's objects manager: class registry, objects by id, the update pass, filters,
// interactive selection and highlighting.
#include "ObjectsManager.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_set>

#include <dlfcn.h>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyJournal.h"
#include "kytyp/KyGeometryParam.h"
#include "kyrcore/kyrtrace.h"

namespace {
// The update pass ends after this many rounds even when objects keep changing each other.
constexpr int kMaxUpdateRounds = 50;
// The common face of the platform's dimension entities.
constexpr IID kIidDimension = KYR_GUID("00000000-0006-AAAA-AAAA-050B00000000");
// Pick aperture of interactive selection, in drawing units.
constexpr double kPickAperture = 1.0;

// The token of the module holding a code address: its load address, as kyrModuleToken gives it.
const void* moduleTokenOf(const void* address) {
  Dl_info info{};
  return address && dladdr(address, &info) ? info.dli_fbase : nullptr;
}

kyrWorkID newId() {
  GUID g{};
  CoCreateGuid(&g);
  return kyrWorkID(g);
}
}  // namespace

// A second registration of an id replaces the first (a module loaded again) and answers S_FALSE.
HRESULT KyObjectsManager::registerClass(REFIID iid, IKyObjFactory* factory) {
  RETERRIF(!factory, E_POINTER);
  KyClassEntry entry;
  entry.m_pFactory = factory;
  const auto it = m_classes.find(iid);
  const bool known = it != m_classes.end();
  entry.m_order = known ? it->second.m_order : ++m_classOrder;
  m_classes[iid] = entry;
  return known ? S_FALSE : S_OK;
}

HRESULT KyObjectsManager::registerClass(REFIID iid, KyObjCreator creator, const wchar_t* displayName, int32_t image,
                                        const wchar_t* className, DWORD flags, const void* module) {
  RETERRIF(!creator, E_POINTER);
  KyClassEntry entry;
  entry.m_creator = creator;
  entry.m_displayName = displayName ? displayName : L"";
  entry.m_className = className ? className : L"";
  entry.m_image = image;
  entry.m_flags = flags;
  // A registration without a token is the calling module's, withdrawn at its unload.
  entry.m_module = module ? module : moduleTokenOf(__builtin_return_address(0));
  const auto it = m_classes.find(iid);
  const bool known = it != m_classes.end();
  entry.m_order = known ? it->second.m_order : ++m_classOrder;
  m_classes[iid] = entry;
  return known ? S_FALSE : S_OK;
}

std::vector<KyClassInfo> KyObjectsManager::listClasses() {
  std::vector<std::pair<uint64_t, KyClassInfo>> rows;
  for (const auto& [iid, entry] : m_classes)
    rows.push_back({entry.m_order, KyClassInfo{iid, entry.m_displayName, entry.m_className, entry.m_image, entry.m_flags}});
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<KyClassInfo> out;
  for (auto& row : rows) out.push_back(std::move(row.second));
  return out;
}

HRESULT KyObjectsManager::unregisterClass(REFIID iid) { return m_classes.erase(iid) ? S_OK : S_FALSE; }

HRESULT KyObjectsManager::unregisterModule(const void* module) {
  RETERRIF(!module, E_INVALIDARG);
  size_t n = 0;
  for (auto it = m_captions.begin(); it != m_captions.end();) {
    n += std::erase_if(it->second, [module](const auto& c) { return c.first == module; });
    it = it->second.empty() ? m_captions.erase(it) : std::next(it);
  }
  for (auto it = m_classes.begin(); it != m_classes.end();)
    if (it->second.m_module == module) {
      it = m_classes.erase(it);
      ++n;
    } else {
      ++it;
    }
  return n ? S_OK : S_FALSE;
}

const KyClassEntry* KyObjectsManager::findClass(const GUID& classId) const {
  auto it = m_classes.find(classId);
  return it == m_classes.end() ? nullptr : &it->second;
}

std::vector<GUID> KyObjectsManager::classIds() const {
  std::vector<GUID> ids;
  ids.reserve(m_classes.size());
  for (const auto& [iid, entry] : m_classes) ids.push_back(iid);
  std::sort(ids.begin(), ids.end(), [](const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; });
  return ids;
}

HRESULT KyObjectsManager::create(const KyClassEntry& entry, IKyObject** object) {
  *object = nullptr;
  HRESULT hr = E_NOINTERFACE;
  try {
    hr = entry.m_creator ? entry.m_creator(object) : entry.m_pFactory->CreateObject(object);
  } catch (...) {
    hr = E_OUTOFMEMORY;
  }
  if (SUCCEEDED(hr) && !*object) hr = E_OUTOFMEMORY;
  return hr;
}

IKyObject* KyObjectsManager::createObject(REFIID classId, DWORD flag) {
  IKyObject* object = nullptr;
  return SUCCEEDED(createObject(classId, &object, flag)) ? object : nullptr;
}

HRESULT KyObjectsManager::createObject(REFIID classId, IKyObject** object, DWORD) {
  RETERRIF(!object, E_POINTER);
  *object = nullptr;
  const KyClassEntry* entry = findClass(classId);
  // No module registered the class: every "module absent" path of the callers starts here.
  if (!entry) return E_NOINTERFACE;
  return create(*entry, object);
}

KyDbObject* KyObjectsManager::record(const GUID& id) {
  return m_index.find(id);
}

// The object keeps its entity part as it is; the record made here owns a reference to it.
HRESULT KyObjectsManager::addObject(IKyObject* object) {
  RETERRIF(!object, E_POINTER);
  void* db = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyDbObject, &db)) && db) {
    static_cast<IKyDbObject*>(db)->Release();
    return S_FALSE;
  }
  const kyrWorkID id = newId();
  MObjPtr<KyDbObject> made(new KyDbObject(object, id, id.m_guid, object->getClassID()), false);
  m_free.push_back(made);
  index(made);
  return S_OK;
}

HRESULT KyObjectsManager::removeObject(IKyObject* object) {
  RETERRIF(!object, E_POINTER);
  const kyrWorkID id = object->ID();
  auto it = std::find_if(m_free.begin(), m_free.end(), [&](const MObjPtr<KyDbObject>& r) { return r->ID() == id; });
  if (it != m_free.end()) {
    unindex(id.m_guid);
    m_free.erase(it);
    return S_OK;
  }
  return eraseObject(id);
}

void KyObjectsManager::releaseFreeObjects() {
  for (MObjPtr<KyDbObject>& r : m_free) unindex(r->ID().m_guid);
  m_free.clear();
}

IKyObject* KyObjectsManager::getObject(const kyrWorkID& id) {
  IKyObject* object = nullptr;
  return SUCCEEDED(getObject(id, &object, 0)) ? object : nullptr;
}

// Erased objects and objects kept only as bytes are not handed out.
HRESULT KyObjectsManager::getObject(const kyrWorkID& id, IKyObject** object, DWORD) {
  RETERRIF(!object, E_POINTER);
  *object = nullptr;
  KyDbObject* r = record(id.m_guid);
  if (!r || r->isErased() || r->isUnreadable()) return E_INVALIDARG;
  *object = r->object();
  (*object)->AddRef();
  return S_OK;
}

HRESULT KyObjectsManager::addToDocument(IKyObject* object, IKyDocument* doc) {
  RETERRIF(!object, E_POINTER);
  KyDocument* target = kyDocOf(doc);
  RETERRIF(!target, E_UNEXPECTED);
  // An object lives in one document at a time.
  void* db = nullptr;
  if (SUCCEEDED(object->QueryInterface(IID_IKyDbObject, &db)) && db) {
    static_cast<IKyDbObject*>(db)->Release();
    return E_INVALIDARG;
  }
  const kyrWorkID id = newId();
  // The platform's dimensions have no persistent GUID (registration by GUID refuses them).
  const GUID persistent = object->isKindOf(kIidDimension) ? GUID{} : id.m_guid;
  MObjPtr<KyDbObject> made(new KyDbObject(object, id, persistent, object->getClassID()), false);
  KyHostProps props;
  props.m_layer = target->getCurrentLayer().c_str();
  made->initProps(props);
  if (target->root() != target) made->initOwner(target->ID());
  target->insert(made);
  index(made);
  noteAppended(made);
  target->noteCreated(made);
  target->setModified(true);
  bumpStamp();
  if (IKyEntity* entity = made->entity()) entity->onNotify(kKyNotifyCreated, nullptr);
  return S_OK;
}

HRESULT KyObjectsManager::eraseObject(const kyrWorkID& id) {
  KyDbObject* r = record(id.m_guid);
  RETERRIF(!r, E_INVALIDARG);
  return r->erase();
}

namespace {
// Dependents and the reactors of geometry references on the source, each told once.
void tellDependents(KyDbObject* source, int32_t reason) {
  KyObjectsManager* manager = kyObjects();
  // The lists may change while dependents react.
  std::vector<kyrWorkID> dependents = source->dependents();
  kyrWorkIDArray reactors;
  kyrGetGeometryReactors(source->ID(), reactors);
  for (const kyrWorkID& r : reactors)
    if (std::find(dependents.begin(), dependents.end(), r) == dependents.end()) dependents.push_back(r);
  for (const kyrWorkID& d : dependents) {
    KyDbObject* target = manager->record(d.m_guid);
    if (!target || target->isErased() || !target->entity()) continue;
    target->entity()->onReactor(source->object(), reason);
  }
}
}  // namespace

// One round: onUpdate and reactors of the changed objects in change order, reactors of the erased
// ones, then the sinks (appended, modified, erased), then the marks of the round are cleared.
// Objects changed during a round wait for the next one.
HRESULT KyObjectsManager::updateAll() {
  for (int round = 0; round < kMaxUpdateRounds; ++round) {
    if (m_changed.empty() && m_appended.empty() && m_erased.empty()) return S_OK;
    std::vector<kyrWorkID> changed, appended, erased;
    changed.swap(m_changed);
    appended.swap(m_appended);
    erased.swap(m_erased);
    const bool noDependents = (m_cmdMode & kKyCmdMode_NoDependentUpdates) != 0;
    for (const kyrWorkID& id : changed) {
      KyDbObject* r = record(id.m_guid);
      if (!r || r->isErased()) continue;
      if (r->entity()) r->entity()->onUpdate();
      if (!noDependents) tellDependents(r, 1);
    }
    for (const kyrWorkID& id : erased) {
      KyDbObject* r = record(id.m_guid);
      if (r && !noDependents) tellDependents(r, 2);
    }
    auto docOf = [&](const kyrWorkID& id) -> IKyDocument* {
      KyDbObject* r = record(id.m_guid);
      return r ? r->getDocument() : nullptr;
    };
    for (const kyrWorkID& id : appended) kyrRaiseDocEvent(kKyrObjectAppended, docOf(id), &id);
    for (const kyrWorkID& id : changed) {
      KyDbObject* r = record(id.m_guid);
      if (r && !r->isErased()) kyrRaiseDocEvent(kKyrObjectModified, docOf(id), &id);
    }
    for (const kyrWorkID& id : erased) kyrRaiseDocEvent(kKyrObjectErased, docOf(id), &id);
    for (const kyrWorkID& id : changed)
      if (KyDbObject* r = record(id.m_guid)) r->clearChangedMark();
  }
  // Objects that keep changing one another: the rest is dropped so that the next pass starts clean.
  for (const kyrWorkID& id : m_changed)
    if (KyDbObject* r = record(id.m_guid)) r->clearChangedMark();
  m_changed.clear();
  m_appended.clear();
  m_erased.clear();
  KYR_TRACE_W(S_FALSE, L"update pass stopped after 50 rounds");
  return S_FALSE;
}

HRESULT KyObjectsManager::ask(int32_t, ...) { return E_NOTIMPL; }

namespace {
bool answersOneOf(KyDbObject* r, const KyrArray<IID, const IID&>& ids) {
  for (const IID& iid : ids)
    if (r->isKindOf(iid)) return true;
  return false;
}

bool onLayer(KyDbObject* r, const KyrStringArray& layers) {
  for (const KyrStringW& layer : layers)
    if (lstrcmpiW(layer.c_str(), r->props().m_layer.c_str()) == 0) return true;
  return false;
}
}  // namespace

HRESULT KyObjectsManager::getObjectsByFilter(kyrWorkIDArray& ids, const SelectOptions& options) {
  ids.RemoveAll();
  // The documents or spaces searched: the owners given, else the working document.
  std::vector<std::pair<KyDocument*, kyrWorkID>> scopes;
  if (options.m_owners.GetSize() == 0) {
    KyDocument* doc = kyDocOf(nullptr);
    if (!doc) return S_FALSE;
    scopes.push_back({doc->root(), kyrWorkID()});
  }
  for (const kyrWorkID& owner : options.m_owners) {
    KyDocument* doc = kyDocs() ? kyDocOf(kyDocs()->getDocument(owner)) : nullptr;
    if (!doc) continue;
    scopes.push_back({doc->root(), doc->root() == doc ? kyrWorkID() : doc->ID()});
  }
  const bool box = options.m_bounds.isValid();
  for (auto& [doc, space] : scopes)
    for (const MObjPtr<KyDbObject>& holder : doc->objects()) {
      KyDbObject* r = holder.p;
      if (r->isErased() || r->isUnreadable()) continue;
      if (!space.IsNull() && r->getOwner() != space) continue;
      if (options.m_classes.GetSize() && !answersOneOf(r, options.m_classes)) continue;
      if (options.m_excludeClasses.GetSize() && answersOneOf(r, options.m_excludeClasses)) continue;
      if (options.m_texts.GetSize() && !onLayer(r, options.m_texts)) continue;
      if (box) {
        _kyrBoundBlock extents;
        if (FAILED(r->getBoundingBox(extents)) || !extents.getOrthogonal().intersects(options.m_bounds)) continue;
      }
      ids.Add(r->ID());
    }
  return ids.GetSize() ? S_OK : S_FALSE;
}

kyrWorkID KyObjectsManager::getObjectIDByGUID(const GUID& guid, IKyDocument* doc) {
  KyDocManager* docs = kyDocs();
  if (!docs) return kyrWorkID();
  KyrArray<IKyDocument*, IKyDocument*> list;
  if (doc) list.Add(doc);
  else docs->getDocuments(list);
  for (IKyDocument* d : list) {
    KyDocument* k = kyDocOf(d);
    if (!k) continue;
    for (const MObjPtr<KyDbObject>& holder : k->objects()) {
      KyDbObject* r = holder.p;
      if (!r->isErased() && !r->isUnreadable() && r->getGUID() == guid) return r->ID();
    }
  }
  return kyrWorkID();
}

// Copies go where their sources are; ids inside the copies that name a copied source are rewritten
// to the copy.
HRESULT KyObjectsManager::copyObjectsGroup2(kyrWorkIDArray& copies, const kyrWorkIDArray& sources, bool,
                                            KyrArray<kyrWorkID, const kyrWorkID&>* oldToNewPairs) {
  copies.RemoveAll();
  if (oldToNewPairs) oldToNewPairs->RemoveAll();
  const DWORD mode = m_cmdMode;
  m_cmdMode |= kKyCmdMode_GroupCopy;
  kyrWorkIDMap map;
  std::vector<std::pair<kyrWorkID, kyrWorkID>> pairs;
  std::vector<KyDbObject*> made;
  for (const kyrWorkID& id : sources) {
    KyDbObject* source = record(id.m_guid);
    if (!source || source->isErased() || !source->entity()) continue;
    MObjPtr<IKyObject> copy;
    ERRCONTINUE2(source->clone(&copy));
    ERRCONTINUE2(addToDocument(copy, source->getDocument()));
    KyDbObject* r = record(copy->ID().m_guid);
    if (!r) continue;
    r->copyProperties(source, 0xFFFFFFFF);
    if (const KyEntityParams* own = source->ownParams()) r->params() = *own;
    map.SetAt(id, r->ID());
    pairs.emplace_back(id, r->ID());
    copies.Add(r->ID());
    made.push_back(r);
    if (oldToNewPairs) {
      oldToNewPairs->Add(id);
      oldToNewPairs->Add(r->ID());
    }
  }
  for (KyDbObject* r : made) {
    std::vector<uint8_t> bytes;
    if (FAILED(r->writeBytes(bytes))) continue;
    MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
    if (!stream || FAILED(stream->setBuffer(bytes.data(), int64_t(bytes.size())))) continue;
    if (FAILED(stream->replaceIDs(&map, false))) continue;
    LOGERR2(r->readBytes(stream->buffer(), size_t(stream->size())));
  }
  relinkCopies(pairs);
  m_cmdMode = mode;
  return copies.GetSize() == sources.GetSize() ? S_OK : S_FALSE;
}

// A copy whose links were rewritten depends on the copies of the sources it followed, not on the
// sources: a dependent copied with its source moves over to the source's copy, and a copy that
// registered on a copied source while it still held the old ids is taken off that source.
void KyObjectsManager::relinkCopies(const std::vector<std::pair<kyrWorkID, kyrWorkID>>& pairs) {
  std::unordered_map<GUID, kyrWorkID, KyGuidHash> copyOf;
  std::unordered_set<GUID, KyGuidHash> made;
  for (const auto& [source, copy] : pairs) {
    copyOf[source.m_guid] = copy;
    made.insert(copy.m_guid);
  }
  for (const auto& [source, copy] : pairs) {
    KyDbObject* from = record(source.m_guid);
    KyDbObject* to = record(copy.m_guid);
    if (!from || !to) continue;
    const std::vector<kyrWorkID> dependents = from->dependents();
    for (const kyrWorkID& d : dependents) {
      if (auto it = copyOf.find(d.m_guid); it != copyOf.end()) {
        to->addDependent(it->second);
      } else if (made.count(d.m_guid)) {
        from->removeDependent(d);
        to->addDependent(d);
      }
    }
  }
}

HRESULT KyObjectsManager::getOperationObjects(kyrWorkIDArray& ids) {
  if (m_operation.GetSize() == 0) return getSelection(ids);
  ids = m_operation;
  return S_OK;
}

HRESULT KyObjectsManager::setOperationObjects(const kyrWorkIDArray& ids) {
  m_operation = ids;
  return S_OK;
}

bool KyObjectsManager::isInCurrentTransform(const kyrWorkID& id) {
  if (!(m_cmdMode & kKyCmdMode_Transform)) return false;
  for (const kyrWorkID& o : m_operation)
    if (o == id) return true;
  return false;
}

// Picks come from the host script (point input); a pick names an object or a point near one.
// single: one pick. Otherwise picks go on until one is cancelled (Enter or Esc).
HRESULT KyObjectsManager::selectObjects(kyrWorkIDArray& ids, int32_t single, const wchar_t* prompt, const IID* classFilter,
                                        KyGePoint3d* pickPoint, KyPickResult* entry) {
  ids.RemoveAll();
  for (;;) {
    KyPickResult pick;
    if (kyrRunPointMonitor(prompt ? prompt : L"Select objects:", pick) != 0) {
      if (ids.GetSize() == 0) return single ? E_ABORT : S_FALSE;
      break;
    }
    kyrWorkID id = pick.m_id;
    if (id.IsNull()) id = findNearestObject(nullptr, pick.m_point, kPickAperture);
    KyDbObject* r = id.IsNull() ? nullptr : record(id.m_guid);
    const bool qualifies = r && !r->isErased() && !r->isUnreadable() && (!classFilter || r->isKindOf(*classFilter));
    if (qualifies) {
      bool known = false;
      for (const kyrWorkID& have : ids) known = known || have == id;
      if (!known) ids.Add(id);
      if (pickPoint) *pickPoint = pick.m_point;
      if (entry) {
        *entry = pick;
        entry->m_id = id;
      }
    }
    if (single) {
      if (!qualifies) return S_FALSE;
      break;
    }
  }
  m_selection = ids;
  return S_OK;
}

HRESULT KyObjectsManager::getPickFirstSelection(kyrWorkIDArray& ids) { return getSelection(ids); }

HRESULT KyObjectsManager::getSelection(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  for (const kyrWorkID& id : m_selection) {
    KyDbObject* r = record(id.m_guid);
    if (r && !r->isErased()) ids.Add(id);
  }
  return ids.GetSize() ? S_OK : S_FALSE;
}

HRESULT KyObjectsManager::setSelection(const kyrWorkIDArray& ids) {
  m_selection = ids;
  return S_OK;
}

HRESULT KyObjectsManager::highlightObject(const kyrWorkID& id, DWORD colour) {
  RETERRIF(!record(id.m_guid), E_INVALIDARG);
  m_highlighted[id.m_guid] = colour;
  return S_OK;
}

HRESULT KyObjectsManager::unhighlightObject(const kyrWorkID& id) { return m_highlighted.erase(id.m_guid) ? S_OK : S_FALSE; }

HRESULT KyObjectsManager::unhighlightAll() {
  m_highlighted.clear();
  return S_OK;
}

HRESULT KyObjectsManager::setDisplay(const kyrWorkID& id, double factor) {
  KyDbObject* r = record(id.m_guid);
  RETERRIF(!r || !std::isfinite(factor), E_INVALIDARG);
  m_display[id.m_guid] = factor;
  return r->setVisibility(factor > 0.0 ? 1.0 : 0.0);
}

HRESULT KyObjectsManager::zoomTo(const kyrWorkIDArray& ids, double factor) {
  m_lastZoom = ids;
  KyDocument* doc = kyDocOf(nullptr);
  return doc ? doc->zoomTo(ids, factor) : S_FALSE;
}

bool KyObjectsManager::isKindOf(const kyrWorkID& id, REFIID iid) {
  KyDbObject* r = record(id.m_guid);
  return r && !r->isErased() && r->isKindOf(iid);
}

KyrStringW KyObjectsManager::getClassDisplayName(REFIID iid) {
  const KyClassEntry* entry = findClass(iid);
  return KyrStringW(entry ? entry->m_displayName.c_str() : L"");
}

// A class name wins over a display name that another class may share.
HRESULT KyObjectsManager::getClassIdByName(const wchar_t* name, IID& classId) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  // Several ids may share a name: the first registered answers, whatever the table's order.
  const GUID* byName = nullptr;
  const GUID* byDisplay = nullptr;
  uint64_t nameOrder = 0, displayOrder = 0;
  for (const auto& [iid, entry] : m_classes) {
    if (entry.m_flags & kKyClassRetired) continue;
    if (lstrcmpiW(entry.m_className.c_str(), name) == 0) {
      if (!byName || entry.m_order < nameOrder) {
        byName = &iid;
        nameOrder = entry.m_order;
      }
    } else if (lstrcmpiW(entry.m_displayName.c_str(), name) == 0) {
      if (!byDisplay || entry.m_order < displayOrder) {
        byDisplay = &iid;
        displayOrder = entry.m_order;
      }
    }
  }
  const GUID* found = byName ? byName : byDisplay;
  if (!found) return E_INVALIDARG;
  classId = *found;
  return S_OK;
}

// Captions are kept per registering module: the last registration wins, and a module's unload
// brings back the caption an earlier module gave.
HRESULT KyObjectsManager::registerPropertyCaption(const wchar_t* key, const wchar_t* caption) {
  RETERRIF(!key || !*key || !caption, E_INVALIDARG);
  m_captions[key].push_back({moduleTokenOf(__builtin_return_address(0)), caption});
  KyJournal::instance().record(L"objects", std::wstring(L"registerPropertyCaption ") + key + L" = " + caption);
  return S_OK;
}

KyrStringW KyObjectsManager::getPropertyCaption(const wchar_t* key) {
  if (!key) return KyrStringW();
  auto it = m_captions.find(key);
  return KyrStringW(it == m_captions.end() || it->second.empty() ? L"" : it->second.back().second.c_str());
}

void KyObjectsManager::forgetDocument(KyDocument* doc) {
  // The index slots of random ids are asked for some objects ahead, so that their misses overlap.
  constexpr size_t kAhead = 16;
  const std::vector<MObjPtr<KyDbObject>>& objects = doc->objects();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i + kAhead < objects.size()) m_index.prefetch(objects[i + kAhead].p->ID().m_guid);
    KyDbObject* r = objects[i].p;
    unindex(r->ID().m_guid);
    if (!m_highlighted.empty()) m_highlighted.erase(r->ID().m_guid);
  }
  m_index.shrink();
}
