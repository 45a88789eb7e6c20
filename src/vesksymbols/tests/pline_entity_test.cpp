// The polyline-based symbol base: grips, geometry, its stored block and the tie to a source object.
#include "vesk_fixture.h"

#include "kytyp/IKyrStream.h"
#include "kytyp/KyGeometryParam.h"
#include "polyline/KyPolylineBasedEntity.h"

namespace {

class PlineEntityTest : public VeskTest {
 protected:
  CKyPolylineBasedEntity* symbol(const kyrPline3d& path) {
    IKyObject* o = make(CLSID_KyPolylineBasedEntity);
    auto* s = dynamic_cast<CKyPolylineBasedEntity*>(face<IKyPolylineBasedEntity>(o, IID_IKyPolylineBasedEntity));
    if (s) s->polyline() = path;
    return s;
  }
  static kyrPline3d path(std::initializer_list<KyGePoint3d> points, bool closed = false) {
    kyrPline3d p;
    for (const KyGePoint3d& v : points) p.addVertex(v);
    p.setClosed(closed);
    return p;
  }
  static int addVertexGrips(const KyGripDataArray& grips) {
    int n = 0;
    for (KyGripData* g : grips) n += (g->m_id & kKyAddVertexGrip) ? 1 : 0;
    return n;
  }
};

TEST_F(PlineEntityTest, VertexAndAddVertexGrips) {
  struct Case {
    kyrPline3d path;
    int vertices, adds;
  };
  kyrPline3d arc;
  arc.addVertex({0, 0, 0}, 1.0);
  arc.addVertex({10, 0, 0});
  const Case cases[] = {{path({{0, 0, 0}, {10, 0, 0}}), 2, 1},
                        {arc, 2, 0},
                        {path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true), 3, 3}};
  for (const Case& c : cases) {
    CKyPolylineBasedEntity* s = symbol(c.path);
    KyGripDataArray grips;
    s->getGrips(grips, 1, 1, KyGeVector3d::kZAxis, 0);
    EXPECT_EQ(grips.GetSize(), c.vertices + c.adds);
    EXPECT_EQ(addVertexGrips(grips), c.adds);
    kyrDeleteGrips(grips);
  }
}

TEST_F(PlineEntityTest, DraggingAnAddVertexGripInsertsAVertex) {
  CKyPolylineBasedEntity* s = symbol(path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
  KyGripDataArray grips;
  s->getGrips(grips, 1, 1, KyGeVector3d::kZAxis, 0);
  KyGripDataArray add;
  for (KyGripData* g : grips)
    if (g->m_id == kKyAddVertexGrip) add.Add(g);
  ASSERT_EQ(add.GetSize(), 1);
  EXPECT_EQ(std::wstring(add[0]->m_sTooltip.c_str()), L"Add vertex");
  ASSERT_EQ(s->moveGrips(add, KyGeVector3d(5, 0, 0), 0), S_OK);
  const kyrPline3d& p = s->polyline();
  ASSERT_EQ(p.numVerts(), 4);
  EXPECT_NEAR_POINT(p.getPointAt(1), KyGePoint3d(10, 0, 0));
  EXPECT_NEAR_POINT(p.getPointAt(0), KyGePoint3d(0, 0, 0));
  EXPECT_NEAR_POINT(p.getPointAt(2), KyGePoint3d(10, 0, 0));
  kyrDeleteGrips(grips);
}

TEST_F(PlineEntityTest, GeometryFromEntries) {
  CKyPolylineBasedEntity* s = symbol(kyrPline3d());
  ASSERT_EQ(s->setGeometry(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(1, 1, 0), KyGePoint3d(4, 5, 0)))), S_OK);
  EXPECT_EQ(s->polyline().numVerts(), 2);
  const double pi = 3.14159265358979323846;
  ASSERT_EQ(s->setGeometry(KyrEntityGeometry(KyGeCircArc3d(KyGePoint3d(), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2, 0, pi))), S_OK);
  EXPECT_NEAR(s->polyline().getBulgeAt(0), 1.0, 1e-12);
  EXPECT_EQ(s->setGeometry(KyrEntityGeometry(KyGePoint3d(1, 1, 0))), E_NOTIMPL);
  EXPECT_EQ(s->polyline().numVerts(), 2) << "an unsupported kind leaves the path";
  KyGeometryParam param;
  EXPECT_EQ(s->getGeometryParamAtPoint(param, KyGePoint3d(50, 50, 0)), E_NOTIMPL);
  ASSERT_EQ(s->getGeometryParamAtPoint(param, KyGePoint3d(0, 2, 0)), S_OK);
  EXPECT_EQ(param.m_kind, 1);
  KyGePoint3d at;
  ASSERT_EQ(s->getPointAtGeometryParam(at, param), S_OK);
  EXPECT_NEAR_POINT(at, KyGePoint3d(0, 2, 0));
}

