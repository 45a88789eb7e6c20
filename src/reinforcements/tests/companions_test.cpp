// The write lock and the document a distribution lends its satellites, over a plain entity.
#include <gtest/gtest.h>

#include "distribution/kyDistributionCompanions.h"
#include "kytyp/IKyObjectsManager.h"
#include "testsupport/KyDocumentTest.h"

namespace {
class Companions : public KyDocumentTest {};

TEST_F(Companions, LockGivesATokenWhileTheEntityLives) {
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  MComQIPtr<IKyEntity, &IID_IKyEntity> entity(loose.p);
  ASSERT_TRUE(entity);
  Distribution::KyEntityWriteLocker locker(entity.p);
  EXPECT_TRUE(locker.lock());
  entity = nullptr;
  loose = nullptr;
  EXPECT_FALSE(locker.lock());
}

TEST_F(Companions, AdapterAddsToTheHostDocument) {
  MObjPtr<IKyObject> loose(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  MComQIPtr<IKyEntity, &IID_IKyEntity> outside(loose.p);
  ASSERT_TRUE(outside);
  MObjPtr<IKyObject> other(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  Distribution::Entity2TinyDocumentAdapter unbound(*outside.p);
  EXPECT_EQ(unbound.addEntity(other), E_UNEXPECTED);
  EXPECT_EQ(unbound.attachHostEntity(kyrWorkID()), E_NOTIMPL);

  IKyObject* host = make(IID_IKyLine);
  MComQIPtr<IKyEntity, &IID_IKyEntity> placed(host);
  ASSERT_TRUE(placed);
  Distribution::Entity2TinyDocumentAdapter adapter(*placed.p);
  EXPECT_GE(adapter.addEntity(other), 0);
  EXPECT_FALSE(other->ID() == kyrWorkID());
}
}  // namespace
