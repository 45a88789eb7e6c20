// Wall models: centre line under every justification, the default outline, edges and bases,
// corners, the chain kind, and the stream block.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "qdcore/QDCore.h"

namespace {

constexpr double kTol = 1e-7;

void expectPoint(const FPoint& p, double x, double y, double tol = kTol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

bool closedLoop(const MLineArray& a) {
  for (int64_t i = 0; i < a.GetSize(); ++i)
    if (!a[i].end.isEqual(a[(i + 1) % a.GetSize()].start)) return false;
  return a.GetSize() > 0;
}

CMWall* straightWall(FPoint s, FPoint e, double width = 200.0) {
  CMWall* w = new CMWall();
  w->setAxis(s, e);
  w->setWidth(width);
  w->update();
  return w;
}

TEST(Wall, CentreLineRoundTripsUnderEveryJustificationAndOffset) {
  struct Case {
    double bulge;
    int justify;
    double offset;
    double shift;  // expected move of the centre to the right of the axis
  };
  const Case cases[] = {
      {0.0, 0, 0.0, 100.0},   {0.0, 1, 0.0, 0.0},   {0.0, 2, 0.0, -100.0},
      {0.0, 0, 35.0, 65.0},   {0.0, 1, 35.0, -35.0}, {0.0, 2, 35.0, -135.0},
      {0.4, 0, 0.0, 100.0},   {0.4, 1, 35.0, -35.0}, {-0.4, 2, 35.0, -135.0},
      {-0.4, 0, -20.0, 120.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bulge " << c.bulge << " justify " << c.justify << " offset " << c.offset);
    CMWall w;
    w.setAxis({0, 0}, {1000, 0}, c.bulge);
    w.setWidth(200.0);
    w.setJustify(c.justify);
    w.setOffset(c.offset);
    const MLine centre = w.getCenterLine();
    // The centre's middle lies `shift` to the right of the axis's middle, measured on the normal.
    const MLine axis = w.getAxisLine();
    const FPoint mid = axis.middle();
    const FPoint n = axis.normal(&mid);
    const FPoint d = centre.middle() - axis.middle();
    EXPECT_NEAR(d.x * n.x + d.y * n.y, c.shift, 1e-6);
    EXPECT_NEAR(w.getLeftLine().getDistance(w.getRightLine().middle()), 200.0, 1e-6);

    CMWall other;
    other.setWidth(200.0);
    other.setJustify(c.justify);
    other.setOffset(c.offset);
    ASSERT_TRUE(other.setCenterLine(centre));
    expectPoint(other.start(), 0, 0);
    expectPoint(other.end(), 1000, 0);
    EXPECT_NEAR(other.bulge(), c.bulge, 1e-9);
  }
}

TEST(Wall, SetCenterLineRefusesAnArcTurnedInsideOut) {
  CMWall w;
  w.setWidth(2000.0);
  w.setJustify(0);
  // A small arc whose axis would lie 1000 outside on the inner side: radius 500 cannot shrink so far.
  MLine centre({0, 0}, {1000, 0}, 1.0);
  const MLine before = w.getAxisLine();
  EXPECT_FALSE(w.setCenterLine(centre));
  EXPECT_EQ(w.getAxisLine(), before);
}

TEST(Wall, DefaultLinesRunStartBaseEdgeEndBaseEdgeClockwise) {
  for (double bulge : {0.0, 0.5, -0.5}) {
    SCOPED_TRACE(bulge);
    CMWall w;
    w.setAxis({0, 0}, {1000, 0}, bulge);
    w.setWidth(200.0);
    MLineArray outline, second;
    ASSERT_TRUE(w.getDefaultLines(outline, second));
    ASSERT_EQ(outline.GetSize(), 4);
    EXPECT_EQ(outline[0].flags, 2u);
    EXPECT_EQ(outline[1].flags, 1u);
    EXPECT_EQ(outline[2].flags, 2u);
    EXPECT_EQ(outline[3].flags, 1u);
    EXPECT_TRUE(closedLoop(outline));
    EXPECT_TRUE(MIsContourCW(outline));
    const MLine left = w.getLeftLine(), right = w.getRightLine();
    EXPECT_TRUE(outline[0].start.isEqual(right.start));
    EXPECT_TRUE(outline[1].start.isEqual(left.start) && outline[1].end.isEqual(left.end));
    EXPECT_NEAR(outline[1].bulge, left.bulge, 1e-12);
    EXPECT_TRUE(outline[3].start.isEqual(right.end) && outline[3].end.isEqual(right.start));
    ASSERT_EQ(second.GetSize(), 1);
    EXPECT_EQ(second[0].start, w.getCenterLine().start);

    int e1 = -1, e2 = -1, sb = -1, eb = -1;
    ASSERT_TRUE(CMWall::getEdgesAndBases(outline, e1, e2, sb, eb));
    EXPECT_EQ(std::vector<int>({e1, e2, sb, eb}), std::vector<int>({1, 3, 0, 2}));
  }
  CMWall none;
  none.setWidth(0.0);
  MLineArray outline, second;
  EXPECT_FALSE(none.getDefaultLines(outline, second));
  EXPECT_EQ(outline.GetSize(), 0);
}

TEST(Wall, EdgesAndBasesOfNormalisedAndForeignOutlines) {
  CMWall* w = straightWall({0, 0}, {1000, 0});
  // An outline rotated so that edge 1 comes first keeps edge 1 and the base before it.
  MLineArray rotated;
  for (int i = 1; i <= 4; ++i) rotated.Add(w->lines[i % 4]);
  int e1 = -1, e2 = -1, sb = -1, eb = -1;
  ASSERT_TRUE(CMWall::getEdgesAndBases(rotated, e1, e2, sb, eb));
  EXPECT_EQ(std::vector<int>({e1, e2, sb, eb}), std::vector<int>({0, 2, 3, 1}));

  MLineArray joint = w->lines;
  joint[0].flags = 4;  // a base that became a joint line
  MLineArray open = w->lines;
  open[2].end = FPoint(5, 5);
  MLineArray three = w->lines;
  three.RemoveAt(3);
  for (const MLineArray* bad : {&joint, &open, &three}) {
    e1 = -7;
    EXPECT_FALSE(CMWall::getEdgesAndBases(*bad, e1, e2, sb, eb));
    EXPECT_EQ(e1, -7);
  }
  w->Release();
}

TEST(Wall, MakeCornerJoinsTwoWallsAtARightAngle) {
  CMWall* a = straightWall({0, 0}, {1000, 0});
  CMWall* b = straightWall({0, 0}, {0, 1000});
  // Both start bases cross at P; Q is the inner crossing of the edges, R the outer one.
  const FPoint p(0, 0), q(100, 100), r(-100, -100);
  ASSERT_TRUE(a->makeCorner(q, r, p));
  ASSERT_TRUE(b->makeCorner(q, r, p));
  for (CMWall* w : {a, b}) {
    ASSERT_EQ(w->lines.GetSize(), 4);
    EXPECT_TRUE(closedLoop(w->lines));
    EXPECT_EQ(w->lines[0].flags, 2u);
  }
  expectPoint(a->lines[0].start, -100, -100);
  expectPoint(a->lines[0].end, 100, 100);
  expectPoint(b->lines[0].start, 100, 100);
  expectPoint(b->lines[0].end, -100, -100);
  // The wall keeps its far end and grows by the corner's triangle.
  EXPECT_NEAR(MGetContourArea(a->lines), -200000.0, 1e-6);
  EXPECT_NEAR(MGetContourArea(b->lines), -200000.0, 1e-6);
  a->Release();
  b->Release();
}

TEST(Wall, MakeCornerClosesACutCornerWithAJointLine) {
  CMWall* a = straightWall({0, 0}, {1000, 0});
  // A corner cut short at C = (0, 0), which lies off the outer edge: the step down to it is a joint.
  ASSERT_TRUE(a->makeCorner({100, 100}, {0, 0}, {0, 0}));
  ASSERT_EQ(a->lines.GetSize(), 5);
  EXPECT_TRUE(closedLoop(a->lines));
  EXPECT_EQ(a->lines[0].flags, 4u);
  expectPoint(a->lines[0].start, 0, -100);
  expectPoint(a->lines[0].end, 0, 0);
  EXPECT_EQ(a->lines[1].flags, 2u);
  int e1, e2, sb, eb;
  EXPECT_FALSE(a->getEdgesAndBases(e1, e2, sb, eb));
  // Nothing to cut on an outline without edges and bases; a corner line of no length is refused.
  const MLineArray before = a->lines;
  EXPECT_FALSE(a->makeCorner({100, 100}, {0, 0}, {0, 0}));
  EXPECT_EQ(a->lines.GetSize(), before.GetSize());
  CMWall* b = straightWall({0, 0}, {1000, 0});
  EXPECT_FALSE(b->makeCorner({0, 100}, {0, 100}, {0, 0}));
  EXPECT_EQ(b->lines.GetSize(), 4);
  a->Release();
  b->Release();
}

TEST(Wall, MakeCornerForObtuseAngleChecksItsIndices) {
  CMWall* w = straightWall({0, 0}, {1000, 0});
  // Selected edge 1 starts at the start base 0; the other edge 3 ends there.
  MLineArray lines = w->lines;
  ASSERT_TRUE(CMWall::makeCornerForObtuseAngle(lines, {-50, 100}, {50, -100}, 1, 3, 0, true));
  expectPoint(lines[1].start, -50, 100);
  expectPoint(lines[3].end, 50, -100);
  expectPoint(lines[0].start, 50, -100);
  expectPoint(lines[0].end, -50, 100);
  EXPECT_TRUE(closedLoop(lines));
  const MLineArray orig = w->lines;
  MLineArray copy = orig;
  EXPECT_FALSE(CMWall::makeCornerForObtuseAngle(copy, {0, 0}, {1, 1}, 1, 3, 0, false));  // wrong flag
  EXPECT_FALSE(CMWall::makeCornerForObtuseAngle(copy, {0, 0}, {1, 1}, 1, 4, 0, true));   // out of range
  EXPECT_FALSE(CMWall::makeCornerForObtuseAngle(copy, {0, 0}, {1, 1}, 2, 3, 0, true));   // not adjoining
  EXPECT_EQ(copy[0], orig[0]);
  w->Release();
}

TEST(Wall, ChainKindGivesItsOutlineAndExtents) {
  CMWall* w = new CMWall(QD_MOBJECT_POLYWALL, kQDModelPolyWall);
  // Counter-clockwise, with a half circle bulging out to x = 1500.
  w->m_chain.Add(MLine({0, 0}, {1000, 0}, 0.0, 1));
  w->m_chain.Add(MLine({1000, 0}, {1000, 1000}, 1.0, 1));
  w->m_chain.Add(MLine({1000, 1000}, {0, 1000}, 0.0, 1));
  w->m_chain.Add(MLine({0, 1000}, {0, 0}, 0.0, 1));
  w->update();
  ASSERT_EQ(w->lines.GetSize(), 4);
  EXPECT_TRUE(MIsContourCW(w->lines));
  EXPECT_TRUE(closedLoop(w->lines));
  EXPECT_NEAR(std::fabs(MGetContourArea(w->lines)), 1e6 + M_PI * 500.0 * 500.0 / 2.0, 1e-3);
  EXPECT_EQ(w->contour.GetSize(), 4);
  EXPECT_NEAR(w->extents().left, 0, kTol);
  EXPECT_NEAR(w->extents().right, 1500, 1e-6);
  EXPECT_NEAR(w->extents().bottom, 0, kTol);
  EXPECT_NEAR(w->extents().top, 1000, kTol);
  int e1, e2, sb, eb;
  EXPECT_FALSE(w->getEdgesAndBases(e1, e2, sb, eb));
  w->Release();
}

TEST(Wall, ChecksLinesAgainstItsOutlines) {
  CMWall* w = straightWall({0, 0}, {1000, 0});
  EXPECT_EQ(w->checkLine(MLine({10, 0}, {500, 50})), 1);
  EXPECT_EQ(w->checkContourLine(MLine({0, 100}, {1000, 100})), 1);  // along the face
  EXPECT_EQ(w->checkLine(MLine({10, 0}, {10, 500})), 0);
  EXPECT_EQ(w->checkCutContourLine(MLine({10, 0}, {500, 50})), 0);  // no cut contour
  w->Release();
}

TEST(Wall, StreamBlockRoundTripsAndRefusesCutBlocks) {
  CMWall* w = straightWall({1, 2}, {900, 40});
  w->setBulge(0.25);
  w->setJustify(2);
  w->setOffset(12.5);
  w->setSubType(29);
  w->m_widthScale = 0.5;
  w->m_scaleValue = 3.0;
  w->m_rebuildJoins = 1;
  w->m_options = 0x55;
  w->m_params[2] = 7;
  w->m_keepJoined = 1;
  w->m_flags = kQDModelChanged;
  w->m_ownerType = 1;
  w->update();
  IKyrStream* s = kyrCreateStream();
  ASSERT_EQ(w->write(s), S_OK);
  const std::vector<BYTE> bytes(s->buffer(), s->buffer() + s->size());

  CMWall* back = new CMWall();
  s->seekStart();
  ASSERT_EQ(back->read(s), S_OK);
  EXPECT_EQ(back->getAxisLine(), w->getAxisLine());
  EXPECT_EQ(back->getJustify(), 2);
  EXPECT_EQ(back->getOffset(), 12.5);
  EXPECT_EQ(back->getSubType(), 29);
  EXPECT_EQ(back->m_options, 0x55u);
  EXPECT_EQ(back->m_params[2], 7);
  EXPECT_EQ(back->m_keepJoined, 1);
  EXPECT_EQ(back->m_flags, uint32_t(kQDModelChanged));
  ASSERT_EQ(back->lines.GetSize(), w->lines.GetSize());
  for (int64_t i = 0; i < w->lines.GetSize(); ++i) EXPECT_EQ(back->lines[i], w->lines[i]);

  CMWall* fresh = new CMWall();
  for (size_t cut : {size_t(3), bytes.size() / 2, bytes.size() - 1}) {
    s->setBuffer(bytes.data(), int64_t(cut));
    EXPECT_TRUE(FAILED(fresh->read(s))) << cut;
    EXPECT_EQ(fresh->getWidth(), 300.0);
    EXPECT_EQ(fresh->lines.GetSize(), 0);
  }
  s->Release();
  w->Release();
  back->Release();
  fresh->Release();
}

TEST(Wall, CopyAndClearKeepTheRightLinks) {
  CMWall* a = straightWall({0, 0}, {1000, 0});
  CMWall* b = straightWall({0, 0}, {0, 1000});
  CMObject* opening = new CMWallObject();
  a->addJoinedWall(b);
  a->addJoinedWall(b);
  a->m_openings->add(opening);
  CMWall copy;
  copy.set(*a);
  EXPECT_EQ(copy.joinedWalls().size(), 1u);
  EXPECT_EQ(copy.m_openings->count(), 1);
  EXPECT_EQ(copy.lines.GetSize(), 4);
  copy.clear();
  EXPECT_TRUE(copy.joinedWalls().empty());
  EXPECT_EQ(copy.m_openings->count(), 0);
  EXPECT_EQ(copy.lines.GetSize(), 0);
  EXPECT_EQ(copy.getWidth(), 200.0);  // the wall's own values stay
  a->Release();
  b->Release();
  opening->Release();
}

TEST(Wall, HostedObjectFollowsItsHost) {
  CMWall* wall = straightWall({0, 0}, {1000, 0});
  CMWallObject* o = new CMWallObject();
  EXPECT_EQ(o->getKind(), kQDModelUnhosted);
  o->setHost(wall);
  EXPECT_EQ(o->getKind(), kQDModelHosted);
  wall->Release();  // the opening still holds it
  EXPECT_EQ(o->getHost()->getWidth(), 200.0);
  o->setHost(nullptr);
  EXPECT_EQ(o->getKind(), kQDModelUnhosted);
  o->Release();
}

}  // namespace
