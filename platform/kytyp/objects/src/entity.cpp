// The slot defaults of the entity interface: the database-object link, the flag word and what the
// base answers. Defined beside the declaration so that the type information lives with it.
#include "kytyp/IKyEntity.h"

#include "kytyp/KYRGeometry.h"
#include "kytyp/KyQIRecursion.h"

IKyEntity::IKyEntity() {
  RegisterInterface(IID_IKyEntity, this);
  RegisterInterface(IID_IKyPropertySource, static_cast<IKyPropertySource*>(this));
}

IKyEntity::IKyEntity(const IKyEntity& src) : IKyObject(src), m_dwFlags(src.m_dwFlags) {
  // A copy belongs to no document until one adds it.
  RegisterInterface(IID_IKyEntity, this);
  RegisterInterface(IID_IKyPropertySource, static_cast<IKyPropertySource*>(this));
}

IKyEntity::~IKyEntity() { m_pSink = nullptr; }

IKyDbObject* IKyEntity::getDbObject() const { return (m_pSink && KyrIsValidPtr(m_pSink)) ? m_pSink : nullptr; }

IKyDbEntity* IKyEntity::queryDbEntity() const {
  IKyDbObject* sink = getDbObject();
  if (!sink) return nullptr;
  return static_cast<IKyDbEntity*>(_safe_qi4ptr(sink, IID_IKyDbEntity));
}

namespace {
// Module-wide keys of the recursion list.
const char g_qiKey = 0;
const char g_kindKey = 0;
}  // namespace

// Own interfaces first; everything else is the database object's, asked once per (entity, iid)
// so that a query it hands back ends instead of looping.
HRESULT IKyEntity::QueryInterface(REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (SUCCEEDED(IKyObject::QueryInterface(iid, ppv))) return S_OK;
  *ppv = nullptr;
  if (IsEqualIID(iid, IID_IKyEntity)) {
    *ppv = static_cast<IKyEntity*>(this);
    AddRef();
    return S_OK;
  }

  IKyDbObject* sink = getDbObject();
  if (!sink) return E_NOINTERFACE;
  if (_QI_RCL_contains(this, iid, &g_qiKey)) return E_NOINTERFACE;
  _QI_RCL_add(this, iid, &g_qiKey);
  HRESULT hr = E_NOINTERFACE;
  try {
    hr = sink->QueryInterface(iid, ppv);
  } catch (...) {
    hr = E_NOINTERFACE;
    *ppv = nullptr;
  }
  _QI_RCL_remove(this, iid, &g_qiKey);
  if (FAILED(hr)) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  return S_OK;
}

// Group pointers belong to the classes that group objects; the base has none.
HRESULT IKyEntity::_onResetGrpPtrs() { return S_OK; }
HRESULT IKyEntity::_onAppendGrpObjPtrs(KyrObjPtrMap&, bool) { return S_OK; }

const kyrWorkID& IKyEntity::ID() {
  IKyDbObject* sink = getDbObject();
  return sink ? sink->ID() : kyrNullWorkID();
}

bool IKyEntity::isKindOf(REFIID iid) {
  if (IKyObject::isKindOf(iid)) return true;
  IKyDbObject* sink = getDbObject();
  if (!sink || _QI_RCL_contains(this, iid, &g_kindKey)) return false;
  _QI_RCL_add(this, iid, &g_kindKey);
  bool kind = false;
  try {
    kind = sink->isKindOf(iid);
  } catch (...) {
    kind = false;
  }
  _QI_RCL_remove(this, iid, &g_kindKey);
  return kind;
}

HRESULT IKyEntity::writeEnabled() {
  IKyDbObject* sink = getDbObject();
  if (!sink) return S_OK;
  sink->update();
  return S_OK;
}

HRESULT IKyEntity::onEdit(const KyGePoint3d&, DWORD) { return S_FALSE; }

HRESULT IKyEntity::onExplode(kyrGeomEntArray& parts) {
  parts.RemoveAll();
  return E_NOTIMPL;
}

HRESULT IKyEntity::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  names.RemoveAll();
  return E_NOTIMPL;
}

// A key the entity does not know leaves the value empty.
HRESULT IKyEntity::getProperty(const wchar_t*, DWORD, KYRVariant& value) {
  value.Clear();
  return E_NOTIMPL;
}

IKyEntityParams* IKyEntity::getParameterSource() {
  IKyDbObject* sink = getDbObject();
  return sink ? sink->getParameterSource() : nullptr;
}

DWORD IKyEntity::getStandard() {
  IKyDbObject* sink = getDbObject();
  return sink ? sink->getStandard() : 1;
}

HRESULT IKyEntity::getTextProperty(int32_t, int32_t& out) {
  out = 0;
  return E_NOTIMPL;
}

void IKyEntity::setScale(double scale) {
  if (IKyDbEntity* db = queryDbEntity()) {
    db->setScale(scale);
    db->Release();
  }
}

double IKyEntity::getScale() {
  IKyDbEntity* db = queryDbEntity();
  if (!db) return 1.0;
  const double scale = db->getScale();
  db->Release();
  return scale;
}

void IKyEntity::setUnitScale(double scale) {
  if (IKyDbEntity* db = queryDbEntity()) {
    db->setUnitScale(scale);
    db->Release();
  }
}

double IKyEntity::getUnitScale() {
  IKyDbEntity* db = queryDbEntity();
  if (!db) return 1.0;
  const double scale = db->getUnitScale();
  db->Release();
  return scale;
}

int32_t IKyEntity::getEntityMode() { return (m_dwFlags & kKyEntityFlag_Mode513) ? 513 : 0; }
