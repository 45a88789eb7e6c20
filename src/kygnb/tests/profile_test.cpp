// The ground profile: points through the grid, rock types, depths, properties, stream, grips, the
// hatch band and labels; the grid's ground surface.
#include <gtest/gtest.h>

#include <cmath>

#include "objects/profile/CKyGNBProfile.h"
#include "gnb_fixture.h"
#include "kytyp/IKyrStream.h"
#include "kyrnctl/KyHatchParam.h"

namespace {

class ProfileTest : public GNBTest {
 protected:
  void SetUp() override {
    GNBTest::SetUp();
    m_gridObject = makeGrid(&m_grid);
    g_GNBManager.LoadDefaultsFrom(KYR_TEST_SOURCE_DIR L"/data/kygnb/defaults.xml");
  }
  CKyGNBProfile* makeProfile(std::initializer_list<KyGePoint3d> values, bool attach = true) {
    auto* p = dynamic_cast<CKyGNBProfile*>(make(IID_IKyGNBProfile));
    if (attach) p->AttachToGrid(m_gridObject->ID(), 0);
    KyrArray<KyGePoint3d> pts;
    for (const KyGePoint3d& v : values) pts.Add(v);
    p->SetPoints(pts, 0);
    return p;
  }
  IKyObject* m_gridObject = nullptr;
  CKyGNBGrid* m_grid = nullptr;
};

TEST_F(ProfileTest, ANewProfileHasItsDefaults) {
  auto* p = dynamic_cast<CKyGNBProfile*>(make(IID_IKyGNBProfile));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Flags(), 3);
  EXPECT_EQ(p->Density(), 0.0);
  EXPECT_TRUE(p->GetGridID().IsNull());
  KyrEntityGeometry hatch;
  p->GetHatch(hatch);
  ASSERT_EQ(hatch.geometryType(), kKyrHatch);
  EXPECT_EQ(hatch.hatch()->m_pattern, KyrStringW(L"SOLID"));
  KYRVariant name;
  ASSERT_EQ(p->getProperty(L"Name", 0, name), S_OK);
  EXPECT_EQ(name.GetAsString(), KyrStringW(L"Ground Profile ''"));
}


KyrArray<KyGePoint3d> pts(std::initializer_list<KyGePoint3d> values) {
  KyrArray<KyGePoint3d> out;
  for (const KyGePoint3d& v : values) out.Add(v);
  return out;
}

double hatchArea(const KyrEntityGeometry& e) {
  double area = 0.0;
  for (int32_t i = 0; i < e.hatch()->m_loops.GetSize(); ++i) area += std::fabs(e.hatch()->m_loops[i].getSignedArea());
  return area;
}

std::vector<KyrEntityGeometry> hatches(const kyrGeomEntArray& all) {
  std::vector<KyrEntityGeometry> out;
  for (const KyrEntityGeometry& e : all)
    if (e.geometryType() == kKyrHatch) out.push_back(e);
  return out;
}

TEST_F(ProfileTest, GridValuesAreSortedRoundedAndTheDrawingFollows) {
  CKyGNBProfile* p = makeProfile({KyGePoint3d(5, 0, -1.23456), KyGePoint3d(1, 0, -2)});
  KyrArray<KyGePoint3d> real, drawing;
  p->GetPoints(real, 0);
  p->GetPoints(drawing, 1);
  ASSERT_EQ(real.GetSize(), 2);
  EXPECT_EQ(real[0], KyGePoint3d(1, 0, -2));
  EXPECT_NEAR(real[1].z, -1.235, 1e-12);
  ASSERT_EQ(drawing.GetSize(), 2);
  EXPECT_TRUE(drawing[0].isEqualTo(KyGePoint3d(1000, 8000, 0)));
  EXPECT_TRUE(drawing[1].isEqualTo(KyGePoint3d(5000, 8765, 0)));
  // Drawing points snap to the rounded grid values.
  p->SetPoints(pts({KyGePoint3d(2000.4, 5000.2, 0), KyGePoint3d(3000, 4000, 0)}), 1);
  p->GetPoints(real, 0);
  p->GetPoints(drawing, 1);
  EXPECT_EQ(real[0], KyGePoint3d(2, 0, -5));
  EXPECT_TRUE(drawing[0].isEqualTo(KyGePoint3d(2000, 5000, 0)));
  EXPECT_EQ(p->AttachToGrid(m_gridObject->ID(), 0), S_FALSE);
}

