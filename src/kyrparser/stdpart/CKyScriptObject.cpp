#include "CKyScriptObject.h"

#include <cstring>

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/kyrDBBrowser.h"
#include "kyrparser/KyStdPartStream.h"

namespace {
// Parameters the property browser never shows.
bool unlisted(const wchar_t* name) {
  for (const wchar_t* n : {L"strTheName", L"strTheType", L"strTheSubType", L"ObjectDescription", L"strPartDescription", L"SpecPartition"})
    if (std::wcscmp(n, name) == 0) return true;
  return false;
}

IDBElement* findElement(double partId) {
  IDBBrowser* db = gpKyContext ? gpKyContext->getStandardsDatabase() : nullptr;
  if (!db) return nullptr;
  IDBElement* e = db->GetElement(0, partId, 0x1000);
  db->Release();
  return e;
}
}  // namespace

CKyScriptObject::CKyScriptObject() {
  m_object = gpKyObjManager ? gpKyObjManager->createObject(IID_IKyStdPart, 0) : nullptr;
  void* part = nullptr;
  if (m_object && m_object->QueryInterface(IID_CKYRObject, &part) == S_OK && part) {
    m_part = static_cast<CKYRObject*>(part);
    // The object itself keeps the part alive.
    m_part->Release();
    m_part->m_changeFlags |= 0x10000;
  }
}

CKyScriptObject::~CKyScriptObject() {
  if (m_object) m_object->Release();
}

HRESULT CKyScriptObject::Create(IKyObject** object) {
  if (!object) return E_POINTER;
  *object = static_cast<IKyPropertySource*>(new CKyScriptObject);
  return S_OK;
}

HRESULT CKyScriptObject::getPropertyNames(KyrArray<KyrStringW>& names, DWORD) {
  if (!m_part) return E_FAIL;
  for (const NamedParserVal& p : m_part->m_params.m_values) {
    if (p.m_Val.m_ValType != KYRNUM && p.m_Val.m_ValType != KYRSTR) continue;
    KyPropertyInfo info;
    if (m_part->getPropertyInfo(p.m_Name.c_str(), info, 0) == S_OK && info.m_sCategory == KyrStringW(L"hidden")) continue;
    if (unlisted(p.m_Name.c_str())) continue;
    names.Add(p.m_Name);
  }
  return S_OK;
}

HRESULT CKyScriptObject::getProperty(const wchar_t* name, DWORD group, KYRVariant& value) {
  if (group != kKyScriptObjectProps || !m_part) return E_FAIL;
  return m_part->getProperty(name, group, value);
}

HRESULT CKyScriptObject::setProperty(const wchar_t* name, DWORD group, const KYRVariant& value) {
  if (group != kKyScriptObjectProps || !m_part) return E_FAIL;
  return m_part->setProperty(name, group, value);
}

HRESULT CKyScriptObject::getPropertyInfo(const wchar_t* name, KyPropertyInfo& info, DWORD group) {
  if (group != kKyScriptObjectProps || !m_part) return E_FAIL;
  return m_part->getPropertyInfo(name, info, group);
}

bool CKyScriptObject::LoadPart(double partId, int32_t* kind) {
  if (!m_part || !gpKyContext) return false;
  IDBBrowser* db = gpKyContext->getStandardsDatabase();
  if (!db) return false;
  db->Release();
  if (FAILED(m_part->ChangePartId(partId))) return false;
  m_part->m_changeFlags |= 0x1;
  if (kind) {
    if (IDBElement* e = findElement(partId)) {
      *kind = e->GetKind();
      e->Release();
    }
  }
  return true;
}

double CKyScriptObject::PartId() { return m_part ? m_part->m_rPartId : 0; }

bool CKyScriptObject::Edit() {
  if (!m_part || !gpKyObjManager) return false;
  const bool added = SUCCEEDED(gpKyObjManager->addToDocument(m_object, nullptr));
  const HRESULT edited = m_part->onEdit(KyGePoint3d(0, 0, 0), 256);
  if (added) gpKyObjManager->removeObject(m_object);
  return edited == S_OK;
}

HRESULT CKyScriptObject::Write(IKyrStream* s) {
  if (!s) return E_POINTER;
  if (!m_part) return E_FAIL;
  CKYRObject& p = *m_part;
  s->putVersion(1, 1);
  s->putDouble(p.m_rPartId);
  kyrPutExValues(s, p.m_publicVals.m_values);
  kyrPutExValues(s, p.m_params.m_values);
  s->putStringArr(p.m_changeable);
  s->putString(p.m_strPartName.c_str(), -1);
  s->putDword(p.m_lFlags);
  s->putDword(p.m_lExFlags);
  s->putString(p.m_strDesignName.c_str(), -1);
  s->putDword(p.m_viewFlags);
  s->putPointArray(p.m_gripPoints);
  s->putGUID(p.m_viewId.m_guid);
  s->putDword(DWORD(p.m_tableRows.GetSize()));
  for (const KyStdTableRow& r : p.m_tableRows) {
    s->putDword(DWORD(r.m_row));
    s->putDword(DWORD(r.m_table));
  }
  s->putGEArr(m_geometry, true);
  s->putGEArr(p.m_cachedGeometry, true);
  s->writeVersionBlockEnd();
  return s->getError();
}

