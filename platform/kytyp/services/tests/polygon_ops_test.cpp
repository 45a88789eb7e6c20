// Polygon work on polylines with arcs, holes, touching and degenerate shapes, and the services
// built on it: polyline operations, region tool, cutter and their registration.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "kytyp/ICutter.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyPlineRegionTool.h"
#include "kytyp/IKyPolylineOps.h"
#include "kytyp/KyGeometryServices.h"
#include "kytyp/KyJournal.h"
#include "KyPolygonKernel.h"
#include "services_test_support.h"

namespace {

using kyrpoly::AreaOp;

// A square with one side replaced by an outward half circle.
kyrPline3d stadiumEnd() {
  kyrPline3d p;
  p.addVertex(KyGePoint3d(0, 0, 0));
  p.addVertex(KyGePoint3d(2, 0, 0), 1.0);
  p.addVertex(KyGePoint3d(2, 2, 0));
  p.addVertex(KyGePoint3d(0, 2, 0));
  p.setClosed(true);
  return p;
}

double areaOf(const kyrpoly::RegionList& regions) {
  double a = 0;
  for (const PlineRegion& r : regions) {
    a += std::fabs(kyrpoly::signedArea(r.m_outer));
    for (const kyrPline3d& h : r.m_holes) a -= std::fabs(kyrpoly::signedArea(h));
  }
  return a;
}

int arcCount(const kyrpoly::RegionList& regions) {
  int n = 0;
  for (const PlineRegion& r : regions)
    for (int i = 0; i < r.m_outer.numSegs(); ++i) n += r.m_outer.getBulgeAt(i) != 0;
  return n;
}

struct AreaCase {
  const char* name;
  std::vector<kyrPline3d> subjects, clips;
  std::vector<int> holeSubjects;  // indexes of subjects that are holes
  AreaOp op;
  double area;
  int regions;  // -1: not checked
  int holes;    // -1: not checked
  bool arcsBack;
};

TEST(PolygonKernel, AreaOperationsOnATableOfShapes) {
  const double halfDisc = kPi / 2;
  const std::vector<AreaCase> cases = {
      {"overlap union", {rect(0, 0, 2, 2)}, {rect(1, 1, 3, 3)}, {}, AreaOp::kUnion, 7, 1, 0, false},
      {"overlap intersection", {rect(0, 0, 2, 2)}, {rect(1, 1, 3, 3)}, {}, AreaOp::kIntersection, 1, 1, 0, false},
      {"overlap difference", {rect(0, 0, 2, 2)}, {rect(1, 1, 3, 3)}, {}, AreaOp::kDifference, 3, 1, 0, false},
      {"overlap xor", {rect(0, 0, 2, 2)}, {rect(1, 1, 3, 3)}, {}, AreaOp::kXor, 6, 2, 0, false},
      {"edge-touching union", {rect(0, 0, 1, 1)}, {rect(1, 0, 2, 1)}, {}, AreaOp::kUnion, 2, 1, 0, false},
      {"edge-touching intersection", {rect(0, 0, 1, 1)}, {rect(1, 0, 2, 1)}, {}, AreaOp::kIntersection, 0, 0, 0, false},
      {"corner-touching union", {rect(0, 0, 1, 1)}, {rect(1, 1, 2, 2)}, {}, AreaOp::kUnion, 2, -1, 0, false},
      {"disjoint difference", {rect(0, 0, 1, 1)}, {rect(5, 5, 6, 6)}, {}, AreaOp::kDifference, 1, 1, 0, false},
      {"nested difference makes a hole", {rect(0, 0, 10, 10)}, {rect(4, 4, 6, 6)}, {}, AreaOp::kDifference, 96, 1, 1, false},
      {"identical intersection", {rect(0, 0, 1, 1)}, {rect(0, 0, 1, 1)}, {}, AreaOp::kIntersection, 1, 1, 0, false},
      {"identical difference", {rect(0, 0, 1, 1)}, {rect(0, 0, 1, 1)}, {}, AreaOp::kDifference, 0, 0, 0, false},
      {"disc cut in half", {disc(0, 0, 1)}, {rect(0, -2, 2, 2)}, {}, AreaOp::kDifference, halfDisc, 1, 0, true},
      {"disc in square", {rect(-2, -2, 2, 2)}, {disc(0, 0, 1)}, {}, AreaOp::kDifference, 16 - kPi, 1, 1, false},
      {"two discs overlap", {disc(0, 0, 1)}, {disc(1, 0, 1)}, {}, AreaOp::kIntersection, 2 * kPi / 3 - std::sqrt(3) / 2, 1, 0, true},
      {"half-circle side cut", {stadiumEnd()}, {rect(2.5, -1, 4, 3)}, {}, AreaOp::kDifference, 4 + halfDisc - (kPi / 3 - std::sqrt(3) / 4), 1, 0, true},
      {"region with hole cut through the hole", {rect(0, 0, 10, 10), rect(4, 4, 6, 6)}, {rect(5, 0, 15, 10)}, {1}, AreaOp::kIntersection, 48, 1, 0, false},
      {"island inside a hole", {rect(0, 0, 10, 10), rect(2, 2, 8, 8), rect(4, 4, 6, 6)}, {}, {1}, AreaOp::kUnion, 100 - 36 + 4, 2, 1, false},
      {"degenerate outline adds nothing", {rect(0, 0, 1, 1), rect(3, 3, 3, 5)}, {}, {}, AreaOp::kUnion, 1, 1, 0, false},
      {"empty subject", {}, {rect(0, 0, 1, 1)}, {}, AreaOp::kDifference, 0, 0, 0, false},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kyrpoly::Shape> subj, clip;
    for (size_t i = 0; i < c.subjects.size(); ++i) {
      bool hole = false;
      for (int h : c.holeSubjects) hole = hole || size_t(h) == i;
      subj.push_back(kyrpoly::Shape{&c.subjects[i], hole});
    }
    for (const kyrPline3d& p : c.clips) clip.push_back(kyrpoly::Shape{&p, false});
    kyrpoly::RegionList out;
    ASSERT_EQ(kyrpoly::areaOperation(c.op, subj, clip, out), S_OK);
    EXPECT_NEAR(areaOf(out), c.area, 1e-3);
    if (c.regions >= 0) {
      EXPECT_EQ(int(out.size()), c.regions);
    }
    if (c.holes >= 0 && !out.empty()) {
      EXPECT_EQ(out[0].m_holes.GetSize(), c.holes);
    }
    for (const PlineRegion& r : out) {
      EXPECT_GT(kyrpoly::signedArea(r.m_outer), 0) << "outlines turn counter-clockwise";
      for (const kyrPline3d& h : r.m_holes) EXPECT_LT(kyrpoly::signedArea(h), 0) << "holes turn clockwise";
    }
    if (c.arcsBack) {
      EXPECT_GT(arcCount(out), 0);
      // Restored arcs, not chords: a handful of vertices.
      EXPECT_LE(out[0].m_outer.numVerts(), 8);
    }
  }
}

// Random star-shaped outlines with bulged sides: the results must keep the measure identities of
// union, intersection and difference, which breaks when an arc comes back wrong.
TEST(PolygonKernel, RandomBulgedShapesKeepTheAreaIdentities) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> radius(1.0, 2.0), bulge(-0.25, 0.25), shift(-1.5, 1.5);
  auto star = [&](double cx, double cy) {
    kyrPline3d p;
    const int n = 3 + int(rng() % 6);
    for (int i = 0; i < n; ++i) {
      const double a = 2 * kPi * i / n, r = radius(rng);
      p.addVertex(KyGePoint3d(cx + r * std::cos(a), cy + r * std::sin(a), 0), bulge(rng));
    }
    p.setClosed(true);
    return p;
  };
  auto measure = [](AreaOp op, const kyrPline3d& a, const kyrPline3d* b) {
    std::vector<kyrpoly::Shape> subj{{&a, false}}, clip;
    if (b) clip.push_back({b, false});
    kyrpoly::RegionList out;
    EXPECT_EQ(kyrpoly::areaOperation(op, subj, clip, out), S_OK);
    for (const PlineRegion& r : out)
      for (int i = 0; i < r.m_outer.numVerts(); ++i) EXPECT_TRUE(std::isfinite(r.m_outer.getBulgeAt(i)));
    return areaOf(out);
  };
  for (int k = 0; k < 150; ++k) {
    const kyrPline3d a = star(0, 0), b = star(shift(rng), shift(rng));
    const double areaA = measure(AreaOp::kUnion, a, nullptr), areaB = measure(AreaOp::kUnion, b, nullptr);
    const double u = measure(AreaOp::kUnion, a, &b), i = measure(AreaOp::kIntersection, a, &b);
    const double d = measure(AreaOp::kDifference, a, &b);
    EXPECT_NEAR(areaA, std::fabs(kyrpoly::signedArea(a)), 1e-6) << "case " << k;  // arcs come back exactly
    EXPECT_NEAR(u + i, areaA + areaB, 5e-3) << "case " << k;
    EXPECT_NEAR(d + i, areaA, 5e-3) << "case " << k;
  }
}

