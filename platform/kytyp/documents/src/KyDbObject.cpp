// The database and drawing side of one object: identity, host properties, change marks, undo
// snapshots and drawing through the entity's own onDraw.
#include "KyDbObject.h"

#include <cmath>
#include <utility>

#include "kyrrt/KyrText.h"
#include "kytyp/KyEntityHandOver.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kytyp/KyGeometryParam.h"
#include "kytyp/KyQIRecursion.h"
#include "ObjectsManager.h"
#include "kytyp/kyrSvg.h"
#include "kyrcore/kyrtrace.h"

namespace {
const char g_qiKey = 0;
const char g_kindKey = 0;

bool sameName(const wchar_t* a, const wchar_t* b) { return lstrcmpiW(a, b) == 0; }
}  // namespace

namespace {
// The entity part of object, not counted: the object holds it alive.
IKyEntity* entityOf(IKyObject* object) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(IID_IKyEntity, &part)) || !part) return nullptr;
  object->Release();
  return static_cast<IKyEntity*>(part);
}
}  // namespace

KyDbObject::KyDbObject(IKyObject* object, const kyrWorkID& id, const GUID& persistentGuid, const GUID& classId)
    : KyDbObject(object, entityOf(object), id, persistentGuid, classId) {}

KyDbObject::KyDbObject(IKyObject* object, IKyEntity* entity, const kyrWorkID& id, const GUID& persistentGuid, const GUID& classId)
    : m_pObject(object), m_pEntity(object ? entity : nullptr), m_id(id), m_persistentGuid(persistentGuid) {
  RegisterInterface(IID_IKyDbObject, static_cast<IKyDbObject*>(this));
  RegisterInterface(IID_IKyDbEntity, static_cast<IKyDbEntity*>(this));
  // Most objects are stored under their own class.
  if (!object || !IsEqualGUID(object->getClassID(), classId)) {
    extras().classId = classId;
    extras().ownClass = true;
  }
  if (!object) return;
  object->AddRef();
  if (m_pEntity) m_pEntity->setDbObject(this);
}

KyDbObject::~KyDbObject() {
  if (m_pEntity) m_pEntity->setDbObject(nullptr);
  m_pEntity = nullptr;
  if (IKyObject* object = std::exchange(m_pObject, nullptr)) object->Release();
}

// Own interfaces first, then the object's, asked once per (record, iid) so that a query the object
// hands back to us ends.
HRESULT KyDbObject::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (SUCCEEDED(IKyObject::QueryInterface(iid, ppv))) return S_OK;
  *ppv = nullptr;
  if (!m_pObject || _QI_RCL_contains(this, iid, &g_qiKey)) return E_NOINTERFACE;
  _QI_RCL_add(this, iid, &g_qiKey);
  const HRESULT hr = m_pObject->QueryInterface(iid, ppv);
  _QI_RCL_remove(this, iid, &g_qiKey);
  if (FAILED(hr)) *ppv = nullptr;
  return FAILED(hr) ? E_NOINTERFACE : S_OK;
}

bool KyDbObject::isKindOf(REFIID iid) {
  if (IKyObject::isKindOf(iid) || IsEqualIID(iid, storedClassId())) return true;
  if (!m_pObject || _QI_RCL_contains(this, iid, &g_kindKey)) return false;
  _QI_RCL_add(this, iid, &g_kindKey);
  const bool kind = m_pObject->isKindOf(iid);
  _QI_RCL_remove(this, iid, &g_kindKey);
  return kind;
}

KyDbObject::Extras& KyDbObject::extras() {
  if (!m_pExtras) m_pExtras = std::make_unique<Extras>();
  return *m_pExtras;
}

const std::vector<kyrWorkID>& KyDbObject::dependents() const {
  static const std::vector<kyrWorkID> none;
  return m_pExtras ? m_pExtras->dependents : none;
}

void KyDbObject::initOwner(const kyrWorkID& owner) {
  if (!owner.IsNull() || m_pExtras) extras().owner = owner;
}

