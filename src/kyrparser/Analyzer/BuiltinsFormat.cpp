// Built-in functions that compose annotation texts: plain runs, subscripts, superscripts,
// fractions, and numbers with a chosen decimal separator.
#include <cmath>

#include "BuiltinSupport.h"
#include "CMAnalyzer.h"
#include "FmtText.h"
#include "ParserHost.h"

namespace {
// Text or number argument of the formatted texts: numbers rounded to 0.001.
bool fmtArgument(const ParserVal& v, std::wstring& text) {
  if (v.m_ValType == KYRSTR) {
    text = v.m_Str.str();
    return true;
  }
  if (v.m_ValType == KYRNUM) {
    text = numberText(L"%.15g", kyrRound001(v.m_Num));
    return true;
  }
  return false;
}

// x with |precision| decimals; a positive precision drops trailing zeros (and a bare point).
std::wstring fixedDigits(double x, int precision) {
  const int digits = precision < 0 ? -precision : precision;
  KyrStringW format;
  format.Format(L"%%.%df", digits > 64 ? 64 : digits);
  std::wstring s = numberText(format.c_str(), x);
  if (precision > 0 && s.find(L'.') != std::wstring::npos) {
    s.erase(s.find_last_not_of(L'0') + 1);
    if (!s.empty() && s.back() == L'.') s.pop_back();
  }
  return s;
}

// The decimal separator of a number text: mode 1 a comma, mode 2 the system's, otherwise a point.
std::wstring withSeparator(const std::wstring& text, int mode) {
  const std::wstring separator = mode == 2 ? kyrParserHost().decimalSeparator().str().substr(0, 4) : L"";
  std::wstring result;
  for (wchar_t c : text) {
    if (mode == 1 && c == L'.') result += L',';
    else if (mode == 2 && (c == L'.' || c == L',')) result += separator;
    else if (mode != 1 && mode != 2 && c == L',') result += L'.';
    else result += c;
  }
  return result;
}

// A text of one argument added by add (as a subscript or a superscript).
ParserVal composeOne(CMAnalyzer& a, void (CKyFmtText::*add)(const std::wstring&)) {
  CKyFmtText fmt;
  ParserVal v;
  std::wstring text;
  a.Condition(v);
  if (fmtArgument(v, text)) (fmt.*add)(text);
  return ParserVal(KyrStringW(fmt.GetText()));
}
}  // namespace

// FmtText(a, b, ...): the texts and numbers one after another; other kinds add nothing.
void CMAnalyzer::BuiltinFmtText(ParserVal& out) {
  CKyFmtText fmt;
  ParserVal v;
  std::wstring a;
  while (m_token != L')' && m_token != tkEnd && !m_bAbort) {
    Condition(v);
    if (fmtArgument(v, a)) fmt.AddText(a);
    if (m_token != L',') break;
    NextToken();
  }
  out = ParserVal(KyrStringW(fmt.GetText()));
}

void CMAnalyzer::BuiltinFmtSub(ParserVal& out) { out = composeOne(*this, &CKyFmtText::AddSubscript); }
void CMAnalyzer::BuiltinFmtSuper(ParserVal& out) { out = composeOne(*this, &CKyFmtText::AddSuperscript); }

// FmtDiv(numerator, denominator, flag): a fraction, its style chosen by a non-zero flag.
void CMAnalyzer::BuiltinFmtDiv(ParserVal& out) {
  CKyFmtText fmt;
  ParserVal n, d, f;
  Condition(n);
  NextToken();
  Condition(d);
  NextToken();
  Condition(f);
  std::wstring a, b;
  fmtArgument(n, a);
  fmtArgument(d, b);
  fmt.AddFraction(a, b, f.m_Num != 0);
  out = ParserVal(KyrStringW(fmt.GetText()));
}

// FmtDigit(x, mode[, precision]): x (a number or a number text) fixed to precision decimals (3).
void CMAnalyzer::BuiltinFmtDigit(ParserVal& out) {
  ParserVal x;
  Condition(x);
  NextToken();
  const int mode = kyrTrunc32(ReadNumberArg(L"FmtDigit", 2));
  int precision = 3;
  if (m_token == L',') {
    NextToken();
    precision = kyrTrunc32(ReadNumberArg(L"FmtDigit", 3));
  }
  double number = x.m_ValType == KYRSTR ? textToReal(x.m_Str.str()) : x.m_Num;
  if (!std::isfinite(number)) number = 0;
  out = ParserVal(KyrStringW(withSeparator(fixedDigits(number, precision), mode)));
}
