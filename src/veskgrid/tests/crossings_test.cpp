// Crossing points of every pairing of axis kinds, their refresh over sets of axes, and marker cuts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "axes/AxesUtils.h"
#include "axes/CArcAxis.h"
#include "axes/CCircullarAxis.h"
#include "axes/CLinearAxis.h"
#include "tests/axes_fixture.h"

namespace {
constexpr double kPi = 3.141592653589793;

std::shared_ptr<CAxis> line(const KyGePoint3d& a, const KyGePoint3d& b) {
  auto axis = std::make_shared<CLinearAxis>();
  axis->SetAxisPoints(a, b);
  return axis;
}
std::shared_ptr<CAxis> arc(double start, double sweep, double r = 100.0, const KyGePoint3d& c = KyGePoint3d()) {
  auto axis = std::make_shared<CArcAxis>();
  axis->SetRadius(r);
  axis->SetCenter(c);
  axis->SetAngles(start, start + sweep >= 2 * kPi ? start + sweep - 2 * kPi : start + sweep);
  return axis;
}
std::shared_ptr<CAxis> circle(double r = 100.0, const KyGePoint3d& c = KyGePoint3d()) {
  auto axis = std::make_shared<CCircullarAxis>();
  axis->SetRadius(r);
  axis->SetCenter(c);
  return axis;
}
}  // namespace

TEST_F(AxisTest, CrossingsOfEveryPairing) {
  struct Pairing {
    const char* what;
    std::shared_ptr<CAxis> a, b;
    bool crosses;
    std::vector<KyGePoint3d> points;
  };
  const std::vector<Pairing> cases = {
      {"identical lines", line({0, 0, 0}, {100, 0, 0}), line({0, 0, 0}, {100, 0, 0}), true, {}},
      {"parallel lines", line({0, 0, 0}, {100, 0, 0}), line({0, 10, 0}, {100, 10, 0}), false, {}},
      {"crossing lines", line({0, 0, 0}, {100, 0, 0}), line({30, -50, 0}, {30, 50, 0}), true, {{30, 0, 0}}},
      {"line through a circle", line({-200, 0, 0}, {200, 0, 0}), circle(), true, {{100, 0, 0}, {-100, 0, 0}}},
      {"line tangent to a circle", line({-200, 100, 0}, {200, 100, 0}), circle(), true, {{0, 100, 0}}},
      {"segment short of a circle", line({150, 0, 0}, {300, 0, 0}), circle(), false, {}},
      {"line across a three-quarter arc from pi", line({-200, 50, 0}, {200, 50, 0}), arc(kPi, 3 * kPi / 2), true,
       {onCircle(30)}},
      {"line through the lower half", line({0, -200, 0}, {0, 200, 0}), arc(kPi, 3 * kPi / 2), true,
       {{0, -100, 0}, {0, 100, 0}}},
      {"identical circles", circle(), circle(), true, {}},
      {"identical arcs", arc(0.2, 1.0), arc(0.2, 1.0), true, {}},
      {"arc and circle", arc(0, kPi, 100, {50, 0, 0}), circle(), true, {{25, std::sqrt(10000.0 - 625.0), 0}}},
      {"two circles", circle(100), circle(100, {100, 0, 0}), true, {onCircle(60), onCircle(-60)}},
  };
  for (const Pairing& c : cases)
    for (bool swapped : {false, true}) {
      const CAxis& first = swapped ? *c.b : *c.a;
      const CAxis& second = swapped ? *c.a : *c.b;
      AxisPointArray points;
      points.Add(KyGePoint3d(1, 2, 3));
      EXPECT_EQ(first.intersectWith(second, points), c.crosses) << c.what;
      ASSERT_EQ(size_t(points.GetCount()), c.points.size()) << c.what;
      for (const KyGePoint3d& want : c.points) {
        bool found = false;
        for (const KyGePoint3d& p : points) found = found || p.isEqualTo(want, KyGeTol(1e-6, 1e-6));
        EXPECT_TRUE(found) << c.what << " misses " << want.x << "," << want.y;
      }
    }
}

