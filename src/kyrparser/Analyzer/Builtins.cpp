// Built-in functions: argument conventions, numbers, text, dialogs and globals.
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "CMAnalyzer.h"
#include "ParserHost.h"

namespace {
constexpr double kDegPerRad = 57.29577951308232;

bool isPrimaryStyle(int id) {
  return (id >= 0 && id <= 2) || (id >= 4 && id <= 11) || id == 15 || id == 16 || (id >= 50 && id <= 57) ||
         id == 62 || id == 63;
}

// The table name under which an alias reports.
int reportingId(int id) {
  switch (id) {
    case 50: return 2;
    case 51: return 10;
    case 62: return 5;
    case 63: return 4;
    default: return id;
  }
}

std::wstring numberText(const wchar_t* format, double x) {
  KyrStringW text;
  text.Format(format, x);
  return text.str();
}

// The runtime's text-to-number conversion that takes the point and the comma alike.
double textToReal(const std::wstring& text) {
  std::wstring s = text;
  for (wchar_t& c : s)
    if (c == L',') c = L'.';
  const double x = std::wcstod(s.c_str(), nullptr);
  return std::isfinite(x) ? x : 0;
}

// The runtime's text-to-integer conversion: leading blanks, a sign, digits; saturates.
double textToInteger(const std::wstring& text) {
  errno = 0;
  const long long x = std::wcstoll(text.c_str(), nullptr, 10);
  return double(x);
}

std::wstring lower(std::wstring s) {
  for (wchar_t& c : s) c = wchar_t(std::towlower(wint_t(c)));
  return s;
}

// The text form find searches in: a number as "%g", any other kind its text field.
std::wstring searchText(const ParserVal& v) {
  if (v.m_ValType == KYRNUM) return numberText(L"%g", v.m_Num);
  return v.m_Str.str();
}
}  // namespace

// ---- argument conventions ----

void CMAnalyzer::ReportArgError(const wchar_t* func, int n, const wchar_t* suffix) {
  KyrStringW text;
  if (n > 0) text.Format(L"\n%d аргумент на входе функции \"%s\"%s", n, func, suffix);
  else text.Format(L"\n Аргумент на входе функции \"%s\"%s", func, suffix);
  ReportError(text.c_str(), -2);
}

double CMAnalyzer::ReadNumberArg(const wchar_t* func, int n) {
  ParserVal v;
  Condition(v);
  if (v.m_ValType != KYRNUM) {
    ReportArgError(func, n, L" не является числом");
    return 1;
  }
  if (!std::isfinite(v.m_Num)) {
    ReportArgError(func, n, L" не инициализированное число (NaN)\n");
    return 1;
  }
  return v.m_Num;
}

KyGePoint3d CMAnalyzer::ReadPointArg(const wchar_t* func, int n) {
  ParserVal v;
  Condition(v);
  if (v.m_ValType != KYRPNT && v.m_ValType != KYRPLANE) {
    ReportArgError(func, n, L" не является точкой");
    return {1, 0, 0};
  }
  if (!std::isfinite(v.m_Pnt.x) || !std::isfinite(v.m_Pnt.y) || !std::isfinite(v.m_Pnt.z)) {
    ReportArgError(func, n, L" содержит не инициализированное число (NaN)\n");
    return {1, 0, 0};
  }
  return v.m_Pnt;
}

KyGeVector3d CMAnalyzer::ReadVectorArg(const wchar_t* func, int n) {
  ParserVal v;
  Condition(v);
  if (v.m_ValType != KYRVEC) {
    ReportArgError(func, n, L" не является вектором");
    return {1, 0, 0};
  }
  if (!std::isfinite(v.m_Vec.x) || !std::isfinite(v.m_Vec.y) || !std::isfinite(v.m_Vec.z)) {
    ReportArgError(func, n, L" содержит не инициализированное число (NaN)\n");
    return {1, 0, 0};
  }
  return v.m_Vec;
}

KyrStringW CMAnalyzer::ReadTextArg(const wchar_t* func, int n) {
  ParserVal v;
  Condition(v);
  if (v.m_ValType == KYRSTR) return v.m_Str;
  ReportArgError(func, n, L" не является строкой");
  if (v.m_ValType == KYRNUM) return KyrStringW(numberText(L"%.15g", v.m_Num));
  return KyrStringW();
}

