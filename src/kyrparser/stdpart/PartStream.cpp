// The standard part's record in the drawing stream (version 3.1.7) and its readers of older revisions.
// Every count the reader meets is bounded by the bytes left, and a field that does not read ends the
// record with an error: the host then keeps the object's bytes.
#include <cstring>

#include "CKYRObject.h"
#include "kyrcore/KyObject.h"
#include "kyrparser/KyStdPartStream.h"
#include "partscript/CMNTAnalyzer.h"
#include "kytyp/IKyContext.h"
#include "kytyp/IKyrStream.h"

namespace {

constexpr WORD kMajor = 3, kMinor = 1, kRevision = 7;
// The least bytes of one dependence record and of one table-row pair.
constexpr int64_t kConstraintMinBytes = 5 + 5 + 21 * 3 + 5 * 3 + 5;
constexpr int64_t kRowPairMinBytes = 10;

int32_t oldKind(int32_t kind) {
  switch (kind) {
    case 0: return kStdMate;
    case 1: return kStdInsert;
    case 3: return kStdParams;
    case 4: return kStdAxis;
    case 5: return kStdReflection;
    case 6: return kStdDirection;
    case 8: return kStdLinks;
    default: return 0;
  }
}

int64_t bytesLeft(IKyrStream* s) { return s->size() - s->tell(); }

void removeNullIds(kyrWorkIDArray& ids) {
  for (int32_t i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i].IsNull()) ids.RemoveAt(i);
}

}  // namespace

// Two records are the same dependence when they have the same script form and the same parent.
bool SameConstraint(const StdConstraint& a, const StdConstraint& b) {
  return a.parentId == b.parentId && a.kind == b.kind && a.sign == b.sign && a.expression == b.expression &&
         a.childName == b.childName && a.parentName == b.parentName;
}

HRESULT WriteConstraints(IKyrStream* s, const StdConstraintArray& list) {
  s->putDword(2);
  s->putDword(DWORD(list.GetSize()));
  for (const StdConstraint& c : list) {
    s->putDword(DWORD(c.kind));
    s->putDword(DWORD(c.sign));
    s->putWorkID(c.parentId, 2);
    s->putWorkID(c.childId, 2);
    s->putWorkID(c.id, 1);
    s->putString(c.expression);
    s->putString(c.childName);
    s->putString(c.parentName);
    s->putDword(c.flags);
  }
  return s->getError();
}

HRESULT ReadConstraints(IKyrStream* s, StdConstraintArray& list, const kyrWorkID& own) {
  if (!(s->flags() & 0x20000)) list.RemoveAll();
  int32_t version = 0, count = 0;
  if (s->getDword(version) != S_OK) return E_FAIL;
  if (version > 2) return KYR_E_NEWER_VERSION;
  if (s->getDword(count) != S_OK || count < 0 || count > bytesLeft(s) / kConstraintMinBytes) return E_FAIL;
  for (int32_t i = 0; i < count; ++i) {
    StdConstraint c;
    c.flags = SCF_NEW;
    DWORD flags = 0;
    if (s->getDword(c.kind) != S_OK || s->getDword(c.sign) != S_OK || s->getWorkID(c.parentId) != S_OK ||
        s->getWorkID(c.childId) != S_OK || s->getWorkID(c.id) != S_OK || s->getString(c.expression) != S_OK ||
        s->getString(c.childName) != S_OK || s->getString(c.parentName) != S_OK || s->getDword(flags) != S_OK)
      return E_FAIL;
    c.flags = flags;
    if (version == 1) c.kind = oldKind(c.kind);
    // A drawing being opened reads its objects before it gives them their ids: the stored child id,
    // the part's own id when it was saved, then stands.
    if (!own.IsNull()) c.childId = own;
    bool known = false;
    for (const StdConstraint& have : list) known = known || SameConstraint(have, c);
    if (!known) list.Add(c);
  }
  return S_OK;
}

