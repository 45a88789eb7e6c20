// The polyline helpers on the numeric cases they are made for, and on degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "module/SiteModule.h"
#include "polyline/KyPlineHelpers.h"

namespace {
using KyGe::kPi;

kyrPline3d pline(std::initializer_list<KyGePoint3d> points, bool closed = false) {
  kyrPline3d p;
  for (const KyGePoint3d& pt : points) p.addVertexAt(p.numVerts(), pt, 0.0);
  p.setClosed(closed);
  return p;
}

void expectPoints(const kyrPline3d& p, std::initializer_list<KyGePoint3d> expected) {
  ASSERT_EQ(p.numVerts(), int(expected.size()));
  int i = 0;
  for (const KyGePoint3d& e : expected) {
    EXPECT_NEAR(p.getPointAt(i).x, e.x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(p.getPointAt(i).y, e.y, 1e-9) << "vertex " << i;
    ++i;
  }
}

class PolylineTest : public ::testing::Test {
 protected:
  void SetUp() override { gSiteTol = KyGeTol(1e-4, 1e-4); }
};

TEST_F(PolylineTest, TangentArcBulges) {
  struct Case {
    KyGePoint3d p2;
    double bulge;
  };
  const Case cases[] = {{KyGePoint3d(0, 2, 0), 1.0}, {KyGePoint3d(0, -2, 0), -1.0}, {KyGePoint3d(2, 0, 0), 0.0},
                        {KyGePoint3d(0, 0, 0), 0.0}};
  for (const Case& c : cases)
    EXPECT_NEAR(GetTangentArcBulge(KyGeVector3d::kXAxis, KyGePoint3d(0, 0, 0), c.p2), c.bulge, 1e-9) << c.p2.y;
  const double b = GetTangentArcBulge(KyGeVector3d(0, 0, 0), KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
  EXPECT_FALSE(std::isnan(b));
}

TEST_F(PolylineTest, JoinCloseTangentAndIntersections) {
  kyrPline3d out;
  ASSERT_TRUE(JoinPlinesToContour(pline({{0, 0, 0}, {10, 0, 0}}), pline({{0, 5, 0}, {10, 5, 0}}), out));
  expectPoints(out, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}});
  EXPECT_TRUE(out.isClosed());
  EXPECT_FALSE(JoinPlinesToContour(out, pline({{0, 5, 0}, {10, 5, 0}}), out));

  kyrPline3d ends = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {0, 0, 0}});
  ASSERT_TRUE(CloseCoincidentEnds(ends));
  EXPECT_EQ(ends.numVerts(), 3);
  EXPECT_TRUE(ends.isClosed());
  EXPECT_FALSE(CloseCoincidentEnds(ends));

  KyGeVector3d dir;
  KyGePoint3d at;
  ASSERT_TRUE(GetLastFixedTangent(pline({{1, 2, 0}, {5, 5, 0}}), dir, at));
  EXPECT_TRUE(at.isEqualTo(KyGePoint3d(1, 2, 0)));
  EXPECT_TRUE(dir.isEqualTo(KyGeVector3d::kXAxis));
  ASSERT_TRUE(GetLastFixedTangent(pline({{0, 0, 0}, {0, 4, 0}, {3, 4, 0}}), dir, at));
  EXPECT_TRUE(dir.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_FALSE(GetLastFixedTangent(pline({{0, 0, 0}}), dir, at));

  KyGePoint3d x;
  EXPECT_TRUE(IntersectLines({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, 0));
  EXPECT_TRUE(x.isEqualTo(KyGePoint3d(5, 0, 0)));
  EXPECT_FALSE(IntersectLines({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, 3));  // the segments do not meet
  EXPECT_TRUE(IntersectLines({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, 1));
  EXPECT_FALSE(IntersectLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, x, 0));  // parallel
  EXPECT_FALSE(IntersectLines({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, x, 0));  // degenerate
  EXPECT_FALSE(IntersectLines({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, 4));

  const KyGeCircArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 1.0, 0.0, kPi);
  ASSERT_TRUE(IntersectArcArc(arc, arc, true, x, 0));
  EXPECT_TRUE(x.isEqualTo(arc.startPoint()));
  ASSERT_TRUE(IntersectArcArc(arc, arc, false, x, 0));
  EXPECT_TRUE(x.isEqualTo(arc.endPoint()));
  ASSERT_TRUE(IntersectArcLine(arc, {-5, 0.5, 0}, {5, 0.5, 0}, true, x, 0));
  EXPECT_GT(x.x, 0);
  kyrPoint3dArray tangents;
  EXPECT_TRUE(GetArcTangentPoints(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 1.0), {2, 0, 0}, tangents));
  EXPECT_EQ(tangents.GetSize(), 2);
  EXPECT_FALSE(GetArcTangentPoints(arc, {0.5, 0, 0}, tangents));
}

TEST_F(PolylineTest, DecompositionAndGeometries) {
  kyrPline3d closed = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
  closed.setBulgeAt(1, 0.5);
  KyrGeomEntArray entries;
  ASSERT_EQ(PlineToGeometries(closed, entries), 3);
  EXPECT_EQ(entries[0].geometryType(), kKyrLine);
  EXPECT_EQ(entries[1].geometryType(), kKyrCircArc);
  EXPECT_EQ(entries[2].geometryType(), kKyrLine);
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  ASSERT_EQ(DecomposePline(pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), points, bulges, params), 4);
  ASSERT_EQ(params.GetSize(), 5);
  EXPECT_NEAR(params[4], 40.0, 1e-9);
  EXPECT_EQ(DecomposePline(kyrPline3d(), points, bulges, params), 0);
}

TEST_F(PolylineTest, OffsetsJoinNeighbouringSegments) {
  const kyrPline3d corner = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  struct Case {
    double angle;
    KyGePoint3d a, b, c;
  };
  const Case cases[] = {{kPi / 2, {0, 1, 0}, {9, 1, 0}, {9, 10, 0}}, {-kPi / 2, {0, -1, 0}, {11, -1, 0}, {11, 10, 0}}};
  for (const Case& c : cases) {
    kyrPline3d out;
    KySiteBoolArray flags;
    flags.SetSize(3);
    for (int i = 0; i < 3; ++i) flags[i] = false;
    ASSERT_TRUE(OffsetPline(out, flags, c.angle, 1.0, corner));
    expectPoints(out, {c.a, c.b, c.c});
    EXPECT_TRUE(flags[1]);
    EXPECT_FALSE(flags[0]);
  }
  kyrPline3d untouched = pline({{1, 1, 0}, {2, 2, 0}});
  KySiteBoolArray flags;
  EXPECT_FALSE(OffsetPline(untouched, flags, 0.0, 1.0, corner));
  EXPECT_EQ(untouched.numVerts(), 2);

  // A half circle of radius 1 offset inward by 0.9999 collapses to the short segment at its centre.
  kyrPline3d half = pline({{-1, 0, 0}, {1, 0, 0}});
  half.setBulgeAt(0, -1.0);  // clockwise from (-1,0) over (0,1): the centre is left of travel
  kyrPline3d out;
  ASSERT_TRUE(OffsetPline(out, flags, -kPi / 2, 0.9999, half));
  ASSERT_EQ(out.numVerts(), 2);
  EXPECT_TRUE(out.getPointAt(0).isEqualTo(KyGePoint3d(0, 0, 0), KyGeTol(1e-9, 1e-9)));
  EXPECT_NEAR(out.getPointAt(1).x, 0.0001, 1e-12);
  EXPECT_EQ(out.getBulgeAt(0), 0.0);
  half.setBulgeAt(0, 1.0);
  ASSERT_TRUE(OffsetPline(out, flags, kPi / 2, 0.5, half));
  EXPECT_NEAR(out.getPointAt(0).x, -0.5, 1e-9);
  EXPECT_NEAR(out.getBulgeAt(0), 1.0, 1e-9);
}

TEST_F(PolylineTest, OffsetToTheOuterSideOfAContour) {
  const kyrPline3d square = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  kyrPline3d out;
  ASSERT_TRUE(OffsetPlineSide(square, 1.0, true, out));
  EXPECT_NEAR(out.length(), 48.0, 1e-6);
  ASSERT_TRUE(OffsetPlineSide(square, 1.0, false, out));
  EXPECT_NEAR(out.length(), 32.0, 1e-6);
}

TEST_F(PolylineTest, FilletsAndTheirRadii) {
  const double quarter = std::tan(kPi / 8);
  kyrPline3d p = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  KySiteArcArray arcs;
  ASSERT_TRUE(FilletPlineCorners(KyGeVector3d::kZAxis, &p, 2.0, 0.0, 0.0, &arcs));
  expectPoints(p, {{0, 0, 0}, {8, 0, 0}, {10, 2, 0}, {10, 10, 0}});
  EXPECT_NEAR(p.getBulgeAt(1), quarter, 1e-9);
  EXPECT_EQ(arcs.GetSize(), 1);

  kyrPline3d sharp = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  EXPECT_FALSE(FilletPlineCorners(KyGeVector3d::kZAxis, &sharp, 20.0, 0.0, 0.0, nullptr));
  EXPECT_EQ(sharp.numVerts(), 3);
  EXPECT_FALSE(FilletPlineCorners(KyGeVector3d::kZAxis, nullptr, 2.0, 0.0, 0.0, nullptr));
  EXPECT_FALSE(FilletPlineCorners(KyGeVector3d::kZAxis, &sharp, 0.0, 0.0, 0.0, nullptr));

  kyrPline3d three = p;
  ASSERT_TRUE(SetFilletRadius(&three, 3.0));
  expectPoints(three, {{0, 0, 0}, {7, 0, 0}, {10, 3, 0}, {10, 10, 0}});
  EXPECT_NEAR(three.getBulgeAt(1), quarter, 1e-9);
  kyrPline3d restored = p;
  ASSERT_TRUE(SetFilletRadius(&restored, 20.0));
  expectPoints(restored, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  EXPECT_EQ(restored.getBulgeAt(1), 0.0);
  EXPECT_FALSE(SetFilletRadius(nullptr, 3.0));

  kyrPline3d removed = p;
  ASSERT_TRUE(RemoveFillets(&removed, 2.0));
  expectPoints(removed, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  kyrPline3d other = p;
  ASSERT_TRUE(RemoveFillets(&other, 5.0));  // no rounding of that radius
  EXPECT_EQ(other.numVerts(), 4);
}

TEST_F(PolylineTest, PartsOfAClosedSquare) {
  const kyrPline3d square = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  DecomposePline(square, points, bulges, params);
  kyrPline3d out;
  // Forward, backward, forward over vertex 0 and backward over vertex 0.
  ASSERT_EQ(ExtractPlinePart(square, points, bulges, params, 5, 12, 25, out), 4);
  expectPoints(out, {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 10, 0}});
  ASSERT_EQ(ExtractPlinePart(square, points, bulges, params, 25, 12, 5, out), 4);
  expectPoints(out, {{5, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 0, 0}});
  ASSERT_EQ(ExtractPlinePart(square, points, bulges, params, 35, 38, 5, out), 3);
  expectPoints(out, {{0, 5, 0}, {0, 0, 0}, {5, 0, 0}});
  ASSERT_EQ(ExtractPlinePart(square, points, bulges, params, 5, 2, 35, out), 3);
  expectPoints(out, {{5, 0, 0}, {0, 0, 0}, {0, 5, 0}});
  // Equal positions copy nothing: the straight piece between the two points.
  ASSERT_EQ(ExtractPlinePart(square, points, bulges, params, 5, 5, 5, out), 2);
  EXPECT_EQ(ExtractPlinePart(square, points, bulges, params, -1, 5, 8, out), 0);
  ASSERT_EQ(ExtractPlinePartByPoints(square, points, bulges, params, {0, 5, 0}, {0, 2, 0}, {0, 0, 0}, out), 2);
  expectPoints(out, {{0, 5, 0}, {0, 0, 0}});
}

TEST_F(PolylineTest, ArcPartsKeepTheirCurve) {
  kyrPline3d half = pline({{-1, 0, 0}, {1, 0, 0}});
  half.setBulgeAt(0, 1.0);  // counter-clockwise through (0,-1), length pi
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  DecomposePline(half, points, bulges, params);
  kyrPline3d out;
  ASSERT_EQ(ExtractPlinePart(half, points, bulges, params, 0, kPi / 4, kPi / 2, out), 2);
  EXPECT_NEAR(out.getPointAt(1).x, 0.0, 1e-6);
  EXPECT_NEAR(out.getPointAt(1).y, -1.0, 1e-6);
  EXPECT_NEAR(out.getBulgeAt(0), std::tan(kPi / 8), 1e-6);
}

TEST_F(PolylineTest, SplitsAtSelfIntersections) {
  kyrPline3dList pieces;
  EXPECT_EQ(SplitPlineAtSelfIntersections(pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), pieces), 0);
  // A figure of eight: the first and third segments cross at (5,5).
  const kyrPline3d eight = pline({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}});
  ASSERT_EQ(SplitPlineAtSelfIntersections(eight, pieces), 3);
  expectPoints(pieces[0], {{0, 0, 0}, {5, 5, 0}});
  EXPECT_TRUE(pieces[1].getPointAt(pieces[1].numVerts() - 1).isEqualTo(KyGePoint3d(5, 5, 0), KyGeTol(1e-6, 1e-6)));
  // Crossing at a shared point twice gives a piece of zero length between the equal positions.
  const kyrPline3d star = pline({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0}, {10, 10, 0}});
  const int n = SplitPlineAtSelfIntersections(star, pieces);
  bool zeroLength = false;
  for (int i = 0; i < n; ++i)
    zeroLength |= pieces[i].numVerts() == 2 && pieces[i].getPointAt(0).isEqualTo(pieces[i].getPointAt(1));
  EXPECT_TRUE(zeroLength);
}