TEST_F(ProfileTest, TheDrawingFollowsAChangedGridAndAnErasedGridIsForgotten) {
  CKyGNBProfile* p = makeProfile({KyGePoint3d(1, 0, -2), KyGePoint3d(5, 0, -3)});
  IKyGNBGrid* g = gridOf(m_gridObject);
  KyGNBAxisParams h;
  g->GetAxis(h, kGNBAxisH);
  h.from = -20;
  ASSERT_EQ(g->SetAxis(h, kGNBAxisH), S_OK);
  KyrArray<KyGePoint3d> drawing;
  p->GetPoints(drawing, 1);
  EXPECT_TRUE(drawing[0].isEqualTo(KyGePoint3d(1000, 18000, 0))) << "the levels stay, the drawing follows";
  ASSERT_EQ(m_grid->onErase(true), S_OK);
  EXPECT_TRUE(p->GetGridID().IsNull());
  p->GetPoints(drawing, 1);
  EXPECT_TRUE(drawing[0].isEqualTo(KyGePoint3d(1000, 18000, 0))) << "the points are kept";
}

TEST_F(ProfileTest, EachProfileOfAGridTakesTheNextRockType) {
  KyrArray<KyrStringW> names;
  g_GNBManager.GetRockTypeNames(names);
  ASSERT_GE(names.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    CKyGNBProfile* p = makeProfile({KyGePoint3d(1, 0, -1.0 - i), KyGePoint3d(9, 0, -1.0 - i)});
    EXPECT_EQ(p->RockType(), names[i]);
    EXPECT_GT(p->Density(), 0.0);
  }
}

TEST_F(ProfileTest, PropertiesRoundAndKeepWhatTheyCannotTake) {
  CKyGNBProfile* p = makeProfile({KyGePoint3d(1, 0, -1), KyGePoint3d(9, 0, -1)});
  const struct {
    double in, stored;
  } densities[] = {{1.23456, 1.235}, {-0.0005, -0.001}, {0.0004, 0.0}, {1800, 1800}};
  for (const auto& d : densities) {
    ASSERT_EQ(p->setProperty(L"Density", 0, KYRVariant(d.in)), S_OK);
    EXPECT_NEAR(p->Density(), d.stored, 1e-12) << d.in;
  }
  KyrEntityGeometry before;
  p->GetHatch(before);
  ASSERT_EQ(p->setProperty(L"RockType", 0, KYRVariant(L"")), S_OK);
  EXPECT_EQ(p->RockType(), KyrStringW(L"Ground Profile"));
  EXPECT_EQ(p->Density(), 1800.0) << "an unknown rock type keeps density and hatch";
  KYRVariant v;
  EXPECT_EQ(p->getProperty(L"Nothing", 0, v), E_FAIL);
  EXPECT_EQ(p->setProperty(L"Nothing", 0, v), E_FAIL);
  KyPropertyInfo info;
  ASSERT_EQ(p->getPropertyInfo(L"RockType", info, 0), S_OK);
  EXPECT_EQ(info.m_nKind, 26);
  EXPECT_EQ(info.m_vChoices.GetAt(info.m_vChoices.GetSize() - 1).GetAsString(), KyrStringW(L"Ground Profile"));

  // The hatch text carries the hatch switch both ways; a text that does not parse changes nothing.
  p->setProperty(L"DrawHatch", 0, KYRVariant(false));
  ASSERT_EQ(p->getProperty(L"HatchProps", 0, v), S_OK);
  p->setProperty(L"DrawHatch", 0, KYRVariant(true));
  ASSERT_EQ(p->setProperty(L"HatchProps", 0, v), S_OK);
  EXPECT_FALSE(p->Flags() & CKyGNBProfile::kDrawHatch);
  EXPECT_EQ(p->setProperty(L"HatchProps", 0, KYRVariant(L"\x01garbage")), S_OK);
  EXPECT_FALSE(p->Flags() & CKyGNBProfile::kDrawHatch);
}

TEST_F(ProfileTest, DepthsFollowTheLineAndItsEndLevels) {
  CKyGNBProfile* p = makeProfile({KyGePoint3d(10, 0, -1), KyGePoint3d(20, 0, -3)});
  const struct {
    double x, h, depth;
  } cases[] = {{0, -5, 4}, {10, -5, 4}, {15, -5, 3}, {20, -5, 2}, {30, -5, 2}, {15, 0, -2}};
  for (const auto& c : cases) EXPECT_NEAR(p->GetDepthAt(KyGePoint3d(c.x, 0, c.h)), c.depth, 1e-9) << c.x;
  EXPECT_NEAR(p->GetDepthBelowSurface(KyGePoint3d(15, 0, -5)), 3.0, 1e-9);
  KyrArray<double> depths;
  ASSERT_EQ(p->GetDepths(depths, pts({KyGePoint3d(30, 0, -5), KyGePoint3d(12, 0, -5), KyGePoint3d(18, 0, -5)})), S_OK);
  ASSERT_EQ(depths.GetSize(), 3);
  EXPECT_NEAR(depths[0], 3.6, 1e-9) << "in the order of the sorted points";
  EXPECT_NEAR(depths[1], 2.4, 1e-9);
  EXPECT_NEAR(depths[2], 2.0, 1e-9);
  CKyGNBProfile empty;
  EXPECT_EQ(empty.GetDepthAt(KyGePoint3d(1, 0, 1)), 0.0);
  EXPECT_EQ(empty.GetDepths(depths, pts({KyGePoint3d(1, 0, 1)})), E_FAIL);
}

