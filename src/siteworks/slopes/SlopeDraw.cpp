// The slope's drawing: edge, foot, bounds, horizontals and sector outlines, the stroke layout of
// every sector and its strokes, fans and pitching signs; and the stroke spacing helpers.
#include <cmath>
#include <vector>

#include "kyrnctl/IKyDefParamManager.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "polyline/KyPlineHelpers.h"
#include "slopes/CKySlope.h"

namespace {
constexpr double kPi = 3.141592653589793;

double planarDist2(const KyGePoint3d& a, const KyGePoint3d& b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

KyGeVector3d unitOr(const KyGeVector3d& v, const KyGeVector3d& fallback) {
  return v.isZeroLength(KyGeTol(1e-12, 1e-12)) ? fallback : v.normal();
}

// The two stroke lines of the arc helpers: S + n·x along v, else S - n·x.
bool arcStrokeHit(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x, KyGePoint3d& hit) {
  if (v.isZeroLength() || !(x > 0)) return false;
  const KyGeVector3d n = v.perpVector().normal();
  const KyGePoint3d s = arc.startPoint();
  for (double side : {1.0, -1.0}) {
    int count = 0;
    KyGePoint3d p1, p2;
    const KyGePoint3d base = s + n * (x * side);
    if (arc.intersectWith(KyGeLine3d(base, base + v), count, p1, p2) && count > 0) {
      hit = count == 2 ? p2 : p1;
      return true;
    }
  }
  return false;
}

// The index of the point nearest to p in the plane, skipping points on p when asked; -1 for none.
int nearestPointIndex(const kyrPoint3dArray& points, const KyGePoint3d& p, bool skipCoincident) {
  int best = -1;
  double bestD = 0;
  for (int32_t i = 0; i < points.GetSize(); ++i) {
    const double d = planarDist2(points[i], p);
    if (skipCoincident && d <= 1e-4) continue;
    if (best < 0 || d < bestD) best = i, bestD = d;
  }
  return best;
}

// The tangent of segment i at its start or end, in the polyline's running direction.
KyGeVector3d segmentTangentAt(const kyrPline3d& p, int i, bool atEnd) {
  return unitOr(p.getFirstDerivative(atEnd ? i + 1 - 1e-4 : i + 1e-4), KyGeVector3d::kXAxis);
}

// The segment of p that holds pt, searched outwards from the hint; -1 when none.
int segmentHolding(const kyrPline3d& p, const KyGePoint3d& pt, int hint) {
  const int n = p.numVerts();
  const int segs = n == 0 ? 0 : (p.isClosed() ? n : n - 1);
  const KyGeTol tol(1e-4, 1e-4);
  auto holds = [&](int j) {
    KyGeCircArc3d arc;
    KyGeLineSeg3d line;
    if (p.segType(j) == kyrPline3d::kArc && p.getArcSegAt(j, arc)) return arc.isOn(pt, tol);
    return p.getLineSegAt(j, line) && line.isOn(pt, tol);
  };
  if (hint < 0 || hint >= segs) hint = 0;
  for (int k = 0; k < segs; ++k) {
    if (hint + k < segs && holds(hint + k)) return hint + k;
    if (k > 0 && hint - k >= 0 && holds(hint - k)) return hint - k;
  }
  return -1;
}

// The piece of line from start through middle to end. Long lines are cut to the few segments that
// hold the points first, so that a drawing of many sectors stays linear in their number.
void cutPiece(const kyrPline3d& line, const KyGePoint3d& start, const KyGePoint3d& middle, const KyGePoint3d& end,
              int& hint, kyrPline3d& out) {
  out.reset();
  if (line.numVerts() < 2) return;
  const int a = segmentHolding(line, start, hint), b = a < 0 ? -1 : segmentHolding(line, end, a);
  kyrPline3d window;
  const kyrPline3d* source = &line;
  if (a >= 0 && b >= a && line.numVerts() > 8) {
    for (int i = a; i <= b + 1; ++i)
      window.addVertexAt(window.numVerts(), line.getPointAt(i % line.numVerts()), i <= b ? line.getBulgeAt(i) : 0.0);
    source = &window;
    hint = b;
  }
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  DecomposePline(*source, points, bulges, params);
  if (ExtractPlinePartByPoints(*source, points, bulges, params, start, middle, end, out) <= 0 && source != &line) {
    DecomposePline(line, points, bulges, params);
    ExtractPlinePartByPoints(line, points, bulges, params, start, middle, end, out);
  }
}

bool needsFan(double a1, double a2, bool atStart) {
  const double pi = kPi - 1e-4;
  if (atStart) return (a1 < pi && a2 < pi && a2 < a1 - 1e-4) || (a1 - 1e-4 > kPi && a2 - 1e-4 > kPi && a1 < a2 - 1e-4);
  return (a1 < pi && a2 < pi && a1 < a2 - 1e-4) || (a1 - 1e-4 > kPi && a2 - 1e-4 > kPi && a2 < a1 - 1e-4);
}
}  // namespace

int32_t ApplyHatchPercent(int32_t n, int32_t p) {
  if (p < 1 || p > 100) return 1;
  if (n < 5) return n;
  int32_t m = int32_t(double(n) * 0.01 * double(p));
  if (m % 5 > 0) m -= m % 5;
  return m < 5 ? 5 : m;
}

HRESULT LimitSlopeStrokeCount(IKyPPRSlope* slope) {
  if (!slope) return E_INVALIDARG;
  kyrPline3d edge;
  slope->GetEdge(edge);
  const double length = edge.numVerts() > 1 ? edge.length() : 0.0;
  const double step = slope->GetStrokeStep() * slope->getScale();
  // A zero step or scale gives no count: the percent stays.
  if (step > 0 && std::isfinite(step)) {
    const double c = length / step;
    if (c > 500) {
      int32_t q = int32_t(slope->GetHatchPercent() / (c / 500));
      slope->SetHatchPercent(q < 1 ? 1 : q);
    }
  }
  return S_OK;
}

double StepAlongLine(const KyGePoint3d& a, const KyGePoint3d& b, const KyGeVector3d& v, double x) {
  if (v.isZeroLength() || (b - a).isZeroLength()) return -1.0;
  const KyGeVector3d n = v.perpVector().normal();
  KyGePoint3d hit;
  if (!KyGeLine3d(a, b - a).intersectWith(KyGeLine3d(a + n * x, v), hit)) return -1.0;
  return std::sqrt(planarDist2(a, hit));
}

double AngleStepOnArc(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x) {
  KyGePoint3d hit;
  if (!arcStrokeHit(arc, v, x, hit)) return -1.0;
  return (arc.startPoint() - arc.center()).angleTo(hit - arc.center());
}

double StepAlongArc(const KyGeCircArc3d& arc, const KyGeVector3d& v, double x) {
  const double a = AngleStepOnArc(arc, v, x);
  return a < 0 ? -1.0 : a * arc.radius();
}

int32_t StrokeCountOnCurve(const KyGeCurve3d& curve, const KyGeVector3d& v, double x) {
  if (v.isZeroLength() || !(x > 0)) return 0;
  KyGePoint3d s, e;
  if (!curve.hasStartPoint(s) || !curve.hasEndPoint(e)) return 0;
  KyGePoint3d p;
  if (!KyGeLine3d(s, v.perpVector()).intersectWith(KyGeLine3d(e, v), p)) return 0;
  return int32_t(std::sqrt(planarDist2(s, p)) / x + 1e-4);
}

void CKySlope::layOutSectors(KyrArray<SlopeSectorLayout, const SlopeSectorLayout&>& layouts) {
  const int32_t n = m_sectors.GetSize();
  layouts.RemoveAll();
  layouts.SetSize(n);
  int edgeHint = 0, footHint = 0;
  const bool reversed = GetInclineReversed();
  const double step = GetStrokeStep() * drawingScale();
  const int32_t percent = GetHatchPercent();
  for (int32_t i = 0; i < n; ++i) {
    const SlopeSector& s = m_sectors[i];
    SlopeSectorLayout& l = layouts[i];
    cutPiece(m_edge, s.edgeStart, s.edgeMiddle, s.edgeEnd, edgeHint, l.edgePiece);
    cutPiece(m_foot, s.footStart, s.footMiddle, s.footEnd, footHint, l.footPiece);
    if (!GetPlaced()) continue;
    const int32_t kind = s.horizontal.geometryType();
    if (kind != kKyrLine && kind != kKyrCircArc) continue;
    const bool arcHorizontal = kind == kKyrCircArc;
    const kyrPline3d& base = reversed ? l.footPiece : l.edgePiece;
    const int segs = base.numVerts() > 1 ? base.numVerts() - 1 : 0;
    l.segmentLengths.SetSize(segs);
    l.segmentSteps.SetSize(segs);
    l.segmentCounts.SetSize(segs);
    KyGePoint3d centre;
    bool outward = true;
    if (arcHorizontal) {
      centre = s.horizontal.circArc()->center();
      outward = base.numVerts() > 0 && (base.getPointAt(0) - centre).angleTo(s.direction) < 1.5706963267948966;
    }
    double carry = 0.0;
    for (int seg = 0; seg < segs; ++seg) {
      l.segmentLengths[seg] = 0.0;
      l.segmentSteps[seg] = -1.0;
      l.segmentCounts[seg] = 0;
      double length = 0.0, segStep = -1.0;
      KyGeCircArc3d arc;
      KyGeLineSeg3d line;
      const bool isArc = base.segType(seg) == kyrPline3d::kArc && base.getArcSegAt(seg, arc);
      if (isArc) {
        length = (arc.endAng() - arc.startAng()) * arc.radius();
        segStep = arcHorizontal ? step : StepAlongArc(arc, s.direction, step);
      } else if (base.segType(seg) == kyrPline3d::kLine && base.getLineSegAt(seg, line)) {
        length = line.length();
        segStep = arcHorizontal ? step : StepAlongLine(line.startPoint(), line.endPoint(), s.direction, step);
      } else {
        continue;
      }
      l.segmentLengths[seg] = length;
      l.segmentSteps[seg] = segStep;
      if (seg == 0) {
        l.startTangent = segmentTangentAt(base, seg, false);
        l.startDirection = s.direction;
      }
      if (seg == segs - 1) {
        l.endTangent = segmentTangentAt(base, seg, true);
        l.endDirection = s.direction;
        if (arcHorizontal) {
          const KyGeVector3d r = unitOr(base.getPointAt(seg + 1) - centre, s.direction);
          l.endDirection = outward ? r : -r;
        }
      }
      if (std::fabs(length) <= 1e-4 || !(segStep > 1e-4)) continue;
      int32_t count = 1;
      if (percent >= 1 && percent <= 100) {
        double ratio = 1.0;
        if (seg > 0 && carry > 1e-4 && l.segmentSteps[seg - 1] > 1e-4) ratio = segStep / l.segmentSteps[seg - 1];
        count = int32_t((carry * ratio + length) / segStep + 1e-4);
        if (isArc && !arcHorizontal) {
          KyGeCircArc3d back(arc);
          if (seg > 0 && carry > 1e-4) back.setAngles(arc.startAng() - carry / arc.radius(), arc.endAng());
          count = StrokeCountOnCurve(back, s.direction, step);
        }
        if (percent != 100) {
          count = ApplyHatchPercent(count, percent);
          carry = 0.0;
        } else {
          carry = std::max(0.0, carry * ratio + length - segStep * count);
          if (carry >= step - 1e-4) ++count, carry -= step;
        }
      }
      if (count >= 1) {
        l.segmentCounts[seg] = count;
        l.strokeCount += count;
      }
    }
    if (l.strokeCount == 0) continue;
    KyGeVector3d startBound = s.footStart - s.edgeStart, endBound = s.footEnd - s.edgeEnd;
    if (reversed) startBound = -startBound, endBound = -endBound;
    auto fan = [&](const KyGeVector3d& bound, const KyGeVector3d& direction, double& fanStep, double& boundLength,
                   int32_t& fanCount) {
      fanStep = StepAlongLine(KyGePoint3d::kOrigin, KyGePoint3d::kOrigin + bound, direction, step);
      if (!(fanStep > 1e-4)) return;
      boundLength = bound.length();
      fanCount = int32_t(boundLength / fanStep) + 1;
      if (percent == 101)
        fanCount = 1;
      else if (percent != 100) {
        fanCount = ApplyHatchPercent(fanCount, percent);
        if (fanCount < 5) fanCount = 1;
      }
    };
    const KyGeVector3d& z = KyGeVector3d::kZAxis;
    if (needsFan(l.startTangent.angleTo(startBound, z), l.startTangent.angleTo(l.startDirection, z), true))
      fan(startBound, l.startDirection, l.startFanStep, l.startBoundLength, l.startFanCount);
    if (needsFan(l.endTangent.angleTo(endBound, z), l.endTangent.angleTo(l.endDirection, z), false))
      fan(endBound, l.endDirection, l.endFanStep, l.endBoundLength, l.endFanCount);
    if (l.startFanCount > 0) l.strokeCount += l.startFanCount;
    if (l.endFanCount > 0) l.strokeCount += l.endFanCount;
  }
}

namespace {
// The strokes of one drawing: its values and the entries it writes.
struct StrokePainter {
  CKySlope& slope;
  std::vector<KyrEntityGeometry>& lines;
  const KyrEntityGeometry& lineProto;
  kyrPline3dList& pitchLoops;
  double shortHeight, longHeight, rayLength, pointSize, dashLength, signDistance;
  int32_t shortWidth, longWidth, signType;
  bool pitching;
  kyrPline3d target;
  bool shortNext = true;

