// Built-in functions that make geometric values and work on vectors and angles.
#include <cmath>

#include "BuiltinSupport.h"
#include "CMAnalyzer.h"
#include "kytyp/kyrTolerances.h"

namespace {
// The script's own value of pi, short of the true one: angles just over it fold back.
constexpr double kScriptPi = 3.1415926535;
const KyGeVector3d kZAxis(0, 0, 1);
}  // namespace

// ---- values ----

void CMAnalyzer::BuiltinVecLen(ParserVal& out) {
  Scratch scratch(*this);
  ParserVal& v = *scratch;
  Primary(v);
  if (v.m_ValType != KYRVEC) {
    ReportError(L"\nАргумент на входе функции \"vecLen\" не является вектором", -2);
    out = ParserVal(1.0);
    return;
  }
  out.SetNumber(v.m_Vec.length());
}

void CMAnalyzer::BuiltinVecUnit(ParserVal& out) {
  ParserVal v;
  Primary(v);
  if (v.m_ValType != KYRVEC) {
    ReportError(L"\nАргумент на входе функции \"VecUnit\" не является вектором", -2);
    out = ParserVal(KyGeVector3d(1, 0, 0));
    return;
  }
  out = ParserVal(v.m_Vec.normal(KyGeContext::gTol));
}

bool CMAnalyzer::ReadCoordinates(const wchar_t* func, ParserVal& first, KyGeVector3d& xyz) {
  if (m_token == L')') return false;
  Condition(first);
  if (m_token != L',' || first.m_ValType != KYRNUM) return false;
  NextToken();
  const double y = ReadNumberArg(func, 2);
  NextToken();
  const double z = ReadNumberArg(func, 3);
  xyz.set(first.m_Num, y, z);
  return true;
}

// Point(), Point(x, y, z), Point(point or plane), Point(vector from the origin).
// out comes unknown from the call: setting the point alone makes it the point value.
void CMAnalyzer::BuiltinPoint(ParserVal& out) {
  out.SetPoint(KyGePoint3d(0, 0, 0));
  Scratch scratch(*this);
  ParserVal& a = *scratch;
  a.Reset();
  KyGeVector3d xyz;
  if (ReadCoordinates(L"Point", a, xyz)) out.SetPoint(KyGePoint3d(xyz.x, xyz.y, xyz.z));
  else if (a.m_ValType == KYRPNT || a.m_ValType == KYRPLANE) out.SetPoint(a.m_Pnt);
  else if (a.m_ValType == KYRVEC) out.SetPoint(KyGePoint3d(0, 0, 0) + a.m_Vec);
}

// Vector() is the x axis; Vector(x, y, z), Vector(vector or plane normal), Vector(point from the origin).
void CMAnalyzer::BuiltinVector(ParserVal& out) {
  out = ParserVal(KyGeVector3d(1, 0, 0));
  ParserVal a;
  KyGeVector3d xyz;
  if (ReadCoordinates(L"Vector", a, xyz)) out = ParserVal(xyz);
  else if (a.m_ValType == KYRVEC || a.m_ValType == KYRPLANE) out = ParserVal(a.m_Vec);
  else if (a.m_ValType == KYRPNT) out = ParserVal(a.m_Pnt.asVector());
}

// Plane() is the plane through the origin across the x axis.
void CMAnalyzer::BuiltinPlane(ParserVal& out) {
  out = ParserVal::Plane(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0));
  if (m_token == L')') return;
  const KyGePoint3d p = ReadPointArg(L"Plane", 1);
  NextToken();
  const KyGeVector3d n = ReadVectorArg(L"Plane", 2);
  out = ParserVal::Plane(p, n);
}

// Cylinder() has radius 1 about the x axis through the origin.
void CMAnalyzer::BuiltinCylinder(ParserVal& out) {
  out = ParserVal::Cylinder(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0), 1);
  if (m_token == L')') return;
  const KyGePoint3d p = ReadPointArg(L"Cylinder", 1);
  NextToken();
  const KyGeVector3d d = ReadVectorArg(L"Cylinder", 2);
  NextToken();
  const double r = ReadNumberArg(L"Cylinder", 1);  // numbered 1 in its message, as always
  out = ParserVal::Cylinder(p, d, r);
}

// ---- vectors ----

double CMAnalyzer::ReadVectorAngle(const wchar_t* func, bool withReference) {
  const KyGeVector3d u = ReadVectorArg(func, 1);
  NextToken();
  const KyGeVector3d w = ReadVectorArg(func, 2);
  KyGeVector3d ref = kZAxis;
  if (withReference && m_token == L',') {
    NextToken();
    ref = ReadVectorArg(func, 3);
  }
  return u.angleTo(w, ref);
}

// anglePi(u, w): the angle between, 0..180 degrees.
void CMAnalyzer::BuiltinAnglePi(ParserVal& out) {
  double a = ReadVectorAngle(L"anglePi", false);
  if (a > kScriptPi) a = 2 * kScriptPi - a;
  out = ParserVal(a * kDegPerRad);
}

// angleTwoPi(u, w[, reference]): the angle from u to w about the reference (z), 0..360 degrees.
void CMAnalyzer::BuiltinAngleTwoPi(ParserVal& out) {
  double a = ReadVectorAngle(L"angleTwoPi", true) * kDegPerRad;
  if (std::fabs(a - 360) <= 1e-5) a = 0;
  out = ParserVal(a);
}

// rotateBy(v, degrees[, axis]): v turned about the axis (z).
void CMAnalyzer::BuiltinRotateBy(ParserVal& out) {
  KyGeVector3d v = ReadVectorArg(L"rotateBy", 1);
  NextToken();
  const double angle = ReadNumberArg(L"rotateBy", 2);
  KyGeVector3d axis = kZAxis;
  if (m_token == L',') {
    NextToken();
    axis = ReadVectorArg(L"rotateBy", 3);
  }
  out = ParserVal(v.rotateBy(angle / kDegPerRad, axis));
}

void CMAnalyzer::BuiltinGetPerp(ParserVal& out) { out = ParserVal(ReadVectorArg(L"getPerp", 0).perpVector()); }

// getLocalNormal(u, w): the unit normal of the plane of u and w.
void CMAnalyzer::BuiltinGetLocalNormal(ParserVal& out) {
  const KyGeVector3d u = ReadVectorArg(L"getLocalNormal", 1);
  NextToken();
  const KyGeVector3d w = ReadVectorArg(L"getLocalNormal", 2);
  out = ParserVal(u.crossProduct(w).normal(KyGeContext::gTol));
}

void CMAnalyzer::BuiltinVecCodirect(ParserVal& out) {
  const KyGeVector3d u = ReadVectorArg(L"vecCodirect", 1);
  NextToken();
  const KyGeVector3d w = ReadVectorArg(L"vecCodirect", 2);
  out = ParserVal(u.isCodirectionalTo(w, gPvTol) ? 1.0 : 0.0);
}

// ---- angles of directions ----

// normAngle(degrees): folded once into 0..180 from either side.
void CMAnalyzer::BuiltinNormAngle(ParserVal& out) {
  double a = ReadNumberArg(L"normAngle", 0);
  if (a < 0) a += 180;
  if (a >= 180) a -= 180;
  out = ParserVal(a);
}

// getFixedAngle(p1, p2), (vector) or (degrees): the direction's angle to the x axis, 0..180, taken
// upwards (rightwards when level).
void CMAnalyzer::BuiltinGetFixedAngle(ParserVal& out) {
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
}
