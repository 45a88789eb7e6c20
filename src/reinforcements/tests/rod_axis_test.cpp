// The bar's axis: offset, bend fillets, releases, anchors, the pulley construction, and the
// bookkeeping between axis and base segments.
#include <cmath>

#include "kygel/KyGeCompositeCurve3d.h"

#include "rod_fixture.h"

namespace {
using namespace rodtest;
constexpr double kPi = KyGe::kPi;

int tag(const kyrPline3d& axis, int j) { return int32_t(axis.getVertexData(j)); }

TEST(RodAxis, StraightBarIsItsBaseWithOneTaggedSegment) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}});
  const kyrPline3d& axis = axisOf(rod);
  ASSERT_EQ(axis.numSegs(), 1);
  EXPECT_EQ(tag(axis, 0), 1);
  EXPECT_NEAR(rod.GetLength(), 100.0, 1e-9);
  EXPECT_EQ(rod.getAxisSegment(0), 0);
  EXPECT_EQ(rod.getBaseSegment(0), 0);
  EXPECT_EQ(rod.getAxisSegmentType(0), kAxisBody);
  KyGePoint3d k;
  ASSERT_EQ(rod.getAxesIntersection(k, 0, -1), S_OK);
  EXPECT_POINT_NEAR(k, 0, 0, 1e-9);
  ASSERT_EQ(rod.getAxesIntersection(k, 0, 1), S_OK);
  EXPECT_POINT_NEAR(k, 100, 0, 1e-9);
  EXPECT_EQ(rod.getAxesIntersection(k, 0, 2), E_INVALIDARG);
  EXPECT_EQ(rod.getAxesIntersection(k, 1, 0), E_INVALIDARG);
}

// Corners of every kind with the default bend (3 diameters, axis radius 35 for d = 10).
TEST(RodAxis, BendsAtCornersOfEveryAngle) {
  const struct {
    const char* name;
    KyGePoint3d a, b, c;
    double arcRadius;  // 0: no arc, the corner stays sharp
  } cases[] = {
      {"right angle", {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, 35.0},
      {"obtuse", {0, 0, 0}, {100, 0, 0}, {200, 100, 0}, 35.0},
      {"acute, bend longer than the legs: one diameter", {0, 0, 0}, {100, 0, 0}, {0, 50, 0}, 10.0},
      {"legs too short for any bend", {0, 0, 0}, {5, 0, 0}, {5, 5, 0}, 0.0},
      {"collinear", {0, 0, 0}, {50, 0, 0}, {100, 0, 0}, 0.0},
      {"folded back", {0, 0, 0}, {100, 0, 0}, {20, 0, 0}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rod rod;
    build(rod, {c.a, c.b, c.c});
    const kyrPline3d& axis = axisOf(rod);
    const double legs = c.a.distanceTo(c.b) + c.b.distanceTo(c.c);
    if (c.arcRadius == 0.0) {
      ASSERT_EQ(axis.numSegs(), 2);
      EXPECT_NEAR(rod.GetLength(), legs, 1e-9);
      continue;
    }
    ASSERT_EQ(axis.numSegs(), 3);
    EXPECT_EQ(tag(axis, 0), 1);
    EXPECT_EQ(tag(axis, 1), 0);
    EXPECT_EQ(tag(axis, 2), 2);
    KyGeCircArc3d arc;
    ASSERT_TRUE(axis.getArcSegAt(1, arc));
    EXPECT_NEAR(arc.radius(), c.arcRadius, 1e-9);
    const double turn = (c.b - c.a).angleTo(c.c - c.b);
    const double cut = c.arcRadius * std::tan(turn / 2);
    EXPECT_NEAR(rod.GetLength(), legs - 2 * cut + c.arcRadius * turn, 1e-6);
    EXPECT_EQ(rod.getAxisSegmentType(1), kAxisBend);
    // The theoretical knot is the corner of the legs, not a point of the arc.
    KyGePoint3d k;
    ASSERT_EQ(rod.getAxesIntersection(k, 0, 1), S_OK);
    EXPECT_POINT_NEAR(k, c.b.x, c.b.y, 1e-9);
  }
}

TEST(RodAxis, DegenerateKnotsAreRefused) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}});
  EXPECT_EQ(rod.addKnot({100, 0, 0}), E_INVALIDARG);  // a zero-length leg
  EXPECT_EQ(rod.setKnot(1, {0, 0, 0}), E_INVALIDARG);
  EXPECT_EQ(rod.addKnot({std::nan(""), 0, 0}), E_INVALIDARG);
  EXPECT_EQ(rod.getKnotsCount(), 2);
  kyrPline3d coincident;
  coincident.addVertex({0, 0, 0});
  coincident.addVertex({10, 0, 0});
  coincident.addVertexAt(2, {10, 0, 0});
  EXPECT_EQ(rod.setBase(coincident), E_INVALIDARG);
  // A bar of one knot has no axis and no length, and nothing it answers is NaN.
  Rod single;
  build(single, {{5, 5, 0}});
  EXPECT_EQ(single.GetLength(), 0.0);
  kyrPline3d axis;
  EXPECT_EQ(single.GetAxis(axis, fAxisFull), E_FAIL);
  KyGePoint3d pt;
  VeskRodParam prm;
  prm.setVersion(1);
  EXPECT_TRUE(FAILED(single.getPointAtParam(pt, prm)));
  EXPECT_TRUE(FAILED(single.getParamAtPoint(prm, {5, 5, 0}, 0x1333)));
}

