// The expression evaluator: four levels parsed and evaluated in one pass, and name evaluation.
#include <cwchar>

#include "CMAnalyzer.h"

void CMAnalyzer::Condition(ParserVal& out) {
  if (!EnterNesting()) {
    out = ParserVal(1.0);
    return;
  }
  ParserVal left;
  Sum(left);
  ParserVal right;
  for (;;) {
    const int32_t op = m_token;
    if (op == tkGreaterEqual || op == tkLessEqual || op == tkEqual || op == tkNotEqual || op == 60 || op == 62) {
      NextToken();
      Sum(right);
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
      Primary(right);
      left.SetNumber(kyrTrunc32(right.m_Num) == 0 ? 1 : 0);
    } else if (op == 38 || op == 124) {
      NextToken();
      Condition(right);
      const bool a = kyrTrunc32(left.m_Num) != 0, b = kyrTrunc32(right.m_Num) != 0;
      left.SetNumber(op == 38 ? (a && b) : (a || b));
    } else {
      break;
    }
  }
  out = left;
  LeaveNesting();
}

void CMAnalyzer::Sum(ParserVal& out) {
  ParserVal left;
  Product(left);
  ParserVal right;
  while (m_token == L'+' || m_token == L'-') {
    const int32_t op = m_token;
    NextToken();
    Product(right);
    left = op == L'+' ? left + right : left - right;
  }
  out = left;
}

void CMAnalyzer::Product(ParserVal& out) {
  ParserVal left;
  Primary(left);
  ParserVal right;
  for (;;) {
    const int32_t op = m_token;
    if (op != L'*' && op != L'/' && op != L'^') break;
    NextToken();
    Primary(right);
    if (op == L'*') {
      left = left * right;
    } else if (op == L'^') {
      left = left ^ right;
    } else if (right.m_Num == 0) {
      SetScriptFailure();
      ReportError(L"Division by zero", -2);
      break;
    } else {
      left = left / right;
    }
  }
  out = left;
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
    case tkName: {
      const std::wstring name(m_name, wcsnlen(m_name, 99));
      NextToken();
      ParserVal value;
      if (m_token == tkAssign) {
        NextToken();
        Condition(value);
        out = SetValue(name.c_str(), value);
        break;
      }
      if (m_token == L':') {
        if (NextToken() == tkName) {
          const std::wstring member(m_name, wcsnlen(m_name, 49));
          NextToken();
          ParserVal current;
          if (m_token == tkAssign) {
            NextToken();
            Condition(value);
            CallFunction(current, name.c_str());
            SetMember(current, member.c_str(), value);
            SetValue(name.c_str(), current);
            out = value;
          } else {
            CallFunction(current, name.c_str());
            out = GetMember(current, member.c_str());
            if (m_pListener) m_pListener->OnValueRead(name.c_str(), out, member.c_str());
          }
          break;
        }
      }
      CallFunction(out, name.c_str());
      break;
    }
    case tkString:
    case tkNumber:
      NextToken();
      out = m_tokenValue;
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

void CMAnalyzer::CallFunction(ParserVal& out, const wchar_t* name) {
  if (!name) name = L"";
  if (!m_pListener && (!wcscmp(name, L"mp") || !wcscmp(name, L"cp"))) {
    out = ParserVal(KyGePoint3d(0, 0, 0));
    return;
  }
  if (const ParserVal* v = FindVariable(name)) {
    const ParserVal value = *v;  // the listener may change the variables
    if (m_pListener) m_pListener->OnValueRead(name, value, nullptr);
    out = value;
    return;
  }
  if (const auto f = m_userFunctions.find(std::wstring_view(name)); f != m_userFunctions.end()) {
    CallUserFunction(out, f->second);
    return;
  }
  const ParserVal global = GetGlobal(name);
  if (!global.IsUnknown()) {
    out = global;
    return;
  }
  const int id = BuiltinId(name);
  if (id >= 0) {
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
