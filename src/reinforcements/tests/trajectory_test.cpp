// Paths of distributions: the ray, and the reference, piece and position over a path.
#include <gtest/gtest.h>

#include <cmath>

#include "distribution/trajectory/kyRayTrajectory.h"
#include "kytyp/IKyrStream.h"

namespace {
MObjPtr<KyRayTrajectory> newRay() {
  IKyObject* object = nullptr;
  EXPECT_EQ(CreateKyRayTrajectory(&object), S_OK);
  return MObjPtr<KyRayTrajectory>(dynamic_cast<KyRayTrajectory*>(object), false);
}

void expectPoint(const KyGePoint3d& p, double x, double y, double z = 0.0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

TEST(RayTrajectory, DefaultRayMeasuresFromItsOrigin) {
  auto ray = newRay();
  KyGePoint3d p;
  ASSERT_EQ(ray->getPointAtDistance(p, -5.0), S_OK);
  expectPoint(p, -5.0, 0.0);
  const struct {
    KyGePoint3d point;
    double distance;
  } cases[] = {{{3, 4, 0}, 3.0}, {{-2, 1, 0}, -2.0}, {{7, -6, 0}, 7.0}};
  for (const auto& c : cases) {
    double d = 0.0;
    ASSERT_EQ(ray->getDistanceAtPoint(d, c.point), S_OK);
    EXPECT_NEAR(d, c.distance, 1e-9);
  }
  EXPECT_FALSE(ray->isInfinite(true));
  EXPECT_TRUE(ray->isInfinite(false));
  EXPECT_EQ(ray->getLength(), -1.0);
  kyrPline3d pl;
  EXPECT_EQ(ray->getAsPolyline(pl), E_FAIL);
}

TEST(RayTrajectory, StoredDirectionIsNotNormalised) {
  auto ray = newRay();
  ASSERT_EQ(ray->setDirection({2, 0, 0}), S_OK);
  KyGePoint3d p;
  ray->getPointAtDistance(p, 1.0);
  expectPoint(p, 1.0, 0.0);
  KyGeVector3d t;
  ray->getTangentAtDistance(t, 1.0);
  EXPECT_EQ(t, KyGeVector3d(2, 0, 0));
  EXPECT_EQ(ray->setDirection({2, 0, 0}), S_FALSE);
  EXPECT_EQ(ray->setDirection({0, 0, 0}), E_INVALIDARG);
  EXPECT_EQ(ray->getDirection(), KyGeVector3d(2, 0, 0));
  EXPECT_EQ(ray->setOrigin(KyGePoint3d::kOrigin), S_FALSE);
}

TEST(RayTrajectory, PolylineNeedsAForwardRange) {
  auto ray = newRay();
  kyrPline3d pl;
  EXPECT_EQ(ray->getAsPolyline(pl, 10.0, 10.0), E_INVALIDARG);
  EXPECT_EQ(ray->getAsPolyline(pl, 10.0, 5.0), E_INVALIDARG);
  ASSERT_EQ(ray->getAsPolyline(pl, -10.0, 10.0), S_OK);
  ASSERT_EQ(pl.numSegs(), 1);
  expectPoint(pl.getPointAt(0), -10.0, 0.0);
  expectPoint(pl.getPointAt(1), 10.0, 0.0);
}

TEST(RayTrajectory, ExtendsOnlyAtItsStart) {
  auto ray = newRay();
  EXPECT_EQ(ray->extend(false, 5.0), E_ACCESSDENIED);
  EXPECT_EQ(ray->extend(true, 0.000001), S_FALSE);
  ASSERT_EQ(ray->extend(true, 5.0), S_OK);
  expectPoint(ray->getOrigin(), -5.0, 0.0);
  double d = 0.0;
  ray->getDistanceAtPoint(d, KyGePoint3d::kOrigin);
  EXPECT_NEAR(d, 5.0, 1e-9);
}

TEST(RayTrajectory, TransformMovesOriginAndDirection) {
  auto ray = newRay();
  KyGeMatrix3d m;
  m.setToTranslation({0, 3, 0});
  EXPECT_EQ(ray->transformBy(m), S_OK);
  expectPoint(ray->getOrigin(), 0.0, 3.0);
  EXPECT_EQ(ray->transformBy(KyGeMatrix3d()), S_OK);
}

MObjPtr<IKyrStream> stream() { return MObjPtr<IKyrStream>(kyrCreateStream(), false); }

TEST(RayTrajectory, BlockRoundTripsAndRefusesNewerMajor) {
  auto ray = newRay();
  ray->setOrigin({1, 2, 3});
  ray->setDirection({0, 4, 0});
  auto s = stream();
  ASSERT_EQ(ray->write(s.p), S_OK);
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  auto back = newRay();
  ASSERT_EQ(back->read(s.p), S_OK);
  expectPoint(back->getOrigin(), 1, 2, 3);
  EXPECT_EQ(back->getDirection(), KyGeVector3d(0, 4, 0));

  auto newer = stream();
  newer->putVersion(2, 0);
  newer->putPoint({9, 9, 9});
  newer->writeVersionBlockEnd();
  newer->seek(0, KYRSTREAM_SEEK_BEGIN);
  EXPECT_EQ(back->read(newer.p), E_FAIL);
  expectPoint(back->getOrigin(), 1, 2, 3);

  // A block of 1.0 has no editor and reads as well.
  auto older = stream();
  older->putVersion(1, 0);
  older->putPoint({5, 0, 0});
  older->putVector({1, 0, 0});
  older->writeVersionBlockEnd();
  older->seek(0, KYRSTREAM_SEEK_BEGIN);
  EXPECT_EQ(back->read(older.p), S_OK);
  expectPoint(back->getOrigin(), 5, 0, 0);
}

TEST(TrajectoryRef, EmptyReferenceHasNoPath) {
  TrajectoryRef ref;
  EXPECT_FALSE(ref.Valid());
  EXPECT_EQ(ref.GetLength(), -1.0);
  EXPECT_FALSE(ref.IsInfinite(true));
  EXPECT_FALSE(ref.IsInfinite(false));
  double d = 0.0;
  EXPECT_EQ(ref.GetDistanceAtPoint(d, KyGePoint3d::kOrigin), E_UNEXPECTED);
  KyGeMatrix3d m;
  EXPECT_EQ(ref.GetTransformation(m, 0.0), E_UNEXPECTED);
}

TEST(TrajectoryRef, ReversedRayIsNotValid) {
  auto ray = newRay();
  TrajectoryRef ref;
  ref = ray.p;
  EXPECT_TRUE(ref.Valid());
  EXPECT_TRUE(ref.IsInfinite(true));
  EXPECT_FALSE(ref.IsInfinite(false));
  ref.SetDirection(1);
  EXPECT_FALSE(ref.Valid());
  double d = 0.0;
  EXPECT_EQ(ref.GetDistanceAtPoint(d, KyGePoint3d::kOrigin), E_UNEXPECTED);
  kyrPline3d pl;
  EXPECT_EQ(ref.GetAsPolyline(pl, 0.0, 10.0), E_UNEXPECTED);
  EXPECT_EQ(ref.GetAsPolyline(pl, 5.0, 5.0), E_INVALIDARG);
}

TEST(TrajectoryRef, FrameFollowsTangentAndSide) {
  auto ray = newRay();
  ray->setDirection({0, 2, 0});
  TrajectoryRef ref;
  ref = ray.p;
  KyGeMatrix3d m;
  ASSERT_EQ(ref.GetTransformation(m, 10.0, true), S_OK);
  KyGePoint3d p(1, 0, 0);
  expectPoint(KyGePoint3d(p).transformBy(m), 1, 10);
  ASSERT_EQ(ref.GetTransformation(m, 10.0), S_OK);
  // x runs along the path, y to its left.
  expectPoint(KyGePoint3d(1, 0, 0).transformBy(m), 0, 11);
  expectPoint(KyGePoint3d(0, 1, 0).transformBy(m), -1, 10);
  ref.SetSide(1);
  ASSERT_EQ(ref.GetTransformation(m, 10.0), S_OK);
  expectPoint(KyGePoint3d(0, 1, 0).transformBy(m), 1, 10);
}

TEST(TrajectoryPiece, ValidityOnARay) {
  auto ray = newRay();
  TrajectoryRef ref;
  ref = ray.p;
  TrajectoryPiece before(ref, -10.0, 50.0);
  EXPECT_FALSE(before.IsValid());
  EXPECT_EQ(before.BuildPolyline(), E_FAIL);
  TrajectoryPiece piece(ref, 0.0, 50.0);
  ASSERT_TRUE(piece.IsValid());
  ASSERT_EQ(piece.BuildPolyline(), S_OK);
  TrajectoryPiece segment;
  ASSERT_EQ(piece.GetSegment(segment, 0), S_OK);
  EXPECT_NEAR(segment.GetStart(), 0.0, 1e-9);
  EXPECT_NEAR(segment.GetEnd(), 50.0, 1e-9);
  EXPECT_EQ(piece.GetSegment(segment, 1), E_FAIL);
}

TEST(TrajectoryPosition, PointFollowsATurnedPath) {
  auto ray = newRay();
  TrajectoryRef ref;
  ref = ray.p;
  const TrajectoryPosition position({20, 5, 0}, ref);
  EXPECT_NEAR(position.GetDistance(), 20.0, 1e-9);
  KyGeMatrix3d turn;
  turn.setToRotation(M_PI / 2, KyGeVector3d::kZAxis, KyGePoint3d::kOrigin);
  ray->transformBy(turn);
  expectPoint(position.GetPoint(ref), -5, 20);
}
}  // namespace
