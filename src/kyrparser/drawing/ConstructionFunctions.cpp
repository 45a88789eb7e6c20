// The "as..." construction-point functions: arguments read from the script, a solver run, outputs
// assigned to the variables the call names, a failure reported once at the call.
#include <cmath>
#include <string>

#include "CDrawBuilder.h"
#include "ConstructionSolvers.h"

using namespace kyrdraw;

namespace {
constexpr double kToRadians = 57.29577951308232;

enum Fn {
  kLinesIntersect, kArcsIntersect, kArcLineIntersect, kHVTanget, kPointOfContact, kRemotePoint, kAxis, kEllPoint,
  kTanget, kIsoscelesTriangle, kRightTriangle, kArcHeigth, kTrmCos, kSmoothness, kASmoothing, kTASmoothing
};
const wchar_t* const kFunctions[] = {L"asLinesIntersect", L"asArcsIntersect", L"asArcLineIntersect", L"asHVTanget",
                                     L"asPointOfContact", L"asRemotePoint",   L"asAxis",             L"asEllPoint",
                                     L"asTanget",         L"asIsoscelesTriangle", L"asRightTriangle", L"asArcHeigth",
                                     L"asTrmCos",         L"asSmoothness",    L"asASmoothing",       L"asTASmoothing"};

// Reads the arguments of one call in order.
class ArgReader {
 public:
  explicit ArgReader(CMAnalyzer& a) : m_a(a) {}
  ParserVal value() {
    m_a.NextToken();
    ParserVal v;
    m_a.Condition(v);
    return v;
  }
  double number() { return value().m_Num; }
  int integer() {
    const double d = number();
    return std::isfinite(d) && std::fabs(d) < 2147483647.0 ? int(d) : 0;
  }
  double angle() { return number() / kToRadians; }
  KyGePoint3d point() { return value().m_Pnt; }
  KyGeVector3d vector() { return value().m_Vec; }
  // A bare variable name; anything else is read and gives no name.
  std::wstring output() {
    m_a.NextToken();
    if (m_a.CurrentToken() == tkName) {
      std::wstring name(m_a.NameBuffer());
      if (name.size() > 99) name.resize(99);
      m_a.NextToken();
      if (m_a.CurrentToken() == L',' || m_a.CurrentToken() == L')') return name;
    }
    ParserVal ignored;
    m_a.Condition(ignored);
    return {};
  }
  // A name, a plain number written in the call, or an expression (kind 0).
  int nameOrLiteral(std::wstring& name, int& literal) {
    m_a.NextToken();
    if (m_a.CurrentToken() == tkName) {
      name = m_a.NameBuffer();
      if (name.size() > 99) name.resize(99);
      m_a.NextToken();
      if (m_a.CurrentToken() == L',' || m_a.CurrentToken() == L')') return 1;
      name.clear();
      ParserVal ignored;
      m_a.Condition(ignored);
      return 0;
    }
    if (m_a.CurrentToken() == tkNumber) {
      const double d = m_a.TokenValue().m_Num;
      m_a.NextToken();
      if (m_a.CurrentToken() == L',' || m_a.CurrentToken() == L')') {
        literal = int(d);
        return 2;
      }
    }
    ParserVal ignored;
    m_a.Condition(ignored);
    return 0;
  }

 private:
  CMAnalyzer& m_a;
};
}  // namespace

