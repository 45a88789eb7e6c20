// The marker separator on crowded families of axes: the middle marker stays, the outer tails
// turn, no overlap is left, and a large crowd finishes.
#include <memory>

#include "axes/CLinearAxis.h"
#include "kyrnctl/IKyDefParamManager.h"
#include "sorting/LinesSorter.h"
#include "sorting/separator.h"
#include "tests/cline_fixture.h"

namespace {

class SeparatorTest : public CLineTest {
 protected:
  // Vertical axes at the x positions, markers of radius 4 above their end points.
  std::vector<CStraightAxis*> family(const std::vector<double>& xs) {
    std::vector<CStraightAxis*> out;
    for (double x : xs) {
      auto axis = std::make_unique<CLinearAxis>();
      axis->SetPM(&m_pm);
      axis->SetAxisPoints({x, 0, 0}, {x, 100, 0});
      out.push_back(axis.get());
      m_axes.push_back(std::move(axis));
    }
    return out;
  }
  // The least clearance between two markers at the end.
  static double clearance(const std::vector<CStraightAxis*>& lines, bool atStart) {
    double least = 1e300;
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t j = i + 1; j < lines.size(); ++j)
        least = std::min(least, lines[i]->GetMarkerCenter(0, atStart).distanceTo(lines[j]->GetMarkerCenter(0, atStart)) -
                                    lines[i]->GetMarkerRadius() - lines[j]->GetMarkerRadius());
    return least;
  }
  double gap() const { return KyGetRealParam(19603, KYR_STD_CUSTOM); }
  std::vector<std::unique_ptr<CLinearAxis>> m_axes;
};

TEST_F(SeparatorTest, ThreeCrowdedAxesKeepTheMiddleMarker) {
  std::vector<CStraightAxis*> lines = family({0, 6, 12});
  ASSERT_LT(clearance(lines, false), gap());
  SeparateAxesMarkers(lines, 1.0, true);
  EXPECT_EQ(lines[1]->GetTailAngle(false), 0.0);
  EXPECT_NE(lines[0]->GetTailAngle(false), 0.0);
  EXPECT_NE(lines[2]->GetTailAngle(false), 0.0);
  // Turned away from the middle: left goes left, right goes right.
  EXPECT_LT(lines[0]->GetMarkerCenter(0, false).x, 0.0);
  EXPECT_GT(lines[2]->GetMarkerCenter(0, false).x, 12.0);
  EXPECT_GE(clearance(lines, false), gap() - 1e-3);
}

TEST_F(SeparatorTest, TwoCrowdedMarkersBothTurnApart) {
  std::vector<CStraightAxis*> lines = family({0, 5});
  SeparateAxesMarkers(lines, 1.0, true);
  EXPECT_LT(lines[0]->GetMarkerCenter(0, false).x, 0.0);
  EXPECT_GT(lines[1]->GetMarkerCenter(0, false).x, 5.0);
  EXPECT_GE(clearance(lines, false), gap() - 1e-3);
}

TEST_F(SeparatorTest, FewAxesHiddenMarkersAndResettingACrowd) {
  std::vector<CStraightAxis*> one = family({0});
  one[0]->SetTailAngle(0.3, false);
  SeparateAxesMarkers(one, 1.0, true);
  EXPECT_EQ(one[0]->GetTailAngle(false), 0.0);

  std::vector<CStraightAxis*> lines = family({0, 6, 40});
  lines[1]->SetMarkerHidden(true);
  SeparateAxesMarkers(lines, 1.0, true);
  EXPECT_EQ(lines[0]->GetTailAngle(false), 0.0);  // its only neighbour shows no marker

  lines[1]->SetMarkerHidden(false);
  SeparateAxesMarkers(lines, 1.0, false);
  ASSERT_NE(lines[0]->GetTailAngle(false), 0.0);
  EXPECT_TRUE(ResetCrowdedGroup(lines, lines[1], 1.0));
  EXPECT_EQ(lines[0]->GetTailAngle(false), 0.0);
  EXPECT_EQ(lines[1]->GetTailAngle(false), 0.0);
  EXPECT_TRUE(ResetCrowdedGroup(lines, lines[2], 1.0));  // a crowd of one
  CLinearAxis stranger;
  EXPECT_FALSE(ResetCrowdedGroup(lines, &stranger, 1.0));
}

TEST_F(SeparatorTest, ALargeCrowdFinishes) {
  std::vector<double> xs;
  for (int i = 0; i < 500; ++i) xs.push_back(i * 2.0);
  std::vector<CStraightAxis*> lines = family(xs);
  SeparateAxesMarkers(lines, 1.0, true);
  // Tails only turn within their limit; the markers near the middle stay where they were.
  for (CStraightAxis* axis : lines) EXPECT_LT(std::fabs(axis->GetTailAngle(false)), 1.5707963267948966);
}

TEST_F(SeparatorTest, ConstructionLinesByTheirIds) {
  KyrArray<kyrWorkID> ids;
  for (double x : {0.0, 6.0, 12.0}) {
    IKyObject* object = make(IID_IVeskEntityCLine);
    auto* l = dynamic_cast<AcDbConstructionLine*>(face<IVeskEntityCLine>(object, IID_IVeskEntityCLine));
    ASSERT_TRUE(l->setPoints({x, 0, 0}, {x, 100, 0}));
    ids.Add(object->ID());
  }
  IKyObject* circle = make(IID_IVeskEntityCLine);
  face<IVeskEntityCLine>(circle, IID_IVeskEntityCLine)->setType(axis_type_circ);
  ids.Add(circle->ID());
  ids.Add(make(IID_IKyLine)->ID());
  SeparateLineMarkers(ids);
  EXPECT_EQ(OpenedCLine(ids[1])->getTailAngle(false), 0.0);
  EXPECT_NE(OpenedCLine(ids[0])->getTailAngle(false), 0.0);
  EXPECT_NE(OpenedCLine(ids[2])->getTailAngle(false), 0.0);
}

}  // namespace
