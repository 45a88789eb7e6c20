// The bar's grips: which a bar offers, and what a drag of each does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "kyRodGrips.h"
#include "rod_bar_fixture.h"

namespace {

class RodGripsTest : public rodtest::BarTest {
 protected:
  struct Grips {
    ~Grips() { kyrDeleteGrips(list); }
    template <class T>
    int count() const {
      int n = 0;
      for (KyGripData* g : list) n += dynamic_cast<T*>(g) ? 1 : 0;
      return n;
    }
    int ankers() const {
      int n = 0;
      for (KyGripData* g : list) n += !dynamic_cast<KyRodGrip*>(g) && (g->m_id == -1 || g->m_id == -2) ? 1 : 0;
      return n;
    }
    template <class T>
    T* first() const {
      for (KyGripData* g : list)
        if (auto* t = dynamic_cast<T*>(g)) return t;
      return nullptr;
    }
    KyGripDataArray list;
  };
  static void gripsOf(VeskRod* rod, Grips& grips) {
    ASSERT_EQ(rod->getGrips(grips.list, 1.0, 5, KyGeVector3d::kZAxis, 0), S_OK);
  }
};

TEST_F(RodGripsTest, WhichGripsABarOffers) {
  const struct {
    const char* name;
    std::function<VeskRod*(RodGripsTest&)> make;
    int vertices, adds, blankets, extensions, ankers;
  } cases[] = {
      {"straight bar", [](RodGripsTest& t) { return t.bar(12); }, 2, 1, 1, 0, 0},
      {"bar with releases and anchors",
       [](RodGripsTest& t) {
         VeskRod* r = t.bar(12);
         r->setExtension(0, 100);
         r->setExtension(1, 100);
         r->setAnker(0, kRodAnker90);
         r->setAnker(1, kRodAnker135);
         return r;
       },
       2, 1, 1, 2, 2},
      {"bar that follows a polyline",
       [](RodGripsTest& t) {
         // A bar that follows another bar's outline.
         VeskRod* source = t.placedBar(12, {0, 500, 0}, {800, 500, 0});
         VeskRod* r = t.placedBar(12, {0, 0, 0}, {100, 0, 0});
         EXPECT_EQ(r->SetAxisSource(object(source)->ID()), S_OK);
         return r;
       },
       0, 0, 1, 0, 0},
      {"closed clamp",
       [](RodGripsTest& t) {
         VeskRod* r = t.bar(12, CLSID_ReinforcementClamp);
         r->addKnot(KyGePoint3d(1000, 500, 0));
         r->addKnot(KyGePoint3d(0, 500, 0));
         static_cast<VeskClamp*>(r)->setClosure(kClosureStraight);
         return r;
       },
       3, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Grips grips;
    gripsOf(c.make(*this), grips);
    EXPECT_EQ(grips.count<MRG_BasePoint>(), c.vertices) << c.name;
    EXPECT_EQ(grips.count<MRG_Add>(), c.adds) << c.name;
    EXPECT_EQ(grips.count<MRG_Blanket>(), c.blankets) << c.name;
    EXPECT_EQ(grips.count<MRG_Distribution>(), c.blankets) << c.name;
    EXPECT_EQ(grips.count<MRG_Extension>(), c.extensions) << c.name;
    EXPECT_EQ(grips.ankers(), c.ankers) << c.name;
  }
}

TEST_F(RodGripsTest, AnchorKindsByAngleWithBoundariesToTheEarlierRow) {
  const struct {
    double angle;
    int32_t kind;
  } cases[] = {{0, 4},   {22.5, 4}, {22.6, 1},  {67.5, 1},  {90, 2},     {135, 3},   {157.5, 4}, {170, 4},
               {180, 4}, {-10, 8},  {-22.5, 8}, {-45, 5},   {-112.5, 6}, {-120, 7},  {-170, 8}};
  for (const auto& c : cases) EXPECT_EQ(RodAnkerKindOfAngle(c.angle), c.kind) << c.angle;

  // A start anchor dragged straight back along the bar's line gives kind 4.
  VeskRod* rod = bar(12);
  rod->setAnker(0, kRodAnker90);
  Grips grips;
  gripsOf(rod, grips);
  kyrPline3d axis;
  rod->GetAxis(axis, fAxisFull);
  const KyGePoint3d corner = axis.getPointAt(1);
  KyGripDataArray dragged;
  for (KyGripData* g : grips.list)
    if (g->m_id == -1 && !dynamic_cast<KyRodGrip*>(g)) dragged.Add(g);
  ASSERT_EQ(dragged.GetSize(), 1);
  const KyGePoint3d target = corner + KyGeVector3d(-50, 0, 0);
  EXPECT_EQ(rod->moveGrips(dragged, target - axis.getPointAt(0), 0), S_OK);
  EXPECT_EQ(rod->getAnker(0), 4);
}

TEST_F(RodGripsTest, TheBlanketOnTheSnappedPointGoesInWholeDiameters) {
  VeskRod* rod = bar(12);
  Grips grips;
  gripsOf(rod, grips);
  MRG_Blanket* blanket = grips.first<MRG_Blanket>();
  ASSERT_TRUE(blanket);
  const KyGeVector3d across = rod->getBasePolyline().getFirstDerivative(0.45).perpVector().normal();
  const KyGePoint3d to = blanket->m_pntAlt + across * 37.0;
  KyPickResult drag;
  drag.m_point = to;
  blanket->OnPick(drag);
  KyGripDataArray dragged;
  dragged.Add(blanket);
  ASSERT_EQ(rod->moveGrips(dragged, to - blanket->m_pnt, 0), S_OK);
  EXPECT_DOUBLE_EQ(rod->getOffset(), 36);
  // Off the snapped point the cover is kept exact; across the bar it changes sign.
  const KyGePoint3d other = blanket->m_pntAlt - across * 25.5;
  ASSERT_EQ(rod->moveGrips(dragged, other - blanket->m_pnt, 0), S_OK);
  EXPECT_DOUBLE_EQ(rod->getOffset(), -25.5);
}

TEST_F(RodGripsTest, OnlyTheFirstAcceptingGripChangesTheBar) {
  VeskRod* rod = bar(12);
  Grips grips;
  gripsOf(rod, grips);
  KyGripDataArray dragged;
  dragged.Add(grips.first<MRG_Distribution>());  // declines a drag
  for (KyGripData* g : grips.list)
    if (dynamic_cast<MRG_BasePoint*>(g)) dragged.Add(g);
  ASSERT_EQ(dragged.GetSize(), 3);
  ASSERT_EQ(rod->moveGrips(dragged, KyGeVector3d(0, 100, 0), 0), S_OK);
  EXPECT_NEAR(rod->getKnot(0).y, 100, 1e-9);
  EXPECT_NEAR(rod->getKnot(1).y, 0, 1e-9);

  // "Add vertex" inserts a knot after its segment's start.
  KyGripDataArray add;
  add.Add(grips.first<MRG_Add>());
  ASSERT_EQ(rod->moveGrips(add, KyGeVector3d(0, -50, 0), 0), S_OK);
  EXPECT_EQ(rod->getKnotsCount(), 3);

  KyGripDataArray none;
  EXPECT_EQ(rod->moveGrips(none, KyGeVector3d(1, 0, 0), 0), S_FALSE);
}

}  // namespace
