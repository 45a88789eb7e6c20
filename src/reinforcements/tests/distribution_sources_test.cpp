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

namespace {
TEST_F(DistributionSourcesTest, FrameFindsTheDotItsKnotDistributionLays) {
  ASSERT_EQ(RegisterDistributionClass(), S_OK);
  IKyObject* made = nullptr;
  ASSERT_EQ(CreateVeskReFrame(&made), S_OK);
  MObjPtr<IKyObject> frameObject(made, false);
  auto* frame = dynamic_cast<VeskReFrame*>(made);
  for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(500, 0, 0), KyGePoint3d(500, 500, 0)})
    frame->addKnot(p);
  ASSERT_GE(gpKyObjManager->addToDocument(frameObject, m_doc), 0);

  m_keep.emplace_back(gpKyObjManager->createObject(CLSID_ReinforcementDot, 0), false);
  ASSERT_GE(gpKyObjManager->addToDocument(m_keep.back(), m_doc), 0);
  MObjPtr<IKyObject> dot = m_keep.back();
  MObjPtr<IKyObject> distribution(gpKyObjManager->createObject(CLSID_ReinforcementDistribution, 0), false);
  ASSERT_TRUE(distribution);
  KyrArray<MObjPtr<IKyObject>> sources;
  sources.Add(dot);
  ASSERT_EQ(dynamic_cast<Distribution::VeskDistribution*>(distribution.p)->setSources(sources), S_OK);
  ASSERT_GE(gpKyObjManager->addToDocument(distribution, m_doc), 0);
  ASSERT_EQ(frame->SetKnotDistribution(1, distribution), S_OK);
  MObjPtr<IKyObject> found = frame->GetKnotSource(1);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->ID() == dot->ID());
  EXPECT_FALSE(frame->GetKnotSource(0));
  UnregisterDistributionClass();
}
}  // namespace
