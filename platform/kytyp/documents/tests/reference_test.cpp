// References to points on other objects: the objects' own references resolve the same way through
// the parameter and through the object, and reactors registered on a target hear of its changes.
#include <gtest/gtest.h>

#include "kytyp/KyGeometryParam.h"
#include "test_thing.h"

namespace {

inline constexpr IID IID_TestTwoParts = KYR_GUID("7A3C0F7A-0000-4000-8000-000000000010");

// Draws a circle and then a polyline, so that which entry a reference names matters.
class TestTwoParts : public TestThing {
 public:
  const IID& getClassID() override { return IID_TestTwoParts; }
  HRESULT onDraw(IKyGeometryBuilder* b) override {
    const KyGePoint3d corner[3] = {KyGePoint3d(10, 0, 0), KyGePoint3d(20, 0, 0), KyGePoint3d(20, 10, 0)};
    return b->addCircle(m_at, 1.0) && b->addPolyline(corner, nullptr, 3) ? S_OK : E_FAIL;
  }
};

class ReferenceTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    gpKyObjManager->registerClass(IID_TestTwoParts, CreateAnything<TestTwoParts>, L"Two parts", -1, L"TestTwoParts", 0, &m_module);
  }
};

TEST_F(ReferenceTest, ObjectReferenceResolvesThroughTheParameterToo) {
  TestThing* target = add(1, KyGePoint3d(0, 0, 0), IID_TestTwoParts);
  ASSERT_TRUE(target);
  IKyDbEntity* e = dbEntityOf(target);
  KyGeometryParam param;
  // Nearest to the polyline's second segment, a parameter past its first vertex.
  ASSERT_EQ(e->getGeometryParamAtPoint(param, KyGePoint3d(22, 4, 0)), S_OK);
  EXPECT_EQ(param.m_kind, 1);
  const KyGePoint3d expected(20, 4, 0);
  KyGePoint3d viaObject, viaParam, viaHint;
  ASSERT_EQ(e->getPointAtGeometryParam(viaObject, param), S_OK);
  ASSERT_EQ(param.getPoint(viaParam), S_OK);
  kyrGeomEntArray drawn;
  ASSERT_EQ(e->getGeometry(drawn), S_OK);
  ASSERT_EQ(param.getPoint(viaHint, &drawn[1]), S_OK);
  EXPECT_TRUE(viaObject.isEqualTo(expected));
  EXPECT_TRUE(viaParam.isEqualTo(expected));
  EXPECT_TRUE(viaHint.isEqualTo(expected));
  // An entry the object does not draw is refused both ways.
  param.m_complexId.m_subent.m_index = 5;
  EXPECT_EQ(e->getPointAtGeometryParam(viaObject, param), E_INVALIDARG);
  EXPECT_EQ(param.getPoint(viaParam), E_FAIL);
}

TEST_F(ReferenceTest, ReactorsHearOfChangesAndErasureOnce) {
  TestThing* target = add(1);
  TestThing* follower = add(2);
  TestThing* both = add(3);
  TestThing* dropped = add(4);
  KyGeometryParam param;
  ASSERT_EQ(dbEntityOf(target)->getGeometryParamAtPoint(param, KyGePoint3d(2, 0, 0)), S_OK);
  ASSERT_TRUE(param.addReactor(follower->ID(), false));
  ASSERT_TRUE(param.addReactor(both->ID(), true));
  ASSERT_TRUE(param.addReactor(dropped->ID(), false));
  ASSERT_EQ(dbOf(target)->addDependent(both->ID()), S_OK);
  ASSERT_TRUE(param.removeReactor(dropped->ID(), false));
  EXPECT_EQ(gpKyObjManager->updateAll(), S_OK);
  target->setValue(5);
  EXPECT_EQ(gpKyObjManager->updateAll(), S_OK);
  target->getDbObject()->erase();
  EXPECT_EQ(gpKyObjManager->updateAll(), S_OK);
  EXPECT_EQ(follower->m_reactions, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(both->m_reactions, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(dropped->m_reactions.empty());
  param.removeReactor(follower->ID(), false);
  param.removeReactor(both->ID(), true);
}

}  // namespace
