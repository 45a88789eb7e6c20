// The outline picker in each of its modes, one contour or several.
#include "vesk_fixture.h"

#include <cmath>

#include "polyline/KyContourPickers.h"
#include "services/KyContourBuilder.h"
#include "vesksymbols/IKyContourBuilder.h"

namespace {

class ContourBuilderTest : public VeskTest {
 protected:
  void SetUp() override {
    VeskTest::SetUp();
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyContourBuilder, 0), false);
    void* part = nullptr;
    ASSERT_TRUE(o && SUCCEEDED(o->QueryInterface(IID_IKyContourBuilder, &part)));
    builder = MObjPtr<IKyContourBuilder>(static_cast<IKyContourBuilder*>(part), false);
  }
  // A square room of lines, its corner at p; gap opens its first corner by that much.
  void room(const KyGePoint3d& p, double size, double gap = 0.0) {
    const KyGePoint3d a = p, b = p + KyGeVector3d(size, 0, 0), c = p + KyGeVector3d(size, size, 0), d = p + KyGeVector3d(0, size, 0);
    line(a + KyGeVector3d(gap, 0, 0), b);
    line(b, c);
    line(c, d);
    line(d, a);
  }
  static double area(const kyrPline3d& p) { return std::fabs(p.getArea()); }

  MObjPtr<IKyContourBuilder> builder;
};

TEST_F(ContourBuilderTest, APointInARoomGivesTheOutlineFirstThenTheIsland) {
  room({0, 0, 0}, 20);
  room({8, 8, 0}, 4);
  queue.point({2, 2, 0});
  ASSERT_EQ(builder->PickContour(kyContourFull), S_OK);
  const kyrPline3dArray& found = builder->Polylines();
  ASSERT_EQ(found.GetSize(), 2);
  EXPECT_NEAR(area(found[0]), 400, 1e-6);
  EXPECT_NEAR(area(found[1]), 16, 1e-6);
  EXPECT_EQ(builder->LastMode(), kyContourFull);
  queue.point({2, 2, 0});
  ASSERT_EQ(builder->PickContour(kyContourClear), S_OK);
  EXPECT_EQ(builder->Polylines().GetSize(), 1);
}

TEST_F(ContourBuilderTest, ATinyGapIsBridgedWhenTheHostGivesNoTolerance) {
  room({0, 0, 0}, 10, 5e-5);
  queue.point({5, 5, 0});
  ASSERT_EQ(builder->PickContour(kyContourClear), S_OK);
  EXPECT_NEAR(area(builder->Polylines()[0]), 100, 1e-3);
}

TEST_F(ContourBuilderTest, APickedOpenPolylineIsClosed) {
  IKyObject* p = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  queue.pick(p->ID(), {5, 0, 0});
  ASSERT_EQ(builder->PickContour(kyContourPolyline), S_OK);
  ASSERT_EQ(builder->Polylines().GetSize(), 1);
  const kyrPline3d& c = builder->Polylines()[0];
  EXPECT_TRUE(c.isClosed());
  EXPECT_EQ(c.numVerts(), 3);
  EXPECT_NEAR(area(c), 50, 1e-9);
}

TEST_F(ContourBuilderTest, ARectangleOfTypedSizes) {
  queue.point({5, 5, 0});
  queue.text(L"30");
  queue.text(L"20");
  ASSERT_EQ(builder->PickContour(kyContourRectangle), S_OK);
  const kyrPline3d& r = builder->Polylines()[0];
  ASSERT_EQ(r.numVerts(), 4);
  EXPECT_NEAR_POINT(r.getPointAt(0), KyGePoint3d(5, 5, 0));
  EXPECT_NEAR_POINT(r.getPointAt(2), KyGePoint3d(35, 25, 0));
}

TEST_F(ContourBuilderTest, AContourDrawnPointByPoint) {
  queue.point({0, 0, 0});
  queue.point({10, 0, 0});
  queue.point({10, 10, 0});
  queue.enter();
  ASSERT_EQ(builder->PickContour(kyContourDraw), S_OK);
  const kyrPline3d& c = builder->Polylines()[0];
  EXPECT_TRUE(c.isClosed());
  EXPECT_NEAR(area(c), 50, 1e-9);
}

TEST_F(ContourBuilderTest, AMagnetTraceAlongThreeLines) {
  IKyObject* a = line({0, 0, 0}, {10, 0, 0});
  IKyObject* b = line({10, 0, 0}, {10, 10, 0});
  IKyObject* c = line({0, 0, 0}, {10, 10, 0});
  queue.pick(a->ID(), {0, 0, 0});
  queue.pick(b->ID(), {10, 5, 0});
  queue.pick(c->ID(), {5, 5, 0});
  queue.enter();
  ASSERT_EQ(builder->PickContour(kyContourMagnet), S_OK);
  const kyrPline3d& t = builder->Polylines()[0];
  EXPECT_TRUE(t.isClosed());
  EXPECT_NEAR(area(t), 50, 1e-9);
}