TEST(RodAxis, ReleasesLengthenOrTrimTheEnds) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  const double body = rod.GetLength();
  ASSERT_EQ(rod.setExtension(1, 50.0), S_OK);
  EXPECT_NEAR(rod.GetLength(), body + 50, 1e-6);
  EXPECT_POINT_NEAR(axisOf(rod).getPointAt(axisOf(rod).numVerts() - 1), 100, 150, 1e-9);
  EXPECT_EQ(rod.getAxisSegmentType(axisOf(rod).numSegs() - 1), kAxisRelease);
  EXPECT_EQ(rod.getEndPartSegment(kAxisRelease, false), axisOf(rod).numSegs() - 1);

  ASSERT_EQ(rod.setExtension(1, -50.0), S_OK);
  EXPECT_NEAR(rod.GetLength(), body - 50, 1e-6);
  ASSERT_EQ(axisOf(rod).numSegs(), 3);
  EXPECT_EQ(tag(axisOf(rod), 2), 2);  // the trimmed segment keeps its tag
  EXPECT_POINT_NEAR(axisOf(rod).getPointAt(3), 100, 50, 1e-9);

  // Releases come before the bends: the bend on a leg trimmed to 20 falls back to one diameter.
  ASSERT_EQ(rod.setExtension(0, -80.0), S_OK);
  EXPECT_NEAR(rod.GetLength(), 20 + 50 - 20 + 10 * kPi / 2, 1e-6);
  EXPECT_EQ(rod.setExtension(2, 5.0), DISP_E_BADINDEX);
  // Flags 0 give the body alone.
  kyrPline3d bare;
  ASSERT_EQ(rod.GetAxis(bare, 0), S_OK);
  EXPECT_NEAR(bare.length(), body, 1e-6);
}

TEST(RodAxis, EndAnchorsHookAfterTrimmingByTheirRadius) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}});
  ASSERT_EQ(rod.setAnker(1, kRodAnker90), S_OK);
  EXPECT_NEAR(rod.GetAnkerOffset(1), 35.0, 1e-12);
  EXPECT_NEAR(rod.getOverhang(1), -35.0, 1e-12);
  const kyrPline3d& axis = axisOf(rod);
  ASSERT_EQ(axis.numSegs(), 3);
  EXPECT_POINT_NEAR(axis.getPointAt(1), 65, 0, 1e-9);
  EXPECT_POINT_NEAR(axis.getPointAt(2), 100, 35, 1e-9);  // level with the untrimmed end
  EXPECT_POINT_NEAR(axis.getPointAt(3), 100, 95, 1e-9);  // tail of 60 along +y
  EXPECT_EQ(tag(axis, 1), -1);
  EXPECT_EQ(rod.getAxisSegmentType(1), kAxisAnkerArc);
  EXPECT_EQ(rod.getAxisSegmentType(2), kAxisAnker);
  EXPECT_EQ(rod.getEndPartSegment(kAxisAnkerArc, false), 1);
  EXPECT_EQ(rod.getEndPartSegment(kAxisAnker, false), 2);
  EXPECT_EQ(rod.getEndPartSegment(kAxisRelease, false), -1);

  // The back kind turns clockwise.
  ASSERT_EQ(rod.setAnker(1, kRodAnker135Back), S_OK);
  EXPECT_LT(axisOf(rod).getPointAt(2).y, 0.0);
  ASSERT_EQ(rod.setAnker(1, kRodAnker135), S_OK);
  EXPECT_GT(axisOf(rod).getPointAt(2).y, 0.0);
}

TEST(RodAxis, AnchorAndReleaseAtTheStartComeFirstInOrder) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  ASSERT_EQ(rod.setAnker(0, kRodAnker90), S_OK);
  ASSERT_EQ(rod.setExtension(0, 100.0), S_OK);
  const struct { int seg; int kind; int base; } expected[] = {
      {0, kAxisAnker, -1}, {1, kAxisAnkerArc, -1}, {2, kAxisRelease, -1}, {3, kAxisBody, 0}, {4, kAxisBend, -1}, {5, kAxisBody, 1}};
  for (const auto& e : expected) {
    bool atStart = false;
    EXPECT_EQ(rod.getAxisSegmentType(e.seg, &atStart), e.kind) << e.seg;
    EXPECT_EQ(rod.getBaseSegment(e.seg), e.base) << e.seg;
    if (e.kind <= kAxisAnker) {
      EXPECT_TRUE(atStart) << e.seg;
    }
  }
  EXPECT_EQ(rod.getAxisSegmentType(6), kAxisInvalid);
  EXPECT_EQ(rod.getEndPartSegment(kAxisRelease, true), 2);
  EXPECT_EQ(rod.getEndPartSegment(kAxisAnkerArc, true), 1);
  EXPECT_EQ(rod.getEndPartSegment(kAxisAnker, true), 0);
  EXPECT_EQ(rod.getAxisSegment(0), 3);
  EXPECT_NEAR(rod.getOverhang(0), 65.0, 1e-9);
}

