// Placements of the array builder's patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyArrayBuilder.h"
#include "services_test_support.h"

namespace {

class ArrayBuilder : public ::testing::Test {
 protected:
  void SetUp() override { builder = make<IKyArrayBuilder>(kyrCreateArrayBuilder, IID_IKyArrayBuilder); }
  void TearDown() override { dynamic_cast<IKyObject*>(builder)->Release(); }

  // Where each placement takes the point.
  std::vector<KyGePoint3d> images(const KyGePoint3d& p) {
    KyGeMatrix3dArray placements;
    EXPECT_EQ(builder->GetPlacements(placements), S_OK);
    std::vector<KyGePoint3d> out;
    for (const KyGeMatrix3d& m : placements) out.push_back(m * p);
    return out;
  }
  void expectImages(const KyGePoint3d& p, const std::vector<KyGePoint3d>& expected) {
    const std::vector<KyGePoint3d> got = images(p);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(got[i].x, expected[i].x, 1e-6);
      EXPECT_NEAR(got[i].y, expected[i].y, 1e-6);
      EXPECT_NEAR(got[i].z, expected[i].z, 1e-6);
    }
  }
  KyrStringW error() {
    KyrStringW text;
    return builder->GetLastErrorText(text);
  }
  IKyArrayBuilder* builder = nullptr;
};

TEST_F(ArrayBuilder, RectangularAndStairsStepFromTheSources) {
  ASSERT_EQ(builder->Rectangular(KyGeVector3d(100, 50, 0), 3, 2, 1), S_OK);
  expectImages({0, 0, 0}, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {0, 50, 0}, {100, 50, 0}, {200, 50, 0}});
  ASSERT_EQ(builder->Stairs(KyGeVector3d(10, 20, 0), 4), S_OK);
  expectImages({1, 1, 0}, {{1, 1, 0}, {11, 1, 0}, {11, 21, 0}, {21, 21, 0}});
  EXPECT_EQ(builder->Rectangular(KyGeVector3d(1, 1, 1), 0, 1, 1), E_INVALIDARG);
  EXPECT_FALSE(error().IsEmpty());
  EXPECT_TRUE(images({0, 0, 0}).empty());
}

TEST_F(ArrayBuilder, PolarFormsTurnAboutTheCentre) {
  const KyGePoint3d centre(0, 0, 0), ref(10, 0, 0);
  builder->SetRotateCopies(true);
  ASSERT_EQ(builder->PolarByCountAndArc(centre, 4, 2 * kPi, ref, KyGeVector3d::kZAxis), S_OK);
  expectImages(ref, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}});
  ASSERT_EQ(builder->PolarByCountAndArc(centre, 3, kPi, ref, KyGeVector3d::kZAxis), S_OK);
  expectImages(ref, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}});
  ASSERT_EQ(builder->PolarByCountAndStep(centre, kPi / 2, 2, ref, KyGeVector3d::kZAxis), S_OK);
  expectImages(ref, {{10, 0, 0}, {0, 10, 0}});
  ASSERT_EQ(builder->PolarByStepAndArc(centre, kPi / 6, -kPi / 2, ref, KyGeVector3d::kZAxis), S_OK);
  EXPECT_EQ(images(ref).size(), 3u);
  EXPECT_NEAR(images(ref)[1].y, -5, 1e-6);
  // Without rotation a copy keeps its direction: a point beside the reference moves with it.
  builder->SetRotateCopies(false);
  ASSERT_EQ(builder->PolarByCountAndStep(centre, kPi / 2, 2, ref, KyGeVector3d::kZAxis), S_OK);
  expectImages({11, 0, 0}, {{11, 0, 0}, {1, 10, 0}});
  EXPECT_EQ(builder->PolarByStepAndArc(centre, 0, kPi, ref, KyGeVector3d::kZAxis), E_INVALIDARG);
}

