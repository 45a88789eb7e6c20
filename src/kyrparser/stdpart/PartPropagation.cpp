// Passing a change from part to part: the sender with its ring guard, the receiver, the part's own
// re-evaluation, and the relation accessors they use.
#include <cwchar>

#include "kyui/kyui_driver.h"
#include "partscript/CMNTAnalyzer.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/InsertContext.h"

namespace {

KyInsertContext gInsertContext;

bool sameId(const kyrWorkID& a, const kyrWorkID& b) { return a.m_guid == b.m_guid; }

bool contains(const KyrArray<kyrWorkID>& ids, const kyrWorkID& id) {
  for (const kyrWorkID& have : ids)
    if (sameId(have, id)) return true;
  return false;
}

int number(CMNTAnalyzer& a, const wchar_t* name) {
  const double value = a.CMAnalyzer::GetDouble(name);
  return value == kyrUnknownVal ? 0 : kyrTrunc32(value);
}

}  // namespace

KyInsertContext* gpInsertContext = &gInsertContext;
bool gbRingAborted = false;

bool KyInsertContext::WarnUpdate(const kyrWorkID& id, int handled) {
  if (handled != 5) return false;
  for (auto& [part, count] : m_warnCounts) {
    if (!sameId(part, id)) continue;
    if (count >= 5) return false;
    ++count;
    return true;
  }
  m_warnCounts.emplace_back(id, 1);
  return true;
}

bool KyInsertContext::IsBeingErased(const kyrWorkID& id) const {
  for (const kyrWorkID& have : m_erasing)
    if (sameId(have, id)) return true;
  return false;
}

void KyInsertContext::RemoveConstraint(const StdConstraint& record) {
  const StdConstraint copy = record;
  for (const kyrWorkID& holder : {copy.childId, copy.parentId}) {
    CKYRObject* part = FindStdPart(holder);
    if (!part) continue;
    for (int32_t i = part->m_links.GetSize() - 1; i >= 0; --i)
      if (part->m_links[i] == copy) {
        part->writeEnabled();
        part->m_links.RemoveAt(i);
      }
    part->Release();
  }
}

bool CKYRObject::PropagateChange() {
  uint32_t kept = 0;
  if (IsVersion2()) {
    PropagateToLinks(6, nullptr, nullptr);
    kept = SolveConstraints();
  } else {
    PropagateToLinks(1, nullptr, nullptr);
    PropagateToLinks(4, nullptr, nullptr);
  }
  PropagateToLinks(5, nullptr, nullptr);
  if (kept == 0) m_changeFlags &= ~0x1000u;
  if (gbRingAborted) {
    gbRingAborted = false;
    gpInsertContext->m_nPropagationDepth = 0;
    gpInsertContext->m_warnCounts.clear();
  }
  return true;
}

