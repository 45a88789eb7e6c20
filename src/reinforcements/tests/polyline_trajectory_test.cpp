// The polyline path through (0, 0), (10, 0), (10, 10), with finite and infinite ends.
#include <gtest/gtest.h>

#include "distribution/trajectory/kyPolylineTrajectory.h"
#include "kytyp/IKyrStream.h"
#include "trajectory_streams.h"

namespace {
class PolylinePath : public ::testing::Test {
 protected:
  void SetUp() override {
    IKyObject* object = nullptr;
    ASSERT_EQ(CreateKyPolylineTrajectory(&object), S_OK);
    path = MObjPtr<KyPolylineTrajectory>(dynamic_cast<KyPolylineTrajectory*>(object), false);
    const KyGePoint3d corner[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    path->setPolyline(kyrPline3d(corner, 3));
  }
  KyGePoint3d at(double d) {
    KyGePoint3d p;
    EXPECT_EQ(path->getPointAtDistance(p, d), S_OK);
    return p;
  }
  double distanceOf(const KyGePoint3d& p) {
    double d = -99.0;
    EXPECT_EQ(path->getDistanceAtPoint(d, p), S_OK);
    return d;
  }
  MObjPtr<KyPolylineTrajectory> path;
};

void expectPoint(const KyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

void expectVertices(const kyrPline3d& pl, std::initializer_list<KyGePoint3d> points) {
  ASSERT_EQ(pl.numVerts(), int(points.size()));
  int i = 0;
  for (const auto& p : points) expectPoint(pl.getPointAt(i++), p.x, p.y);
}

TEST_F(PolylinePath, FiniteEndsClampPoints) {
  EXPECT_NEAR(path->getLength(), 20.0, 1e-9);
  expectPoint(at(15), 10, 5);
  expectPoint(at(-3), 0, 0);
  expectPoint(at(25), 10, 10);
  kyrPline3d whole;
  EXPECT_EQ(path->getAsPolyline(whole), S_OK);
  EXPECT_EQ(whole.numVerts(), 3);
}

TEST_F(PolylinePath, InfiniteEndRunsStraightOn) {
  EXPECT_EQ(path->setInfinite(false, true), S_OK);
  EXPECT_EQ(path->setInfinite(false, true), S_FALSE);
  expectPoint(at(25), 10, 15);
  EXPECT_NEAR(distanceOf({10, 15, 0}), 25.0, 1e-9);
  EXPECT_EQ(path->getLength(), -1.0);
  kyrPline3d pl;
  EXPECT_EQ(path->getAsPolyline(pl), E_FAIL);
  ASSERT_EQ(path->getAsPolyline(pl, 25, 30), S_OK);
  expectVertices(pl, {{10, 15, 0}, {10, 20, 0}});
}

TEST_F(PolylinePath, InfiniteStartMeasuresBehindIt) {
  path->setInfinite(true, true);
  EXPECT_NEAR(distanceOf({-4, 0, 0}), -4.0, 1e-9);
  EXPECT_NEAR(distanceOf({5, 3, 0}), 5.0, 1e-9);
  kyrPline3d pl;
  ASSERT_EQ(path->getAsPolyline(pl, -5, 5), S_OK);
  expectVertices(pl, {{-5, 0, 0}, {0, 0, 0}, {5, 0, 0}});
}

TEST_F(PolylinePath, PieceAcrossTheCorner) {
  kyrPline3d pl;
  ASSERT_EQ(path->getAsPolyline(pl, 5, 15), S_OK);
  expectVertices(pl, {{5, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  EXPECT_EQ(path->getAsPolyline(pl, 10, 9), E_INVALIDARG);
  EXPECT_NE(path->getAsPolyline(pl, 10, 9.999995), E_INVALIDARG);
}

TEST_F(PolylinePath, ExtendsFiniteEnds) {
  EXPECT_EQ(path->extend(true, 0.00001), S_FALSE);
  ASSERT_EQ(path->extend(true, 2), S_OK);
  expectPoint(path->polyline().getPointAt(0), -2, 0);
  EXPECT_NEAR(path->getLength(), 22.0, 1e-9);
  ASSERT_EQ(path->extend(false, 3), S_OK);
  expectPoint(path->polyline().getPointAt(2), 10, 13);
  path->setInfinite(false, true);
  EXPECT_EQ(path->extend(false, 5), E_ACCESSDENIED);
}

TEST_F(PolylinePath, StraightPieceInFrontOfAFirstArc) {
  kyrPline3d arc;
  arc.addVertex({0, 0, 0}, 1.0);  // a half circle to (10, 0)
  arc.addVertex({10, 0, 0});
  path->setPolyline(arc);
  const double before = path->getLength();
  ASSERT_EQ(path->extend(true, 2), S_OK);
  ASSERT_EQ(path->polyline().numSegs(), 2);
  EXPECT_EQ(path->polyline().segType(0), kyrPline3d::kLine);
  EXPECT_NEAR(path->getLength(), before + 2, 1e-9);
}

TEST_F(PolylinePath, EmptyPolylineAnswersWithoutNumbers) {
  path->setPolyline(kyrPline3d());
  KyGePoint3d p;
  double d = 0.0;
  KyGeVector3d t;
  kyrPline3d pl;
  EXPECT_EQ(path->getPointAtDistance(p, 3), E_FAIL);
  EXPECT_EQ(path->getDistanceAtPoint(d, p), E_FAIL);
  EXPECT_EQ(path->getTangentAtDistance(t, 3), E_FAIL);
  EXPECT_EQ(path->getAsPolyline(pl, 0, 3), E_FAIL);
  EXPECT_EQ(path->extend(true, 3), E_FAIL);
  EXPECT_EQ(path->getLength(), 0.0);
}

TEST_F(PolylinePath, BlockRoundTripsAndRefusesNewerMajor) {
  path->setInfinite(false, true);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(path->write(s.p), S_OK);
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  IKyObject* object = nullptr;
  CreateKyPolylineTrajectory(&object);
  MObjPtr<KyPolylineTrajectory> back(dynamic_cast<KyPolylineTrajectory*>(object), false);
  ASSERT_EQ(back->read(s.p), S_OK);
  EXPECT_TRUE(back->isInfinite(false));
  EXPECT_FALSE(back->isInfinite(true));
  EXPECT_EQ(back->polyline().numVerts(), 3);

  auto newer = trajectorytest::emptyBlock(2);
  EXPECT_EQ(back->read(newer.p), E_FAIL);
  EXPECT_TRUE(back->isInfinite(false));
}
}  // namespace

namespace {
TEST(ReversedReference, FinitePathRunsFromItsEnd) {
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateKyPolylineTrajectory(&object), S_OK);
  MObjPtr<KyPolylineTrajectory> path(dynamic_cast<KyPolylineTrajectory*>(object), false);
  const KyGePoint3d ends[] = {{0, 0, 0}, {100, 0, 0}};
  path->setPolyline(kyrPline3d(ends, 2));
  TrajectoryRef ref;
  ref = path.p;
  ref.SetDirection(1);
  ASSERT_TRUE(ref.Valid());
  double d = 0.0;
  ASSERT_EQ(ref.GetDistanceAtPoint(d, KyGePoint3d::kOrigin), S_OK);
  EXPECT_NEAR(d, 100, 1e-9);
  kyrPline3d pl;
  ASSERT_EQ(ref.GetAsPolyline(pl, 10, 30), S_OK);
  ASSERT_EQ(pl.numVerts(), 2);
  EXPECT_TRUE(pl.getPointAt(0).isEqualTo({70, 0, 0}));
  EXPECT_TRUE(pl.getPointAt(1).isEqualTo({90, 0, 0}));

  const KyGePoint3d forty[] = {{0, 0, 0}, {40, 0, 0}};
  path->setPolyline(kyrPline3d(forty, 2));
  ref.SetDirection(0);
  EXPECT_FALSE(TrajectoryPiece(ref, 0, 50).IsValid());
  EXPECT_TRUE(TrajectoryPiece(ref, 0, 40.000005).IsValid());
  // Infinite at an end: a reversed reference cannot measure.
  path->setInfinite(false, true);
  ref.SetDirection(1);
  EXPECT_FALSE(ref.Valid());
}
}  // namespace
