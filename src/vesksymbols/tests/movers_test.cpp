// The mover and the rotator dragging entities of a drawing with the cursor.
#include "vesk_fixture.h"

#include "vesksymbols/IKyEntitiesMover.h"

namespace {

class MoversTest : public VeskTest {
 protected:
  template <class I>
  MObjPtr<I> service(REFCLSID cls) {
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(cls, 0), false);
    void* part = nullptr;
    if (!o || FAILED(o->QueryInterface(cls, &part))) return MObjPtr<I>();
    return MObjPtr<I>(static_cast<I*>(part), false);
  }
  KyGePoint3d start(IKyObject* o) { return as<IKyLine>(o, IID_IKyLine)->getStart(); }
  KyGePoint3d end(IKyObject* o) { return as<IKyLine>(o, IID_IKyLine)->getEnd(); }
};

TEST_F(MoversTest, StepsAddUpToTheWholeOffset) {
  IKyObject* l = line({0, 0, 0}, {10, 0, 0});
  IKyObject* c = circle({5, 5, 0}, 2);
  MObjPtr<IKyEntitiesMover> mover = service<IKyEntitiesMover>(CLSID_KyEntitiesMover);
  ASSERT_TRUE(mover);
  kyrWorkIDArray ids;
  ids.Add(l->ID());
  ids.Add(kyrWorkID());
  ids.Add(c->ID());
  ASSERT_EQ(mover->Init(ids, KyGePoint3d(0, 0, 0)), S_OK);
  queue.hover({3, 1, 0});
  queue.hover({3, 1, 0});
  queue.hover({7, 4, 0});
  queue.point({10, 5, 0});
  ASSERT_EQ(mover->Move(L"Specify the new place"), S_OK);
  EXPECT_TRUE(mover->GetOffset().isEqualTo(KyGeVector3d(10, 5, 0)));
  EXPECT_NEAR_POINT(start(l), KyGePoint3d(10, 5, 0));
  EXPECT_NEAR_POINT(end(l), KyGePoint3d(20, 5, 0));
  EXPECT_NEAR_POINT(as<IKyCircle>(c, IID_IKyCircle)->GetCenter(), KyGePoint3d(15, 10, 0));
}

TEST_F(MoversTest, MoverStartsAndRefusals) {
  MObjPtr<IKyEntitiesMover> mover = service<IKyEntitiesMover>(CLSID_KyEntitiesMover);
  kyrWorkIDArray nulls;
  nulls.Add(kyrWorkID());
  EXPECT_EQ(mover->Init(nulls, KyGePoint3d(4, 4, 0)), E_INVALIDARG);
  EXPECT_TRUE(mover->GetOffset().isZeroLength());
  EXPECT_EQ(mover->Init(kyrWorkID(), KyGePoint3d(1, 1, 0)), E_INVALIDARG);
  EXPECT_EQ(mover->SetBasePoint(KyGePoint3d(4, 4, 0)), S_FALSE);
  EXPECT_EQ(mover->SetBasePoint(KyGePoint3d(6, 4, 0)), S_OK);
  EXPECT_TRUE(mover->GetOffset().isZeroLength());
  // An id that opens no entity: no prompt at all.
  kyrWorkIDArray strangers;
  strangers.Add(kyrWorkID(KYR_GUID("01234567-89AB-CDEF-0123-456789ABCDEF")));
  ASSERT_EQ(mover->Init(strangers, KyGePoint3d()), S_OK);
  EXPECT_EQ(mover->Move(L"Move"), E_FAIL);
  EXPECT_TRUE(queue.requests.empty());
}

TEST_F(MoversTest, RotatorAsksForItsCentreThenTurnsByQuarters) {
  IKyObject* l = line({10, 0, 0}, {20, 0, 0});
  MObjPtr<IKyEntitiesRotator> rotator = service<IKyEntitiesRotator>(CLSID_KyEntitiesRotator);
  ASSERT_TRUE(rotator);
  ASSERT_EQ(rotator->Init(l->ID(), KyGeVector3d::kXAxis), S_OK);
  queue.point({0, 0, 0});    // the centre
  queue.hover({0, 10, 0});   // a quarter turn
  queue.hover({0, 0, 0});    // on the centre: nothing
  queue.hover({-10, 0, 0});  // a further quarter
  queue.point({-10, 0, 0});
  ASSERT_EQ(rotator->Rotate(L"Specify the centre", L"Specify the direction"), S_OK);
  EXPECT_EQ(queue.requests.front().prompt, L"Specify the centre");
  EXPECT_EQ(queue.requests.back().prompt, L"Specify the direction");
  EXPECT_NEAR_POINT(start(l), KyGePoint3d(-10, 0, 0));
  EXPECT_NEAR_POINT(end(l), KyGePoint3d(-20, 0, 0));
}

TEST_F(MoversTest, RotatorWithACentreAsksOnlyForTheDirection) {
  IKyObject* l = line({10, 0, 0}, {20, 0, 0});
  MObjPtr<IKyEntitiesRotator> rotator = service<IKyEntitiesRotator>(CLSID_KyEntitiesRotator);
  ASSERT_EQ(rotator->Init(l->ID(), KyGeVector3d::kXAxis, KyGePoint3d(10, 0, 0)), S_OK);
  queue.hover({10, 5, 0});
  queue.point({10, 5, 0});
  ASSERT_EQ(rotator->Rotate(L"centre", L"direction"), S_OK);
  for (const KyInputRequest& r : queue.requests) EXPECT_EQ(r.prompt, L"direction");
  EXPECT_NEAR_POINT(end(l), KyGePoint3d(10, 10, 0));
  queue.cancel();
  EXPECT_LT(rotator->Rotate(L"centre", L"direction"), 0) << "a cancelled run is the caller's";
}

}  // namespace