TEST_F(ProfileTest, TheStreamReadsVersionsUpToTwoAndRefusesThree) {
  CKyGNBProfile* p = makeProfile({KyGePoint3d(1, 0, -1), KyGePoint3d(9, 0, -2)});
  p->setProperty(L"DrawPointLevels", 0, KYRVariant(true));
  p->setProperty(L"Density", 0, KYRVariant(1234.5));
  const std::vector<IKyObject*> objects = saveAndReopen();
  auto* back = dynamic_cast<CKyGNBProfile*>(firstOf(objects, IID_IKyGNBProfile));
  ASSERT_NE(back, nullptr);
  KyrArray<KyGePoint3d> real;
  back->GetPoints(real, 0);
  ASSERT_EQ(real.GetSize(), 2);
  EXPECT_EQ(real[1], KyGePoint3d(9, 0, -2));
  EXPECT_EQ(back->Density(), 1234.5);
  EXPECT_EQ(back->Flags(), 3 | CKyGNBProfile::kDrawPointLevels);

  for (WORD major : {0, 1, 2, 3}) {
    MObjPtr<IKyrStream> s(kyrCreateStream(), false);
    s->putVersion(major, 0);
    s->putWorkID(kyrWorkID());
    s->putPointArray(pts({KyGePoint3d(1, 2, 0)}));
    s->putPointArray(pts({KyGePoint3d(3, 0, 4)}));
    s->putGE(GNBDefaultHatch());
    s->putString(L"Clay", -1);
    s->putDouble(1.5);
    s->putDword(DWORD(9));
    s->putVector(KyGeVector3d(1, 1, 0));
    s->writeVersionBlockEnd();
    s->seekStart();
    CKyGNBProfile fresh;
    if (major == 3) {
      EXPECT_EQ(fresh.onRead(s), KYR_E_NEWER_VERSION);
      continue;
    }
    ASSERT_EQ(fresh.onRead(s), S_OK) << major;
    EXPECT_EQ(fresh.RockType(), KyrStringW(L"Clay"));
    EXPECT_EQ(fresh.Flags(), 9);
    EXPECT_EQ(fresh.NameOffset(), KyGeVector3d(1, 1, 0));
  }
}

TEST_F(ProfileTest, GripsMergeInsertAndPlaceTheName) {
  CKyGNBProfile* p = makeProfile({KyGePoint3d(1, 0, -1), KyGePoint3d(2, 0, -1), KyGePoint3d(3, 0, -1)});
  KyGripDataArray grips;
  p->getGrips(grips, 1.0, 5, KyGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.GetSize(), 6);  // three points, two middles, the name
  EXPECT_EQ(grips[2]->m_id, 10001);
  EXPECT_EQ(grips[2]->m_nKind, 9);
  EXPECT_EQ(grips[5]->m_id, 15000);
  auto move = [&](INT_PTR id, const KyGeVector3d& by) {
    KyGripDataArray one;
    one.Add(new KyGripData(KyGePoint3d(), id, 0, 0.0, 0));
    p->moveGrips(one, by, 0);
  };
  KyrArray<KyGePoint3d> drawing;
  move(1, KyGeVector3d(1000, 0, 0));  // onto its right neighbour
  p->GetPoints(drawing, 1);
  EXPECT_EQ(drawing.GetSize(), 2);
  move(10001, KyGeVector3d(0, -1000, 0));  // the middle of the one segment
  p->GetPoints(drawing, 1);
  ASSERT_EQ(drawing.GetSize(), 3);
  EXPECT_TRUE(drawing[1].isEqualTo(KyGePoint3d(2000, 8000, 0)));
  KyrArray<KyGePoint3d> real;
  p->GetPoints(real, 0);
  EXPECT_EQ(real[1], KyGePoint3d(2, 0, -2));
  move(15000, KyGeVector3d(5, 5, 0));
  EXPECT_TRUE(p->Flags() & CKyGNBProfile::kNamePlaced);
  EXPECT_EQ(p->onTransform(KyGeMatrix3d::translation(KyGeVector3d(100, 0, 0))), S_OK);
  KyrArray<KyGePoint3d> after;
  p->GetPoints(after, 1);
  EXPECT_TRUE(after[0].isEqualTo(drawing[0])) << "a profile follows its grid, not transformations";
}