TEST_F(ContourBuilderTest, ThreePicksInMultipleModeLeaveNoHighlight) {
  room({0, 0, 0}, 10);
  room({20, 0, 0}, 10);
  room({40, 0, 0}, 10);
  KyContourArray contours;
  queue.text(L"U");
  queue.text(L"some text");  // neither a mode nor a contour
  queue.point({5, 5, 0});
  queue.point({25, 5, 0});
  queue.point({45, 5, 0});
  queue.enter();
  ASSERT_EQ(builder->PickContours(contours, kyContourClear), S_OK);
  EXPECT_EQ(contours.GetSize(), 3);
  EXPECT_EQ(builder->LastMode(), kyContourClear);
  EXPECT_EQ(gpKyObjManager->getTemporaryCount(), 0);
  EXPECT_EQ(journal(L"objects").size(), 6u) << "three shown, three removed";
}

TEST_F(ContourBuilderTest, ExcludedObjectsAndClassesAreNotSearched) {
  room({0, 0, 0}, 10);
  IKyObject* c = circle({5, 5, 0}, 2);
  kyrWorkIDArray excluded;
  excluded.Add(c->ID());
  builder->SetExcluded(excluded);
  queue.point({5, 5, 0});
  ASSERT_EQ(builder->PickContour(kyContourClear), S_OK);
  EXPECT_NEAR(area(builder->Polylines()[0]), 100, 1e-6) << "the circle would have been the contour";
  builder->SetExcluded(kyrWorkIDArray());
  KyrArray<IID, const IID&> classes;
  classes.Add(IID_IKyCircle);
  builder->SetClassFilter(classes);
  queue.point({5, 5, 0});
  ASSERT_EQ(builder->PickContour(kyContourClear), S_OK);
  EXPECT_NEAR(area(builder->Polylines()[0]), 100, 1e-6);
}

}  // namespace

namespace {

class RectPickerTest : public VeskTest {};

TEST_F(RectPickerTest, EdgesFollowARotatedUserSystem) {
  KyGeMatrix3d ucs;
  ucs.setToRotation(3.14159265358979323846 / 4, KyGeVector3d::kZAxis);
  ASSERT_EQ(m_doc->setUcsMatrix(ucs), S_OK);
  CKyRectBuilder rect;
  const KyGePoint3d corner(0, 0, 0);
  queue.text(L"30");
  queue.text(L"20");
  ASSERT_EQ(rect.Build(&corner), S_OK);
  const kyrPline3d r = rect.rectangle();
  const double h = std::sqrt(0.5);
  EXPECT_NEAR_POINT(r.getPointAt(1), KyGePoint3d(30 * h, 30 * h, 0));
  EXPECT_NEAR_POINT(r.getPointAt(3), KyGePoint3d(-20 * h, 20 * h, 0));
}

TEST_F(RectPickerTest, PlacementMovesTheCornerAndKeepsTheSizes) {
  CKyRectBuilder rect;
  queue.text(L"30");
  queue.text(L"20");
  ASSERT_EQ(rect.Build(), S_OK);
  queue.text(L"P");
  queue.point({7, 8, 0});
  ASSERT_EQ(rect.Build(), S_OK);
  const kyrPline3d r = rect.rectangle();
  EXPECT_NEAR_POINT(r.getPointAt(0), KyGePoint3d(7, 8, 0));
  EXPECT_NEAR_POINT(r.getPointAt(2), KyGePoint3d(37, 28, 0));
}

}  // namespace

namespace {

class ContourPickerTest : public VeskTest {};

TEST_F(ContourPickerTest, TwoPointsCannotCloseAndThePickedStartCloses) {
  CKyPolylineBuilder builder;
  kyrPline3d contour;
  queue.point({0, 0, 0});
  queue.point({10, 0, 0});
  queue.enter();  // two fixed points and a straight rubber band: not yet
  queue.point({10, 10, 0});
  queue.point({0, 0, 0});  // the start point again closes as Enter does
  ASSERT_EQ(builder.Build(contour), S_OK);
  EXPECT_TRUE(contour.isClosed());
  EXPECT_EQ(contour.numVerts(), 3);
  const int objects = m_doc->getObjectCount();
  CKyPolylineBuilder cancelled;
  kyrPline3d untouched;
  untouched.addVertex({1, 1, 0});
  queue.point({5, 1, 0});
  queue.cancel();
  EXPECT_LT(cancelled.Build(untouched), 0);
  EXPECT_EQ(untouched.numVerts(), 1);
  EXPECT_LE(m_doc->getObjectCount(), objects + 1) << "only the preview, erased with its builder";
}

}  // namespace
