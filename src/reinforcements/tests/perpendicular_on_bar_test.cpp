// The path across a bar of the document, following the bar as it moves.
#include <gtest/gtest.h>

#include "distribution/trajectory/kyPerpendicularTrajectory.h"
#include "rod_bar_fixture.h"

namespace {
class PerpendicularOnBar : public rodtest::BarTest {};

TEST_F(PerpendicularOnBar, CrossesTheBarsMiddleAndFollowsIt) {
  VeskRod* rod = placedBar(10, {0, 0, 0}, {0, 100, 0});
  IKyObject* object = nullptr;
  ASSERT_EQ(CreateKyPerpendicularTrajectory(&object), S_OK);
  MObjPtr<KyPerpendicularTrajectory> path(dynamic_cast<KyPerpendicularTrajectory*>(object), false);
  ASSERT_EQ(path->setDependence(rod->ID()), S_OK);
  path->setNormal({0, 0, -1});
  ASSERT_EQ(path->update(), S_OK);
  EXPECT_TRUE(path->direction().isEqualTo({1, 0, 0}));
  EXPECT_TRUE(path->origin().isEqualTo({0, 50, 0}));
  EXPECT_EQ(path->update(), S_FALSE);

  rod->setKnot(1, {0, 300, 0});
  gpKyObjManager->updateAll();
  ASSERT_EQ(path->update(), S_OK);
  EXPECT_TRUE(path->origin().isEqualTo({0, 150, 0}));
}
}  // namespace