TEST_F(ProfileTest, TheUpperProfileIsHatchedOnlyDownToTheLowerOne) {
  CKyGNBProfile* upper = makeProfile({KyGePoint3d(5, 0, -1), KyGePoint3d(55, 0, -1)});
  CKyGNBProfile* lower = makeProfile({KyGePoint3d(5, 0, -5), KyGePoint3d(55, 0, -5)});
  const std::vector<KyrEntityGeometry> up = hatches(drawn(upper)), down = hatches(drawn(lower));
  ASSERT_EQ(up.size(), 1u);
  ASSERT_EQ(down.size(), 1u);
  int32_t marker = 0;
  EXPECT_TRUE(up[0].extendedProps().getIProperty(256, marker));
  EXPECT_EQ(marker, 1);
  EXPECT_NEAR(hatchArea(up[0]), 50000.0 * 4000.0, 1.0);
  EXPECT_NEAR(hatchArea(down[0]), 50000.0 * 5000.0, 1.0) << "down to the bottom of the frame";
  const std::vector<std::wstring> names = labels(lower);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), str(lower->RockType()));
}

TEST_F(ProfileTest, ADetachedProfileDrawsNoBandAndLabelsPointsWithoutValues) {
  auto* p = new CKyGNBProfile();
  MObjPtr<IKyObject> keep(p, false);
  p->SetPoints(pts({KyGePoint3d(0, 0, 0), KyGePoint3d(1000, 500, 0)}), 1);
  p->setProperty(L"DrawPointLevels", 0, KYRVariant(true));
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  ASSERT_EQ(p->onDraw(builder), S_OK);
  const kyrGeomEntArray list = builder->getGeometry();
  EXPECT_TRUE(hatches(list).empty());
  EXPECT_TRUE(p->State() & CKyGNBProfile::kDetached);
  std::vector<std::wstring> t = texts(list);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], L"") << "no grid value at all: empty labels";

  CKyGNBProfile* q = makeProfile({KyGePoint3d(1, 0, -1), KyGePoint3d(2, 0, -2)});
  q->setProperty(L"DrawPointLevels", 0, KYRVariant(true));
  KyrArray<KyGePoint3d> drawing;
  q->GetPoints(drawing, 1);
  drawing.Add(KyGePoint3d(9000, 9000, 0));
  KyrEntityGeometry line;
  line = kyrPline3d(drawing.GetData(), drawing.GetSize());
  // A grid value per point comes back through the grid; a third point beyond the values of an
  // erased grid reads "Grid not found".
  q->onReactor(nullptr, 2);
  ASSERT_EQ(q->setGeometry(line), S_OK);
  t = labels(q);
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], L"-1.0");
  EXPECT_EQ(t[2], L"Grid not found");
}

TEST_F(ProfileTest, TheGroundSurfaceIsTheUpperEnvelope) {
  IKyGNBGrid* g = gridOf(m_gridObject);
  IKyGNBProfile* surface = nullptr;
  ASSERT_EQ(g->GetGroundSurface(&surface), S_OK);
  ASSERT_NE(surface, nullptr);
  KyrArray<KyGePoint3d> flat;
  surface->GetPoints(flat, 0);
  ASSERT_EQ(flat.GetSize(), 2);
  EXPECT_EQ(flat[0], KyGePoint3d(0, 0, 0));
  EXPECT_EQ(flat[1], KyGePoint3d(60, 0, 0));
  dynamic_cast<IKyObject*>(surface)->Release();

  CKyGNBProfile* a = makeProfile({KyGePoint3d(5, 0, -1), KyGePoint3d(55, 0, -5)});
  ASSERT_EQ(g->GetGroundSurface(&surface), S_OK);
  EXPECT_EQ(surface, static_cast<IKyGNBProfile*>(a)) << "the only profile answers itself";
  dynamic_cast<IKyObject*>(surface)->Release();

  makeProfile({KyGePoint3d(5, 0, -5), KyGePoint3d(55, 0, -1)});
  ASSERT_EQ(g->GetGroundSurface(&surface), S_OK);
  ASSERT_NE(surface, static_cast<IKyGNBProfile*>(a));
  const struct {
    double x, depth;
  } cases[] = {{10, 8.6}, {30, 7.0}, {50, 8.6}};
  for (const auto& c : cases) EXPECT_NEAR(surface->GetDepthAt(KyGePoint3d(c.x, 0, -10)), c.depth, 1e-6) << c.x;
  dynamic_cast<IKyObject*>(surface)->Release();
}
}  // namespace
