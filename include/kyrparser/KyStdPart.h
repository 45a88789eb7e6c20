// The standard part as other modules see it: its identities, the dependence record, the flat
// exchange record StdPartData and the fields of IKyStdPart, which other modules read in place (their
// order and types are the same in every module). The operations of the part live in kyrparser.
#pragma once

#include <cstdint>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kyrparser/NamedParserVal.h"
#include "kytyp/IKyCdEntity.h"

inline constexpr IID IID_CKYRObject = KYR_GUID("E8F37D4D-DF20-43B9-A2C7-ACBA1BA375CD");
inline constexpr IID IID_IKyStdPart = KYR_GUID("EB98CA4F-8D76-4D9C-B792-C7A589D93EC5");
inline constexpr IID IID_IKyParametricEnt = KYR_GUID("0000000F-0001-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKyReferenceExtension = KYR_GUID("00000028-0004-AAAA-AAAA-050B00000000");
inline constexpr IID IID_IKy3dHistoryItemExt = KYR_GUID("00000023-3D3D-AAAA-AAAA-050B00000000");

// A dependence between two parts; the record and its reversed copy share m_refId.
struct StdConstraint {
  StdConstraint() { CoCreateGuid(&m_refId.m_guid); }

  uint32_t m_nKind = 0;
  int32_t m_nSign = 0;
  kyrWorkID m_ownerId;
  kyrWorkID m_otherId;
  kyrWorkID m_refId;
  KyrStringW m_strExpr;
  KyrStringW m_strOwnParam;
  KyrStringW m_strOtherParam;
  uint32_t m_nFlags = 0x1;  // pending until stored in both parts
};
using StdConstraintArray = KyrArray<StdConstraint>;

// A value list of a part with the text that travels with it.
struct KyNamedValueList {
  NamedParserValArray m_values;
  KyrStringW m_text;
};

// The selected row of one data table of a part (table 0 is the main table).
struct KyStdTableRow {
  int32_t m_row = 0;
  int32_t m_table = 0;
};

// The part's data as a whole. A filled record points into the part that filled it: it stays valid
// only while that part lives unchanged; the receiver copies what it keeps.
struct StdPartData {
  double m_rPartId = 0;
  int32_t m_nMainRow = 0;
  KyNamedValueList m_publicVals;
  KyNamedValueList m_params;
  KyrArray<KyrStringW> m_changeable;
  const wchar_t* m_pszDefaultName = nullptr;
  const wchar_t* m_pszPartName = nullptr;
  const wchar_t* m_pszNameTemplate = nullptr;
  const BYTE* m_pExtra = nullptr;
  int32_t m_nExtra = 0;
  uint32_t m_lFlags = 0;
  uint32_t m_lExFlags = 0;
  KyGePoint3d m_pntOrigin{0, 0, 0};
  KyGeVector3d m_vecDirection{1, 0, 0};
  KyGeVector3d m_vecPlane{0, 0, 0};
  kyrWorkID m_ownId;
  kyrWorkID m_ownerId;
  const kyrWorkID* m_pSpecificIds = nullptr;
  int32_t m_nSpecificIds = 0;
  const kyrWorkID* m_pParentIds = nullptr;
  int32_t m_nParentIds = 0;
  const kyrWorkID* m_pChildIds = nullptr;
  int32_t m_nChildIds = 0;
  const StdConstraint* m_pLinks = nullptr;
  int32_t m_nLinks = 0;
  const StdConstraint* m_pLinks2 = nullptr;
  int32_t m_nLinks2 = 0;
  double m_rZOrder = kyrUnknownVal;
  double m_rScale = 1;
  const wchar_t* m_pszDesignName = nullptr;
  uint32_t m_viewFlags = 0x10000;
  int32_t m_nReserved = 0;
  const wchar_t* m_pszShortName = nullptr;
  uint32_t m_changeFlags = 0;
  int32_t m_nBaseIndex = -1;
  // Drawing flags of the part's entity (0x10 views from the header, 0x4 expanded contour) and the
  // further drawing orders a run leaves ("rZOrder2"); the first order is the entity's own z-order.
  uint32_t m_drawFlags = 0;
  KyrArray<double> m_zOrders;
};

// Bits of the kind flags (m_lFlags) and the state flags (m_lExFlags) that several modules read.
inline constexpr uint32_t kStdKindGroupHead = 0x10;
inline constexpr uint32_t kStdKindCompound = 0x4;
inline constexpr uint32_t kStdKindHasSubObjects = 0x200000;
inline constexpr uint32_t kStdKindNoAutoScale = 0x400000;
inline constexpr uint32_t kStdStateInsidePart = 0x10000;
inline constexpr uint32_t kStdStateValueType = 0x20000;
inline constexpr uint32_t kStdStateVersion2 = 0x10000000;
inline constexpr uint32_t kStdChangeExtension = 0x2000;
inline constexpr uint32_t kStdChangeTakeCachedName = 0x10000;

// The standard part's interface; its fields are part of it. Modes of KindFlags and StateFlags:
// 0 all bits of value set, 1 any set, 2 none set (tests within mask, 0 = whole word), 3 set the bits,
// 4 clear them, 5 replace the word.
class IKyStdPart : public IKyCdEntity {
 public:
  IKyStdPart() { RegisterInterface(IID_IKyStdPart, this); }
  IKyStdPart(const IKyStdPart& src) : IKyObject(src), IKyEntity(src), IKyCdEntity(src) {
    RegisterInterface(IID_IKyStdPart, this);
  }
  IKyStdPart& operator=(const IKyStdPart&) = delete;

  virtual void SetPartData(const StdPartData& data) = 0;
  virtual void GetPartData(StdPartData& data) = 0;
  virtual bool KindFlags(uint32_t value, int mode, uint32_t mask = 0) = 0;
  virtual bool StateFlags(uint32_t value, int mode, uint32_t mask = 0) = 0;
  virtual int32_t GetTableRow(int32_t table) = 0;
  virtual void SetTableRow(int32_t table, int32_t row) = 0;

  // Names other modules use for the same tests.
  bool TestKindFlags(uint32_t value, int mode, uint32_t mask = 0) { return KindFlags(value, mode, mask); }
  bool TestFlags(uint32_t value, int mode, uint32_t mask = 0) { return StateFlags(value, mode, mask); }

  double m_rPartId = 0;
  KyrArray<KyStdTableRow> m_tableRows;
  KyNamedValueList m_publicVals;
  KyNamedValueList m_params;
  KyrArray<KyrStringW> m_changeable;
  KyrStringW m_strDefaultName;
  KyrStringW m_strPartName;
  KyrStringW m_strNameTemplate;
  KyrArray<BYTE> m_extraData;
  uint32_t m_lFlags = 0;
  uint32_t m_lExFlags = 0;
  KyrStringW m_strDesignName;
  kyrWorkID m_viewId;
  uint32_t m_viewFlags = 0x10000;
  KyGePoint3d m_pntOrigin{0, 0, 0};
  KyGeVector3d m_vecDirection{1, 0, 0};
  KyGeVector3d m_vecPlane{0, 0, 0};
  kyrWorkID m_ownerId;
  KyrArray<kyrWorkID> m_specificIds;
  KyrArray<kyrWorkID> m_parentIds;
  KyrArray<kyrWorkID> m_childIds;
  StdConstraintArray m_links;
  StdConstraintArray m_links2;
  KyrArray<KyGePoint3d> m_points;
  KyrArray<kyrWorkID> m_ownedIds;
  uint32_t m_changeFlags = 0;
  int32_t m_nBaseIndex = -1;
  // Drawing flags of the part (0x10 views from the header, 0x4 expanded contour) and the further
  // drawing orders a run leaves ("rZOrder2"); the first order is the entity's own z-order.
  uint32_t m_drawFlags = 0;
  KyrArray<double> m_zOrders;
};
