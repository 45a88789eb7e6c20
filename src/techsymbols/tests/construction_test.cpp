// Construction lines and circles: the service's lines, the inscribed circle of three lines.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/KySinkAmConst.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using P = KyGePoint3d;
using V = KyGeVector3d;

class ConstructionServiceTest : public KyDocumentTest {};

TEST_F(ConstructionServiceTest, LinesAndRaysReadBackAndMove) {
  MObjPtr<IKyConstructionService> service = CreateConstructionService();
  ASSERT_TRUE(service);
  kyrWorkID id;
  ASSERT_EQ(service->CreateLine(id, P(1, 2, 0), V(0, 3, 0), true, L"kyr_Construction", 1, -1), S_OK);
  P base;
  V dir;
  bool ray = false;
  ASSERT_EQ(service->GetLine(id, base, dir, ray), S_OK);
  EXPECT_TRUE(base.isEqualTo(P(1, 2, 0)));
  EXPECT_TRUE(dir.isEqualTo(V(0, 1, 0)));
  EXPECT_TRUE(ray);
  ASSERT_EQ(service->UpdateLine(id, P(5, 5, 0), V(-2, 0, 0)), S_OK);
  ASSERT_EQ(service->GetLine(id, base, dir, ray), S_OK);
  EXPECT_TRUE(base.isEqualTo(P(5, 5, 0)));
  EXPECT_TRUE(dir.isEqualTo(V(-1, 0, 0)));
  EXPECT_TRUE(ray);
  EXPECT_EQ(service->Erase(kyrWorkID()), S_OK);  // a null id does nothing
  EXPECT_EQ(service->Erase(id), S_OK);
  EXPECT_TRUE(FAILED(service->GetLine(id, base, dir, ray)));
}

TEST_F(ConstructionServiceTest, ZeroOrBrokenDirectionMakesNothing) {
  MObjPtr<IKyConstructionService> service = CreateConstructionService();
  ASSERT_TRUE(service);
  kyrWorkID id;
  EXPECT_EQ(service->CreateLine(id, P(0, 0, 0), V(0, 0, 0), false, L"x", 0, 0), E_INVALIDARG);
  EXPECT_TRUE(id.IsNull());
  EXPECT_EQ(service->CreateLine(id, P(NAN, 0, 0), V(1, 0, 0), false, L"x", 0, 0), E_INVALIDARG);
  ASSERT_EQ(service->CreateLine(id, P(0, 0, 0), V(1, 0, 0), false, L"x", 0, 0), S_OK);
  EXPECT_EQ(service->UpdateLine(id, P(0, 0, 0), V(0, 0, 0)), E_INVALIDARG);
}

TEST(InscribedCircleTest, CasesOfThreeLines) {
  const double r = 10 - 5 * std::sqrt(2.0);
  struct Case {
    P lines[3][2];
    bool ok;
    P centre;
    double radius;
  } cases[] = {
      // y = 0, x = 0, x + y = 10
      {{{P(0, 0, 0), P(1, 0, 0)}, {P(0, 0, 0), P(0, 1, 0)}, {P(10, 0, 0), P(0, 10, 0)}}, true, P(r, r, 0), r},
      // the same lines in another order and direction
      {{{P(0, 10, 0), P(10, 0, 0)}, {P(0, 5, 0), P(0, -5, 0)}, {P(3, 0, 0), P(-1, 0, 0)}}, true, P(r, r, 0), r},
      // three lines through one point
      {{{P(0, 0, 0), P(1, 0, 0)}, {P(0, 0, 0), P(0, 1, 0)}, {P(0, 0, 0), P(1, 1, 0)}}, false, P(), 0},
      // two parallel lines
      {{{P(0, 0, 0), P(1, 0, 0)}, {P(0, 1, 0), P(1, 1, 0)}, {P(0, 0, 0), P(0, 1, 0)}}, false, P(), 0},
  };
  for (const Case& c : cases) {
    P centre;
    double radius = 0;
    ASSERT_EQ(InscribedCircle(c.lines, centre, radius), c.ok);
    if (!c.ok) continue;
    EXPECT_NEAR(radius, c.radius, 1e-9);
    EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
  }
}
}  // namespace

namespace {
TEST(NumberListTest, TypedListsInTheOrderTyped) {
  std::vector<double> n;
  ASSERT_TRUE(ParseNumberList(L"10|20|30", n));
  EXPECT_EQ(n, (std::vector<double>{10, 20, 30}));
  ASSERT_TRUE(ParseNumberList(L"-1.5", n));
  EXPECT_EQ(n, (std::vector<double>{-1.5}));
  for (const wchar_t* bad : {L"", L"10|", L"10|x|30", L"|5", L"1e999"}) EXPECT_FALSE(ParseNumberList(bad, n)) << bad;
}
}  // namespace

namespace {
TEST(TangentCircleThroughPointTest, LeastRadiusAndRefusals) {
  const P a(0, 0, 0), b(10, 0, 0);
  P c;
  // The point 1 above the X axis: the least radius 0.5 centres right between.
  ASSERT_TRUE(TangentCircleThroughPoint(a, b, P(3, 1, 0), P(3, 0, 0), 0.5, c));
  EXPECT_NEAR(c.x, 3, 1e-9);
  EXPECT_NEAR(c.y, 0.5, 1e-9);
  // A larger radius: the centre at R from the line and from the point, on the pick's side.
  ASSERT_TRUE(TangentCircleThroughPoint(a, b, P(3, 1, 0), P(0, 0, 0), 5, c));
  EXPECT_NEAR(c.y, 5, 1e-9);
  EXPECT_NEAR(std::hypot(c.x - 3, c.y - 1), 5, 1e-9);
  EXPECT_LT(c.x, 3);
  EXPECT_FALSE(TangentCircleThroughPoint(a, b, P(3, 1, 0), P(3, 0, 0), 0.4, c));   // below the least radius
  EXPECT_FALSE(TangentCircleThroughPoint(a, b, P(3, 0, 0), P(3, 0, 0), 2, c));     // the point on the line
  EXPECT_FALSE(TangentCircleThroughPoint(a, b, P(3, 1, 0), P(3, 0, 0), NAN, c));
}
}  // namespace

