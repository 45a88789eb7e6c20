// Bulge segments: measures, points, sides and parallels, crossings, reversal, entries.
#include <gtest/gtest.h>

#include <cmath>

#include "kytyp/KYRGeometry.h"
#include "qdcore/QDCore.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
const double kQuarter = std::tan(kPi / 8.0);

void expectNear(const FPoint& a, const FPoint& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

struct SegmentCase {
  const char* name;
  MLine line;
  double length, radius;
  FPoint center, middle;
  double angle;     // of the chord, degrees
  FPoint atOne;     // the point at distance 1 from the start
  FPoint probe;     // a point off the segment
  FPoint nearest;   // its nearest point on the segment
  double parallelRadius;  // radius of getParallel(0.5); 0 for straight
};

const SegmentCase kSegments[] = {
    {"straight", MLine({0, 0}, {4, 0}), 4, 0, {2, 0}, {2, 0}, 0, {1, 0}, {2, 3}, {2, 0}, 0},
    {"ccw half circle", MLine({1, 0}, {-1, 0}, 1.0), kPi, 1, {0, 0}, {0, 1}, 180, {std::cos(1.0), std::sin(1.0)}, {0, 3}, {0, 1}, 1.5},
    {"cw half circle", MLine({-1, 0}, {1, 0}, -1.0), kPi, 1, {0, 0}, {0, 1}, 0, {-std::cos(1.0), std::sin(1.0)}, {0, 3}, {0, 1}, 0.5},
    {"ccw quarter", MLine({1, 0}, {0, 1}, kQuarter), kPi / 2, 1, {0, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, 135,
     {std::cos(1.0), std::sin(1.0)}, {2, 2}, {std::sqrt(0.5), std::sqrt(0.5)}, 1.5},
    {"cw quarter", MLine({0, 1}, {1, 0}, -kQuarter), kPi / 2, 1, {0, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, 315,
     {std::sin(1.0), std::cos(1.0)}, {-1, -2}, {1, 0}, 0.5},
};

TEST(MLine, MeasuresStraightAndArcSegmentsOfBothTurns) {
  for (const SegmentCase& c : kSegments) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.line.isArc(), c.radius > 0);
    EXPECT_TRUE(c.line.isValid());
    EXPECT_NEAR(c.line.length(), c.length, 1e-9);
    EXPECT_NEAR(c.line.radius(), c.radius, 1e-9);
    expectNear(c.line.center(), c.center);
    expectNear(c.line.middle(), c.middle);
    EXPECT_NEAR(c.line.angle(), c.angle, 1e-9);
    FPoint p;
    ASSERT_TRUE(c.line.getPointAtDistance(1.0, p));
    expectNear(p, c.atOne);
    EXPECT_FALSE(c.line.getPointAtDistance(c.length + 0.1, p));
    expectNear(c.line.getNearestPoint(c.probe), c.nearest);
    EXPECT_NEAR(c.line.getDistance(c.probe), c.probe.distance(c.nearest), 1e-9);
    EXPECT_TRUE(c.line.isContain(c.line.getPointOnLine(0.3)));
    EXPECT_FALSE(c.line.isContain(c.probe));
  }
}

// Containment is "the distance is at most the tolerance", also a hair either side of it, for lines
// along either axis in either direction, slanted lines and arcs, beside them and past their ends.
TEST(MLine, ContainsExactlyThePointsWithinTheTolerance) {
  const MLine lines[] = {MLine({0, 0}, {3, 0}),      MLine({3, 0}, {0, 0}),         MLine({2, -1}, {2, 4}),
                         MLine({2, 4}, {2, -1}),     MLine({-1.5, 0.25}, {2.7, 3.1}), MLine({1, 0}, {-1, 0}, 1.0),
                         MLine({0, 1}, {1, 0}, -kQuarter)};
  const double tol = 1e-5;
  for (const MLine& l : lines) {
    for (const double t : {0.0, 0.37, 1.0}) {
      const FPoint foot = l.getPointOnLine(t);
      const FPoint n = l.normal(&foot), along = l.tangentAt(t);
      for (const double scale : {1.0 - 1e-9, 1.0 - 1e-15, 1.0, 1.0 + 1e-15, 1.0 + 1e-9, 2.0}) {
        for (const FPoint& off : {n, n * -1.0, t == 1.0 ? along : along * -1.0}) {
          const FPoint p = foot + off * (tol * scale);
          EXPECT_EQ(l.isContain(p, tol), l.getDistance(p) <= tol) << "t " << t << " scale " << scale;
        }
      }
    }
  }
}

TEST(MLine, ParallelsMoveToThePositiveSideOfTheDisposition) {
  for (const SegmentCase& c : kSegments) {
    for (double offset : {0.5, -0.5}) {
      SCOPED_TRACE(std::string(c.name) + (offset > 0 ? " +" : " -"));
      const MLine par = c.line.getParallel(offset);
      ASSERT_TRUE(par.isValid());
      EXPECT_EQ(c.line.getPointDisposition(par.middle()), offset > 0 ? 1 : -1);
      EXPECT_NEAR(c.line.getDistance(par.middle()), 0.5, 1e-9);
      if (!c.line.isArc()) {
        EXPECT_EQ(MCalcPoint2LineDisposition(c.line.start, c.line.end, par.middle()), offset > 0 ? 1 : -1);
        EXPECT_EQ(c.line.getPointDisposition(par.start), offset > 0 ? 1 : -1);
      } else if (offset > 0) {
        EXPECT_NEAR(par.radius(), c.parallelRadius, 1e-9);
      }
      expectNear(c.line.getParallel(offset).getParallel(-offset).start, c.line.start);
    }
    EXPECT_EQ(c.line.getPointDisposition(c.line.middle()), 0);
    // The normal points to the positive side too.
    EXPECT_EQ(c.line.getPointDisposition(c.line.middle() + c.line.normal(&c.middle) * 0.1), 1);
  }
  // The right side of a line running east is south.
  EXPECT_EQ(MCalcPoint2LineDisposition({0, 0}, {1, 0}, {0.5, -1}), 1);
  EXPECT_EQ(MCalcPoint2LineDisposition({0, 0}, {1, 0}, {0.5, 1}), -1);
  EXPECT_EQ(MCalcPoint2LineDisposition({0, 0}, {1, 0}, {7, 0.000001}), 0);
  // An arc whose radius would vanish gives an invalid line, not NaN.
  EXPECT_FALSE(MLine({1, 0}, {-1, 0}, 1.0).getParallel(-1.0).isValid());
}

TEST(MLine, ReversedTwiceIsTheOriginalAndKeepsItsShape) {
  for (const SegmentCase& c : kSegments) {
    MLine r = c.line;
    r.reverse();
    EXPECT_EQ(r.start, c.line.end);
    EXPECT_EQ(r.bulge, -c.line.bulge);
    expectNear(r.middle(), c.line.middle());
    expectNear(r.center(), c.line.center());
    EXPECT_NEAR(r.length(), c.line.length(), 1e-12);
    r.reverse();
    EXPECT_EQ(r, c.line);
  }
}

TEST(MLine, CircleFunctionsAgreeWithTheArcs) {
  for (const SegmentCase& c : kSegments) {
    if (!c.line.isArc()) continue;
    SCOPED_TRACE(c.name);
    FPoint center;
    double radius = 0;
    ASSERT_TRUE(MGetCircleBy3Points(center, radius, c.line.start, c.line.middle(), c.line.end));
    expectNear(center, c.line.center());
    EXPECT_NEAR(radius, c.line.radius(), 1e-9);
    const FPoint mid = c.line.middle();
    EXPECT_NEAR(MCalcBulge(center, c.line.start, c.line.end, &mid), c.line.bulge, 1e-9);
    // The rule the callers use: the middle on the positive side means the counter-clockwise arc.
    const double b = MCalcPoint2LineDisposition(c.line.start, c.line.end, mid) > 0 ? MCalcBulge(center, c.line.start, c.line.end)
                                                                                  : -MCalcBulge(center, c.line.end, c.line.start);
    EXPECT_NEAR(b, c.line.bulge, 1e-9);
    MLine moved = c.line;
    moved.setCenter(center + (c.line.end - c.line.start) * 0.3);  // projected back onto the bisector
    EXPECT_NEAR(moved.bulge, c.line.bulge, 1e-9);
  }
  FPoint center(7, 7);
  double radius = 3;
  EXPECT_FALSE(MGetCircleBy3Points(center, radius, {0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(MGetCircleBy3Points(center, radius, {0, 0}, {0, 0}, {2, 2}));
  EXPECT_EQ(center, FPoint(7, 7));
  EXPECT_EQ(MCalcBulge({0, 0}, {1, 0}, {1, 0}), 0.0);
  EXPECT_NEAR(MCalcBulge({0, 0}, {1, 0}, {0, -1}), std::tan(3 * kPi / 8), 1e-12);  // three quarters
}

struct CrossCase {
  const char* name;
  MLine a, b;
  int segmentPoints;  // crossAll
  int carrierPoints;  // superCross
  FPoint first;       // the first segment crossing, when there is one
};

const CrossCase kCrosses[] = {
    {"parallel", MLine({0, 0}, {1, 0}), MLine({0, 1}, {1, 1}), 0, 0, {}},
    {"x", MLine({0, 0}, {2, 2}), MLine({0, 2}, {2, 0}), 1, 1, {1, 1}},
    {"carriers only", MLine({0, 0}, {1, 0}), MLine({2, -1}, {2, 1}), 0, 1, {}},
    {"tangent", MLine({-2, 1}, {2, 1}), MLine({1, 0}, {-1, 0}, 1.0), 1, 1, {0, 1}},
    {"secant", MLine({-2, 0.5}, {2, 0.5}), MLine({1, 0}, {-1, 0}, 1.0), 2, 2, {-std::sqrt(0.75), 0.5}},
    {"secant past the arc", MLine({-2, -0.5}, {2, -0.5}), MLine({1, 0}, {-1, 0}, 1.0), 0, 2, {}},
    {"two arcs", MLine({1, 0}, {-1, 0}, 1.0), MLine({2, 0}, {0, 0}, 1.0), 1, 2, {0.5, std::sqrt(0.75)}},
    {"collinear overlap", MLine({0, 0}, {2, 0}), MLine({1, 0}, {3, 0}), 2, 0, {1, 0}},
    {"collinear touch", MLine({0, 0}, {1, 0}), MLine({1, 0}, {2, 0}), 1, 0, {1, 0}},
    {"zero length", MLine({1, 1}, {1, 1}), MLine({0, 0}, {2, 2}), 0, 0, {}},
};

TEST(MLine, CrossesSegmentsAndCarriers) {
  for (const CrossCase& c : kCrosses) {
    SCOPED_TRACE(c.name);
    FPoint p1(-9, -9), p2(-9, -9);
    const int n = c.a.crossAll(c.b, p1, p2);
    EXPECT_EQ(n, std::min(c.segmentPoints, 2));
    FPoint first;
    EXPECT_EQ(c.a.cross(c.b, first), c.segmentPoints > 0);
    if (c.segmentPoints > 0) expectNear(first, c.first, 1e-7);
    FPoint s1, s2;
    EXPECT_EQ(c.a.superCross(c.b, s1, s2), c.carrierPoints);
    for (int k = 0; k < c.carrierPoints; ++k) {
      const FPoint& s = k ? s2 : s1;
      EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
      EXPECT_NEAR(c.a.isArc() ? s.distance(c.a.center()) - c.a.radius() : MLine(c.a.start, c.a.end).getPointDisposition(s), 0, 1e-7);
    }
  }
}

TEST(MLine, DegenerateInputGivesDefinedAnswers) {
  const MLine zero({1, 1}, {1, 1});
  EXPECT_FALSE(zero.isValid());
  EXPECT_EQ(zero.length(), 0.0);
  EXPECT_EQ(zero.getPointDisposition({5, 5}), 0);
  FPoint p;
  EXPECT_FALSE(zero.getPointAtDistance(0.5, p));
  const MLine almostStraight({0, 0}, {1, 0}, 1e-6);
  EXPECT_FALSE(almostStraight.isArc());
  EXPECT_EQ(almostStraight.radius(), 0.0);
  FPoint c;
  EXPECT_FALSE(almostStraight.getCenter(c));
  EXPECT_EQ(MLine({0, 0}, {1, 0}, NAN).isValid(), false);
}

TEST(MLine, ArcAnglesExtentsAndSafeArcs) {
  const MLine half({1, 0}, {-1, 0}, 1.0);
  EXPECT_NEAR(half.startAngle(), 0, 1e-9);
  EXPECT_NEAR(half.endAngle(), 180, 1e-9);
  const FRect r = half.extents();
  EXPECT_NEAR(r.top, 1, 1e-12);
  EXPECT_NEAR(r.bottom, 0, 1e-12);
  MLine cw({0, 1}, {1, 0}, -kQuarter);
  cw.setSafeArc({0, -1}, {1, 0}, {0, 0});  // keeps the clockwise turn
  EXPECT_NEAR(cw.bulge, -std::tan(3 * kPi / 8), 1e-12);
  cw.setSafeArc({0, 0}, {0, 0}, {5, 5});
  EXPECT_EQ(cw.bulge, 0.0);
}

TEST(MLine, TransformsKeepTheArcOrMirrorItsTurn) {
  const MLine arc({1, 0}, {0, 1}, kQuarter);
  MLine rotated = arc;
  rotated.transformBy(KyGeMatrix2d::rotation(kPi / 2));
  expectNear(rotated.start, {0, 1});
  EXPECT_EQ(rotated.bulge, arc.bulge);
  MLine mirrored = arc;
  KyGeMatrix2d mirror;
  mirror.setToMirroring(KyGePoint2d(0, 0), KyGeVector2d(1, 0));
  mirrored.transformBy(mirror);
  EXPECT_EQ(mirrored.bulge, -arc.bulge);
  expectNear(mirrored.middle(), {std::sqrt(0.5), -std::sqrt(0.5)});
  MLine moved = arc;
  moved.transformBy(KyGeMatrix3d::translation(KyGeVector3d(2, 3, 0)));
  expectNear(moved.center(), {2, 3});
  EXPECT_EQ(moved.bulge, arc.bulge);
}

TEST(FPoint, TransformsAsAPointOfTheXYPlaneAndKeepsOnlyItsXAndY) {
  struct Case {
    const char* name;
    KyGeMatrix3d matrix;
    FPoint expected;
  };
  const Case cases[] = {
      {"moved, the z shift dropped", KyGeMatrix3d::translation(KyGeVector3d(2, 3, 7)), {3, 5}},
      {"turned about a centre", KyGeMatrix3d::rotation(kPi / 2, KyGeVector3d(0, 0, 1), KyGePoint3d(1, 1, 0)), {0, 1}},
      {"tilted out of the plane", KyGeMatrix3d::rotation(kPi / 2, KyGeVector3d(0, 1, 0)), {0, 2}},
      {"scaled", KyGeMatrix3d::scaling(2.0), {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FPoint p(1, 2);
    p.transformBy(c.matrix);
    expectNear(p, c.expected);
  }
}

TEST(MLine, GoesToAndFromGeometryEntries) {
  for (const SegmentCase& c : kSegments) {
    SCOPED_TRACE(c.name);
    KyrEntityGeometry g;
    ASSERT_TRUE(c.line.asEntityGeometry(g));
    EXPECT_EQ(g.geometryType(), c.line.isArc() ? kKyrCircArc : kKyrLine);
    const MLine back(g);
    expectNear(back.start, c.line.start);
    expectNear(back.end, c.line.end);
    EXPECT_NEAR(back.bulge, c.line.bulge, 1e-9);
  }
  EXPECT_FALSE(MLine(KyrEntityGeometry(KyGePoint3d(1, 2, 0))).isValid());
}
}  // namespace
