// Polylines (bulge arithmetic, closing and zero-length segments, offsets) and bounding blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kytyp/KYRGeometry.h"

namespace {
const KyGeTol kTol(1e-9, 1e-9);

kyrPline3d openPath() {
  kyrPline3d p;
  p.addVertex(KyGePoint3d(0, 0, 0), 1.0);  // half circle to the right end, counter-clockwise
  p.addVertex(KyGePoint3d(2, 0, 0), -1.0);
  p.addVertex(KyGePoint3d(4, 0, 0));
  return p;
}

TEST(kyrPline3d, BulgeSignsTurnEachWay) {
  const kyrPline3d p = openPath();
  EXPECT_EQ(p.numSegs(), 2);
  EXPECT_EQ(p.segType(0), kyrPline3d::kArc);
  // +1 turns counter-clockwise about Z: from (0,0) to (2,0) the arc passes below, through (1,-1).
  EXPECT_TRUE(p.evalPoint(0.5).isEqualTo(KyGePoint3d(1, -1, 0), kTol));
  EXPECT_TRUE(p.evalPoint(1.5).isEqualTo(KyGePoint3d(3, 1, 0), kTol));
  EXPECT_NEAR(p.length(), 2 * KyGe::kPi, 1e-9);
  EXPECT_NEAR(p.getSignedArea(), 0.0, 1e-9);  // the two half discs cancel
  EXPECT_NEAR(KYRGeomMakeArc(KyGePoint3d(0, 0, 0), KyGePoint3d(1, -1, 0), KyGePoint3d(2, 0, 0)), 1.0, 1e-12);
  KyGeCircArc3d arc;
  ASSERT_TRUE(p.getArcSegAt(1, arc));
  EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
}

TEST(kyrPline3d, ClosingSegmentAndAreaSign) {
  KyGePoint3d sq[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  kyrPline3d p(sq, 4);
  EXPECT_EQ(p.numSegs(), 3);
  p.setClosed(true);
  EXPECT_EQ(p.numSegs(), 4);
  EXPECT_TRUE(p.evalPoint(3.5).isEqualTo(KyGePoint3d(0, 1, 0), kTol));
  EXPECT_NEAR(p.getSignedArea(), 4.0, 1e-12);
  EXPECT_FALSE(p.isClockWise());
  // A bulge on the closing segment bows it outwards (clockwise seen from the left side).
  p.setBulgeAt(3, std::tan(KyGe::kPi / 4));
  EXPECT_NEAR(p.getArea(), 4.0 + KyGe::kPi / 2, 1e-9);
  p.reverseParam();
  EXPECT_TRUE(p.isClockWise());
  EXPECT_NEAR(p.getSignedArea(), -(4.0 + KyGe::kPi / 2), 1e-9);
  EXPECT_NEAR(p.length(), 6.0 + KyGe::kPi, 1e-9);
  const _kyrBoundBlock b = p.kyr_boundBlock();
  KyGePoint3d mn, mx;
  ASSERT_TRUE(b.getMinMaxPoints(mn, mx));
  EXPECT_NEAR(mn.x, -1.0, 1e-9);  // the bowed closing arc reaches x = -1
}

TEST(kyrPline3d, ZeroLengthSegmentsAreDegenerateAndOptimizedAway) {
  kyrPline3d p;
  p.addVertex(KyGePoint3d(0, 0, 0), 0.5);  // the bulge of a zero-length segment goes with it
  EXPECT_FALSE(p.addVertex(KyGePoint3d(0, 0, 0)));  // equal to the last: refused
  p.addVertexAt(1, KyGePoint3d(0, 0, 0));
  p.addVertex(KyGePoint3d(1, 0, 0));
  p.addVertex(KyGePoint3d(2, 0, 0));
  EXPECT_EQ(p.segType(0), kyrPline3d::kEmpty);
  EXPECT_EQ(p.segType(7), kyrPline3d::kEmpty);
  EXPECT_EQ(p.optimize(), 2);  // the zero-length piece and the collinear middle vertex
  EXPECT_EQ(p.numVerts(), 2);
  EXPECT_NEAR(p.length(), 2.0, 1e-12);
}

TEST(kyrPline3d, DistancesSplitOffsetAndMirror) {
  KyGePoint3d pts[3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  kyrPline3d p(pts, 3);
  EXPECT_NEAR(p.getDistAtParam(1.5), 5.5, 1e-12);
  EXPECT_NEAR(p.getParamAtDist(5.5), 1.5, 1e-12);
  KyGePoint3d at;
  EXPECT_TRUE(p.getPointAtDist(2.0, at));
  EXPECT_FALSE(p.getPointAtDist(8.0, at));
  kyrPline3dList pieces;
  kyrDoubleArray cuts;
  cuts.Add(0.5);
  cuts.Add(0.5);
  cuts.Add(5.0);
  ASSERT_TRUE(p.split(cuts, pieces));
  ASSERT_EQ(pieces.GetSize(), 2);
  EXPECT_NEAR(pieces[0].length() + pieces[1].length(), 7.0, 1e-12);

  kyrPline3dList off;
  ASSERT_TRUE(p.getTrimmedOffset(1.0, off));  // to the right: below the first leg, outside the corner
  ASSERT_EQ(off.GetSize(), 1);
  EXPECT_TRUE(off[0].getPointAt(0).isEqualTo(KyGePoint3d(0, -1, 0), kTol));
  EXPECT_TRUE(off[0].getPointAt(1).isEqualTo(KyGePoint3d(5, -1, 0), kTol));
  // Pieces keep the vertex data of the segments they came from.
  kyrPline3d tagged = p;
  for (int i = 0; i < tagged.numSegs(); ++i) tagged.setVertexData(i, uint32_t(i + 1));
  off.RemoveAll();
  ASSERT_TRUE(tagged.getTrimmedOffset(1.0, off));
  ASSERT_EQ(off[0].numSegs(), tagged.numSegs());
  for (int i = 0; i < tagged.numSegs(); ++i) EXPECT_EQ(off[0].getVertexData(i), uint32_t(i + 1));
  off.RemoveAll();
  kyrPline3d circle;
  circle.addVertex(KyGePoint3d(1, 0, 0), 1.0);
  circle.addVertex(KyGePoint3d(-1, 0, 0), 1.0);
  circle.setClosed(true);
  off.RemoveAll();
  EXPECT_FALSE(circle.getTrimmedOffset(-1.5, off));  // the radius would vanish

  kyrPline3d m = openPath();
  m.transformBy(KyGeMatrix3d::mirroring(KyGePlane(KyGePoint3d(0, 0, 0), KyGeVector3d::kYAxis)));
  EXPECT_TRUE(m.evalPoint(0.5).isEqualTo(KyGePoint3d(1, 1, 0), kTol));
}

TEST(kyrBoundBlock, EmptyMergedAndTransformed) {
  _kyrBoundBlock empty(false);
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.getMBBType(), 0);
  _kyrBoundBlock b(false);
  b.mergeWith(empty);
  EXPECT_TRUE(b.isEqualTo(empty));
  b.addPoint(KyGePoint3d(1, 1, 0));
  EXPECT_EQ(b.getMBBType(), 1);
  b.addPoint(KyGePoint3d(3, 2, 0));
  EXPECT_EQ(b.getMBBType(), 3);
  b.transformBy(KyGeMatrix3d::rotation(KyGe::kHalfPi, KyGeVector3d::kZAxis));
  KyGePoint3d mn, mx;
  ASSERT_TRUE(b.getMinMaxPoints(mn, mx));
  EXPECT_TRUE(mn.isEqualTo(KyGePoint3d(-2, 1, 0), kTol));
  EXPECT_TRUE(mx.isEqualTo(KyGePoint3d(-1, 3, 0), kTol));
  EXPECT_TRUE(b.contains(KyGePoint3d(-1.5, 2, 0)));
  kyrMatrix m;
  EXPECT_FALSE(m.setCoordSystemPVV(KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kXAxis));
  EXPECT_TRUE(m.setCoordSystemPVV(KyGePoint3d(1, 0, 0), KyGeVector3d(0, 2, 0), KyGeVector3d(-1, 1, 0)));
  EXPECT_TRUE((m * KyGePoint3d(1, 0, 0)).isEqualTo(KyGePoint3d(1, 1, 0), kTol));
}

// Blocks along the world axes merge by their extents; the rest keep the frame of the receiver.
TEST(kyrBoundBlock, MergesAlongTheWorldAxesGiveTheExtentsOfBoth) {
  const _kyrBoundBlock box(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 1, 0));
  _kyrBoundBlock turned(false);
  turned.set(KyGePoint3d(5, 0, 0), KyGeVector3d(1, 1, 0), KyGeVector3d(-1, 1, 0), KyGeVector3d());
  const struct {
    const char* name;
    _kyrBoundBlock into;
    _kyrBoundBlock other;
    KyGePoint3d min, max;
  } cases[] = {
      {"two boxes", box, _kyrBoundBlock(KyGePoint3d(-1, 3, 1), KyGePoint3d(0.5, 4, 1)), {-1, 0, 0}, {2, 4, 1}},
      {"a turned block into a box", box, turned, {0, 0, 0}, {6, 2, 0}},
      {"a box into an ortho block", _kyrBoundBlock(true), box, {0, 0, 0}, {2, 1, 0}},
      {"a point into a box", box, _kyrBoundBlock(KyGePoint3d(7, -2, 0), KyGePoint3d(7, -2, 0)), {0, -2, 0}, {7, 1, 0}},
      // Along the turned block's own axes: wider than the world extents of the two.
      {"a box into a turned block", turned, box, {-0.5, -2.5, 0}, {6, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _kyrBoundBlock b(c.into);
    b.mergeWith(c.other);
    KyGePoint3d mn, mx;
    ASSERT_TRUE(b.getMinMaxPoints(mn, mx));
    EXPECT_TRUE(mn.isEqualTo(c.min, kTol)) << mn.x << " " << mn.y << " " << mn.z;
    EXPECT_TRUE(mx.isEqualTo(c.max, kTol)) << mx.x << " " << mx.y << " " << mx.z;
  }
  // Only a y edge: the completed frame is turned (its first axis along -z), and stays so.
  _kyrBoundBlock upright(false);
  upright.set(KyGePoint3d(0, 0, 0), KyGeVector3d(), KyGeVector3d(0, 3, 0), KyGeVector3d());
  upright.addPoint(KyGePoint3d(1, 0, 2));
  EXPECT_TRUE(upright.get_m_dir(0).isEqualTo(KyGeVector3d(0, 0, -2), kTol));
  EXPECT_TRUE(upright.get_m_dir(2).isEqualTo(KyGeVector3d(1, 0, 0), kTol));
}
}  // namespace

namespace {
// The block of a polyline as points added one by one make it: the vertices, then where each arc
// segment is extreme along an axis.
_kyrBoundBlock addedPointByPoint(const kyrPline3d& pl) {
  _kyrBoundBlock block(false);
  for (int i = 0; i < pl.numVerts(); ++i) block.addPoint(pl.getPointAt(i));
  for (int i = 0; i < pl.numSegs(); ++i) {
    KyGeCircArc3d arc;
    if (!pl.getArcSegAt(i, arc)) continue;
    const KyGeVector3d u = arc.refVec(), w = arc.normal().crossProduct(u);
    for (int axis = 0; axis < 3; ++axis) {
      const double t0 = std::atan2(w[axis], u[axis]);
      for (double t : {t0, t0 + KyGe::kPi, t0 + KyGe::kTwoPi, t0 - KyGe::kPi})
        if (t >= arc.startAng() - 1e-12 && t <= arc.endAng() + 1e-12) block.addPoint(arc.evalPoint(t));
    }
  }
  return block;
}

bool sameBits(const _kyrBoundBlock& a, const _kyrBoundBlock& b) {
  if (a.isValid() != b.isValid() || a.m_bOrtho != b.m_bOrtho) return false;
  const auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof(double)) == 0; };
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k)
      if (!same(a.m_base[i], b.m_base[i]) || !same(a.get_m_dir(i)[k], b.get_m_dir(i)[k])) return false;
  return true;
}
}  // namespace

// A polyline's block is bit for bit the one its points added one by one give, along the world
// axes (the short way) and where the block turns (an extent along y only, huge and lone points).
TEST(kyrPline3d, BlockIsThePointsAddedOneByOne) {
  std::vector<kyrPline3d> lines;
  uint64_t state = 0x9E3779B97F4A7C15ull;
  auto next = [&](double scale) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return (double(state % 2001) - 1000.0) / 1000.0 * scale;
  };
  for (int n = 0; n < 300; ++n) {
    kyrPline3d p;
    const int count = 1 + n % 6;
    const double scale = n % 7 == 0 ? 1e160 : n % 5 == 0 ? 1e-3 : 100.0;
    for (int i = 0; i < count; ++i) {
      const bool alongY = n % 4 == 1;
      p.addVertex(KyGePoint3d(alongY ? -0.0 : next(scale), next(scale), n % 9 == 0 ? next(scale) : 0.0), i % 2 ? next(1.5) : 0.0);
    }
    if (n % 3 == 0) p.setClosed(true);
    lines.push_back(p);
  }
  lines.push_back(kyrPline3d());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(sameBits(lines[i].kyr_boundBlock(), addedPointByPoint(lines[i]))) << i;
}
