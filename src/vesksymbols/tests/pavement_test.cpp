// The block filler along a road and over a court with a hole.
#include "vesk_fixture.h"

#include <cmath>
#include <filesystem>

#include "kytyp/IKyAreaEvaluator.h"
#include "services/KyPavementMaker.h"
#include "testsupport/KyDrawingRoundTrip.h"
#include "vesksymbols/IKyPavementMaker.h"

namespace {

class PavementTest : public VeskTest {
 protected:
  void SetUp() override {
    VeskTest::SetUp();
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyPavementMaker, 0), false);
    void* part = nullptr;
    ASSERT_TRUE(o && SUCCEEDED(o->QueryInterface(IID_IKyPavementMaker, &part)));
    maker = MObjPtr<IKyPavementMaker>(static_cast<IKyPavementMaker*>(part), false);
  }
  // A plate of w by h with its corner at p.
  IKyObject* plate(const KyGePoint3d& p, double w, double h) {
    return polyline({p, p + KyGeVector3d(w, 0, 0), p + KyGeVector3d(w, h, 0), p + KyGeVector3d(0, h, 0)}, true);
  }
  MObjPtr<IKyAreaEvaluator> courtWithHole() {
    MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyAreaEvaluator, 0), false);
    void* part = nullptr;
    if (!o || FAILED(o->QueryInterface(IID_IKyAreaEvaluator, &part))) return MObjPtr<IKyAreaEvaluator>();
    MObjPtr<IKyAreaEvaluator> area(static_cast<IKyAreaEvaluator*>(part), false);
    const KyGePoint3d outer[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const KyGePoint3d hole[] = {{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}};
    area->unite(kyrPline3d(outer, 4, KyGeVector3d::kZAxis, true));
    area->subtract(kyrPline3d(hole, 4, KyGeVector3d::kZAxis, true));
    return area;
  }
  kyrWorkIDArray created() {
    kyrWorkIDArray ids;
    maker->commit(&ids);
    return ids;
  }
  // The box of a copy's outline.
  KyGePoint3d cornerOf(const kyrWorkID& id) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    const kyrPline3d p = pathOf(o.p);
    KyGePoint3d lo = p.getPointAt(0);
    for (int i = 1; i < p.numVerts(); ++i) {
      lo.x = std::min(lo.x, p.getPointAt(i).x);
      lo.y = std::min(lo.y, p.getPointAt(i).y);
    }
    return lo;
  }

  MObjPtr<IKyPavementMaker> maker;
};

TEST_F(PavementTest, GapsAndSamplesAreChecked) {
  EXPECT_EQ(maker->setGaps(-1, 5), DISP_E_OVERFLOW);
  EXPECT_EQ(maker->setGaps(1, NAN), DISP_E_OVERFLOW);
  KyGeLineSeg3d axis(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
  EXPECT_EQ(maker->fillRoad(&axis, 0), E_FAIL) << "no sample yet";
  EXPECT_EQ(maker->fillRoad(nullptr, 0), E_INVALIDARG);
  EXPECT_EQ(maker->fillCourt(nullptr, KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1), E_INVALIDARG);
  kyrWorkIDArray flat;
  flat.Add(line({0, 0, 0}, {2, 0, 0})->ID());
  maker->setUnit(flat);
  EXPECT_EQ(maker->fillRoad(&axis, 0), E_FAIL) << "a block of height 0 is too narrow";
}

TEST_F(PavementTest, ARoadShorterThanTheMinimumLaysNothing) {
  kyrWorkIDArray sample;
  sample.Add(plate({100, 100, 0}, 1, 0.5)->ID());
  maker->setUnit(sample);
  KyGeLineSeg3d axis(KyGePoint3d(0, 0, 0), KyGePoint3d(3.5, 0, 0));
  EXPECT_EQ(maker->fillRoad(&axis, 4), S_FALSE);
  EXPECT_EQ(created().GetSize(), 0);
  // With a minimum of half a block a last piece over half a step gets its block, one under it not.
  const KyGeLineSeg3d longer(KyGePoint3d(0, 0, 0), KyGePoint3d(3.6, 0, 0)), shorter(KyGePoint3d(0, 0, 0), KyGePoint3d(3.4, 0, 0));
  EXPECT_EQ(maker->fillRoad(&longer, 0.5), S_OK);
  EXPECT_EQ(created().GetSize(), 4);
  maker->setUnit(sample);
  EXPECT_EQ(maker->fillRoad(&shorter, 0.5), S_OK);
  EXPECT_EQ(created().GetSize(), 3);
}

TEST_F(PavementTest, ACurvedRoadGetsOneRowBetweenItsBorders) {
  kyrWorkIDArray sample;
  sample.Add(plate({100, 100, 0}, 1, 0.5)->ID());
  maker->setUnit(sample);
  const double pi = 3.14159265358979323846;
  KyGeCircArc3d axis(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 20, 0, pi / 2);
  ASSERT_EQ(maker->fillRoad(&axis, 0.5), S_OK);
  const kyrWorkIDArray ids = created();
  EXPECT_GE(ids.GetSize(), 29);
  EXPECT_LE(ids.GetSize(), 33);
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    const kyrPline3d p = pathOf(o.p);
    for (int i = 0; i < p.numVerts(); ++i) {
      const double r = p.getPointAt(i).distanceTo(KyGePoint3d::kOrigin);
      EXPECT_GT(r, 19.7);
      EXPECT_LT(r, 20.3);
    }
  }
}

