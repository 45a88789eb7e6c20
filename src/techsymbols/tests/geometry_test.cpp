// Planar geometry and point functions, degenerate lines included.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/KyPlanar.h"
#include "geometry/KyPointFunctions.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/kyrGeomPrims.h"

namespace {
using P = KyGePoint3d;

void expectPoint(const P& got, const P& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Planar, LineCircleCrossings) {
  struct Case {
    P p1, p2;
    int n;
    P first;
  } cases[] = {
      {{-20, 10, 0}, {20, 10, 0}, 1, {5, 10, 3}},           // horizontal, touching: right above the centre
      {{-20, 10.00000002, 0}, {20, 10.00000002, 0}, 1, {5, 10, 3}},  // within the tolerance
      {{-20, 11, 0}, {20, 11, 0}, 0, {}},                    // misses
      {{-20, 0, 0}, {20, 0, 0}, 2, {15, 0, 3}},              // through the centre: the positive side first
      {{5, -20, 0}, {5, 20, 0}, 2, {5, 10, 3}},              // vertical through the centre
  };
  for (const Case& c : cases) {
    KyrArray<KyGePoint3d> points;
    points.Add(P(99, 99, 99));
    EXPECT_EQ(IntersectLineCircle2d(points, P(5, 0, 3), 10.0, c.p1, c.p2), c.n);
    ASSERT_EQ(points.GetSize(), 1 + c.n);
    if (c.n) expectPoint(points[1], c.first, 1e-3);
    for (int i = 1; i <= c.n; ++i) EXPECT_NEAR(std::hypot(points[i].x - 5, points[i].y), 10.0, 1e-3);
  }
}

TEST(Planar, PerpendicularFootAndNearestPointOnSegment) {
  P out(7, 7, 7);
  PerpendicularFoot2d(out, P(3, 4, 0), P(0, 0, 0), P(10, 10, 0));
  expectPoint(out, P(3.5, 3.5, 7));  // Z untouched
  // Ends differing in Y by less than 1e-4 count as horizontal.
  PerpendicularFoot2d(out, P(3, 4, 0), P(0, 1, 0), P(10, 1.00005, 0));
  expectPoint(out, P(3, 1, 7));
  PerpendicularFoot2d(out, P(3, 4, 0), P(2, 0, 0), P(2, 10, 0));
  expectPoint(out, P(2, 4, 7));
  NearestPointOnSegment2d(out, P(20, 20, 0), P(0, 0, 0), P(10, 10, 0));
  expectPoint(out, P(10, 10, 7));
}

TEST(Planar, AnglesAndTextExtents) {
  EXPECT_DOUBLE_EQ(angle2d(P(1, 1, 0), P(1, 3, 5)), M_PI / 2);
  EXPECT_EQ(MeasureTextExtent(L"", L"Standard", 2.5), 0.0);
  const double width = MeasureTextExtent(L"ABC", nullptr, 2.5);
  EXPECT_GT(width, 0.0);
  kyrGeomEntArray list;
  kyrText text(L"ABC", P(0, 0, 0), 2.5);
  KyrEntityGeometry entry;
  entry = text;
  list.Add(entry);
  list[0].extendedProps().setIProperty(256, 7);
  double out = -1;
  EXPECT_FALSE(FindTextExtentByTag(out, list, 8));
  EXPECT_EQ(out, -1);
  EXPECT_TRUE(FindTextExtentByTag(out, list, 7));
  EXPECT_NEAR(out, width, 1e-9);
}

TEST(Planar, UcsAngleOfTheWorldSystem) {
  KyGeMatrix3d rotation = KyGeMatrix3d::translation(KyGeVector3d(1, 2, 3));
  EXPECT_EQ(UcsXAngle(&rotation), 0.0);
  expectPoint(P(4, 5, 6).transformBy(rotation), P(4, 5, 6));
}

TEST(PointFunctions, DistancesCrossingsFeetAndPolarPoints) {
  EXPECT_DOUBLE_EQ(distance2d(P(0, 0, 5), P(3, 4, -7)), 5.0);
  P r(1, 2, 3);
  EXPECT_TRUE(intersectLines2d(r, P(0, 0, 0), P(10, 0, 0), P(5, -5, 0), P(5, 5, 0)));
  expectPoint(r, P(5, 0, 3));
  r = P(1, 2, 3);
  EXPECT_FALSE(intersectLines2d(r, P(0, 0, 0), P(10, 0, 0), P(0, 1, 0), P(10, 1, 0)));
  expectPoint(r, P(1, 2, 3));
  // Short segments have a small determinant: no crossing, whatever their angle.
  EXPECT_FALSE(intersectLines2d(r, P(0, 0, 0), P(0.005, 0, 0), P(0, 0, 0), P(0, 0.005, 0)));
  P f;
  expectPoint(dropPerpendicular2d(f, P(0, 0, 0), P(10, 0, 0), P(3, 4, 9)), P(3, 0, 0));
  // A line of two equal points is its point.
  expectPoint(dropPerpendicular2d(f, P(2, 3, 1), P(2, 3, 1), P(7, 7, 7)), P(2, 3, 0));
  P q;
  expectPoint(polarPoint2d(q, P(1, 1, 7), M_PI / 2, 2), P(1, 3, 0), 1e-12);
  EXPECT_TRUE(IsEqualPoint(P(0, 0, 0), P(1e-4, -1e-4, 1e-4), 1e-4));
  EXPECT_FALSE(IsEqualPoint(P(0, 0, 0), P(0, 0, 2e-4), 1e-4));
}

TEST(PointFunctions, BreakHelpers) {
  P q(9, 9, 4);
  setPolarXY(q, P(1, 1, 7), M_PI, 2);
  expectPoint(q, P(-1, 1, 4), 1e-12);
  P m;
  expectPoint(midPoint(m, P(0, 0, 0), P(10, 4, -2)), P(5, 2, -1));
}
}  // namespace