TEST_F(PolylineTest, MirrorCheckAndRayProjection) {
  kyrPline3d p = pline({{0, 0, 0}, {10, 0, 0}});
  bool mirrored = true;
  KyGeMatrix3d move;
  move.setToTranslation(KyGeVector3d(5, 5, 0));
  ASSERT_TRUE(TransformPlineCheckMirror(move, p, mirrored));
  EXPECT_FALSE(mirrored);
  EXPECT_TRUE(p.getPointAt(0).isEqualTo(KyGePoint3d(5, 5, 0)));
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis));
  ASSERT_TRUE(TransformPlineCheckMirror(mirror, p, mirrored));
  EXPECT_TRUE(mirrored);
  kyrPline3d empty;
  EXPECT_FALSE(TransformPlineCheckMirror(move, empty, mirrored));
  KyGePoint3d out;
  ASSERT_TRUE(ProjectPointOnRay({0, 0, 0}, KyGeVector3d(2, 0, 0), {3, 4, 0}, out));
  EXPECT_TRUE(out.isEqualTo(KyGePoint3d(6, 0, 0)));
}
}  // namespace

namespace {
TEST_F(PolylineTest, ClosedOffsetAndArcJoins) {
  const kyrPline3d square = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  kyrPline3d out;
  KySiteBoolArray flags;
  flags.SetSize(5);
  for (int i = 0; i < 5; ++i) flags[i] = false;
  ASSERT_TRUE(OffsetPline(out, flags, kPi / 2, 1.0, square));
  expectPoints(out, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}});
  EXPECT_FALSE(out.isClosed());
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(flags[i]) << i;

  // A straight segment followed by a lower half circle: the shifted line meets the shrunk arc.
  kyrPline3d route = pline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  route.setBulgeAt(1, 1.0);
  ASSERT_TRUE(OffsetPline(out, flags, kPi / 2, 1.0, route));
  ASSERT_EQ(out.numVerts(), 3);
  const double x = 15 - std::sqrt(15.0);
  EXPECT_NEAR(out.getPointAt(1).x, x, 1e-9);
  EXPECT_NEAR(out.getPointAt(1).y, 1.0, 1e-9);
  EXPECT_NEAR(out.getPointAt(2).x, 19.0, 1e-9);
  const double start = std::atan2(1.0, x - 15);
  EXPECT_NEAR(out.getBulgeAt(1), std::tan((2 * kPi - start) / 4), 1e-9);
}

