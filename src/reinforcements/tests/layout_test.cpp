// Frames of a distribution's items on ray and polyline paths.
#include <gtest/gtest.h>

#include "distribution/kyDistributionLayout.h"
#include "distribution/trajectory/kyPolylineTrajectory.h"
#include "distribution/trajectory/kyRayTrajectory.h"

namespace {
template <class Path>
MObjPtr<Path> newPath(HRESULT (*factory)(IKyObject**)) {
  IKyObject* object = nullptr;
  EXPECT_EQ(factory(&object), S_OK);
  return MObjPtr<Path>(dynamic_cast<Path*>(object), false);
}

void expectPoint(const KyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

KyGePoint3d carried(const KyGeMatrix3d& m, KyGePoint3d p = KyGePoint3d::kOrigin) { return p.transformBy(m); }

class LayoutOnPolyline : public ::testing::Test {
 protected:
  void SetUp() override {
    path = newPath<KyPolylineTrajectory>(CreateKyPolylineTrajectory);
    const KyGePoint3d corner[] = {{0, 0, 0}, {1000, 0, 0}};
    path->setPolyline(kyrPline3d(corner, 2));
    layout.m_trajectory = path.p;
    layout.m_Ranges.Add(DistributionRange(0, 100, 3));
  }
  MObjPtr<KyPolylineTrajectory> path;
  KyDistributionLayout layout;
};

TEST_F(LayoutOnPolyline, ItemsBeyondTheEndTakeTheEndFrame) {
  KyGeMatrix3d m;
  ASSERT_EQ(layout.calcAbsMatrixForDistance(m, 1200), S_OK);
  expectPoint(carried(m), 1000, 0);
  layout.m_bTrajectoryForward = false;
  ASSERT_EQ(layout.calcAbsMatrixForDistance(m, 200), S_OK);
  expectPoint(carried(m), 800, 0);
}

TEST_F(LayoutOnPolyline, CopiesOnlyMovedKeepTheWorldAxes) {
  layout.m_bObjectsTurnedPerpToTraj = false;
  const KyGePoint3d bend[] = {{0, 0, 0}, {0, 1000, 0}};
  path->setPolyline(kyrPline3d(bend, 2));
  KyGeVector3d v;
  for (int j = 0; j < 3; ++j) {
    ASSERT_EQ(layout.getItemDirection(v, 0, j), S_OK);
    EXPECT_TRUE(v.isEqualTo(KyGeVector3d::kYAxis));
  }
  layout.m_bObjectsTurnedPerpToTraj = true;
  ASSERT_EQ(layout.getItemDirection(v, 0, 1), S_OK);
  EXPECT_TRUE(v.isEqualTo(-KyGeVector3d::kXAxis));
  KyGePoint3d p;
  ASSERT_EQ(layout.getItemPos(p, 0, 2), S_OK);
  expectPoint(p, 0, 200);
}

TEST_F(LayoutOnPolyline, ReducedItemComesLast) {
  layout.m_Ranges.SetLeftIndent(50);
  layout.m_Ranges.SetReducedInterval(-30);
  KyGeMatrix3d first;
  ASSERT_EQ(layout.getItemTransformation(first, 0, 0), S_OK);
  EXPECT_TRUE(first.isEqualTo(KyGeMatrix3d()));
  std::vector<KyGeMatrix3d> items;
  ASSERT_EQ(layout.getItemTransformations(items), S_OK);
  ASSERT_EQ(items.size(), 4u);
  // Item (0, 0) stands at 80; the reduced item at the left indent, 30 before it.
  expectPoint(carried(items[1], {80, 0, 0}), 180, 0);
  expectPoint(carried(items[3], {80, 0, 0}), 50, 0);
}

TEST_F(LayoutOnPolyline, ChainNoteNeedsAStraightRun) {
  const KyGePoint3d corner[] = {{0, 0, 0}, {150, 0, 0}, {150, 500, 0}, {150, 1000, 0}};
  kyrPline3d pl;
  for (const auto& p : corner) pl.addVertex(p);
  pl.setBulgeAt(1, 0.0);
  path->setPolyline(pl);
  EXPECT_FALSE(layout.canUseNoteType(2));  // items at 0, 100, 200 span the bend at 150
  layout.m_Ranges.SetLeftIndent(200);     // items at 200 .. 400, between two vertices
  EXPECT_TRUE(layout.canUseNoteType(2));
  EXPECT_TRUE(layout.canUseNoteType(0));
  EXPECT_FALSE(layout.canUseNoteType(3));
  layout.m_ViewMode = 2;
  EXPECT_FALSE(layout.canUseNoteType(1));
  EXPECT_FALSE(layout.canUseNoteType(2));
  EXPECT_TRUE(layout.canUseNoteType(0));
}

TEST_F(LayoutOnPolyline, SourceProjectionAcrossAndAlongThePath) {
  // A bar across the path at the first item, from (0, -20) to (6, 40): in the item's frame x 0..6.
  const KyGePoint3d ends[] = {{0, -20, 0}, {6, 40, 0}};
  layout.m_sourcegeometry.Add(KyrEntityGeometry(kyrPline3d(ends, 2)));
  layout.m_Ranges.SetLeftIndent(100);
  const KyGeVector3d back(-100, 0, 0);
  layout.m_sourcegeometry[0].transformBy(KyGeMatrix3d().setToTranslation(-back));
  KyGeLineSeg3d ls;
  const struct {
    bool along;
    int side;
    KyGePoint3d from, to;
  } cases[] = {
      {false, KyDistributionLayout::sps_Left, {100, -20, 0}, {100, 40, 0}},
      {false, KyDistributionLayout::sps_Middle, {103, -20, 0}, {103, 40, 0}},
      {false, KyDistributionLayout::sps_Right, {106, -20, 0}, {106, 40, 0}},
      {false, KyDistributionLayout::sps_Origin, {100, -20, 0}, {100, 40, 0}},
      {true, KyDistributionLayout::sps_Left, {100, 40, 0}, {106, 40, 0}},
      {true, KyDistributionLayout::sps_Middle, {100, 10, 0}, {106, 10, 0}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(layout.getSourceProjection(ls, c.along, c.side), S_OK);
    EXPECT_TRUE(ls.startPoint().isEqualTo(c.from)) << c.side << c.along;
    EXPECT_TRUE(ls.endPoint().isEqualTo(c.to)) << c.side << c.along;
  }
  ASSERT_EQ(layout.getSrcPrjOrigin(ls, false, KyDistributionLayout::sps_Right), S_OK);
  EXPECT_TRUE(ls.startPoint().isEqualTo({6, -20, 0}));
}

TEST_F(LayoutOnPolyline, EnvelopeBeginsAtTheOuterBorder) {
  // Three items at 100, 200, 300 with a source 30 wide reaching back 20 from its item.
  layout.m_Ranges.SetLeftIndent(100);
  layout.m_Ranges.SetRightIndent(50);
  const KyGePoint3d corners[] = {{80, -5, 0}, {110, -5, 0}, {110, 5, 0}};
  layout.m_sourcegeometry.Add(KyrEntityGeometry(kyrPline3d(corners, 3)));
  const kyrPline3d upper = layout.buildEnvelope(true, true);
  ASSERT_GE(upper.numVerts(), 2);
  // The indent border (the path's start) lies outside the first copy's back at 80.
  EXPECT_TRUE(upper.getPointAt(0).isEqualTo({0, 5, 0}));
  EXPECT_TRUE(upper.getPointAt(upper.numVerts() - 1).isEqualTo({350, 5, 0}));
  const kyrPline3d lower = layout.buildEnvelope(false, false);
  EXPECT_TRUE(lower.getPointAt(0).isEqualTo({0, -5, 0}));

  // Without a left indent the first copy sticks out behind the path's start.
  layout.m_Ranges.SetLeftIndent(0);
  layout.m_sourcegeometry[0].transformBy(KyGeMatrix3d().setToTranslation({-100, 0, 0}));
  const kyrPline3d shifted = layout.buildEnvelope(true, true);
  EXPECT_TRUE(shifted.getPointAt(0).isEqualTo({-20, 5, 0}));
}

TEST(LayoutOnRay, RunFromTheInfiniteEndFailsEveryFrame) {
  auto ray = newPath<KyRayTrajectory>(CreateKyRayTrajectory);
  KyDistributionLayout layout;
  layout.m_Ranges.Add(DistributionRange(0, 100, 5));
  KyGeMatrix3d m;
  KyGePoint3d p;
  EXPECT_EQ(layout.getItemPos(p, 0, 0), E_FAIL);  // no path yet
  layout.m_trajectory = ray.p;
  ASSERT_EQ(layout.getItemPos(p, 0, 4), S_OK);
  expectPoint(p, 400, 0);
  EXPECT_EQ(layout.getItemPos(p, 0, 5), E_FAIL);
  layout.m_bTrajectoryForward = false;
  EXPECT_EQ(layout.calcAbsMatrixForDistance(m, 0), E_FAIL);
  EXPECT_EQ(layout.getItemPos(p, 0, 1), E_FAIL);
  EXPECT_EQ(layout.getItemTransformation(m, 0, 1), E_FAIL);
  std::vector<KyGeMatrix3d> items;
  layout.getItemTransformations(items);
  EXPECT_TRUE(items.empty());
}
}  // namespace
