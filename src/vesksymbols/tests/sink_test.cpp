// Placing a polyline-based symbol: drawn points, a picked circle, closing, typed lengths and the
// distance prompt of derived sinks.
#include "vesk_fixture.h"

#include "polyline/KySinkPolylineBasedEntity.h"

namespace {

// A derived sink that asks one size before the path, as the bound forms do.
class SizedSink : public CKySinkPolylineBasedEntity {
 public:
  HRESULT OnStart(IKyPolylineBasedEntity* symbol) override {
    const HRESULT hr = AskDistance(L"Enter dash height", 5.0, size);
    symbol->Release();
    return hr;
  }
  HRESULT OnFinish(IKyPolylineBasedEntity* symbol) override {
    ++finished;
    symbol->Release();
    return S_OK;
  }
  double size = 0.0;
  int finished = 0;
};

class SinkTest : public VeskTest {
 protected:
  HRESULT place(CKySinkPolylineBasedEntity& sink) {
    IKyPolylineBasedEntity* made = nullptr;
    const HRESULT hr = sink.Create(&made, CLSID_KyPolylineBasedEntity);
    placed = MObjPtr<IKyPolylineBasedEntity>(made, false);
    return hr;
  }
  MObjPtr<IKyPolylineBasedEntity> placed;
};

TEST_F(SinkTest, AFirstPointAndEnterLeavesNoSymbol) {
  CKySinkPolylineBasedEntity sink;
  const int before = m_doc->getObjectCount();
  queue.point({1, 1, 0});
  queue.enter();
  EXPECT_EQ(place(sink), E_FAIL);
  EXPECT_FALSE(placed);
  EXPECT_EQ(m_doc->getObjectCount(), before);
}

TEST_F(SinkTest, APickedCircleGivesAClosedTwoArcPathTiedToIt) {
  IKyObject* c = circle({0, 0, 0}, 5);
  CKySinkPolylineBasedEntity sink;
  queue.text(L"P");
  queue.pick(c->ID(), {5, 0, 0});
  ASSERT_EQ(place(sink), S_OK);
  ASSERT_TRUE(placed);
  const kyrPline3d& p = placed->polyline();
  ASSERT_EQ(p.numVerts(), 2);
  EXPECT_TRUE(p.isClosed());
  EXPECT_NEAR_POINT(p.getPointAt(0), KyGePoint3d(5, 0, 0));
  EXPECT_NEAR_POINT(p.getPointAt(1), KyGePoint3d(-5, 0, 0));
  EXPECT_DOUBLE_EQ(p.getBulgeAt(0), 1.0);
  EXPECT_DOUBLE_EQ(p.getBulgeAt(1), 1.0);
  kyrWorkIDArray dependents;
  face<IKyDbObject>(c, IID_IKyDbObject)->getDependents(dependents);
  ASSERT_EQ(dependents.GetSize(), 1);
  EXPECT_TRUE(dependents[0] == placed->ID());
}

TEST_F(SinkTest, ThreePointsAndCloseMakeAClosedPath) {
  SizedSink sink;
  queue.number(2.5, L"2.5");  // the size, typed
  queue.point({0, 0, 0});
  queue.point({0, 0, 0});  // the same place again adds no segment
  queue.point({10, 0, 0});
  queue.hover({10, 6, 0});
  queue.text(L"100");  // typed length towards the cursor
  queue.point({0, 10, 0});
  queue.text(L"C");
  ASSERT_EQ(place(sink), S_OK);
  EXPECT_DOUBLE_EQ(sink.size, 2.5);
  EXPECT_EQ(sink.finished, 1);
  const kyrPline3d& p = placed->polyline();
  EXPECT_TRUE(p.isClosed());
  ASSERT_EQ(p.numVerts(), 4);
  EXPECT_NEAR_POINT(p.getPointAt(1), KyGePoint3d(10, 0, 0));
  EXPECT_NEAR_POINT(p.getPointAt(2), KyGePoint3d(10, 100, 0));
  EXPECT_NEAR_POINT(p.getPointAt(3), KyGePoint3d(0, 10, 0));
  EXPECT_EQ(sink.state(), 3);
}

TEST_F(SinkTest, DistancePromptTakesEnterAndTwoPoints) {
  SizedSink byDefault;
  queue.enter();
  queue.point({0, 0, 0});
  queue.point({4, 0, 0});
  queue.enter();
  ASSERT_EQ(place(byDefault), S_OK);
  EXPECT_DOUBLE_EQ(byDefault.size, 5.0);
  EXPECT_EQ(queue.requests.front().prompt, L"Enter dash height <5.00>");

  SizedSink picked;
  queue.point({1, 1, 0});
  queue.hover({3, 2, 0});
  queue.point({4, 5, 0});
  queue.point({0, 0, 0});
  queue.point({4, 0, 0});
  queue.enter();
  ASSERT_EQ(place(picked), S_OK);
  EXPECT_NEAR(picked.size, 5.0, 1e-9);
  EXPECT_EQ(gpKyObjManager->getTemporaryCount(), 0);
}

TEST_F(SinkTest, ArcsByTangentStartAlongX) {
  CKySinkPolylineBasedEntity sink;
  queue.point({0, 0, 0});
  queue.text(L"A");
  queue.point({10, 10, 0});
  queue.enter();
  ASSERT_EQ(place(sink), S_OK);
  const kyrPline3d& p = placed->polyline();
  ASSERT_EQ(p.numVerts(), 2);
  EXPECT_NEAR(p.getBulgeAt(0), 0.41421356, 1e-8) << "a quarter arc leaving along +X";
}

TEST_F(SinkTest, AMagnetTraceBecomesThePathUntied) {
  IKyObject* a = line({0, 0, 0}, {10, 0, 0});
  IKyObject* b = line({10, 0, 0}, {10, 10, 0});
  CKySinkPolylineBasedEntity sink;
  queue.text(L"M");
  queue.pick(a->ID(), {2, 0, 0});
  queue.pick(b->ID(), {10, 5, 0});
  queue.enter();
  ASSERT_EQ(place(sink), S_OK);
  const kyrPline3d& p = placed->polyline();
  ASSERT_EQ(p.numVerts(), 3);
  EXPECT_NEAR_POINT(p.getPointAt(2), KyGePoint3d(10, 10, 0));
  kyrWorkIDArray dependents;
  face<IKyDbObject>(a, IID_IKyDbObject)->getDependents(dependents);
  EXPECT_EQ(dependents.GetSize(), 0);
}

TEST_F(SinkTest, UndoAndReplacingThePath) {
  CKySinkPolylineBasedEntity sink;
  queue.point({0, 0, 0});
  queue.point({10, 0, 0});
  queue.point({20, 5, 0});
  queue.text(L"U");  // takes back (20, 5)
  queue.point({10, 10, 0});
  queue.enter();
  ASSERT_EQ(place(sink), S_OK);
  ASSERT_EQ(placed->polyline().numVerts(), 3);
  EXPECT_NEAR_POINT(placed->polyline().getPointAt(2), KyGePoint3d(10, 10, 0));
  const kyrWorkID id = placed->ID();

  CKySinkPolylineBasedEntity again;
  queue.point({50, 50, 0});
  queue.point({60, 50, 0});
  queue.enter();
  ASSERT_EQ(again.Replace(placed.p, 4), S_OK);
  EXPECT_TRUE(placed->ID() == id) << "the same symbol, its path asked again";
  ASSERT_EQ(placed->polyline().numVerts(), 2);
  EXPECT_NEAR_POINT(placed->polyline().getPointAt(0), KyGePoint3d(50, 50, 0));
  EXPECT_EQ(again.Replace(nullptr, 0), E_FAIL);
}

}  // namespace
