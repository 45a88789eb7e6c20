// What a part does when it or a related part is erased: related parts forget it, chains and shaft
// assemblies close the gap, and an assembly left empty goes too.
#include <algorithm>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "partscript/CMNTAnalyzer.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/InsertContext.h"

bool gbAssembling = false;

namespace {

bool holds(const KyrArray<kyrWorkID>& ids, const kyrWorkID& id) {
  for (const kyrWorkID& have : ids)
    if (have == id) return true;
  return false;
}

void drop(KyrArray<kyrWorkID>& ids, const kyrWorkID& id) {
  for (int32_t i = ids.GetSize() - 1; i >= 0; --i)
    if (ids[i] == id) ids.RemoveAt(i);
}

KyrStringW typeOf(CKYRObject& part) {
  ParserVal type;
  if (part.m_publicVals.m_values.Find(L"strTheType", type) || part.m_params.m_values.Find(L"strTheType", type))
    return type.m_Str;
  return KyrStringW();
}

// Tells the part of the id that this one is gone; false when it does not open.
bool tell(const kyrWorkID& to, const kyrWorkID& gone) {
  CKYRObject* part = FindStdPart(to);
  if (!part) return false;
  part->OnLinkedObjectDeleted(gone);
  part->Release();
  return true;
}

}  // namespace

HRESULT CKYRObject::onErase(bool erasing) {
  if (erasing) OnErase();
  return S_OK;
}

HRESULT CKYRObject::onNotify(int32_t code, const KyrArray<INT_PTR, INT_PTR>*) {
  switch (code) {
    case 1:
      if (m_lFlags & 0x14) m_changeFlags |= 0x1;
      break;
    case 2: m_changeFlags |= 0x20; break;
    case 16:
      m_links.RemoveAll();
      m_links.FreeExtra();
      break;
    case 128: m_changeFlags |= 0x1101; break;
    default: break;
  }
  return S_OK;
}

void CKYRObject::OnLinkedObjectDeleted(const kyrWorkID& id) {
  if (id.IsNull() || gpInsertContext->IsBeingErased(ID())) return;
  for (int32_t i = 0; i < m_childIds.GetSize(); ++i) {
    if (m_childIds[i] != id) continue;
    writeEnabled();
    m_childIds.RemoveAt(i);
    if (i == 0) m_lExFlags &= ~0x1000000u;
    // An assembly left without parts goes too, unless it is being put together.
    if ((m_lFlags & 0x14) && m_childIds.GetSize() == 0 && !gbAssembling && gpKyObjManager) {
      gpKyObjManager->eraseObject(ID());
      return;
    }
    break;
  }
  m_changeFlags |= 0x20;
  for (int32_t i = 0; i < m_parentIds.GetSize(); ++i) {
    if (m_parentIds[i] != id) continue;
    writeEnabled();
    m_parentIds.RemoveAt(i);
    if (i == 0) m_lExFlags &= ~0x2000000u;
    break;
  }
  for (kyrWorkID& specific : m_specificIds)
    if (specific == id) {
      writeEnabled();
      specific.SetNull();
    }
  for (int32_t i = m_links2.GetSize() - 1; i >= 0; --i)
    if (m_links2[i].childId == id) {
      writeEnabled();
      m_links2.RemoveAt(i);
    }
  for (int32_t i = m_links.GetSize() - 1; i >= 0; --i)
    if (m_links[i].parentId == id || m_links[i].childId == id) {
      writeEnabled();
      m_links.RemoveAt(i);
    }
  if (m_ownerId == id) {
    writeEnabled();
    m_ownerId.SetNull();
  }
  if (!IsVersion2() || !(m_lFlags & 0x14)) return;
  CKYRObject* gone = FindStdPart(id);
  if (!gone) return;
  if (!(gone->m_changeFlags & 0x800)) {
    CMNTAnalyzer a;
    if (a.LoadObject(this, false)) {
      TakeSnapshot();
      a.SetNamePrefix(L"obj.");
      const double oldScale = getScale();
      SetScale(gone->getScale());
      a.LoadLinkedObjectVars(*gone);
      a.SetNamePrefix(L"");
      a.CMAnalyzer::SetDouble(L"Handled", kyrUnknownVal);
      a.CMAnalyzer::SetDouble(L"rScl", 1 / getScale());
      a.CMAnalyzer::SetDouble(L"rOldScl", 1 / oldScale);
      a.m_scaleBaseName.Empty();
      a.SetAction(L"OnDeleteObject");
      a.Execute();
      TakeScriptResults(a);
    }
    if (m_lFlags & 0x4) NotifyLinked(511);
  }
  gone->Release();
}

void CKYRObject::OnErase() {
  const kyrWorkID self = ID();
  gpInsertContext->m_erasing.push_back(self);
  writeEnabled();
  // The chain's ends must still know this part to be joined, so the older model closes its gap
  // before the related parts forget it.
  if (!IsVersion2()) DetachFromNeighbours(true);
  const KyrArray<kyrWorkID> parents(m_parentIds);
  for (const kyrWorkID& id : parents) tell(id, self);
  m_parentIds.RemoveAll();
  const bool dropHidden = (m_lFlags & 0x10) && ((m_viewFlags & 0xc0000) || (m_lExFlags & 0xc));
  const KyrArray<kyrWorkID> children(m_childIds);
  for (const kyrWorkID& id : children) {
    tell(id, self);
    if (!dropHidden || !gpKyObjManager) continue;
    IKyObject* child = gpKyObjManager->getObject(id);
    if (!child) continue;
    void* db = nullptr;
    if (SUCCEEDED(child->QueryInterface(IID_IKyDbEntity, &db)) && db) {
      const bool hidden = static_cast<IKyDbEntity*>(db)->getVisibility() == 0;
      static_cast<IKyDbEntity*>(db)->Release();
      if (hidden) gpKyObjManager->eraseObject(id);
    }
    child->Release();
  }
  m_childIds.RemoveAll();
  tell(m_ownerId, self);
  KyrArray<kyrWorkID> told;
  const StdConstraintArray links(m_links);
  for (const StdConstraint& c : links) {
    if (holds(told, c.parentId)) continue;
    if (tell(c.parentId, self)) told.Add(c.parentId);
  }
  {
    if (IsVersion2()) DetachFromNeighbours(true);
    const KyrArray<kyrWorkID> owned(m_ownedIds);
    for (const kyrWorkID& id : owned)
      if (gpKyObjManager) gpKyObjManager->eraseObject(id);
    m_ownedIds.RemoveAll();
  }
  m_ownerId.SetNull();
  m_links.RemoveAll();
  m_links.FreeExtra();
  auto& erasing = gpInsertContext->m_erasing;
  erasing.erase(std::find(erasing.begin(), erasing.end(), self));
}