bool CKYRObject::PropagateToLinks(int kind, const wchar_t* action, const KyrArray<KyrStringW>* changed) {
  if (m_bNoPropagation || gbRingAborted) return true;
  KyInsertContext& context = *gpInsertContext;
  if (context.m_nPropagationDepth >= kRingLimit) {
    gbRingAborted = true;
    std::wstring text = KyParserString(32857).str();
    if (text.size() > 255) text.resize(255);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  ++context.m_nPropagationDepth;
  const kyrWorkID self = ID();
  const auto send = [&](const kyrWorkID& to, int code) {
    if (CKYRObject* part = FindStdPart(to)) {
      part->ReceiveChange(code, self, action);
      part->Release();
    }
  };
  switch (kind) {
    case 1:
      if (m_parentIds.GetSize() > 0) send(m_parentIds[0], 4);
      break;
    case 2:
      if (m_childIds.GetSize() > 0 && (m_lExFlags & 0x1000000)) send(m_childIds[0], 1);
      break;
    case 3: {
      const KyrArray<kyrWorkID> ids(m_parentIds);
      for (const kyrWorkID& id : ids) send(id, 4);
      break;
    }
    case 4: {
      const KyrArray<kyrWorkID> ids(m_childIds);
      for (const kyrWorkID& id : ids) send(id, 1);
      break;
    }
    case 5:
      send(m_ownerId, 4);
      break;
    case 6: {
      KyrArray<kyrWorkID> served;
      const StdConstraintArray links(m_links);
      for (const StdConstraint& c : links) {
        if (contains(served, c.parentId) || !(c.flags & (SCF_BIDIRECT | SCF_MIRROR))) continue;
        if (changed && !(c.flags & SCF_TEXT)) {
          bool watched = false;
          for (const KyrStringW& name : *changed) watched = watched || name == c.childName || name == L"rScl";
          if (!watched) continue;
        }
        served.Add(c.parentId);
        CKYRObject* part = FindStdPart(c.parentId);
        if (!part) continue;
        if (CMNTAnalyzerParentApplication() == 1 && (m_changeFlags & 0x1)) {
          part->writeEnabled();
          part->m_changeFlags |= 0x100;
        }
        part->ReceiveChange(6, self, action);
        part->Release();
      }
      break;
    }
    default: break;
  }
  if (--context.m_nPropagationDepth <= 0) {
    context.m_nPropagationDepth = 0;
    context.m_warnCounts.clear();
  }
  return true;
}

bool CKYRObject::ReceiveChange(int code, kyrWorkID source, const wchar_t* action) {
  if (gbRingAborted) return true;
  if (source.IsNull() && code != 8 && code != 9) return true;
  if (action) return RunEventFrom(action, source), true;
  switch (code) {
    case 1:
    case 3: RunEventFrom(L"ActCalcByParent", source); return true;
    case 2: RunEventFrom(L"ActCalcByChild", source); return true;
    case 4:
      if (m_lFlags & 0x14) m_changeFlags |= 0x40;
      RunEventFrom(L"ActCalcByChild", source);
      return true;
    case 5: RunEventFrom(L"ActCalcByOwner", source); return true;
    case 6:
    case 7:
    case 8:
    case 9: break;
    default: return true;
  }
  if (code != 7 && m_links.GetSize() == 0) return true;
  NamedParserValArray computed;
  bool changed = false;
  const StdConstraintArray links(m_links);
  for (const StdConstraint& c : links) {
    if (code == 7) {
      if (!sameId(c.id, source)) continue;
    } else {
      if (code != 6) source = c.parentId;
      if (!sameId(c.parentId, source)) continue;
    }
    if ((c.flags & SCF_MIRROR) || c.kind == kStdReflection) continue;
    NamedParserVal value;
    if (c.Evaluate(value, *this, computed) != S_OK) continue;
    changed = true;
    if (code != 7 && c.kind != kStdParams && (c.flags & (SCF_HOST_KNOWN | SCF_TEXT))) m_changeFlags |= 0x1100;
  }
  if (!changed) return true;
  NamedParserVal plane;
  if (computed.Find(L"OYPlane", plane) && plane.m_Val.m_ValType == KYRPLANE) m_vecPlane = plane.m_Val.m_Vec;
  RunOnChangeParameters(L"OnChangeParameters", source, computed);
  return true;
}

bool CKYRObject::NotifyLinked(int filter) {
  if (filter == 511) return ReceiveChange(8, kyrWorkID(), nullptr);
  if (filter == 8703) return ReceiveChange(9, kyrWorkID(), nullptr);
  KyrArray<kyrWorkID> ids;
  CollectLinkedIds(ids, filter);
  for (const kyrWorkID& id : ids) ReceiveChange((filter & 0x1000) ? 7 : 6, id, nullptr);
  return true;
}

bool CKYRObject::CollectLinkedIds(KyrArray<kyrWorkID>& ids, int filter) {
  for (const StdConstraint& c : m_links) {
    if (c.kind == kStdReflection && !(filter & 0x1)) continue;
    if (c.kind == kStdParams && !(filter & 0x2)) continue;
    if (c.kind != kStdReflection && c.kind != kStdParams && !(filter & 0x80)) continue;
    if ((c.flags & SCF_REVERSED) && !(filter & 0x100)) continue;
    if ((c.flags & SCF_MIRROR) && !(filter & 0x200)) continue;
    if ((c.flags & SCF_BIDIRECT) && (filter & 0x2000)) continue;
    const kyrWorkID& id = (filter & 0x1000) ? c.id : c.parentId;
    if (!contains(ids, id)) ids.Add(id);
  }
  return true;
}

bool CKYRObject::CollectActiveLinks(KyrArray<kyrWorkID>& ids, bool all, bool referenceIds) {
  for (const StdConstraint& c : m_links) {
    if (!(c.flags & (SCF_BIDIRECT | SCF_MIRROR))) continue;
    if (!all && (c.kind == kStdReflection || !(c.flags & SCF_REVERSED))) continue;
    const kyrWorkID& id = referenceIds ? c.id : c.parentId;
    if (!contains(ids, id)) ids.Add(id);
  }
  return true;
}

namespace {

kyrWorkID setFirst(KyrArray<kyrWorkID>& ids, uint32_t& flags, uint32_t bit, const kyrWorkID& id) {
  if (!(flags & bit) || ids.GetSize() == 0) {
    ids.InsertAt(0, id);
    flags |= bit;
    return kyrWorkID();
  }
  const kyrWorkID old = ids[0];
  ids[0] = id;
  return old;
}

}  // namespace

kyrWorkID CKYRObject::GetParentId() { return m_parentIds.GetSize() > 0 ? m_parentIds[0] : kyrWorkID(); }
kyrWorkID CKYRObject::SetParentId(const kyrWorkID& id) { return setFirst(m_parentIds, m_lExFlags, 0x2000000, id); }
kyrWorkID CKYRObject::GetChildId() {
  return m_childIds.GetSize() > 0 && (m_lExFlags & 0x1000000) ? m_childIds[0] : kyrWorkID();
}
kyrWorkID CKYRObject::SetChildId(const kyrWorkID& id) { return setFirst(m_childIds, m_lExFlags, 0x1000000, id); }

bool CKYRObject::AddMirrorConstraint(const StdConstraint& record) {
  StdConstraint mirror;
  record.Reverse(mirror);
  CKYRObject* other = FindStdPart(record.parentId);
  if (!other) return false;
  other->writeEnabled();
  bool known = false;
  for (StdConstraint& held : other->m_links)
    if (held == mirror) {
      held = mirror;
      known = true;
    }
  if (!known) other->m_links.Add(mirror);
  other->Release();
  return true;
}

uint32_t CKYRObject::SolveConstraints() {
  uint32_t result = 0;
  kyrWorkID ownerCandidate;
  for (int32_t i = 0; i < m_links.GetSize(); ++i) {
    if (!(m_links[i].flags & SCF_NEW)) continue;
    CKYRObject* other = FindStdPart(m_links[i].parentId);
    if (!other) continue;
    ownerCandidate = other->m_ownerId;
    other->Release();
    if (i >= m_links.GetSize()) break;
    m_links[i].flags &= ~SCF_NEW;
    AddMirrorConstraint(m_links[i]);
    m_links[i].flags |= SCF_PLACED;
    m_changeFlags |= 0x1000;
    result = 0x4BA02;
  }
  m_changeFlags &= ~0x100u;
  if (m_ownerId.IsNull() && !ownerCandidate.IsNull() && !(m_lFlags & 0x14)) m_ownerId = ownerCandidate;
  return result;
}

void CKYRObject::GetValueList(NamedParserValArray& out) {
  out.Copy(m_publicVals.m_values);
  out.SetByName(L"strDesignName", ParserVal(m_strDesignName));
}

void CKYRObject::HandOnScriptResults(CMNTAnalyzer& a) {
  const int handled = m_lastHandled;
  const int sendAction = number(a, L"flagSendAction");
  const int specific = number(a, L"idSpecificObj");
  const KyrStringW actionName = a.CMAnalyzer::GetString(L"NameSendAction");
  bool informOwner = false;
  if (IsVersion2()) {
    if (m_lastChanged || gpInsertContext->WarnUpdate(ID(), handled)) {
      informOwner = true;
      const KyrArray<KyrStringW> names(m_lastChangedNames);
      PropagateToLinks(6, nullptr, handled == 5 ? nullptr : &names);
    }
  }
  switch (sendAction) {
    case 1: PropagateToLinks(4, actionName.c_str(), nullptr); break;
    case 2: PropagateToLinks(1, actionName.c_str(), nullptr); break;
    case 3: PropagateToLinks(5, actionName.c_str(), nullptr); break;
    case 4:
      if (!m_bNoPropagation && specific >= 0 && specific < m_specificIds.GetSize()) {
        if (CKYRObject* part = FindStdPart(m_specificIds[specific])) {
          part->ReceiveChange(0, ID(), actionName.c_str());
          part->Release();
        }
      }
      break;
    default: break;
  }
  if (!IsVersion2()) {
    if (number(a, L"flagInformParent")) PropagateToLinks(1, nullptr, nullptr);
    if (number(a, L"flagInformChild")) PropagateToLinks(4, nullptr, nullptr);
    if (number(a, L"flagInformOwner")) PropagateToLinks(5, nullptr, nullptr);
  } else if (informOwner) {
    PropagateToLinks(5, nullptr, nullptr);
  }
}
