// The path across a polyline in a document: it follows the polyline's first segment.
#include <gtest/gtest.h>

#include "distribution/trajectory/kyPerpendicularTrajectory.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "trajectory_streams.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class PerpendicularPath : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    IKyObject* object = nullptr;
    ASSERT_EQ(CreateKyPerpendicularTrajectory(&object), S_OK);
    path = MObjPtr<KyPerpendicularTrajectory>(dynamic_cast<KyPerpendicularTrajectory*>(object), false);
  }
  void TearDown() override {
    path = nullptr;
    KyDocumentTest::TearDown();
  }
  kyrWorkID polyline(const kyrPline3d& pline) {
    IKyObject* object = make(IID_IKyPolyline);
    face<IKyPolyline>(object, IID_IKyPolyline)->set(pline);
    return object->ID();
  }
  kyrWorkID bar() {
    const KyGePoint3d ends[] = {{0, 0, 0}, {0, 100, 0}};
    return polyline(kyrPline3d(ends, 2));
  }
  MObjPtr<KyPerpendicularTrajectory> path;
};

void expectVector(const KyGeVector3d& v, double x, double y, double z = 0.0) {
  EXPECT_NEAR(v.x, x, 1e-9);
  EXPECT_NEAR(v.y, y, 1e-9);
  EXPECT_NEAR(v.z, z, 1e-9);
}

TEST_F(PerpendicularPath, CrossesTheMiddleOfItsSource) {
  const kyrWorkID source = bar();
  ASSERT_EQ(path->setDependence(source), S_OK);
  EXPECT_EQ(path->setDependence(source), S_FALSE);
  ASSERT_EQ(path->setNormal({0, 0, -1}), S_OK);
  ASSERT_EQ(path->update(), S_OK);
  expectVector(path->direction(), 1, 0);
  expectVector(path->origin() - KyGePoint3d::kOrigin, 0, 50);
  EXPECT_EQ(path->update(), S_FALSE);

  path->setNormal(KyGeVector3d::kZAxis);
  ASSERT_EQ(path->update(), S_OK);
  expectVector(path->direction(), -1, 0);
}

TEST_F(PerpendicularPath, ExtensionKeepsTheSourceAtItsDistance) {
  ASSERT_EQ(path->setDependence(bar()), S_OK);
  path->setNormal({0, 0, -1});
  path->update();
  EXPECT_EQ(path->extend(false, 20), E_ACCESSDENIED);
  ASSERT_EQ(path->extend(true, 20), S_OK);
  expectVector(path->origin() - KyGePoint3d::kOrigin, -20, 50);
  EXPECT_DOUBLE_EQ(path->offset(), 20.0);
  EXPECT_EQ(path->update(), S_FALSE);
  double d = 0.0;
  path->getDistanceAtPoint(d, {0, 50, 0});
  EXPECT_NEAR(d, 20.0, 1e-9);
}

TEST_F(PerpendicularPath, RefusesAnArcFirstOrAMissingSource) {
  kyrPline3d arc;
  arc.addVertex({0, 0, 0}, 1.0);
  arc.addVertex({10, 0, 0});
  EXPECT_EQ(path->setDependence(polyline(arc)), E_FAIL);
  EXPECT_EQ(path->update(), E_FAIL);
  kyrWorkIDArray ids;
  path->getDependencies(ids);
  ASSERT_EQ(ids.GetSize(), 1);
  EXPECT_EQ(ids[0], kyrWorkID());
  // A path never computed answers without dividing by its zero direction.
  double d = -1.0;
  EXPECT_EQ(path->getDistanceAtPoint(d, {3, 4, 0}), S_OK);
  EXPECT_EQ(d, 0.0);
}

TEST_F(PerpendicularPath, MirrorFlipsTheNormalRotationDoesNot) {
  EXPECT_EQ(path->transformBy(KyGeMatrix3d()), S_FALSE);
  KyGeMatrix3d turn;
  turn.setToRotation(1.0, KyGeVector3d::kZAxis, KyGePoint3d::kOrigin);
  EXPECT_EQ(path->transformBy(turn), S_OK);
  expectVector(path->getNormal(), 0, 0, 1);
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis));
  EXPECT_EQ(path->transformBy(mirror), S_OK);
  expectVector(path->getNormal(), 0, 0, -1);
}

TEST_F(PerpendicularPath, BlockRoundTrips) {
  const kyrWorkID source = bar();
  path->setDependence(source);
  path->setNormal({0, 0, -1});
  path->update();
  path->extend(true, 5);
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  ASSERT_EQ(path->write(s.p), S_OK);
  s->seek(0, KYRSTREAM_SEEK_BEGIN);
  IKyObject* object = nullptr;
  CreateKyPerpendicularTrajectory(&object);
  MObjPtr<KyPerpendicularTrajectory> back(dynamic_cast<KyPerpendicularTrajectory*>(object), false);
  ASSERT_EQ(back->read(s.p), S_OK);
  expectVector(back->getNormal(), 0, 0, -1);
  expectVector(back->direction(), 1, 0);
  expectVector(back->origin() - KyGePoint3d::kOrigin, -5, 50);
  EXPECT_DOUBLE_EQ(back->offset(), 5.0);
  kyrWorkIDArray ids;
  back->getDependencies(ids);
  EXPECT_EQ(ids[0], source);

  auto newer = trajectorytest::emptyBlock(2);
  EXPECT_EQ(back->read(newer.p), E_FAIL);
  EXPECT_DOUBLE_EQ(back->offset(), 5.0);
}
}  // namespace
