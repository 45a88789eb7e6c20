// The linear dimension of the road tools: made in the owner's drawing at its scale, bound to the
// owner only when both points lie on its geometry.
#include <gtest/gtest.h>

#include "kyrnctl/IKyDimensions.h"
#include "roadtools/RoadDimension.h"
#include "testsupport/KyDocumentTest.h"

namespace {
struct RoadDimensionTest : KyDocumentTest {
  IKyDbEntity* line() {
    IKyObject* object = make(IID_IKyLine);
    auto* l = face<IKyLine>(object, IID_IKyLine);
    EXPECT_TRUE(l);
    if (l) l->set(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0));
    return face<IKyDbEntity>(object, IID_IKyDbEntity);
  }
  int32_t references(const kyrWorkID& id) {
    MObjPtr<IKyObject> dim(gpKyObjManager->getObject(id), false);
    auto* data = dim ? face<IKyDimensionData>(dim.p, IID_IKyDimensionData) : nullptr;
    KyrArray<KyGeometryParam> refs;
    if (!data || FAILED(data->getReferences(refs))) return -1;
    return refs.GetSize();
  }
};
}  // namespace

TEST_F(RoadDimensionTest, WithoutOwnerNothingIsMade) {
  kyrWorkID id;
  id.m_guid.Data1 = 5;
  EXPECT_EQ(CreateLinearDimension(nullptr, KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0), KyGeVector3d(0, 1, 0), true, id),
            E_INVALIDARG);
  EXPECT_TRUE(id.IsNull());
}

TEST_F(RoadDimensionTest, BoundOnlyWhenBothPointsLieOnTheOwner) {
  IKyDbEntity* owner = line();
  ASSERT_TRUE(owner);
  kyrWorkID both, one;
  ASSERT_EQ(CreateLinearDimension(owner, KyGePoint3d(0, 0, 0), KyGePoint3d(100, 0, 0), KyGeVector3d(0, 10, 0), true, both),
            S_OK);
  ASSERT_FALSE(both.IsNull());
  EXPECT_EQ(references(both), 2);
  ASSERT_EQ(CreateLinearDimension(owner, KyGePoint3d(0, 0, 0), KyGePoint3d(50, 30, 0), KyGeVector3d(0, 10, 0), true, one),
            S_OK);
  EXPECT_EQ(references(one), 0);

  MObjPtr<IKyObject> dim(gpKyObjManager->getObject(both), false);
  auto* linear = face<IKyLinearDimension>(dim.p, IID_IKyLinearDimension);
  ASSERT_TRUE(linear);
  EXPECT_TRUE(linear->getDimLinePoint().isEqualTo(KyGePoint3d(50, 10, 0)));
  EXPECT_EQ(linear->getMode(), 4);
}