void KyDbObject::initDependents(std::vector<kyrWorkID> ids) {
  if (!ids.empty() || m_pExtras) extras().dependents = std::move(ids);
}

template <class F>
void KyDbObject::changeProps(F f) {
  KyHostProps props = *m_props;
  f(props);
  m_props = KySharedProps(props);
}

IKyDocument* KyDbObject::getDocument() {
  if (!m_pDoc) return nullptr;
  const kyrWorkID owner = getOwner();
  if (!owner.IsNull() && kyDocs())
    if (IKyDocument* space = kyDocs()->getDocument(owner)) return space;
  return m_pDoc;
}

GUID KyDbObject::getDocumentID() {
  if (m_bErased || !m_pDoc) return GUID{};
  return m_pDoc->getGUID();
}

HRESULT KyDbObject::setOwner(const kyrWorkID& owner) {
  beforeChange();
  extras().owner = owner;
  markChanged();
  return S_OK;
}

void KyDbObject::noteDrawnChange() {
  if (m_pDoc) m_pDoc->noteDrawnChange(this);
}

void KyDbObject::beforeChange() {
  if (m_pDoc) m_pDoc->noteChange(this);
}

void KyDbObject::markChanged() {
  KyObjectsManager* manager = kyObjects();
  if (manager) manager->bumpStamp();
  if (m_pDoc) m_pDoc->setModified(true);
  // Every mark, not only the first of an update pass: the entity may change again after a pick.
  noteDrawnChange();
  if (m_state & 1) return;
  m_state |= 1;
  if (manager) manager->noteChanged(this);
}

