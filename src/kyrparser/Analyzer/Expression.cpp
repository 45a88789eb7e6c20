// The expression evaluator: four levels parsed and evaluated in one pass, and name evaluation.
#include <cwchar>

#include "CMAnalyzer.h"

namespace {
// The operators that continue a condition after its first sum.
bool continuesCondition(int32_t op) {
  switch (op) {
    case tkGreaterEqual: case tkLessEqual: case tkEqual: case tkNotEqual: case 60: case 62: case 33: case 38: case 124:
      return true;
    default:
      return false;
  }
}
bool continuesSum(int32_t op) { return op == L'+' || op == L'-'; }
bool continuesProduct(int32_t op) { return op == L'*' || op == L'/' || op == L'^'; }
}  // namespace

// The bodies of the sum and product levels, inlined into the level above: a frame per level costs
// more than what a level does for a single operand.
[[gnu::always_inline]] inline void CMAnalyzer::ProductLevel(ParserVal& out) {
  out.Reset();
  Primary(out);
  if (continuesProduct(m_token)) ProductRest(out);
}

[[gnu::always_inline]] inline void CMAnalyzer::SumLevel(ParserVal& out) {
  KyrLexed* const kept = KeptOperand();
  if (kept && kept->arithmetic.state != KyrArithmetic::kOther && ArithmeticSum(out, *kept)) return;
  ProductLevel(out);
  if (continuesSum(m_token)) SumRest(out);
}

// The levels evaluate into the caller's value: every caller passes a value of its own. The rest of
// each level after its first operand is a function of its own, so that the common single operand
// passes through light frames.
void CMAnalyzer::Condition(ParserVal& out) {
  if (!EnterNesting()) {
    out = ParserVal(1.0);
    return;
  }
  if (const KyrLexed* kept = KeptOperand(); !kept || !LoneOperand(out, *kept)) {
    SumLevel(out);
    if (continuesCondition(m_token)) ConditionRest(out);
  }
  LeaveNesting();
}

void CMAnalyzer::ConditionRest(ParserVal& left) {
  for (;;) {
    const int32_t op = m_token;
    if (op == tkGreaterEqual || op == tkLessEqual || op == tkEqual || op == tkNotEqual || op == 60 || op == 62) {
      NextToken();
      Scratch scratch(*this);
      ParserVal& right = *scratch;
      SumLevel(right);
      bool result = false;
      switch (op) {
        case tkGreaterEqual: result = left >= right; break;
        case tkLessEqual: result = left <= right; break;
        case tkEqual: result = left == right; break;
        case tkNotEqual: result = left != right; break;
        case 60: result = left < right; break;
        default: result = left > right; break;
      }
      left.SetNumber(result ? 1 : 0);
    } else if (op == 33) {
      NextToken();
      Scratch scratch(*this);
      ParserVal& right = *scratch;
      Primary(right);
      left.SetNumber(kyrTrunc32(right.m_Num) == 0 ? 1 : 0);
    } else if (op == 38 || op == 124) {
      NextToken();
      Scratch scratch(*this);
      ParserVal& right = *scratch;
      Condition(right);
      const bool a = kyrTrunc32(left.m_Num) != 0, b = kyrTrunc32(right.m_Num) != 0;
      left.SetNumber(op == 38 ? (a && b) : (a || b));
    } else {
      return;
    }
  }
}

void CMAnalyzer::Sum(ParserVal& out) { SumLevel(out); }

void CMAnalyzer::SumRest(ParserVal& left) {
  Scratch scratch(*this);
  ParserVal& right = *scratch;
  while (continuesSum(m_token)) {
    const int32_t op = m_token;
    NextToken();
    ProductLevel(right);
    if (left.m_ValType == KYRNUM && right.m_ValType == KYRNUM)
      left.m_Num = op == L'+' ? left.m_Num + right.m_Num : left.m_Num - right.m_Num;
    else if (op == L'+')
      left.AddIn(right);
    else
      left.SubtractIn(right);
  }
}

void CMAnalyzer::Product(ParserVal& out) { ProductLevel(out); }

void CMAnalyzer::ProductRest(ParserVal& left) {
  Scratch scratch(*this);
  ParserVal& right = *scratch;
  while (continuesProduct(m_token)) {
    const int32_t op = m_token;
    NextToken();
    Primary(right);
    if (op == L'*') {
      if (left.m_ValType == KYRNUM && right.m_ValType == KYRNUM) left.m_Num = left.m_Num * right.m_Num;
      else left = left * right;
    } else if (op == L'^') {
      left = left ^ right;
    } else if (right.m_Num == 0) {
      SetScriptFailure();
      ReportError(L"Division by zero", -2);
      return;
    } else if (left.m_ValType == KYRNUM && right.m_ValType == KYRNUM) {
      left.m_Num = left.m_Num / right.m_Num;
    } else {
      left = left / right;
    }
  }
}