void CMAnalyzer::SkipToCloseParenOnly() {
  while (m_token != L')' && m_token != tkEnd) {
    const int64_t before = ReaderPos();
    NextToken();
    if (ReaderPos() == before && m_token != L')' && m_token != tkEnd) {
      wchar_t c;
      if (m_pReader) m_pReader->Read(c);
      ReportError(L"Unknown error", -2);
      SetScriptFailure();
      return;
    }
  }
}

void CMAnalyzer::SkipToCloseParen() {
  SkipToCloseParenOnly();
  NextToken();
}

// ---- dispatch ----

void CMAnalyzer::CallBuiltin(ParserVal& out, int id) {
  out.Reset();
  if (isPrimaryStyle(id)) {
    if (id == 15 || id == 16) {
      CallGeometryBuiltin(out, id);
      return;
    }
    ParserVal arg;
    Primary(arg);
    if (arg.m_ValType != KYRNUM) {
      ReportError(id >= 52 && id <= 57 ? L"\nНескалярное значение входного параметра функции "
                                       : L"\nНе скалярное значение входного параметра функции ",
                  -2);
      ReportError(BuiltinName(reportingId(id)), -1);
      out = ParserVal(1.0);
      return;
    }
    const double x = arg.m_Num;
    const double r = x / kDegPerRad;
    double result = 1;
    switch (id) {
      case 0: result = std::cos(r); break;
      case 1: result = std::sin(r); break;
      case 2: case 50: result = std::tan(r); break;
      case 4: case 63: result = x / kDegPerRad; break;
      case 5: case 62: result = x * kDegPerRad; break;
      case 6: result = std::fabs(x); break;
      case 7: result = std::tan(x); break;
      case 8:
      case 9: {
        const bool acos = id == 8;
        if (x >= -1 - 1e-5 && x <= -1) result = acos ? 180 : -90;
        else if (x >= 1 && x <= 1 + 1e-5) result = acos ? 0 : 90;
        else if (x > -1 && x < 1) result = (acos ? std::acos(x) : std::asin(x)) * kDegPerRad;
        else ReportError(acos ? L"\nАргумент на входе \"acos\" по модулю больше 1" : L"\nАргумент на входе \"asin\" по модулю больше 1", -2);
        break;
      }
      case 10: case 51: result = std::atan(x) * kDegPerRad; break;
      case 11:
        if (x >= -1e-5 && x <= 0) {
          result = 0;
          break;
        }
        if (x < 0) ReportError(L"\nАргумент на входе \"sqrt\" меньше 0", -2);
        result = std::sqrt(std::fabs(x));
        break;
      case 52: result = (std::exp(r) - std::exp(-r)) / 2; break;
      case 53: result = (std::exp(r) + std::exp(-r)) / 2; break;
      case 54: {
        const double e = std::exp(2 * r);
        result = std::isinf(e) ? 1 : (e - 1) / (e + 1);
        break;
      }
      case 55: result = std::log(x + std::sqrt(x * x + 1)) * kDegPerRad; break;
      case 56:
        if (x >= 1 - 1e-5 && x <= 1) result = 0;
        else if (x > 1) result = std::log(x + std::sqrt(x * x - 1)) * kDegPerRad;
        else ReportError(L"\nАргумент на входе \"acosh\" < 1", -2);
        break;
      case 57:
        if (std::fabs(x) >= 1) ReportError(L"\nАргумент на входе \"atanh\" по модулю >= 1", -2);
        else result = std::log((1 + x) / (1 - x)) / 2 * kDegPerRad;
        break;
      default: break;
    }
    out = ParserVal(result);
    return;
  }
  // List style: the opening parenthesis is current; read past it.
  NextToken();
  if (CallNumericBuiltin(out, id) || CallTextBuiltin(out, id) || CallGeometryBuiltin(out, id) ||
      CallFormatBuiltin(out, id))
    return;
  SkipToCloseParen();
}