  void pointSign(const KyGePoint3d& m) {
    const KyGeVector3d r(pointSize * 0.5, 0, 0);
    const KyGePoint3d pts[2] = {m - r, m + r};
    kyrPline3d circle(pts, 2);
    circle.setBulgeAt(0, 1.0);
    circle.setBulgeAt(1, 1.0);
    circle.setClosed(true);
    pitchLoops.Add(circle);
  }
  bool meets(const KyGePoint3d& a, const KyGePoint3d& b, kyrPoint3dArray& hits) {
    hits.RemoveAll();
    target.intersectWith(KyGeLineSeg3d(a, b), hits, slope.m_tol);
    return hits.GetSize() > 0;
  }
  void dash(const KyGePoint3d& from, const KyGeVector3d& d) {
    KyrEntityGeometry e(lineProto);
    e = KyGeLineSeg3d(from, from + d * dashLength);
    e.setLineWeight(shortWidth);
    lines.push_back(e);
  }
  void stroke(const KyGePoint3d& p, const KyGeVector3d& d, bool lastOfSegment) {
    const bool isShort = shortNext;
    shortNext = !shortNext;
    KyrEntityGeometry e(lineProto);
    e.setLineType(2);
    e.setLineWeight(isShort ? shortWidth : longWidth);
    kyrPoint3dArray hits;
    const KyGePoint3d searchEnd = p + d * (isShort ? 2 * shortHeight : rayLength);
    KyGePoint3d end;
    if (!d.isZeroLength() && meets(p, searchEnd, hits)) {
      int i = nearestPointIndex(hits, p, false);
      if (lastOfSegment && hits.GetSize() >= 2 && hits[i].isEqualTo(p, slope.m_tol)) i = nearestPointIndex(hits, p, true);
      end = hits[i];
      if (isShort) end = p + (end - p) * 0.5;
      e = KyGeLineSeg3d(p, end);
      lines.push_back(e);
      if (pitching && signType == 3) pointSign(end);
      return;
    }
    end = p + d * (isShort ? shortHeight : longHeight);
    e = KyGeLineSeg3d(p, end);
    lines.push_back(e);
    if (!isShort || !pitching) return;
    kyrPoint3dArray probe;
    switch (signType) {
      case 0:
        if (!meets(end, end + d * (signDistance + pointSize), probe)) pointSign(end + d * (signDistance + pointSize * 0.5));
        break;
      case 1:
        if (!meets(end, end + d * (signDistance + dashLength), probe)) dash(end + d * signDistance, d);
        break;
      case 2:
        if (meets(end, end + d * rayLength, probe)) {
          const double t = std::sqrt(planarDist2(probe[nearestPointIndex(probe, end, false)], end));
          if (t > dashLength + 1e-4) dash(end + d * ((t - dashLength) * 0.5), d);
        }
        break;
      case 3:
        if (meets(p, p + d * rayLength, probe))
          pointSign(probe[nearestPointIndex(probe, p, false)]);
        else
          pointSign(end);
        break;
      default:
        break;
    }
  }
};
}  // namespace

HRESULT CKySlope::onDraw(IKyGeometryBuilder* builder) {
  if (!builder) return E_POINTER;
  kyrGeomEntArray& list = builder->getGeometry();
  list.RemoveAll();
  list.FreeExtra();
  m_extraGeometry.RemoveAll();
  m_extraGeometry.FreeExtra();
  if (m_edge.numVerts() == 0 && m_foot.numVerts() == 0) return S_FALSE;
  builder->setColor(0xFC000000);
  builder->setLineType(0);
  builder->setLineWeight(-4);
  const double scale = drawingScale();
  const int32_t edgeWidth = GetEdgeLineweight(), boundsWidth = GetBoundsLineweight();
  const double step = GetStrokeStep() * scale;
  const int32_t percent = GetHatchPercent();
  const int32_t horizontalColour = KyGetIntParam(5, KYR_STD_CUSTOM);
  const int32_t n = m_sectors.GetSize();
  const bool edgeClosed = m_edge.isClosedLogically(), footClosed = m_foot.isClosedLogically();
  const bool cutEnds = GetShowBounds() && ((!edgeClosed && !GetShowFoot()) || (!footClosed && !GetShowEdge()));

  // The prototypes, made once through the builder at the reference point.
  KyGePoint3d ref = m_edge.numVerts() > 0 ? m_edge.getPointAt(0) : m_foot.getPointAt(0);
  KyGeVector3d dir = KyGeVector3d::kXAxis;
  if (n > 0) {
    ref = m_sectors[0].edgeStart;
    if (!m_sectors[0].footStart.isEqualTo(ref, m_tol)) dir = (m_sectors[0].footStart - ref).normal();
  }
  builder->addLine(ref, ref + dir, 0.0, -1);
  const KyrEntityGeometry lineProto = list[list.GetSize() - 1];
  builder->addArc(ref, 1.0, dir, kPi, KyGeVector3d::kZAxis, -1);
  const KyrEntityGeometry arcProto = list[list.GetSize() - 1];
  list.RemoveAll();

  std::vector<KyrEntityGeometry> lines, arcs;
  KyrArray<SlopeSectorLayout, const SlopeSectorLayout&> layouts;
  layOutSectors(layouts);
  for (int32_t i = 0; i < n; ++i) {
    const SlopeSectorLayout& l = layouts[i];
    if (l.edgePiece.numVerts() < 2 || l.footPiece.numVerts() < 2) continue;
    kyrPline3d contour;
    if (!JoinPlinesToContour(l.edgePiece, l.footPiece, contour)) continue;
    KyrEntityGeometry outline;
    outline = contour;
    m_extraGeometry.Add(outline);
  }
  if (GetShowHorizontals()) {
    for (int32_t i = 0; i < n; ++i) {
      const KyrEntityGeometry& h = m_sectors[i].horizontal;
      if (h.geometryType() == kKyrLine) {
        KyrEntityGeometry e(lineProto);
        e = *h.line();
        e.setColor(horizontalColour);
        lines.push_back(e);
      } else if (h.geometryType() == kKyrCircArc) {
        KyrEntityGeometry e(arcProto);
        e = *h.circArc();
        e.setColor(horizontalColour);
        arcs.push_back(e);
      }
    }
  }
  auto drawLine = [&](const kyrPline3d& p) {
    const int segs = p.numVerts() == 0 ? 0 : (p.isClosed() ? p.numVerts() : p.numVerts() - 1);
    for (int i = 0; i < segs; ++i) {
      KyGeLineSeg3d seg;
      KyGeCircArc3d arc;
      const kyrPline3d::SegType t = p.segType(i);
      if (t == kyrPline3d::kArc && p.getArcSegAt(i, arc)) {
        KyrEntityGeometry e(arcProto);
        e = arc;
        e.setLineType(1);
        e.setLineWeight(edgeWidth);
        arcs.push_back(e);
      } else if (t == kyrPline3d::kLine && p.getLineSegAt(i, seg)) {
        KyrEntityGeometry e(lineProto);
        e = seg;
        e.setLineType(1);
        e.setLineWeight(edgeWidth);
        lines.push_back(e);
      }
    }
  };
  if (GetShowEdge()) drawLine(m_edge);
  if (GetShowFoot()) drawLine(m_foot);
  if (GetShowBounds()) {
    auto bound = [&](const KyGePoint3d& a, const KyGePoint3d& b) {
      KyrEntityGeometry e(lineProto);
      e = KyGeLineSeg3d(a, b);
      e.setLineType(1);
      e.setLineWeight(boundsWidth);
      lines.push_back(e);
    };
    for (int32_t i = cutEnds ? 1 : 0; i < n; ++i) bound(m_sectors[i].edgeStart, m_sectors[i].footStart);
    if (!edgeClosed && !cutEnds && n > 0) bound(m_sectors[n - 1].edgeEnd, m_sectors[n - 1].footEnd);
  }

  kyrPline3dList pitchLoops;
  if (GetPlaced() && step > 1e-4) {
    StrokePainter painter{*this, lines, lineProto, pitchLoops, GetShortStrokeHeight() * scale, GetLongStrokeHeight() * scale,
                          GetLongStrokeHeight() * scale * 1000.0, GetSignPointSize() * scale, GetSignStrokeSize() * scale,
                          GetSignDistance() * scale, GetShortStrokesLineweight(), GetLongStrokesLineweight(), GetSignType(),
                          GetPitching(), kyrPline3d()};
    const bool reversed = GetInclineReversed();
    for (int32_t i = 0; i < n; ++i) {
      const SlopeSector& s = m_sectors[i];
      SlopeSectorLayout& l = layouts[i];
      const int32_t kind = s.horizontal.geometryType();
      if (kind != kKyrLine && kind != kKyrCircArc) continue;
      const bool arcHorizontal = kind == kKyrCircArc;
      const kyrPline3d& base = reversed ? l.footPiece : l.edgePiece;
      const KyGePoint3d baseStart = reversed ? s.footStart : s.edgeStart, baseEnd = reversed ? s.footEnd : s.edgeEnd;
      painter.target = reversed ? l.edgePiece : l.footPiece;
      painter.target.addVertexAt(0, baseStart);
      painter.target.addVertex(baseEnd);
      painter.shortNext = true;
      KyGePoint3d centre;
      bool outward = true;
      if (arcHorizontal) {
        centre = s.horizontal.circArc()->center();
        outward = base.numVerts() > 0 && (base.getPointAt(0) - centre).angleTo(s.direction) < 1.5706963267948966;
      }
      auto radial = [&](const KyGePoint3d& p) {
        const KyGeVector3d r = unitOr(p - centre, s.direction);
        return outward ? r : -r;
      };
      double carry = 0.0;
      const int segs = l.segmentCounts.GetSize();
      for (int seg = 0; seg < segs; ++seg) {
        const double len = l.segmentLengths[seg], sStep = l.segmentSteps[seg];
        int32_t count = l.segmentCounts[seg];
        if (std::fabs(len) <= 1e-4 || !(sStep > 1e-4) || count == 0) continue;
        int groups = 0, perGroup = count;
        double gap = sStep;
        const bool grouped = percent >= 1 && percent <= 99;
        KyGeLineSeg3d line;
        KyGeCircArc3d arc;
        if (base.segType(seg) == kyrPline3d::kArc && base.getArcSegAt(seg, arc)) {
          const double r = arc.radius();
          double a = arc.startAng();
          if (seg > 0 && carry > 1e-4) a -= carry / r;
          double angleStep = sStep / r, angleGap = 0;
          if (percent < 1 || percent > 100) {
            a += (arc.endAng() - a) * 0.5;
            painter.shortNext = false;
            const KyGePoint3d p = arc.evalPoint(a);
            painter.stroke(p, arcHorizontal ? radial(p) : s.direction, true);
            carry = 0;
            continue;
          }
          if (grouped) {
            groups = std::min(count / 5, 3);
            if (groups == 0) continue;
            perGroup = count / groups;
            if (perGroup % 2 == 0) --perGroup, count = perGroup * groups;
            if (groups == 1) {
              a = 0.5 * (arc.endAng() + a) - 3 * angleStep;
            } else {
              angleGap = ((len - carry - sStep * (perGroup - 1) * groups) / (groups - 1) - 2 * sStep) / r;
            }
          }
          arc.setAngles(a, arc.endAng());
          int group = 0;
          for (int k = 0; k < count; ++k) {
            if (!arcHorizontal) {
              angleStep = AngleStepOnArc(arc, s.direction, step);
              if (angleStep < 0) break;
            }
            if (grouped && k > 0 && k % perGroup == 0) {
              a += angleGap;
              if (a > arc.endAng()) break;
              arc.setAngles(a, arc.endAng());
              painter.shortNext = true;
              if (++group >= groups) break;
            }
            a += angleStep;
            if (a > arc.endAng()) break;
            arc.setAngles(a, arc.endAng());
            const KyGePoint3d p = arc.startPoint();
            painter.stroke(p, arcHorizontal ? radial(p) : s.direction, k == count - 1);
          }
          carry = (arc.endAng() - arc.startAng()) * r;
          continue;
        }
        if (!base.getLineSegAt(seg, line)) continue;
        const KyGePoint3d S = line.startPoint(), E = line.endPoint();
        const KyGeVector3d u = unitOr(E - S, KyGeVector3d::kXAxis);
        KyGePoint3d p = S;
        if (seg > 0 && carry > 1e-4 && l.segmentSteps[seg - 1] > 1e-4) p = S - u * (carry * sStep / l.segmentSteps[seg - 1]);
        if (percent < 1 || percent > 100) {
          p = S + (E - S) * 0.5;
          painter.shortNext = false;
        } else if (grouped) {
          groups = std::min(count / 5, 3);
          if (groups == 0) continue;
          perGroup = count / groups;
          if (perGroup % 2 == 0) --perGroup, count = perGroup * groups;
          if (groups == 1)
            p = S + (E - S) * 0.5 - u * (3 * sStep);
          else
            gap = (len - carry - sStep * (perGroup - 1) * groups) / (groups - 1) - 2 * sStep;
        }
        int group = 0;
        for (int k = 0; k < count; ++k) {
          if (grouped && k > 0 && k % perGroup == 0) {
            p = p + u * gap;
            painter.shortNext = true;
            if (++group >= groups) break;
          }
          p = p + u * sStep;
          if (len < std::sqrt(planarDist2(p, S)) - 1e-4) break;
          painter.stroke(p, arcHorizontal ? radial(p) : s.direction, k == count - 1);
        }
        carry = std::sqrt(planarDist2(E, p));
      }
      if (percent != 100) carry = 0;
      if (l.startFanCount <= 0 && l.endFanCount <= 0) continue;
      KyGeVector3d b0 = s.footStart - s.edgeStart, b1 = s.footEnd - s.edgeEnd;
      if (reversed) b0 = -b0, b1 = -b1;
      b0 = unitOr(b0, s.direction);
      b1 = unitOr(b1, s.direction);
      const KyGePoint3d lastTarget = painter.target.getPointAt(painter.target.numVerts() - 1);
      if (l.endFanCount > 0 && l.endFanStep > 1e-4) {
        painter.target.removeVertexAt(painter.target.numVerts() - 1);
        const double c = carry * l.endFanStep / step;
        KyGePoint3d p = baseEnd + b1 * (l.endFanStep - c);
        int count = int((l.endBoundLength - c) / l.endFanStep) + 1;
        if (l.endFanStep * count + (l.endFanStep - c) > l.endBoundLength + 1e-4) --count;
        if (percent != 100) {
          count = l.endFanCount;
          p = s.edgeEnd + (s.footEnd - s.edgeEnd) * 0.5 - b1 * (l.endFanStep * (l.endFanCount / 2));
          painter.shortNext = true;
        }
        for (int k = 0; k < count; ++k, p = p + b1 * l.endFanStep) painter.stroke(p, l.endDirection, false);
      }
      if (l.startFanCount > 0 && l.startFanStep > 1e-4) {
        if (painter.target.numVerts() > 0) painter.target.removeVertexAt(0);
        painter.target.addVertex(lastTarget);
        KyGePoint3d p = baseStart;
        painter.shortNext = false;
        if (percent != 100) {
          p = s.edgeStart + (s.footStart - s.edgeStart) * 0.5 - b0 * (l.startFanStep * (l.startFanCount / 2));
          painter.shortNext = true;
        }
        const KyGeVector3d d = arcHorizontal ? radial(p) : s.direction;
        for (int k = 0; k < l.startFanCount; ++k, p = p + b0 * l.startFanStep) painter.stroke(p, d, false);
      }
    }
  }

  // Lines, then arcs, then the pitching hatch; only the entries the drawing used.
  for (const KyrEntityGeometry& e : lines) list.Add(e);
  for (const KyrEntityGeometry& e : arcs) list.Add(e);
  if (pitchLoops.GetSize() > 0) {
    builder->addFilledOutline(pitchLoops, 0.0, 0.0, false, 0xFA000000);
  }
  return S_OK;
}