HRESULT CKyScriptObject::Read(IKyrStream* s) {
  if (!s) return E_POINTER;
  if (!m_part) return E_FAIL;
  WORD major = 0, minor = 0;
  const HRESULT opened = kyrReadVersion(s, L"ScriptObject", 1, major, &minor);
  if (opened != S_OK) return opened;
  // Read aside, then taken whole: a short record leaves the part as it was.
  CKYRObject& p = *m_part;
  double partId = 0;
  NamedParserValArray extra, params;
  KyrArray<KyrStringW> changeable;
  KyrStringW name, design;
  uint32_t kindFlags = 0, optionFlags = 0, viewFlags = 0;
  KyrArray<KyGePoint3d> grips;
  GUID view{};
  int32_t count = 0;
  bool ok = s->getDouble(partId) == S_OK && kyrGetExValues(s, extra) == S_OK && kyrGetExValues(s, params) == S_OK &&
            s->getStringArr(changeable) == S_OK && s->getString(name) == S_OK && s->getDword(kindFlags) == S_OK &&
            s->getDword(optionFlags) == S_OK && s->getString(design) == S_OK && s->getDword(viewFlags) == S_OK &&
            s->getPointArray(grips) == S_OK && s->getGUID(view) == S_OK && s->getDword(count) == S_OK && count >= 0 &&
            count < 100000;
  KyrArray<KyStdTableRow> rows;
  for (int32_t i = 0; ok && i < count; ++i) {
    KyStdTableRow r;
    ok = s->getDword(r.m_row) == S_OK && s->getDword(r.m_table) == S_OK;
    rows.Add(r);
  }
  kyrGeomEntArray geometry, cached;
  if (ok && minor >= 1) ok = s->getGEArr(geometry) == S_OK && s->getGEArr(cached) == S_OK;
  s->readVersionBlockEnd();
  if (!ok) return E_FAIL;
  p.writeEnabled();
  p.m_rPartId = partId;
  p.m_publicVals.m_values.Copy(extra);
  p.m_params.m_values.Copy(params);
  p.m_changeable.Copy(changeable);
  p.m_strPartName = name;
  p.m_lFlags = kindFlags;
  p.m_lExFlags = optionFlags;
  p.m_strDesignName = design;
  p.m_viewFlags = viewFlags;
  p.m_gripPoints.Copy(grips);
  p.m_viewId.m_guid = view;
  p.m_tableRows.Copy(rows);
  if (minor >= 1) {
    m_geometry.Copy(geometry);
    p.m_cachedGeometry.Copy(cached);
  }
  p.m_vecDirection = KyGeVector3d(1, 0, 0);
  p.m_vecPlane = KyGeVector3d(0, 1, 0);
  AdjustBasisToView(p.m_vecDirection, p.m_vecPlane, p.m_viewFlags & 0xFF0000u);
  return S_OK;
}

HRESULT CKyScriptObject::UpdateGeometry(bool force) {
  if (!m_part) return E_FAIL;
  IDBElement* e = findElement(m_part->m_rPartId);
  if (!e) return KYR_E_NEWER_VERSION;
  e->Release();
  if (!force && !(m_part->m_changeFlags & 0x21)) return S_OK;
  if (force) {
    m_part->writeEnabled();
    m_part->m_changeFlags |= 0x21;
  }
  IKyObject* made = gpKyObjManager ? gpKyObjManager->createObject(IID_IKyGeometryBuilder, 0) : nullptr;
  IKyGeometryBuilder* builder = nullptr;
  if (made) made->QueryInterface(IID_IKyGeometryBuilder, reinterpret_cast<void**>(&builder));
  if (made) made->Release();
  if (!builder) builder = kyrCreateGeometryBuilder();
  if (!builder) {
    KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !pGeometry.p ");
    return E_FAIL;
  }
  m_geometry.RemoveAll();
  builder->setGeometry(&m_geometry);
  m_part->onDraw(builder);
  builder->setGeometry(nullptr);
  builder->Release();
  return S_OK;
}

kyrGeomEntArray& CKyScriptObject::Geometry() {
  UpdateGeometry(false);
  return m_geometry;
}

kyrGeomEntArray& CKyScriptObject::CachedGeometry() {
  UpdateGeometry(false);
  return m_part ? m_part->m_cachedGeometry : m_empty;
}

// The held part answers the holder's face only through a platform object that holds it: the script
// object's part has none, so these reach nothing and leave the part as it is.
bool CKyScriptObject::SetOwnerValue(double) { return m_part != nullptr; }
bool CKyScriptObject::SetScale(double) { return m_part != nullptr; }

HRESULT CKyScriptObject::SetReference(const kyrWorkID& id) {
  if (!m_part) return E_FAIL;
  m_part->m_specificIds.RemoveAll();
  m_part->m_specificIds.FreeExtra();
  m_part->m_specificIds.Add(id);
  return S_OK;
}

HRESULT CKyScriptObject::SetAllViews(bool on) {
  if (!m_part) {
    KYR_TRACE_E(E_FAIL, L"RETERRIF vovor, expr: !m_pStd ");
    return E_FAIL;
  }
  m_part->writeEnabled();
  // The object the part refers to learns that the part's views changed.
  if (m_part->m_specificIds.GetSize() > 0 && gpKyObjManager) {
    MObjPtr<IKyObject> referenced(gpKyObjManager->getObject(m_part->m_specificIds[0]), false);
    MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> entity(referenced.p);
    if (entity) entity->refresh();
  }
  m_part->m_changeFlags |= 0x20;
  if (on) m_part->m_viewFlags |= 0xF0;
  else m_part->m_viewFlags &= ~0xF0u;
  return S_OK;
}

void CKyScriptObject::Get3dModel(IKyObject** model, int32_t) {
  if (model) *model = nullptr;
}

HRESULT CKyScriptObject::GetParameters(NamedParserValArray& out, DWORD flags) {
  return m_part ? m_part->GetParameters(out, flags) : E_FAIL;
}

HRESULT CKyScriptObject::SetParameters(const NamedParserValArray& values, DWORD flags) {
  return m_part ? m_part->SetParameters(values, flags) : E_FAIL;
}
