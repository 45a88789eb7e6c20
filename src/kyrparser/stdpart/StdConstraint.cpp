// The dependence record: its statement in the part language, its expression, its reversed copy and
// how two records are compared.
#include <cwchar>
#include <cwctype>
#include <string>

#include "kyrparser/KyStdPart.h"
#include "partscript/CMNTAnalyzer.h"
#include "stdpart/CKYRObject.h"
#include "stdpart/StdRelations.h"

namespace {

std::wstring format(const wchar_t* pattern, const KyrStringW& a, const KyrStringW& b, const KyrStringW& c = {},
                    const KyrStringW& d = {}) {
  KyrStringW text;
  text.Format(pattern, a.c_str(), b.c_str(), c.c_str(), d.c_str());
  return text.str();
}

bool isNameChar(wchar_t ch) { return std::iswalnum(ch) || ch == L'.' || ch == L'_'; }

// Overwrites the record of the same id that the part holds, when it holds one.
void storeInto(const kyrWorkID& partId, const StdConstraint& record) {
  CKYRObject* part = FindStdPart(partId);
  if (!part) return;
  for (StdConstraint& held : part->m_links) {
    if (!(held == record)) continue;
    part->writeEnabled();
    held = record;
    part->m_changeFlags |= 0x100;
    break;
  }
  part->Release();
}

}  // namespace

const wchar_t* StdConstraint::KindName(int32_t kind) {
  switch (kind) {
    case kStdMate: return L"Mate";
    case kStdInsert: return L"Insert";
    case kStdParams: return L"Params";
    case kStdAxis: return L"Axis";
    case kStdDirection: return L"Direction";
    default: return L"Undef";
  }
}

KyrStringW StdConstraint::GetScript(bool force) const {
  if (!(flags & SCF_USER)) return expression;
  if ((flags & SCF_MIRROR) && !force) return KyrStringW();
  const KyrStringW& own = childName;
  const KyrStringW& other = parentName;
  const bool codirect = sign == 1;
  std::wstring text;
  switch (kind) {
    case kStdMate:
      text = format(codirect ? L"%s=projectOnPlane(%s,obj.%s, (%s)*obj.rScl);"
                             : L"%s=projectOnPlane(%s,-obj.%s, (%s)*obj.rScl);",
                    own, own, other, expression);
      break;
    case kStdInsert:
      text = own.str() + (codirect ? L"=obj." : L"=- obj.") + other.str() + L"-(" + expression.str() + L")*obj.rScl;";
      break;
    case kStdParams:
      text = (flags & SCF_TEXT) ? format(L"%s=%s;", own, expression) : format(L"%s=obj.%s;", own, other);
      break;
    case kStdAxis:
      text = format(codirect ? L"%s=Project(%s,obj.%s, (%s)*obj.rScl);" : L"%s=Project(%s,-obj.%s, (%s)*obj.rScl);",
                    own, own, other, expression);
      break;
    case kStdDirection:
      text = own.str() + (codirect ? L"=obj." : L"=-obj.") + other.str() + L";";
      break;
    default: break;
  }
  return KyrStringW(text);
}

bool StdConstraint::IsFormula(const StdConstraint& record) {
  const wchar_t* p = record.expression.c_str();
  if (record.kind == kStdParams) {
    while (std::iswspace(*p)) ++p;
    while (isNameChar(*p)) ++p;
    while (std::iswspace(*p)) ++p;
    return *p != 0;
  }
  if (*p == 0) return true;
  wchar_t* end = nullptr;
  std::wcstod(p, &end);
  return end == p || *end != 0;
}

bool StdConstraint::SetExpression(StdConstraint& record, const wchar_t* text, uint32_t mode) {
  std::wstring expr = text ? text : L"";
  while (!expr.empty() && expr.back() == L';') expr.pop_back();
  size_t lead = 0;
  while (lead < expr.size() && std::iswspace(expr[lead])) ++lead;
  expr.erase(0, lead);
  record.expression = KyrStringW(expr);
  if (mode == 0) record.flags &= ~SCF_BIDIRECT;
  if (record.kind == kStdParams) {
    if (IsFormula(record)) {
      record.flags &= ~SCF_BIDIRECT;
      mode = SCF_TEXT;
    } else {
      if (!expr.empty()) record.sign = 1;
      record.flags &= ~SCF_TEXT;
      std::wstring name = expr;
      // The name as typed, without its blanks and the prefix of the other part.
      while (!name.empty() && std::iswspace(name.back())) name.pop_back();
      if (name.rfind(L"obj.", 0) == 0) name.erase(0, 4);
      record.parentName = KyrStringW(name);
    }
  } else if (IsFormula(record)) {
    mode |= SCF_TEXT;
  } else {
    record.flags &= ~SCF_TEXT;
  }
  record.flags |= mode;
  if (record.flags & SCF_NEW) return true;
  storeInto(record.childId, record);
  StdConstraint reversed;
  record.Reverse(reversed);
  storeInto(reversed.childId, reversed);
  return true;
}

bool StdConstraint::Reverse(StdConstraint& out) const {
  out.childId = parentId;
  out.parentId = childId;
  out.childName = parentName;
  out.parentName = childName;
  out.kind = kind;
  out.sign = sign;
  out.flags = flags;
  out.id = id;
  if (kind == kStdParams || sign == 0 || expression == L"0" || kind == kStdAxis) {
    out.expression = expression;
  } else {
    const wchar_t* p = expression.c_str();
    while (std::iswspace(*p)) ++p;
    if (*p == L'-') {
      while (*p == L'-') ++p;
      out.expression = p;
    } else {
      out.expression = KyrStringW(L"-" + expression.str());
    }
  }
  if ((kind == kStdParams && (flags & SCF_TEXT)) || !(flags & SCF_BIDIRECT)) out.flags |= SCF_MIRROR;
  out.flags ^= SCF_REVERSED;
  return true;
}

bool StdConstraint::IsEqual(const StdConstraint& other) const {
  if (&other == this) return true;
  return GetScript(true) == other.GetScript(true) && parentId.m_guid == other.parentId.m_guid;
}

bool StdConstraint::Matches(const StdConstraint& other) const {
  if (IsEqual(other)) return true;
  StdConstraint reversed;
  Reverse(reversed);
  return reversed.GetScript(true) == other.GetScript(true) && other.parentId.m_guid == reversed.parentId.m_guid;
}

KyrStringW ConstraintReferenceText(const StdConstraint& record, int32_t& direction) {
  direction = (record.flags & SCF_MIRROR) ? kRefOutgoing : (record.flags & SCF_BIDIRECT) ? kRefMutual : kRefIncoming;
  if (record.flags & SCF_TEXT) {
    const KyrStringW& name = direction == kRefOutgoing ? record.parentName : record.childName;
    return KyrStringW(name.str() + L"=" + record.expression.str());
  }
  const wchar_t* pattern = direction == kRefOutgoing ? L"%s ->(%s)-> %s"
                           : direction == kRefMutual ? L"%s <-(%s)-> %s"
                                                     : L"%s <-(%s)<- %s";
  KyrStringW text;
  text.Format(pattern, record.childName.c_str(), StdConstraint::KindName(record.kind), record.parentName.c_str());
  return text;
}