void CDrawBuilder::CallConstructionFunction(ParserVal& out, const wchar_t* name) {
  out = ParserVal();
  int fn = -1;
  for (int i = 0; i < int(std::size(kFunctions)); ++i)
    if (name && lstrcmpiW(name, kFunctions[i]) == 0) fn = i;
  if (fn < 0) return;
  ArgReader r(*this);
  struct Output {
    std::wstring name;
    KyGePoint3d point;
    double number = 0;
    bool isNumber = false;
  };
  Output o[4];
  int outputs = 0;
  const auto outPoint = [&]() -> KyGePoint3d& {
    o[outputs].name = r.output();
    return o[outputs++].point;
  };
  const auto outNumber = [&]() -> double& {
    o[outputs].name = r.output();
    o[outputs].isNumber = true;
    return o[outputs++].number;
  };
  bool ok = true;
  SetSolverMessage(L"");
  switch (fn) {
    case kLinesIntersect: {
      const ParserVal first = r.value();
      if (first.m_ValType == KYRPNT) {
        const double a1 = r.angle();
        const KyGePoint3d p2 = r.point();
        const double a2 = r.angle();
        KyGePoint3d& x = outPoint();
        ok = asLinesIntersect(first.m_Pnt, a1 / 1, p2, a2, x);
      } else {
        const double f = r.number();
        const KyGePoint3d p2 = r.point();
        const double a2 = r.angle();
        KyGePoint3d& x = outPoint();
        ok = asLinesIntersectAxis(first.m_Num, f, p2, a2, x);
      }
      break;
    }
    case kArcsIntersect: {
      const double r1 = r.number();
      const KyGePoint3d c1 = r.point();
      const double r2 = r.number();
      const KyGePoint3d c2 = r.point();
      const int choice = r.integer();
      ok = asArcArcIntersect(r1, c1, r2, c2, choice, outPoint());
      break;
    }
    case kArcLineIntersect: {
      const double rr = r.number();
      const KyGePoint3d c = r.point();
      const ParserVal third = r.value();
      if (third.m_ValType == KYRPNT) {
        const double a = r.angle();
        const int choice = r.integer();
        ok = asArcLineIntersect(rr, c, third.m_Pnt, a, choice, outPoint());
      } else {
        const double f = r.number();
        const int choice = r.integer();
        ok = asArcLineIntersectAxis(rr, c, third.m_Num, f, choice, outPoint());
      }
      break;
    }
    case kHVTanget: {
      const double d = r.number();
      const KyGePoint3d p = r.point();
      const int q = r.integer();
      KyGePoint3d& a = outPoint();
      KyGePoint3d& b = outPoint();
      KyGePoint3d& c = outPoint();
      r.integer();
      ok = asHVTanget(d, p, q, a, b, c);
      break;
    }
    case kPointOfContact: {
      const double rr = r.number();
      const KyGePoint3d p = r.point();
      const double a = r.angle();
      KyGePoint3d& x = outPoint();
      ok = asPointOfContact(rr, p, a, r.integer(), x);
      break;
    }
    case kRemotePoint: {
      const KyGePoint3d p = r.point();
      const ParserVal second = r.value();
      const double d = r.number();
      KyGePoint3d& x = outPoint();
      ok = second.m_ValType == KYRPNT ? asRemotePointTo(p, second.m_Pnt, d, x)
                                      : asRemotePointAt(p, second.m_Num / kToRadians, d, x);
      break;
    }
    case kAxis: {
      const ParserVal first = r.value();
      if (first.m_ValType == KYRNUM) {
        const double c2 = r.number();
        KyGePoint3d& a = outPoint();
        KyGePoint3d& b = outPoint();
        double& angle = outNumber();
        ok = asAxisNumbers(first.m_Num, c2, r.integer(), a, b, angle);
      } else {
        const KyGePoint3d b0 = r.point();
        KyGePoint3d& a = outPoint();
        KyGePoint3d& b = outPoint();
        double& angle = outNumber();
        r.integer();
        ok = asAxisPoints(first.m_Pnt, b0, a, b, angle);
      }
      break;
    }
    case kEllPoint: {
      const KyGePoint3d c = r.point();
      const double ra = r.number(), rb = r.number();
      const double a = r.number() * 3.141592653589793 / 180, b = r.number() * 3.141592653589793 / 180;
      KyGePoint3d& x = outPoint();
      r.integer();
      ok = asEllPoint(c, ra, rb, a, b, x);
      break;
    }
    case kTanget: {
      const ParserVal first = r.value();
      if (first.m_ValType == KYRVEC) {
        const KyGeVector3d v2 = r.vector();
        const ParserVal third = r.value();
        if (third.m_ValType == KYRNUM) {
          const KyGePoint3d p = r.point();
          KyGePoint3d& a = outPoint();
          KyGePoint3d& b = outPoint();
          KyGePoint3d& c = outPoint();
          r.integer();
          ok = asTangetCorner(first.m_Vec, v2, third.m_Num, p, a, b, c);
        } else {
          const KyGePoint3d p2 = r.point();
          double& radius = outNumber();
          KyGePoint3d& b = outPoint();
          KyGePoint3d& c = outPoint();
          r.integer();
          ok = asTangetCornerThrough(first.m_Vec, v2, third.m_Pnt, p2, radius, b, c);
        }
      } else {
        const KyGePoint3d c2 = r.point();
        const double r1 = r.number(), r2 = r.number();
        KyGePoint3d& a = outPoint();
        KyGePoint3d& b = outPoint();
        ok = asTangetCircles(first.m_Pnt, c2, r1, r2, r.integer(), a, b);
      }
      break;
    }
    case kIsoscelesTriangle: {
      const ParserVal first = r.value();
      if (first.m_ValType == KYRNUM) {
        const double b = r.number(), w = r.number();
        const KyGePoint3d p = r.point();
        KyGePoint3d& a1 = outPoint();
        KyGePoint3d& a2 = outPoint();
        std::wstring third;
        int mode = 0;
        const int kind = r.nameOrLiteral(third, mode);
        if (kind == 1) {
          o[outputs].name = third;
          ++outputs;
          mode = 0;
        } else if (kind == 0) {
          mode = 0;
        }
        KyGePoint3d foot;
        ok = asIsoscelesTriangle(first.m_Num / kToRadians, mode == 0 ? b / kToRadians : b, w, p, mode, a1, a2, foot);
        if (kind == 1) o[2].point = foot;
      } else {
        const KyGePoint3d p2 = r.point();
        const double x = r.number();
        KyGePoint3d& apex = outPoint();
        const int mode = r.integer();
        ok = asIsoscelesApex(first.m_Pnt, p2, mode == 0 ? x : x / kToRadians, mode, apex);
      }
      break;
    }
    case kRightTriangle: {
      const ParserVal first = r.value();
      if (first.m_ValType == KYRPNT) {
        const double e = r.number(), a = r.angle(), c = r.number();
        const int axis = r.integer();
        KyGePoint3d& x = outPoint();
        r.integer();
        ok = asRightTriangleAxis(first.m_Pnt, e, a, c, axis, x);
      } else {
        const KyGePoint3d p1 = r.point(), p2 = r.point();
        KyGePoint3d& a = outPoint();
        std::wstring second;
        int mode = 0;
        if (r.nameOrLiteral(second, mode) == 1) {
          o[outputs].name = second;
          KyGePoint3d& b = o[outputs++].point;
          r.integer();
          ok = asRightTriangleTwo(first.m_Num, p1, p2, a, b);
        } else {
          ok = asRightTriangleOne(first.m_Num, p1, p2, mode, a);
        }
      }
      break;
    }
    case kArcHeigth: {
      const KyGePoint3d p1 = r.point(), p2 = r.point();
      const double h = r.number();
      KyGePoint3d& c = outPoint();
      KyGePoint3d& m = outPoint();
      KyGePoint3d& chord = outPoint();
      double& radius = outNumber();
      r.integer();
      ok = asArcHeigth(p1, p2, h, c, m, chord, radius);
      break;
    }
    case kTrmCos: {
      const double a = r.number(), b = r.number(), c = r.number();
      r.integer();
      double angle = 0;
      ok = asTrmCos(a, b, c, angle);
      out.SetNumber(angle);
      break;
    }
    case kSmoothness: {
      const KyGePoint3d p = r.point();
      const double a = r.number(), b = r.number();
      const ParserVal fourth = r.value();
      if (fourth.m_ValType == KYRNUM) {
        const ParserVal x = r.value();
        KyGePoint3d& o1 = outPoint();
        KyGePoint3d& o2 = outPoint();
        KyGePoint3d& o3 = outPoint();
        const int mode = r.integer();
        const double alpha = fourth.m_Num / kToRadians;
        ok = x.m_ValType == KYRNUM ? asSmoothnessNumber(p, a, b, alpha, x.m_Num, mode, o1, o2, o3)
                                   : asSmoothnessPoint(p, a, b, alpha, x.m_Pnt, mode, o1, o2, o3);
      } else {
        KyGePoint3d& o1 = outPoint();
        KyGePoint3d& o2 = outPoint();
        ok = asSmoothnessThrough(p, a, b, fourth.m_Pnt, r.integer(), o1, o2);
      }
      break;
    }
    case kASmoothing: {
      const KyGePoint3d c1 = r.point(), c2 = r.point();
      const double r1 = r.number(), f = r.number(), r2 = r.number();
      KyGePoint3d& o1 = outPoint();
      KyGePoint3d& o2 = outPoint();
      KyGePoint3d& o3 = outPoint();
      ok = asASmoothing(c1, c2, r1, f, r2, r.integer(), o1, o2, o3);
      break;
    }
    case kTASmoothing: {
      const KyGePoint3d p = r.point();
      const double rr = r.number(), f = r.number(), c = r.number();
      KyGePoint3d& o1 = outPoint();
      KyGePoint3d& o2 = outPoint();
      ok = asTASmoothing(p, rr, f, c, r.integer(), o1, o2);
      break;
    }
    default: break;
  }
  SkipToCloseParen();
  for (int i = 0; i < outputs; ++i) {
    if (o[i].name.empty()) continue;
    if (o[i].isNumber) SetValue(o[i].name.c_str(), ParserVal(o[i].number));
    else SetValue(o[i].name.c_str(), ParserVal(o[i].point));
  }
  if (!ok) ReportError(SolverMessage().c_str(), -2);
}
