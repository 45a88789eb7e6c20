// Positions along the bar: points to rod parameters and back, across straight, bent, released
// and anchored parts, mirrored bars and parameters of older drawings.
#include <cmath>

#include "rod_fixture.h"

namespace {
using namespace rodtest;

constexpr int32_t kDotFlags = 0x332;
constexpr int32_t kRodFlags = 0x1333;

VeskRodParam bodyParam(int seg, double dist, bool codirectional, int side = 0) {
  VeskRodParam p;
  p.setVersion(1);
  p.setSegment(seg);
  p.setParam(dist);
  p.setCodirectional(codirectional);
  p.setSide(side);
  return p;
}

class StraightBar : public ::testing::Test {
 protected:
  void SetUp() override { build(rod, {{0, 0, 0}, {100, 0, 0}}); }
  Rod rod;
};

TEST_F(StraightBar, PointsToPositionsAndBack) {
  const struct {
    KyGePoint3d point;
    int32_t flags;
    bool codirectional;
    double dist;
    int side;
    KyGePoint3d back;
  } cases[] = {
      {{30, 2, 0}, kRodFlags, true, 30, 2, {30, 5, 0}},
      {{30, -2, 0}, kRodFlags, true, 30, 3, {30, -5, 0}},
      {{70, 0, 0}, kRodFlags, false, 30, 1, {70, 0, 0}},
      {{70, 0, 0}, kDotFlags, false, 30, 2, {70, 5, 0}},
      {{50, 0, 0}, kRodFlags, false, 50, 1, {50, 0, 0}},  // a tie is measured from the end
      {{30, 6, 0}, kDotFlags, true, 30, 2, {30, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " flags " << c.flags);
    VeskRodParam p;
    ASSERT_EQ(rod.getParamAtPoint(p, c.point, c.flags), S_OK);
    EXPECT_EQ(p.getVersion(), 1);
    EXPECT_EQ(p.getEnd(), VeskRodParam::kBody);
    EXPECT_EQ(p.getSegment(), 0);
    EXPECT_EQ(p.isCodirectional(), c.codirectional);
    EXPECT_NEAR(p.getParam(), c.dist, 1e-9);
    EXPECT_EQ(p.getSide(), c.side);
    KyGePoint3d back;
    ASSERT_EQ(rod.getPointAtParam(back, p), S_OK);
    EXPECT_POINT_NEAR(back, c.back.x, c.back.y, 1e-9);
  }
}

TEST_F(StraightBar, FlagsThatExcludeThePositionFailAndLeaveTheParameter) {
  VeskRodParam p = bodyParam(0, 12.0, true, 3);
  const VeskRodParam before = p;
  EXPECT_EQ(rod.getParamAtPoint(p, {30, 6, 0}, kRodFlags), E_FAIL);        // farther than r
  EXPECT_EQ(rod.getParamAtPoint(p, {30, 2, 0}, kRodFlags & ~0x100), E_FAIL);  // no body
  EXPECT_EQ(rod.getParamAtPoint(p, {30, 2, 0}, 0x330), E_FAIL);             // neither axis nor side
  EXPECT_TRUE(p == before);
  VeskRodParam bad = bodyParam(0, 1.0, true);
  bad.setEnd(2);
  KyGePoint3d pt;
  EXPECT_EQ(rod.getPointAtParam(pt, bad), E_FAIL);
  EXPECT_EQ(rod.getPointAtParam(pt, bodyParam(1, 1.0, true)), E_FAIL);
}

TEST_F(StraightBar, SideMovesWithTheMirrorFlagAndOffsetPointsLeaveTheBar) {
  KyGePoint3d pt;
  ASSERT_EQ(rod.getOffsetPointAtParam(pt, bodyParam(0, 30, true, 2), 4.0), S_OK);
  EXPECT_POINT_NEAR(pt, 30, 9, 1e-9);
  ASSERT_EQ(rod.getOffsetPointAtParam(pt, bodyParam(0, 30, true, 3), 4.0), S_OK);
  EXPECT_POINT_NEAR(pt, 30, -9, 1e-9);
  ASSERT_EQ(rod.getOffsetPointAtParam(pt, bodyParam(0, 30, true, 1), 4.0), S_OK);
  EXPECT_POINT_NEAR(pt, 30, 4, 1e-9);

  // Mirrored about the x axis and the bar looks the same, but side 2 now names the other surface.
  ASSERT_EQ(rod.TransformBy(KyGeMatrix3d::mirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis))), S_OK);
  ASSERT_TRUE(rod.isMirrored());
  ASSERT_EQ(rod.getPointAtParam(pt, bodyParam(0, 30, true, 2)), S_OK);
  EXPECT_POINT_NEAR(pt, 30, -5, 1e-9);
  VeskRodParam p;
  ASSERT_EQ(rod.getParamAtPoint(p, {30, 2, 0}, kRodFlags), S_OK);
  EXPECT_EQ(p.getSide(), 3);
}

