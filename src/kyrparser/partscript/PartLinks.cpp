// Part functions that read and set a part's references to other parts and add or drop its
// dependences.
#include <string>

#include "CMNTAnalyzer.h"
#include "kyrcore/kyrtrace.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/InsertContext.h"

namespace {

// A work id as scripts see it: the braced GUID text, or the number 0 for the null id.
ParserVal idValue(const kyrWorkID& id) { return id.IsNull() ? ParserVal(0.0) : ParserVal(id.ToString()); }

kyrWorkID idFrom(const ParserVal& v) {
  kyrWorkID id;
  if (v.m_ValType == KYRSTR) id.FromString(v.m_Str.c_str());
  return id;
}

// The index of a numbered link; a negative or absurd index is refused rather than grown to.
bool linkIndex(double n, int32_t& index) {
  if (!(n >= 0 && n < 100000)) return false;
  index = int32_t(n);
  return true;
}

kyrWorkID& linkAt(CKYRObject& part, int32_t index) {
  while (part.m_specificIds.GetSize() <= index) part.m_specificIds.Add(kyrWorkID());
  return part.m_specificIds[index];
}

// Dependences added by scripts since the last reset.
StdConstraintArray gLastLinks;

// Adds the record unless the part already holds the same dependence; 1 when added.
int addDependence(const StdConstraint& record) {
  CKYRObject* part = FindStdPart(record.childId);
  if (!part) return 0;
  bool known = false;
  for (const StdConstraint& held : part->m_links) known = known || held.IsEqual(record);
  if (!known) {
    part->writeEnabled();
    part->m_links.Add(record);
    gLastLinks.Add(record);
  }
  part->Release();
  return known ? 0 : 1;
}

}  // namespace

void CMNTAnalyzer::PfGetWorkId(ParserVal& out) {
  NextToken();
  const double n = ReadNumberArg(L"getWorkId", 0);
  SkipToCloseParen();
  out.SetNumber(0);
  if (!m_pCurrentPart) {
    KYR_TRACE_E(E_FAIL, L"getWorkId failed, object not initilazed");
    return;
  }
  int32_t index = 0;
  if (!linkIndex(n, index)) {
    KYR_TRACE_E(E_INVALIDARG, L"getWorkId failed, negative index");
    return;
  }
  out = idValue(linkAt(*m_pCurrentPart, index));
}

void CMNTAnalyzer::PfSetWorkId(ParserVal& out) {
  NextToken();
  ParserVal n, value;
  Condition(n);
  if (n.m_ValType == KYRNUM && CurrentToken() == L',') {
    NextToken();
    Condition(value);
    int32_t index = 0;
    if (!m_pCurrentPart) KYR_TRACE_E(E_FAIL, L"setWorkId failed, object not initilazed");
    else if (!linkIndex(n.m_Num, index)) KYR_TRACE_E(E_INVALIDARG, L"setWorkId failed, negative index");
    else if (value.m_ValType == KYRNUM) linkAt(*m_pCurrentPart, index) = kyrWorkID();
    else if (value.m_ValType == KYRSTR) linkAt(*m_pCurrentPart, index) = idFrom(value);
  }
  SkipToCloseParen();
  out.SetNumber(1);
}

void CMNTAnalyzer::PfGetChildrenCount(ParserVal& out) {
  NextToken();
  out.SetNumber(m_pCurrentPart ? m_pCurrentPart->m_childIds.GetSize() : 0);
  if (!m_pCurrentPart) KYR_TRACE_E(E_FAIL, L"getChildCnt failed, m_pObject is NULL");
  SkipToCloseParen();
}

void CMNTAnalyzer::PfGetChildId(ParserVal& out) {
  NextToken();
  const double n = ReadNumberArg(L"getChildId", 0);
  SkipToCloseParen();
  if (!m_pCurrentPart) {
    KYR_TRACE_E(E_FAIL, L"getChildId failed, m_pObject is NULL");
    return;
  }
  int32_t index = 0;
  if (!linkIndex(n, index)) KYR_TRACE_E(E_INVALIDARG, L"getChildId failed, negative index");
  else if (index < m_pCurrentPart->m_childIds.GetSize()) out = idValue(m_pCurrentPart->m_childIds[index]);
}

