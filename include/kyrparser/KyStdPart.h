// The standard part as other modules see it: its identities, the dependence record, the flat
// exchange record StdPartData and the fields of IKyStdPart, which other modules read in place (their
// order and types are the same in every module). The operations of the part live in kyrparser.
#pragma once

#include <cstdint>
#include <cstring>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "kyrcore/kyrWorkID.h"
#include "kyrcore/kyrarray.h"
#include "kyrparser/NamedParserVal.h"
#include "kytyp/IKyCdEntity.h"
#include "kytyp/IKyParametricEnt.h"

inline constexpr IID IID_CKYRObject = KYR_GUID("E8F37D4D-DF20-43B9-A2C7-ACBA1BA375CD");
inline constexpr IID IID_IKyStdPart = KYR_GUID("EB98CA4F-8D76-4D9C-B792-C7A589D93EC5");

// A dependence: a parameter or element of the child part follows one of the parent part. Records
// are equal when their ids are; a record and its mirror in the other part share the id.
struct StdConstraint {
  StdConstraint() { CoCreateGuid(&id.m_guid); }
  StdConstraint(const StdConstraint& src) : StdConstraint() { *this = src; }
  StdConstraint& operator=(const StdConstraint& src) {
    if (&src == this) return *this;
    flags = src.flags;
    childId = src.childId;
    parentId = src.parentId;
    kind = src.kind;
    sign = src.sign;
    id = src.id;
    expression = src.expression;
    childName = src.childName;
    parentName = src.parentName;
    return *this;
  }
  bool operator==(const StdConstraint& o) const {
    return &o == this || std::memcmp(&id.m_guid, &o.id.m_guid, sizeof(GUID)) == 0;
  }

  int32_t kind = 0;
  int32_t sign = 0;
  kyrWorkID childId;
  kyrWorkID parentId;
  kyrWorkID id;
  KyrStringW expression;
  KyrStringW childName;
  KyrStringW parentName;
  uint32_t flags = 0x1;

  // The record's statement in the part language; a passive record has none unless forced.
  KyrStringW GetScript(bool force = false) const;
  // The copy the other part holds: ids and names swapped, the offset negated where it has a side.
  bool Reverse(StdConstraint& out) const;
  // The same statement on the same other part.
  bool IsEqual(const StdConstraint& other) const;
  // IsEqual, or other is this record's copy in the other part.
  bool Matches(const StdConstraint& other) const;
  static const wchar_t* KindName(int32_t kind);
  static bool IsFormula(const StdConstraint& record);
  // Sets the expression (mode 0, 0x80 two-way or 0x100 one-way) and, unless the record is still
  // pending, writes it and its copy into both parts.
  static bool SetExpression(StdConstraint& record, const wchar_t* text, uint32_t mode);
  // Runs the expression with the holder's values and the other part's under "obj."; 0 or E_FAIL.
  HRESULT EvalExpression(NamedParserVal& value, const NamedParserValArray& own, const NamedParserValArray& other) const;
  // The new value of the driven name of holder into computed: S_OK, S_FALSE (nothing changed or a
  // name is missing) or E_FAIL.
  HRESULT Evaluate(NamedParserVal& value, class CKYRObject& holder, NamedParserValArray& computed) const;
};

// Kinds of a dependence (one bit each; anything else is no kind).
inline constexpr int32_t kStdMate = 1;
inline constexpr int32_t kStdInsert = 2;
inline constexpr int32_t kStdParams = 8;
inline constexpr int32_t kStdAxis = 16;
inline constexpr int32_t kStdReflection = 32;
inline constexpr int32_t kStdDirection = 64;
inline constexpr int32_t kStdLinks = 128;

// Flags of a dependence.
inline constexpr uint32_t SCF_NEW = 0x01;
inline constexpr uint32_t SCF_HOST_KNOWN = 0x02;
inline constexpr uint32_t SCF_HOST_EXCLUDED = 0x04;
inline constexpr uint32_t SCF_PLACED = 0x10;
inline constexpr uint32_t SCF_TEXT = 0x20;
inline constexpr uint32_t SCF_USER = 0x40;
inline constexpr uint32_t SCF_BIDIRECT = 0x80;
// Given one way: the dependence drives the child only.
inline constexpr uint32_t SCF_ONEWAY = 0x100;
inline constexpr uint32_t SCF_MIRROR = 0x200;
inline constexpr uint32_t SCF_REVERSED = 0x400;

