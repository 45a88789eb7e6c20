// Curves of the geometry kernel: arcs, intersections, closest points, lengths, NURBS fitting.
#include <gtest/gtest.h>

#include <cmath>

#include "kygel/KyGe.h"

namespace {
constexpr double kPi = KyGe::kPi;

TEST(KyGeEntities, AreSmallHandlesWithFixedTypeIds) {
  static_assert(sizeof(KyGeLineSeg3d) <= 24 && sizeof(KyGeCircArc3d) <= 24 && sizeof(KyGeEllipArc3d) <= 24);
  static_assert(sizeof(KyGeNurbCurve3d) <= 24 && sizeof(KyGeLine3d) <= 24 && sizeof(KyGeRay3d) <= 24);
  static_assert(sizeof(KyGePlane) == 16 && sizeof(KyGeNurbSurface) <= 24 && sizeof(KyGeCompositeCurve3d) <= 16);
  EXPECT_EQ(KyGeCircArc3d().type(), 11);
  EXPECT_EQ(KyGeEllipArc3d().type(), 17);
  EXPECT_EQ(KyGeLine3d().type(), 19);
  EXPECT_EQ(KyGeLineSeg3d().type(), 23);
  EXPECT_EQ(KyGeRay3d().type(), 27);
  EXPECT_EQ(KyGeNurbCurve3d().type(), 42);
  EXPECT_EQ(KyGeOffsetCurve3d().type(), 64);
  EXPECT_TRUE(KyGeLineSeg3d().isKindOf(KyGe::kLinearEnt3d));
  EXPECT_TRUE(KyGeLineSeg3d().isKindOf(KyGe::kCurve3d));
  EXPECT_FALSE(KyGeLineSeg3d().isKindOf(KyGe::kCircArc3d));
  const KyGeLineSeg3d seg(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 4, 0));
  KyGeEntity3d* copy = seg.copy();
  KyGeLineSeg3d other = seg;
  other.set(KyGePoint3d(1, 1, 1), KyGePoint3d(2, 2, 2));
  EXPECT_TRUE(copy->isEqualTo(seg)) << "copies are deep";
  delete copy;
}

TEST(KyGeCircArc, ThreePointArcs) {
  struct Case { KyGePoint3d a, b, c; KyGe::ErrorCondition err; KyGePoint3d center; double radius, sweep; double nz; };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, KyGe::kOk, {0, 0, 0}, 1, kPi, 1},
      {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, KyGe::kOk, {0, 0, 0}, 1, kPi, -1},  // clockwise seen from +Z
      {{2, 0, 5}, {0, 2, 5}, {0, -2, 5}, KyGe::kOk, {0, 0, 5}, 2, 3 * kPi / 2, 1},
      {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, KyGe::kLinearlyDependentArg1Arg2Arg3, {}, 0, 0, 0},
      {{0, 0, 0}, {1, 1e-12, 0}, {2, 0, 0}, KyGe::kLinearlyDependentArg1Arg2Arg3, {}, 0, 0, 0},
      {{1, 1, 0}, {1, 1, 0}, {2, 0, 0}, KyGe::kEqualArg1Arg2, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    KyGeCircArc3d arc;
    KyGe::ErrorCondition err;
    arc.set(c.a, c.b, c.c, err);
    EXPECT_EQ(err, c.err);
    if (c.err != KyGe::kOk) {
      EXPECT_TRUE(arc.isEqualTo(KyGeCircArc3d())) << "a refused arc stays as it was";
      continue;
    }
    EXPECT_TRUE(arc.center().isEqualTo(c.center, KyGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, 1e-12);
    EXPECT_NEAR(arc.normal().z, c.nz, 1e-12);
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.a, KyGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.c, KyGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(arc.isOn(c.b, KyGeTol(1e-9, 1e-9)));
  }
}

