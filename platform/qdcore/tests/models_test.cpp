// Stairs, floor levels, placement transforms and the progress display.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kytyp/IKyContext.h"
#include "kytyp/IKyrStream.h"
#include "qdcore/QDCore.h"

namespace {

void expectPoint(const FPoint& p, double x, double y, double tol = 1e-7) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

CMStair* straightStair(double length = 3000.0) {
  CMStair* s = new CMStair();
  s->m_baseLine.set({0, 0}, {length, 0});
  s->m_startLeftWidth = s->m_endLeftWidth = 600;
  s->m_startRightWidth = s->m_endRightWidth = 600;
  s->m_stepLength = 300;
  s->update(nullptr);
  return s;
}

int tagged(const MLineArray& lines) {
  int found = -1;
  for (int64_t i = 0; i < lines.GetSize(); ++i)
    if (lines[i].flags == kQDStairStartTag) found = int(i);
  return found;
}

TEST(Stair, CentreLineFollowsTheWidthsAndRoundTrips) {
  struct Case {
    double sl, sr, el, er;
    double startY, endY;  // of the centre line; right is -y for a base line along +x
  };
  const Case cases[] = {{600, 600, 600, 600, 0, 0}, {0, 1200, 0, 1200, -600, -600}, {1200, 0, 1200, 0, 600, 600},
                        {200, 1000, 400, 800, -400, -200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sl << " " << c.sr << " " << c.el << " " << c.er);
    CMStair* s = straightStair();
    s->m_startLeftWidth = c.sl, s->m_startRightWidth = c.sr, s->m_endLeftWidth = c.el, s->m_endRightWidth = c.er;
    const MLine centre = s->getCenterLine();
    expectPoint(centre.start, 0, c.startY);
    expectPoint(centre.end, 3000, c.endY);
    expectPoint(s->getLeftLine().start, 0, c.sl);
    expectPoint(s->getRightLine().end, 3000, -c.er);
    s->m_baseLine.set({5, 5}, {6, 6});
    ASSERT_TRUE(s->setCenterLine(centre));
    expectPoint(s->m_baseLine.start, 0, 0, 1e-6);
    expectPoint(s->m_baseLine.end, 3000, 0, 1e-6);
    s->Release();
  }
}

TEST(Stair, FootstepsAndTheStartMarkerAreLaidByTheRules) {
  CMStair* s = straightStair();
  // Outline of five lines (the start base split), then footsteps every 300 from 0 to 3000.
  ASSERT_EQ(s->m_contourLines.GetSize(), 5 + 11);
  const int marker = tagged(s->m_contourLines);
  ASSERT_EQ(marker, 1);
  expectPoint(s->m_contourLines[marker].start, 0, 0);  // the middle of the start base
  expectPoint(s->m_contourLines[5].start, 0, 600);
  expectPoint(s->m_contourLines[6].end, 300, -600);
  ASSERT_EQ(s->m_auxLines.GetSize(), 1);  // mode 1: the whole orienting line
  EXPECT_NEAR(s->m_auxLines[0].length(), 3000, 1e-9);
  EXPECT_EQ(s->lines.GetSize(), 4);
  EXPECT_TRUE(MIsContourCW(s->lines));
  EXPECT_NEAR(s->extents().top, 600, 1e-9);

  s->m_firstOffset = 100, s->m_lastOffset = 250;
  s->updateDrivenFootsteps();
  EXPECT_EQ(s->m_footstepCount, 8);  // floor(2650 / 300)
  s->m_countDriven = 0;
  s->m_footstepCount = 10;
  s->m_stairType = 1;
  s->updateDrivenFootsteps();
  EXPECT_NEAR(s->m_stepLength, 265, 1e-9);
  s->m_footstepCount = 2;
  s->updateDrivenFootsteps();
  EXPECT_NEAR(s->m_stepLength, 1000, 1e-9);  // cut to a third of the orienting line

  // Reversing the orienting line moves the marker to the end base; mode 2 walks the footsteps only.
  MLine orient;
  s->getOrientLine(orient);
  orient.reverse();
  s->setOrientLine(orient);
  s->m_orientMode = 2;
  s->m_breakPos = 1500;
  s->update(nullptr);
  const int m2 = tagged(s->m_contourLines);
  ASSERT_GE(m2, 0);
  expectPoint(s->m_contourLines[m2].start, 3000, 0);
  ASSERT_EQ(s->m_auxLines.GetSize(), 2);  // footstep walk and the break
  expectPoint(s->m_auxLines[0].start, 2900, 0);
  expectPoint(s->m_auxLines[1].start, 1500, 600);

  s->m_stepLength = 0.0;  // no footsteps, no endless loop
  s->update(nullptr);
  EXPECT_EQ(s->m_contourLines.GetSize(), 5);
  s->Release();
}

TEST(Stair, WidthsFollowTheJustificationAndTheModelStreams) {
  CMStair* s = straightStair();
  s->m_startLeftWidth = 100, s->m_startRightWidth = 300, s->m_endLeftWidth = 500, s->m_endRightWidth = 500;
  s->m_justify = 0;
  s->updateWidths();
  EXPECT_EQ(std::vector<double>({s->m_startLeftWidth, s->m_startRightWidth, s->m_endLeftWidth, s->m_endRightWidth}),
            std::vector<double>({0, 1000, 0, 1000}));
  s->m_stairType = 5, s->m_breakPos2 = 10.5, s->m_arrowAtStart = true, s->m_orientMode = 3;
  IKyrStream* st = kyrCreateStream();
  ASSERT_EQ(s->write(st), S_OK);
  const std::vector<BYTE> bytes(st->buffer(), st->buffer() + st->size());
  CMStair* back = new CMStair();
  st->seekStart();
  ASSERT_EQ(back->read(st), S_OK);
  EXPECT_EQ(back->m_baseLine, s->m_baseLine);
  EXPECT_EQ(back->m_startRightWidth, 1000);
  EXPECT_EQ(back->m_stairType, 5);
  EXPECT_EQ(back->m_breakPos2, 10.5);
  EXPECT_TRUE(back->m_arrowAtStart);
  EXPECT_EQ(back->m_contourLines.GetSize(), s->m_contourLines.GetSize());  // rebuilt on reading
  CMStair* fresh = new CMStair();
  st->setBuffer(bytes.data(), int64_t(bytes.size() - 2));
  EXPECT_TRUE(FAILED(fresh->read(st)));
  EXPECT_EQ(fresh->m_stairType, 0);
  st->Release();
  s->Release();
  back->Release();
  fresh->Release();
}

TEST(FloorLevels, AddFloorOncePerFloorAndStream) {
  const kyrWorkID f1(KYR_GUID("A0000000-0000-0000-0000-000000000001"));
  const kyrWorkID f2(KYR_GUID("A0000000-0000-0000-0000-000000000002"));
  QDFlatLevelArray levels;
  EXPECT_TRUE(levels.AddFloor(f1));
  EXPECT_FALSE(levels.AddFloor(f1));
  EXPECT_FALSE(levels.AddFloor(kyrWorkID()));
  EXPECT_TRUE(levels.AddFloor(f2));
  EXPECT_EQ(levels.GetSize(), 2);
  EXPECT_EQ(levels.FindFloor(f2), 1);
  levels[1].floorName = L"3";
  levels[1].floorType = L"Living";
  KyrStringW number, type;
  levels[1].getFloorData(number, type);
  EXPECT_EQ(number, L"3");
  EXPECT_EQ(type, L"Living");

  QDFlatOldNumber old;
  old.number = L"12a", old.type = L"01", old.date = 45000.5, old.organizationXml = L"<Org/>";
  IKyrStream* s = kyrCreateStream();
  levels[1].write(s);
  old.write(s);
  s->seekStart();
  QDFlatLevel l;
  QDFlatOldNumber o;
  ASSERT_EQ(l.read(s), S_OK);
  ASSERT_EQ(o.read(s), S_OK);
  EXPECT_TRUE(l == levels[1]);
  EXPECT_TRUE(o == old);
  const std::vector<BYTE> bytes(s->buffer(), s->buffer() + s->size());
  s->setBuffer(bytes.data(), 10);
  QDFlatLevel untouched;
  EXPECT_TRUE(FAILED(untouched.read(s)));
  EXPECT_TRUE(untouched == QDFlatLevel());
  s->Release();
}

TEST(Transforms, PlacementMapsPointsAndLines) {
  MTfm t;
  t.set({10, 0}, {100, 100}, M_PI / 2, 2.0, 1.0);
  expectPoint(t.transform(FPoint(10, 0)), 100, 100);
  expectPoint(t.transform(FPoint(11, 0)), 100, 102);
  expectPoint(t.transform(FPoint(10, 1)), 99, 100);
  MLine arc({10, 0}, {12, 0}, 0.5);
  arc.transformBy(t);
  EXPECT_EQ(arc.bulge, 0.5);
  t.set({0, 0}, {0, 0}, 0.0, -1.0, 1.0);
  EXPECT_TRUE(t.isMirror());
  EXPECT_EQ(t.transform(MLine({0, 0}, {1, 0}, 0.5)).bulge, -0.5);
}

TEST(Transforms, BentPlacementLaysTheSymbolAlongTheCircle) {
  MTfm t;
  // Position (0, 100) on the circle of radius 100 about the origin, x axis running clockwise.
  t.set({0, 0}, {0, 100}, {0, 0}, 0.0, 1.0, 1.0, 0.0);
  EXPECT_TRUE(t.isBent());
  const double quarter = M_PI * 100 / 2;
  expectPoint(t.transform(FPoint(quarter, 0)), 100, 0);  // a quarter turn along the arc
  expectPoint(t.transform(FPoint(0, 20)), 0, 120);        // away from the centre
  const MLine bent = t.transform(MLine({0, 0}, {quarter, 0}));
  EXPECT_TRUE(bent.isArc());
  EXPECT_NEAR(bent.radius(), 100, 1e-6);
}

TEST(Transforms, BaseTransformsAndTheirFailures) {
  CMTfm t;
  EXPECT_FALSE(t.SetBase({0, 0}, {1, 1}, {2, 2}, {0, 0}, {1, 0}, {0, 1}));
  EXPECT_FALSE(t.SetOrtoBase({1, 1}, {1, 1}, {0, 0}, {1, 0}));
  expectPoint(t.transform(FPoint(3, 4)), 3, 4);  // unchanged identity
  ASSERT_TRUE(t.SetBase({0, 0}, {1, 0}, {0, 1}, {5, 5}, {5, 7}, {2, 5}));
  expectPoint(t.transform(FPoint(1, 1)), 2, 7);
  EXPECT_NEAR(t.transformAngle(0), 90, 1e-9);
  EXPECT_NEAR(t.scale(), std::sqrt(6.0), 1e-12);
  CMTfm inv = t;
  ASSERT_TRUE(inv.Invert());
  expectPoint(inv.transform(t.transform(FPoint(-4, 9))), -4, 9);
}

TEST(Progress, MapsStepPositionsIntoTheirShare) {
  IMProgress* p = CreateAcadProgress();
  ASSERT_NE(p, nullptr);
  IKyProgressMeter* meter = gpKyContext->getProgress();
  p->SetTitle(L"Regenerating...");
  p->SetPos(0);
  p->SetRange(50, 95);
  p->SetPos(50);
  EXPECT_EQ(p->GetPos(), 72);
  EXPECT_EQ(meter->getPosition(), 72);
  p->SetPos(250);
  EXPECT_EQ(p->GetPos(), 95);
  EXPECT_FALSE(p->IsCancelled());
  p->End();
  p->SetPos(0);  // after the end nothing reaches the meter
  EXPECT_EQ(meter->getPosition(), 95);
  p->Release();
}

}  // namespace