TEST_F(AxisTest, RefreshingCrossingsOfASet) {
  auto a = line({0, 0, 0}, {100, 0, 0}), b = line({50, -50, 0}, {50, 50, 0}), c = circle(30, {50, 0, 0});
  const std::vector<CAxis*> axes = {a.get(), b.get(), c.get()};
  refreshCrossings(axes, true);
  EXPECT_EQ(a->GetCrossPoints().GetCount(), 3);  // the other line and the circle twice
  EXPECT_EQ(b->GetCrossPoints().GetCount(), 3);
  EXPECT_EQ(c->GetCrossPoints().GetCount(), 4);
  // Without clearing nothing is added twice; a moved axis keeps its stale points until cleared.
  refreshCrossings(axes, false);
  EXPECT_EQ(a->GetCrossPoints().GetCount(), 3);
  ASSERT_TRUE(b->Move({10, 0, 0}));
  refreshCrossings(axes, false);
  EXPECT_EQ(a->GetCrossPoints().GetCount(), 4);
  refreshCrossings(axes, true);
  EXPECT_EQ(a->GetCrossPoints().GetCount(), 3);
  EXPECT_TRUE(isCurvedAxis(c.get()));
  EXPECT_FALSE(isCurvedAxis(a.get()));
  EXPECT_TRUE(isArcOrLinearAxis(a.get()));
  EXPECT_FALSE(isArcOrLinearAxis(c.get()));
}

TEST_F(AxisTest, MarkerCutsAreCirclesCrossingTheLineTwice) {
  m_pm.endExtension = 6.0;
  CLinearAxis axis;
  axis.SetPM(&m_pm);
  ASSERT_TRUE(axis.SetTailAngle(rad(60), false));
  const KyGePoint3d kink = axis.GetTailKinkPoint(false);
  // A circle in the bend of the tail, clear of the kink, crosses the extension and the tail twice each.
  const KyGePoint3d inBend = kink + KyGeVector3d(std::cos(rad(120)), std::sin(rad(120)), 0) * 5.0;
  kyrPline3d pline;
  axis.getPolyline(pline, false);
  const KyGePoint3d tailEnd = pline.getPointAt(pline.numVerts() - 1);
  struct Cut {
    const char* what;
    KyGePoint3d centre;
    double radius;
    bool kept;
  };
  for (const Cut& c : {Cut{"across the line", {50, 0, 0}, 4, true},
                       Cut{"touching once", {50, 4, 0}, 4, false},
                       Cut{"around the tail's end", tailEnd, 2, false},
                       Cut{"four times near the kink", inBend, 4.7, false},
                       Cut{"missing", {50, 40, 0}, 4, false}})
    EXPECT_EQ(axis.AddMarkerCut(c.centre, c.radius), c.kept) << c.what;
  AxisPointArray centres;
  AxisDoubleArray radii;
  axis.GetMarkerCuts(centres, radii);
  ASSERT_EQ(centres.GetCount(), 1);

  // The drawn line leaves the cut's inside out.
  KyrArray<kyrPline3d, const kyrPline3d&> pieces;
  ASSERT_TRUE(axis.cutPolylineByMarkerCuts(pieces, pline));
  ASSERT_EQ(pieces.GetCount(), 2);
  EXPECT_POINT_NEAR(pieces[0].getPointAt(pieces[0].numVerts() - 1), 46, 0, 1e-6);
  EXPECT_POINT_NEAR(pieces[1].getPointAt(0), 54, 0, 1e-6);
}

TEST_F(AxisTest, UpdatingMarkerCutsOfAFamily) {
  // Two parallel axes whose end markers stand on the other's line, and a third far away.
  CLinearAxis a, b, far;
  for (CLinearAxis* x : {&a, &b, &far}) x->SetPM(&m_pm);
  m_pm.endExtension = 0.0;
  m_pm.tailRun = 10.0;
  ASSERT_TRUE(a.SetAxisPoints({0, 0, 0}, {0, 100, 0}));
  ASSERT_TRUE(b.SetAxisPoints({-20, 110, 0}, {50, 110, 0}));  // runs through a's marker at (0, 110)
  ASSERT_TRUE(far.SetAxisPoints({500, 0, 0}, {500, 100, 0}));
  updateMarkerCuts({&a, &b, &far});
  AxisPointArray centres;
  AxisDoubleArray radii;
  b.GetMarkerCuts(centres, radii);
  ASSERT_EQ(centres.GetCount(), 1);
  EXPECT_POINT_NEAR(centres[0], 0, 110, 1e-9);
  EXPECT_DOUBLE_EQ(radii[0], 4.0);
  for (CLinearAxis* x : {&a, &far}) {
    x->GetMarkerCuts(centres, radii);
    for (const KyGePoint3d& c : centres) EXPECT_FALSE(c.isEqualTo(x->GetMarkerCenter(0)));
  }
  far.GetMarkerCuts(centres, radii);
  EXPECT_EQ(centres.GetCount(), 0);
}