void CKYRObject::DetachFromNeighbours(bool reconnect) {
  if (!IsVersion2()) {
    const kyrWorkID childId = GetChildId(), parentId = GetParentId();
    if (CKYRObject* child = FindStdPart(childId)) {
      if (child->GetParentId() == ID()) child->SetParentId(parentId);
      child->Release();
    }
    if (CKYRObject* parent = FindStdPart(parentId)) {
      if (parent->GetChildId() == ID()) parent->SetChildId(childId);
      parent->Release();
    }
    return;
  }
  KyrArray<kyrWorkID> refs, neighbours;
  CollectActiveLinks(refs, false, true);
  for (const StdConstraint& c : m_links)
    if (holds(refs, c.id) && !holds(neighbours, c.parentId)) neighbours.Add(c.parentId);
  for (const kyrWorkID& id : KyrArray<kyrWorkID>(neighbours)) tell(id, ID());
  if (reconnect) {
    KyrArray<kyrWorkID> linked;
    CollectLinkedIds(linked, 0x82);
    drop(neighbours, m_ownerId);
    const KyrStringW myType = typeOf(*this);
    kyrWorkID shaftOwner, farthest;
    KyGePoint3d axisOrigin;
    KyGeVector3d axisNormal(0, 0, 0);
    for (int32_t i = linked.GetSize() - 1; i >= 0; --i) {
      CKYRObject* part = FindStdPart(linked[i]);
      if (!part) continue;
      bool keep = !gpInsertContext->IsBeingErased(linked[i]) && part->m_ownerId == m_ownerId;
      const KyrStringW type = typeOf(*part);
      if (type != myType) {
        if (myType == L"Arbor" && type == L"ValOwner") {
          shaftOwner = linked[i];
          axisOrigin = part->m_pntOrigin;
          axisNormal = part->m_vecDirection;
        }
        keep = false;
      }
      part->Release();
      if (!keep) linked.RemoveAt(i);
    }
    double largest = -1;
    for (int32_t i = 0; i < neighbours.GetSize(); ++i) {
      CKYRObject* part = FindStdPart(neighbours[i]);
      if (!part) continue;
      const bool keep = !gpInsertContext->IsBeingErased(neighbours[i]) && part->m_ownerId == m_ownerId &&
                        typeOf(*part) == myType;
      const double distance = (part->m_pntOrigin - axisOrigin).dotProduct(axisNormal);
      part->Release();
      if (!keep) {
        neighbours.RemoveAt(i--);
      } else if (distance > largest) {
        largest = distance;
        farthest = neighbours[i];
      }
    }
    KyrStringW ownElement, ownerElement;
    if (!shaftOwner.IsNull())
      for (const StdConstraint& c : m_links)
        if (c.kind == kStdInsert && c.parentId == farthest) ownElement = c.parentName;
    if (neighbours.GetSize() == 2 && linked.GetSize() == 0 && myType == L"Arbor") {
      linked.Add(neighbours[1]);
      neighbours.RemoveAt(1);
    }
    for (int32_t i = m_links.GetSize() - 1; i >= 0; --i)
      if (holds(refs, m_links[i].id)) m_links.RemoveAt(i);
    for (const StdConstraint& c : m_links)
      if (c.parentId == shaftOwner) ownerElement = c.parentName;
    refs.RemoveAll();
    bool notify = false;
    if (linked.GetSize() > 0 && neighbours.GetSize() > 0)
      for (const kyrWorkID& id : neighbours)
        if (CKYRObject* part = FindStdPart(id)) {
          // Placing a part onto others again is the placement's work; here it only learns its
          // relations changed.
          part->m_changeFlags |= 0x100;
          part->Release();
          notify = true;
        }
    if (!shaftOwner.IsNull() && !farthest.IsNull()) {
      StdConstraint insert;
      insert.kind = kStdInsert;
      insert.childId = farthest;
      insert.parentId = shaftOwner;
      insert.expression = L"0";
      insert.childName = ownElement;
      insert.parentName = ownerElement;
      if (ownerElement == L"WP3") {
        insert.flags = 0xC1;
        insert.sign = 0;
      } else {
        insert.flags = 0x41;
        insert.sign = 1;
        notify = true;
      }
      if (CKYRObject* part = FindStdPart(farthest)) {
        part->writeEnabled();
        part->m_links.Add(insert);
        part->SolveConstraints();
        if (notify) part->NotifyLinked(511);
        part->PropagateChange();
        part->Release();
      }
    }
  }
  for (int32_t i = m_links.GetSize() - 1; i >= 0; --i)
    if (holds(refs, m_links[i].id) || (holds(neighbours, m_links[i].parentId) && !(m_links[i].flags & SCF_NEW)))
      m_links.RemoveAt(i);
}
