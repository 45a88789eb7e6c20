// The drawing calls that draw pieces, circles, ellipses, texts, hatches and suppression contours.
#include <cmath>

#include "CDrawBuilder.h"
#include "kyrcore/kyrtrace.h"

namespace {
constexpr double kDegree = 3.141592653589793 / 180;
}  // namespace

KyGePoint3d CDrawBuilder::ReadTarget(const wchar_t* message) {
  ParserVal v;
  Condition(v);
  if (v.m_ValType == KYRPNT) return v.m_Pnt;
  if (v.m_ValType == KYRVEC) return KyGePoint3d(v.m_Vec.x, v.m_Vec.y, v.m_Vec.z);
  ReportError(message, -2);
  return KyGePoint3d(0, 0, 0);
}

double CDrawBuilder::OptionalVisibility(const wchar_t* f, int n) {
  if (!MoreArgs()) return 1;
  NextArg();
  return Num(f, n);
}

// A visible piece is drawn, or collected while a contour is open; every piece counts.
void CDrawBuilder::Piece(const KyGePoint3d& a, const KyGePoint3d& b, double bulge, int type, double visibility, bool arc) {
  ++m_itemCounter;
  if (visibility < 0.3) return;
  if (!arc && a.isEqualTo(b)) return;
  if (m_collecting) {
    ContourSegment s;
    s.start = a, s.end = b, s.bulge = arc ? bulge : 0, s.kind = arc ? kKyrCircArc : kKyrLine;
    m_segments.Add(s);
    return;
  }
  m_builder->setLineType(type);
  if (arc) m_builder->addSegment(a, b, bulge, KyGeVector3d::kZAxis, m_itemCounter);
  else m_builder->addLine(a, b, 0.0, m_itemCounter);
}

void CDrawBuilder::DoGetBulge(ParserVal& out) {
  NextArg();
  ParserVal first;
  Condition(first);
  KyGeVector3d v1, v2;
  if (first.m_ValType == KYRVEC) {
    v1 = first.m_Vec;
    NextArg();
    ParserVal second;
    Condition(second);
    v2 = second.m_Vec;
  } else {
    ParserVal p2, c;
    NextArg();
    Condition(p2);
    NextArg();
    Condition(c);
    v1 = first.m_Pnt - c.m_Pnt;
    v2 = p2.m_Pnt - c.m_Pnt;
  }
  NextArg();
  const double k = Num(L"getBulge", 2);
  Close();
  const KyGeVector3d normal = k > 0 ? KyGeVector3d(0, 0, 1) : KyGeVector3d(0, 0, -1);
  double theta = 0;
  if (!v1.isZeroLength() && !v2.isZeroLength()) theta = v1.angleTo(v2, normal);
  out.SetNumber(k * std::tan(theta / 4));
}

void CDrawBuilder::DoCircle() {
  NextArg();
  const double r = Num(L"Circle", 1);
  NextArg();
  const int type = int(Num(L"Circle", 2));
  const double visibility = OptionalVisibility(L"Circle", 3);
  Close();
  ++m_itemCounter;
  m_builder->setLineType(type);
  if (m_collecting || visibility < 0.3) return;
  m_builder->addCircle(m_pen, r, KyGeVector3d::kZAxis, m_itemCounter);
}

void CDrawBuilder::DoLineTo() {
  NextArg();
  const KyGePoint3d t = ReadTarget(L"Ошибка в функции LineToA");
  NextArg();
  const int type = int(Num(L"LineToA", 2));
  const double visibility = OptionalVisibility(L"LineToA", 3);
  Close();
  m_previous = m_pen;
  m_pen = t;
  Piece(m_previous, t, 0, type, visibility, false);
}

void CDrawBuilder::DoLine() {
  NextArg();
  const KyGePoint3d a = Pnt(L"Line", 1);
  NextArg();
  const KyGePoint3d b = Pnt(L"Line", 2);
  NextArg();
  const int type = int(Num(L"Line", 3));
  const double visibility = OptionalVisibility(L"Line", 4);
  Close();
  m_previous = a;
  m_pen = b;
  Piece(a, b, 0, type, visibility, false);
}

void CDrawBuilder::DoMoveTo() {
  NextArg();
  m_pen = ReadTarget(L"Ошибка в функции MoveToA");
  if (MoreArgs()) {
    NextArg();
    Num(L"MoveToA", 2);
  }
  Close();
}

void CDrawBuilder::DoParam(ParserVal& out, bool unlimited) {
  NextArg();
  if (CurrentToken() != tkName) {
    Close();
    return;
  }
  std::wstring name(NameBuffer());
  if (!unlimited && name.size() > 49) name.resize(49);
  NextArg();  // ,
  NextArg();
  ParserVal value;
  Condition(value);
  out = SetValue(name.c_str(), value);
  Close();
}

