// A distribution laying a real bar: its count changes reach the bar's properties shown through it,
// and the bar's frame finds its knot's source through the distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "distribution/kyReplication.h"
#include "distribution/trajectory/kyPolylineTrajectory.h"
#include "rod_bar_fixture.h"

namespace {
using DistributionSourcesTest = rodtest::BarTest;

TEST_F(DistributionSourcesTest, CountChangeReannouncesTheBarsProperties) {
  VeskRod* rod = placedBar(12, {0, 0, 0}, {0, 500, 0});
  MObjPtr<IKyObject> made;
  {
    IKyObject* raw = nullptr;
    ASSERT_EQ(CreateVeskDistribution(&raw), S_OK);
    made = MObjPtr<IKyObject>(raw, false);
  }
  auto* dist = dynamic_cast<Distribution::VeskDistribution*>(made.p);
  ASSERT_TRUE(dist);
  IKyObject* path = nullptr;
  ASSERT_EQ(CreateKyPolylineTrajectory(&path), S_OK);
  MObjPtr<KyPolylineTrajectory> line(dynamic_cast<KyPolylineTrajectory*>(path), false);
  const KyGePoint3d ends[] = {{0, 0, 0}, {1000, 0, 0}};
  line->setPolyline(kyrPline3d(ends, 2));
  ASSERT_EQ(dist->setTrajectory(line.p), S_OK);
  KyrArray<MObjPtr<IKyObject>> sources;
  sources.Add(MObjPtr<IKyObject>(object(rod)));
  ASSERT_EQ(dist->setSources(sources), S_OK);

  rodtest::Heard heard;
  ASSERT_EQ(dist->addObserver(&heard), S_OK);
  ASSERT_EQ(dist->setCount(0, 7), S_OK);
  EXPECT_NE(std::find(heard.names.begin(), heard.names.end(), L"Count 1"), heard.names.end());
  EXPECT_NE(std::find(heard.names.begin(), heard.names.end(), L"source0_Mass"), heard.names.end());
  // The companions are gone once the change is told: a later change of another kind re-announces nothing.
  heard.names.clear();
  ASSERT_EQ(dist->setLeftIndent(10), S_OK);
  EXPECT_EQ(std::count_if(heard.names.begin(), heard.names.end(),
                          [](const std::wstring& n) { return n.starts_with(L"source"); }),
            0);
  dist->removeObserver(&heard);
}
}  // namespace