HRESULT CKYRObject::onWrite(IKyrStream* s) {
  if (!s) return E_POINTER;
  s->putVersion(kMajor, kMinor, kRevision);
  s->putDouble(m_rPartId);
  s->putDword(DWORD(GetTableRow(0)));
  kyrPutExValues(s, m_publicVals.m_values);
  kyrPutExValues(s, m_params.m_values);
  s->putStringArr(m_changeable);
  s->putString(m_strDefaultName);
  s->putString(m_strPartName);
  s->putString(m_strNameTemplate);
  s->putBytes(m_extraData.GetData(), DWORD(m_extraData.GetSize()));
  s->putDword(m_lFlags);
  s->putDword(m_lExFlags);
  s->putPoint(m_pntOrigin);
  s->putVector(m_vecDirection);
  s->putVector(m_vecPlane);
  s->putWorkID(m_ownerId, -1);
  s->putWorkIDArr(m_specificIds);
  s->putWorkIDArr(m_parentIds);
  kyrWorkIDArray second;
  second.Copy(m_childIds);
  for (kyrWorkID& id : second) {
    if (id.m_lFlag == -1) id.m_lFlag = 0;
    id.m_lFlag |= 0x02;
  }
  s->putWorkIDArr(second);
  WriteConstraints(s, m_links);
  WriteConstraints(s, m_links2);
  s->putDouble(getZOrder());
  s->putString(m_strDesignName);
  s->putDword(m_viewFlags);
  s->putDword(0);
  s->putString(m_szName);
  s->putDword(m_changeFlags);
  s->putDword(DWORD(m_points.GetSize()));
  for (const KyGePoint3d& p : m_points) s->putPoint(p);
  s->putDword(DWORD(m_nBaseIndex));
  if (m_lFlags & (kStdKindCompound | kStdKindGroupHead)) s->putWorkIDArr(m_ownedIds);
  s->putGUID(m_recordGuid);
  const bool onlyMainZero = m_tableRows.GetSize() == 1 && m_tableRows[0].m_table == 0 && m_tableRows[0].m_row == 0;
  s->putDword(onlyMainZero ? 0 : DWORD(m_tableRows.GetSize()));
  if (!onlyMainZero)
    for (const KyStdTableRow& r : m_tableRows) {
      s->putDword(DWORD(r.m_table));
      s->putDword(DWORD(r.m_row));
    }
  // The stand-in platform gives parts no 3-D model object, so no model data follows.
  s->putBool(false);
  s->putBool(m_n3dMode >= 1);
  s->writeVersionBlockEnd();
  return s->getError() == S_OK ? S_OK : s->getError();
}