void CDrawBuilder::DoArcTo() {
  NextArg();
  const KyGePoint3d t = ReadTarget(L"Ошибка в функции ArcToA");
  NextArg();
  const double bulge = Num(L"ArcToA", 2);
  NextArg();
  const int type = int(Num(L"ArcToA", 3));
  const double visibility = OptionalVisibility(L"ArcToA", 4);
  Close();
  m_previous = m_pen;
  m_pen = t;
  Piece(m_previous, t, bulge, type, visibility, true);
}

void CDrawBuilder::DoArc() {
  NextArg();
  const KyGePoint3d a = Pnt(L"Arc", 1);
  NextArg();
  const KyGePoint3d b = Pnt(L"Arc", 2);
  NextArg();
  const double bulge = Num(L"Arc", 3);
  NextArg();
  const int type = int(Num(L"Arc", 4));
  const double visibility = OptionalVisibility(L"Arc", 5);
  Close();
  m_previous = a;
  m_pen = b;
  Piece(a, b, bulge, type, visibility, true);
}

void CDrawBuilder::DoEllipse() {
  NextArg();
  const KyGePoint3d c = Pnt(L"Ellipse", 1);
  NextArg();
  const KyGePoint3d s = Pnt(L"Ellipse", 2);
  NextArg();
  const KyGePoint3d e = Pnt(L"Ellipse", 3);
  NextArg();
  const double major = std::fabs(Num(L"Ellipse", 3));
  NextArg();
  const double minor = std::fabs(Num(L"Ellipse", 4));
  NextArg();
  const double angle = Num(L"Ellipse", 5) * kDegree;
  NextArg();
  Num(L"Ellipse", 6);
  NextArg();
  const int type = int(Num(L"Ellipse", 7));
  const double visibility = OptionalVisibility(L"Ellipse", 8);
  Close();
  m_previous = s;
  m_pen = e;
  ++m_itemCounter;
  if (m_collecting || visibility < 0.3) return;
  if (minor > major)
    KYR_TRACE_E(S_OK, L"Warning! r > R in Ellipse drawing. In Explode Ellipse will be exploded incorrectly!");
  KyGeVector3d majorAxis(1, 0, 0);
  majorAxis.rotateBy(angle, KyGeVector3d::kZAxis);
  const KyGeVector3d minorAxis(-majorAxis.y, majorAxis.x, 0);
  KyGeEllipArc3d arc(c, majorAxis, minorAxis, major, minor);
  if (!(e - s).isZeroLength() && major > 0 && minor > 0) {
    const auto param = [&](const KyGePoint3d& p) {
      const KyGeVector3d v = p - c;
      return std::atan2(v.dotProduct(minorAxis) / minor, v.dotProduct(majorAxis) / major);
    };
    const double a0 = param(s), a1 = param(e);
    arc.setAngles(a0, a1 > a0 ? a1 : a1 + 2 * 3.141592653589793);
  }
  m_builder->setLineType(type);
  m_builder->addEllipArc(arc, m_itemCounter);
}

void CDrawBuilder::DoSpline() {
  NextArg();
  const int n = int(Num(L"Spline", 0));
  for (int i = 0; i < n && MoreArgs(); ++i) {
    NextArg();
    const KyGePoint3d p = Pnt(L"Spline", i + 1);
    if (i == 0) m_pen = p;
  }
  Close();
  ++m_itemCounter;
}

void CDrawBuilder::DoArcRTo() {
  NextArg();
  const KyGePoint3d t = Pnt(L"ArcRToA", 1);
  NextArg();
  const double r = Num(L"ArcRToA", 2);
  NextArg();
  const double h = Num(L"ArcRToA", 3);
  NextArg();
  const int type = int(Num(L"ArcRToA", 4));
  const double visibility = OptionalVisibility(L"ArcRToA", 5);
  Close();
  m_previous = m_pen;
  m_pen = t;
  // Coincident ends have no chord to span: the bulge is h.
  const double d = m_previous.distanceTo(t) / 2;
  double bulge = h;
  if (d > 1e-12) {
    const double c = r / d;
    if (c * c - 1 > 0) {
      const double b1 = c - std::sqrt(c * c - 1), b2 = c + std::sqrt(c * c - 1);
      bulge = std::fabs(h - b1) > std::fabs(h - b2) ? b2 : b1;
    }
  }
  Piece(m_previous, t, bulge, type, visibility, true);
}

void CDrawBuilder::DoHatch() {
  ++m_itemCounter;
  m_hatchLineType = 2;
  NextArg();
  const double f = Num(L"Hatch", 1);
  NextArg();
  m_hatchValue = Num(L"Hatch", 2);
  NextArg();
  m_hatchAngle = Num(L"Hatch", 3);
  double visibility = 1;
  if (MoreArgs()) {
    NextArg();
    const double fourth = Num(L"Hatch", 4);
    if (MoreArgs()) {
      NextArg();
      m_hatchLineType = int(fourth);
      visibility = Num(L"Hatch", 5);
    } else {
      visibility = fourth;
    }
  }
  Close();
  m_hatchFlag = f > 0.2;
  m_collecting = true;
  m_contourKind = visibility < 0.3 ? 16 : 10;
}

