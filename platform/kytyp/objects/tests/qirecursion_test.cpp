#include <gtest/gtest.h>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/KyQIRecursion.h"

namespace {

TEST(QIRecursionTest, PairsAreAddedAndRemovedPerKey) {
  int part = 0, key1 = 0, key2 = 0;
  EXPECT_FALSE(_QI_RCL_contains(&part, IID_IKyDbEntity, &key1));
  _QI_RCL_add(&part, IID_IKyDbEntity, &key1);
  _QI_RCL_add(&part, IID_IKyDbEntity, &key1);
  EXPECT_TRUE(_QI_RCL_contains(&part, IID_IKyDbEntity, &key1));
  EXPECT_FALSE(_QI_RCL_contains(&part, IID_IKyDbEntity, &key2));
  EXPECT_FALSE(_QI_RCL_contains(&part, IID_IKyDbObject, &key1));
  _QI_RCL_remove(&part, IID_IKyDbEntity, &key1);
  EXPECT_TRUE(_QI_RCL_contains(&part, IID_IKyDbEntity, &key1));  // nested: one entry left
  _QI_RCL_remove(&part, IID_IKyDbEntity, &key1);
  EXPECT_FALSE(_QI_RCL_contains(&part, IID_IKyDbEntity, &key1));
  _QI_RCL_remove(&part, IID_IKyDbEntity, &key1);  // nothing to remove: no harm
}

TEST(ObjectsManagerTest, NullUntilInstalled) { EXPECT_EQ(gpKyObjManager, nullptr); }

}  // namespace
