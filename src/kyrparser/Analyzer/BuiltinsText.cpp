// Built-in functions on texts, messages and names: string, find, message boxes, name prefixes,
// variables by name and process-wide globals.
#include "BuiltinSupport.h"
#include "CMAnalyzer.h"
#include "ParserHost.h"
#include "kyrrt/KyrText.h"

namespace {
// The text form find searches in: a number as "%g", any other kind its text field.
std::wstring searchText(const ParserVal& v) {
  if (v.m_ValType == KYRNUM) return numberText(L"%g", v.m_Num);
  return v.m_Str.str();
}
}  // namespace

// string(x[, digits]): a number with up to 15 significant digits (0..15 when given), a text as it is.
void CMAnalyzer::BuiltinString(ParserVal& out) {
  out = ParserVal(L"");
  if (m_token == L')') return;
  ParserVal x;
  Condition(x);
  int digits = -1;
  if (m_token == L',') {
    NextToken();
    ParserVal d;
    Condition(d);
    const int n = kyrTrunc32(d.m_Num);
    digits = n < 0 ? 0 : n > 15 ? 15 : n;
  }
  if (x.m_ValType == KYRNUM) {
    KyrStringW format;
    if (digits >= 0) format.Format(L"%%.%dg", digits);
    else format = L"%.15g";
    out = ParserVal(KyrStringW(numberText(format.c_str(), x.m_Num)));
  } else if (x.m_ValType == KYRSTR) {
    out = x;
  }
}

// find(text, what[, from[, ignoreCase]]): the position of what at or after from, or -1.
void CMAnalyzer::BuiltinFind(ParserVal& out) {
  ParserVal s, sub, start, ignore;
  Condition(s);
  NextToken();
  Condition(sub);
  int64_t from = 0;
  bool ignoreCase = true;
  if (m_token == L',') {
    NextToken();
    Condition(start);
    from = kyrTrunc32(start.m_Num);
    if (m_token == L',') {
      NextToken();
      Condition(ignore);
      ignoreCase = kyrTrunc32(ignore.m_Num) != 0;
    }
  }
  std::wstring text = searchText(s), what = searchText(sub);
  if (ignoreCase) {
    text = kyrAsciiLower(text);
    what = kyrAsciiLower(what);
  }
  double position = -1;
  if (from >= 0 && size_t(from) <= text.size()) {
    const size_t at = text.find(what, size_t(from));
    if (at != std::wstring::npos) position = double(at);
  }
  out = ParserVal(position);
}

// ShowValue(label, value): "label - value" on the command line.
void CMAnalyzer::BuiltinShowValue(ParserVal&) {
  ParserVal label, v;
  Condition(label);
  NextToken();
  Condition(v);
  KyrStringW text;
  const wchar_t* l = label.m_Str.c_str();
  if (v.m_ValType == KYRSTR) text.Format(L"\n%s - %s", l, v.m_Str.c_str());
  else if (v.m_ValType == KYRNUM) text.Format(L"\n%s - %g", l, v.m_Num);
  else if (v.m_ValType == KYRVEC) text.Format(L"\n%s - X: %g, Y: %g, Z: %g", l, v.m_Vec.x, v.m_Vec.y, v.m_Vec.z);
  else if (v.m_ValType == KYRPNT) text.Format(L"\n%s - X: %g, Y: %g, Z: %g", l, v.m_Pnt.x, v.m_Pnt.y, v.m_Pnt.z);
  ReportError(text.c_str(), -1);
}

// MessageBox(text[, buttons[, icon]]): the number of the button pressed.
void CMAnalyzer::BuiltinMessageBox(ParserVal& out) {
  ParserVal text;
  Condition(text);
  unsigned style = 0;
  if (m_token == L',') {
    NextToken();
    style = unsigned(kyrTrunc32(ReadNumberArg(L"MessageBox", 1)));
    if (m_token == L',') {
      NextToken();
      style |= unsigned(kyrTrunc32(ReadNumberArg(L"MessageBox", 2)));
    }
  }
  const int button = kyrParserMessageBox(text.m_ValType == KYRSTR ? text.m_Str.c_str() : L"", style);
  out = ParserVal(double(button));
}

// paramByName(name): the variable stored under exactly that key, or unknown.
void CMAnalyzer::BuiltinParamByName(ParserVal& out) {
  ParserVal name;
  Condition(name);
  if (name.m_ValType == KYRSTR)
    if (const ParserVal* v = FindVariable(name.m_Str.c_str())) out = *v;
}

// setPrefix(text) prefixes the names assigned from now on; setPrefix(0) stops it.
void CMAnalyzer::BuiltinSetPrefix(ParserVal&) {
  ParserVal p;
  Condition(p);
  if (p.m_ValType == KYRSTR) m_namePrefix = p.m_Str;
  else if (p.m_ValType == KYRNUM && p.m_Num == 0) m_namePrefix.Empty();
}

// setGlobalParam(name, value): a process-wide global, named by a bare name or a text expression.
void CMAnalyzer::BuiltinSetGlobalParam(ParserVal&) {
  std::wstring name;
  bool bare = false;
  if (m_token == tkName) {
    // A bare name is taken as written; anything else is an expression giving the name.
    const std::wstring written(m_name);
    const int64_t after = ReaderPos();
    NextToken();
    if (m_token == L',') {
      name = written;
      bare = true;
    } else {
      Seek(after);
      m_token = tkName;
      written.copy(m_name, written.size());
      m_name[written.size()] = 0;
    }
  }
  if (!bare) {
    ParserVal n;
    Condition(n);
    if (n.m_ValType == KYRSTR) name = n.m_Str.str();
  }
  NextToken();
  ParserVal v;
  Condition(v);
  DefineGlobal(name.c_str(), v);
}