TEST(PolygonKernel, RestoredArcsLieOnTheirCircle) {
  const kyrPline3d d = disc(0, 0, 5);
  std::vector<kyrpoly::Shape> subj{{&d, false}};
  kyrpoly::RegionList out;
  ASSERT_EQ(kyrpoly::areaOperation(AreaOp::kUnion, subj, {}, out), S_OK);
  ASSERT_EQ(out.size(), 1u);
  const kyrPline3d& c = out[0].m_outer;
  EXPECT_EQ(c.numVerts(), 2);  // two half circles again
  for (double t = 0; t < c.numSegs(); t += 0.1) EXPECT_NEAR(c.evalPoint(t).distanceTo(KyGePoint3d(0, 0, 0)), 5, 1e-5);
  EXPECT_NEAR(kyrpoly::signedArea(c), 25 * kPi, 1e-4);

  // Where a straight side crosses the arc, the corner is the true crossing, not a chord's.
  const kyrPline3d cut = rect(0.3, -2, 3, 2), unit = disc(0, 0, 1);
  out.clear();
  ASSERT_EQ(kyrpoly::areaOperation(AreaOp::kIntersection, {{&unit, false}}, {{&cut, false}}, out), S_OK);
  ASSERT_EQ(out.size(), 1u);
  const kyrPline3d& cap = out[0].m_outer;
  int corners = 0;
  for (int i = 0; i < cap.numVerts(); ++i) {
    const KyGePoint3d p = cap.getPointAt(i);
    if (std::fabs(p.x - 0.3) > 1e-9) continue;
    EXPECT_NEAR(std::fabs(p.y), std::sqrt(1 - 0.09), 1e-6);
    ++corners;
  }
  EXPECT_EQ(corners, 2);
  const double theta = 2 * std::acos(0.3);
  EXPECT_NEAR(kyrpoly::signedArea(cap), (theta - std::sin(theta)) / 2, 1e-6);
}