void CMAnalyzer::Primary(ParserVal& out) {
  if (!EnterNesting()) {
    out = ParserVal(1.0);
    return;
  }
  switch (m_token) {
    case tkFunction:
      FunctionDefinition(out);
      break;
    case tkName:
      NamePrimary(out);
      break;
    case tkString:
    case tkNumber:
      NextToken();
      out.CopyFrom(m_tokenValue);
      break;
    case tkIf:
      IfStatement(out);
      break;
    case tkWhile:
      WhileStatement(out);
      break;
    case tkEnd:
    case tkEndOfStatement:
      out = ParserVal(1.0);
      break;
    case L'(':
      NextToken();
      Condition(out);
      if (m_token != L')') ReportError(L"Отсутствует \")\" \n", -2);
      NextToken();
      break;
    case L')':
    case L'}':
      NextToken();
      out = ParserVal(1.0);
      break;
    case L'+':
      NextToken();
      Primary(out);
      break;
    case L'-': {
      NextToken();
      ParserVal value;
      Primary(value);
      out = -value;
      break;
    }
    default:
      SetScriptFailure();
      ReportError(L"Unknown literal\n", m_pReader ? m_pReader->Tell() - 1 : -1);
      NextToken();
      out = ParserVal(1.0);
      break;
  }
  LeaveNesting();
}

// A name: an assignment to it, a member of its value, or its value or call.
void CMAnalyzer::NamePrimary(ParserVal& out) {
  KyrLexed* const kept = KeptName();
  // A copy unless kept: the next tokens overwrite the name buffer.
  wchar_t copy[100];
  const wchar_t* name = kept ? kept->name.c_str() : copy;
  const size_t length = kept ? kept->name.size() : wcsnlen(m_name, 99);
  if (!kept) {
    wmemcpy(copy, m_name, length);
    copy[length] = 0;
  }
  NextToken();
  if (m_token == tkAssign) {
    NextToken();
    Condition(out);
    AssignName(name, kept, out);
    return;
  }
  if (m_token == L':' && MemberPrimary(out, name)) return;
  CallFunction(out, std::wstring_view(name, length), kept);
}

// "name:member" and "name:member = value" from the colon on; false, the token after the colon read,
// when no member name follows.
bool CMAnalyzer::MemberPrimary(ParserVal& out, const wchar_t* name) {
  if (NextToken() != tkName) return false;
  const std::wstring member(m_name, wcsnlen(m_name, 49));
  NextToken();
  ParserVal current;
  if (m_token == tkAssign) {
    NextToken();
    ParserVal value;
    Condition(value);
    CallFunction(current, name);
    SetMember(current, member.c_str(), value);
    SetValue(name, current);
    out = value;
    return true;
  }
  CallFunction(current, name);
  out = GetMember(current, member.c_str());
  if (m_pListener) m_pListener->OnValueRead(name, out, member.c_str());
  return true;
}

KyrLexed* CMAnalyzer::KeptName() const {
  KyrLexed* const kept = CurrentLexed();
  // Primary reads at most 99 characters of a name.
  return kept && kept->kind == KyrLexed::kName && kept->name.size() < 100 ? kept : nullptr;
}

int CMAnalyzer::KeptBuiltinId(std::wstring_view name, KyrLexed* kept) {
  if (kept->builtin == -2) kept->builtin = BuiltinId(name.data());
  return kept->builtin;
}

void CMAnalyzer::KeepVariable(KyrLexed* kept, ParserVal* variable) {
  if (!kept || !variable) return;
  const std::wstring& n = kept->name;
  if (n.size() == 2 && (n[0] == L'm' || n[0] == L'c') && n[1] == L'p') return;
  kept->variable = variable;
  kept->variableEpoch = m_variableEpoch;
}

const ParserVal* CMAnalyzer::TakeLoneOperand(const KyrLexed& kept) {
  // Primary would have entered one more level: past the bound the full path reports it.
  if (m_depth + 1 >= kMaxDepth) return nullptr;
  const ParserVal* variable = nullptr;
  if (m_token == tkName && !(variable = KeptVariable(&kept))) return nullptr;
  const KyrLexed* next = m_pReader->Lexed(kept.end, m_nMode != 2);
  if (!next) return nullptr;
  const int32_t t = next->token;
  if (t != L',' && t != L')' && t != tkEndOfStatement && t != L'}' && t != L']') return nullptr;
  NextToken();
  // A number gives the token value after the next token is read, as Primary does.
  return variable ? variable : &m_tokenValue;
}

bool CMAnalyzer::LoneOperand(ParserVal& out, const KyrLexed& kept) {
  const ParserVal* value = TakeLoneOperand(kept);
  if (value) out.CopyFrom(*value);
  return value;
}

