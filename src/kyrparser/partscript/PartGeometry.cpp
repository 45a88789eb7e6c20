// Part geometry functions of part scripts: a part placed on a stepped shaft, polar points and angles
// in the drawing plane, the nearest of several points or planes, a turned basis, grid rounding.
#include <cmath>
#include <string>

#include "CMNTAnalyzer.h"
#include "kyrnctl/IKyDefParamManager.h"

namespace {
constexpr double kDegree = 57.29577951308232;

std::wstring indexed(const wchar_t* base, int i) { return std::wstring(base) + std::to_wstring(i); }
bool isPlaced(const ParserVal& v) { return v.m_ValType == KYRPNT || v.m_ValType == KYRPLANE; }
}  // namespace

void CMNTAnalyzer::PfConnectToVal(ParserVal& out) {
  out = ParserVal();
  const double length = CMAnalyzer::GetDouble(L"rOutValLen");
  double scale = CMAnalyzer::GetDouble(L"rOScl");
  if (scale == kyrUnknownVal) scale = 1;
  double x = CMAnalyzer::GetDouble(L"rXcoord");
  const int n = int(CMAnalyzer::GetDouble(L"rNSection"));
  // A position beyond either end (a large negative one too) is taken at the far end.
  if (std::fabs(x) > length * scale) x = length * scale;
  if (x < 0) x = 0;
  const double d = scale != 0 ? x / scale : 0;
  int section = -1;
  double offset = 0, acc = 0;
  if (int(CMAnalyzer::GetDouble(L"rInc")) > 0) {
    double best = 999999;
    for (int i = 0; i < n && i < 100000; ++i) {
      const double len = CMAnalyzer::GetDouble(indexed(L"rS", i).c_str());
      const double dia = CMAnalyzer::GetDouble(indexed(L"rSD", i).c_str());
      if (dia >= 0 && (d > acc || (dia < best && d == acc)) && d <= acc + len) {
        section = i, offset = d - acc, best = dia;
      }
      acc += len;
    }
  } else {
    for (int i = std::min(n, 100000) - 1; i >= 0; --i) {
      const double len = CMAnalyzer::GetDouble(indexed(L"rS", i).c_str());
      const double dia = CMAnalyzer::GetDouble(indexed(L"rSD", i).c_str());
      if (dia >= 0 && acc <= d && d <= acc + len) section = i, offset = d - acc;
      acc += len;
    }
  }
  if (section >= 0)
    CMAnalyzer::SetPoint(L"pntStartThis",
                         CMAnalyzer::GetPoint(L"pntParentStart") + CMAnalyzer::GetVector(L"vecParentStart") * (d * scale));
  CMAnalyzer::SetDouble(L"rOffsetX", offset);
  CMAnalyzer::SetDouble(L"rSection", section);
}

void CMNTAnalyzer::PfGetPntOnVal(ParserVal& out) {
  out = ParserVal();
  const double offset = CMAnalyzer::GetDouble(L"rOffsetX");
  const int section = int(CMAnalyzer::GetDouble(L"rSection"));
  double scale = CMAnalyzer::GetDouble(L"rOScl");
  if (scale == kyrUnknownVal) scale = 1;
  const int n = int(CMAnalyzer::GetDouble(L"rNSection"));
  double sum = 0;
  if (int(CMAnalyzer::GetDouble(L"rInc")) > 0) {
    for (int i = 0; i < section && i < 100000; ++i) sum += CMAnalyzer::GetDouble(indexed(L"rS", i).c_str());
  } else {
    for (int i = std::min(n, 100000) - 1; i > section; --i) sum += CMAnalyzer::GetDouble(indexed(L"rS", i).c_str());
  }
  CMAnalyzer::SetPoint(L"pntStartThis",
                       CMAnalyzer::GetPoint(L"pntParentStart") + CMAnalyzer::GetVector(L"vecParentStart") * ((sum + offset) * scale));
}

void CMNTAnalyzer::PfGetNextPoint(ParserVal& out) {
  NextToken();
  const KyGePoint3d p = ReadPointArg(L"GetNextPoint", 1);
  NextToken();
  const double a = ReadNumberArg(L"GetNextPoint", 1) / kDegree;
  NextToken();
  const double d = ReadNumberArg(L"GetNextPoint", 1);
  NextToken();
  out = ParserVal(KyGePoint3d(p.x + d * std::cos(a), p.y + d * std::sin(a), 0));
}

void CMNTAnalyzer::PfCalcAngle(ParserVal& out) {
  NextToken();
  const KyGePoint3d a = ReadPointArg(L"CalcAngle", 1);
  NextToken();
  const KyGePoint3d b = ReadPointArg(L"CalcAngle", 1);
  NextToken();
  out.SetNumber(std::atan2(b.y - a.y, b.x - a.x) * kDegree);
}

