// Placing rectangles: base points, rotation typed and picked, copies, dimensions, and stopping at
// each prompt.
#include <gmock/gmock.h>

#include <cmath>

#include "kyrnctl/IKyDefParamManager.h"
#include "rect_fixture.h"

namespace recttest {
namespace {
using ::testing::ElementsAre;
using SinkTest = RectTest;

TEST_F(SinkTest, CentredRectangleLandsOnThePickAndNothingElse) {
  queue.point({0, 0, 0});
  CKyRectSink sink;
  ASSERT_EQ(sink.run(settings(500, 500)), S_OK);
  ASSERT_EQ(ids().size(), 1u);
  auto lines = polylines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(vertices(lines[0]), ElementsAre(Near(-250, -250), Near(-250, 250), Near(250, 250), Near(250, -250)));
  kyrPline3d pline;
  lines[0]->get(pline);
  EXPECT_TRUE(pline.isClosed());
  EXPECT_THAT(prompts(queue), ElementsAre(L"Select insert point"));
}

TEST_F(SinkTest, EachBasePointFollowsThePick) {
  // The table point of each index in the rectangle's own frame (W 40, H 20).
  const KyGePoint3d own[9] = {{20, 10, 0}, {20, 0, 0}, {20, 20, 0}, {0, 10, 0}, {40, 10, 0},
                              {0, 0, 0},   {0, 20, 0}, {40, 20, 0}, {40, 0, 0}};
  for (int index = 0; index < 9; ++index) {
    queue.point({100, 200, 0});
    CKyRectSink sink;
    ASSERT_EQ(sink.run(settings(40, 20, index)), S_OK);
    auto lines = polylines();
    ASSERT_EQ(lines.size(), size_t(index + 1));
    EXPECT_THAT(vertices(lines.back())[0], Near(100 - own[index].x, 200 - own[index].y)) << "base point " << index;
  }
}

TEST_F(SinkTest, PolylineTakesTheDefaultParameters) {
  ASSERT_EQ(KySetParam(kParamColour, KYRVariant(int32_t(3))), S_OK);
  ASSERT_EQ(KySetParam(kParamLineWeight, KYRVariant(int32_t(35))), S_OK);
  queue.point({0, 0, 0});
  CKyRectSink sink;
  ASSERT_EQ(sink.run(settings(10, 10)), S_OK);
  KySetParam(kParamColour, KYRVariant(int32_t(0xFE000000u)));
  KySetParam(kParamLineWeight, KYRVariant(int32_t(-1)));
  auto* db = face<IKyDbEntity>(ids()[0], IID_IKyDbEntity);
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(db->getColor(), 3u);
  EXPECT_EQ(db->getLineWeight(), 35);
  EXPECT_DOUBLE_EQ(db->getScale(), gpKyStyleManager->getDrawingScale(true));
}

TEST_F(SinkTest, TypedAngleTurnsTheWidthSideAndOtherTextIsIgnored) {
  queue.text(L"abc");  // no point: ignored
  queue.number(7);     // a number is no point either
  queue.point({0, 0, 0});
  queue.text(L"left");  // no angle: ignored
  queue.number(12.5, L"12.5");  // no whole number of degrees: ignored too
  queue.number(90, L"90");
  CKyRectSink sink;
  ASSERT_EQ(sink.run(settings(40, 20, 5, 1)), S_OK);
  auto lines = polylines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(vertices(lines[0]), ElementsAre(Near(0, 0), Near(-20, 0), Near(-20, 40), Near(0, 40)));
  EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(SinkTest, PickedAngleTurnsTheWidthSideTowardsThePick) {
  queue.point({10, 10, 0});
  queue.point({20, 20, 0});
  CKyRectSink sink;
  ASSERT_EQ(sink.run(settings(40, 20, 5, 1)), S_OK);
  const auto v = vertices(polylines()[0]);
  EXPECT_THAT(v[0], Near(10, 10));
  const double r = 40 / std::sqrt(2.0);
  EXPECT_THAT(v[3], Near(10 + r, 10 + r));
  EXPECT_THAT(prompts(queue), ElementsAre(L"Select insert point", L"Select angle"));
}

TEST_F(SinkTest, CopiesKeepTheTurnAndAskTheAngleOnce) {
  queue.point({0, 0, 0});
  queue.number(90, L"90");
  queue.point({100, 0, 0});
  queue.point({200, 0, 0});
  queue.cancel();
  CKyRectSink sink;
  EXPECT_EQ(sink.run(settings(40, 20, 5, 1, 1)), E_FAIL);
  auto lines = polylines();
  ASSERT_EQ(lines.size(), 3u) << "the one being placed at Esc goes";
  EXPECT_THAT(vertices(lines[1]), ElementsAre(Near(100, 0), Near(80, 0), Near(80, 40), Near(100, 40)));
  EXPECT_THAT(vertices(lines[2])[3], Near(200, 40));
  EXPECT_THAT(prompts(queue), ElementsAre(L"Select insert point", L"Select angle", L"Select insert point",
                                          L"Select insert point", L"Select insert point"));
}

TEST_F(SinkTest, DimensionsLieOutsideAndFollowThePolyline) {
  const double s = gpKyStyleManager->getDrawingScale(true);
  queue.point({0, 0, 0});
  CKyRectSink sink;
  ASSERT_EQ(sink.run(settings(500, 500, 0, 0, 0, 1)), S_OK);
  auto dims = dimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_THAT(dims[0]->getDefPoint(0), Near(-250, -250));
  EXPECT_THAT(dims[0]->getDefPoint(1), Near(250, -250));
  EXPECT_NEAR(dims[0]->getDimLinePoint().y, -250 - 10 * s, 1e-6);
  EXPECT_THAT(dims[1]->getDefPoint(1), Near(-250, 250));
  EXPECT_NEAR(dims[1]->getDimLinePoint().x, -250 - 10 * s, 1e-6);

  // Moving the polyline's corner moves the dimensions' points with it.
  IKyPolyline* line = polylines()[0];
  kyrPline3d pline;
  line->get(pline);
  pline.setPointAt(3, {300, -250, 0});
  ASSERT_EQ(line->set(pline), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_THAT(dims[0]->getDefPoint(1), Near(300, -250));
}

TEST_F(SinkTest, NegativeWidthStillDimensionsOutside) {
  queue.point({0, 0, 0});
  CKyRectSink sink;
  ASSERT_EQ(sink.run(settings(-500, 200, 5, 0, 0, 1)), S_OK);
  auto dims = dimensions();
  ASSERT_EQ(dims.size(), 2u);
  EXPECT_LT(dims[0]->getDimLinePoint().y, 0) << "below the width side";
  EXPECT_GT(dims[1]->getDimLinePoint().x, 0) << "right of the height side, the rectangle lies left";
}

TEST_F(SinkTest, StoppingAtAPromptLeavesOnlyWhatWasPlaced) {
  struct Case {
    const char* what;
    int answers;  // points before the stop
    bool enter;
    RectSettings settings;
    size_t left;
  };
  const Case cases[] = {
      {"Esc at the insertion point", 0, false, settings(10, 10), 0},
      {"Enter at the insertion point", 0, true, settings(10, 10), 0},
      {"Esc at the angle", 1, false, settings(10, 10, 0, 1, 0, 1), 0},
      {"Esc at the second copy", 1, false, settings(10, 10, 0, 0, 1, 1), 3},
  };
  for (const Case& c : cases) {
    for (const kyrWorkID& id : ids()) gpKyObjManager->eraseObject(id);
    queue.clear();
    for (int i = 0; i < c.answers; ++i) queue.point({0, 0, 0});
    if (c.enter) queue.enter();
    else queue.cancel();
    CKyRectSink sink;
    EXPECT_NE(sink.run(c.settings), S_OK) << c.what;
    EXPECT_EQ(ids().size(), c.left) << c.what;
  }
}

TEST_F(SinkTest, TinyCursorMovesDoNotMoveTheRectangle) {
  CKyRectSink sink;
  ASSERT_EQ(sink.createNewPolyline(), S_OK);
  sink.calcBasePoint();
  sink.OnSample({250.005, 250.005, 0});
  EXPECT_THAT(sink.basePoint(), Near(250, 250));
  EXPECT_THAT(sink.outline().getPointAt(0), Near(0, 0));
  sink.OnSample({250.02, 250, 0});
  EXPECT_THAT(sink.outline().getPointAt(0), Near(0.02, 0));
}

TEST_F(SinkTest, RectangleWithoutAreaIsRefused) {
  queue.point({0, 0, 0});
  CKyRectSink sink;
  EXPECT_LT(sink.run(settings(0, 500)), 0);
  EXPECT_TRUE(ids().empty());
  EXPECT_EQ(queue.pending(), 1u) << "nothing was asked";
}

TEST(RectIntegerText, DigitsAndMinusOnly) {
  EXPECT_TRUE(CKyRectSink::IsIntegerText(L""));
  EXPECT_TRUE(CKyRectSink::IsIntegerText(L"-45"));
  EXPECT_FALSE(CKyRectSink::IsIntegerText(L"4.5"));
  EXPECT_FALSE(CKyRectSink::IsIntegerText(L"abc"));
}

}  // namespace
}  // namespace recttest
