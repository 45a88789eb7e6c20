// The interpreter object: variables, globals, running a text and reporting errors.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

#include "CMAnalyzer.h"
#include "ParserHost.h"
#include "kyrcore/kyrtrace.h"

bool gbNoGeometryAssign = false;

namespace {
int g_scriptFailure = 0;

// A report line built on the stack: loops may report on every turn, so a report allocates nothing.
// What does not fit is cut; a name is at most 201 characters, an excerpt 50.
class ReportLine {
 public:
  ReportLine() { m_text[0] = 0; }
  ReportLine& operator<<(std::wstring_view text) {
    const size_t n = std::min(text.size(), kCapacity - m_size);
    text.copy(m_text + m_size, n);
    m_size += n;
    m_text[m_size] = 0;
    return *this;
  }
  ReportLine& operator<<(int number) {
    wchar_t digits[16];
    size_t n = 0;
    for (unsigned k = number < 0 ? 0u - unsigned(number) : unsigned(number); n == 0 || k > 0; k /= 10)
      digits[sizeof(digits) / sizeof(*digits) - 1 - n++] = wchar_t(L'0' + k % 10);
    if (number < 0) *this << L"-";
    return *this << std::wstring_view(digits + sizeof(digits) / sizeof(*digits) - n, n);
  }
  const wchar_t* c_str() const { return m_text; }

 private:
  static constexpr size_t kCapacity = 320;
  wchar_t m_text[kCapacity + 1];
  size_t m_size = 0;
};

// Numeric and text globals shared by every interpreter of the module.
KyrWideMap<double>& globalConstants() {
  static KyrWideMap<double> s_map;
  return s_map;
}
KyrWideMap<std::wstring>& globalTexts() {
  static KyrWideMap<std::wstring> s_map;
  return s_map;
}

// The runtime's recognition of a whole text as a number.
bool textIsNumber(const wchar_t* text, double& number) {
  if (!text || !*text) return false;
  wchar_t* end = nullptr;
  number = std::wcstod(text, &end);
  while (end && std::iswspace(wint_t(*end))) ++end;
  return end && *end == 0 && end != text;
}
}  // namespace

void SetScriptFailure() { g_scriptFailure = 1; }
void ResetScriptFailure() { g_scriptFailure = 0; }
int GetScriptFailure() { return g_scriptFailure; }

CMAnalyzer::CMAnalyzer() {
  m_variables.reserve(257);
  InitVariables();
}

CMAnalyzer::~CMAnalyzer() {
  delete m_pOuterReader;
  delete m_pNestedReader;
}

void CMAnalyzer::InitVariables() {
  m_variables[L"oX"] = ParserVal(KyGeVector3d(1, 0, 0));
  m_variables[L"oY"] = ParserVal(KyGeVector3d(0, 1, 0));
  m_variables[L"oZ"] = ParserVal(KyGeVector3d(0, 0, 1));
  m_variables[L"UnknownVal"] = ParserVal();
  m_variables[L"UnknownValue"] = ParserVal();
  m_variables[L"mp"] = ParserVal(KyGePoint3d(0, 0, 0));
  m_variables[L"cp"] = ParserVal(KyGePoint3d(0, 0, 0));
}

void CMAnalyzer::UnknownName(ParserVal& out, const wchar_t* name) {
  ReportLine text;
  text << L"\nUnknown function or name - " << (name ? name : L"");
  ReportError(text.c_str(), m_pReader ? m_pReader->Tell() : -1);
  out = ParserVal();
}

void CMAnalyzer::ReportError(const wchar_t* message, int64_t position) {
  if (position == -2 && m_pReader) position = m_pReader->Tell();
  kyrParserPrint(message);
  if (position >= 0 && m_pReader) {
    const std::wstring_view text(m_pReader->Text());
    const std::wstring_view after = size_t(position) < text.size() ? text.substr(size_t(position), 50) : L"";
    ReportLine line;
    line << L"Position - " << int(position) << L"; Code After Pos - " << after << L";";
    kyrParserPrint(line.c_str());
  }
  if (m_pListener) m_pListener->OnError(message, int(position));
}

bool CMAnalyzer::GetAppParameter(ParserVal& value, int number) {
  KyrParamValue param;
  if (kyrParserHost().getParam(number, param) < 0) param.kind = KyrParamValue::kEmpty;
  return TakeAppParameter(value, number, param);
}

bool CMAnalyzer::TakeAppParameter(ParserVal& value, int number, const KyrParamValue& param) {
  if (param.kind == KyrParamValue::kEmpty) {
    KyrStringW text;
    text.Format(L"Parametr %d not found", number);
    ReportError(text.c_str(), -2);
    return false;
  }
  double parsed = 0;
  if (param.kind == KyrParamValue::kText && !textIsNumber(param.text.c_str(), parsed)) {
    value.SetString(param.text);
    return true;
  }
  value.SetNumber(param.kind == KyrParamValue::kText ? parsed : param.number);
  return true;
}

// ---- variables ----

void CMAnalyzer::SelectScriptObject(bool selective, const wchar_t* objectName) {
  m_bSelective = selective;
  m_selectedObject = objectName ? objectName : L"";
  m_bSuppress = false;
}