TEST_F(PlineEntityTest, StoredBlockVersions) {
  CKyPolylineBasedEntity* s = symbol(path({{0, 0, 0}, {3, 0, 0}}));
  // Version 1.1 has no base object.
  MObjPtr<IKyrStream> old(kyrCreateStream(), false);
  old->putVersion(1, 1);
  old->putGE(KyrEntityGeometry(path({{5, 5, 0}, {6, 6, 0}})));
  old->writeVersionBlockEnd();
  old->seekStart();
  ASSERT_EQ(s->onRead(old), S_OK);
  EXPECT_NEAR_POINT(s->polyline().getPointAt(0), KyGePoint3d(5, 5, 0));
  EXPECT_TRUE(s->baseObject().IsNull());
  MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
  newer->putVersion(2, 0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  EXPECT_EQ(s->onRead(newer), KYR_E_NEWER_VERSION);
}

TEST_F(PlineEntityTest, FollowsItsCircleAndPolylineAlsoAfterReopening) {
  IKyObject* c = circle({10, 10, 0}, 3);
  IKyObject* source = polyline({{0, 0, 0}, {5, 0, 0}});
  CKyPolylineBasedEntity* s = symbol(kyrPline3d());
  ASSERT_EQ(s->setBaseObject(c->ID()), S_OK);
  as<IKyCircle>(c, IID_IKyCircle)->SetRadius(2);
  gpKyObjManager->updateAll();
  const kyrPline3d& p = s->polyline();
  ASSERT_EQ(p.numVerts(), 2);
  EXPECT_TRUE(p.isClosed());
  EXPECT_NEAR_POINT(p.getPointAt(0), KyGePoint3d(12, 10, 0));
  EXPECT_NEAR_POINT(p.getPointAt(1), KyGePoint3d(8, 10, 0));
  EXPECT_DOUBLE_EQ(p.getBulgeAt(0), 1.0);
  EXPECT_DOUBLE_EQ(p.getBulgeAt(1), 1.0);
  // Another object's change, or another kind of change, leaves the path.
  s->onReactor(source, 1);
  s->onReactor(c, 2);
  EXPECT_EQ(s->polyline().numVerts(), 2);

  s->setBaseObject(source->ID());
  const kyrWorkID symbolId = s->ID(), sourceId = source->ID();
  saveAndReopen();
  MObjPtr<IKyObject> reopenedSource(gpKyObjManager->getObject(sourceId), false);
  MObjPtr<IKyObject> reopened(gpKyObjManager->getObject(symbolId), false);
  ASSERT_TRUE(reopenedSource && reopened);
  kyrPline3d moved;
  moved.addVertex({0, 0, 0});
  moved.addVertex({5, 0, 0});
  moved.addVertex({5, 7, 0});
  as<IKyPolyline>(reopenedSource.p, IID_IKyPolyline)->set(moved);
  gpKyObjManager->updateAll();
  auto* followed = dynamic_cast<CKyPolylineBasedEntity*>(face<IKyPolylineBasedEntity>(reopened.p, IID_IKyPolylineBasedEntity));
  ASSERT_TRUE(followed);
  EXPECT_EQ(followed->polyline().numVerts(), 3);
  EXPECT_TRUE(followed->baseObject() == sourceId);
}

}  // namespace
