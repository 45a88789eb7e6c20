// A project node's stored form in one node of the host project database: "RFID", "node-type", the
// packed record "AllProperties" (or one host property per name), references as node ids, groups and
// links, the host tree under the root "CM", and the node's first insertion.
#pragma once

#include <map>

#include "project/storage/rfDataStorage.h"
#include "kyrnctl/IKyPrjProject.h"
#include "kyrnctl/KyPrjQuery.h"

class RFProject;

// The root every project tree hangs under, and its kind of property.
inline constexpr const wchar_t* kRFRootNodeType = L"CM";

class RFProjectStorageBase {
 protected:
  RFProjectStorageBase(IKyPrjProject* project, const kyrWorkID& nodeId, RFProject* rfProject);
  HRESULT check(bool needProject) const;
  MObjPtr<IKyPrjNode> nodeOf(const kyrWorkID& rfid);
  kyrWorkID rfidOf(IKyPrjNode* node);

  MObjPtr<IKyPrjProject> m_pProject;
  MObjPtr<IKyPrjNode> m_pNode;
  RFProject* m_pRFProject;
  KyPrjInsertionArray m_insertions;
};

class RFProjectStorageSink : public IRFDataSink, private RFProjectStorageBase {
 public:
  RFProjectStorageSink(IKyPrjProject* project, const kyrWorkID& nodeId, RFProject* rfProject)
      : RFProjectStorageBase(project, nodeId, rfProject) {}
  virtual ~RFProjectStorageSink() = default;

  HRESULT SetID(const kyrWorkID& id) override;
  HRESULT SetProperty(const wchar_t* name, const KYRVariant& value) override;
  HRESULT SetBiRef(const wchar_t* name, const kyrWorkID& rfid) override;
  HRESULT SetUniRef(const wchar_t* name, const kyrWorkID& rfid) override;
  HRESULT SetRefArray(const wchar_t* name, const RFIdArray& rfids) override;
  HRESULT SetDocument(const kyrWorkID& docId) override;
  HRESULT SetObject(const GUID& object) override;
  HRESULT UpdateObject() override;
  HRESULT SetLink(const kyrWorkID& rfid) override;
  HRESULT SetParent(const kyrWorkID& rfid) override;
  HRESULT SetOrigin(const KyGePoint3d& point) override;
  HRESULT SetDirection(const KyGeVector3d& vector) override;

  void SetPackedMode(bool packed) { m_bPacked = packed; }
  // Stores the packed record (packed mode) or removes it (plain mode).
  HRESULT Write();

 private:
  MObjPtr<IKyInsertionNode> freshInsertion();
  RFPropertyMap m_props;
  bool m_bPacked = false;
};

class RFProjectStorageSource : public IRFDataSource, private RFProjectStorageBase {
 public:
  RFProjectStorageSource(IKyPrjProject* project, const kyrWorkID& nodeId, RFProject* rfProject)
      : RFProjectStorageBase(project, nodeId, rfProject) {}
  virtual ~RFProjectStorageSource() = default;

  HRESULT GetID(kyrWorkID& id) override;
  HRESULT GetProperty(const wchar_t* name, KYRVariant& value) override;
  HRESULT GetBiRef(const wchar_t* name, kyrWorkID& rfid) override;
  HRESULT GetUniRef(const wchar_t* name, kyrWorkID& rfid) override;
  HRESULT GetRefArray(const wchar_t* name, RFIdArray& rfids) override;
  HRESULT GetDocument(GUID& doc) override;
  HRESULT GetObject(GUID& object) override;
  HRESULT GetLink(kyrWorkID& rfid) override;
  HRESULT GetParent(kyrWorkID& rfid) override;
  HRESULT GetOrigin(KyGePoint3d& point) override;
  HRESULT GetDirection(KyGeVector3d& vector) override;

  // Reads the packed record, if the node has one, and switches to packed mode.
  HRESULT LoadAllProperties();
  bool IsPackedMode() const { return m_bPacked; }
  HRESULT GetPropertyNames(KyrStringArray& names);

 private:
  RFPropertyMap m_props;
  bool m_bPacked = false;
};

class RFProjectStorageForeignSource : public IRFForeignDataSource, private RFProjectStorageBase {
 public:
  RFProjectStorageForeignSource(IKyPrjProject* project, const kyrWorkID& nodeId, RFProject* rfProject)
      : RFProjectStorageBase(project, nodeId, rfProject) {}
  virtual ~RFProjectStorageForeignSource() = default;

  HRESULT GetRefs(RFIdSet& rfids, const RFTypeSet& nodeTypes, const wchar_t* name) override;
  HRESULT GetLinks(RFIdSet& rfids, const RFTypeSet& nodeTypes) override;
  HRESULT GetChildren(RFIdSet& rfids, const RFTypeSet& nodeTypes) override;
};

// The node-type terms of a set joined by " or ", through the quoting builder.
KyPrjQuery RFNodeTypesQuery(const KyrArray<KyrStringW>& nodeTypes);
