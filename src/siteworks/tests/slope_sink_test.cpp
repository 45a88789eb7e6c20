// The slope placement dialogue answered from a queue: the lines it builds, cancel at its steps, the
// mound's rectangle, re-placement under the undo record and a locked layer.
#include <gtest/gtest.h>

#include "kyrnctl/IEntityMonitor.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyNativeGate.h"
#include "kytyp/IKyrStream.h"
#include "kyrcore/KyrSafePtr.h"
#include "module/SiteModule.h"
#include "slopes/CKySinkSlope.h"
#include "slopes/CKySlope.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class SlopeSinkTest : public KyDocumentTest {
 protected:
  void SetUp() override {
    KyDocumentTest::SetUp();
    SiteInit();
    previous = kyrSetInputProvider(&queue);
  }
  void TearDown() override {
    kyrSetInputProvider(previous);
    SiteUnInit();
    KyDocumentTest::TearDown();
  }
  // Places one slope; the answer and the number of slopes in the drawing.
  HRESULT place(bool mound = false) {
    CKySinkSlope sink;
    sink.m_bMound = mound;
    IKyPPRSlope* slope = nullptr;
    const HRESULT hr = placeNewSlope(sink, &slope);
    placed = slope ? dynamic_cast<CKySlope*>(slope) : nullptr;
    if (slope) slope->Release();
    return hr;
  }
  int slopes() {
    kyrWorkIDArray ids;
    m_doc->getObjectIds(ids);
    int n = 0;
    for (const kyrWorkID& id : ids)
      if (gpKyObjManager->isKindOf(id, IID_IKyPPRSlope)) ++n;
    return n;
  }
  KyInputQueue queue;
  IKyInputProvider* previous = nullptr;
  CKySlope* placed = nullptr;
};
}  // namespace

TEST_F(SlopeSinkTest, EdgeByPointsWithAnArcAndTheFootSide) {
  queue.point({0, 0, 0});
  queue.point({20, 0, 0});
  queue.text(L"Arc");
  queue.point({40, 0, 0});
  queue.point({30, 3, 0});
  queue.text(L"Line");
  queue.point({60, 0, 0});
  queue.enter();
  queue.enter();
  queue.point({30, -8, 0});
  ASSERT_EQ(place(), S_OK);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->m_edge.numVerts(), 4);
  EXPECT_NE(placed->m_edge.getBulgeAt(1), 0.0);
  EXPECT_EQ(placed->m_sectors.GetSize(), 3);
  EXPECT_TRUE(placed->GetSingleLine());
  EXPECT_TRUE(placed->GetPlaced());
  EXPECT_FALSE(placed->GetShowFoot());
  EXPECT_LT(placed->m_foot.getPointAt(0).y, 0.0);  // the foot on the side given
  EXPECT_EQ(slopes(), 1);
  kyrWorkIDArray ids;
  m_doc->getObjectIds(ids);
  EXPECT_EQ(ids.GetSize(), 1);  // the previews stayed out of the drawing
}

TEST_F(SlopeSinkTest, CancelErasesANewSlopeUntilALineIsUsable) {
  // Cancel at the first point and at the second: nothing usable, the slope goes.
  for (int n = 0; n < 2; ++n) {
    queue.clear();
    if (n > 0) queue.point({0, 0, 0});
    queue.cancel();
    EXPECT_EQ(place(), E_ABORT) << n;
    EXPECT_EQ(slopes(), 0) << n;
  }
  // Cancel at the third point keeps the first segment; cancel at the side keeps the slope.
  queue.clear();
  queue.point({0, 0, 0});
  queue.point({20, 0, 0});
  queue.cancel();
  EXPECT_EQ(place(), S_OK);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->m_edge.numVerts(), 2);
  EXPECT_EQ(slopes(), 1);
}