TEST(KyGeCircArc, BulgeArcs) {
  struct Case { KyGePoint3d s, e; double bulge; bool ok; KyGePoint3d center; double radius; KyGePoint3d mid; };
  const Case cases[] = {
      {{0, 0, 0}, {2, 0, 0}, 1.0, true, {1, 0, 0}, 1, {1, -1, 0}},    // half circle counter-clockwise: below the chord
      {{0, 0, 0}, {2, 0, 0}, -1.0, true, {1, 0, 0}, 1, {1, 1, 0}},    // clockwise: above
      {{0, 0, 0}, {2, 0, 0}, std::tan(kPi / 8), true, {1, 1, 0}, std::sqrt(2.0), {1, 1 - std::sqrt(2.0), 0}},
      {{0, 0, 0}, {2, 0, 0}, 0.0, false, {}, 0, {}},
      {{1, 1, 0}, {1, 1, 0}, 1.0, false, {}, 0, {}},
  };
  for (const Case& c : cases) {
    KyGeCircArc3d arc;
    EXPECT_EQ(arc.setFromBulge(c.s, c.e, c.bulge), c.ok);
    if (!c.ok) continue;
    EXPECT_TRUE(arc.center().isEqualTo(c.center, KyGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
    EXPECT_TRUE(arc.midPoint().isEqualTo(c.mid, KyGeTol(1e-9, 1e-9)));
  }
  KyGeCircArc2d a2;
  ASSERT_TRUE(a2.set(KyGePoint2d(0, 0), KyGePoint2d(2, 0), -1.0));
  EXPECT_TRUE(a2.startPoint().isEqualTo({0, 0}, KyGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(a2.isOn({1, 1}, KyGeTol(1e-9, 1e-9)));
}

TEST(KyGeIntersections, LinearEntities) {
  struct Case { KyGePoint3d a0, a1, b0, b1; bool hit; KyGePoint3d at; };
  const Case cases[] = {
      {{0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, {1, 1, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, {}},           // parallel
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false, {}},           // collinear
      {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}, {2, 1, 0}, false, {}},          // carriers meet beyond the segment
      {{0, 0, 0}, {1, 0, 0}, {1, -1, 0}, {1, 1, 0}, true, {1, 0, 0}},    // at an end
      {{0, 0, 0}, {1, 0, 0}, {0.5, -1, 1}, {0.5, 1, 1}, false, {}},      // skew
      {{1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 2, 0}, true, {1, 1, 0}},     // zero-length segment on the other
      {{1, 2, 0}, {1, 2, 0}, {0, 0, 0}, {2, 2, 0}, false, {}},
  };
  for (const Case& c : cases) {
    const KyGeLineSeg3d a(c.a0, c.a1), b(c.b0, c.b1);
    KyGePoint3d pt;
    EXPECT_EQ(a.intersectWith(b, pt), c.hit) << c.b0.x << "," << c.b0.y;
    if (c.hit) {
      EXPECT_TRUE(pt.isEqualTo(c.at));
    }
    KyGePoint3dArray pts;
    EXPECT_EQ(a.intersectWith(static_cast<const KyGeCurve3d&>(b), pts), c.hit);
  }
  const KyGeLine3d l1(KyGePoint3d(0, 0, 0), KyGeVector3d(1, 0, 0)), l2(KyGePoint3d(5, 3, 0), KyGeVector3d(0, 1, 0));
  KyGePoint3d pt;
  ASSERT_TRUE(l1.intersectWith(l2, pt)) << "infinite lines meet outside their defining points";
  EXPECT_TRUE(pt.isEqualTo({5, 0, 0}));
}

TEST(KyGeIntersections, CirclesWithLinesAndCircles) {
  const KyGeCircArc3d circle(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0);
  struct Case { KyGePoint3d p; KyGeVector3d d; int n; };
  const Case lines[] = {
      {{-5, 0, 0}, {1, 0, 0}, 2},   // through the centre
      {{-5, 2, 0}, {1, 0, 0}, 1},   // tangent
      {{-5, 3, 0}, {1, 0, 0}, 0},   // miss
      {{1, 1, -5}, {0, 0, 1}, 0},   // pierces the plane inside the circle
      {{2, 0, -5}, {0, 0, 1}, 1},   // pierces the plane on the circle
      {{-5, 0, 1}, {1, 0, 0}, 0},   // parallel to the plane, above it
  };
  for (const Case& c : lines) {
    int n = -1;
    KyGePoint3d p1, p2;
    circle.intersectWith(KyGeLine3d(c.p, c.d), n, p1, p2);
    EXPECT_EQ(n, c.n) << c.p.x << "," << c.p.y << "," << c.p.z;
    if (n >= 1) {
      EXPECT_NEAR(p1.distanceTo(KyGePoint3d::kOrigin), 2.0, 1e-12);
    }
  }
  const KyGeCircArc3d upper(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0, 0.0, kPi);
  int n = 0;
  KyGePoint3d p1, p2;
  upper.intersectWith(KyGeLine3d(KyGePoint3d(0, -5, 0), KyGeVector3d::kYAxis), n, p1, p2);
  ASSERT_EQ(n, 1) << "only the crossing inside the arc's angles";
  EXPECT_TRUE(p1.isEqualTo({0, 2, 0}));

  struct ArcCase { KyGePoint3d c; double r; int n; };
  const ArcCase arcs[] = {{{3, 0, 0}, 1, 1}, {{3, 0, 0}, 2, 2}, {{5, 0, 0}, 1, 0}, {{0, 0, 0}, 2, 0}, {{1, 0, 0}, 1, 1}, {{0, 0, 0}, 1, 0}};
  for (const ArcCase& c : arcs) {
    circle.intersectWith(KyGeCircArc3d(c.c, KyGeVector3d::kZAxis, c.r), n, p1, p2);
    EXPECT_EQ(n, c.n) << c.c.x << " r" << c.r;
  }
  KyGePoint3dArray pts;
  EXPECT_TRUE(circle.intersectWith(KyGeEllipArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 3.0, 1.0), pts));
  EXPECT_EQ(pts.size(), 4u) << "circle r2 and ellipse 3x1 meet four times";
}

TEST(KyGeCurves, ClosestPointsLengthsAndParameters) {
  const KyGeLineSeg3d seg(KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0));
  const KyGeCircArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
  struct Case { const KyGeCurve3d* c; KyGePoint3d p, closest; };
  const Case cases[] = {
      {&seg, {1, 5, 0}, {1, 0, 0}}, {&seg, {-3, 1, 0}, {0, 0, 0}}, {&seg, {9, 0, 2}, {4, 0, 0}},
      {&arc, {3, 3, 0}, {std::sqrt(2.0), std::sqrt(2.0), 0}}, {&arc, {5, -1, 0}, {2, 0, 0}}, {&arc, {0, 0, 0}, {2, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.c->closestPointTo(c.p).isEqualTo(c.closest, KyGeTol(1e-9, 1e-9))) << c.p.x << "," << c.p.y;

  EXPECT_DOUBLE_EQ(seg.length(), 4.0);
  EXPECT_DOUBLE_EQ(seg.length(0.25, 0.75), 2.0);
  EXPECT_DOUBLE_EQ(seg.paramAtLength(0.0, 1.0), 0.25);
  EXPECT_DOUBLE_EQ(seg.paramAtLength(0.0, 10.0), 1.0) << "clamped at the end";
  EXPECT_NEAR(arc.length(), kPi, 1e-12);
  EXPECT_NEAR(arc.paramAtLength(0.0, kPi / 2), kPi / 4, 1e-12);
  EXPECT_NEAR(arc.paramOf({0, 2, 0}), kPi / 2, 1e-12);

  const KyGeEllipArc3d circleAsEllipse(arc);
  EXPECT_NEAR(circleAsEllipse.KyGeCurve3d::length(), kPi, 1e-9) << "numeric length agrees with the exact one";
  const KyGeEllipArc3d ellipse(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 2.0, 1.0);
  EXPECT_NEAR(ellipse.length(), 9.688448220547675, 1e-8);
  const double t = ellipse.paramAtLength(0.0, 1.0);
  EXPECT_NEAR(ellipse.length(0.0, t), 1.0, 1e-9);
  EXPECT_NEAR(ellipse.paramOf(ellipse.evalPoint(2.0)), 2.0, 1e-9);
}

TEST(KyGeNurbCurve, FitPassesThroughItsPoints) {
  struct Case { KyGePoint3dArray pts; bool tangents; int degree; };
  const Case cases[] = {
      {{{0, 0, 0}, {1, 0, 0}}, false, 1},
      {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, false, 2},
      {{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 0}, {6, 1, 0}}, false, 3},
      {{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 0}, {6, 1, 0}}, true, 3},
      {{{0, 0, 0}, {5, 0, 0}}, true, 3},
      {{{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}}, false, 2},  // a repeated point counts once
  };
  const KyGeVector3d start(0, 1, 0), end(0, -1, 0);
  for (const Case& c : cases) {
    KyGeNurbCurve3d crv(c.pts, start, end, c.tangents, c.tangents);
    ASSERT_TRUE(crv.isValid());
    EXPECT_EQ(crv.degree(), c.degree);
    for (const KyGePoint3d& p : c.pts) EXPECT_TRUE(crv.isOn(p, KyGeTol(1e-8, 1e-8))) << p.x << "," << p.y;
    EXPECT_TRUE(crv.startPoint().isEqualTo(c.pts.front(), KyGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(crv.endPoint().isEqualTo(c.pts.back(), KyGeTol(1e-9, 1e-9)));
    if (c.tangents) {
      EXPECT_TRUE(crv.getDerivative(crv.startParam()).normal().isEqualTo(start, KyGeTol(1e-9, 1e-9)));
      EXPECT_TRUE(crv.getDerivative(crv.endParam()).normal().isEqualTo(end, KyGeTol(1e-9, 1e-9)));
    }
    KyGePoint3dArray samples;
    crv.getSamplePoints(crv.startParam(), crv.endParam(), 0.001, samples);
    double chords = 0;
    for (size_t i = 1; i < samples.size(); ++i) chords += samples[i].distanceTo(samples[i - 1]);
    EXPECT_NEAR(chords, crv.length(crv.startParam(), crv.endParam()), 0.01);
  }
  KyGeNurbCurve3d bad;
  EXPECT_EQ(bad.setFitData({{1, 1, 1}, {1, 1, 1}}, {}, {}, false, false), KyGe::kDegenerateGeometry);
  EXPECT_FALSE(bad.isValid());
  EXPECT_EQ(bad.evalPoint(0.5), KyGePoint3d::kOrigin) << "an empty curve answers the origin, not NaN";
}

TEST(KyGeCurves, CompositeOffsetAndPlaneCrossings) {
  const KyGeLineSeg3d a(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0));
  const KyGeCircArc3d b(KyGePoint3d(2, 1, 0), KyGeVector3d::kZAxis, KyGeVector3d(0, -1, 0), 1.0, 0.0, kPi);
  const KyGeCompositeCurve3d chain({&a, &b});
  EXPECT_NEAR(chain.length(), 2.0 + kPi, 1e-9);
  KyGePoint3dArray pts;
  chain.intersectWith(KyGeLine3d(KyGePoint3d(2.5, -5, 0), KyGeVector3d::kYAxis), pts);
  EXPECT_EQ(pts.size(), 2u);

  const KyGeOffsetCurve3d off(KyGeCircArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 2.0), KyGeVector3d::kZAxis, 0.5);
  EXPECT_NEAR(off.evalPoint(1.0).distanceTo(KyGePoint3d::kOrigin), 2.5, 1e-12) << "positive offsets lie outside a counter-clockwise circle";
  const KyGeOffsetCurve3d copy(off);
  EXPECT_NE(copy.curve(), off.curve());

  pts.clear();
  EXPECT_TRUE(KyGePlane(KyGePoint3d(0.5, 0, 0), KyGeVector3d::kXAxis).kyr_intersectWithCurve(KyGeCircArc3d(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis, 1.0), pts));
  EXPECT_EQ(pts.size(), 2u);
  for (const KyGePoint3d& p : pts) EXPECT_NEAR(p.x, 0.5, 1e-9);
}
}  // namespace

namespace {
TEST(KyGeFillet, CornerOfTwoStraightPieces) {
  const KyGeVector3d z = KyGeVector3d::kZAxis;
  KyGePoint3d t1, t2;
  double sweep = 0.0;
  // A left turn of 90 degrees: the arc is cut back by the radius on both pieces.
  ASSERT_TRUE(kyGeFilletCorner({0, 0, 0}, {100, 0, 0}, {100, 100, 0}, 20.0, z, t1, t2, sweep));
  EXPECT_TRUE(t1.isEqualTo({80, 0, 0}));
  EXPECT_TRUE(t2.isEqualTo({100, 20, 0}));
  EXPECT_NEAR(sweep, kPi / 2, 1e-12);
  // A right turn gives a negative sweep; an acute turn cuts back further than the radius.
  ASSERT_TRUE(kyGeFilletCorner({0, 0, 0}, {100, 0, 0}, {0, -100, 0}, 10.0, z, t1, t2, sweep));
  EXPECT_NEAR(sweep, -3 * kPi / 4, 1e-12);
  EXPECT_NEAR(t1.distanceTo({100, 0, 0}), 10.0 * std::tan(3 * kPi / 8), 1e-9);
  // No fillet: collinear, folded back, a piece shorter than the cut, a zero-length piece, radius 0.
  const struct { KyGePoint3d a, c, b; double r; } bad[] = {
      {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, 5.0},  {{0, 0, 0}, {50, 0, 0}, {0, 0, 0}, 5.0},
      {{0, 0, 0}, {10, 0, 0}, {10, 100, 0}, 20.0}, {{10, 0, 0}, {10, 0, 0}, {10, 100, 0}, 5.0},
      {{0, 0, 0}, {10, 0, 0}, {10, 100, 0}, 0.0}};
  for (const auto& c : bad) EXPECT_FALSE(kyGeFilletCorner(c.a, c.c, c.b, c.r, z, t1, t2, sweep));
}
}  // namespace

TEST(KyGeCurve, ParamAtLengthOnALongSplineMeasuresOnlyWhatItNeeds) {
  KyGePoint3dArray pts;
  for (int i = 0; i < 400; ++i) pts.push_back(KyGePoint3d(i, std::sin(i * 0.2), 0));
  const KyGeNurbCurve3d c(pts);
  ASSERT_TRUE(c.isValid());
  const double s0 = c.startParam(), s1 = c.endParam();
  const double mid = 0.5 * (s0 + s1);
  for (double len : {0.001, 0.7, 3.0, 55.0}) {
    const double forward = c.paramAtLength(mid, len);
    EXPECT_NEAR(c.length(mid, forward), len, 1e-9) << len;
    const double back = c.paramAtLength(mid, len, false);
    EXPECT_NEAR(c.length(back, mid), len, 1e-9) << len;
  }
  EXPECT_EQ(c.paramAtLength(mid, 1e6), s1) << "beyond the end: the end";
  EXPECT_EQ(c.paramAtLength(mid, 1e6, false), s0);
}
