// The axis base, the straight and polar bases and the three axis kinds.
#include <gtest/gtest.h>

#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "axes/PointLineHelpers.h"
#include "tests/axes_fixture.h"

namespace {
constexpr double kPi = 3.141592653589793;
}  // namespace

TEST_F(AxisTest, NewAxisNamesAndFlags) {
  CLinearAxis axis;
  ASSERT_EQ(axis.GetMarkersCount(), 1);
  EXPECT_EQ(axis.GetMarker(0).str(), L"1");
  EXPECT_EQ(axis.GetNamingType(), chunk_naming_type_any);
  EXPECT_EQ(axis.GetGUID().m_lFlag, 8);
  EXPECT_NE(axis.GetGUID().m_guid, CLinearAxis().GetGUID().m_guid);

  EXPECT_FALSE(axis.SetMarker(nullptr, 0));
  EXPECT_TRUE(axis.AddMarker(L"2"));
  EXPECT_TRUE(axis.AddMarker(L"3"));
  EXPECT_TRUE(axis.SetMarker(nullptr, 2));
  EXPECT_EQ(axis.GetMarkersCount(), 2);
  EXPECT_FALSE(axis.SetMarker(L"x", 2));
  EXPECT_TRUE(axis.GetMarker(-1).IsEmpty());
  EXPECT_TRUE(axis.GetMarker(2).IsEmpty());
  EXPECT_FALSE(axis.SetNamingType(0));
  EXPECT_FALSE(axis.SetNamingType(5));
  EXPECT_TRUE(axis.SetNamingType(chunk_naming_type_letters));
  EXPECT_EQ(axis.GetNamingType(), chunk_naming_type_letters);
  EXPECT_EQ(axis.GetMarkersCount(), 2);
  EXPECT_TRUE(axis.RemoveMarker(L"2"));
  EXPECT_FALSE(axis.RemoveMarker(L"2"));
  EXPECT_FALSE(axis.RemoveMarkerAt(1));

  EXPECT_TRUE(axis.AddCrossPoint({40, 0, 0}));
  EXPECT_FALSE(axis.AddCrossPoint({40, 0, 0}));
  EXPECT_FALSE(axis.AddCrossPoint({40, 1, 0}));
  EXPECT_FALSE(axis.Move({0, 0, 0}));
  EXPECT_TRUE(axis.Move({0, 10, 0}));
  EXPECT_POINT_NEAR(axis.GetCrossPoints()[0], 40, 10, 1e-9);
  EXPECT_POINT_NEAR(axis.GetAxisEndPoint(), 100, 10, 1e-9);

  EXPECT_TRUE(isMirrorTransform(KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d(), KyGeVector3d::kYAxis))));
  EXPECT_FALSE(isMirrorTransform(KyGeMatrix3d()));
  EXPECT_FALSE(isMirrorTransform(KyGeMatrix3d::rotation(1.0, KyGeVector3d::kZAxis)));
}

