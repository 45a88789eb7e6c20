// The part function dispatcher, the script side of extension calls, and the parameter declaration
// functions (SetParams, Public, SetComments, ClearParams, AddToExec, IsFixedParam, GetMenu,
// Changeable, SubObject, AutoCalcPosition and the three that only pass their arguments).
#include <cstdio>
#include <cwchar>
#include <string>

#include "CMNTAnalyzer.h"
#include "StdFunctionRegistry.h"
#include "kyrcore/kyrtrace.h"

namespace {

bool isSystemVariable(const wchar_t* name) {
  int count = 0;
  const wchar_t* const* names = SystemVariableNames(count);
  for (int i = 0; i < count; ++i)
    if (std::wcscmp(names[i], name) == 0) return true;
  return false;
}

bool contains(const KyrStringWArray& names, const wchar_t* name) {
  for (const KyrStringW& n : names)
    if (std::wcscmp(n.c_str(), name) == 0) return true;
  return false;
}

}  // namespace

void CMNTAnalyzer::UnknownName(ParserVal& out, const wchar_t* name) {
  out = ParserVal();
  if (!name) name = L"";
  if (const int id = PartFunctionId(name); id >= 0) {
    CallPartFunction(out, id);
    return;
  }
  const std::wstring cut = std::wstring(name).substr(0, 99);
  if (StdFunctionRegistry::Instance().IsStdFunction(cut.c_str())) {
    try {
      CallExtension(out, cut.c_str());
    } catch (...) {
      KYR_TRACE_E(E_FAIL, L"Exception IN HANDLER");
      out = ParserVal();
    }
    return;
  }
  if (!m_pEditor && !GetListener()) return;
  if (isSystemVariable(name)) return;
  const std::wstring message = L"\nUnknown name or function - " + std::wstring(name);
  const int32_t position = int32_t(ReaderPos());
  if (m_pEditor) m_pEditor->Error(message.c_str(), position);
  if (GetListener()) GetListener()->OnValueWritten(name, position, out);
}

void CMNTAnalyzer::CallPartFunction(ParserVal& out, int id) {
  using PartHandler = void (CMNTAnalyzer::*)(ParserVal&);
  static constexpr PartHandler kHandlers[] = {
#define KYR_PART_FUNCTION(id, name, handler) &CMNTAnalyzer::handler,
#include "PartFunctions.def"
#undef KYR_PART_FUNCTION
  };
  out = ParserVal();
  if (id < 0 || id >= int(std::size(kHandlers))) return;
  (this->*kHandlers[id])(out);
}

// f(a, 2 + 3): a name starting an argument names it (its value is written back), anything else is
// "None".
void CMNTAnalyzer::CallExtension(ParserVal& out, const wchar_t* name) {
  KyrArray<KyrStringW> names;
  KyrArray<ParserVal> values;
  do {
    NextToken();
    if (CurrentToken() == L')' || CurrentToken() == tkEnd) break;
    const KyrStringW argName(CurrentToken() == tkName ? NameBuffer() : L"None");
    ParserVal value;
    Condition(value);
    names.Add(argName);
    values.Add(value);
  } while (CurrentToken() == L',');
  NextToken();
  StdFunctionRegistry& registry = StdFunctionRegistry::Instance();
  CMNTAnalyzer* const previous = registry.SetCurrentParser(this);
  out = registry.CallStdFunction(name, names, values, &m_loadedScript);
  registry.SetCurrentParser(previous);
  for (int32_t i = 0; i < names.GetSize() && i < values.GetSize(); ++i)
    if (names[i] != KyrStringW(L"None")) CMAnalyzer::SetValue(names[i].c_str(), values[i]);
}

// ---- declarations ----

void CMNTAnalyzer::PfNone(ParserVal&) { SkipToCloseParen(); }

void CMNTAnalyzer::ReadArrayEntry(KyrStringWArray& names) {
  names.Add(KyrStringW(L"Array"));
  NextToken();  // (
  NextToken();
  const std::wstring array(CurrentToken() == tkName ? NameBuffer() : L"");
  names.Add(KyrStringW(array));
  // The count, then the first index: a name is entered as it stands, a number through a variable.
  const auto enter = [&](const wchar_t* suffix) {
    if (CurrentToken() == tkName) {
      names.Add(KyrStringW(NameBuffer()));
      return;
    }
    const std::wstring variable = array + suffix;
    names.Add(KyrStringW(variable));
    CMAnalyzer::SetDouble(variable.c_str(), CurrentToken() == tkNumber ? TokenValue().m_Num : 0);
  };
  NextToken();  // ,
  NextToken();
  enter(L"HiIndex");
  NextToken();
  if (CurrentToken() == L',') {
    NextToken();
    enter(L"LowIndex");
    NextToken();
  } else {
    names.Add(KyrStringW(array + L"LowIndex"));
    CMAnalyzer::SetDouble((array + L"LowIndex").c_str(), 0);
  }
  if (CurrentToken() == L')') NextToken();
}

