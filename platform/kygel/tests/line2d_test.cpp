// Unbounded plane lines: crossings with lines and circles, and circle-circle crossings.
#include <gtest/gtest.h>

#include "kygel/KyGe.h"

namespace {
const KyGeTol kTol(1e-5, 1e-10);

TEST(KyGeLine2d, CrossesLinesOutsideTheirDefiningPoints) {
  KyGePoint2d pt;
  ASSERT_TRUE(KyGeLine2d(KyGePoint2d(0, 0), KyGeVector2d(1, 0)).intersectWith(KyGeLine2d(KyGePoint2d(5, 1), KyGePoint2d(5, 2)), pt, kTol));
  EXPECT_NEAR(pt.x, 5, 1e-12);
  EXPECT_NEAR(pt.y, 0, 1e-12);
  EXPECT_FALSE(KyGeLine2d(KyGePoint2d(0, 0), KyGeVector2d(1, 0)).intersectWith(KyGeLine2d(KyGePoint2d(0, 1), KyGePoint2d(3, 1)), pt, kTol));
  EXPECT_FALSE(KyGeLine2d(KyGePoint2d(1, 1), KyGePoint2d(1, 1)).intersectWith(KyGeLine2d(KyGePoint2d(0, 0), KyGeVector2d(0, 1)), pt, kTol));
}

TEST(KyGeLine2d, MeetsCirclesInZeroOneOrTwoPoints) {
  struct Case { double y; int n; } cases[] = {{0, 2}, {2, 1}, {2.000001, 1}, {3, 0}};
  for (const auto& c : cases) {
    int n = -1;
    KyGePoint2d p1, p2;
    KyGeLine2d(KyGePoint2d(-10, c.y), KyGeVector2d(1, 0)).intersectWithCircle({0, 0}, 2, n, p1, p2, kTol);
    EXPECT_EQ(n, c.n) << c.y;
    if (n == 2) {
      EXPECT_LT(p1.x, p2.x);
    }
  }
}

TEST(KyGeLine2d, IntersectsCirclesAndRejectsConcentricOnes) {
  int n = -1;
  KyGePoint2d p1, p2;
  EXPECT_TRUE(KyGe::intersectCircles({0, 0}, 1, {1, 0}, 1, n, p1, p2, kTol));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(p1.x, 0.5, 1e-12);
  EXPECT_TRUE(KyGe::intersectCircles({0, 0}, 1, {2, 0}, 1, n, p1, p2, kTol));
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(KyGe::intersectCircles({0, 0}, 1, {0, 0}, 1, n, p1, p2, kTol));
  EXPECT_EQ(n, 0);
}
}  // namespace
