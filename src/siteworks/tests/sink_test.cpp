// The placement sink base: the UCS it follows, the explosion of nearby objects and the contour
// found around a point without the edited object.
#include <gtest/gtest.h>

#include <cmath>

#include "kyrnctl/IKyPlainEntities.h"
#include "placement/CKyUCSSink.h"
#include "polyline/KyPlineHelpers.h"
#include "testsupport/KyDocumentTest.h"

namespace {
using KyGe::kPi;

class SinkTest : public KyDocumentTest {
 protected:
  kyrWorkID line(const KyGePoint3d& a, const KyGePoint3d& b) {
    IKyObject* object = make(IID_IKyLine);
    face<IKyLine>(object, IID_IKyLine)->set(a, b);
    return face<IKyEntity>(object, IID_IKyEntity)->ID();
  }
  std::vector<kyrWorkID> square() {
    const KyGePoint3d p[4] = {KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0), KyGePoint3d(10, 10, 0), KyGePoint3d(0, 10, 0)};
    std::vector<kyrWorkID> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(line(p[i], p[(i + 1) % 4]));
    return ids;
  }
  void setUcsRotation(double angle) {
    KyGeMatrix3d m;
    m.setToRotation(angle, KyGeVector3d::kZAxis, KyGePoint3d(5, 6, 0));
    m_doc->setUcsMatrix(m);
  }
};

TEST_F(SinkTest, WorldAxesUntilTheUcsIsRead) {
  CKyUCSSink sink;
  EXPECT_FALSE(sink.m_bUcsValid);
  EXPECT_TRUE(sink.m_ucsXAxis.isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_TRUE(sink.m_ucsYAxis.isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_EQ(sink.m_ucsAngle, 0.0);
  EXPECT_EQ(sink.m_tol.equalPoint(), 0.0001);
}

TEST_F(SinkTest, RotatedUcsGivesItsAxesAndAngle) {
  struct Case {
    double rotation, angle;
    KyGeVector3d x, y;
  };
  const Case cases[] = {{kPi / 2, kPi / 2, KyGeVector3d(0, 1, 0), KyGeVector3d(-1, 0, 0)},
                        {-kPi / 2, 3 * kPi / 2, KyGeVector3d(0, -1, 0), KyGeVector3d(1, 0, 0)}};
  for (const Case& c : cases) {
    setUcsRotation(c.rotation);
    CKyUCSSink sink;
    ASSERT_TRUE(sink.UpdateUCS());
    EXPECT_TRUE(sink.m_bUcsValid);
    EXPECT_TRUE(sink.m_ucsXAxis.isEqualTo(c.x)) << c.rotation;
    EXPECT_TRUE(sink.m_ucsYAxis.isEqualTo(c.y)) << c.rotation;
    EXPECT_NEAR(sink.m_ucsAngle, c.angle, 1e-9);
  }
  // Without a drawing the last UCS stays in use.
  CKyUCSSink sink;
  sink.UpdateUCS();
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  EXPECT_FALSE(sink.UpdateUCS());
  EXPECT_FALSE(sink.m_bUcsValid);
  EXPECT_TRUE(sink.m_ucsXAxis.isEqualTo(KyGeVector3d(0, -1, 0)));
}

TEST_F(SinkTest, ExplodesInReverseOrderAndSkipsTheExcludedObject) {
  const kyrWorkID a = line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  const kyrWorkID b = line(KyGePoint3d(0, 5, 0), KyGePoint3d(1, 5, 0));
  CKyUCSSink sink;
  kyrWorkIDArray ids, used;
  KyrGeomEntArray geometry;
  EXPECT_EQ(sink.ExplodeObjects(ids, geometry, &used), S_OK);
  EXPECT_EQ(geometry.GetSize(), 0);
  ids.Add(a);
  ids.Add(b);
  ids.Add(kyrWorkID(KYR_GUID("12345678-0000-0000-0000-000000000000")));  // nothing there: passed over
  EXPECT_EQ(sink.ExplodeObjects(ids, geometry, &used), S_OK);
  ASSERT_EQ(geometry.GetSize(), 2);
  EXPECT_DOUBLE_EQ(geometry[0].line()->startPoint().y, 5.0);
  EXPECT_DOUBLE_EQ(geometry[1].line()->startPoint().y, 0.0);
  ASSERT_EQ(used.GetSize(), 2);
  EXPECT_EQ(used[0], b);
  sink.m_excludeId = kyrWorkID(b.m_guid, 7);  // only the GUID counts
  geometry.RemoveAll();
  sink.ExplodeObjects(ids, geometry, nullptr);
  ASSERT_EQ(geometry.GetSize(), 1);
  EXPECT_DOUBLE_EQ(geometry[0].line()->startPoint().y, 0.0);
}

TEST_F(SinkTest, ContourAtAPointLeavesOutTheEditedObjectOnlyForAValidId) {
  const std::vector<kyrWorkID> sides = square();
  kyrPline3dArray contours;
  CKyUCSSink sink;
  ASSERT_EQ(CKyUCSSink::DetectContourAtPoint(&sink, KyGePoint3d(5, 5, 0), contours), S_OK);
  EXPECT_EQ(contours.GetSize(), 1);
  for (const wchar_t* value : {L"", L"not a guid"}) {
    sink.SetOption(L"excludeID", value);
    EXPECT_EQ(CKyUCSSink::DetectContourAtPoint(&sink, KyGePoint3d(5, 5, 0), contours), S_OK) << value;
    EXPECT_TRUE(sink.m_excludeId.m_guid == GUID_NULL);
  }
  sink.SetOption(L"excludeID", GuidToString(sides[1].m_guid).c_str());
  EXPECT_EQ(CKyUCSSink::DetectContourAtPoint(&sink, KyGePoint3d(5, 5, 0), contours), E_FAIL);
  EXPECT_EQ(sink.m_excludeId, kyrWorkID(sides[1].m_guid, -1));
  EXPECT_EQ(contours.GetSize(), 0);
}

TEST_F(SinkTest, UcsRectangleAndItsMinimumSide) {
  CKyUCSSink sink;
  kyrPline3d out;
  ASSERT_TRUE(MakeUcsRectangle(sink, KyGePoint3d(0, 0, 0), KyGePoint3d(4, 3, 0), 1.0, out));
  ASSERT_EQ(out.numVerts(), 4);
  EXPECT_TRUE(out.isClosed());
  EXPECT_TRUE(out.getPointAt(1).isEqualTo(KyGePoint3d(4, 0, 0)));
  EXPECT_TRUE(out.getPointAt(2).isEqualTo(KyGePoint3d(4, 3, 0)));
  EXPECT_TRUE(out.getPointAt(3).isEqualTo(KyGePoint3d(0, 3, 0)));
  // Too close along an axis: the square of side s at p1, not a thin rectangle.
  ASSERT_TRUE(MakeUcsRectangle(sink, KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0.5, 0), 1.0, out));
  EXPECT_TRUE(out.getPointAt(2).isEqualTo(KyGePoint3d(1, 1, 0)));
  EXPECT_FALSE(MakeUcsRectangle(sink, KyGePoint3d(0, 0, 0), KyGePoint3d(4, 3, 0), 0.0005, out));
  // Along a UCS turned by 90 degrees.
  setUcsRotation(kPi / 2);
  sink.UpdateUCS();
  ASSERT_TRUE(MakeUcsRectangle(sink, KyGePoint3d(0, 0, 0), KyGePoint3d(-3, 4, 0), 1.0, out));
  EXPECT_TRUE(out.getPointAt(1).isEqualTo(KyGePoint3d(0, 4, 0)));
}
}  // namespace
