// The bar's links: following another entity's outline, an outline handed over, snapped knots.
#include <gtest/gtest.h>

#include "kyrnctl/IKyPlainEntities.h"
#include "rod_bar_fixture.h"

namespace {

class RodLinksTest : public rodtest::BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    kyrRegisterPlainEntities(gpKyObjManager);
  }
  template <class I>
  I* add(REFIID cls) {
    m_keep.emplace_back(gpKyObjManager->createObject(cls, 0), false);
    EXPECT_GE(gpKyObjManager->addToDocument(m_keep.back(), m_doc), 0);
    void* face = nullptr;
    EXPECT_EQ(m_keep.back()->QueryInterface(cls, &face), S_OK);
    m_keep.back()->Release();  // the document and the list keep it
    return static_cast<I*>(face);
  }
};

TEST_F(RodLinksTest, AFollowingBarTakesItsSourcesOutlineAndIsFreedWhenItGoes) {
  IKyPolyline* source = add<IKyPolyline>(IID_IKyPolyline);
  kyrPline3d outline;
  for (const KyGePoint3d& p : {KyGePoint3d(0, 0, 0), KyGePoint3d(500, 0, 0), KyGePoint3d(500, 300, 0)}) outline.addVertex(p);
  source->set(outline);
  const kyrWorkID sourceId = m_keep.back()->ID();
  VeskRod* rod = placedBar(12, {0, 100, 0}, {100, 100, 0});
  EXPECT_EQ(rod->SetAxisSource(sourceId), S_OK);
  EXPECT_EQ(rod->getKnotsCount(), 3);
  EXPECT_EQ(rod->SetAxisSource(sourceId), S_OK);  // the same source: nothing happens
  EXPECT_EQ(rod->SetAxisSource(object(rod)->ID()), S_OK);  // a bar has an outline as well

  EXPECT_EQ(rod->SetAxisSource(sourceId), S_OK);
  // The source changes: the bar follows it.
  outline.setPointAt(2, KyGePoint3d(500, 600, 0));
  source->set(outline);
  gpKyObjManager->updateAll();
  EXPECT_NEAR(rod->getKnot(2).y, 600, 1e-9);
  // The source goes: the bar stays with its last shape, free.
  ASSERT_EQ(gpKyObjManager->eraseObject(sourceId), S_OK);
  gpKyObjManager->updateAll();
  EXPECT_TRUE(rod->GetAxisSource().IsNull());
  EXPECT_EQ(rod->getKnotsCount(), 3);
  EXPECT_NEAR(rod->getKnot(2).y, 600, 1e-9);

  // No entity behind the id: refused, the link unchanged.
  EXPECT_EQ(rod->SetAxisSource(kyrWorkID(KYR_GUID("ABCDEF00-0000-0000-0000-000000000009"))), DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(rod->GetAxisSource().IsNull());
}

TEST_F(RodLinksTest, AnOutlineOfOneVertexEmptiesTheBar) {
  VeskRod* rod = placedBar(12, {0, 0, 0}, {100, 0, 0});
  kyrPline3d two;
  two.addVertex(KyGePoint3d(0, 50, 0));
  two.addVertex(KyGePoint3d(300, 50, 0));
  EXPECT_EQ(rod->SetOutlineGeometry(KyrEntityGeometry(two), nullptr), S_OK);
  EXPECT_NEAR(rod->getKnot(1).x, 300, 1e-9);
  kyrPline3d one;
  one.addVertex(KyGePoint3d(0, 0, 0));
  EXPECT_EQ(rod->SetOutlineGeometry(KyrEntityGeometry(one), nullptr), S_OK);
  EXPECT_EQ(rod->getKnotsCount(), 0);
  EXPECT_EQ(rod->SetOutlineGeometry(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0))), nullptr),
            DISP_E_TYPEMISMATCH);
}

TEST_F(RodLinksTest, AKnotSnappedToAnArcGoesToItsCentreWithThePulleyConstruction) {
  IKyArc* arc = add<IKyArc>(IID_IKyArc);
  arc->set(KyGeCircArc3d(KyGePoint3d(200, 200, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 40, 0, 3.0));
  const kyrWorkID arcId = m_keep.back()->ID();
  MObjPtr<IKyObject> arcObject(gpKyObjManager->getObject(arcId), false);
  VeskRod* clamp = bar(12, CLSID_ReinforcementClamp);
  clamp->addKnot(KyGePoint3d(1000, 500, 0));
  EXPECT_GE(gpKyObjManager->addToDocument(m_keep.back(), m_doc), 0);
  MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> host(arcObject.p);
  ASSERT_TRUE(host);
  ASSERT_EQ(host->getParamAtPoint(clamp->GetKnotSnap(1), KyGePoint3d(240, 200, 0)), S_OK);
  gpKyObjManager->updateAll();
  ASSERT_EQ(clamp->onReactor(arcObject, 1), S_OK);
  EXPECT_NEAR(clamp->getKnot(1).x, 200, 1e-6);
  EXPECT_NEAR(clamp->getKnot(1).y, 200, 1e-6);
  EXPECT_GE(clamp->getKnotRadius(1), 40 - 1e-9);
}

}  // namespace
