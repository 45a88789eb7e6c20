// The utility line: its type from the defaults, rounding, grips and stretches with their floors,
// the stream, the hatch text, and its picture in profile and plan.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/utility/CKyGNBUtilityLines.h"
#include "gnb_fixture.h"
#include "kytyp/IKyrStream.h"

namespace {

class UtilityTest : public GNBTest {
 protected:
  void SetUp() override {
    GNBTest::SetUp();
    m_gridObject = makeGrid();
    g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml");
  }
  CKyGNBUtilityLines* makeLine(double x = 20, double h = -3) {
    auto* u = dynamic_cast<CKyGNBUtilityLines*>(make(IID_IKyGNBUtilityLines));
    u->AttachToGrid(m_gridObject->ID(), 0);
    KyGePoint3d p(x, 0, h);
    u->SetPoint(p, false);
    return u;
  }
  static std::vector<KyrEntityGeometry> tagged(const kyrGeomEntArray& all, int32_t tag) {
    std::vector<KyrEntityGeometry> out;
    for (const KyrEntityGeometry& e : all) {
      int32_t t = 0;
      if (e.geometryType() == kKyrHatch && e.extendedProps().getIProperty(256, t) && t == tag) out.push_back(e);
    }
    return out;
  }
  // The extents of one loop: (width, height) and the centre.
  struct Box {
    KyGeVector3d size;
    KyGePoint3d centre;
  };
  static Box loopBox(const KyrEntityGeometry& e, int loop = 0) {
    kyrHatch h;
    h.addLoop(e.hatch()->m_loops[loop]);
    KyGePoint3d lo, hi;
    h.getBoundBlock().getMinMaxPoints(lo, hi);
    return {hi - lo, lo + (hi - lo) / 2.0};
  }
  IKyObject* m_gridObject = nullptr;
};

TEST_F(UtilityTest, TheFirstTypeComesWithTheGridAndSizesRound) {
  auto* fresh = dynamic_cast<CKyGNBUtilityLines*>(make(IID_IKyGNBUtilityLines));
  EXPECT_TRUE(fresh->Type().IsEmpty());
  fresh->AttachToGrid(m_gridObject->ID(), 0);
  EXPECT_EQ(fresh->Type(), KyrStringW(L"Water main"));
  KYRVariant v;
  fresh->getProperty(L"Name", 0, v);
  EXPECT_EQ(v.GetAsString(), KyrStringW(L"Water main ")) << "an empty label leaves one blank";

  CKyGNBUtilityLines* u = makeLine(20.00049, -3.2);
  EXPECT_EQ(u->GetPoint(false), KyGePoint3d(20.0, 0, -3.2));
  EXPECT_TRUE(u->GetPoint(true).isEqualTo(KyGePoint3d(20000, 6800, 0)));
  const struct {
    double in, stored;
  } widths[] = {{0.0004, 0.0}, {-0.0004, 0.0}, {12.3455, 12.346}};
  for (const auto& w : widths) {
    ASSERT_EQ(u->setProperty(L"Width", 0, KYRVariant(w.in)), S_OK);
    EXPECT_NEAR(u->Width(), w.stored, 1e-12) << w.in;
  }
  u->State() = 0;
  u->setProperty(L"ULType", 0, KYRVariant(L"Sewer"));
  EXPECT_EQ(u->State() & CKyGNBUtilityLines::kChanged, 0) << "a new type does not tell the traces";
  u->setProperty(L"X", 0, KYRVariant(30.0));
  EXPECT_TRUE(u->GetPoint(true).isEqualTo(KyGePoint3d(30000, 6800, 0)));
  EXPECT_EQ(u->setProperty(L"Nothing", 0, v), E_FAIL);
  EXPECT_EQ(u->getProperty(L"Nothing", 0, v), E_FAIL);

  u->setProperty(L"DrawHatch", 0, KYRVariant(false));
  ASSERT_EQ(u->getProperty(L"HatchProps", 0, v), S_OK);
  u->setProperty(L"DrawHatch", 0, KYRVariant(true));
  u->setProperty(L"HatchProps", 0, v);
  KYRVariant on;
  u->getProperty(L"DrawHatch", 0, on);
  EXPECT_FALSE(on.GetAsBool()) << "the hatch text carries the switch";
}

TEST_F(UtilityTest, GripsAndStretchesKeepSizesPositive) {
  CKyGNBUtilityLines* u = makeLine();
  auto drag = [&](INT_PTR id, const KyGeVector3d& by) {
    KyGripDataArray one;
    one.Add(new KyGripData(KyGePoint3d(), id, 0, 0.0, 0));
    u->moveGrips(one, by, 0);
  };
  drag(CKyGNBUtilityLines::kGripZone, KyGeVector3d(10, 10, 0));
  EXPECT_EQ(u->ZoneWidth(), 240.0);
  EXPECT_EQ(u->ZoneHeight(), 240.0);
  drag(CKyGNBUtilityLines::kGripZone, KyGeVector3d(500, 0, 0));
  EXPECT_EQ(u->ZoneWidth(), 1.0);
  drag(CKyGNBUtilityLines::kGripSection, KyGeVector3d(5, -5, 0));
  EXPECT_EQ(u->Width(), 110.0);
  EXPECT_EQ(u->Height(), 90.0);
  kyrIntArray index;
  index.Add(2);
  u->moveGripPointsAt(index, KyGeVector3d(10, 0, 0));
  EXPECT_EQ(u->Width(), 90.0);
  u->moveGripPointsAt(index, KyGeVector3d(1000, 0, 0));
  EXPECT_EQ(u->Width(), 1.0) << "the section stays at a positive minimum";

  // The plan grip moves the line along X only.
  const KyGePoint3d before = u->GetPoint(true);
  drag(CKyGNBUtilityLines::kGripPlan, KyGeVector3d(1000, 700, 0));
  EXPECT_TRUE(u->GetPoint(true).isEqualTo(before + KyGeVector3d(1000, 0, 0)));
  EXPECT_EQ(u->GetPoint(false).x, 21.0);
  KyGripDataArray grips;
  u->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 6);
  const INT_PTR order[] = {1, 2, 6, 4, 3, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(grips[i]->m_id, order[i]);
}

TEST_F(UtilityTest, TheStreamReadsTwoAnyMinorAndRefusesThree) {
  CKyGNBUtilityLines* u = makeLine();
  u->setProperty(L"ULLabel", 0, KYRVariant(L"DN 300"));
  u->SetForm(1);
  const std::vector<IKyObject*> objects = saveAndReopen();
  auto* back = dynamic_cast<CKyGNBUtilityLines*>(firstOf(objects, IID_IKyGNBUtilityLines));
  ASSERT_NE(back, nullptr);
  KYRVariant label;
  back->getProperty(L"ULLabel", 0, label);
  EXPECT_EQ(label.GetAsString(), KyrStringW(L"DN 300"));
  EXPECT_EQ(back->GetForm(), 1);
  EXPECT_EQ(back->GetPoint(false), KyGePoint3d(20, 0, -3));

  for (WORD minor : {0, 7}) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    s->putVersion(2, minor);
    s->putWorkID(kyrWorkID());
    s->putPoint(KyGePoint3d(1, 2, 0));
    s->putPoint(KyGePoint3d(3, 0, 4));
    s->putGE(GNBDefaultHatch());
    s->putBool(false);
    s->putString(L"Gas pipeline", -1);
    s->putString(L"L", -1);
    s->putDouble(10);
    s->putDouble(20);
    s->putDouble(30);
    s->putDouble(40);
    s->putDword(DWORD(1));
    s->putBool(false);
    s->putDword(DWORD(2));
    s->putVector(KyGeVector3d(0, 1, 0));
    s->putVector(KyGeVector3d(1, 0, 0));
    s->putDword(DWORD(3));
    s->writeVersionBlockEnd();
    s->seekStart();
    CKyGNBUtilityLines copy;
    ASSERT_EQ(copy.onRead(s), S_OK) << minor;
    EXPECT_EQ(copy.Type(), KyrStringW(L"Gas pipeline"));
    EXPECT_EQ(copy.ZoneHeight(), 40.0);
    EXPECT_EQ(copy.GetForm(), 1);
    EXPECT_EQ(copy.GetPoint(false), KyGePoint3d(3, 0, 4));
  }
  MObjPtr<IKyrStream> newer(kyrCreateStream(), false);
  newer->putVersion(3, 0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  CKyGNBUtilityLines fresh;
  EXPECT_EQ(fresh.onRead(newer), KYR_E_NEWER_VERSION);
}

TEST_F(UtilityTest, TheDrawingShowsSectionZoneAndBands) {
  CKyGNBUtilityLines* u = makeLine();
  const KyGePoint3d at = u->GetPoint(true);
  kyrGeomEntArray all = drawn(u);
  ASSERT_GE(all.GetSize(), 5);
  EXPECT_EQ(all[0].geometryType(), kKyrHatch);
  EXPECT_EQ(all[1].geometryType(), kKyrPolyline);
  EXPECT_EQ(all[2].geometryType(), kKyrHatch);
  EXPECT_EQ(all[3].geometryType(), kKyrPolyline);
  std::vector<KyrEntityGeometry> zone = tagged(all, 1), sect = tagged(all, 2);
  ASSERT_EQ(zone.size(), 1u);
  ASSERT_EQ(sect.size(), 1u);
  const Box zb = loopBox(zone[0]), sb = loopBox(sect[0]);
  EXPECT_NEAR(zb.size.x, 600.0, 1e-6);
  EXPECT_NEAR(sb.size.y, 100.0, 1e-6);
  EXPECT_TRUE(sb.centre.isEqualTo(at));
  // Plan bands across the plan view: Y from -2 to 2 at scale 1000.
  std::vector<KyrEntityGeometry> band = tagged(all, 10);
  ASSERT_EQ(band.size(), 1u);
  ASSERT_EQ(tagged(all, 3).size(), 1u);
  const Box bb = loopBox(band[0]);
  EXPECT_NEAR(bb.size.y, 4000.0, 1e-6);
  EXPECT_EQ(labels(u).size(), 2u) << "the type in profile and plan, no label";

  // Without its fill the section is a hole in the zone; from the top the centre lies below.
  u->setProperty(L"DrawHatch", 0, KYRVariant(false));
  u->setProperty(L"Linkage", 0, KYRVariant(int32_t(0)));
  all = drawn(u);
  EXPECT_TRUE(tagged(all, 2).empty());
  zone = tagged(all, 1);
  ASSERT_EQ(zone.size(), 1u);
  ASSERT_EQ(zone[0].hatch()->m_loops.GetSize(), 2);
  EXPECT_TRUE(loopBox(zone[0], 1).centre.isEqualTo(at - KyGeVector3d(0, 50, 0)));

  // An ellipse taller than wide: the drawn ellipse's major axis is Y.
  u->setProperty(L"Form", 0, KYRVariant(int32_t(1)));
  u->setProperty(L"Height", 0, KYRVariant(400.0));
  all = drawn(u);
  bool found = false;
  for (const KyrEntityGeometry& e : all)
    if (e.geometryType() == kKyrEllipticArc && !found) {
      found = true;
      EXPECT_NEAR(std::fabs(e.ellipArc()->majorAxis().y), 1.0, 1e-9);
      EXPECT_NEAR(e.ellipArc()->majorRadius(), 450.0, 1e-9);
    }
  EXPECT_TRUE(found);
}

}  // namespace
