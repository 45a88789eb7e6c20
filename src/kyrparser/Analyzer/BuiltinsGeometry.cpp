// Built-in functions: geometric values, angles, distances and formatted texts.
#include <cmath>

#include "CMAnalyzer.h"
#include "FmtText.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePlane.h"
#include "ParserHost.h"
#include "kytyp/kyrTolerances.h"

namespace {
constexpr double kDegPerRad = 57.29577951308232;
constexpr double kScriptPi = 3.1415926535;
const KyGeVector3d kZAxis(0, 0, 1);

bool finitePoint(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Text or number argument of the formatted texts: numbers rounded to 0.001.
bool fmtArgument(const ParserVal& v, std::wstring& text) {
  if (v.m_ValType == KYRSTR) {
    text = v.m_Str.str();
    return true;
  }
  if (v.m_ValType == KYRNUM) {
    KyrStringW t;
    t.Format(L"%.15g", kyrRound001(v.m_Num));
    text = t.str();
    return true;
  }
  return false;
}

// A line through p and q (a point) or along q (a vector); false when none can be built.
bool lineOf(const KyGePoint3d& p, const ParserVal& q, KyGeLine3d& line) {
  KyGeVector3d direction;
  if (q.m_ValType == KYRPNT) direction = q.m_Pnt - p;
  else if (q.m_ValType == KYRVEC) direction = q.m_Vec;
  else return false;
  if (direction.isZeroLength() || !std::isfinite(direction.length())) return false;
  line.set(p, direction);
  return true;
}

std::wstring fixedDigits(double x, int precision) {
  const int digits = precision < 0 ? -precision : precision;
  KyrStringW format, text;
  format.Format(L"%%.%df", digits > 64 ? 64 : digits);
  text.Format(format.c_str(), x);
  std::wstring s = text.str();
  if (precision > 0 && s.find(L'.') != std::wstring::npos) {
    s.erase(s.find_last_not_of(L'0') + 1);
    if (!s.empty() && s.back() == L'.') s.pop_back();
  }
  return s;
}
}  // namespace

bool CMAnalyzer::CallGeometryBuiltin(ParserVal& out, int id) {
  switch (id) {
    case 15:
    case 16: {
      ParserVal v;
      Primary(v);
      if (v.m_ValType != KYRVEC) {
        ReportError(id == 15 ? L"\nАргумент на входе функции \"vecLen\" не является вектором"
                             : L"\nАргумент на входе функции \"VecUnit\" не является вектором",
                    -2);
        out = id == 15 ? ParserVal(1.0) : ParserVal(KyGeVector3d(1, 0, 0));
        return true;
      }
      out = id == 15 ? ParserVal(v.m_Vec.length()) : ParserVal(v.m_Vec.normal(KyGeContext::gTol));
      return true;
    }
    case 29:
    case 30: {
      const bool point = id == 29;
      const wchar_t* name = point ? L"Point" : L"Vector";
      KyGePoint3d p(0, 0, 0);
      KyGeVector3d v(1, 0, 0);
      if (m_token != L')') {
        ParserVal a;
        Condition(a);
        if (m_token == L',' && a.m_ValType == KYRNUM) {
          NextToken();
          const double y = ReadNumberArg(name, 2);
          NextToken();
          const double z = ReadNumberArg(name, 3);
          p.set(a.m_Num, y, z);
          v.set(a.m_Num, y, z);
        } else if (point && (a.m_ValType == KYRPNT || a.m_ValType == KYRPLANE)) {
          p = a.m_Pnt;
        } else if (point && a.m_ValType == KYRVEC) {
          p = KyGePoint3d(0, 0, 0) + a.m_Vec;
        } else if (!point && (a.m_ValType == KYRVEC || a.m_ValType == KYRPLANE)) {
          v = a.m_Vec;
        } else if (!point && a.m_ValType == KYRPNT) {
          v = a.m_Pnt.asVector();
        }
      }
      out = point ? ParserVal(p) : ParserVal(v);
      SkipToCloseParen();
      return true;
    }
    case 31: {
      out = ParserVal::Plane(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0));
      if (m_token != L')') {
        const KyGePoint3d p = ReadPointArg(L"Plane", 1);
        NextToken();
        const KyGeVector3d n = ReadVectorArg(L"Plane", 2);
        out = ParserVal::Plane(p, n);
      }
      SkipToCloseParen();
      return true;
    }
    case 32: {
      out = ParserVal::Cylinder(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0), 1);
      if (m_token != L')') {
        const KyGePoint3d p = ReadPointArg(L"Cylinder", 1);
        NextToken();
        const KyGeVector3d d = ReadVectorArg(L"Cylinder", 2);
        NextToken();
        const double r = ReadNumberArg(L"Cylinder", 1);
        out = ParserVal::Cylinder(p, d, r);
      }
      SkipToCloseParen();
      return true;
    }
    case 17:
    case 18: {
      const wchar_t* name = BuiltinName(id);
      const KyGeVector3d u = ReadVectorArg(name, 1);
      NextToken();
      const KyGeVector3d w = ReadVectorArg(name, 2);
      KyGeVector3d ref = kZAxis;
      if (id == 18 && m_token == L',') {
        NextToken();
        ref = ReadVectorArg(name, 3);
      }
      double a = u.angleTo(w, ref);
      if (id == 17) {
        if (a > kScriptPi) a = 2 * kScriptPi - a;
        a *= kDegPerRad;
      } else {
        a *= kDegPerRad;
        if (std::fabs(a - 360) <= 1e-5) a = 0;
      }
      out = ParserVal(a);
      SkipToCloseParen();
      return true;
    }
    case 19: {
      KyGeVector3d v = ReadVectorArg(L"rotateBy", 1);
      NextToken();
      const double angle = ReadNumberArg(L"rotateBy", 2);
      KyGeVector3d axis = kZAxis;
      if (m_token == L',') {
        NextToken();
        axis = ReadVectorArg(L"rotateBy", 3);
      }
      out = ParserVal(v.rotateBy(angle / kDegPerRad, axis));
      SkipToCloseParen();
      return true;
    }
    case 22:
      out = ParserVal(ReadVectorArg(L"getPerp", 0).perpVector());
      SkipToCloseParen();
      return true;
    case 37: {
      const KyGeVector3d u = ReadVectorArg(L"getLocalNormal", 1);
      NextToken();
      const KyGeVector3d w = ReadVectorArg(L"getLocalNormal", 2);
      out = ParserVal(u.crossProduct(w).normal(KyGeContext::gTol));
      SkipToCloseParen();
      return true;
    }
    case 33: {
      const KyGeVector3d u = ReadVectorArg(L"vecCodirect", 1);
      NextToken();
      const KyGeVector3d w = ReadVectorArg(L"vecCodirect", 2);
      out = ParserVal(u.isCodirectionalTo(w, gPvTol) ? 1.0 : 0.0);
      SkipToCloseParen();
      return true;
    }
    case 25: {
      double a = ReadNumberArg(L"normAngle", 0);
      if (a < 0) a += 180;
      if (a >= 180) a -= 180;
      out = ParserVal(a);
      SkipToCloseParen();
      return true;
    }
    case 24: {
      ParserVal x;
      Condition(x);
      KyGePoint3d p1(0, 0, 0), p2(0, 0, 0);
      if (x.m_ValType == KYRPNT) {
        p1 = x.m_Pnt;
        NextToken();
        ParserVal second;
        Condition(second);
        p2 = second.m_Pnt;
      } else if (x.m_ValType == KYRVEC) {
        p2 = KyGePoint3d(0, 0, 0) + x.m_Vec;
      } else if (x.m_ValType == KYRNUM) {
        p1 = KyGePoint3d(0, 0, 0) + KyGeVector3d(1, 0, 0).rotateBy(x.m_Num / kDegPerRad, kZAxis);
      }
      KyGeVector3d d;
      if (std::fabs(p1.y - p2.y) < 0.001) d = p1.x < p2.x ? p2 - p1 : p1 - p2;
      else d = p1.y < p2.y ? p2 - p1 : p1 - p2;
      out = ParserVal(KyGeVector3d(1, 0, 0).angleTo(d) * kDegPerRad);
      NextToken();  // the last token read stands for the closing parenthesis
      return true;
    }
    case 21: {
      const KyGePoint3d p1 = ReadPointArg(L"getMiddle", 1);
      NextToken();
      const KyGePoint3d p2 = ReadPointArg(L"getMiddle", 2);
      out = ParserVal(p1 + (p2 - p1) * 0.5);
      SkipToCloseParen();
      return true;
    }
    case 23: {
      const KyGePoint3d p1 = ReadPointArg(L"getMirrorPnt", 1);
      NextToken();
      const KyGePoint3d p2 = ReadPointArg(L"getMirrorPnt", 2);
      NextToken();
      KyGePoint3d p = ReadPointArg(L"getMirrorPnt", 3);
      if (!p1.isEqualTo(p2)) p.transformBy(KyGeMatrix3d::mirroring(KyGeLine3d(p1, p2)));
      out = ParserVal(p);
      SkipToCloseParen();
      return true;
    }
    case 20: {
      const KyGePoint3d p1 = ReadPointArg(L"getPerpendicular", 1);
      NextToken();
      const KyGePoint3d p2 = ReadPointArg(L"getPerpendicular", 2);
      NextToken();
      const KyGePoint3d p3 = ReadPointArg(L"getPerpendicular", 3);
      NextToken();
      const bool named = m_token == tkName;
      const std::wstring name = named ? std::wstring(m_name) : std::wstring();
      double A = p2.y - p1.y, B = p1.x - p2.x, C = -(p1.x * A + p1.y * B);
      if (std::fabs(A) <= 1e-4) A = 0;
      if (std::fabs(B) <= 1e-4) B = 0;
      if (std::fabs(C) <= 1e-4) C = 0;
      const double D = A * p3.x + B * p3.y + C, N = A * A + B * B;
      if (N < 1e-10) {
        out = ParserVal(-1.0);
      } else {
        if (named) SetValue(name.c_str(), ParserVal(KyGePoint3d(p3.x - A * D / N, p3.y - B * D / N, 0)));
        out = ParserVal(std::fabs(D) / std::sqrt(N));
      }
      SkipToCloseParen();
      return true;
    }
    case 26: {
      const KyGePoint3d p1 = ReadPointArg(L"getLinesIntersect", 1);
      NextToken();
      ParserVal d1;
      Condition(d1);
      NextToken();
      const KyGePoint3d p2 = ReadPointArg(L"getLinesIntersect", 3);
      NextToken();
      ParserVal d2;
      Condition(d2);
      if (d1.m_ValType != KYRPNT && d1.m_ValType != KYRVEC)
        ReportError(L"\n2 аргумент на входе функции \"getLinesIntersect\" не является ни точкой, ни вектором", -2);
      if (d2.m_ValType != KYRPNT && d2.m_ValType != KYRVEC)
        ReportError(L"\n4 аргумент на входе функции \"getLinesIntersect\" не является ни точкой, ни вектором", -2);
      KyGeLine3d l1, l2;
      KyGePoint3d at(0, 0, -1);
      if (!lineOf(p1, d1, l1) || !lineOf(p2, d2, l2) || !l1.intersectWith(l2, at, KyGeContext::gTol))
        at.set(0, 0, -1);
      out = ParserVal(at);
      SkipToCloseParen();
      return true;
    }
    case 34: {
      const KyGeVector3d n = ReadVectorArg(L"signedLen", 1);
      NextToken();
      const KyGePoint3d p = ReadPointArg(L"signedLen", 2);
      NextToken();
      const KyGePoint3d o = ReadPointArg(L"signedLen", 3);
      out = ParserVal(n.isZeroLength() ? 0.0 : KyGePlane(o, n).signedDistanceTo(p));
      SkipToCloseParen();
      return true;
    }
    case 35:
    case 36: {
      const wchar_t* name = BuiltinName(id);
      ParserVal a, b;
      Condition(a);
      NextToken();
      Condition(b);
      NextToken();
      const double d = ReadNumberArg(name, 3);
      out = ParserVal();
      const bool kinds = (a.m_ValType == KYRPNT || a.m_ValType == KYRPLANE) && b.m_ValType == KYRPLANE;
      const KyGeVector3d n = b.m_Vec;
      if (kinds && !n.isZeroLength() && finitePoint(a.m_Pnt) && finitePoint(b.m_Pnt)) {
        ParserVal r = a;
        if (id == 35) {
          // q: b's axis met by the plane through a's point across that axis.
          const double t = (a.m_Pnt - b.m_Pnt).dotProduct(n) / n.lengthSqrd();
          const KyGePoint3d q = b.m_Pnt + n * t;
          KyGeVector3d radial = a.m_Pnt - q;
          if (radial.isZeroLength()) radial = n.perpVector();
          radial.normalize();
          r.m_Pnt = q + radial * d;
          r.m_Vec = n.angleTo(a.m_Vec) - 1e-6 > 1.5707963267948966 ? -n : n;
        } else {
          const KyGePlane plane(b.m_Pnt - n * d, n);
          r.m_Pnt = a.m_Pnt.orthoProject(plane);
          r.m_Vec = n;
        }
        out = r;
      }
      SkipToCloseParen();
      return true;
    }
    default:
      return false;
  }
}