bool CMAnalyzer::CallNumericBuiltin(ParserVal& out, int id) {
  const wchar_t* name = BuiltinName(id);
  switch (id) {
    case 58: case 59: case 60: case 43: case 64: case 65: case 66: case 67: case 68: {
      const double x = ReadNumberArg(name, 1);
      double result = 1;
      switch (id) {
        case 58: result = std::exp(x); break;
        case 59: result = std::pow(10.0, x); break;
        case 60:
          if (x <= 0) ReportError(L"\nАргумент на входе \"ln\" <= 0", -2);
          else result = std::log(x);
          break;
        case 43:
          if (x <= 0) {
            ReportError(L"\nАргумент на входе \"log\" <= 0", -2);
            result = kyrUnknownVal;
          } else {
            result = std::log10(x);
          }
          break;
        case 64: result = std::floor(x); break;
        case 65: result = std::ceil(x); break;
        case 66: result = kyrTrunc32(x); break;
        case 67: result = x > 0 ? kyrTrunc32(x + 0.5) : kyrTrunc32(x - 0.499999999999); break;
        default: result = x > 0 ? 1 : x < 0 ? -1 : 0; break;
      }
      out = ParserVal(result);
      SkipToCloseParen();
      return true;
    }
    case 61: {
      const double a = ReadNumberArg(name, 1);
      NextToken();
      const double b = ReadNumberArg(name, 2);
      out = ParserVal(std::pow(a, b));
      SkipToCloseParen();
      return true;
    }
    case 3:
    case 41: {
      out = ParserVal(1.0);
      if (m_token != L')') {
        ParserVal x;
        Condition(x);
        if (x.m_ValType == KYRNUM) out = ParserVal(id == 3 ? double(kyrTrunc64(x.m_Num)) : x.m_Num);
        else if (x.m_ValType == KYRSTR) out = ParserVal(id == 3 ? textToInteger(x.m_Str.str()) : textToReal(x.m_Str.str()));
      }
      SkipToCloseParen();
      return true;
    }
    case 12:
    case 13: {
      ParserVal result, next;
      Condition(result);
      do {
        NextToken();
        Condition(next);
        if (id == 12 ? result > next : result < next) result = next;
      } while (m_token == L',');
      out = result;
      SkipToCloseParen();
      return true;
    }
    case 14: {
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
      SkipToCloseParen();
      return true;
    }
    case 69: {
      const int number = kyrTrunc32(ReadNumberArg(name, 1));
      ParserVal result(1.0);
      if (m_token == L',') {
        NextToken();
        Condition(result);
      }
      GetAppParameter(result, number);
      out = result;
      SkipToCloseParen();
      return true;
    }
    default:
      return false;
  }
}

bool CMAnalyzer::CallTextBuiltin(ParserVal& out, int id) {
  switch (id) {
    case 42: {
      out = ParserVal(L"");
      if (m_token != L')') {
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
      SkipToCloseParen();
      return true;
    }
    case 49: {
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
        text = lower(text);
        what = lower(what);
      }
      double position = -1;
      if (from >= 0 && size_t(from) <= text.size()) {
        const size_t at = text.find(what, size_t(from));
        if (at != std::wstring::npos) position = double(at);
      }
      out = ParserVal(position);
      SkipToCloseParen();
      return true;
    }
    case 27: {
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
      out = ParserVal();
      SkipToCloseParen();
      return true;
    }
    case 28: {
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
      SkipToCloseParen();
      return true;
    }
    case 38: {
      ParserVal name;
      Condition(name);
      out = ParserVal();
      if (name.m_ValType == KYRSTR)
        if (const ParserVal* v = FindVariable(name.m_Str.c_str())) out = *v;
      SkipToCloseParen();
      return true;
    }
    case 39: {
      ParserVal p;
      Condition(p);
      if (p.m_ValType == KYRSTR) m_namePrefix = p.m_Str;
      else if (p.m_ValType == KYRNUM && p.m_Num == 0) m_namePrefix.Empty();
      out = ParserVal();
      SkipToCloseParen();
      return true;
    }
    case 40: {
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
      out = ParserVal();
      SkipToCloseParen();
      return true;
    }
    default:
      return false;
  }
}
