// The standard part's record: construction, copying, data exchange, flag words and table rows.
#include "CKYRObject.h"

#include <cmath>
#include <cstring>

#include "kyrrt/KyrSettingsStore.h"
#include "kytyp/IKyContext.h"

namespace {
constexpr const wchar_t* kDescriptiveNames[] = {L"strTheType", L"strTheName", L"strTheSubType",
                                                L"ObjectDescription", L"SpecPartition", L"strPartDescription"};

KyGeVector3d normalised(const KyGeVector3d& v) {
  KyGeVector3d n(v);
  n.normalize();
  return n;
}
}  // namespace

CKYRObject::CKYRObject(int request3d) {
  Init();
  m_n3dMode = request3d > 0 ? -1 : request3d < 0 ? 1 : 0;  // the document decides the rest with the entity
}

CKYRObject::CKYRObject(const CKYRObject& src)
    : IKyObject(src), IKyEntity(src), IKyStdPart(src), IKyParametricEnt(src), IKyReferenceExtension(src),
      IKy3dHistoryItemExt(src) {
  Init();
  m_rPartId = kyrUnknownVal;
  *this = src;
}

void CKYRObject::Init() {
  RegisterInterface(IID_CKYRObject, this);
  entityFlags() |= 0x2;
  setZOrder(kyrUnknownVal);
  m_viewFlags = 0x10000;
  m_nBaseIndex = -1;
  m_vecDirection = KyGeVector3d(1, 0, 0);
}

CKYRObject& CKYRObject::operator=(const CKYRObject& src) {
  if (&src == this) return *this;
  writeEnabled();
  m_publicVals = src.m_publicVals;
  m_params = src.m_params;
  m_changeable.Copy(src.m_changeable);
  m_extraData.Copy(src.m_extraData);
  m_rPartId = src.m_rPartId;
  m_tableRows.Copy(src.m_tableRows);
  m_strDefaultName = src.m_strDefaultName;
  m_strPartName = src.m_strPartName;
  m_strNameTemplate = src.m_strNameTemplate;
  m_lFlags = src.m_lFlags;
  m_lExFlags = src.m_lExFlags;
  setZOrder(src.getZOrder());
  SetScale(const_cast<CKYRObject&>(src).getScale());
  m_strDesignName = src.m_strDesignName;
  m_viewFlags = src.m_viewFlags;
  m_pntOrigin = src.m_pntOrigin;
  m_vecDirection = src.m_vecDirection;
  m_vecPlane = src.m_vecPlane;
  m_ownerId = src.m_ownerId;
  m_specificIds.Copy(src.m_specificIds);
  m_parentIds.Copy(src.m_parentIds);
  m_childIds.Copy(src.m_childIds);
  m_links.Copy(src.m_links);
  m_links2.Copy(src.m_links2);
  m_changeFlags = src.m_changeFlags;
  m_nBaseIndex = src.m_nBaseIndex;
  entityFlags() = const_cast<CKYRObject&>(src).entityFlags();
  m_n3dMode = src.m_n3dMode;
  m_bNo3dModel = src.m_bNo3dModel;
  return *this;
}

void CKYRObject::setScale(double scale) {
  m_rScratchScale = scale;
  IKyEntity::setScale(scale);
}

double CKYRObject::getScale() {
  IKyDbEntity* const db = queryDbEntity();
  if (!db) return m_rScratchScale;
  db->Release();
  return IKyEntity::getScale();
}

void CKYRObject::SetScale(double scale) {
  m_changeFlags |= 0x4000;
  setScale(scale);
  m_changeFlags &= ~0x4000u;
}


void CKYRObject::SetPartData(const StdPartData& d) {
  writeEnabled();
  m_childIds.RemoveAll();
  m_parentIds.RemoveAll();
  m_specificIds.RemoveAll();
  if (d.m_pChildIds && d.m_nChildIds > 0) m_childIds.Append(d.m_nChildIds, d.m_pChildIds);
  if (d.m_pParentIds && d.m_nParentIds > 0) m_parentIds.Append(d.m_nParentIds, d.m_pParentIds);
  if (d.m_pSpecificIds && d.m_nSpecificIds > 0) m_specificIds.Append(d.m_nSpecificIds, d.m_pSpecificIds);
  m_lExFlags = d.m_lExFlags;
  m_lFlags = d.m_lFlags;
  m_pntOrigin = d.m_pntOrigin;
  m_vecDirection = normalised(d.m_vecDirection);
  m_vecPlane = normalised(d.m_vecPlane);
  SetTableRow(0, d.m_nMainRow);
  m_rPartId = d.m_rPartId;
  m_ownerId = d.m_ownerId;
  m_publicVals = d.m_publicVals;
  m_params = d.m_params;
  m_changeable.Copy(d.m_changeable);
  m_strDefaultName = d.m_pszDefaultName ? d.m_pszDefaultName : L"";
  m_strPartName = d.m_pszPartName ? d.m_pszPartName : L"";
  m_strNameTemplate = d.m_pszNameTemplate ? d.m_pszNameTemplate : L"";
  m_extraData.RemoveAll();
  if (d.m_pExtra && d.m_nExtra > 0) m_extraData.Append(d.m_nExtra, d.m_pExtra);
  m_links.RemoveAll();
  if (d.m_pLinks && d.m_nLinks > 0) m_links.Append(d.m_nLinks, d.m_pLinks);
  m_links2.RemoveAll();
  if (d.m_pLinks2 && d.m_nLinks2 > 0) m_links2.Append(d.m_nLinks2, d.m_pLinks2);
  m_nBaseIndex = d.m_nBaseIndex;
  std::memset(m_szName, 0, sizeof(m_szName));
  if (d.m_pszShortName) std::wcsncpy(m_szName, d.m_pszShortName, 29);
  setZOrder(d.m_rZOrder);
  SetScale(d.m_rScale);
  m_viewFlags = d.m_viewFlags;
  m_changeFlags = d.m_changeFlags;
  m_strDesignName = d.m_pszDesignName ? d.m_pszDesignName : L"";
}

