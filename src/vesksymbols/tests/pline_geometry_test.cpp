// The polyline geometry helpers on the cases their callers rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "module/VeskModuleTol.h"
#include "polyline/KyPlineGeometry.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class PlineGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    gModuleTol.setEqualPoint(1e-4);
    gModuleTol.setEqualVector(1e-4);
  }
  static kyrPline3d pline(std::initializer_list<KyGePoint3d> points, bool closed = false) {
    kyrPline3d p;
    for (const KyGePoint3d& v : points) p.addVertex(v);
    p.setClosed(closed);
    return p;
  }
  static KyJoinedVertices flags(int n) {
    KyJoinedVertices j;
    for (int i = 0; i < n; ++i) j.Add(false);
    return j;
  }
};

bool same(const KyGePoint3d& a, const KyGePoint3d& b) { return a.distanceTo(b) < 1e-6; }

TEST_F(PlineGeometry, OffsetOfTinyAngleLeavesTheOutputAsItWas) {
  kyrPline3d out = pline({{5, 5, 0}, {6, 5, 0}});
  KyJoinedVertices j = flags(2);
  EXPECT_FALSE(OffsetPlineJoined(out, j, 0.00005, 1, pline({{0, 0, 0}, {10, 0, 0}})));
  EXPECT_EQ(out.numVerts(), 2);
}

TEST_F(PlineGeometry, OffsetJoinsTwoStraightPiecesAtTheirCrossing) {
  kyrPline3d out;
  KyJoinedVertices j = flags(3);
  ASSERT_TRUE(OffsetPlineJoined(out, j, kPi / 2, 1, pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}})));
  ASSERT_EQ(out.numVerts(), 3);
  EXPECT_TRUE(same(out.getPointAt(0), {0, 1, 0}));
  EXPECT_TRUE(same(out.getPointAt(1), {9, 1, 0}));
  EXPECT_TRUE(same(out.getPointAt(2), {9, 10, 0}));
  EXPECT_FALSE(j[0]);
  EXPECT_TRUE(j[1]);
  EXPECT_FALSE(j[2]);
}

TEST_F(PlineGeometry, CollinearPiecesAreNeverJoined) {
  kyrPline3d out;
  KyJoinedVertices j = flags(3);
  ASSERT_TRUE(OffsetPlineJoined(out, j, kPi / 2, 1, pline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}})));
  EXPECT_TRUE(same(out.getPointAt(1), {5, 1, 0}));
  EXPECT_FALSE(j[1]);
}

TEST_F(PlineGeometry, ClosedSquareOffsetOutwardsRepeatsItsFirstVertex) {
  kyrPline3d out;
  KyJoinedVertices j = flags(5);
  // Counter-clockwise square; -pi/2 turns each piece to its right, outwards.
  ASSERT_TRUE(OffsetPlineJoined(out, j, -kPi / 2, 1, pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true)));
  ASSERT_EQ(out.numVerts(), 5);
  EXPECT_TRUE(same(out.getPointAt(0), out.getPointAt(4)));
  EXPECT_TRUE(same(out.getPointAt(0), {-1, -1, 0}));
  EXPECT_TRUE(same(out.getPointAt(2), {11, 11, 0}));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(j[i]) << i;
}

TEST_F(PlineGeometry, ArcOffsetTowardsItsCentreCollapses) {
  // A half circle of radius 1 counter-clockwise (bulge 1): its centre lies to the left.
  kyrPline3d p;
  p.addVertex({1, 0, 0}, 1.0);
  p.addVertex({-1, 0, 0});
  kyrPline3d out;
  KyJoinedVertices j = flags(2);
  ASSERT_TRUE(OffsetPlineJoined(out, j, kPi / 2, 2, p));
  ASSERT_EQ(out.numVerts(), 2);
  EXPECT_TRUE(same(out.getPointAt(0), {0, 0, 0}));
  EXPECT_TRUE(same(out.getPointAt(1), {1e-4, 0, 0}));
  EXPECT_EQ(out.getBulgeAt(0), 0.0);
}