void CMNTAnalyzer::PfSetParams(ParserVal&) {
  m_paramNames.RemoveAll();
  do {
    NextToken();
    if (CurrentToken() != tkName) break;
    if (lstrcmpiW(NameBuffer(), L"Array") == 0) {
      ReadArrayEntry(m_paramNames);
      continue;
    }
    m_paramNames.Add(KyrStringW(NameBuffer()));
    NextToken();
  } while (CurrentToken() == L',');
  SkipToCloseParen();
}

void CMNTAnalyzer::PfPublic(ParserVal&) {
  m_subObjectCount = 0;
  m_publicNames.RemoveAll();
  for (const wchar_t* n : {L"strTheType", L"strTheName", L"strTheSubType"}) m_publicNames.Add(KyrStringW(n));
  std::wstring last;
  do {
    NextToken();
    if (CurrentToken() == tkName && lstrcmpiW(NameBuffer(), L"Array") == 0) {
      const int32_t at = m_publicNames.GetSize();
      ReadArrayEntry(m_publicNames);
      last = m_publicNames[at + 1].c_str();
    } else if (CurrentToken() == tkName) {
      last = NameBuffer();
      if (!contains(m_publicNames, last.c_str())) m_publicNames.Add(KyrStringW(last));
      NextToken();
    } else if (CurrentToken() == tkString) {
      CMAnalyzer::SetString((last + L"Comment").c_str(), TokenValue().m_Str.c_str());
      NextToken();
    } else {
      break;
    }
  } while (CurrentToken() == L',');
  for (const wchar_t* n : {L"ObjectDescription", L"SpecPartition", L"strPartDescription", L"OYPlane"})
    m_publicNames.Add(KyrStringW(n));
  if (!contains(m_publicNames, L"massa")) m_publicNames.Add(KyrStringW(L"massa"));
  CMAnalyzer::SetString(L"OYPlaneComment", L"OY Axis");
  SkipToCloseParen();
}

void CMNTAnalyzer::PfSetComments(ParserVal&) {
  do {
    NextToken();
    if (CurrentToken() != tkString) break;
    m_commentTexts.Add(TokenValue().m_Str);
    NextToken();
  } while (CurrentToken() == L',');
  NextToken();
}

void CMNTAnalyzer::PfClearParams(ParserVal&) {
  m_publicNames.RemoveAll();
  m_paramNames.RemoveAll();
  m_commentTexts.RemoveAll();
  m_addedText.Empty();
}

void CMNTAnalyzer::PfAddToExec(ParserVal&) {
  std::wstring added = m_addedText.IsEmpty() ? L"AddStart=1;" : m_addedText.c_str();
  do {
    NextToken();
    if (CurrentToken() != tkString) break;
    added += TokenValue().m_Str.c_str();
    NextToken();
  } while (CurrentToken() == L',');
  for (wchar_t& c : added)
    if (c == L'\'') c = L'"';
  m_addedText = KyrStringW(added);
  NextToken();
}

void CMNTAnalyzer::PfStoreVars(ParserVal&) { SkipToCloseParen(); }

void CMNTAnalyzer::PfReStoreVars(ParserVal&) {
  NextToken();
  NextToken();
}

void CMNTAnalyzer::PfCheckVars(ParserVal& out) {
  out.SetNumber(0);
  SkipToCloseParen();
}

void CMNTAnalyzer::PfIsFixedParam(ParserVal& out) {
  out.SetNumber(0);
  const KyrStringW action = CMAnalyzer::GetString(L"Action");
  NextToken();
  std::wstring name;
  if (CurrentToken() == tkName) {
    name = NameBuffer();
    if (m_pCurrentPart && !m_pCurrentPart->IsParamFree(name.c_str())) out.SetNumber(1);
  }
  double mode = 0;
  NextToken();
  if (CurrentToken() == L',') {
    NextToken();
    mode = ReadNumberArg(L"IsFixedParam", 2);
  }
  if (action != KyrStringW(L"OnChangeParameters") || mode != 0) {
    m_changedParam = KyrStringW(L"-1");
  } else if (out.m_Num == 1) {
    if (CMAnalyzer::GetValue(name.c_str()) == CMAnalyzer::GetValue((L"new." + name).c_str())) {
      out.SetNumber(0);
    } else {
      m_changedParam = m_changedParam.IsEmpty() ? KyrStringW(name) : KyrStringW(L"-1");
    }
  }
  SkipToCloseParen();
}