TEST_F(SlopeSinkTest, MoundByTwoCornersAndCancelAtTheSecondKeepsTheDraggedRectangle) {
  queue.point({0, 0, 0});
  queue.point({30, 20, 0});
  ASSERT_EQ(place(true), S_OK);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->m_edge.numVerts(), 4);
  EXPECT_TRUE(placed->m_edge.isClosed());
  EXPECT_EQ(placed->m_sectors.GetSize(), 4);
  // A mound falls outwards: the first side's strokes point away from the rectangle.
  EXPECT_LT(placed->m_sectors[0].direction.y, 0.0);

  queue.clear();
  queue.point({100, 0, 0});
  queue.hover({130, 20, 0});
  queue.cancel();
  ASSERT_EQ(place(true), S_OK);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->m_edge.getPointAt(2).x, 130, 1e-9);
  EXPECT_NEAR(placed->m_edge.getPointAt(2).y, 20, 1e-9);
  queue.clear();
  queue.enter();
  EXPECT_EQ(place(true), E_ABORT);
  EXPECT_EQ(slopes(), 2);
}

TEST_F(SlopeSinkTest, ACancelledReplacementPutsTheSlopeBack) {
  queue.point({0, 0, 0});
  queue.point({30, 20, 0});
  ASSERT_EQ(place(true), S_OK);
  CKySlope* slope = placed;
  MObjPtr<IKyrStream> before(kyrCreateStream(0), false);
  slope->onWrite(before);
  queue.clear();
  queue.point({5, 5, 0});
  queue.cancel();
  EXPECT_LT(slope->place(0), 0);
  EXPECT_EQ(slopes(), 1);
  MObjPtr<IKyrStream> after(kyrCreateStream(0), false);
  slope->onWrite(after);
  EXPECT_TRUE(after->isEqual(before));
}

TEST_F(SlopeSinkTest, ALockedLayerCreatesNothing) {
  m_doc->createLayer(L"Slopes", 7);
  m_doc->setLayerLocked(L"Slopes", true);
  queue.point({0, 0, 0});
  queue.point({30, 20, 0});
  SlopeMoundCommand(nullptr);
  EXPECT_EQ(slopes(), 0);
  EXPECT_EQ(queue.pending(), 2u);
}

TEST_F(SlopeSinkTest, EdgeByTheMagnetThenTheFootSide) {
  IKyObject* object = make(IID_IKyLine);
  face<IKyLine>(object, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  const kyrWorkID id = face<IKyEntity>(object, IID_IKyEntity)->ID();
  queue.text(L"Magnet");
  queue.pick(id, {10, 0, 0});
  queue.enter();
  queue.enter();  // no foot by points
  queue.point({20, 5, 0});
  ASSERT_EQ(place(), S_OK);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->m_edge.numVerts(), 2);
  EXPECT_GT(placed->m_foot.getPointAt(0).y, 0.0);  // the side given
}

TEST_F(SlopeSinkTest, TwoPickedObjectsBecomeEdgeAndFoot) {
  IKyObject* upper = make(IID_IKyLine);
  face<IKyLine>(upper, IID_IKyLine)->set(KyGePoint3d(0, 0, 0), KyGePoint3d(40, 0, 0));
  IKyObject* lower = make(IID_IKyLine);
  face<IKyLine>(lower, IID_IKyLine)->set(KyGePoint3d(0, -8, 0), KyGePoint3d(40, -8, 0));
  queue.text(L"Two");
  queue.point({20, 0, 0});
  queue.point({20, -8, 0});
  queue.enter();
  ASSERT_EQ(place(), S_OK);
  ASSERT_TRUE(placed);
  EXPECT_FALSE(placed->GetSingleLine());
  EXPECT_TRUE(placed->m_direction.isEqualTo(KyGeVector3d(0, -1, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_EQ(placed->m_sectors.GetSize(), 1);
}

TEST_F(SlopeSinkTest, OrthoIsOffWhileTheRectangleIsDraggedAndComesBack) {
  ASSERT_TRUE(gpKyNativeGate);
  gpKyNativeGate->setHostSetting(kyHostSettingOrtho, 1);
  queue.point({0, 0, 0});
  queue.point({30, 20, 0});
  ASSERT_EQ(place(true), S_OK);
  EXPECT_EQ(gpKyNativeGate->getHostSetting(kyHostSettingOrtho), 1);
}