TEST_F(PlineGeometry, FilletsOfTheClosedSquare) {
  kyrPline3d p = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  KyCircArcArray arcs;
  ASSERT_TRUE(FilletPlineCorners(KyGeVector3d::kZAxis, &p, 1, 0, 0, &arcs));
  const KyGePoint3d expected[] = {{1, 0, 0}, {9, 0, 0}, {10, 1, 0}, {10, 9, 0}, {9, 10, 0}, {1, 10, 0}, {0, 9, 0}, {0, 1, 0}};
  ASSERT_EQ(p.numVerts(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(same(p.getPointAt(i), expected[i])) << i;
  for (int i = 1; i < 8; i += 2) EXPECT_NEAR(p.getBulgeAt(i), std::tan(kPi / 8), 1e-9) << i;
  EXPECT_EQ(arcs.GetSize(), 4);
}

TEST_F(PlineGeometry, ACornerTooShortForItsFilletStaysWhileTheOthersAreFilleted) {
  kyrPline3d p = pline({{0, 0, 0}, {10, 0, 0}, {10, 0.5, 0}, {20, 0.5, 0}, {20, 10, 0}});
  EXPECT_FALSE(FilletPlineCorners(KyGeVector3d::kZAxis, &p, 1, 0, 0, nullptr));
  EXPECT_GT(p.numVerts(), 5);
  EXPECT_FALSE(FilletPlineCorners(KyGeVector3d::kZAxis, nullptr, 1, 0, 0, nullptr));
}

TEST_F(PlineGeometry, TangentArcBulges) {
  EXPECT_NEAR(TangentArcBulge({0, 0, 0}, {1, 1, 0}, KyGeVector3d::kXAxis), 0.41421356, 1e-8);
  EXPECT_NEAR(TangentArcBulge({0, 0, 0}, {1, -1, 0}, KyGeVector3d::kXAxis), -0.41421356, 1e-8);
  EXPECT_EQ(TangentArcBulge({0, 0, 0}, {5, 0, 0}, KyGeVector3d::kXAxis), 0.0);
}

TEST_F(PlineGeometry, TransformTellsAMirrorFromARotation) {
  kyrPline3d p = pline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  bool flipped = true;
  KyGeMatrix3d turn;
  turn.setToRotation(0.7, KyGeVector3d::kZAxis);
  ASSERT_TRUE(TransformPlineCheckFlip(turn, p, flipped));
  EXPECT_FALSE(flipped);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  ASSERT_TRUE(TransformPlineCheckFlip(mirror, p, flipped));
  EXPECT_TRUE(flipped);
  kyrPline3d empty;
  EXPECT_FALSE(TransformPlineCheckFlip(mirror, empty, flipped));
  EXPECT_FALSE(flipped);
}

TEST_F(PlineGeometry, SegmentTangentsOfAMissingSegmentStayX) {
  KyGeVector3d t0, t1;
  const kyrPline3d p = pline({{0, 0, 0}, {0, 10, 0}});
  EXPECT_FALSE(SegmentEndTangents(p, 3, 0, 0, t0, t1));
  EXPECT_TRUE(t0.isEqualTo(KyGeVector3d::kXAxis));
  ASSERT_TRUE(SegmentEndTangents(p, 0, 0, 0, t0, t1));
  EXPECT_TRUE(t0.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_TRUE(t1.isEqualTo(KyGeVector3d::kYAxis));
}

TEST_F(PlineGeometry, Intersections) {
  KyGePoint3d x;
  EXPECT_TRUE(IntersectLinear({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, kyLineLine));
  EXPECT_TRUE(same(x, {5, 0, 0}));
  EXPECT_FALSE(IntersectLinear({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, kySegmentLine));
  EXPECT_FALSE(IntersectLinear({0, 0, 0}, {1, 0, 0}, {5, -1, 0}, {5, 1, 0}, x, 7));
  const KyGeCircArc3d arc(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 5, 0, kPi / 2);
  ASSERT_TRUE(IntersectArcs(arc, arc, false, x, kyLineLine));
  EXPECT_TRUE(same(x, arc.endPoint()));
  ASSERT_TRUE(IntersectArcLine(arc, {-10, 3, 0}, {10, 3, 0}, true, x, kyLineLine));
  EXPECT_TRUE(same(x, {4, 3, 0}));
  ASSERT_TRUE(IntersectArcLine(arc, {-10, 3, 0}, {10, 3, 0}, false, x, kySegmentSegment));
  EXPECT_TRUE(same(x, {4, 3, 0}));
  EXPECT_TRUE(IntersectArcSegment(arc, {0, 0, 0}, {10, 10, 0}, x));
  EXPECT_FALSE(IntersectArcSegment(arc, {0, 0, 0}, {1, 1, 0}, x));
}

TEST_F(PlineGeometry, DirectionsDifferOnlyBetweenTheEnds) {
  EXPECT_TRUE(DirectionsDiffer({0, 0, 0}, {10, 0, 0}, {5, 0, 0}));
  EXPECT_FALSE(DirectionsDiffer({0, 0, 0}, {10, 0, 0}, {15, 0, 0}));
  EXPECT_DOUBLE_EQ(Distance3d({0, 0, 0}, {1, 2, 2}), 3.0);
}

TEST_F(PlineGeometry, RoundJoinsBridgeAnArcAndALineThatDoNotMeet) {
  // A straight piece then a half circle turning away from the offset side: the offset pieces part.
  kyrPline3d p;
  p.addVertex({0, 0, 0});
  p.addVertex({10, 0, 0}, -1.0);
  p.addVertex({10, -10, 0});
  kyrPline3d out;
  KyJoinedVertices j = flags(3);
  ASSERT_TRUE(OffsetPlineJoined(out, j, kPi / 2, 1, p));
  const int before = out.numVerts();
  ASSERT_TRUE(AddRoundJoins(p, out, j, kPi / 2, 1));
  EXPECT_GE(out.numVerts(), before + 2);  // the ends of the open path
  EXPECT_TRUE(same(out.getPointAt(0), {0, 0, 0}));
  EXPECT_TRUE(same(out.getPointAt(out.numVerts() - 1), {10, -10, 0}));
}

}  // namespace