TEST_F(AxisTest, LinearAxisGeometry) {
  CLinearAxis axis;
  axis.SetPM(&m_pm);
  EXPECT_TRUE(axis.SetAxisStartPoint({100 - 1.01e-4, 0, 0}));
  EXPECT_TRUE(axis.SetAxisStartPoint({0, 0, 0}));
  EXPECT_FALSE(axis.SetAxisEndPoint({0.99e-4, 0, 0}));
  EXPECT_FALSE(axis.SetLength(0.5e-4));
  struct AtParam {
    double param, x;
  };
  for (const AtParam& c : {AtParam{-3, 0}, {0.000005, 0}, {99.999995, 100}, {250, 100}, {40, 40}})
    EXPECT_POINT_NEAR(axis.GetPointAtParam(c.param), c.x, 0, 1e-12);
  EXPECT_DOUBLE_EQ(axis.GetParamAtPoint({40, 0, 0}), 40);
  EXPECT_DOUBLE_EQ(axis.GetParamAtPoint({40, 1, 0}), -1);
  EXPECT_DOUBLE_EQ(axis.GetParamAtPoint({120, 0, 0}), -1);
  EXPECT_VECTOR_NEAR(axis.GetOutwardDirection(true), -1, 0, 1e-12);
  EXPECT_VECTOR_NEAR(axis.GetOutwardDirection(false), 1, 0, 1e-12);
  EXPECT_POINT_NEAR(axis.GetMiddlePoint(), 50, 0, 1e-12);

  // Crossing points sort along the axis and become vertices of the full polyline.
  for (double x : {70.0, 10.0, 40.0}) axis.AddCrossPoint({x, 0, 0});
  AxisPointArray points = axis.GetCrossPoints();
  axis.sortCrossPoints(points);
  EXPECT_DOUBLE_EQ(points[0].x, 10);
  EXPECT_DOUBLE_EQ(points[2].x, 70);
  kyrPline3d simple, full;
  axis.SetMarkerHidden(true);
  m_pm.freeExtension = 0.0;
  axis.getPolyline(simple, true);
  EXPECT_EQ(simple.numVerts(), 2);
  axis.RemoveAllCrossPoints();
  axis.AddCrossPoints(points);
  axis.getPolyline(full, false);
  ASSERT_EQ(full.numVerts(), 5);
  const double xs[] = {0, 10, 40, 70, 100};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(full.getPointAt(i).x, xs[i]);

  EXPECT_TRUE(axis.SetLength(50));
  EXPECT_POINT_NEAR(axis.GetAxisEndPoint(), 50, 0, 1e-12);

  // Mirroring in the Y axis keeps start and end and negates the tail angles.
  CLinearAxis mirrored;
  mirrored.SetPM(&m_pm);
  ASSERT_TRUE(mirrored.SetTailAngle(0.3, false));
  ASSERT_TRUE(mirrored.SetTailAngle(-0.2, true));
  ASSERT_EQ(mirrored.transform(KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d(), KyGeVector3d::kYAxis))), S_OK);
  EXPECT_POINT_NEAR(mirrored.GetAxisStartPoint(), 0, 0, 1e-12);
  EXPECT_POINT_NEAR(mirrored.GetAxisEndPoint(), -100, 0, 1e-12);
  EXPECT_DOUBLE_EQ(mirrored.GetTailAngle(false), -0.3);
  EXPECT_DOUBLE_EQ(mirrored.GetTailAngle(true), 0.2);
  ASSERT_TRUE(mirrored.SetTailAngle(-kPi / 2, false));
  EXPECT_EQ(mirrored.transform(KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d(), KyGeVector3d::kYAxis))), E_FAIL);
}

TEST_F(AxisTest, TailsAndMarkerCentres) {
  CLinearAxis axis;
  axis.SetPM(&m_pm);
  EXPECT_FALSE(axis.SetTailAngle(kPi / 2, false));
  EXPECT_FALSE(axis.SetTailAngle(-1.6, true));
  EXPECT_TRUE(axis.SetTailAngle(-kPi / 2, true));
  EXPECT_FALSE(axis.SetTailAngle(axis.GetTailKinkPoint(false), false));
  EXPECT_TRUE(axis.IsOneSide());

  // Tail run 10 at 60 degrees: the first marker stands 20 from the kink, 10 along the axis.
  m_pm.endExtension = 6.0;
  ASSERT_TRUE(axis.SetTailAngle(rad(60), false));
  const KyGePoint3d kink = axis.GetTailKinkPoint(false);
  EXPECT_POINT_NEAR(kink, 106, 0, 1e-12);
  const KyGePoint3d c0 = axis.GetMarkerCenter(0, false);
  EXPECT_NEAR(c0.distanceTo(kink), 20.0, 1e-9);
  EXPECT_NEAR(c0.x - kink.x, 10.0, 1e-9);
  EXPECT_NEAR(axis.GetTailLength(false), 16.0, 1e-9);
  EXPECT_NEAR(axis.GetMarkerCenter(2, false).distanceTo(c0), 4 * m_pm.radius, 1e-9);
  EXPECT_NEAR(axis.GetTailProjection(), 8.0, 1e-9);
  // From a point on the tail the same angle comes back.
  ASSERT_TRUE(axis.SetTailAngle(0.0, false));
  ASSERT_TRUE(axis.SetTailAngle(c0, false));
  EXPECT_NEAR(axis.GetTailAngle(false), rad(60), 1e-12);

  // Hidden end markers and a two-sided axis: the end has the plain extension f.
  axis.SetMarkerHidden(true);
  axis.SetOneSide(false);
  ASSERT_TRUE(axis.SetTailAngle(0.0, true));
  kyrPline3d pline;
  axis.getPolyline(pline, true);
  ASSERT_EQ(pline.numVerts(), 5);
  EXPECT_POINT_NEAR(pline.getPointAt(0), -3 - 6, 0, 1e-12);  // tail end: kink 3 out, tail 10 - r
  EXPECT_POINT_NEAR(pline.getPointAt(1), -3, 0, 1e-12);
  EXPECT_POINT_NEAR(pline.getPointAt(4), 105, 0, 1e-12);
  // No kink vertex without an extension.
  m_pm.startExtension = 0.0;
  axis.getPolyline(pline, true);
  EXPECT_EQ(pline.numVerts(), 4);

  CLinearAxis other;
  other.SetPM(&m_pm);
  EXPECT_TRUE(axis.IsParallelTo(&other));
  EXPECT_FALSE(axis.IsParallelTo(&other, true, false));
  EXPECT_DOUBLE_EQ(axis.GetDistanceToSideLine({120, 5, 0}, false), 5.0);
}