TEST_F(ArrayBuilder, TrajectoryFormsFollowThePolyline) {
  KyGePoint3d pts[3] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}};
  const kyrPline3d path(pts, 3);
  ASSERT_EQ(builder->ArrayOnTrajectoryByCount(path, {0, 0, 0}, 5), S_OK);
  expectImages({0, 0, 0}, {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {100, 50, 0}, {100, 100, 0}});
  ASSERT_EQ(builder->ArrayOnTrajectoryByStep(path, {0, 0, 0}, 80, false), S_OK);
  expectImages({0, 0, 0}, {{0, 0, 0}, {80, 0, 0}, {100, 60, 0}});
  // Corrected, the step 80 becomes 200 / 3.
  ASSERT_EQ(builder->ArrayOnTrajectoryByStep(path, {0, 0, 0}, 80, true), S_OK);
  EXPECT_EQ(images({0, 0, 0}).size(), 4u);
  ASSERT_EQ(builder->ArrayOnTrajectoryByPoints(path, {30, 40, 0}, {0, 0, 0}, false), S_OK);
  EXPECT_EQ(images({0, 0, 0}).size(), 5u);
  // Rotated copies turn with the path: on the second leg a point ahead of the base points up.
  builder->SetRotateCopies(true);
  ASSERT_EQ(builder->ArrayOnTrajectoryByCount(path, {0, 0, 0}, 5), S_OK);
  const std::vector<KyGePoint3d> turned = images({1, 0, 0});
  ASSERT_EQ(turned.size(), 5u);
  EXPECT_NEAR(turned[1].x, 51, 1e-6);
  EXPECT_NEAR(turned[3].x, 100, 1e-6);
  EXPECT_NEAR(turned[3].y, 51, 1e-6);
  EXPECT_EQ(builder->ArrayOnTrajectoryByStep(path, {0, 0, 0}, 0, false), E_INVALIDARG);
  EXPECT_EQ(builder->ArrayOnTrajectoryByCount(kyrPline3d(), {0, 0, 0}, 3), E_INVALIDARG);
}

TEST_F(ArrayBuilder, AreaLatticeKeepsTheNodesInsideTheArea) {
  IKyAreaEvaluator* area = make<IKyAreaEvaluator>(kyrCreateAreaEvaluator, IID_IKyAreaEvaluator);
  ASSERT_EQ(area->unite(rect(0, 0, 400, 300)), S_OK);
  ASSERT_EQ(area->subtract(rect(150, 100, 250, 200)), S_OK);
  ASSERT_EQ(area->offset(-20), S_OK);
  ASSERT_EQ(builder->AreaLattice(area, KyGeVector3d(100, 0, 0), KyGeVector3d(0, 100, 0), KyGePoint3d(50, 50, 0)), S_OK);
  const std::vector<KyGePoint3d> nodes = images({50, 50, 0});
  // Of the 4 x 3 nodes the grown island (130..270 x 80..220) takes (150, 150) and (250, 150); the
  // origin (50, 50) holds the sources.
  EXPECT_EQ(nodes.size(), 9u);
  for (const KyGePoint3d& p : nodes) {
    EXPECT_TRUE(area->isPointInside(p));
    EXPECT_NEAR(std::fmod(p.x - 50, 100), 0, 1e-6);
  }
  EXPECT_EQ(builder->AreaLattice(area, KyGeVector3d(1, 0, 0), KyGeVector3d(2, 0, 0), KyGePoint3d()), E_INVALIDARG);
  dynamic_cast<IKyObject*>(area)->Release();
  // Shrunk by more than half its width, a square is gone (not turned inside out) and no node is left.
  area = make<IKyAreaEvaluator>(kyrCreateAreaEvaluator, IID_IKyAreaEvaluator);
  ASSERT_EQ(area->unite(rect(0, 0, 100, 100)), S_OK);
  ASSERT_EQ(area->offset(-60), S_FALSE);
  EXPECT_EQ(builder->AreaLattice(area, KyGeVector3d(10, 0, 0), KyGeVector3d(0, 10, 0), KyGePoint3d()), E_FAIL);
  EXPECT_EQ(builder->AreaLattice(nullptr, KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0), KyGePoint3d()), E_POINTER);
  dynamic_cast<IKyObject*>(area)->Release();
}

}  // namespace