void CMNTAnalyzer::PfGetIdFromObj(ParserVal& out) {
  NextToken();
  ParserVal id;
  Condition(id);
  NextToken();
  const double n = ReadNumberArg(L"getIdFromObj", 1);
  SkipToCloseParen();
  CKYRObject* part = FindStdPart(idFrom(id));
  if (!part) return;
  int32_t index = 0;
  if (n == 3000) out = idValue(part->ID());
  else if (linkIndex(n, index)) out = idValue(linkAt(*part, index));
  else KYR_TRACE_E(E_INVALIDARG, L"getIdFromObj failed, negative index");
  part->Release();
}

void CMNTAnalyzer::PfSetIdToObj(ParserVal& out) {
  NextToken();
  ParserVal id, value;
  Condition(id);
  NextToken();
  const double n = ReadNumberArg(L"setIdToObj", 1);
  NextToken();
  Condition(value);
  SkipToCloseParen();
  out.SetNumber(0);
  CKYRObject* part = FindStdPart(idFrom(id));
  if (!part) return;
  const kyrWorkID to = idFrom(value);
  int32_t index = 0;
  part->writeEnabled();
  if (n == 1000) part->SetChildId(to);
  else if (n == 2000) part->SetParentId(to);
  else if (n == 3000) KYR_TRACE_W(E_NOTIMPL, L"setIdToObj: a part keeps the id its drawing gave it");
  else if (n < 100 && linkIndex(n, index)) linkAt(*part, index) = to;
  else if (n < 0) KYR_TRACE_E(E_INVALIDARG, L"setIdToObj failed, negative index");
  part->Release();
}

// The optional flags and holder id closing both dependence functions.
void CMNTAnalyzer::ReadConstraintTail(StdConstraint& record) {
  uint32_t flags = 0;
  ParserVal self;
  if (CurrentToken() == L',') {
    NextToken();
    const double f = ReadNumberArg(L"SetConstraint", 6);
    flags = f == 1 ? SCF_BIDIRECT : uint32_t(int32_t(f));
    if (CurrentToken() == L',') {
      NextToken();
      Condition(self);
    }
  }
  if (self.m_ValType != KYRSTR) self = CMAnalyzer::GetValue(L"objectID");
  if (self.m_ValType != KYRSTR && m_pCurrentPart) self = ParserVal(m_pCurrentPart->ID().ToString());
  record.childId = idFrom(self);
  record.flags |= flags;
}

// A parameter name argument: the name, or the text a variable of that name holds, with ":name".
std::wstring CMNTAnalyzer::ReadConstraintName() {
  if (CurrentToken() != tkName) return {};
  std::wstring name = NameBuffer();
  const ParserVal held = CMAnalyzer::GetValue(name.c_str());
  if (held.m_ValType == KYRSTR) name = held.m_Str.str();
  NextToken();
  if (CurrentToken() == L':') {
    NextToken();
    if (CurrentToken() == tkName) {
      name += L":" + std::wstring(NameBuffer());
      NextToken();
    }
  }
  return name;
}

void CMNTAnalyzer::PfSetGeomConstraint(ParserVal& out) {
  out.SetNumber(0);
  StdConstraint record;
  record.flags = SCF_NEW | SCF_USER;
  NextToken();
  record.kind = int32_t(ReadNumberArg(L"SetGeomConstraint", 1));
  NextToken();
  record.sign = int32_t(ReadNumberArg(L"SetGeomConstraint", 2));
  NextToken();
  ParserVal other, value;
  Condition(other);
  NextToken();
  std::wstring own = ReadConstraintName(), theirs;
  bool complete = false;
  if (CurrentToken() == L',') {
    NextToken();
    theirs = ReadConstraintName();
    if (CurrentToken() == L',') {
      NextToken();
      Condition(value);
      complete = true;
    }
  }
  ReadConstraintTail(record);
  SkipToCloseParen();
  if (!complete || own.empty() || theirs.empty()) return;
  record.parentId = idFrom(other);
  record.childName = KyrStringW(own);
  // Only the prefix of the other part goes: a name that merely starts with its letters stays whole.
  if (theirs.rfind(L"obj.", 0) == 0) theirs.erase(0, 4);
  record.parentName = KyrStringW(theirs);
  if (value.m_ValType == KYRSTR) {
    record.expression = value.m_Str;
    record.flags |= SCF_TEXT;
  } else {
    record.expression.Format(L"%g", value.m_Num);
  }
  if (gbNewConstraint || record.childId.IsNull() || record.parentId.IsNull()) return;
  out.SetNumber(addDependence(record));
}

