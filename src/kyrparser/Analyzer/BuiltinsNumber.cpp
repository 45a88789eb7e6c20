// Built-in functions on numbers: angles in degrees, roots and logarithms, rounding, choices and
// application parameters.
#include <cerrno>
#include <cmath>
#include <cwchar>

#include "BuiltinSupport.h"
#include "CMAnalyzer.h"

namespace {
// The runtime's text-to-integer conversion: leading blanks, a sign, digits; saturates.
double textToInteger(const std::wstring& text) {
  errno = 0;
  const long long x = std::wcstoll(text.c_str(), nullptr, 10);
  return double(x);
}

// The least (or greatest) of two or more values, as values compare.
ParserVal extremum(CMAnalyzer& a, bool least) {
  ParserVal result, next;
  a.Condition(result);
  do {
    a.NextToken();
    a.Condition(next);
    if (least ? result > next : result < next) result = next;
  } while (a.CurrentToken() == L',');
  return result;
}
}  // namespace

// ---- trigonometry in degrees ----

double CMAnalyzer::BuiltinCos(double x) { return std::cos(x / kDegPerRad); }
double CMAnalyzer::BuiltinSin(double x) { return std::sin(x / kDegPerRad); }
double CMAnalyzer::BuiltinTg(double x) { return std::tan(x / kDegPerRad); }
double CMAnalyzer::BuiltinRtg(double x) { return std::tan(x); }
double CMAnalyzer::BuiltinDegToRad(double x) { return x / kDegPerRad; }
double CMAnalyzer::BuiltinRadToDeg(double x) { return x * kDegPerRad; }
double CMAnalyzer::BuiltinAtg(double x) { return std::atan(x) * kDegPerRad; }

// Up to 1e-5 beyond ±1 counts as ±1; further out is reported and gives 1.
double CMAnalyzer::BuiltinAcos(double x) {
  if (x >= -1 - 1e-5 && x <= -1) return 180;
  if (x >= 1 && x <= 1 + 1e-5) return 0;
  if (x > -1 && x < 1) return std::acos(x) * kDegPerRad;
  ReportError(L"\nАргумент на входе \"acos\" по модулю больше 1", -2);
  return 1;
}

double CMAnalyzer::BuiltinAsin(double x) {
  if (x >= -1 - 1e-5 && x <= -1) return -90;
  if (x >= 1 && x <= 1 + 1e-5) return 90;
  if (x > -1 && x < 1) return std::asin(x) * kDegPerRad;
  ReportError(L"\nАргумент на входе \"asin\" по модулю больше 1", -2);
  return 1;
}

// ---- hyperbolic functions: arguments in degrees, inverse results in degrees ----

double CMAnalyzer::BuiltinSinh(double x) {
  const double r = x / kDegPerRad;
  return (std::exp(r) - std::exp(-r)) / 2;
}

double CMAnalyzer::BuiltinCosh(double x) {
  const double r = x / kDegPerRad;
  return (std::exp(r) + std::exp(-r)) / 2;
}

double CMAnalyzer::BuiltinTanh(double x) {
  const double e = std::exp(2 * (x / kDegPerRad));
  return std::isinf(e) ? 1 : (e - 1) / (e + 1);
}

double CMAnalyzer::BuiltinAsinh(double x) { return std::log(x + std::sqrt(x * x + 1)) * kDegPerRad; }

double CMAnalyzer::BuiltinAcosh(double x) {
  if (x >= 1 - 1e-5 && x <= 1) return 0;
  if (x > 1) return std::log(x + std::sqrt(x * x - 1)) * kDegPerRad;
  ReportError(L"\nАргумент на входе \"acosh\" < 1", -2);
  return 1;
}

double CMAnalyzer::BuiltinAtanh(double x) {
  if (std::fabs(x) >= 1) {
    ReportError(L"\nАргумент на входе \"atanh\" по модулю >= 1", -2);
    return 1;
  }
  return std::log((1 + x) / (1 - x)) / 2 * kDegPerRad;
}

// ---- roots, powers and logarithms ----