void CMNTAnalyzer::PfGetMenu(ParserVal& out) {
  m_menuCaptions.RemoveAll();
  m_menuValues.RemoveAll();
  NextToken();
  if (CurrentToken() != tkName) {
    out.SetNumber(0);
    SkipToCloseParen();
    return;
  }
  m_menuVariable = KyrStringW(NameBuffer());
  NextToken();
  while (CurrentToken() == L',') {
    NextToken();
    if (CurrentToken() != tkString) break;
    m_menuCaptions.Add(TokenValue().m_Str);
    NextToken();  // ,
    NextToken();
    ParserVal value;
    Condition(value);
    m_menuValues.Add(value);
  }
  if (GetGlobal(m_menuVariable.c_str()).IsUnknown() && m_menuValues.GetSize() > 0)
    DefineGlobal(m_menuVariable.c_str(), m_menuValues[0]);
  out.SetNumber(1);
  SkipToCloseParen();
}

void CMNTAnalyzer::PfChangeable(ParserVal&) {
  m_changeableNames.RemoveAll();
  do {
    NextToken();
    if (CurrentToken() != tkName) break;
    m_changeableNames.Add(KyrStringW(NameBuffer()));
    NextToken();
  } while (CurrentToken() == L',');
  SkipToCloseParen();
}

void CMNTAnalyzer::PfSubObject(ParserVal&) {
  NextToken();
  ParserVal description;
  Condition(description);
  NextToken();
  std::wstring countName;
  double count = 0;
  if (CurrentToken() == tkName) {
    countName = NameBuffer();
    ParserVal dropped;
    Condition(dropped);
  } else {
    count = ReadNumberArg(L"SubObject", 2);
  }
  const int k = ++m_subObjectCount;
  if (m_pCurrentPart) m_pCurrentPart->m_lFlags |= kStdKindHasSubObjects;
  const std::wstring object = L"sub" + std::to_wstring(k) + L"obj";
  KyrStringWArray members;
  std::wstring last;
  while (CurrentToken() == L',') {
    NextToken();
    if (CurrentToken() == tkName) {
      last = NameBuffer();
      members.Add(KyrStringW(last));
      NextToken();
    } else if (CurrentToken() == tkString) {
      CMAnalyzer::SetString((object + L"." + last + L"Comment").c_str(), TokenValue().m_Str.c_str());
      NextToken();
    } else {
      break;
    }
  }
  for (const wchar_t* n : {L"COMMON", L"strTheType", L"strTheName", L"strTheSubType", L"ObjectDescription"})
    members.Add(KyrStringW(n));
  m_publicNames.Add(KyrStringW(L"SubObjStart"));
  if (countName.empty()) {
    countName = L"sub" + std::to_wstring(k) + L"Count";
    CMAnalyzer::SetDouble(countName.c_str(), count);
  }
  m_publicNames.Add(KyrStringW(countName));
  m_publicNames.Add(KyrStringW(object));
  m_publicNames.Append(members);
  CMAnalyzer::SetString((object + L"ObjectDescription").c_str(),
                        description.m_ValType == KYRSTR ? description.m_Str.c_str() : L"");
  m_publicNames.Add(KyrStringW(L"SubObjEnd"));
  SkipToCloseParen();
}

void CMNTAnalyzer::PfAutoCalcPosition(ParserVal&) {
  NextToken();
  SkipToCloseParen();
  const auto f = m_userFunctions.find(std::wstring_view(L"OnMakeParameters"));
  if (f == m_userFunctions.end() || !EnterNesting()) return;
  const int64_t back = ReaderPos();
  const int32_t token = m_token;
  const ParserVal value = m_tokenValue;
  Seek(f->second);
  m_token = tkName;
  SkipTo(L'{');
  ExecuteBlock();
  Seek(back);
  m_token = token;
  m_tokenValue = value;
  m_pCurLexed = nullptr;
  LeaveNesting();
}