TEST_F(PavementTest, CourtWithAHoleAtTwoFactorsLeavesTheSamplesAlone) {
  IKyObject* sample = plate({50, 50, 0}, 1, 1);
  const kyrPline3d before = pathOf(sample);
  kyrWorkIDArray samples;
  samples.Add(sample->ID());
  MObjPtr<IKyAreaEvaluator> area = courtWithHole();
  ASSERT_TRUE(area);
  maker->setUnit(samples);
  ASSERT_EQ(maker->fillCourt(area, KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0.5), S_OK);
  EXPECT_EQ(created().GetSize(), 84) << "every block but the sixteen in the hole";
  maker->setUnit(samples);
  ASSERT_EQ(maker->fillCourt(area, KyGePoint3d(0, 0, 0), KyGeVector3d(1, 1, 0), KyGeVector3d(-1, 1, 0), 1.0), S_OK);
  EXPECT_GT(created().GetSize(), 0);
  EXPECT_TRUE(pathOf(sample).isEqualTo(before)) << "the sample stays where it was";
  maker->setUnit(samples);
  ASSERT_EQ(maker->fillCourt(area, KyGePoint3d(0, 0, 0), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 1.0), S_OK);
  const kyrWorkIDArray all = created();
  EXPECT_EQ(all.GetSize(), 100) << "the hole compares with the same factor";
  for (const kyrWorkID& id : all) {
    const KyGePoint3d c = cornerOf(id);
    EXPECT_NEAR(c.x, std::round(c.x), 1e-9);
    EXPECT_GE(c.x, -1e-9);
    EXPECT_LE(c.x, 9 + 1e-9);
  }
}

TEST_F(PavementTest, CommitAddsTheCopiesOnlyToAnUnlockedDocument) {
  kyrWorkIDArray samples;
  samples.Add(plate({50, 50, 0}, 1, 1)->ID());
  MObjPtr<IKyAreaEvaluator> area = courtWithHole();
  maker->setUnit(samples);
  ASSERT_EQ(maker->fillCourt(area, KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0.5), S_OK);
  const int before = m_doc->getObjectCount();
  ASSERT_EQ(maker->commit(nullptr), S_OK);
  EXPECT_EQ(m_doc->getObjectCount(), before + 84);
  for (const kyrWorkID& id : created()) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    EXPECT_TRUE(o) << "the ids name the copies in the document";
  }

  // The same drawing opened read-only is locked.
  std::string dir = ::testing::TempDir() + "kyrpaveXXXXXX";
  ASSERT_TRUE(::mkdtemp(dir.data()));
  const std::wstring file = kyrUtf8ToWide(dir + "/court.kyd");
  m_keep.clear();
  ASSERT_EQ(m_doc->save(file.c_str()), S_OK);
  m_doc->close();
  m_doc->Release();
  m_doc = nullptr;
  ASSERT_EQ(gpKyDocManager->openDocument(&m_doc, file.c_str(), true, true), S_OK);
  ASSERT_TRUE(m_doc->isLocked());
  maker->setUnit(samples);
  ASSERT_EQ(maker->fillCourt(area, KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0.5), S_OK);
  const int locked = m_doc->getObjectCount();
  EXPECT_EQ(maker->commit(nullptr), E_ACCESSDENIED);
  EXPECT_EQ(m_doc->getObjectCount(), locked);
  std::filesystem::remove_all(dir);
}

TEST_F(PavementTest, TwoFillsOfOneJobAreHandedOverTogether) {
  kyrWorkIDArray sample;
  sample.Add(plate({100, 100, 0}, 1, 0.5)->ID());
  maker->setUnit(sample);
  const KyGeLineSeg3d first(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 0, 0)), second(KyGePoint3d(0, 10, 0), KyGePoint3d(2, 10, 0));
  ASSERT_EQ(maker->fillRoad(&first, 0), S_OK);
  ASSERT_EQ(maker->fillRoad(&second, 0), S_OK);
  EXPECT_EQ(created().GetSize(), 5);
  EXPECT_EQ(created().GetSize(), 5) << "commit hands over the whole list every time";
}

TEST_F(PavementTest, FitTestAtTheBoundary) {
  MObjPtr<IKyAreaEvaluator> area = courtWithHole();
  kyrPline3dArray outlines, holes;
  area->getOuterContours(outlines);
  area->getHoleContours(holes);
  const _kyrBoundBlock halfOut(KyGePoint3d(-0.5, 1, 0), KyGePoint3d(0.5, 2, 0));
  EXPECT_EQ(KyCourtFitTest(halfOut, outlines, holes, 0.5), S_OK);
  EXPECT_EQ(KyCourtFitTest(halfOut, outlines, holes, 1.0), S_FALSE);
  const _kyrBoundBlock outside(KyGePoint3d(20, 20, 0), KyGePoint3d(21, 21, 0));
  EXPECT_EQ(KyCourtFitTest(outside, outlines, holes, 0.0), S_FALSE);
}

}  // namespace