TEST_F(AxisTest, ArcAxisAngles) {
  CArcAxis arc;
  arc.SetPM(&m_pm);
  EXPECT_POINT_NEAR(arc.GetAxisStartPoint(), 100, 0, 1e-9);
  EXPECT_POINT_NEAR(arc.GetAxisEndPoint(), 0, 100, 1e-9);
  EXPECT_POINT_NEAR(arc.GetMiddlePoint(), 70.7107, 70.7107, 1e-4);
  EXPECT_NEAR(arc.GetLength(), 157.0796, 1e-4);
  EXPECT_NEAR(arc.GetEndAngle(), kPi / 2, 1e-12);
  EXPECT_VECTOR_NEAR(arc.GetOutwardDirection(true), 0, -1, 1e-12);
  EXPECT_VECTOR_NEAR(arc.GetOutwardDirection(false), -1, 0, 1e-12);
  EXPECT_NEAR(arc.GetParamAtPoint(onCircle(45)), kPi / 4, 1e-9);
  EXPECT_DOUBLE_EQ(arc.GetParamAtPoint({-100, 0, 0}), -1);
  EXPECT_POINT_NEAR(arc.GetPointAtParam(2), 0, 100, 1e-9);
  EXPECT_POINT_NEAR(arc.GetPointAtParam(0.000001), 100, 0, 1e-9);

  struct Angles {
    double start, end;
    bool accepted;
  };
  for (const Angles& c : {Angles{1, 1.00005, false}, {1, 1 + 2 * kPi, false}, {-0.1, 1, false}, {2 * kPi, 1, false}}) {
    CArcAxis a;
    EXPECT_EQ(a.SetAngles(c.start, c.end), c.accepted) << c.start << " " << c.end;
  }
  CArcAxis a;
  ASSERT_TRUE(a.SetAngles(3 * kPi / 2, kPi / 2));
  EXPECT_NEAR(a.GetAngle(), kPi, 1e-12);
  EXPECT_NEAR(a.GetEndAngle(), kPi / 2, 1e-12);

  CArcAxis b;
  EXPECT_FALSE(b.SetStartAngle(kPi / 2 - 0.00005));
  ASSERT_TRUE(b.SetStartAngle(kPi / 4));
  EXPECT_NEAR(b.GetEndAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(b.GetAngle(), kPi / 4, 1e-12);
  CArcAxis c;
  EXPECT_TRUE(c.SetEndAngle(0.00001));
  EXPECT_FALSE(c.SetEndAngle(0.0));
  EXPECT_FALSE(c.SetEndAngle(7.0));
}

TEST_F(AxisTest, ArcAxisCrossingsBulgesAndMirror) {
  CArcAxis arc;
  arc.SetPM(&m_pm);
  arc.SetMarkerHidden(true);
  m_pm.freeExtension = 0.0;
  for (double deg : {80.0, 10.0, 45.0}) ASSERT_TRUE(arc.AddCrossPoint(onCircle(deg)));
  AxisPointArray points = arc.GetCrossPoints();
  points.Add(arc.GetAxisStartPoint());
  arc.sortCrossPoints(points);
  arc.validateCrossPoints(points);
  ASSERT_EQ(points.GetCount(), 3);
  EXPECT_POINT_NEAR(points[0], onCircle(10).x, onCircle(10).y, 1e-9);
  EXPECT_POINT_NEAR(points[2], onCircle(80).x, onCircle(80).y, 1e-9);
  arc.RemoveAllCrossPoints();
  arc.AddCrossPoints(points);
  kyrPline3d pline;
  arc.getPolyline(pline, false);
  ASSERT_EQ(pline.numVerts(), 5);
  const double expected[] = {std::tan(rad(10) / 4), std::tan(rad(35) / 4), std::tan(rad(35) / 4), std::tan(rad(10) / 4), 0};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(pline.getBulgeAt(i), expected[i], 1e-12) << i;

  // Mirrored in the Y axis: from (0, 100) counter-clockwise to (-100, 0); the marker flags swap.
  CArcAxis m;
  m.SetPM(&m_pm);
  ASSERT_TRUE(m.SetTailAngle(0.25, false));
  m.SetOneSide(false);
  m.SetMarkerHidden(false);
  ASSERT_EQ(m.transform(KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d(), KyGeVector3d::kYAxis))), S_OK);
  EXPECT_NEAR(m.GetStartAngle(), kPi / 2, 1e-9);
  EXPECT_NEAR(m.GetAngle(), kPi / 2, 1e-9);
  EXPECT_POINT_NEAR(m.GetAxisEndPoint(), -100, 0, 1e-9);
  EXPECT_FALSE(m.IsOneSide());
  EXPECT_FALSE(m.IsMarkerHidden());
  EXPECT_DOUBLE_EQ(m.GetTailAngle(false), -0.25);
  // Markers only at the end point: after the mirror they stand at the (new) start point.
  CArcAxis n;
  n.SetPM(&m_pm);
  ASSERT_EQ(n.transform(KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d(), KyGeVector3d::kYAxis))), S_OK);
  EXPECT_FALSE(n.IsOneSide());
  EXPECT_TRUE(n.IsMarkerHidden());
}