bool CMAnalyzer::CallFormatBuiltin(ParserVal& out, int id) {
  if (id < 44 || id > 48) return false;
  std::wstring a, b;
  if (id == 48) {
    ParserVal x;
    Condition(x);
    NextToken();
    const int mode = kyrTrunc32(ReadNumberArg(L"FmtDigit", 2));
    int precision = 3;
    if (m_token == L',') {
      NextToken();
      precision = kyrTrunc32(ReadNumberArg(L"FmtDigit", 3));
    }
    double number = x.m_Num;
    if (x.m_ValType == KYRSTR) {
      std::wstring s = x.m_Str.str();
      for (wchar_t& c : s)
        if (c == L',') c = L'.';
      number = std::wcstod(s.c_str(), nullptr);
    }
    if (!std::isfinite(number)) number = 0;
    std::wstring text = fixedDigits(number, precision);
    std::wstring result;
    const std::wstring separator = mode == 2 ? kyrParserHost().decimalSeparator().str().substr(0, 4) : L"";
    for (wchar_t c : text) {
      if (mode == 1 && c == L'.') result += L',';
      else if (mode == 2 && (c == L'.' || c == L',')) result += separator;
      else if (mode != 1 && mode != 2 && c == L',') result += L'.';
      else result += c;
    }
    out = ParserVal(KyrStringW(result));
    SkipToCloseParen();
    return true;
  }
  CKyFmtText fmt;
  ParserVal v;
  if (id == 44) {
    while (m_token != L')' && m_token != tkEnd && !m_bAbort) {
      Condition(v);
      if (fmtArgument(v, a)) fmt.AddText(a);
      if (m_token != L',') break;
      NextToken();
    }
  } else if (id == 45 || id == 46) {
    Condition(v);
    if (fmtArgument(v, a)) id == 45 ? fmt.AddSubscript(a) : fmt.AddSuperscript(a);
  } else {
    ParserVal n, d, f;
    Condition(n);
    NextToken();
    Condition(d);
    NextToken();
    Condition(f);
    fmtArgument(n, a);
    fmtArgument(d, b);
    fmt.AddFraction(a, b, f.m_Num != 0);
  }
  out = ParserVal(KyrStringW(fmt.GetText()));
  SkipToCloseParen();
  return true;
}