void CDrawBuilder::DoSuppression() {
  ++m_itemCounter;
  NextArg();
  m_suppression = 1;
  if (CurrentToken() != L')') m_suppression = int(Num(L"Supression", 1));
  Close();
  m_collecting = true;
  m_contourKind = 11;
}

void CDrawBuilder::DoLoopEnd() {
  ++m_itemCounter;
  Close();
  if (m_segments.GetSize() > 0) m_segments[m_segments.GetSize() - 1].loopEnd = 1;
}

void CDrawBuilder::DoEnd() {
  ++m_itemCounter;
  Close();
  m_collecting = false;
  if (m_contourKind == 10) {
    ++m_itemCounter;
    kyrPline3dList loops;
    kyrPoint3dArray points;
    kyrDoubleArray bulges;
    const auto closeLoop = [&] {
      if (points.GetSize() == 0) return;
      points.Add(points[0]);
      bulges.Add(bulges[0]);
      kyrPline3d loop;
      for (int32_t i = 0; i < points.GetSize(); ++i) loop.addVertexAt(loop.numVerts(), points[i], bulges[i]);
      loop.setClosed(true);
      loops.Add(loop);
      points.RemoveAll();
      bulges.RemoveAll();
    };
    for (int32_t i = 0; i < m_segments.GetSize(); ++i) {
      points.Add(m_segments[i].start);
      bulges.Add(m_segments[i].bulge);
      if (m_segments[i].loopEnd) closeLoop();
    }
    closeLoop();
    if (loops.GetSize() > 0) {
      m_builder->setLineType(m_hatchLineType);
      // The flag fills the area; otherwise it is a section hatch whose lines the second value spaces.
      if (m_hatchFlag)
        m_builder->addFilledOutline(loops, m_hatchAngle * kDegree, m_hatchValue, true, kKyrColorBackground, m_itemCounter);
      else
        m_builder->addHatch(loops, L"ANSI31", m_hatchAngle * kDegree, m_hatchValue > 0 ? m_hatchValue : 1.0, 1,
                            kKyrColorBackground, 0.0, m_itemCounter);
    }
  } else if (m_contourKind == 11 && m_segments.GetSize() > 0 && m_second) {
    kyrPline3d outline;
    if (m_version == 2) {
      for (const ContourSegment& s : m_segments) outline.addVertexAt(outline.numVerts(), s.start, s.bulge);
    } else {
      outline.addVertexAt(0, m_segments[0].start, 0);
      for (int32_t i = 0; i < m_segments.GetSize(); ++i) {
        const KyGePoint3d& p = i + 1 < m_segments.GetSize() ? m_segments[i + 1].start : m_segments[i].end;
        outline.addVertexAt(outline.numVerts(), p, 0);
        outline.setBulgeAt(i, m_segments[i].bulge);
      }
    }
    outline.setClosed(true);
    KyrEntityGeometry entry(outline);
    entry.setColor(m_suppression);
    m_second->Add(entry);
  }
  m_segments.RemoveAll();
}

void CDrawBuilder::DoText(ParserVal& out) {
  ++m_itemCounter;
  NextArg();
  const KyGePoint3d p = Pnt(L"UText", 1);
  NextArg();
  const double angle = Num(L"UText", 2);
  NextArg();
  ParserVal third;
  Condition(third);
  KyrStringW text;
  double height = 3.0;
  if (third.m_ValType == KYRSTR) {
    text = third.m_Str;
  } else if (third.m_ValType == KYRNUM && !third.IsUnknown()) {
    height = std::isfinite(third.m_Num) ? third.m_Num : 3.0;
    NextArg();
    const double w = Num(L"UText", 4);
    NextArg();
    const double o = Num(L"UText", 5);
    m_builder->setTextOblique(o);
    m_builder->setTextWidthFactor(w);
    NextArg();
    ParserVal t;
    Condition(t);
    text = t.m_Str;
  }
  int j1 = 0, j2 = 2;
  if (MoreArgs()) {
    NextArg();
    j1 = int(Num(L"UText", 6));
    if (MoreArgs()) {
      NextArg();
      j2 = int(Num(L"UText", 7));
    }
  }
  Close();
  if (m_collecting) {
    out = ParserVal();
    return;
  }
  m_builder->setTextHeight(height);
  m_builder->setLineType(0);
  m_builder->addText(p, angle, text.c_str(), nullptr, j1, j2, false, m_itemCounter);
  out.SetNumber(m_builder->getTextWidth(text.c_str(), height));
}

void CDrawBuilder::DoLocal(ParserVal& out) {
  NextArg();
  const KyGePoint3d p = Pnt(L"Local", 0);
  Close();
  out = ParserVal(p);
}