ParserVal CMAnalyzer::SetValue(const wchar_t* name, const ParserVal& value) {
  StoreValue(name, value);
  return value;
}

void CMAnalyzer::StoreValue(const wchar_t* name, const ParserVal& value) {
  if (!name) name = L"";
  if (value.m_ValType == KYROBJMARK) {
    if (!m_bSelective) return;
    if (value.m_Str == m_selectedObject) {
      m_bSuppress = false;
      m_namePrefix = KyrStringW(m_selectedObject.str() + L".");
    } else {
      m_bSuppress = true;
      m_namePrefix.Empty();
    }
    return;
  }
  if (m_bSuppress) return;

  // Without prefixes the key is the name itself: no text is built for it.
  const bool plain = !m_bSelective && m_namePrefix.IsEmpty() && m_keyPrefix.IsEmpty();
  std::wstring full;
  if (!plain && !m_bSelective) {
    full = m_namePrefix.str() + name;
  } else if (!plain) {
    full = name;
    const std::wstring prefix = m_namePrefix.str();
    if (!prefix.empty() && full.compare(0, prefix.size(), prefix) == 0) full.erase(0, prefix.size());
    full.erase(0, full.find_first_not_of(L'.') == std::wstring::npos ? full.size() : full.find_first_not_of(L'.'));
  }

  const int32_t kind = value.m_ValType;
  if (m_changeMask) {
    const bool record = (kind == KYRSTR && (m_changeMask & 0x10)) || (kind == KYRNUM && (m_changeMask & 4)) ||
                        (kind == KYRVEC && (m_changeMask & 2)) || (kind == KYRPNT && (m_changeMask & 1)) ||
                        kind == KYRPLANE;
    if (record) m_changeList.Add(plain ? KyrStringW(name) : KyrStringW(full));
  }
  if (gbNoGeometryAssign) {
    if (kind == KYRPNT || kind == KYRVEC || kind == KYRPLANE) return;
    if (m_changeMask == 0 && kind != KYRNUM && kind != KYRSTR) return;
  }
  if (kind == KYRSCRIPT || kind == KYRSCRIPTEX) {
    RunNested(value.m_Str.c_str());
    return;
  }
  if (plain) {
    const std::wstring_view key(name);
    if (const auto it = m_variables.find(key); it != m_variables.end()) it->second = value;
    else m_variables.emplace(std::wstring(key), value);
    return;
  }
  m_variables[m_keyPrefix.str() + full] = value;
}

void CMAnalyzer::SetDouble(const wchar_t* name, double number) { SetValue(name, ParserVal(number)); }
void CMAnalyzer::SetString(const wchar_t* name, const wchar_t* text) { SetValue(name, ParserVal(text ? text : L"")); }
void CMAnalyzer::SetVector(const wchar_t* name, const KyGeVector3d& vector) {
  if (!gbNoGeometryAssign) SetValue(name, ParserVal(vector));
}
void CMAnalyzer::SetPoint(const wchar_t* name, const KyGePoint3d& point) {
  if (!gbNoGeometryAssign) SetValue(name, ParserVal(point));
}

void CMAnalyzer::SetVariables(const NamedParserValArray& values) {
  for (const NamedParserVal& v : values) SetValue(v.m_Name.c_str(), v.m_Val);
}

void CMAnalyzer::CopyVariablesTo(CMAnalyzer& target) const {
  // A copy, since the target may be this interpreter.
  const KyrWideMap<ParserVal> variables = m_variables;
  for (const auto& [name, value] : variables) target.SetValue(name.c_str(), value);
}

const ParserVal* CMAnalyzer::FindVariable(std::wstring_view key) const {
  const auto it = m_variables.find(key);
  return it == m_variables.end() ? nullptr : &it->second;
}

ParserVal CMAnalyzer::GetValue(const wchar_t* name) const {
  const ParserVal* v = FindVariable(name ? name : L"");
  return v ? *v : ParserVal();
}

double CMAnalyzer::GetDouble(const wchar_t* name) const {
  const ParserVal* v = FindVariable(name ? name : L"");
  return v && v->m_ValType == KYRNUM ? v->m_Num : kyrUnknownVal;
}

KyrStringW CMAnalyzer::GetString(const wchar_t* name) const {
  const ParserVal* v = FindVariable(name ? name : L"");
  return v && v->m_ValType == KYRSTR ? v->m_Str : KyrStringW();
}

KyGePoint3d CMAnalyzer::GetPoint(const wchar_t* name) const {
  const ParserVal* v = FindVariable(name ? name : L"");
  return v && (v->m_ValType == KYRPNT || v->m_ValType == KYRPLANE) ? v->m_Pnt : KyGePoint3d(0, 0, 0);
}

KyGeVector3d CMAnalyzer::GetVector(const wchar_t* name) const {
  const ParserVal* v = FindVariable(name ? name : L"");
  return v && (v->m_ValType == KYRVEC || v->m_ValType == KYRPLANE) ? v->m_Vec : KyGeVector3d(1, 0, 0);
}