void CKYRObject::GetPartData(StdPartData& d) {
  d.m_rPartId = m_rPartId;
  d.m_lFlags = m_lFlags;
  d.m_lExFlags = m_lExFlags;
  d.m_pntOrigin = m_pntOrigin;
  d.m_rZOrder = getZOrder();
  d.m_viewFlags = m_viewFlags;
  d.m_changeFlags = m_changeFlags;
  d.m_nBaseIndex = m_nBaseIndex;
  d.m_ownerId = m_ownerId;
  d.m_vecDirection = normalised(m_vecDirection);
  d.m_vecPlane = normalised(m_vecPlane);
  d.m_nMainRow = GetTableRow(0);
  d.m_ownId = ID();
  d.m_rScale = getScale();
  d.m_nReserved = 0;
  d.m_pszShortName = m_szName;
  d.m_publicVals = m_publicVals;
  d.m_params = m_params;
  d.m_changeable.Copy(m_changeable);
  d.m_pszDefaultName = m_strDefaultName.c_str();
  d.m_pszPartName = m_strPartName.c_str();
  d.m_pszNameTemplate = m_strNameTemplate.c_str();
  d.m_pszDesignName = m_strDesignName.c_str();
  d.m_pExtra = m_extraData.GetData();
  d.m_nExtra = m_extraData.GetSize();
  d.m_pSpecificIds = m_specificIds.GetData();
  d.m_nSpecificIds = m_specificIds.GetSize();
  d.m_pParentIds = m_parentIds.GetData();
  d.m_nParentIds = m_parentIds.GetSize();
  d.m_pChildIds = m_childIds.GetData();
  d.m_nChildIds = m_childIds.GetSize();
  d.m_pLinks = m_links.GetData();
  d.m_nLinks = m_links.GetSize();
  d.m_pLinks2 = m_links2.GetData();
  d.m_nLinks2 = m_links2.GetSize();
}

bool CKYRObject::TestWord(uint32_t& word, uint32_t value, int mode, uint32_t mask) {
  const uint32_t tested = mask ? word & mask : word;
  const uint32_t common = value & tested;
  switch (mode) {
    case 0: return common == value;
    case 1: return common != 0;
    case 2: return common == 0;
    case 3: word |= value; return true;
    case 4: word &= ~value; return true;
    case 5: word = value; return true;
    default: return true;
  }
}

bool CKYRObject::KindFlags(uint32_t value, int mode, uint32_t mask) { return TestWord(m_lFlags, value, mode, mask); }
bool CKYRObject::StateFlags(uint32_t value, int mode, uint32_t mask) { return TestWord(m_lExFlags, value, mode, mask); }

int32_t CKYRObject::GetTableRow(int32_t table) {
  for (const KyStdTableRow& r : m_tableRows)
    if (r.m_table == table) return r.m_row;
  return 0;
}

void CKYRObject::SetTableRow(int32_t table, int32_t row) {
  for (KyStdTableRow& r : m_tableRows)
    if (r.m_table == table) {
      r.m_row = row;
      return;
    }
  m_tableRows.Add(KyStdTableRow{row, table});
}

bool gbNewConstraint = false;

void ReadConstraintSetting() {
  gbNewConstraint = false;
  if (!gpKyContext) return;
  IKyrSettingsStore* store = gpKyContext->getSettingsSection(L"Parser");
  if (!store) return;
  uint32_t value = 0;
  if (store->ReadNumber(L"NewConstraint", value) == S_OK) gbNewConstraint = value != 0;
  store->Release();
}

// The platform's constraint objects come with the 3-D host; without them no constraint holds a value.
bool CKYRObject::IsParamFree(const wchar_t* name) {
  if (gbNewConstraint) return true;
  const KyrStringW wanted(name ? name : L"");
  const kyrWorkID& own = ID();
  for (const StdConstraint& link : m_links)
    if (link.childId == own && link.childName == wanted && !(link.flags & SCF_MIRROR)) return false;
  return true;
}


bool IsDescriptiveParamName(const wchar_t* name) {
  if (!name) return false;
  for (const wchar_t* n : kDescriptiveNames)
    if (std::wcscmp(n, name) == 0) return true;
  return false;
}

bool HasDescriptiveParamName(const wchar_t* text) {
  if (!text) return false;
  for (const wchar_t* n : kDescriptiveNames)
    if (std::wcsstr(text, n)) return true;
  return false;
}

void NormalizeBasis(KyGeVector3d& direction, KyGeVector3d& plane) {
  direction.normalize();
  if (direction.length() <= 0.9) direction = KyGeVector3d(1, 0, 0);
  plane.normalize();
  if (plane.length() <= 1e-4 || std::abs(plane.dotProduct(direction)) > 1e-4) {
    plane = direction.perpVector();
    plane.normalize();
  }
}
