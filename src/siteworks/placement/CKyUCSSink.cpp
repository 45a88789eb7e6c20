// The placement sink base: UCS, options and the geometry filter of contour tracing.
#include "placement/CKyUCSSink.h"

#include "kyrcore/kyrtrace.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"

CKyUCSSink::CKyUCSSink() { m_ucsMatrix.setToIdentity(); }

CKyUCSSink::~CKyUCSSink() { m_options.RemoveAll(); }

void CKyUCSSink::ActiveEnt(KyPickResult& /*pick*/, bool& /*accept*/) {
  if (!m_bUcsValid) UpdateUCS();
}

bool CKyUCSSink::UpdateUCS() {
  m_bUcsValid = false;
  IKyDocument* doc = gpKyDocManager ? gpKyDocManager->getActiveDoc() : nullptr;
  if (!doc) return false;
  KyGeMatrix3d matrix;
  doc->getUcsMatrix(matrix);
  static_cast<KyGeMatrix3d&>(m_ucsMatrix) = matrix;
  m_ucsMatrix.getCoordSystemPVV(m_ucsOrigin, m_ucsXAxis, m_ucsYAxis);
  m_ucsXAxis.normalize();
  m_ucsYAxis.normalize();
  m_ucsAngle = KyGeVector3d::kXAxis.angleTo(m_ucsXAxis, KyGeVector3d::kZAxis);
  m_bUcsValid = true;
  return true;
}

HRESULT CKyUCSSink::ExplodeObjects(const kyrWorkIDArray& ids, KyrArray<KyrEntityGeometry, const KyrEntityGeometry&>& geometries,
                                   kyrWorkIDArray* usedIds) {
  for (int64_t i = ids.GetSize() - 1; i >= 0; --i) {
    const kyrWorkID& id = ids[i];
    if (IsEqualGUID(id.m_guid, m_excludeId.m_guid)) continue;
    IKyObject* object = gpKyObjManager ? gpKyObjManager->getObject(id) : nullptr;
    void* part = nullptr;
    if (object) object->QueryInterface(IID_IKyEntity, &part);
    IKyEntity* entity = static_cast<IKyEntity*>(part);
    if (!entity) {
      KYR_TRACE_E(E_NOINTERFACE, L"CONTINUEERRIF vovor, expr: !pDb.p ");
      if (object) object->Release();
      continue;
    }
    KyrGeomEntArray parts;
    const HRESULT hr = entity->explode(parts);
    if (FAILED(hr)) {
      KYR_TRACE_E(hr, L"ERRCONTINUE2 vovor, expr:pDb.p->explode(ents) ");
    } else {
      for (int64_t k = 0; k < parts.GetSize(); ++k) geometries.Add(parts[k]);
      if (usedIds) usedIds->Add(id);
    }
    entity->Release();
    object->Release();
  }
  return S_OK;
}

void CKyUCSSink::SetOption(const wchar_t* name, const wchar_t* value) {
  for (int64_t i = 0; i < m_options.GetSize(); ++i)
    if (m_options[i].m_name == name) {
      m_options[i].m_value = KYRVariant(value);
      return;
    }
  KyrNamedValue option;
  option.m_name = name;
  option.m_value = KYRVariant(value);
  m_options.Add(option);
}

HRESULT CKyUCSSink::DetectContourAtPoint(CKyUCSSink* sink, const KyGePoint3d& point, kyrPline3dArray& contours) {
  contours.RemoveAll();
  IKyObject* object = gpKyObjManager ? gpKyObjManager->createObject(CLSID_KyContourWizard, 0) : nullptr;
  if (!object) return E_FAIL;
  void* part = nullptr;
  if (FAILED(object->QueryInterface(IID_IKyContourWizard, &part)) || !part) {
    object->Release();
    return E_FAIL;
  }
  auto* wizard = static_cast<IKyContourWizard*>(part);
  IKyGeometryFilter* filter = nullptr;
  if (sink) {
    sink->m_excludeId = kyrWorkID();
    for (int64_t i = 0; i < sink->m_options.GetSize(); ++i) {
      if (!(sink->m_options[i].m_name == L"excludeID")) continue;
      const KyrStringW value = sink->m_options[i].m_value.GetAsString();
      GUID guid{};
      if (!value.IsEmpty() && SUCCEEDED(CLSIDFromString(value.c_str(), &guid))) sink->m_excludeId = kyrWorkID(guid, -1);
    }
    // A value that is no GUID leaves the filter out: the edited object is then not ignored.
    if (!IsEqualGUID(sink->m_excludeId.m_guid, GUID_NULL)) filter = sink;
  }
  const HRESULT hr = wizard->TraceContours(point, 0, contours, 0.0001, 0, false, false, filter);
  // The reference the interface took and the one of the creation.
  object->Release();
  object->Release();
  if (FAILED(hr)) return hr;
  return contours.GetSize() ? S_OK : E_FAIL;
}
