// Built-in functions on points, lines and planes: middles, mirrors, perpendiculars, intersections
// and projections.
#include <cmath>

#include "CMAnalyzer.h"
#include "kygel/KyGeLinearEnt3d.h"
#include "kygel/KyGeMatrix3d.h"
#include "kygel/KyGePlane.h"

namespace {
bool finitePoint(const KyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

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
}  // namespace

void CMAnalyzer::BuiltinGetMiddle(ParserVal& out) {
  const KyGePoint3d p1 = ReadPointArg(L"getMiddle", 1);
  NextToken();
  const KyGePoint3d p2 = ReadPointArg(L"getMiddle", 2);
  out.SetPoint(p1 + (p2 - p1) * 0.5);
}

// getMirrorPnt(p1, p2, p): p mirrored in the line p1 p2; p itself when p1 and p2 coincide.
void CMAnalyzer::BuiltinGetMirrorPnt(ParserVal& out) {
  const KyGePoint3d p1 = ReadPointArg(L"getMirrorPnt", 1);
  NextToken();
  const KyGePoint3d p2 = ReadPointArg(L"getMirrorPnt", 2);
  NextToken();
  KyGePoint3d p = ReadPointArg(L"getMirrorPnt", 3);
  if (!p1.isEqualTo(p2)) p.transformBy(KyGeMatrix3d::mirroring(KyGeLine3d(p1, p2)));
  out = ParserVal(p);
}

// getPerpendicular(p1, p2, p3, foot): in the xy plane, the distance from p3 to the line p1 p2, its
// foot stored in the variable named; -1 when p1 and p2 coincide.
void CMAnalyzer::BuiltinGetPerpendicular(ParserVal& out) {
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
    return;
  }
  if (named) SetValue(name.c_str(), ParserVal(KyGePoint3d(p3.x - A * D / N, p3.y - B * D / N, 0)));
  out = ParserVal(std::fabs(D) / std::sqrt(N));
}

// getLinesIntersect(p1, d1, p2, d2): where the lines through p1 and p2, each along a vector or
// towards a point, meet; (0, 0, -1) when they do not.
void CMAnalyzer::BuiltinGetLinesIntersect(ParserVal& out) {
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
}

// signedLen(normal, p, origin): p's signed distance from the plane through origin; 0 without a normal.
void CMAnalyzer::BuiltinSignedLen(ParserVal& out) {
  const KyGeVector3d n = ReadVectorArg(L"signedLen", 1);
  NextToken();
  const KyGePoint3d p = ReadPointArg(L"signedLen", 2);
  NextToken();
  const KyGePoint3d o = ReadPointArg(L"signedLen", 3);
  out = ParserVal(n.isZeroLength() ? 0.0 : KyGePlane(o, n).signedDistanceTo(p));
}

bool CMAnalyzer::ReadProjection(const wchar_t* func, ParserVal& a, ParserVal& b, double& d) {
  Condition(a);
  NextToken();
  Condition(b);
  NextToken();
  d = ReadNumberArg(func, 3);
  const bool kinds = (a.m_ValType == KYRPNT || a.m_ValType == KYRPLANE) && b.m_ValType == KYRPLANE;
  return kinds && !b.m_Vec.isZeroLength() && finitePoint(a.m_Pnt) && finitePoint(b.m_Pnt);
}

// project(a, plane, d): a's point moved to distance d from the plane's axis, within the plane
// through it across that axis; its direction the axis, turned towards a's own. Unknown for other kinds.
void CMAnalyzer::BuiltinProject(ParserVal& out) {
  ParserVal a, b;
  double d = 0;
  if (!ReadProjection(L"project", a, b, d)) return;
  const KyGeVector3d n = b.m_Vec;
  // q: b's axis met by the plane through a's point across that axis.
  const double t = (a.m_Pnt - b.m_Pnt).dotProduct(n) / n.lengthSqrd();
  const KyGePoint3d q = b.m_Pnt + n * t;
  KyGeVector3d radial = a.m_Pnt - q;
  if (radial.isZeroLength()) radial = n.perpVector();
  radial.normalize();
  out = a;
  out.m_Pnt = q + radial * d;
  out.m_Vec = n.angleTo(a.m_Vec) - 1e-6 > 1.5707963267948966 ? -n : n;
}

// projectOnPlane(a, plane, d): a's point projected onto the plane moved d against its normal.
void CMAnalyzer::BuiltinProjectOnPlane(ParserVal& out) {
  ParserVal a, b;
  double d = 0;
  if (!ReadProjection(L"projectOnPlane", a, b, d)) return;
  const KyGeVector3d n = b.m_Vec;
  const KyGePlane plane(b.m_Pnt - n * d, n);
  out = a;
  out.m_Pnt = a.m_Pnt.orthoProject(plane);
  out.m_Vec = n;
}