namespace {
KyGeCircArc3d circleAt(double x, double y, double r) { return KyGeCircArc3d(P(x, y, 0), V(0, 0, 1), r); }

TEST(CommonTangentsTest, SeparateOverlappingConcentricTouchingAndArcs) {
  // Separate equal circles: two crossing and two outer tangents; the picks near the top choose y = 5.
  std::vector<KyTangentPair> four = CommonTangents(circleAt(0, 0, 5), circleAt(20, 0, 5));
  ASSERT_EQ(four.size(), 4u);
  std::vector<double> sums;
  for (const KyTangentPair& p : four) sums.push_back(p.first.distanceTo(P(0, 5, 0)) + p.second.distanceTo(P(20, 5, 0)));
  const KyTangentPair& top = four[NearestCandidate(sums)];
  EXPECT_TRUE(top.first.isEqualTo(P(0, 5, 0)));
  EXPECT_TRUE(top.second.isEqualTo(P(20, 5, 0)));
  EXPECT_EQ(CommonTangents(circleAt(0, 0, 5), circleAt(6, 0, 3)).size(), 2u);   // overlapping: outer only
  EXPECT_TRUE(CommonTangents(circleAt(0, 0, 5), circleAt(0, 0, 3)).empty());    // concentric
  EXPECT_TRUE(CommonTangents(circleAt(0, 0, 5), circleAt(1, 0, 2)).empty());    // one inside the other
  std::vector<KyTangentPair> touching = CommonTangents(circleAt(0, 0, 5), circleAt(8, 0, 3));
  ASSERT_EQ(touching.size(), 4u);  // the crossing tangent twice
  EXPECT_TRUE(touching[0].first.isEqualTo(touching[1].first));
  // An upper half arc keeps only the tangents touching it above.
  const KyGeCircArc3d upper(P(5, 0, 0), P(0, 5, 0), P(-5, 0, 0));
  EXPECT_EQ(CommonTangents(upper, circleAt(20, 0, 5)).size(), 2u);
}

TEST(TangentCircleCentresTest, TwoCirclesLineAndCircleTwoLines) {
  KyTangentObject c1, c2, xAxis, yAxis;
  c1.circle = c2.circle = true;
  c1.centre = P(0, 0, 0);
  c2.centre = P(10, 0, 0);
  c1.radius = c2.radius = 3;
  xAxis.a = P(0, 0, 0);
  xAxis.b = P(1, 0, 0);
  yAxis.a = P(0, 0, 0);
  yAxis.b = P(0, 1, 0);
  auto touches = [](const KyTangentObject& o, const P& c, double r) {
    if (o.circle) {
      const double d = std::hypot(c.x - o.centre.x, c.y - o.centre.y);
      return std::fabs(d - (o.radius + r)) < 1e-9 || std::fabs(d - std::fabs(o.radius - r)) < 1e-9;
    }
    const V dir = (o.b - o.a).normal();
    return std::fabs(std::fabs((c.x - o.a.x) * dir.y - (c.y - o.a.y) * dir.x) - r) < 1e-9;
  };
  KyTangentObject above = c2;
  above.centre = P(10, 6, 0);
  const std::pair<const KyTangentObject*, const KyTangentObject*> cases[] = {
      {&c1, &c2}, {&xAxis, &above}, {&above, &xAxis}, {&xAxis, &yAxis}};
  for (const auto& [a, b] : cases) {
    const std::vector<P> centres = TangentCircleCentres(*a, *b, 4);
    ASSERT_FALSE(centres.empty());
    for (const P& c : centres) EXPECT_TRUE(touches(*a, c, 4) && touches(*b, c, 4)) << c.x << "," << c.y;
  }
  KyTangentObject parallel = xAxis;
  parallel.a = P(0, 5, 0);
  parallel.b = P(1, 5, 0);
  EXPECT_TRUE(TangentCircleCentres(xAxis, parallel, 2).empty());
  KyTangentObject onLine = c1;  // centred on the X axis
  EXPECT_TRUE(TangentCircleCentres(xAxis, onLine, 2).empty());
  EXPECT_EQ(NearestCandidate({3, 1, 1, 2}), 2u);  // among equal others the later wins
  EXPECT_EQ(NearestCandidate({1, 1, 0.5, 1}), 2u);
  EXPECT_EQ(NearestCandidate({1, 1}), 0u);
}
}  // namespace

namespace {
TEST(SquareSegmentsTest, AboutAndInACircle) {
  const auto about = SquareSegments(P(0, 0, 0), 10, false);
  ASSERT_EQ(about.size(), 8u);
  for (const auto& [a, b] : about) EXPECT_NEAR(a.distanceTo(b), 10, 1e-9);
  EXPECT_TRUE(about[0].first.isEqualTo(P(10, 10, 0)));
  const auto in = SquareSegments(P(0, 0, 0), 10, true);
  ASSERT_EQ(in.size(), 4u);
  for (const auto& [a, b] : in) EXPECT_NEAR(a.distanceTo(b), 10 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(in[0].first.x, 10 / std::sqrt(2.0), 1e-9);
}
}  // namespace
