// Small stand-ins for a document's database object, a custom entity, an arrows extension and the
// objects manager, for the entity tests.
#pragma once

#include <vector>

#include "kytyp/IKyObjects.h"
#include "kyrnctl/KyGrips.h"

inline constexpr IID IID_ITestUnknown = KYR_GUID("7A3C0009-0000-4000-8000-00000000AA09");

class TestDbObject : public IKyDbObject, public IKyDbEntity {
 public:
  TestDbObject() {
    RegisterInterface(IID_IKyDbObject, static_cast<IKyDbObject*>(this));
    RegisterInterface(IID_IKyDbEntity, static_cast<IKyDbEntity*>(this));
    m_id = kyrWorkID(KYR_GUID("5D000000-0000-4000-8000-000000000001"), 4);
  }
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    ++m_nQueries;
    if (m_bThrow && IsEqualIID(iid, IID_ITestUnknown)) throw 1;
    if (SUCCEEDED(IKyObject::QueryInterface(iid, ppv))) return S_OK;
    if (m_bBounce && m_pEntity) return m_pEntity->QueryInterface(iid, ppv);
    return E_NOINTERFACE;
  }
  const kyrWorkID& ID() override { return m_id; }

  GUID getGUID() override { return m_id.m_guid; }
  IKyDocument* getDocument() override { return nullptr; }
  GUID getDocumentID() override { return GUID{}; }
  kyrWorkID getOwner() override { return kyrWorkID(); }
  HRESULT setOwner(const kyrWorkID&) override { return S_OK; }
  HRESULT update() override {
    ++m_nUpdates;
    return S_OK;
  }
  HRESULT erase() override { return S_OK; }
  HRESULT unerase() override { return S_OK; }
  HRESULT clone(IKyObject**) override { return E_NOTIMPL; }
  HRESULT write(IKyrStream*) override { return E_NOTIMPL; }
  HRESULT read(IKyrStream*) override { return E_NOTIMPL; }
  HRESULT addDependent(const kyrWorkID&) override { return S_OK; }
  HRESULT removeDependent(const kyrWorkID&) override { return S_OK; }
  HRESULT getDependents(kyrWorkIDArray&) override { return S_OK; }
  HRESULT dropDependentLink(const kyrWorkID&) override { return S_OK; }
  HRESULT getProperty(const wchar_t*, DWORD, KYRVariant&) override { return E_NOTIMPL; }
  HRESULT setProperty(const wchar_t*, DWORD, const KYRVariant&) override { return E_NOTIMPL; }
  DWORD getState() override { return 0; }
  HRESULT getObjNode(IKyPrjNode**) override { return E_NOTIMPL; }
  IKyEntityParams* getParameterSource() override { return nullptr; }
  DWORD getStandard() override { return 7; }

  HRESULT getLayer(KyrStringW&) override { return S_OK; }
  HRESULT setLayer(const wchar_t*) override { return S_OK; }
  DWORD getColor() override { return 0; }
  HRESULT setColor(DWORD) override { return S_OK; }
  HRESULT getLineType(KyrStringW&) override { return S_OK; }
  HRESULT setLineType(const wchar_t*) override { return S_OK; }
  HRESULT setLineTypeScale(double) override { return S_OK; }
  int32_t getLineWeight() override { return 0; }
  HRESULT setLineWeight(int32_t) override { return S_OK; }
  HRESULT getStyleName(KyrStringW&) override { return S_OK; }
  double getScale() override { return m_dScale; }
  void setScale(double s) override { m_dScale = s; }
  double getUnitScale() override { return m_dUnit; }
  void setUnitScale(double s) override { m_dUnit = s; }
  double getVisibility() override { return 1.0; }
  HRESULT setVisibility(double) override { return S_OK; }
  HRESULT transform(const KyGeMatrix3d&) override { return S_OK; }
  HRESULT getBoundingBox(_kyrBoundBlock&) override { return E_NOTIMPL; }
  HRESULT getUcsMatrix(KyGeMatrix3d&) override { return E_NOTIMPL; }
  HRESULT getGeometry(kyrGeomEntArray&) override { return E_NOTIMPL; }
  HRESULT explode(kyrGeomEntArray&) override { return E_NOTIMPL; }
  HRESULT getGeometryParamAtPoint(KyGeometryParam&, const KyGePoint3d&) override { return E_NOTIMPL; }
  HRESULT getPointAtGeometryParam(KyGePoint3d&, const KyGeometryParam&) override { return E_NOTIMPL; }
  HRESULT copyProperties(IKyDbEntity*, DWORD) override { return S_OK; }
  HRESULT matchProperties(IKyDbEntity*, DWORD) override { return S_OK; }
  HRESULT highlight(bool) override { return S_OK; }
  HRESULT refresh() override { return S_OK; }
  HRESULT eraseEntity() override { return S_OK; }
  IKyDocument* getContainer() override { return nullptr; }
  kyrWorkID getOwnerId() override { return kyrWorkID(); }
  IKyEntityParams* getAttributes() override { return nullptr; }

  kyrWorkID m_id;
  IKyEntity* m_pEntity = nullptr;
  bool m_bBounce = false;
  bool m_bThrow = false;
  int m_nQueries = 0;
  int m_nUpdates = 0;
  double m_dScale = 1.0;
  double m_dUnit = 1.0;
};

class TestCdEntity : public IKyCdEntity {
 public:
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT moveGrips(KyGripDataArray& grips, const KyGeVector3d&, DWORD) override {
    if (grips.GetSize() > 0) m_lastGripId = grips[0]->m_id;
    return S_OK;
  }
  INT_PTR m_lastGripId = 0;
};

class TestArrows : public IKyArrowsExtension {
 public:
  TestArrows() { RegisterInterface(IID_IKyArrowsExtension, static_cast<IKyArrowsExtension*>(this)); }
  HRESULT GetArrowByPoint(const KyGePoint3d&, int32_t&, int32_t&, double) override { return S_FALSE; }
  HRESULT GetAllowedArrows(const int32_t*& arrows, int32_t& count) override {
    static const int32_t kKinds[] = {0, 1, 2, 5};
    arrows = kKinds;
    count = 4;
    return S_OK;
  }
  HRESULT SetArrow(int32_t arrow, int32_t segment) override {
    m_lastArrow = arrow;
    m_lastSegment = segment;
    return S_OK;
  }
  int32_t m_lastArrow = -1;
  int32_t m_lastSegment = -1;
};

class TestObjectsManager : public IKyObjectsManager {
 public:
  HRESULT eraseObject(const kyrWorkID& id) override {
    m_erased.push_back(id);
    return S_OK;
  }
  std::vector<kyrWorkID> m_erased;
};