double CMAnalyzer::BuiltinAbs(double x) { return std::fabs(x); }

// Up to 1e-5 below 0 counts as 0; further below is reported and the magnitude's root given.
double CMAnalyzer::BuiltinSqrt(double x) {
  if (x >= -1e-5 && x <= 0) return 0;
  if (x < 0) ReportError(L"\nАргумент на входе \"sqrt\" меньше 0", -2);
  return std::sqrt(std::fabs(x));
}

double CMAnalyzer::BuiltinExp(double x) { return std::exp(x); }
double CMAnalyzer::BuiltinExp10(double x) { return std::pow(10.0, x); }

double CMAnalyzer::BuiltinLn(double x) {
  if (x <= 0) {
    ReportError(L"\nАргумент на входе \"ln\" <= 0", -2);
    return 1;
  }
  return std::log(x);
}

double CMAnalyzer::BuiltinLog(double x) {
  if (x <= 0) {
    ReportError(L"\nАргумент на входе \"log\" <= 0", -2);
    return kyrUnknownVal;
  }
  return std::log10(x);
}

void CMAnalyzer::BuiltinPow(ParserVal& out) {
  const double a = ReadNumberArg(L"pow", 1);
  NextToken();
  const double b = ReadNumberArg(L"pow", 2);
  out = ParserVal(std::pow(a, b));
}

// ---- rounding and conversions ----

double CMAnalyzer::BuiltinFloor(double x) { return std::floor(x); }
double CMAnalyzer::BuiltinCeil(double x) { return std::ceil(x); }
double CMAnalyzer::BuiltinTrunc(double x) { return kyrTrunc32(x); }
double CMAnalyzer::BuiltinRound(double x) { return x > 0 ? kyrTrunc32(x + 0.5) : kyrTrunc32(x - 0.499999999999); }
double CMAnalyzer::BuiltinSign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// int and real take a number or a text; nothing else, or no argument, gives 1.
void CMAnalyzer::BuiltinInt(ParserVal& out) {
  out = ParserVal(1.0);
  if (m_token == L')') return;
  ParserVal x;
  Condition(x);
  if (x.m_ValType == KYRNUM) out = ParserVal(double(kyrTrunc64(x.m_Num)));
  else if (x.m_ValType == KYRSTR) out = ParserVal(textToInteger(x.m_Str.str()));
}

void CMAnalyzer::BuiltinReal(ParserVal& out) {
  out = ParserVal(1.0);
  if (m_token == L')') return;
  ParserVal x;
  Condition(x);
  if (x.m_ValType == KYRNUM) out = ParserVal(x.m_Num);
  else if (x.m_ValType == KYRSTR) out = ParserVal(textToReal(x.m_Str.str()));
}

// ---- choices ----

void CMAnalyzer::BuiltinMin(ParserVal& out) { out = extremum(*this, true); }
void CMAnalyzer::BuiltinMax(ParserVal& out) { out = extremum(*this, false); }

// iff(condition, a[, b]): a when the condition is a non-zero number, else b or unknown.
void CMAnalyzer::BuiltinIff(ParserVal& out) {
  ParserVal c, a, b;
  Condition(c);
  NextToken();
  Condition(a);
  const bool withElse = m_token == L',';
  if (withElse) {
    NextToken();
    Condition(b);
  }
  bool truth = false;
  if (c.m_ValType == KYRNUM) truth = kyrTrunc32(c.m_Num) != 0;
  else ReportError(L"\nНе скалярное выражение в операторе \"iff\"\n", -2);
  out = truth ? a : (withElse ? b : ParserVal());
}

// GetAppParameter(number[, default]): the application's parameter, or the default (1) when absent.
void CMAnalyzer::BuiltinGetAppParameter(ParserVal& out) {
  const int number = kyrTrunc32(ReadNumberArg(L"GetAppParameter", 1));
  ParserVal result(1.0);
  if (m_token == L',') {
    NextToken();
    Condition(result);
  }
  GetAppParameter(result, number);
  out = result;
}
