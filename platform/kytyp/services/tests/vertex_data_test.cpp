// The vertex data of input segments on the pieces the polyline operations, the component cutter and
// the cutter give back: wall outlines keep their edge (1), base (2) and joint (4) marks through
// unions, clips and cuts, with arcs, holes, touching edges and coincident segments.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "kytyp/ICutter.h"
#include "kytyp/IKyPlineRegionTool.h"
#include "kytyp/IKyPolylineOps.h"
#include "kytyp/KyGeometryServices.h"
#include "KyPolygonKernel.h"
#include "services_test_support.h"

namespace {

using kyrpoly::AreaOp;

constexpr uint32_t kEdge = 1, kBase = 2, kJoint = 4;

// A closed polyline through the points, segment i marked with data[i].
kyrPline3d tagged(std::vector<KyGePoint3d> pts, std::vector<uint32_t> data, std::vector<double> bulges = {}) {
  kyrPline3d p;
  for (size_t i = 0; i < pts.size(); ++i) {
    p.addVertex(pts[i], i < bulges.size() ? bulges[i] : 0.0);
    p.setVertexData(int(i), i < data.size() ? data[i] : 0u);
  }
  p.setClosed(true);
  return p;
}

// Segments bottom, right, top, left.
kyrPline3d rect(double x0, double y0, double x1, double y1, std::vector<uint32_t> data) {
  return tagged({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, data);
}

// A band of an arc wall about the origin between radii r0 and r1, from angle a0 to a1 (degrees):
// outer arc, end base, inner arc, start base.
kyrPline3d sector(double r0, double r1, double a0, double a1) {
  const double s = a0 * kPi / 180, e = a1 * kPi / 180, b = std::tan((e - s) / 4);
  return tagged({{r1 * std::cos(s), r1 * std::sin(s), 0},
                 {r1 * std::cos(e), r1 * std::sin(e), 0},
                 {r0 * std::cos(e), r0 * std::sin(e), 0},
                 {r0 * std::cos(s), r0 * std::sin(s), 0}},
                {kEdge, kBase, kEdge, kBase}, {b, 0, -b, 0});
}

kyrPline3dArray list(std::vector<kyrPline3d> plines) {
  kyrPline3dArray a;
  for (const kyrPline3d& p : plines) a.Add(p);
  return a;
}

// The data of the result segment through the point; -1 when none or several segments pass there.
int64_t dataAt(const kyrPline3dArray& plines, double x, double y) {
  int64_t found = -1;
  int hits = 0;
  for (const kyrPline3d& p : plines)
    for (int i = 0; i < p.numSegs(); ++i)
      if (kyrpoly::distToSeg(kyrpoly::segOf(p, i), KyGePoint2d(x, y)) <= 1e-6) found = p.getVertexData(i), ++hits;
  return hits == 1 ? found : -1;
}

// Area of outlines less holes: outlines and holes turn opposite ways.
double netArea(const kyrPline3dArray& plines) {
  double a = 0;
  for (const kyrPline3d& p : plines) a += kyrpoly::signedArea(p);
  return std::fabs(a);
}

class VertexData : public ::testing::Test {
 protected:
  void SetUp() override {
    ops = make<IKyPolylineOps>(kyrCreatePolylineOps, IID_IKyPolylineOps);
    cutter = make<IKyComponentCutter>(kyrCreatePlineRegionTool, IID_IKyComponentCutter);
    planCutter = make<ICutter>(kyrCreateCutter, IID_ICutter);
  }
  void TearDown() override {
    dynamic_cast<IKyObject*>(ops)->Release();
    dynamic_cast<IKyObject*>(cutter)->Release();
    dynamic_cast<IKyObject*>(planCutter)->Release();
  }
  IKyPolylineOps* ops = nullptr;
  IKyComponentCutter* cutter = nullptr;
  ICutter* planCutter = nullptr;
};

struct Probe {
  double x, y;
  uint32_t data;
};

struct Case {
  const char* name;
  std::function<HRESULT(kyrPline3dArray&)> run;
  double area;
  int polylines;  // -1: not checked
  std::vector<Probe> probes;
  int turn = 0;  // of the first polyline: 1 counter-clockwise, -1 clockwise, 0 not checked
};

TEST_F(VertexData, SurvivingPiecesKeepTheMarksOfTheirSegments) {
  const double ring = kPi / 4 * (1300.0 * 1300 - 1000.0 * 1000);
  const double c45 = std::cos(kPi / 4);
  const std::vector<Case> cases = {
      {"two straight components united: the shared side goes, the bases join",
       [&](kyrPline3dArray& r) {
         return ops->unite(rect(0, 0, 1000, 100, {kEdge, kBase, kEdge, kBase}), rect(0, 100, 1000, 300, {kEdge, kBase, kEdge, kBase}), r);
       },
       300000, 1, {{500, 0, kEdge}, {500, 300, kEdge}, {1000, 50, kBase}, {1000, 250, kBase}, {0, 150, kBase}}},
      {"two arc components united along their common arc",
       [&](kyrPline3dArray& r) { return ops->unite(sector(1000, 1100, 0, 90), sector(1100, 1300, 0, 90), r); },
       ring, 1, {{1300 * c45, 1300 * c45, kEdge}, {1000 * c45, 1000 * c45, kEdge}, {1050, 0, kBase}, {1200, 0, kBase}, {0, 1250, kBase}}},
      {"a strip clipped to a mitred outline: the outline wins where they coincide",
       [&](kyrPline3dArray& r) {
         const kyrPline3d outline = tagged({{0, 0, 0}, {1000, 0, 0}, {1300, 300, 0}, {0, 300, 0}}, {kEdge, kJoint, kEdge, kBase});
         return ops->clip(outline, rect(-100, 100, 1500, 300, {kEdge, kBase, 8, kBase}), r);
       },
       240000, 1, {{500, 100, kEdge}, {1200, 200, kJoint}, {500, 300, kEdge}, {0, 200, kBase}}},
      {"collinear sides of different marks stay apart",
       [&](kyrPline3dArray& r) {
         const kyrPline3d outline =
             tagged({{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 200, 0}, {0, 200, 0}}, {kEdge, kJoint, kBase, kEdge, kBase});
         return ops->clip(outline, rect(-10, -10, 2000, 2000, {8, 8, 8, 8}), r);
       },
       200000, 1, {{250, 0, kEdge}, {750, 0, kJoint}, {1000, 100, kBase}}},
      {"a column combined out of a clockwise wall: its faces mark the notch",
       [&](kyrPline3dArray& r) {
         kyrPline3d wall = rect(0, 0, 1000, 200, {kEdge, kBase, kEdge, kBase});
         kyrpoly::reverseKeepingSegmentData(wall);
         return ops->combine(list({wall}), list({rect(400, -50, 600, 50, {16, 16, 16, 16})}), r);
       },
       190000, 1, {{200, 0, kEdge}, {800, 0, kEdge}, {500, 50, 16}, {400, 25, 16}, {1000, 100, kBase}}, -1},
      {"a tool inside the source leaves a hole with the tool's marks",
       [&](kyrPline3dArray& r) {
         return ops->combine(list({rect(0, 0, 1000, 1000, {kEdge, kEdge, kEdge, kEdge})}),
                             list({rect(400, 400, 600, 600, {32, 32, 32, 32})}), r);
       },
       960000, 2, {{500, 400, 32}, {600, 500, 32}, {500, 0, kEdge}}},
      {"a component cut by another wall's outline",
       [&](kyrPline3dArray& r) {
         r = list({rect(0, 0, 1000, 100, {kEdge, kBase, kEdge, kBase})});
         return cutter->cutByPolyline(r, rect(800, -500, 1000, 500, {kJoint, kJoint, kJoint, kJoint}));
       },
       80000, 1, {{800, 50, kJoint}, {400, 0, kEdge}, {400, 100, kEdge}, {0, 50, kBase}}, 1},
      {"a component touched by a cutter stays as it was",
       [&](kyrPline3dArray& r) {
         r = list({rect(0, 0, 1000, 100, {kEdge, kBase, kEdge, kBase})});
         return cutter->cutByPolyline(r, rect(1000, -500, 1200, 500, {kJoint, kJoint, kJoint, kJoint}));
       },
       100000, 1, {{1000, 50, kBase}, {500, 0, kEdge}}},
      {"a component cut by a round column and a wall end",
       [&](kyrPline3dArray& r) {
         r = list({rect(0, 0, 1000, 100, {kEdge, kBase, kEdge, kBase})});
         const kyrPline3d column = tagged({{50, 0, 0}, {-50, 0, 0}}, {64, 64}, {1, 1});
         return cutter->cutByPolylines(r, list({column, rect(900, -10, 1100, 110, {kJoint, kJoint, kJoint, kJoint})}));
       },
       90000 - kPi * 50 * 50 / 4, 1, {{50 * c45, 50 * c45, 64}, {900, 50, kJoint}, {500, 100, kEdge}, {500, 0, kEdge}, {0, 75, kBase}}},
      {"the cutter's outside pieces keep the marks",
       [&](kyrPline3dArray& r) {
         kyrPline3dArray inside;
         planCutter->SetOptions(nullptr);
         return planCutter->CutPolylines(list({rect(0, 0, 1000, 200, {kEdge, kBase, kEdge, kBase})}),
                                         list({rect(500, -100, 600, 300, {kJoint, kJoint, kJoint, kJoint})}), inside, r);
       },
       180000, 2, {{500, 100, kJoint}, {600, 100, kJoint}, {250, 0, kEdge}, {750, 200, kEdge}, {0, 100, kBase}, {1000, 100, kBase}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kyrPline3dArray result;
    ASSERT_GE(c.run(result), S_OK);
    EXPECT_NEAR(netArea(result), c.area, 1e-6 * c.area);
    if (c.polylines >= 0) {
      EXPECT_EQ(result.GetSize(), c.polylines);
    }
    if (c.turn != 0 && !result.IsEmpty()) {
      EXPECT_GT(kyrpoly::signedArea(result[0]) * c.turn, 0) << "the sources' turning is kept";
    }
    for (const Probe& p : c.probes) EXPECT_EQ(dataAt(result, p.x, p.y), int64_t(p.data)) << "at " << p.x << "," << p.y;
    // Every input segment is marked, so every result segment must be.
    for (const kyrPline3d& p : result)
      for (int i = 0; i < p.numSegs(); ++i) EXPECT_NE(p.getVertexData(i), 0u) << "segment " << i;
  }
}

// Random bulged outlines, every side marked with its own number: each side of a union, common part
// or difference must lie on the input side whose number it carries.
TEST_F(VertexData, RandomBulgedShapesMarkEverySideWithItsSource) {
  std::mt19937 rng(20261218);
  std::uniform_real_distribution<double> radius(1.0, 2.0), bulge(-0.3, 0.3), shift(-1.5, 1.5);
  auto star = [&](double cx, double cy, uint32_t firstMark) {
    kyrPline3d p;
    const int n = 3 + int(rng() % 6);
    for (int i = 0; i < n; ++i) {
      const double a = 2 * kPi * i / n, r = radius(rng);
      p.addVertex(KyGePoint3d(cx + r * std::cos(a), cy + r * std::sin(a), 0), bulge(rng));
      p.setVertexData(i, firstMark + i);
    }
    p.setClosed(true);
    return p;
  };
  for (int k = 0; k < 100; ++k) {
    const kyrPline3d a = star(0, 0, 100), b = star(shift(rng), shift(rng), 200);
    for (AreaOp op : {AreaOp::kUnion, AreaOp::kIntersection, AreaOp::kDifference}) {
      std::vector<kyrpoly::Shape> subj{{&a, false}}, clip{{&b, false}};
      kyrpoly::RegionList out;
      ASSERT_EQ(kyrpoly::areaOperation(op, subj, clip, out), S_OK);
      for (const PlineRegion& r : out)
        for (int i = 0; i < r.m_outer.numSegs(); ++i) {
          const uint32_t mark = r.m_outer.getVertexData(i);
          const kyrPline3d& source = mark >= 200 ? b : a;
          const int side = int(mark) - (mark >= 200 ? 200 : 100);
          ASSERT_TRUE(side >= 0 && side < source.numSegs()) << "case " << k << " mark " << mark;
          const KyGePoint3d mid = r.m_outer.evalPoint(i + 0.5);
          EXPECT_LE(kyrpoly::distToSeg(kyrpoly::segOf(source, side), KyGePoint2d(mid.x, mid.y)), 2e-3) << "case " << k;
        }
    }
  }
}

TEST_F(VertexData, StraightComponentsUniteIntoFourSides) {
  // The wall rebuilt from its components is a plain outline again: start base, edge, end base, edge.
  kyrPline3dArray result;
  ASSERT_EQ(ops->unite(rect(0, 0, 1000, 100, {kEdge, kBase, kEdge, kBase}), rect(0, 100, 1000, 300, {kEdge, kBase, kEdge, kBase}),
                       result),
            S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_EQ(result[0].numVerts(), 4);
}

TEST_F(VertexData, OpenCurvesKeepTheirMarksWhenClipped) {
  kyrPline3d axis;
  axis.addVertex(KyGePoint3d(-100, 50, 0));
  axis.setVertexData(0, kEdge);
  axis.addVertex(KyGePoint3d(500, 50, 0), 0.2);
  axis.setVertexData(1, kJoint);
  axis.addVertex(KyGePoint3d(1100, 50, 0));
  kyrPline3dArray result;
  ASSERT_EQ(ops->clip(axis, rect(0, -1000, 1000, 1000, {8, 8, 8, 8}), result), S_OK);
  ASSERT_EQ(result.GetSize(), 1);
  EXPECT_FALSE(result[0].isClosed());
  EXPECT_EQ(dataAt(result, 250, 50), int64_t(kEdge));
  ASSERT_EQ(result[0].numSegs(), 2);
  EXPECT_EQ(result[0].getVertexData(1), kJoint);
  EXPECT_NE(result[0].getBulgeAt(1), 0);
}

TEST_F(VertexData, ReversingKeepsEachSegmentsMark) {
  kyrPline3d p = rect(0, 0, 10, 20, {kEdge, kBase, kJoint, 8});
  kyrpoly::reverseKeepingSegmentData(p);
  kyrPline3dArray one = list({p});
  EXPECT_EQ(dataAt(one, 5, 0), int64_t(kEdge));
  EXPECT_EQ(dataAt(one, 10, 10), int64_t(kBase));
  EXPECT_EQ(dataAt(one, 5, 20), int64_t(kJoint));
  EXPECT_EQ(dataAt(one, 0, 10), int64_t(8));
}

TEST_F(VertexData, PointsOnTheBoundaryAreFlagged) {
  // A square with an outward half circle on its right side.
  const kyrPline3d shape = tagged({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {kEdge, kBase, kEdge, kBase}, {0, 1, 0, 0});
  struct PointCase {
    KyGePoint3d p;
    bool inside, onBoundary;
  } cases[] = {
      {{1, 1, 0}, true, false},   {{2.9, 1, 0}, true, false},  {{3, 1, 0}, false, true}, {{3.01, 1, 0}, false, false},
      {{0, 0, 0}, false, true},   {{1, 0, 0}, false, true},    {{2, 1, 0}, true, false}, {{-1, 1, 0}, false, false},
  };
  for (const PointCase& c : cases) {
    bool on = !c.onBoundary;
    EXPECT_EQ(ops->isPointInside(shape, c.p, on), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(on, c.onBoundary) << c.p.x << "," << c.p.y;
  }
}

TEST_F(VertexData, JointOutlineOfRoomsAroundACourt) {
  // Four rooms round a court: one outline, the court left out; rooms apart give none.
  kyrPline3dArray rooms = list({rect(0, 0, 30, 10, {}), rect(20, 10, 30, 30, {}), rect(0, 20, 20, 30, {}), rect(0, 10, 10, 20, {})});
  kyrPline3d outline;
  ASSERT_NE(ops->uniteAll(rooms, outline), 0);
  EXPECT_NEAR(std::fabs(kyrpoly::signedArea(outline)), 900, 1e-9);
  rooms.Add(rect(50, 50, 60, 60, {}));
  EXPECT_EQ(ops->uniteAll(rooms, outline), 0);
}

}  // namespace
