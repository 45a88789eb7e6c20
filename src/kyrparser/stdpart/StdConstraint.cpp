// The dependence record: its statement in the part language, its expression, its reversed copy and
// how two records are compared.
#include <cwchar>
#include <cwctype>
#include <string>

#include "kyrparser/KyStdPart.h"
#include "entry/ModuleEntry.h"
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

namespace {

bool pointLike(const ParserVal& v) { return v.m_ValType == KYRPNT || v.m_ValType == KYRPLANE; }
bool vectorLike(const ParserVal& v) { return v.m_ValType == KYRVEC || v.m_ValType == KYRPLANE; }

// The vector of the first value a non-passive placing dependence of the part drives.
bool drivenAxis(CKYRObject& holder, KyGeVector3d& axis) {
  for (const StdConstraint& c : holder.m_links) {
    if ((c.flags & SCF_MIRROR) || (c.kind != kStdMate && c.kind != kStdInsert && c.kind != kStdAxis)) continue;
    ParserVal driven;
    if (!holder.m_publicVals.m_values.Find(c.childName.c_str(), driven)) continue;
    axis = driven.m_Vec;
    return true;
  }
  return false;
}

void putComputed(NamedParserValArray& computed, const NamedParserVal& value) {
  int32_t at = -1;
  if (computed.IndexOf(at, value.m_Name.c_str())) computed[at] = value;
  else computed.Add(value);
}

}  // namespace

HRESULT StdConstraint::EvalExpression(NamedParserVal& value, const NamedParserValArray& own,
                                      const NamedParserValArray& other) const {
  if (value.m_Name.IsEmpty()) value.m_Name = L"evExpression";
  // The caption interpreter when it is idle, else one of its own for this evaluation.
  CMNTAnalyzer local;
  CMNTAnalyzer& a = gpObjectAnalyzer && !gpObjectAnalyzer->IsRunning() ? *gpObjectAnalyzer : local;
  a.SetNamePrefix(L"obj.");
  a.CMAnalyzer::SetVariables(other);
  a.SetNamePrefix(L"");
  a.CMAnalyzer::SetVariables(own);
  KyrStringW text;
  text.Format(L"%s=%s;", value.m_Name.c_str(), expression.c_str());
  if (!a.CMAnalyzer::Run(text.c_str())) return E_FAIL;
  const KyrStringW name = value.m_Name;
  value.m_Val = a.CMAnalyzer::GetValue(name.c_str());
  value.m_Name = name;
  return 0;
}

HRESULT StdConstraint::Evaluate(NamedParserVal& value, CKYRObject& holder, NamedParserValArray& computed) const {
  if (flags & SCF_MIRROR) return E_FAIL;
  CKYRObject* otherPart = FindStdPart(parentId);
  if (!otherPart) return E_FAIL;
  NamedParserValArray otherVals;
  otherPart->GetValueList(otherVals);
  const double otherScale = otherPart->getScale();
  otherPart->Release();

  NamedParserVal entry;
  if (!holder.m_publicVals.m_values.Find(childName.c_str(), entry)) return S_FALSE;
  value = entry;
  NamedParserVal already;
  if (computed.Find(childName.c_str(), already)) value = already;

  if (kind == kStdParams && (flags & SCF_TEXT)) {
    if (EvalExpression(value, holder.m_publicVals.m_values, otherVals) != 0) return E_FAIL;
    if (value.m_Val == entry.m_Val) return S_FALSE;
    putComputed(computed, value);
    return S_OK;
  }
  double raw = 0;
  if (flags & SCF_TEXT) {
    NamedParserVal number;
    if (EvalExpression(number, holder.m_publicVals.m_values, otherVals) != 0 || number.m_Val.m_ValType != KYRNUM)
      return E_FAIL;
    raw = number.m_Val.m_Num;
  } else {
    raw = std::wcstod(expression.c_str(), nullptr);
  }
  const double offset = otherScale != 0 ? raw / otherScale : raw;

  ParserVal other;
  if (!otherVals.Find(parentName.c_str(), other)) return S_FALSE;
  ParserVal& v = value.m_Val;
  const double towards = sign == 0 ? -1 : 1;
  switch (kind) {
    case kStdMate: {
      if (!pointLike(v) || other.m_ValType != KYRPLANE) return E_FAIL;
      const KyGeVector3d n = other.m_Vec * towards;
      const KyGePoint3d base = other.m_Pnt - n * offset;
      const double along = n.dotProduct(n);
      if (along == 0) return E_FAIL;
      v.m_Pnt = v.m_Pnt - n * ((v.m_Pnt - base).dotProduct(n) / along);
      v.m_Vec = n;
      break;
    }
    case kStdInsert:
      if (!pointLike(v) || other.m_ValType != KYRPLANE) return E_FAIL;
      v = (sign == 0 ? -other : other) - ParserVal(offset);
      break;
    case kStdParams: v = sign == 0 ? -other : other; break;
    case kStdAxis: {
      if (!pointLike(v) || other.m_ValType != KYRPLANE) return E_FAIL;
      const KyGeVector3d a = other.m_Vec * towards;
      const double along = a.dotProduct(a);
      if (along == 0) return E_FAIL;
      const KyGePoint3d p = other.m_Pnt + a * ((v.m_Pnt - other.m_Pnt).dotProduct(a) / along);
      KyGeVector3d d = v.m_Pnt - p;
      if (d.isZeroLength()) d = a.perpVector();
      d.normalize();
      v.m_Pnt = p + d * offset;
      v.m_Vec = a;
      break;
    }
    case kStdDirection: {
      if (!vectorLike(v) || !vectorLike(other)) return E_FAIL;
      const KyGeVector3d target = other.m_Vec * towards;
      if (raw == 0) {
        v.m_Vec = target;
        break;
      }
      KyGeVector3d axis;
      const bool driven = drivenAxis(holder, axis);
      if (!driven)
        axis = v.m_Vec.isParallelTo(other.m_Vec) ? KyGeVector3d(0, 0, 1)
                                                 : v.m_Vec.crossProduct(other.m_Vec).normalize();
      KyGeVector3d turned = other.m_Vec;
      turned.rotateBy(raw / 57.29577951308232, -axis);
      if (!driven && !turned.isParallelTo(other.m_Vec) &&
          !(turned.crossProduct(other.m_Vec).normalize() == axis)) {
        turned = other.m_Vec;
        turned.rotateBy(raw / -57.29577951308232, -axis);
      }
      v.m_Vec = turned;
      break;
    }
    default: return E_FAIL;
  }
  if (value.m_Val == entry.m_Val) return otherScale == holder.getScale() ? S_FALSE : S_OK;
  putComputed(computed, value);
  return S_OK;
}