HRESULT CKYRObject::onRead(IKyrStream* s) {
  if (!s) return E_POINTER;
  writeEnabled();
  WORD major = 0, minor = 0, revision = 0;
  const HRESULT opened = kyrReadVersion(s, L"StandardPart", kMajor, major, &minor, &revision);
  if (opened != S_OK) return opened;
  const auto failed = [&]() {
    s->readVersionBlockEnd();
    return E_FAIL;
  };
  int32_t mainRow = 0;
  if (s->getDouble(m_rPartId) != S_OK || s->getDword(mainRow) != S_OK) return failed();
  SetTableRow(0, mainRow);
  if (kyrGetExValues(s, m_publicVals.m_values) != S_OK || kyrGetExValues(s, m_params.m_values) != S_OK) return failed();
  kyrByteArray extra;
  if (s->getStringArr(m_changeable) != S_OK || s->getString(m_strDefaultName) != S_OK ||
      s->getString(m_strPartName) != S_OK || s->getString(m_strNameTemplate) != S_OK || s->getBytes(extra) != S_OK)
    return failed();
  m_extraData.RemoveAll();
  if (extra.GetSize() > 0) m_extraData.Append(extra.GetSize(), extra.GetData());
  if (s->getDword(m_lFlags) != S_OK || s->getDword(m_lExFlags) != S_OK || s->getPoint(m_pntOrigin) != S_OK ||
      s->getVector(m_vecDirection) != S_OK || s->getVector(m_vecPlane) != S_OK || s->getWorkID(m_ownerId) != S_OK ||
      s->getWorkIDArr(m_specificIds) != S_OK || s->getWorkIDArr(m_parentIds) != S_OK ||
      s->getWorkIDArr(m_childIds) != S_OK)
    return failed();
  const kyrWorkID own = ID();
  for (StdConstraintArray* list : {&m_links, &m_links2}) {
    const HRESULT hr = ReadConstraints(s, *list, own);
    if (hr == KYR_E_NEWER_VERSION) {
      s->readVersionBlockEnd();
      return hr;
    }
    if (hr != S_OK) return failed();
  }
  double z = 0;
  int32_t reserved = 0, changeFlags = 0, pointCount = 0, baseIndex = -1;
  if (s->getDouble(z) != S_OK || s->getString(m_strDesignName) != S_OK || s->getDword(m_viewFlags) != S_OK ||
      s->getDword(reserved) != S_OK || s->getString(m_szName, 30) != S_OK || s->getDword(changeFlags) != S_OK ||
      s->getDword(pointCount) != S_OK || pointCount < 0 || pointCount > bytesLeft(s) / 25)
    return failed();
  setZOrder(z);
  m_points.RemoveAll();
  for (int32_t i = 0; i < pointCount; ++i) {
    KyGePoint3d p;
    if (s->getPoint(p) != S_OK) return failed();
    m_points.Add(p);
  }
  if (s->getDword(baseIndex) != S_OK) return failed();
  m_nBaseIndex = baseIndex;
  if ((m_lFlags & (kStdKindCompound | kStdKindGroupHead)) && revision >= 2 && s->getWorkIDArr(m_ownedIds) != S_OK)
    return failed();
  if (revision >= 3 && s->getGUID(m_recordGuid) != S_OK) return failed();
  if (revision >= 4) {
    int32_t count = 0;
    if (s->getDword(count) != S_OK || count < 0 || count > bytesLeft(s) / kRowPairMinBytes) return failed();
    m_tableRows.SetSize(count);
    for (int32_t i = 0; i < count; ++i)
      if (s->getDword(m_tableRows[i].m_table) != S_OK || s->getDword(m_tableRows[i].m_row) != S_OK) return failed();
  }
  const bool newer = minor > 1;
  bool hasModel = false, modelRead = false;
  if ((newer || revision >= 5) && s->getBool(hasModel) != S_OK) return failed();
  if (hasModel && (newer || revision >= 6)) {
    IKyrStream* sub = nullptr;
    if (s->getStream(&sub) != S_OK || !sub) {
      s->readVersionBlockEnd();
      return KYR_E_NEWER_VERSION;
    }
    // No model data object stands behind a part here: what was read is dropped below.
    sub->Release();
    modelRead = true;
  }
  m_n3dMode = 0;
  if (newer || revision >= 7) {
    bool no3d = false;
    if (s->getBool(no3d) != S_OK) return failed();
    if (no3d) m_n3dMode = 1;
  }
  if (revision != 0) s->readVersionBlockEnd();

  removeNullIds(m_parentIds);
  removeNullIds(m_childIds);
  removeNullIds(m_ownedIds);
  for (int32_t i = m_childIds.GetSize() - 1; i > 0; --i)
    for (int32_t j = 0; j < i; ++j)
      if (m_childIds[j] == m_childIds[i]) {
        m_childIds.RemoveAt(i);
        break;
      }
  for (StdConstraintArray* list : {&m_links, &m_links2})
    for (int32_t i = list->GetSize() - 1; i >= 0; --i)
      if ((*list)[i].parentId.IsNull() || (*list)[i].childId.IsNull()) list->RemoveAt(i);
  if (revision < 5) {
    if (gpKyContext && gpKyContext->getProductFlags() == kyProductHost3d) ChooseDesignAndView(nullptr);
    m_lFlags &= 0x516DFF97u;
    m_lExFlags &= 0x7FEFFFFFu;
  }
  m_bNoPropagation = 0;
  if (CMNTAnalyzer::s_parentApplication == 2) {
    // The stand-in host has no 3-D site: a part keeps a model only where one was read with it.
    bool keep = (s->flags() & 0x10000) ? false : modelRead;
    if (m_n3dMode < 0 && modelRead) keep = true;
    if (m_n3dMode > 0) keep = false;
    if (keep) {
      m_n3dMode = -1;
      entityFlags() = (entityFlags() | 0x1E00) & ~0x7u;
      m_lFlags |= 0x100000;
    } else {
      m_n3dMode = 1;
      entityFlags() = ((entityFlags() & ~0x1E00u) & ~0x7u) | 0x2;
      m_lFlags &= ~0x100000u;
    }
  } else {
    m_n3dMode = 0;
  }
  return S_OK;
}