void CMAnalyzer::ResetVariables() {
  m_variables.clear();
  ++m_variableEpoch;  // what the kept names remember is gone
  InitVariables();
}

// ---- globals ----

void CMAnalyzer::DefineConstant(const wchar_t* name, double number) {
  globalConstants()[name ? name : L""] = number;
  ++s_globalsGeneration;
}

void CMAnalyzer::DefineStringConstant(const wchar_t* name, const wchar_t* text) {
  globalTexts()[name ? name : L""] = text ? text : L"";
  ++s_globalsGeneration;
}

void CMAnalyzer::DefineGlobal(const wchar_t* name, const ParserVal& value) {
  if (value.m_ValType == KYRSTR) DefineStringConstant(name, value.m_Str.c_str());
  else if (value.m_ValType == KYRNUM) DefineConstant(name, value.m_Num);
}

ParserVal CMAnalyzer::GetGlobal(const wchar_t* name) {
  if (globalConstants().empty() && globalTexts().empty()) return ParserVal();
  const std::wstring_view key(name ? name : L"");
  const auto c = globalConstants().find(key);
  if (c != globalConstants().end() && c->second != kyrUnknownVal) return ParserVal(c->second);
  const auto t = globalTexts().find(key);
  if (t != globalTexts().end()) return ParserVal(t->second.c_str());
  return ParserVal();
}

// ---- running ----

bool CMAnalyzer::NestingTooDeep() {
  AbortRun(L"Script nesting too deep");
  return false;
}

void CMAnalyzer::AbortRun(const wchar_t* message) {
  if (m_bAbort) return;
  ReportError(message, -2);
  SetScriptFailure();
  m_bAbort = true;
  m_token = tkEnd;
}

void CMAnalyzer::StatementLoop() {
  ParserVal value;
  while (m_pReader && m_pReader->InRange() && !m_bAbort) {
    if (m_nMode != 2 || m_token == tkEndOfStatement) NextToken();
    if (m_token == tkEndif || m_token == tkEndwhile) {
      kyrParserPrint(L"Unexpected Endif or EndWhile");
      NextToken();
    }
    if (m_token == tkEnd) break;
    Condition(value);
  }
}

bool CMAnalyzer::Run(const wchar_t* text) {
  ResetScriptFailure();
  if (!text) return false;
  const bool wasBusy = m_bBusy;
  // A run begun inside another ends that one too, but its frames still unwind through its text.
  if (m_pReader && m_pOuterReader) m_retiredReaders.emplace_back(m_pOuterReader);
  else delete m_pOuterReader;
  if (!m_pReader) m_retiredReaders.clear();
  m_pOuterReader = new CScriptReader(text);
  m_pReader = m_pOuterReader;
  m_bBusy = true;
  m_token = tkEndOfStatement;
  m_depth = 0;
  m_nestedRuns = 0;
  m_steps = 0;
  m_bAbort = false;
  bool ok = true;
  try {
    StatementLoop();
    ok = GetScriptFailure() == 0;
  } catch (...) {
    ReportError(L"Script execution exception", -2);
    KYR_TRACE_E(KYR_NO_CODE, L"Script execution exception");
    delete m_pOuterReader;
    m_pOuterReader = nullptr;
    m_pReader = nullptr;
    m_pCurLexed = nullptr;
    return false;
  }
  delete m_pOuterReader;
  m_pOuterReader = nullptr;
  m_pReader = nullptr;
  m_pCurLexed = nullptr;
  if (!wasBusy) m_bBusy = false;
  return ok;
}

bool CMAnalyzer::RunNested(const wchar_t* text) {
  ResetScriptFailure();
  if (!text || !*text) return false;
  if (!m_pReader) {
    // Not inside a run: this text is the whole run.
    m_depth = 0;
    m_steps = 0;
    m_bAbort = false;
  }
  if (m_nestedRuns >= 16 || m_depth >= kMaxDepth) {
    AbortRun(L"Script nesting too deep");
    return false;
  }
  const ParserVal savedValue = m_tokenValue;
  const int32_t savedToken = m_token;
  KyrLexed* const savedLexed = m_pCurLexed;
  CScriptReader* const savedNested = m_pNestedReader;
  const int savedDepth = m_depth;
  m_pNestedReader = new CScriptReader(text);
  m_pReader = m_pNestedReader;
  m_token = tkEndOfStatement;
  ++m_nestedRuns;
  bool ok = true;
  try {
    StatementLoop();
  } catch (...) {
    KYR_TRACE_E(KYR_NO_CODE, L"Script execution exception");
    ok = false;
  }
  --m_nestedRuns;
  m_depth = savedDepth;
  if (GetScriptFailure()) ok = false;
  delete m_pNestedReader;
  // A nested text run from inside a nested one returns to the one that called it.
  m_pNestedReader = savedNested;
  m_tokenValue = savedValue;
  m_token = m_bAbort ? tkEnd : savedToken;
  m_pReader = savedNested ? savedNested : m_pOuterReader;
  m_pCurLexed = m_pReader ? savedLexed : nullptr;
  return ok;
}
