// A node's record held in memory: written through the sink side, read back through the source side.
// Used to copy listener lists with translated ids and to list the ids a record refers to.
#pragma once

#include <map>

#include "project/storage/rfDataStorage.h"

class RFInMemoryStorage : public IRFDataSink, public IRFDataSource {
 public:
  RFInMemoryStorage() = default;
  virtual ~RFInMemoryStorage() = default;

  // ---- IRFDataSink ----
  HRESULT SetID(const kyrWorkID& id) override;
  HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) override;
  HRESULT SetBiRef(const wchar_t* name, const kyrWorkID& rfid) override { return setRef(m_biRefs, name, rfid); }
  HRESULT SetUniRef(const wchar_t* name, const kyrWorkID& rfid) override { return setRef(m_uniRefs, name, rfid); }
  HRESULT SetRefArray(const wchar_t* name, const RFIdArray& rfids) override;
  HRESULT SetDocument(const kyrWorkID&) override { return S_FALSE; }
  HRESULT SetObject(const GUID&) override { return S_FALSE; }
  HRESULT UpdateObject() override { return E_NOTIMPL; }
  HRESULT SetLink(const kyrWorkID& rfid) override { return setId(m_link, rfid); }
  HRESULT SetParent(const kyrWorkID& rfid) override { return setId(m_parent, rfid); }
  HRESULT SetOrigin(const KyGePoint3d& point) override;
  HRESULT SetDirection(const KyGeVector3d& vector) override;

  // ---- IRFDataSource ----
  HRESULT GetID(kyrWorkID& id) override;
  HRESULT GetProperty(const wchar_t* name, KYRVariant& value) override;
  HRESULT GetBiRef(const wchar_t* name, kyrWorkID& rfid) override { return getRef(m_biRefs, name, rfid); }
  HRESULT GetUniRef(const wchar_t* name, kyrWorkID& rfid) override { return getRef(m_uniRefs, name, rfid); }
  HRESULT GetRefArray(const wchar_t* name, RFIdArray& rfids) override;
  HRESULT GetDocument(GUID&) override { return E_NOTIMPL; }
  HRESULT GetObject(GUID&) override { return E_NOTIMPL; }
  HRESULT GetLink(kyrWorkID& rfid) override {
    rfid = m_link;
    return S_OK;
  }
  HRESULT GetParent(kyrWorkID& rfid) override {
    rfid = m_parent;
    return S_OK;
  }
  HRESULT GetOrigin(KyGePoint3d& point) override {
    point = m_origin;
    return S_OK;
  }
  HRESULT GetDirection(KyGeVector3d& vector) override {
    vector = m_direction;
    return S_OK;
  }

  // Every held id through the map: single ids not in it become null, array elements not in it go.
  void TranslateIDs(const RFIdMap& map);
  // Every id the record refers to, null ones included.
  RFIdSet GetReferencedIDs() const;

 private:
  typedef std::map<std::wstring, kyrWorkID> RefMap;
  static HRESULT setRef(RefMap& refs, const wchar_t* name, const kyrWorkID& rfid);
  static HRESULT getRef(const RefMap& refs, const wchar_t* name, kyrWorkID& rfid);
  static HRESULT setId(kyrWorkID& held, const kyrWorkID& rfid);

  kyrWorkID m_rfid;
  RFPropertyMap m_props;
  RefMap m_biRefs, m_uniRefs;
  std::map<std::wstring, RFIdArray> m_refArrays;
  kyrWorkID m_link, m_parent;
  KyGePoint3d m_origin{0, 0, 0};
  KyGeVector3d m_direction{0, 0, 0};
};