TEST(RodAxis, OffsetMovesTheAxisAndKeepsTheCornersOfTheOffsetLines) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  ASSERT_EQ(rod.setOffset(5.0), S_OK);
  // The platform's offset side: to the right of the bar's direction.
  EXPECT_NEAR(axisOf(rod).getPointAt(0).y, -5.0, 1e-9);
  KyGePoint3d k;
  ASSERT_EQ(rod.getAxesIntersection(k, 0, 1), S_OK);
  EXPECT_POINT_NEAR(k, 105, -5, 1e-9);
  EXPECT_EQ(rod.setOffset(5.0000005), S_FALSE);
}

TEST(RodAxis, FoldedBackBarMeasuresFromBeyondTheTurn) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}, {0, 0, 0}});
  KyGePoint3d k;
  ASSERT_EQ(rod.getAxesIntersection(k, 0, 1), S_OK);
  EXPECT_POINT_NEAR(k, 100, 0, 1e-9);
  EXPECT_NEAR(rod.GetFilletSize(1), 0.0, 1e-12);  // the offset, 0 here
  ASSERT_EQ(rod.setOffset(7.0), S_OK);
  EXPECT_NEAR(rod.GetFilletSize(1), 7.0, 1e-12);
}

TEST(RodAxis, FilletSizeOfAStraightThroughKnotIsPracticallyZero) {
  Rod rod;
  build(rod, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 50, 0}});
  EXPECT_NEAR(rod.GetFilletSize(1), 0.0, 1e-9);
  EXPECT_NEAR(rod.GetFilletSize(2), 35.0, 1e-9);
  EXPECT_EQ(rod.GetFilletSize(0), 0.0);
  EXPECT_EQ(rod.GetFilletSize(3), 0.0);
}

TEST(RodAxis, PulleyConstructionOfTwoKnotsRunsHalfADiameterToTheLeft) {
  Rod rod;
  build(rod, {{0, 0, 0}, {100, 0, 0}});
  rod.setAxisMethod(0);
  rod.Update();
  const kyrPline3d& axis = axisOf(rod);
  ASSERT_EQ(axis.numSegs(), 1);
  EXPECT_EQ(tag(axis, 0), 1);
  EXPECT_POINT_NEAR(axis.getPointAt(0), 0, 5, 1e-9);
  EXPECT_POINT_NEAR(axis.getPointAt(1), 100, 5, 1e-9);

  // Around a corner the axis stays outside the knot circles and every value is finite.
  Rod bent;
  build(bent, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  bent.setAxisMethod(0);
  bent.Update();
  EXPECT_GE(axisOf(bent).numSegs(), 2);
  EXPECT_TRUE(std::isfinite(bent.GetLength()));
  EXPECT_GT(bent.GetLength(), 150.0);
  // Knot circles that overlap on a cross tangent give that pair nothing: here no axis at all.
  Rod crossed;
  build(crossed, {{0, 0, 0}, {8, 0, 0}});
  crossed.setAxisMethod(0);
  crossed.setKnotInverted(1, true);
  kyrPline3d nothing;
  EXPECT_EQ(crossed.GetAxis(nothing, fAxisFull), E_FAIL);
  EXPECT_EQ(crossed.GetLength(), 0.0);
  // Closed bars close their pulley axis with arcs; every closure gives a finite, valid axis.
  for (const int32_t closure : {kClosureStraight, kClosureTangent, kClosureBisector}) {
    SCOPED_TRACE(closure);
    Rod ring;
    build(ring, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}, {0, 0, 0}});
    ring.setAxisMethod(0);
    ASSERT_EQ(ring.setClosure(closure), S_OK);
    EXPECT_TRUE(std::isfinite(ring.GetLength()));
    EXPECT_GT(ring.GetLength(), 200.0);
  }
  // Another method builds no axis.
  bent.setAxisMethod(7);
  kyrPline3d none;
  EXPECT_EQ(bent.GetAxis(none, fAxisFull), E_NOTIMPL);
}

TEST(RodAxis, AppendCurveJoinsPiecesInOrder) {
  const KyGeLineSeg3d line(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  const KyGeCircArc3d arc(KyGePoint3d(10, 5, 0), KyGeVector3d::kZAxis, KyGeVector3d(0, -1, 0), 5.0, 0.0, kPi);
  const KyGeCompositeCurve3d chain({&line, &arc});
  kyrPline3d pl;
  Rod::appendCurve(pl, &chain);
  ASSERT_EQ(pl.numSegs(), 2);
  EXPECT_NEAR(pl.getBulgeAt(1), 1.0, 1e-12);
  EXPECT_NEAR(pl.length(), 10 + 5 * kPi, 1e-9);
  Rod::appendCurve(pl, nullptr);
  EXPECT_EQ(pl.numSegs(), 2);
  EXPECT_NEAR(Rod::ArcBulge(arc), 1.0, 1e-12);
}

}  // namespace