TEST(PolygonKernel, BadCoordinatesAreRefused) {
  // Polylines refuse coordinates that are not finite themselves; the range is the services' own.
  kyrPline3d far = rect(0, 0, 1e12, 1);
  kyrpoly::RegionList out;
  EXPECT_EQ(kyrpoly::areaOperation(AreaOp::kUnion, {{&far, false}}, {}, out), E_INVALIDARG);
  EXPECT_EQ(kyrpoly::areaOperation(AreaOp::kUnion, {{nullptr, false}}, {}, out), E_INVALIDARG);
}

TEST(PolygonKernel, PointsAgainstBulgedOutlines) {
  const kyrPline3d d = disc(0, 0, 1);
  struct Case {
    KyGePoint3d p;
    int expected;
  } cases[] = {
      {{0, 0.999, 0}, 1},  // between the diameter chord and the arc
      {{0, 0, 0}, 1},      // on both chords
      {{0, -0.5, 0}, 1},   {{0, 1, 0}, 0},     {{1, 0, 0}, 0},      {{0.8, 0.8, 0}, -1},
      {{0, 1.001, 0}, -1}, {{-3, 0, 0}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(kyrpoly::classifyPoint(d, c.p, 1e-6), c.expected) << c.p.x << "," << c.p.y;
  PlineRegion ring;
  ring.m_outer = rect(0, 0, 10, 10);
  ring.m_holes.Add(disc(5, 5, 2));
  EXPECT_EQ(kyrpoly::classifyPoint(ring, KyGePoint3d(5, 5, 0), 1e-6), -1);
  EXPECT_EQ(kyrpoly::classifyPoint(ring, KyGePoint3d(7, 5, 0), 1e-6), 0);
  EXPECT_EQ(kyrpoly::classifyPoint(ring, KyGePoint3d(1, 1, 0), 1e-6), 1);
}

TEST(PolygonKernel, CurvesSplitAtBoundariesKeepTheirArcs) {
  kyrpoly::RegionList regions(1);
  regions[0].m_outer = rect(0, 0, 10, 10);
  regions[0].m_holes.Add(rect(4, 4, 6, 6));
  // A straight line through outline and hole; a circle crossing the outline's left side.
  kyrPline3d line;
  line.addVertex(KyGePoint3d(-5, 5, 0));
  line.addVertex(KyGePoint3d(15, 5, 0));
  KyrArray<kyrPline3d, const kyrPline3d&> in, out;
  kyrpoly::splitCurve(line, regions, 1e-6, in, out);
  ASSERT_EQ(in.GetSize(), 2);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_NEAR(in[0].length() + in[1].length(), 8, 1e-9);
  in.RemoveAll();
  out.RemoveAll();
  kyrpoly::splitCurve(disc(0, 5, 1), regions, 1e-6, in, out);
  ASSERT_EQ(in.GetSize(), 1);
  ASSERT_EQ(out.GetSize(), 1);  // the piece through the circle's start is one piece
  EXPECT_NEAR(in[0].length(), kPi, 1e-9);
  EXPECT_NE(in[0].getBulgeAt(0), 0);
}

// ---- the services ----

class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    ops = make<IKyPolylineOps>(kyrCreatePolylineOps, IID_IKyPolylineOps, &opsObject);
    regions = make<IKyPlineRegionTool>(kyrCreatePlineRegionTool, IID_IKyPlineRegionTool, &regionObject);
    cutter = make<ICutter>(kyrCreateCutter, IID_ICutter, &cutterObject);
  }
  void TearDown() override {
    opsObject->Release();
    regionObject->Release();
    cutterObject->Release();
  }
  IKyObject *opsObject = nullptr, *regionObject = nullptr, *cutterObject = nullptr;
  IKyPolylineOps* ops = nullptr;
  IKyPlineRegionTool* regions = nullptr;
  ICutter* cutter = nullptr;
};