// The image of a kind in the platform's common 16x16 list.
inline int ConstraintKindImage(int32_t kind) {
  switch (kind) {
    case kStdMate: return 4;
    case kStdInsert: return 5;
    case kStdParams: return 7;
    case kStdAxis: return 8;
    case kStdReflection: return 9;
    case kStdDirection: return 10;
    default: return 11;
  }
}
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
inline constexpr uint32_t kStdKindUseWCS = 0x40000;
inline constexpr uint32_t kStdStateIsAHole = 0x8000000;
inline constexpr uint32_t kStdStateOwnerDraw = 0x20000000;
inline constexpr uint32_t kStdStateNo3dViews = 0x40000000;

// View bits of the view flags.
inline constexpr uint32_t kViewMask = 0xff0000;
inline constexpr uint32_t kViewFront = 0x20000;
inline constexpr uint32_t kViewTop = 0x40000;
inline constexpr uint32_t kViewBottom = 0x80000;
inline constexpr uint32_t kViewRight = 0x100000;
inline constexpr uint32_t kViewLeft = 0x200000;
inline constexpr uint32_t kViewBack = 0x400000;

// The standard part's interface; its fields are part of it. Modes of KindFlags and StateFlags:
// 0 all bits of value set, 1 any set, 2 none set (tests within mask, 0 = whole word), 3 set the bits,
// 4 clear them, 5 replace the word.
struct casheHdr;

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

  // ---- parameters and recalculation ----
  // 1 when the list stays empty, else 0.
  virtual HRESULT GetParameters(NamedParserValArray& out, DWORD flags) = 0;
  virtual HRESULT SetParameters(const NamedParserValArray& values, DWORD flags) = 0;
  virtual HRESULT SetParameter(const NamedParserVal& value) = 0;
  virtual HRESULT ChangeParameters(const NamedParserValArray& values) = 0;
  virtual HRESULT ChangePartId(double partId) = 0;
  virtual HRESULT RunAction(const wchar_t* action, const NamedParserValArray* values) = 0;
  virtual HRESULT SolveDependences() = 0;
  virtual HRESULT NotifyAllLinked() = 0;
  // Marks the part changed and asks the platform object that holds it to update; E_FAIL without one.
  virtual HRESULT RequestUpdate() {
    m_changeFlags |= 0x1000;
    IKyDbObject* owner = getDbObject();
    return owner ? owner->update() : E_FAIL;
  }
  // ---- design, view and placement ----
  virtual KyrStringW GetViewName() = 0;
  virtual KyGeVector3d NormalVector() = 0;
  // entry: the part's cached script, or null to take it from the cache.
  virtual HRESULT ChooseDesignAndView(const casheHdr* entry) = 0;
  virtual HRESULT SetViewDirection(uint32_t orientation) = 0;
  virtual uint32_t GetViewFromVectors() = 0;
  virtual HRESULT SetPartId(double partId) = 0;
  virtual bool IsStandardBody() = 0;
  // A text by name: "strDesignName" is the design the part is drawn in (drawn again on the next
  // update); another name is a text parameter, changed as SetParameter changes it.
  virtual HRESULT SetStringProperty(const wchar_t* name, const wchar_t* text) = 0;
  virtual HRESULT CollectLinkedParts(kyrWorkIDArray& ids) = 0;

  // The database entity of the platform object that holds the part, with a reference for the caller;
  // null when none holds it.
  IKyDbEntity* Entity() { return queryDbEntity(); }

  // Names other modules use for the same operations.
  HRESULT setView(uint32_t orientation) { return SetViewDirection(orientation); }
  HRESULT initializeObject(double partId) { return ChangePartId(partId); }
  HRESULT LoadFromLibrary(double partId) { return ChangePartId(partId); }
  HRESULT SetLibraryId(double partId) { return SetPartId(partId); }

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
