// Knots snapped to another object's geometry keep their snap only while it still agrees with them.
#include <cmath>

#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "rod_fixture.h"

namespace {
using namespace rodtest;

inline constexpr IID IID_SnapCircle = KYR_GUID("7E57A001-0000-4000-8000-00000000C1C1");

// A circle that answers a point at a geometry parameter (its first value an angle).
class SnapCircle : public IKyEntity {
 public:
  const IID& getClassID() override { return IID_SnapCircle; }
  HRESULT onWrite(IKyrStream*) override { return S_OK; }
  HRESULT onRead(IKyrStream*) override { return S_OK; }
  HRESULT getPointAtGeometryParam(KyGePoint3d& point, const KyGeometryParam& prm) override {
    point = m_centre + KyGeVector3d(std::cos(prm.m_param1), std::sin(prm.m_param1), 0) * m_radius;
    return S_OK;
  }
  HRESULT getCurveGeometry(KyrEntityGeometry& geometry) override {
    geometry = KyGeCircArc3d(m_centre, KyGeVector3d::kZAxis, m_radius);
    return S_OK;
  }
  KyGePoint3d m_centre{100, 0, 0};
  double m_radius = 20.0;
};

class RodSnapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kyrStartObjectManagers(), S_OK);
    ASSERT_EQ(gpKyDocManager->createDocument(&m_doc, nullptr, true), S_OK);
    ASSERT_EQ(gpKyObjManager->registerClass(IID_SnapCircle, CreateAnything<SnapCircle>, L"Snap circle"), S_OK);
    m_circle.Attach(gpKyObjManager->createObject(IID_SnapCircle, 0));
    ASSERT_TRUE(m_circle);
    ASSERT_EQ(gpKyObjManager->addToDocument(m_circle, nullptr), S_OK);
    m_snap.m_id = m_circle->ID();
    m_snap.m_param1 = 0.0;  // the circle's point (120, 0)
  }
  void TearDown() override {
    m_circle.Release();
    if (m_doc) m_doc->Release();
    kyrStopObjectManagers();
  }
  // A bar whose middle knot is snapped to the circle.
  void snappedBar(Rod& rod, int method) {
    build(rod, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    rod.setAxisMethod(method);
    ASSERT_EQ(rod.setKnotSnap(1, m_snap), S_OK);
  }
  IKyDocument* m_doc = nullptr;
  MObjPtr<IKyObject> m_circle;
  KyGeometryParam m_snap;
};

TEST_F(RodSnapTest, OffsetBarsKeepTheSnapWhenTheKnotGoesToTheSnappedPoint) {
  Rod rod;
  snappedBar(rod, 1);
  ASSERT_EQ(rod.setKnot(1, {120, 0, 0}), S_OK);
  EXPECT_FALSE(rod.getKnotData(1)->m_snap.isNull());
  ASSERT_EQ(rod.setKnot(1, {130, 0, 0}), S_OK);
  EXPECT_TRUE(rod.getKnotData(1)->m_snap.isNull());
  EXPECT_POINT_NEAR(rod.axisCache().pline()->getPointAt(0), 0, 0, 1e-9);  // the axis is rebuilt
}

TEST_F(RodSnapTest, PulleyBarsKeepTheSnapAtTheCentreAndForTheCirclesRadius) {
  Rod rod;
  snappedBar(rod, 0);
  ASSERT_EQ(rod.setKnot(1, {100, 0.5, 0}), S_OK);  // away from the centre
  EXPECT_TRUE(rod.getKnotData(1)->m_snap.isNull());

  rod.setKnotSnap(1, m_snap);
  ASSERT_EQ(rod.setKnot(1, {100, 0, 0}), S_OK);  // back to the centre
  EXPECT_FALSE(rod.getKnotData(1)->m_snap.isNull());
  ASSERT_EQ(rod.setKnotRadius(1, 20.0), S_OK);
  EXPECT_FALSE(rod.getKnotData(1)->m_snap.isNull());
  ASSERT_EQ(rod.setKnotRadius(1, 25.0), S_OK);
  EXPECT_TRUE(rod.getKnotData(1)->m_snap.isNull());
}

TEST_F(RodSnapTest, AnUnreachableObjectLeavesTheSnap) {
  Rod rod;
  snappedBar(rod, 1);
  KyGeometryParam lost = m_snap;
  lost.m_id.m_guid.Data1 ^= 0x5A5A5A5Au;
  rod.setKnotSnap(1, lost);
  ASSERT_EQ(rod.setKnot(1, {130, 0, 0}), S_OK);
  EXPECT_TRUE(rod.getKnotData(1)->m_snap == lost);
}

}  // namespace