double sumArea(const kyrPline3dArray& plines) {
  double a = 0;
  for (const kyrPline3d& p : plines) a += kyrpoly::signedArea(p);
  return a;
}

TEST_F(Services, PolylineOperations) {
  kyrPline3dArray sources, tools, result;
  sources.Add(rect(0, 0, 2, 2));
  tools.Add(rect(5, 5, 6, 6));
  EXPECT_EQ(ops->combine(sources, tools, result), 1);  // apart: nothing to change
  tools.RemoveAll();
  tools.Add(rect(2, 0, 3, 2));
  EXPECT_EQ(ops->combine(sources, tools, result), 1);  // only touching
  tools.Add(rect(1, 1, 3, 3));
  ASSERT_EQ(ops->combine(sources, tools, result), S_OK);
  EXPECT_NEAR(std::fabs(sumArea(result)), 3, 1e-9);
  // A source inside another is its hole, and stays one.
  sources.Add(rect(0.2, 0.2, 0.8, 0.8));
  ASSERT_EQ(ops->combine(sources, tools, result), S_OK);
  EXPECT_EQ(result.GetSize(), 2);
  EXPECT_NEAR(std::fabs(kyrpoly::signedArea(result[0])) - std::fabs(kyrpoly::signedArea(result[1])), 3 - 0.36, 1e-9);
  kyrPline3d open;
  open.addVertex(KyGePoint3d(0, 0, 0));
  open.addVertex(KyGePoint3d(1, 1, 0));
  tools.Add(open);
  EXPECT_EQ(ops->combine(sources, tools, result), E_INVALIDARG);

  ASSERT_EQ(ops->unite(kyrPline3d(), disc(0, 0, 1), result), S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_NEAR(kyrpoly::signedArea(result[0]), kPi, 1e-12);  // b itself
  ASSERT_EQ(ops->unite(rect(0, 0, 1, 1), rect(1, 0, 2, 1), result), S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_NEAR(sumArea(result), 2, 1e-9);

  kyrPline3d cross;
  cross.addVertex(KyGePoint3d(-1, 0.5, 0));
  cross.addVertex(KyGePoint3d(3, 0.5, 0));
  ASSERT_EQ(ops->clip(cross, rect(0, 0, 2, 2), result), S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_NEAR(result[0].length(), 2, 1e-9);
  ASSERT_EQ(ops->clip(disc(0, 0, 1), rect(0, -2, 2, 2), result), S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_NEAR(sumArea(result), kPi / 2, 1e-3);

  kyrPline3dArray bricks, outline;
  bricks.Add(rect(0, 0, 2, 1));
  bricks.Add(rect(2, 0, 4, 1));
  bricks.Add(rect(9, 9, 10, 10));
  outline.Add(rect(1, -1, 3, 2));
  ASSERT_EQ(ops->clipAll(bricks, outline, result), S_OK);
  EXPECT_EQ(result.GetSize(), 2);
  EXPECT_NEAR(sumArea(result), 2, 1e-9);

  bool on = true;
  EXPECT_TRUE(ops->isPointInside(disc(0, 0, 1), KyGePoint3d(0, 0.99, 0), on));
  EXPECT_FALSE(on);
  EXPECT_FALSE(ops->isPointInside(disc(0, 0, 1), KyGePoint3d(0, -1, 0), on));
  EXPECT_TRUE(on);
  EXPECT_FALSE(ops->isPointInside(kyrPline3d(), KyGePoint3d(0, 0, 0), on));

  kyrPline3d united;
  kyrPline3dArray parts;
  parts.Add(rect(0, 0, 1, 1));
  parts.Add(rect(1, 0, 2, 1));
  EXPECT_EQ(ops->uniteAll(parts, united), 1);
  EXPECT_NEAR(kyrpoly::signedArea(united), 2, 1e-9);
  parts.Add(rect(5, 5, 6, 6));
  EXPECT_EQ(ops->uniteAll(parts, united), 0);
}

TEST_F(Services, RegionsNestInTheOrderGiven) {
  PlineRegionArray list;
  EXPECT_EQ(regions->regionsFromPolyline(rect(0, 0, 10, 10), list), S_OK);
  EXPECT_EQ(regions->regionsFromPolyline(rect(2, 2, 8, 8), list), S_OK);    // hole
  EXPECT_EQ(regions->regionsFromPolyline(rect(4, 4, 6, 6), list), S_OK);    // island in the hole
  EXPECT_EQ(regions->regionsFromPolyline(rect(20, 0, 30, 10), list), S_OK);  // apart
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[0].m_holes.GetSize(), 1);
  EXPECT_EQ(list[1].m_holes.GetSize(), 0);
  kyrPline3d open;
  open.addVertex(KyGePoint3d(0, 0, 0));
  open.addVertex(KyGePoint3d(1, 0, 0));
  EXPECT_EQ(regions->regionsFromPolyline(open, list), E_INVALIDARG);

  kyrGeomEntArray entries, outside, inside;
  kyrPline3d barLine;
  barLine.addVertex(KyGePoint3d(-1, 3, 0));
  barLine.addVertex(KyGePoint3d(11, 3, 0));
  entries.Add(KyrEntityGeometry(barLine));
  entries[0].setColor(7);
  entries.Add(KyrEntityGeometry(KyGePoint3d(1, 1, 0)));
  ASSERT_EQ(regions->splitByRegions(entries, list, outside, inside), S_OK);
  ASSERT_EQ(inside.GetSize(), 2);  // 0..2 and 8..10: the hole cuts the bar
  EXPECT_EQ(inside[0].geometryType(), kKyrPolyline);
  EXPECT_EQ(inside[0].color(), 7);
  EXPECT_EQ(outside.GetSize(), 4);  // two ends, the piece over the hole, the point
}

TEST_F(Services, RegionAlgebraAndValidity) {
  PlineRegionArray list, pieces, united;
  PlineRegion square;
  square.m_outer = rect(0, 0, 10, 10);
  list.Add(square);
  PlineRegion cutter;
  cutter.m_outer = rect(4, -1, 6, 11);
  ASSERT_EQ(regions->subtract(list, cutter), S_OK);
  EXPECT_EQ(list.GetSize(), 2);  // the strip splits it in two
  ASSERT_EQ(regions->intersect(list, square, pieces), S_OK);
  EXPECT_EQ(pieces.GetSize(), 2);
  ASSERT_EQ(regions->unite(list, united), S_OK);
  EXPECT_EQ(united.GetSize(), 2);

  ASSERT_EQ(regions->buildRegions(rect(0, 0, 10, 10), rect(2, 2, 4, 4), united), S_OK);
  ASSERT_EQ(united.GetSize(), 1);
  EXPECT_EQ(united[0].m_holes.GetSize(), 1);
  ASSERT_EQ(regions->buildRegions(rect(0, 0, 10, 10), rect(0, 0, 10, 10), united), S_OK);
  EXPECT_EQ(united.GetSize(), 0);

  kyrPline3d bowtie;
  bowtie.addVertex(KyGePoint3d(0, 0, 0));
  bowtie.addVertex(KyGePoint3d(2, 2, 0));
  bowtie.addVertex(KyGePoint3d(2, 0, 0));
  bowtie.addVertex(KyGePoint3d(0, 2, 0));
  bowtie.setClosed(true);
  struct Case {
    const char* name;
    PlineRegion region;
    bool valid;
  };
  auto region = [](const kyrPline3d& outer, std::vector<kyrPline3d> holes) {
    PlineRegion r;
    r.m_outer = outer;
    for (const kyrPline3d& h : holes) r.m_holes.Add(h);
    return r;
  };
  const Case cases[] = {
      {"square", region(rect(0, 0, 1, 1), {}), true},
      {"disc with a disc hole", region(disc(0, 0, 5), {disc(1, 0, 1)}), true},
      {"bow tie", region(bowtie, {}), false},
      {"flat outline", region(rect(0, 0, 5, 0), {}), false},
      {"hole outside", region(rect(0, 0, 1, 1), {rect(3, 3, 4, 4)}), false},
      {"overlapping holes", region(rect(0, 0, 10, 10), {rect(1, 1, 5, 5), rect(4, 4, 8, 8)}), false},
      {"open outline", region(kyrPline3d(), {}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(regions->isValid(c.region), c.valid) << c.name;
}

TEST_F(Services, CutterSubtractsLikeThePlanCutter) {
  kyrPline3dArray sources, cutters, holes, pieces;
  KyJournal::instance().clear();
  EXPECT_EQ(cutter->Cut(sources, cutters, holes, pieces), E_NOTIMPL);
  EXPECT_TRUE(KyJournal::instance().contains(L"cutter", L"Cut"));  // every call is journalled
  sources.Add(rect(0, 0, 10, 10));
  ASSERT_EQ(cutter->Cut(sources, cutters, holes, pieces), S_OK);
  EXPECT_EQ(pieces.GetSize(), 1);  // no cutter: the source
  cutters.Add(rect(4, 4, 6, 6));
  cutters.Add(rect(-1, 8, 11, 11));
  ASSERT_EQ(cutter->Cut(sources, cutters, holes, pieces), S_OK);
  ASSERT_EQ(pieces.GetSize(), 1);
  ASSERT_EQ(holes.GetSize(), 1);
  EXPECT_LT(kyrpoly::signedArea(pieces[0]), 0);  // clockwise
  EXPECT_GT(kyrpoly::signedArea(holes[0]), 0);   // counter-clockwise
  EXPECT_NEAR(-kyrpoly::signedArea(pieces[0]) - kyrpoly::signedArea(holes[0]), 76, 1e-9);

  kyrPline3dArray inside, outside;
  ASSERT_EQ(cutter->CutPolylines(sources, cutters, inside, outside), S_OK);
  EXPECT_NEAR(std::fabs(sumArea(inside)), 24, 1e-9);
  EXPECT_NEAR(std::fabs(sumArea(outside)), 76, 1e-9);
  // An inner outline given with its outline is a hole of the area, not a piece of its own.
  sources.Add(rect(1, 1, 2, 2));
  ASSERT_EQ(cutter->CutPolylines(sources, cutters, inside, outside), S_OK);
  ASSERT_EQ(outside.GetSize(), 3);  // outline, the cutter's hole, the inner outline
  EXPECT_NEAR(-sumArea(outside), 75, 1e-9);  // clockwise outline less its counter-clockwise holes
  kyrPline3dArray component;
  component.Add(rect(0, 0, 10, 10));
  component.Add(rect(1, 1, 2, 2));
  ASSERT_EQ(regions->cutByPolyline(component, rect(5, -1, 11, 11)), S_OK);
  ASSERT_EQ(component.GetSize(), 2);
  EXPECT_NEAR(sumArea(component), 49, 1e-9);
}

TEST_F(Services, CutterOnDrawnGeometryFollowsTheOptions) {
  KyrGeomEntArray entries, result, remainder;
  entries.Add(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(-5, 0, 0), KyGePoint3d(5, 0, 0))));
  entries.Add(KyrEntityGeometry(KyGePoint3d(0, 0, 0)));
  kyrPline3dArray masks;
  masks.Add(rect(-1, -1, 1, 1));

  PolylineOpParams overlap;  // keep what lies outside the masks
  overlap.m_bInside = false;
  cutter->SetOptions(&overlap);
  ASSERT_EQ(cutter->CutGeometry(entries, masks), S_OK);
  ASSERT_EQ(cutter->GetResult(result), S_OK);
  ASSERT_EQ(result.GetSize(), 3);  // two line pieces, and the point kept whole
  EXPECT_EQ(result[0].geometryType(), kKyrLine);
  EXPECT_NEAR(result[0].line()->length() + result[1].line()->length(), 8, 1e-9);
  ASSERT_EQ(cutter->GetRemainder(remainder), S_OK);
  ASSERT_EQ(remainder.GetSize(), 1);
  EXPECT_NEAR(remainder[0].line()->length(), 2, 1e-9);

  cutter->SetOptions(nullptr);  // defaults: result inside, remainder outside
  KyrGeomEntArray areas, contours;
  areas.Add(KyrEntityGeometry(rect(0, 0, 10, 10)));
  contours.Add(KyrEntityGeometry(rect(2, 2, 4, 4)));
  ASSERT_EQ(cutter->CutGeometryByContours(areas, contours), S_OK);
  ASSERT_EQ(cutter->GetRemainder(remainder), S_OK);
  ASSERT_EQ(remainder.GetSize(), 2);  // the closed region with the contour removed: outline and hole
  EXPECT_NEAR(std::fabs(kyrpoly::signedArea(*remainder[0].pline())) - std::fabs(kyrpoly::signedArea(*remainder[1].pline())), 96, 1e-9);
  ASSERT_EQ(cutter->GetResult(result), S_OK);
  EXPECT_EQ(result.GetSize(), 1);

  KyGeCircArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 3, 0, kPi);
  KyrGeomEntArray arcs;
  arcs.Add(KyrEntityGeometry(static_cast<const KyGeCurve3d&>(arc)));
  EXPECT_TRUE(cutter->CutGeometryByContour(arcs, KyrEntityGeometry(rect(-5, 2, 5, 5))));
  ASSERT_EQ(cutter->GetResult(result), S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_EQ(result[0].geometryType(), kKyrCircArc);  // an arc piece stays an arc
  EXPECT_NEAR(result[0].circArc()->radius(), 3, 1e-9);
}

// Callers hand the array they want replaced as both input and output.
TEST_F(Services, OutputsMayBeTheInputs) {
  kyrPline3dArray plines;
  plines.Add(rect(0, 0, 2, 1));
  ASSERT_EQ(ops->unite(plines[0], rect(2, 0, 3, 1), plines), S_OK);
  ASSERT_EQ(plines.GetSize(), 1);
  EXPECT_NEAR(sumArea(plines), 3, 1e-9);
  ASSERT_EQ(ops->clipAll(plines, plines, plines), S_OK);
  EXPECT_NEAR(sumArea(plines), 3, 1e-9);
  kyrPline3dArray cutters, inside;
  cutters.Add(rect(1, -1, 4, 2));
  ASSERT_EQ(ops->combine(plines, cutters, plines), S_OK);
  EXPECT_NEAR(std::fabs(sumArea(plines)), 1, 1e-9);
  plines.RemoveAll();
  plines.Add(rect(0, 0, 2, 1));
  ASSERT_EQ(cutter->CutPolylines(plines, cutters, inside, plines), S_OK);
  EXPECT_NEAR(std::fabs(sumArea(plines)), 1, 1e-9);
  kyrPline3dArray holes;
  ASSERT_EQ(cutter->Cut(plines, cutters, holes, plines), S_OK);
  EXPECT_NEAR(std::fabs(sumArea(plines)), 1, 1e-9);
}

// ---- registration ----

struct RecordingManager : IKyObjectsManager {
  HRESULT registerClass(REFIID iid, KyObjCreator creator, const wchar_t*, int32_t, const wchar_t*, DWORD, const void*) override {
    ids.push_back(iid);
    creators.push_back(creator);
    return S_OK;
  }
  HRESULT eraseObject(const kyrWorkID&) override { return E_NOTIMPL; }
  std::vector<IID> ids;
  std::vector<KyObjCreator> creators;
};

TEST(GeometryServices, RegisterEveryServiceUnderItsClassId) {
  RecordingManager manager;
  kyrRegisterGeometryServices(&manager);
  kyrRegisterGeometryServices(nullptr);
  ASSERT_GE(manager.ids.size(), 3u);
  for (size_t i = 0; i < manager.ids.size(); ++i) {
    IKyObject* object = nullptr;
    ASSERT_EQ(manager.creators[i](&object), S_OK);
    void* part = nullptr;
    EXPECT_EQ(object->QueryInterface(manager.ids[i], &part), S_OK);
    if (part) object->Release();
    object->Release();
  }
  EXPECT_EQ(manager.ids[0], IID_IKyPolylineOps);
}

}  // namespace