TEST(RodPoints, BendPositionsAndDistancesFromTheCorner) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  KyGeCircArc3d arc;
  ASSERT_TRUE(axisOf(rod).getArcSegAt(1, arc));
  VeskRodParam p;
  ASSERT_EQ(rod.getParamAtPoint(p, arc.evalPoint(arc.startAng() + 0.2), kRodFlags), S_OK);
  EXPECT_TRUE(p.isIntermediate());
  EXPECT_EQ(p.getSegment(), 0);
  KyGePoint3d pt;
  ASSERT_EQ(rod.getPointAtParam(pt, p), S_OK);
  EXPECT_TRUE(pt.isEqualTo(arc.midPoint(), KyGeTol(1e-9, 1e-9)));
  // Not an accepted kind without the middle flags.
  EXPECT_EQ(rod.getParamAtPoint(p, arc.midPoint(), kRodFlags & ~0x20), E_FAIL);

  // A point on the second leg keeps its distance from the corner when the bend grows.
  ASSERT_EQ(rod.getParamAtPoint(p, {100, 60, 0}, kRodFlags), S_OK);
  EXPECT_EQ(p.getSegment(), 1);
  EXPECT_FALSE(p.isCodirectional());
  EXPECT_NEAR(p.getParam(), 40.0, 1e-9);
  ASSERT_EQ(rod.setKnotRadius(1, 20.0), S_OK);
  ASSERT_EQ(rod.getPointAtParam(pt, p), S_OK);
  EXPECT_POINT_NEAR(pt, 100, 60, 1e-9);
  ASSERT_EQ(rod.getPointAtParam(pt, bodyParam(1, 10.0, true)), S_OK);
  EXPECT_POINT_NEAR(pt, 100, 25, 1e-9);  // clamped to where the leg's straight part starts
}

TEST(RodPoints, DistancesPastTheEndLandOnTheReleaseOrAreClamped) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}});
  KyGePoint3d pt;
  ASSERT_EQ(rod.getPointAtParam(pt, bodyParam(0, 130, true)), S_OK);
  EXPECT_POINT_NEAR(pt, 100, 0, 1e-9);
  ASSERT_EQ(rod.setExtension(1, 50.0), S_OK);
  ASSERT_EQ(rod.getPointAtParam(pt, bodyParam(0, 130, true)), S_OK);
  EXPECT_POINT_NEAR(pt, 130, 0, 1e-9);
  ASSERT_EQ(rod.getPointAtParam(pt, bodyParam(0, 170, true)), S_OK);
  EXPECT_POINT_NEAR(pt, 150, 0, 1e-9);
  // A release point is a body position measured from the bar's end.
  VeskRodParam p;
  ASSERT_EQ(rod.getParamAtPoint(p, {140, 0, 0}, kRodFlags), S_OK);
  EXPECT_EQ(p.getEnd(), VeskRodParam::kBody);
  EXPECT_EQ(p.getSegment(), 0);
  EXPECT_FALSE(p.isCodirectional());
  EXPECT_NEAR(p.getParam(), 10.0, 1e-9);
  ASSERT_EQ(rod.getPointAtParam(pt, p), S_OK);
  EXPECT_POINT_NEAR(pt, 140, 0, 1e-9);
}