TEST_F(AxisTest, CircleAxisGapAndMarker) {
  m_pm.radius = 10.0;
  CCircullarAxis circle;
  circle.SetPM(&m_pm);
  const double a = 2 * std::asin(0.05);
  EXPECT_NEAR(a, 0.1000417, 1e-7);
  KyGePoint3d p, q;
  circle.getDrawnArcEnds(p, q);
  EXPECT_POINT_NEAR(p, onCircle(a * 180 / kPi).x, onCircle(a * 180 / kPi).y, 1e-9);
  EXPECT_POINT_NEAR(q, onCircle(-a * 180 / kPi).x, onCircle(-a * 180 / kPi).y, 1e-9);
  kyrPline3d pline;
  circle.getPolyline(pline, true);
  ASSERT_EQ(pline.numVerts(), 2);
  EXPECT_NEAR(pline.getBulgeAt(0), std::tan((2 * kPi - 2 * a) / 4), 1e-9);
  EXPECT_FALSE(circle.IsPointOn(onCircle(3)));
  EXPECT_TRUE(circle.IsPointOn(onCircle(10)));
  EXPECT_FALSE(circle.AddCrossPoint(onCircle(3)));

  // Hidden markers, or a marker wider than the circle: only a sliver below angle 0 is left out.
  for (int variant = 0; variant < 2; ++variant) {
    CCircullarAxis c;
    TestAxisParams pm = m_pm;
    if (variant == 0) c.SetMarkerHidden(true);
    else pm.radius = 150.0;
    c.SetPM(&pm);
    c.getDrawnArcEnds(p, q);
    EXPECT_POINT_NEAR(p, 100, 0, 1e-9);
    EXPECT_NEAR(angleOf(q - KyGePoint3d()), 2 * kPi - 1e-4, 1e-9);
  }
  CCircullarAxis tiny;
  tiny.SetPM(&m_pm);
  ASSERT_TRUE(tiny.SetRadius(0.00005));
  tiny.getPolyline(pline, true);
  EXPECT_EQ(pline.numVerts(), 0);

  EXPECT_FALSE(circle.SetMarkerAngle(-0.1));
  EXPECT_FALSE(circle.SetMarkerAngle(2 * kPi));
  EXPECT_TRUE(circle.SetMarkerAngle(0.0));
  ASSERT_TRUE(circle.SetMarkerAngle(KyGePoint3d(0, -5, 0)));
  EXPECT_NEAR(circle.GetMarkerAngle(), 3 * kPi / 2, 1e-12);
  ASSERT_TRUE(circle.SetMarkerAngle(0.0));
  EXPECT_POINT_NEAR(circle.GetMiddlePoint(), -100, 0, 1e-9);
  EXPECT_NEAR(circle.GetLength(), 628.3185, 1e-4);
  EXPECT_DOUBLE_EQ(circle.GetParamAtPoint(onCircle(90)), -1);
  EXPECT_POINT_NEAR(circle.GetPointAtParam(3), 100, 0, 1e-12);

  ASSERT_TRUE(circle.SetMarkerAngle(rad(90)));
  AxisPointArray points;
  for (double deg : {200.0, 30.0, 120.0}) points.Add(onCircle(deg));
  circle.sortCrossPoints(points);
  EXPECT_POINT_NEAR(points[0], onCircle(120).x, onCircle(120).y, 1e-9);
  EXPECT_POINT_NEAR(points[1], onCircle(200).x, onCircle(200).y, 1e-9);
  EXPECT_POINT_NEAR(points[2], onCircle(30).x, onCircle(30).y, 1e-9);

  CCircullarAxis mirrored;
  mirrored.SetPM(&m_pm);
  ASSERT_EQ(mirrored.transform(KyGeMatrix3d::mirroring(KyGeLine3d(KyGePoint3d(), KyGeVector3d::kYAxis))), S_OK);
  EXPECT_NEAR(mirrored.GetMarkerAngle(), kPi, 1e-12);
  ASSERT_EQ(mirrored.transform(KyGeMatrix3d::scaling(2.0)), S_OK);
  EXPECT_NEAR(mirrored.GetRadius(), 200, 1e-9);
  EXPECT_NEAR(mirrored.GetMarkerAngle(), kPi, 1e-12);
}