const ParserVal* CMAnalyzer::TakeLoneCondition() {
  const KyrLexed* kept = KeptOperand();
  // As inside Condition, which enters a level first.
  if (!kept || m_depth >= kMaxDepth) return nullptr;
  ++m_depth;
  const ParserVal* value = TakeLoneOperand(*kept);
  --m_depth;
  return value;
}

void CMAnalyzer::AssignName(const wchar_t* name, KyrLexed* kept, const ParserVal& value) {
  const int32_t kind = value.m_ValType;
  const bool plain = !m_bSelective && !m_bSuppress && !m_changeMask && !gbNoGeometryAssign &&
                     m_namePrefix.IsEmpty() && m_keyPrefix.IsEmpty() && kind != KYROBJMARK &&
                     kind != KYRSCRIPT && kind != KYRSCRIPTEX;
  if (!plain) {
    StoreValue(name, value);
    return;
  }
  if (ParserVal* variable = kept && kept->variableEpoch == m_variableEpoch ? kept->variable : nullptr) {
    variable->CopyFrom(value);
    return;
  }
  StoreValue(name, value);
  if (kept) KeepVariable(kept, &m_variables.find(std::wstring_view(name))->second);
}

void CMAnalyzer::CallFunction(ParserVal& out, const wchar_t* name) {
  if (!name) name = L"";
  CallFunction(out, std::wstring_view(name), nullptr);
}

// name is terminated after its length.
void CMAnalyzer::CallFunction(ParserVal& out, std::wstring_view nameView, KyrLexed* kept) {
  if (const ParserVal* v = KeptVariable(kept)) {
    out.CopyFrom(*v);
    return;
  }
  // A built-in function stays one while no variable, user function or global is added.
  if (kept && kept->builtin >= 0 && kept->builtinResolution == Resolution()) {
    CallBuiltin(out, kept->builtin);
    return;
  }
  const wchar_t* const name = nameView.data();
  if (!m_pListener && (name[0] == L'm' || name[0] == L'c') && name[1] == L'p' && name[2] == 0) {
    out = ParserVal(KyGePoint3d(0, 0, 0));
    return;
  }
  if (const auto it = m_variables.find(nameView); it != m_variables.end()) {
    if (!m_pListener) {
      KeepVariable(kept, &it->second);
      out.CopyFrom(it->second);
      return;
    }
    const ParserVal value = it->second;  // the listener may change the variables
    if (m_pListener) m_pListener->OnValueRead(name, value, nullptr);
    out = value;
    return;
  }
  if (!m_userFunctions.empty()) {
    if (const auto f = m_userFunctions.find(nameView); f != m_userFunctions.end()) {
      CallUserFunction(out, f->second);
      return;
    }
  }
  const ParserVal global = GetGlobal(name);
  if (!global.IsUnknown()) {
    out = global;
    return;
  }
  const int id = kept ? KeptBuiltinId(nameView, kept) : BuiltinId(name);
  if (id >= 0) {
    if (kept) kept->builtinResolution = Resolution();
    CallBuiltin(out, id);
    return;
  }
  UnknownName(out, name);
}

namespace {
// x, y, z select 0, 1, 2; any other member selects 0.
int memberIndex(const wchar_t* member) {
  if (lstrcmpiW(member, L"z") == 0) return 2;
  if (lstrcmpiW(member, L"y") == 0) return 1;
  return 0;
}
}  // namespace

ParserVal CMAnalyzer::GetMember(const ParserVal& value, const wchar_t* member) {
  if (!member) member = L"";
  if (value.m_ValType == KYRPLANE || value.m_ValType == KYRCYL) {
    if (lstrcmpiW(member, L"pnt") == 0) return ParserVal(value.m_Pnt);
    if (lstrcmpiW(member, L"vec") == 0) return ParserVal(value.m_Vec);
    if (lstrcmpiW(member, L"num") == 0) return ParserVal(value.m_Num);
    return ParserVal();
  }
  const int i = memberIndex(member);
  if (value.m_ValType == KYRPNT) return ParserVal(value.m_Pnt[i]);
  if (value.m_ValType == KYRVEC) return ParserVal(value.m_Vec[i]);
  return ParserVal(value.m_Num);
}

void CMAnalyzer::SetMember(ParserVal& target, const wchar_t* member, const ParserVal& value) {
  if (!member) member = L"";
  if (target.m_ValType == KYRPLANE || target.m_ValType == KYRCYL) {
    if (value.m_ValType == KYRPNT || value.m_ValType == KYRPLANE) target.m_Pnt = value.m_Pnt;
    else if (value.m_ValType == KYRVEC) target.m_Vec = value.m_Vec;
    else if (value.m_ValType == KYRNUM) target.m_Num = value.m_Num;
    return;
  }
  const int i = memberIndex(member);
  if (target.m_ValType == KYRPNT) target.m_Pnt[i] = value.m_Num;
  else if (target.m_ValType == KYRVEC) target.m_Vec[i] = value.m_Num;
  else target.m_Num = value.m_Num;
}