TEST(RodPoints, AnchorTailsAndArcsAtBothEnds) {
  Rod rod;
  build(rod, {{0, 0, 0}, {200, 0, 0}});
  ASSERT_EQ(rod.setAnker(0, kRodAnker90), S_OK);
  ASSERT_EQ(rod.setAnker(1, kRodAnker180), S_OK);
  for (const bool begin : {true, false}) {
    SCOPED_TRACE(begin ? "start" : "finish");
    const int tail = rod.getEndPartSegment(kAxisAnker, begin);
    ASSERT_GE(tail, 0);
    KyGeLineSeg3d seg;
    ASSERT_TRUE(axisOf(rod).getLineSegAt(tail, seg));
    // Twenty from the tail's inner end: the arc side is the tail's end at the start.
    const KyGePoint3d onTail = begin ? seg.evalPoint(1.0 - 20.0 / 60.0) : seg.evalPoint(20.0 / 60.0);
    VeskRodParam p;
    EXPECT_EQ(rod.getParamAtPoint(p, onTail, kRodFlags & ~0x200), E_FAIL);
    ASSERT_EQ(rod.getParamAtPoint(p, onTail, kDotFlags), S_OK);
    EXPECT_EQ(p.getEnd(), VeskRodParam::kAnker);
    EXPECT_EQ(p.getBegin(), begin);
    EXPECT_EQ(p.isCodirectional(), !begin);
    EXPECT_NEAR(p.getParam(), 20.0, 1e-9);
    p.setSide(1);
    KyGePoint3d pt;
    ASSERT_EQ(rod.getPointAtParam(pt, p), S_OK);
    EXPECT_TRUE(pt.isEqualTo(onTail, KyGeTol(1e-9, 1e-9)));

    KyGeCircArc3d arc;
    ASSERT_TRUE(axisOf(rod).getArcSegAt(rod.getEndPartSegment(kAxisAnkerArc, begin), arc));
    ASSERT_EQ(rod.getParamAtPoint(p, arc.midPoint(), kRodFlags), S_OK);
    EXPECT_EQ(p.getEnd(), VeskRodParam::kAnker);
    EXPECT_TRUE(p.isIntermediate());
    EXPECT_EQ(p.getBegin(), begin);
    ASSERT_EQ(rod.getPointAtParam(pt, p), S_OK);
    EXPECT_TRUE(pt.isEqualTo(arc.midPoint(), KyGeTol(1e-9, 1e-9)));
  }
}

TEST(RodPoints, OlderParametersAreUpgradedToBaseSegments) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  ASSERT_EQ(rod.setExtension(0, 20.0), S_OK);
  // Axis numbering on the second body segment (axis segment 3: release, body, bend, body), 10
  // from its start: the distance grows by the piece the bend took from the leg.
  VeskRodParam old;
  old.setSegment(3);
  old.setParam(10.0);
  VeskRodParam up = old;
  ASSERT_EQ(rod.upgradeParam(up), S_OK);
  EXPECT_EQ(up.getVersion(), 1);
  EXPECT_EQ(up.getSegment(), 1);
  EXPECT_NEAR(up.getParam(), 45.0, 1e-9);
  EXPECT_EQ(rod.getSegmentByParam(old), 1);
  // On the first body segment, codirectional: the start release's straight part is added.
  old.setSegment(1);
  up = old;
  ASSERT_EQ(rod.upgradeParam(up), S_OK);
  EXPECT_EQ(up.getSegment(), 0);
  EXPECT_NEAR(up.getParam(), 30.0, 1e-9);
  // The bend becomes the middle of the bend.
  old.setSegment(2);
  up = old;
  ASSERT_EQ(rod.upgradeParam(up), S_OK);
  EXPECT_TRUE(up.isIntermediate());
  EXPECT_EQ(up.getSegment(), 0);
  // Current parameters stay as they are; unknown segments fail.
  EXPECT_EQ(rod.upgradeParam(up), S_FALSE);
  old.setSegment(9);
  EXPECT_EQ(rod.upgradeParam(old), E_FAIL);
  EXPECT_EQ(rod.getSegmentByParam(old), -1);
}

}  // namespace