TEST(PointLineHelpers, ProjectionsAndBands) {
  KyGePoint3d foot(7, 7, 7);
  EXPECT_DOUBLE_EQ(projectPointOnLine({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, foot), 0.0);
  EXPECT_EQ(foot, KyGePoint3d(0, 0, 0));
  foot = KyGePoint3d(7, 7, 7);
  EXPECT_DOUBLE_EQ(projectPointOnLine({1, 1, 0}, {1, 1, 0}, {5, 5, 0}, foot), 0.0);
  EXPECT_EQ(foot, KyGePoint3d(7, 7, 7));
  EXPECT_DOUBLE_EQ(projectPointOnLine({0, 0, 0}, {10, 0, 0}, {15, 3, 0}, foot), 3.0);
  EXPECT_EQ(foot, KyGePoint3d(15, 0, 0));
  EXPECT_DOUBLE_EQ(distanceToLine({0, 0, 0}, {0, 10, 0}, {-4, 50, 0}), 4.0);
  struct Band {
    KyGePoint3d q;
    double w;
    bool inside;
  };
  for (const Band& b : {Band{{5, 0, 0}, 1, true}, {{5, 1, 0}, 1, false}, {{11, 0, 0}, 1, false}, {{5, 0.5, 0}, 1, true},
                        {{5, 0, 0}, 0, false}, {{5, 0, 0}, -1, false}})
    EXPECT_EQ(isPointInSegmentBand({0, 0, 0}, {10, 0, 0}, b.w, b.q), b.inside) << b.q.x << "," << b.q.y << " w " << b.w;
  EXPECT_FALSE(isPointInSegmentBand({1, 1, 0}, {1, 1, 0}, 1, {1, 1, 0}));
}