HRESULT KyDbObject::update() {
  if (m_bErased) return S_FALSE;
  beforeChange();
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::refresh() {
  if (m_bErased) return S_FALSE;
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::erase() {
  if (m_bErased) return S_FALSE;
  beforeChange();
  m_bErased = true;
  noteDrawnChange();
  if (m_pEntity) m_pEntity->onErase(true);
  if (m_pDoc) m_pDoc->setModified(true);
  if (KyObjectsManager* manager = kyObjects()) {
    manager->bumpStamp();
    manager->noteErased(this);
    manager->unhighlightObject(m_id);
  }
  return S_OK;
}

HRESULT KyDbObject::unerase() {
  if (!m_bErased) return S_FALSE;
  beforeChange();
  m_bErased = false;
  if (m_pEntity) m_pEntity->onErase(false);
  if (KyObjectsManager* manager = kyObjects()) manager->noteAppended(this);
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::clone(IKyObject** copy) {
  RETERRIF(!copy, E_POINTER);
  *copy = nullptr;
  KyObjectsManager* manager = kyObjects();
  RETERRIF(!manager || !m_pEntity, E_NOTIMPL);
  std::vector<uint8_t> bytes;
  ERRRET2(writeBytes(bytes));
  MObjPtr<IKyObject> made;
  ERRRET2(manager->createObject(storedClassId(), &made, 0));
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(made.p);
  RETERRIF(!entity, E_NOINTERFACE);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  ERRRET2(stream->setBuffer(bytes.data(), int64_t(bytes.size())));
  ERRRET2(entity->onRead(stream));
  if (IKyObject* standIn = kyrTakeHandOver(entity)) {
    *copy = standIn;
    return S_OK;
  }
  *copy = made.Detach();
  return S_OK;
}

HRESULT KyDbObject::write(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  RETERRIF(!m_pEntity, E_NOTIMPL);
  return m_pEntity->onWrite(stream);
}

HRESULT KyDbObject::read(IKyrStream* stream) {
  RETERRIF(!stream, E_POINTER);
  RETERRIF(!m_pEntity, E_NOTIMPL);
  beforeChange();
  const HRESULT hr = m_pEntity->onRead(stream);
  adoptHandOver();
  markChanged();
  return hr;
}

HRESULT KyDbObject::writeBytes(std::vector<uint8_t>& bytes, IKyrStream* scratch) {
  bytes.clear();
  if (!m_pObject) {
    if (m_pExtras) bytes = m_pExtras->keptBytes;
    return S_OK;
  }
  if (!m_pEntity) return E_NOTIMPL;
  MObjPtr<IKyrStream> own;
  IKyrStream* stream = scratch;
  if (stream) {
    stream->clear();
    stream->clearError();
    stream->setFailAfterPuts(-1);
  } else {
    own.Attach(kyrCreateStream());
    stream = own.p;
  }
  RETERRIF(!stream, E_OUTOFMEMORY);
  HRESULT hr = m_pEntity->onWrite(stream);
  // A writer that ignores its puts' results still cannot have a half-written object saved.
  if (SUCCEEDED(hr) && FAILED(stream->getError())) hr = stream->getError();
  if (FAILED(hr)) return hr;
  const BYTE* data = stream->buffer();
  const int64_t size = stream->size();
  if (size > 0 && data) bytes.assign(data, data + size);
  return S_OK;
}

HRESULT KyDbObject::readBytes(const uint8_t* data, size_t count) {
  RETERRIF(!m_pEntity, E_NOTIMPL);
  MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
  RETERRIF(!stream, E_OUTOFMEMORY);
  ERRRET2(stream->setBuffer(data, int64_t(count)));
  const HRESULT hr = m_pEntity->onRead(stream);
  adoptHandOver();
  return hr;
}

// The object that took the entity's place while it read becomes this record's object.
void KyDbObject::adoptHandOver() {
  IKyObject* standIn = m_pEntity ? kyrTakeHandOver(m_pEntity) : nullptr;
  if (!standIn) return;
  void* part = nullptr;
  if (FAILED(standIn->QueryInterface(IID_IKyEntity, &part)) || !part) {
    standIn->Release();
    return;
  }
  standIn->Release();  // the query's reference
  m_pEntity->setDbObject(nullptr);
  if (!extras().ownClass) {
    extras().classId = m_pObject->getClassID();
    extras().ownClass = true;
  }
  IKyObject* old = std::exchange(m_pObject, standIn);
  m_pEntity = static_cast<IKyEntity*>(part);
  m_pEntity->setDbObject(this);
  old->Release();
}

HRESULT KyDbObject::addDependent(const kyrWorkID& id) {
  RETERRIF(id.IsNull() || id == m_id, E_INVALIDARG);
  for (const kyrWorkID& d : dependents())
    if (d == id) return S_FALSE;
  beforeChange();
  extras().dependents.push_back(id);
  return S_OK;
}

HRESULT KyDbObject::removeDependent(const kyrWorkID& id) {
  if (!m_pExtras) return S_FALSE;
  std::vector<kyrWorkID>& list = m_pExtras->dependents;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == id) {
      beforeChange();
      list.erase(it);
      return S_OK;
    }
  return S_FALSE;
}

HRESULT KyDbObject::getDependents(kyrWorkIDArray& ids) {
  ids.RemoveAll();
  for (const kyrWorkID& d : dependents()) ids.Add(d);
  return S_OK;
}

HRESULT KyDbObject::dropDependentLink(const kyrWorkID& id) { return removeDependent(id); }

// Platform properties (flags 0x2000 and 0x4000) live here; the rest are the entity's own.
HRESULT KyDbObject::getProperty(const wchar_t* name, DWORD flags, KYRVariant& value) {
  RETERRIF(!name, E_INVALIDARG);
  if (!(flags & (kyPropsObject | kyPropsEdit))) return m_pEntity ? m_pEntity->getProperty(name, flags, value) : E_NOTIMPL;
  if (sameName(name, L"Layer")) {
    value = KYRVariant(m_props->m_layer.c_str());
    return S_OK;
  }
  if (sameName(name, L"Color")) {
    value = KYRVariant(uint32_t(m_props->m_color));
    return S_OK;
  }
  if (sameName(name, L"LineWeight")) {
    value = KYRVariant(int32_t(m_props->m_lineWeight));
    return S_OK;
  }
  if (sameName(name, L"LineType")) {
    value = KYRVariant(m_props->m_lineType.c_str());
    return S_OK;
  }
  if (sameName(name, L"Position")) {
    // An entity that keeps a "Position" of its own (the mark of a reinforcement bar) answers it; the
    // others answer where their box lies. The guard stops an entity that hands the name back here.
    static thread_local bool asking = false;
    if (m_pEntity && !asking) {
      asking = true;
      const HRESULT own = m_pEntity->getProperty(name, flags, value);
      asking = false;
      if (own == S_OK) return S_OK;
    }
    _kyrBoundBlock box;
    if (FAILED(getBoundingBox(box)) || !box.isValid()) return E_FAIL;
    value = KYRVariant(box.center());
    return S_OK;
  }
  if (m_pExtras) {
    auto it = m_pExtras->values.find(name);
    if (it != m_pExtras->values.end()) {
      value = it->second;
      return S_OK;
    }
  }
  if (sameName(name, L"CutAcElements")) {
    value = KYRVariant(int32_t(0));
    return S_OK;
  }
  return E_INVALIDARG;
}

HRESULT KyDbObject::setProperty(const wchar_t* name, DWORD flags, const KYRVariant& value) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  if (!(flags & (kyPropsObject | kyPropsEdit))) return m_pEntity ? m_pEntity->setProperty(name, flags, value) : E_NOTIMPL;
  if (sameName(name, L"Layer")) return setLayer(value.GetAsStringPtr());
  if (sameName(name, L"Color")) return setColor(DWORD(value.GetAsInt64()));
  if (sameName(name, L"LineWeight")) return setLineWeight(value.GetAsInt());
  if (sameName(name, L"LineType")) return setLineType(value.GetAsStringPtr());
  beforeChange();
  extras().values[name] = value;
  markChanged();
  return S_OK;
}

// The project database answers the objects' nodes; documents keep none of their own.
HRESULT KyDbObject::getObjNode(IKyPrjNode** node) {
  if (node) *node = nullptr;
  return E_NOTIMPL;
}

HRESULT KyDbObject::getLayer(KyrStringW& name) {
  name = m_props->m_layer.c_str();
  return S_OK;
}

// An unknown layer is made with the default colour, as the host does for a layer named by data.
HRESULT KyDbObject::setLayer(const wchar_t* name) {
  RETERRIF(!name || !*name, E_INVALIDARG);
  if (m_props->m_layer == name) return S_OK;
  beforeChange();
  changeProps([name](KyHostProps& p) { p.m_layer = name; });
  if (m_pDoc) m_pDoc->createLayer(name, 7);
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::setColor(DWORD color) {
  if (m_props->m_color == color) return S_OK;
  beforeChange();
  changeProps([color](KyHostProps& p) { p.m_color = color; });
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::getLineType(KyrStringW& name) {
  name = m_props->m_lineType.c_str();
  return S_OK;
}

HRESULT KyDbObject::setLineType(const wchar_t* name) {
  RETERRIF(!name, E_INVALIDARG);
  if (m_props->m_lineType == name) return S_OK;
  beforeChange();
  changeProps([name](KyHostProps& p) { p.m_lineType = name; });
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::setLineTypeScale(double scale) {
  RETERRIF(!(scale > 0.0) || !std::isfinite(scale), E_INVALIDARG);
  beforeChange();
  changeProps([scale](KyHostProps& p) { p.m_lineTypeScale = scale; });
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::setLineWeight(int32_t weight) {
  if (m_props->m_lineWeight == weight) return S_OK;
  beforeChange();
  changeProps([weight](KyHostProps& p) { p.m_lineWeight = weight; });
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::getStyleName(KyrStringW& name) {
  name = L"Standard";
  return S_OK;
}

void KyDbObject::setScale(double scale) {
  if (!(scale > 0.0) || !std::isfinite(scale) || scale == m_props->m_scale) return;
  beforeChange();
  changeProps([scale](KyHostProps& p) { p.m_scale = scale; });
  markChanged();
}

void KyDbObject::setUnitScale(double scale) {
  if (!(scale > 0.0) || !std::isfinite(scale) || scale == m_props->m_unitScale) return;
  beforeChange();
  changeProps([scale](KyHostProps& p) { p.m_unitScale = scale; });
  markChanged();
}

HRESULT KyDbObject::setVisibility(double visible) {
  const double v = visible > 0.5 ? 1.0 : 0.0;
  if (v == m_props->m_visibility) return S_OK;
  beforeChange();
  changeProps([v](KyHostProps& p) { p.m_visibility = v; });
  markChanged();
  return S_OK;
}

HRESULT KyDbObject::transform(const KyGeMatrix3d& matrix) {
  RETERRIF(!m_pEntity, E_NOTIMPL);
  beforeChange();
  const HRESULT hr = m_pEntity->onTransform(matrix);
  markChanged();
  return hr;
}

HRESULT KyDbObject::getBoundingBox(_kyrBoundBlock& box) {
  box = _kyrBoundBlock(true);
  if (m_pEntity && SUCCEEDED(m_pEntity->getBoundBlock(box)) && box.isValid()) return S_OK;
  kyrGeomEntArray entries;
  if (FAILED(drawEntries(entries)) || entries.GetSize() == 0) return E_FAIL;
  box = entries.getOrthoBoundBlock();
  return box.isValid() ? S_OK : E_FAIL;
}

HRESULT KyDbObject::getUcsMatrix(KyGeMatrix3d& matrix) {
  if (m_pDoc) return m_pDoc->getUcsMatrix(matrix);
  matrix.setToIdentity();
  return S_OK;
}

HRESULT KyDbObject::getGeometry(kyrGeomEntArray& geometry) { return drawEntries(geometry); }

HRESULT KyDbObject::explode(kyrGeomEntArray& parts) {
  parts.RemoveAll();
  RETERRIF(!m_pEntity, E_NOTIMPL);
  return m_pEntity->onExplode(parts);
}

// The entity's own reference when it makes one; otherwise a reference to the nearest point of the
// drawn curves: kind 1, the sub-entity index the entry, param1 the parameter on that curve (the
// form KyGeometryParam::getPoint reads).
HRESULT KyDbObject::getGeometryParamAtPoint(KyGeometryParam& param, const KyGePoint3d& point) {
  if (m_pEntity && m_pEntity->getGeometryParamAtPoint(param, point) == S_OK) return S_OK;
  kyrGeomEntArray entries;
  ERRRET2(drawEntries(entries));
  int best = -1;
  double bestDist = 0.0, bestParam = 0.0;
  for (int i = 0; i < entries.GetSize(); ++i) {
    const KyGeCurve3d* curve = entries[i].asCurve();
    if (!curve) continue;
    const double d = curve->distanceTo(point);
    if (best >= 0 && d >= bestDist) continue;
    best = i;
    bestDist = d;
    bestParam = curve->paramOf(curve->closestPointTo(point));
  }
  if (best < 0) return E_FAIL;
  param.purge();
  param.m_id = m_id;
  param.m_kind = 1;
  param.m_complexId.m_subent.m_index = best;
  param.m_param1 = bestParam;
  return S_OK;
}

HRESULT KyDbObject::getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& param) {
  if (m_pEntity && m_pEntity->getPointAtGeometryParam(point, param) == S_OK) return S_OK;
  RETERRIF(param.m_kind != 1, E_INVALIDARG);
  kyrGeomEntArray entries;
  ERRRET2(drawEntries(entries));
  const int64_t index = param.m_complexId.m_subent.m_index;
  RETERRIF(index < 0 || index >= entries.GetSize(), E_INVALIDARG);
  const KyGeCurve3d* curve = entries[int32_t(index)].asCurve();
  RETERRIF(!curve || !std::isfinite(param.m_param1), E_INVALIDARG);
  point = curve->evalPoint(param.m_param1);
  return S_OK;
}

// Mask bits: 1 colour, 2 layer, 4 line type, 8 line weight, 32 visibility.
HRESULT KyDbObject::copyProperties(IKyDbEntity* source, DWORD mask) {
  RETERRIF(!source, E_POINTER);
  KyrStringW text;
  if (mask & 1) setColor(source->getColor());
  if ((mask & 2) && SUCCEEDED(source->getLayer(text)) && !text.IsEmpty()) setLayer(text.c_str());
  if ((mask & 4) && SUCCEEDED(source->getLineType(text))) setLineType(text.c_str());
  if (mask & 8) setLineWeight(source->getLineWeight());
  if (mask & 32) setVisibility(source->getVisibility());
  return S_OK;
}

HRESULT KyDbObject::matchProperties(IKyDbEntity* source, DWORD mask) {
  // Without a source the entity goes back to its layer's traits.
  if (!source) {
    setColor(0xFE000000u);
    setLineWeight(-1);
    return setLineType(L"ByLayer");
  }
  return copyProperties(source, mask);
}

HRESULT KyDbObject::highlight(bool on) {
  KyObjectsManager* manager = kyObjects();
  RETERRIF(!manager, E_UNEXPECTED);
  return on ? manager->highlightObject(m_id, 0) : manager->unhighlightObject(m_id);
}

KyObjectState KyDbObject::captureState() {
  KyObjectState state;
  state.m_bAbsent = m_bErased;
  state.m_props = *m_props;
  if (FAILED(writeBytes(state.m_bytes))) state.m_bytes.clear();
  return state;
}

HRESULT KyDbObject::applyState(const KyObjectState& state) {
  KyObjectsManager* manager = kyObjects();
  if (state.m_bAbsent) {
    if (m_bErased) return S_OK;
    m_bErased = true;
    noteDrawnChange();
    if (m_pEntity) m_pEntity->onErase(true);
    if (manager) manager->noteErased(this);
    return S_OK;
  }
  if (m_bErased) {
    m_bErased = false;
    if (m_pEntity) m_pEntity->onErase(false);
    if (manager) manager->noteAppended(this);
  }
  if (!(*m_props == state.m_props)) m_props = KySharedProps(state.m_props);
  HRESULT hr = S_OK;
  if (m_pEntity && !state.m_bytes.empty()) hr = readBytes(state.m_bytes.data(), state.m_bytes.size());
  markChanged();
  return hr;
}

HRESULT KyDbObject::drawEntries(kyrGeomEntArray& out) {
  out.RemoveAll();
  RETERRIF(!m_pEntity, E_NOTIMPL);
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  RETERRIF(!builder, E_OUTOFMEMORY);
  builder->setGeometry(&out);
  const HRESULT hr = m_pEntity->onDraw(builder);
  builder->setGeometry(nullptr);
  builder->Release();
  if (FAILED(hr) && hr != E_NOTIMPL) return hr;
  // "By entity" traits take the entity's own; "by layer" the layer's colour.
  // Layer colours are palette indexes; entries carry them as palette colour words.
  const DWORD layerIndex = m_pDoc ? m_pDoc->getLayerColor(m_props->m_layer.c_str()) : 7;
  const DWORD layerColor = layerIndex <= 255 ? (kKyrColorPaletteMark | layerIndex) : layerIndex;
  const DWORD ownColor = m_props->m_color == 0xFE000000u ? layerColor : m_props->m_color;
  // A line type of the object's own (not "ByLayer") takes the entries the entity drew without one.
  const std::wstring& ownType = m_props->m_lineType;
  const int32_t ownTypeCode =
      ownType.empty() || lstrcmpiW(ownType.c_str(), L"ByLayer") == 0 || lstrcmpiW(ownType.c_str(), L"ByBlock") == 0
          ? 0
          : kyrLineTypeCode(ownType.c_str());
  for (KyrEntityGeometry& e : out) {
    const DWORD c = DWORD(e.color());
    if (c == 0xFC000000u) e.setColor(int32_t(ownColor));
    else if (c == 0xFE000000u) e.setColor(int32_t(layerColor));
    if (e.lineWeight() == -4) e.setLineWeight(m_props->m_lineWeight);
    if (ownTypeCode && e.lineType() == 0) e.setLineType(ownTypeCode);
  }
  return S_OK;
}