void CMNTAnalyzer::PfSetParamConstraint(ParserVal& out) {
  out.SetNumber(0);
  NextToken();
  if (CurrentToken() != tkName) {
    SkipToCloseParen();
    return;
  }
  StdConstraint record;
  record.kind = kStdParams;
  record.flags = SCF_NEW | SCF_USER;
  record.childName = KyrStringW(NameBuffer());
  NextToken();
  NextToken();
  ParserVal other, value;
  Condition(other);
  NextToken();
  NextToken();  // the other part's name: the expression names it
  NextToken();
  Condition(value);
  std::wstring expr;
  if (value.m_ValType == KYRSTR) {
    expr = value.m_Str.str();
    while (!expr.empty() && expr.back() == L';') expr.pop_back();
  } else {
    KyrStringW number;
    number.Format(L"%g", value.m_Num);
    expr = number.str();
  }
  ReadConstraintTail(record);
  SkipToCloseParen();
  const uint32_t mode = record.flags & ~(SCF_NEW | SCF_USER);
  record.flags &= SCF_NEW | SCF_USER;
  record.parentId = idFrom(other);
  StdConstraint::SetExpression(record, expr.c_str(), mode);
  if (gbNewConstraint || record.childId.IsNull() || record.parentId.IsNull()) return;
  out.SetNumber(addDependence(record));
}

void CMNTAnalyzer::PfResetAllConstraint(ParserVal&) {
  NextToken();
  ParserVal other;
  if (CurrentToken() != L')') Condition(other);
  SkipToCloseParen();
  if (!m_pCurrentPart || gbNewConstraint) return;
  PfResetAll(*m_pCurrentPart, idFrom(other));
}

void CMNTAnalyzer::PfResetAll(CKYRObject& part, const kyrWorkID& otherId) {
  const StdConstraintArray links(part.m_links);
  for (const StdConstraint& c : links) {
    const bool drop = otherId.IsNull() ? !(c.flags & SCF_REVERSED) : c.parentId == otherId;
    if (!drop) continue;
    gpInsertContext->RemoveConstraint(c);
    for (int32_t i = part.m_links.GetSize() - 1; i >= 0; --i)
      if (part.m_links[i] == c) part.m_links.RemoveAt(i);
  }
}

void CMNTAnalyzer::PfResetLastConstraint(ParserVal&) {
  NextToken();
  SkipToCloseParen();
  // Platform dependences are dropped by the platform; the part holds none of them.
  if (gbNewConstraint) return;
  const StdConstraintArray last(gLastLinks);
  gLastLinks.RemoveAll();
  for (const StdConstraint& c : last) {
    gpInsertContext->RemoveConstraint(c);
    if (m_pCurrentPart) m_pCurrentPart->m_links.Add(c);
  }
}

void CMNTAnalyzer::PfGetObjData(ParserVal& out) {
  NextToken();
  ParserVal id;
  Condition(id);
  if (CurrentToken() == L',') {
    NextToken();
    if (CurrentToken() == tkName) SetNamePrefix((std::wstring(NameBuffer()) + L".").c_str());
  }
  SkipToCloseParen();
  out.SetNumber(0);
  CKYRObject* part = id.m_ValType == KYRSTR ? FindStdPart(idFrom(id)) : nullptr;
  if (part) {
    LoadLinkedObjectVars(*part);
    part->Release();
    out.SetNumber(1);
  }
  SetNamePrefix(L"");
}