bool CMNTAnalyzer::ReadCandidates(KyrArray<ParserVal>& values, KyrStringWArray& names, int& first, bool nameThird) {
  first = 0;
  if (CurrentToken() != L',') return false;
  NextToken();
  const std::wstring base = CurrentToken() == tkName ? NameBuffer() : L"";
  ParserVal second;
  Condition(second);
  if (CurrentToken() != L',') return false;
  NextToken();
  const std::wstring thirdName = NameBuffer();
  ParserVal third;
  Condition(third);
  if (third.m_ValType == KYRNUM) {
    first = int(third.m_Num);
    int count = 0;
    if (CurrentToken() == L',') {
      NextToken();
      count = int(ReadNumberArg(L"findNearest", 4));
    }
    for (int i = first; i < first + count && i - first < 100000; ++i) {
      const std::wstring name = indexed(base.c_str(), i);
      values.Add(CMAnalyzer::GetValue(name.c_str()));
      names.Add(KyrStringW(name.c_str()));
    }
    return true;
  }
  values.Add(second);
  names.Add(KyrStringW(base.c_str()));
  values.Add(third);
  names.Add(KyrStringW(nameThird ? thirdName.c_str() : L""));
  while (CurrentToken() == L',') {
    NextToken();
    const std::wstring name = NameBuffer();
    ParserVal v;
    Condition(v);
    values.Add(v);
    names.Add(KyrStringW(name.c_str()));
  }
  return true;
}

namespace {
// The position of the nearest point or plane, or -1.
int nearest(const KyGePoint3d& p, const KyrArray<ParserVal>& values) {
  int winner = -1;
  double best = 1e10;
  for (int32_t i = 0; i < values.GetSize(); ++i) {
    if (!isPlaced(values[i])) continue;
    const double d = p.distanceTo(values[i].m_Pnt);
    if (d < best) best = d, winner = i;
  }
  return winner;
}
}  // namespace

void CMNTAnalyzer::PfFindNearest(ParserVal& out) {
  NextToken();
  const KyGePoint3d p = ReadPointArg(L"findNearest", 1);
  KyrArray<ParserVal> values;
  KyrStringWArray names;
  int first = 0;
  const bool searched = ReadCandidates(values, names, first, false);
  SkipToCloseParen();
  if (!searched) {
    out.SetNumber(0);
    return;
  }
  const int winner = nearest(p, values);
  out = winner < 0 ? ParserVal() : ParserVal(double(first + winner));
}

void CMNTAnalyzer::PfNearestPlaneName(ParserVal& out) {
  NextToken();
  const KyGePoint3d p = ReadPointArg(L"nearestPlaneName", 1);
  KyrArray<ParserVal> values;
  KyrStringWArray names;
  int first = 0;
  const bool searched = ReadCandidates(values, names, first, true);
  SkipToCloseParen();
  if (!searched) {
    out.SetNumber(0);
    return;
  }
  const int winner = nearest(p, values);
  out = values.GetSize() == 0 ? ParserVal() : ParserVal(names[winner < 0 ? 0 : winner]);
}

void CMNTAnalyzer::PfGetNearestPlane(ParserVal& out) {
  NextToken();
  const KyGePoint3d p = ReadPointArg(L"GetNearestPlane", 1);
  SkipToCloseParen();
  out = ParserVal();
  double best = 1e10;
  for (const KyrStringW& n : ChangeList()) {
    if (n == KyrStringW(L"OYPlane")) continue;
    const std::wstring name = L"obj." + std::wstring(n.c_str());
    const ParserVal v = CMAnalyzer::GetValue(name.c_str());
    if (!isPlaced(v)) continue;
    const double d = p.distanceTo(v.m_Pnt);
    if (d < best) {
      best = d;
      out = ParserVal(name.c_str());
    }
  }
}

void CMNTAnalyzer::PfRestoreBasis(ParserVal& out) {
  out = ParserVal();
  NextToken();
  const std::wstring firstName = CurrentToken() == tkName ? NameBuffer() : L"";
  KyGeVector3d d = ReadVectorArg(L"restoreBasis", 1);
  NextToken();
  const std::wstring secondName = CurrentToken() == tkName ? NameBuffer() : L"";
  KyGeVector3d v = ReadVectorArg(L"restoreBasis", 2);
  NextToken();
  const KyGeVector3d n = ReadVectorArg(L"restoreBasis", 3);
  SkipToCloseParen();
  const KyGeVector3d axis = d.crossProduct(n);
  if (axis.length() >= 1e-5) {
    const double angle = d.angleTo(n, axis);
    const KyGeVector3d unit = axis / axis.length();
    KyGeVector3d p = v - unit * v.dotProduct(unit);
    const KyGeVector3d q = v - p;
    p.rotateBy(angle, unit);
    d = n;
    v = p + q;
  }
  if (!firstName.empty()) CMAnalyzer::SetVector(firstName.c_str(), d);
  if (!secondName.empty()) CMAnalyzer::SetVector(secondName.c_str(), v);
}

void CMNTAnalyzer::PfGridRound(ParserVal& out) {
  NextToken();
  const double x = ReadNumberArg(L"GridRound", 1);
  SkipToCloseParen();
  const double step = KyGetRealParam(14154, KYR_STD_CUSTOM);
  const bool snap = KyGetBoolParam(14155, KYR_STD_CUSTOM);
  if (step == 0 || !snap || !std::isfinite(step)) {
    out.SetNumber(x);
    return;
  }
  const double n = std::floor(std::fabs(x) / step);
  double r;
  if (x > 0) {
    r = n * step;
    if (x - r >= step / 2) r += step;
  } else {
    r = -n * step;
    if (r - x >= step / 2) r -= step;
  }
  out.SetNumber(r);
}