TEST_F(PolylineTest, SmallQueries) {
  KyGePoint3d x;
  const KyGeCircArc3d circle(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
  ASSERT_TRUE(IntersectArcTowardCentre(circle, {5, 0, 0}, x));
  EXPECT_TRUE(x.isEqualTo(KyGePoint3d(2, 0, 0)));
  ASSERT_TRUE(IntersectArcTowardCentre(circle, {1, 0, 0}, x));  // inside: on through the centre
  EXPECT_TRUE(x.isEqualTo(KyGePoint3d(-2, 0, 0)));
  ASSERT_TRUE(IntersectCurveWithSegment(circle, {0, 0, 0}, {0, 5, 0}, x));
  EXPECT_TRUE(x.isEqualTo(KyGePoint3d(0, 2, 0)));
  EXPECT_FALSE(IntersectCurveWithSegment(circle, {0, 0, 0}, {0, 1, 0}, x));

  KyGeVector3d dir;
  ASSERT_TRUE(GetDirectionBeforeLast(pline({{0, 0, 0}, {0, 5, 0}, {5, 5, 0}}), dir));
  EXPECT_TRUE(dir.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_FALSE(GetDirectionBeforeLast(pline({{0, 0, 0}, {0, 5, 0}}), dir));

  kyrPline3d straight = pline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
  EXPECT_TRUE(OptimizePline(straight));
  EXPECT_EQ(straight.numVerts(), 2);
  kyrPline3d dot = pline({{1, 1, 0}});
  EXPECT_FALSE(OptimizePline(dot));
}
}  // namespace

namespace {
TEST_F(PolylineTest, BackwardArcPartsAndArcJoins) {
  // The same half circle walked back from a quarter to its start.
  kyrPline3d half = pline({{-1, 0, 0}, {1, 0, 0}});
  half.setBulgeAt(0, 1.0);
  kyrPoint3dArray points;
  KySiteDoubleArray bulges, params;
  DecomposePline(half, points, bulges, params);
  kyrPline3d out;
  ASSERT_EQ(ExtractPlinePart(half, points, bulges, params, kPi / 2, kPi / 4, 0, out), 2);
  EXPECT_NEAR(out.getPointAt(0).y, -1.0, 1e-6);
  EXPECT_NEAR(out.getPointAt(1).x, -1.0, 1e-6);
  EXPECT_NEAR(out.getBulgeAt(0), -std::tan(kPi / 8), 1e-6);

  // Two arcs of one circle offset outward meet where they met.
  kyrPline3d wave = pline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  wave.setBulgeAt(0, 1.0);
  wave.setBulgeAt(1, -1.0);
  KySiteBoolArray flags;
  flags.SetSize(3);
  for (int i = 0; i < 3; ++i) flags[i] = false;
  ASSERT_TRUE(OffsetPline(out, flags, kPi / 2, 1.0, wave));
  ASSERT_EQ(out.numVerts(), 3);
  EXPECT_TRUE(flags[1]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(std::isnan(out.getPointAt(i).x));
    EXPECT_FALSE(std::isnan(out.getBulgeAt(i)));
  }
  // The first arc shrinks to radius 4 about (5,0), the second grows to 6 about (15,0): they meet
  // on the circle of radius 4 at x = (16 - 36 + 100) / 20 = 4 from the first centre.
  EXPECT_NEAR(out.getPointAt(1).x, 9.0, 1e-9);
  EXPECT_NEAR(std::fabs(out.getPointAt(1).y), 0.0, 1e-9);
}
}  // namespace
