// Plane functions: points at angles and distances, circle and line crossings, segment areas.
#include <gtest/gtest.h>

#include <cmath>

#include "qdcore/QDCore.h"
#include "kytyp/kyrPline3d.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

TEST(QDPlane, PointsAtAnglesAndDistances) {
  const FPoint p = MGetPoint({1, 1}, 90, 2);
  EXPECT_NEAR(p.x, 1, 1e-12);
  EXPECT_NEAR(p.y, 3, 1e-12);
  const FPoint q = VRMath::GetPoint({0, 0}, 2, 180);
  EXPECT_NEAR(q.x, -2, 1e-12);
  const FPoint r = MGetLinePointAtDistance({0, 0}, {0, 10}, {5, 1}, 3);
  EXPECT_NEAR(r.x, 5, 1e-12);
  EXPECT_NEAR(r.y, 4, 1e-12);
  EXPECT_EQ(MGetLinePointAtDistance({1, 1}, {1, 1}, {5, 1}, 3), FPoint(5, 1));
  EXPECT_NEAR(MCalcDAngle(350, 10), 20, 1e-12);
  EXPECT_NEAR(MCalcDAngle(10, 350), 340, 1e-12);
  EXPECT_EQ(MCalcDAngle(NAN, 1), 0.0);
}

TEST(QDPlane, CrossesCirclesWithLines) {
  FPoint a, b;
  ASSERT_TRUE(MCrossCircleByLine(a, b, {0, 0}, 1, {-5, 0}, {5, 0}));
  EXPECT_NEAR(a.x, -1, 1e-12);
  EXPECT_NEAR(b.x, 1, 1e-12);
  ASSERT_TRUE(MCrossCircleByLine(a, b, {0, 0}, 1, {-5, 1}, {5, 1}));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(MCrossCircleByLine(a, b, {0, 0}, 1, {-5, 2}, {5, 2}));
  EXPECT_FALSE(MCrossCircleByLine(a, b, {0, 0}, 1, {0, 0}, {0, 0}));
}

TEST(QDPlane, SegmentAreasAgreeFromAnyTwoMeasures) {
  struct Case { double sweep, r; } cases[] = {{kPi, 1}, {kPi / 2, 2}, {0.3, 10}, {4.0, 1.5}};
  for (const Case& c : cases) {
    const double chord = 2 * c.r * std::sin(c.sweep / 2), height = c.r * (1 - std::cos(c.sweep / 2)), len = c.r * c.sweep;
    const double area = 0.5 * c.r * c.r * (c.sweep - std::sin(c.sweep));
    EXPECT_NEAR(MCalcArcAreaCH(chord, height), area, 1e-9 * (1 + area)) << c.sweep;
    EXPECT_NEAR(MCalcArcAreaHL(height, len), area, 1e-9 * (1 + area)) << c.sweep;
    EXPECT_NEAR(MCalcArcAreaCL(chord, len), area, 1e-9 * (1 + area)) << c.sweep;
  }
  EXPECT_EQ(MCalcArcAreaCH(0, 1), 0.0);
  EXPECT_EQ(MCalcArcAreaCL(2, 1), 0.0);  // a chord longer than the arc
  EXPECT_EQ(MCalcArcAreaHL(5, 1), 0.0);
}

TEST(QDPlane, PolylinesBecomeLines) {
  const KyGePoint3d pts[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 0}, {0, 2, 0}};
  kyrPline3d pl(pts, 5, KyGeVector3d::kZAxis, true);
  pl.setBulgeAt(1, 0.5);
  MLineArray lines;
  EXPECT_EQ(MPoly2MLines(pl, lines), 4);  // the repeated vertex gives no line
  EXPECT_EQ(lines[1].bulge, 0.5);
  EXPECT_EQ(lines[3].end, FPoint(0, 0));
  EXPECT_FALSE(MIsContourCW(lines));
}
}  // namespace
