// The slope: switches and parameters, thinning, stroke spacing, completion of a line, the sector
// rebuild, the stream and the drawing's entries.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyrStream.h"
#include "kytyp/KYRVariant.h"
#include "kyrcore/KyrSafePtr.h"
#include "kyrnctl/KyEntitySupport.h"
#include "module/SiteModule.h"
#include "slopes/CKySlope.h"

namespace {
constexpr double kPi = 3.141592653589793;

kyrPline3d pline(std::initializer_list<KyGePoint3d> points, bool closed = false) {
  kyrPline3d p;
  for (const KyGePoint3d& pt : points) p.addVertexAt(p.numVerts(), pt, 0.0);
  p.setClosed(closed);
  return p;
}

// A slope owned by the test.
struct Slope {
  CKySlope* s = new CKySlope;
  Slope() { s->AddRef(); }
  ~Slope() { s->Release(); }
  CKySlope* operator->() { return s; }
};

MObjPtr<IKyrStream> written(CKySlope& slope) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(0), false);
  EXPECT_EQ(slope.onWrite(stream), S_OK);
  stream->seekStart();
  return stream;
}

// A straight slope: edge along X from 0 to length, foot 10 below.
void straight(CKySlope& slope, double length) {
  slope.m_edge = pline({{0, 0, 0}, {length, 0, 0}});
  slope.m_foot = pline({{0, -10, 0}, {length, -10, 0}});
  slope.SetInclineDirection(KyGeVector3d(0, -1, 0));
  ASSERT_EQ(slope.RebuildSectors(), S_OK);
}
}  // namespace

TEST(Slope, ANewSlopeHasItsDefaults) {
  Slope slope;
  EXPECT_EQ(slope->m_flags, 0x9B64u);
  EXPECT_EQ(slope->GetHatchPercent(), 100);
  EXPECT_TRUE(slope->GetShowEdge() && slope->GetShowFoot() && slope->GetShowHorizontals() && slope->GetPlaced());
  EXPECT_TRUE(slope->GetSingleLine());
  EXPECT_FALSE(slope->GetShowBounds() || slope->GetInclineReversed() || slope->GetPitching());
  EXPECT_DOUBLE_EQ(slope->GetLongStrokeHeight(), 10.0);
  EXPECT_EQ(slope->GetEdgeLineweight(), 60);
  EXPECT_EQ(slope->GetShortStrokesLineweight(), 40);
  void* face = nullptr;
  ASSERT_EQ(slope->QueryInterface(IID_IKyPPRSlope, &face), S_OK);
  EXPECT_EQ(face, static_cast<IKyPPRSlope*>(slope.s));
  slope->Release();
}

TEST(Slope, SettersClampStoreAndFallBack) {
  Slope slope;
  slope->SetHatchPercent(0);
  EXPECT_EQ(slope->GetHatchPercent(), 1);
  slope->SetHatchPercent(250);
  EXPECT_EQ(slope->GetHatchPercent(), 101);
  slope->SetStrokeStep(3.5);
  EXPECT_DOUBLE_EQ(slope->GetStrokeStep(), 3.5);
  slope->SetStrokeStep(-1);
  EXPECT_DOUBLE_EQ(slope->GetStrokeStep(), 2.0);
  slope->SetStrokeStep(-0.000001);
  EXPECT_DOUBLE_EQ(slope->GetStrokeStep(), -0.000001);
  EXPECT_EQ(slope->SetShowBounds(false), S_FALSE);
  EXPECT_EQ(slope->SetShowFoot(false), S_OK);
  EXPECT_TRUE(slope->GetSingleLine());
  EXPECT_EQ(slope->SetShowFoot(true), S_OK);
  EXPECT_FALSE(slope->GetSingleLine());
  // On a two-line slope the long height is not stored.
  EXPECT_EQ(slope->SetLongStrokeHeight(10.00005), S_FALSE);
  EXPECT_EQ(slope->SetLongStrokeHeight(4), S_OK);
  EXPECT_DOUBLE_EQ(slope->GetLongStrokeHeight(), 10.0);
}

TEST(Slope, LongStrokeHeightRebuildsTheFootOfASingleLineSlope) {
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {20, 0, 0}});
  slope->SetInclineDirection(KyGeVector3d(0, -1, 0));
  ASSERT_EQ(slope->SetLongStrokeHeight(4), S_OK);
  ASSERT_EQ(slope->m_foot.numVerts(), 2);
  EXPECT_NEAR(slope->m_foot.getPointAt(0).y, -4, 1e-9);
  EXPECT_EQ(slope->m_sectors.GetSize(), 1);
}

TEST(Slope, ReversingTheInclineTwiceRestoresEverySector) {
  Slope slope;
  straight(*slope.s, 20);
  const KyGeVector3d before = slope->m_sectors[0].direction;
  slope->SetInclineReversed(true);
  EXPECT_TRUE(slope->m_sectors[0].direction.isEqualTo(-before));
  slope->SetInclineReversed(false);
  EXPECT_TRUE(slope->m_sectors[0].direction.isEqualTo(before));
  int32_t type = 7;
  EXPECT_EQ(slope->GetHorizontalType(-1, type), E_FAIL);
  EXPECT_EQ(slope->GetHorizontalType(1, type), E_FAIL);
  EXPECT_EQ(slope->GetHorizontalType(0, type), S_OK);
  EXPECT_EQ(type, 0);
}

TEST(SlopeThinning, PercentCountsAndTheStrokeLimit) {
  struct Case {
    int n, p, kept;
  };
  for (const Case c : {Case{4, 50, 4}, {100, 50, 50}, {100, 37, 35}, {10, 10, 5}, {100, 0, 1}, {100, 101, 1}, {12, 50, 5}})
    EXPECT_EQ(ApplyHatchPercent(c.n, c.p), c.kept) << c.n << " at " << c.p;
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {1000, 0, 0}});
  slope->SetStrokeStep(1);
  slope->AddRef();
  EXPECT_EQ(LimitSlopeStrokeCount(slope.s), S_OK);
  EXPECT_EQ(slope->GetHatchPercent(), 50);
  slope->Release();
  slope->SetHatchPercent(100);
  slope->m_edge = pline({{0, 0, 0}, {500, 0, 0}});
  LimitSlopeStrokeCount(slope.s);
  EXPECT_EQ(slope->GetHatchPercent(), 100);
  slope->m_edge = pline({{0, 0, 0}, {1e6, 0, 0}});
  LimitSlopeStrokeCount(slope.s);
  EXPECT_EQ(slope->GetHatchPercent(), 1);
  // A zero step leaves the percent.
  slope->SetHatchPercent(80);
  slope->SetStrokeStep(0);
  EXPECT_EQ(LimitSlopeStrokeCount(slope.s), S_OK);
  EXPECT_EQ(slope->GetHatchPercent(), 80);
  EXPECT_EQ(LimitSlopeStrokeCount(nullptr), E_INVALIDARG);
}

TEST(SlopeSpacing, StepsAlongLinesAndArcs) {
  const KyGeVector3d down(0, -1, 0);
  EXPECT_NEAR(StepAlongLine({0, 0, 0}, {10, 0, 0}, down, 2), 2, 1e-9);
  const KyGeVector3d at30(std::cos(kPi / 6), std::sin(kPi / 6), 0);
  EXPECT_NEAR(StepAlongLine({0, 0, 0}, {10, 0, 0}, at30, 2), 4, 1e-9);
  EXPECT_EQ(StepAlongLine({0, 0, 0}, {0, 10, 0}, down, 2), -1);
  // A quarter circle of radius 10 about the origin from (10,0) to (0,10), strokes along Y.
  const KyGeCircArc3d arc(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 10, 0, kPi / 2);
  const double angle = AngleStepOnArc(arc, KyGeVector3d(0, 1, 0), 1);
  EXPECT_NEAR(angle, std::acos(9.0 / 10.0), 1e-9);
  EXPECT_NEAR(StepAlongArc(arc, KyGeVector3d(0, 1, 0), 1), 10 * angle, 1e-9);
  EXPECT_EQ(StrokeCountOnCurve(arc, KyGeVector3d(0, 1, 0), 1), 10);
  EXPECT_EQ(StrokeCountOnCurve(arc, KyGeVector3d(0, 1, 0), 10.0 / 3.0 + 1e-9), 3);
}

TEST(SlopeCompletion, DirectionAndMissingFoot) {
  Slope slope;
  EXPECT_FALSE(slope->EnsureInclineDirection());
  EXPECT_TRUE(slope->m_direction.isEqualTo(KyGeVector3d::kXAxis));
  slope->m_direction = KyGeVector3d();
  slope->m_edge = pline({{0, 0, 0}, {10, 0, 0}});
  slope->m_foot = pline({{0, -5, 0}, {10, -5, 0}});
  EXPECT_TRUE(slope->EnsureInclineDirection());
  EXPECT_TRUE(slope->m_direction.isEqualTo(KyGeVector3d(0, -1, 0)));

  Slope closed;
  closed->m_edge = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  closed->m_direction = KyGeVector3d(0, -1, 0);  // outward from the square's first side
  EXPECT_EQ(closed->BuildFootFromEdge(), S_OK);
  EXPECT_EQ(closed->m_foot.numVerts(), 4);
  EXPECT_TRUE(closed->m_foot.isClosed());
  const kyrPline3d first = closed->m_foot;
  EXPECT_EQ(closed->BuildFootFromEdge(), S_FALSE);
  EXPECT_TRUE(closed->m_foot.isEqualTo(first));

  Slope along;
  along->m_edge = pline({{0, 0, 0}, {10, 0, 0}});
  along->m_direction = KyGeVector3d::kXAxis;
  EXPECT_EQ(along->BuildFootFromEdge(), S_OK);
  EXPECT_EQ(along->m_foot.numVerts(), 0);
}

TEST(SlopeRebuild, AClosedEdgeGivesFourSectorsSharingTheirFootEnds) {
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  slope->m_foot = pline({{-5, -5, 0}, {15, -5, 0}, {15, 15, 0}, {-5, 15, 0}}, true);
  slope->m_direction = KyGeVector3d(0, -1, 0);
  ASSERT_EQ(slope->RebuildSectors(), S_OK);
  ASSERT_EQ(slope->m_sectors.GetSize(), 4);
  for (int i = 0; i < 4; ++i) {
    const SlopeSector& s = slope->m_sectors[i];
    EXPECT_TRUE(s.footEnd.isEqualTo(slope->m_sectors[(i + 1) % 4].footStart)) << i;
    EXPECT_TRUE(s.footStart.isEqualTo(slope->m_foot.getPointAt(i))) << i;
    EXPECT_EQ(s.flags, kSectorParallel);
    EXPECT_EQ(s.horizontal.geometryType(), kKyrLine);
  }
  // Sector 1 runs up the right side: its strokes fall to +X.
  EXPECT_TRUE(slope->m_sectors[1].direction.isEqualTo(KyGeVector3d(1, 0, 0), KyGeTol(1e-6, 1e-6)));
  Slope empty;
  EXPECT_EQ(empty->RebuildSectors(), S_FALSE);
  EXPECT_EQ(empty->m_sectors.GetSize(), 0);
}

TEST(SlopeRebuild, OpenEndsTakeTheNearerFootEnd) {
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {10, 0, 0}});
  slope->m_foot = pline({{10, -5, 0}, {0, -5, 0}});  // runs the other way
  slope->m_direction = KyGeVector3d(0, -1, 0);
  ASSERT_EQ(slope->RebuildSectors(), S_OK);
  ASSERT_EQ(slope->m_sectors.GetSize(), 1);
  EXPECT_TRUE(slope->m_sectors[0].footStart.isEqualTo(KyGePoint3d(0, -5, 0)));
  EXPECT_TRUE(slope->m_sectors[0].footEnd.isEqualTo(KyGePoint3d(10, -5, 0)));
  EXPECT_TRUE(slope->m_sectors[0].footMiddle.isEqualTo(KyGePoint3d(5, -5, 0)));
}

TEST(SlopeStream, EveryFieldRoundTrips) {
  Slope slope;
  straight(*slope.s, 20);
  KyrEntityGeometry arc;
  arc = KyGeCircArc3d(KyGePoint3d(5, -5, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 3, 0.2, 2.0);
  slope->m_sectors[0].horizontal = arc;
  slope->m_sectors[0].flags = kSectorArc | kSectorUserPlaced;
  slope->m_flags = 0x7F32;
  MObjPtr<IKyrStream> stream = written(*slope.s);
  Slope copy;
  ASSERT_EQ(copy->onRead(stream), S_OK);
  EXPECT_EQ(copy->m_flags, 0x7F32u);
  EXPECT_TRUE(copy->m_edge.isEqualTo(slope->m_edge));
  EXPECT_TRUE(copy->m_foot.isEqualTo(slope->m_foot));
  ASSERT_EQ(copy->m_sectors.GetSize(), 1);
  const SlopeSector &a = slope->m_sectors[0], &b = copy->m_sectors[0];
  EXPECT_TRUE(b.edgeMiddle.isEqualTo(a.edgeMiddle) && b.footEnd.isEqualTo(a.footEnd) && b.footMiddle.isEqualTo(a.footMiddle));
  EXPECT_EQ(b.flags, a.flags);
  ASSERT_EQ(b.horizontal.geometryType(), kKyrCircArc);
  EXPECT_NEAR(b.horizontal.circArc()->endAng(), 2.0, 1e-12);
  MObjPtr<IKyrStream> again = written(*copy.s);
  EXPECT_TRUE(again->isEqual(stream));
}

TEST(SlopeStream, VersionsAndBrokenRecords) {
  Slope slope;
  straight(*slope.s, 20);
  MObjPtr<IKyrStream> newer(kyrCreateStream(0), false);
  newer->putVersion(2, 0);
  newer->putDword(0);
  newer->writeVersionBlockEnd();
  newer->seekStart();
  kyrResetNewerVersionReport();
  EXPECT_EQ(slope->onRead(newer), HRESULT(0x8004BA10));
  KyrStringW name;
  DWORD version = 0;
  ASSERT_TRUE(kyrLastNewerVersionReport(name, version));
  EXPECT_EQ(std::wstring(name.c_str()), L"KySlope");
  EXPECT_EQ(version, 0x20000u);
  EXPECT_EQ(slope->m_sectors.GetSize(), 1);

  MObjPtr<IKyrStream> older(kyrCreateStream(0), false);
  older->putVersion(0, 3);
  older->writeVersionBlockEnd();
  older->seekStart();
  EXPECT_EQ(slope->onRead(older), E_NOTIMPL);
  EXPECT_EQ(slope->m_edge.numVerts(), 0);
  EXPECT_EQ(slope->m_sectors.GetSize(), 0);

  // Every truncation of a good record fails or reads, and never hangs.
  Slope good;
  straight(*good.s, 20);
  MObjPtr<IKyrStream> full = written(*good.s);
  const int64_t size = full->size();
  const BYTE* bytes = full->buffer();
  std::vector<BYTE> data(bytes, bytes + size);
  for (int64_t cut = 0; cut < size; cut += 3) {
    MObjPtr<IKyrStream> part(kyrCreateStream(0), false);
    part->setBuffer(data.data(), cut);
    Slope reader;
    EXPECT_NE(reader->onRead(part), S_OK) << cut;
  }
  for (size_t at = 0; at < data.size(); at += 5) {
    std::vector<BYTE> broken = data;
    broken[at] ^= 0xFF;
    MObjPtr<IKyrStream> part(kyrCreateStream(0), false);
    part->setBuffer(broken.data(), int64_t(broken.size()));
    Slope reader;
    reader->onRead(part);
  }
}

TEST(SlopeLayout, StrokesCarryAcrossCollinearSegments) {
  Slope slope;
  // Two collinear pieces of 3.5 with step 1, strokes perpendicular.
  slope->m_edge = pline({{0, 0, 0}, {3.5, 0, 0}, {7, 0, 0}});
  slope->m_foot = pline({{0, -10, 0}, {7, -10, 0}});
  slope->SetStrokeStep(1);
  SlopeSector s;
  s.flags = kSectorParallel;
  s.edgeStart = {0, 0, 0};
  s.edgeMiddle = {3.5, 0, 0};
  s.edgeEnd = {7, 0, 0};
  s.footStart = {0, -10, 0};
  s.footMiddle = {3.5, -10, 0};
  s.footEnd = {7, -10, 0};
  s.direction = KyGeVector3d(0, -1, 0);
  s.horizontal = KyGeLineSeg3d(KyGePoint3d(-5, -5, 0), KyGePoint3d(12, -5, 0));
  slope->m_sectors.Add(s);
  KyrArray<SlopeSectorLayout, const SlopeSectorLayout&> layouts;
  slope->layOutSectors(layouts);
  ASSERT_EQ(layouts.GetSize(), 1);
  ASSERT_EQ(layouts[0].segmentCounts.GetSize(), 2);
  EXPECT_EQ(layouts[0].segmentCounts[0], 3);
  EXPECT_EQ(layouts[0].segmentCounts[1], 4);
  EXPECT_EQ(layouts[0].strokeCount, 7);  // bounds parallel to the strokes: no fans

  // Percent 101: one stroke per segment.
  slope->SetHatchPercent(101);
  slope->layOutSectors(layouts);
  EXPECT_EQ(layouts[0].strokeCount, 2);
  // A segment parallel to the strokes gets none.
  slope->SetHatchPercent(100);
  slope->m_edge = pline({{0, 0, 0}, {0, -3, 0}, {7, -3, 0}});
  slope->m_sectors[0].edgeMiddle = {0, -3, 0};
  slope->m_sectors[0].edgeEnd = {7, -3, 0};
  slope->layOutSectors(layouts);
  ASSERT_EQ(layouts[0].segmentCounts.GetSize(), 2);
  EXPECT_EQ(layouts[0].segmentCounts[0], 0);
  EXPECT_EQ(layouts[0].segmentCounts[1], 7);
}

TEST(SlopeDrawing, EntriesOfAStraightSlope) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  Slope empty;
  EXPECT_EQ(empty->onDraw(builder), S_FALSE);
  EXPECT_EQ(builder->getGeometry().GetSize(), 0);

  Slope slope;
  straight(*slope.s, 20);  // step 2: 10 strokes, alternating short and long
  slope->SetShowBounds(true);
  ASSERT_EQ(slope->onDraw(builder), S_OK);
  const kyrGeomEntArray& list = builder->getGeometry();
  int strokes = 0, shortOnes = 0, edgeLines = 0, bounds = 0;
  for (int32_t i = 0; i < list.GetSize(); ++i) {
    const KyrEntityGeometry& e = list[i];
    ASSERT_EQ(e.geometryType(), kKyrLine) << i;
    const KyGeLineSeg3d& l = *e.line();
    // No stray unit mark at the reference point.
    EXPECT_GT(l.length(), 1.0 + 1e-9) << i;
    if (e.lineType() == 2) {
      ++strokes;
      if (e.lineWeight() == 40) {
        ++shortOnes;
        EXPECT_NEAR(l.length(), 2.0, 1e-9);
      } else {
        EXPECT_NEAR(l.length(), 10.0, 1e-9);
      }
    } else if (e.lineWeight() == 60 && std::fabs(l.startPoint().y - l.endPoint().y) < 1e-9) {
      ++edgeLines;
    } else if (e.lineWeight() == 60) {
      ++bounds;
    }
  }
  EXPECT_EQ(strokes, 10);
  EXPECT_EQ(shortOnes, 5);
  EXPECT_EQ(edgeLines, 2);
  EXPECT_EQ(bounds, 2);
  EXPECT_EQ(slope->outlines().GetSize(), 1);
}

TEST(SlopeDrawing, HalfThePercentDrawsThreeGroupsOfFive) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  Slope slope;
  straight(*slope.s, 60);  // 30 strokes at step 2
  slope->SetShowHorizontals(false);
  slope->SetHatchPercent(50);
  KyrArray<SlopeSectorLayout, const SlopeSectorLayout&> layouts;
  slope->layOutSectors(layouts);
  ASSERT_EQ(layouts.GetSize(), 1);
  EXPECT_EQ(layouts[0].segmentCounts[0], 15);
  ASSERT_EQ(slope->onDraw(builder), S_OK);
  std::vector<double> feet;
  std::vector<int32_t> weights;
  const kyrGeomEntArray& list = builder->getGeometry();
  for (int32_t i = 0; i < list.GetSize(); ++i)
    if (list[i].lineType() == 2) {
      feet.push_back(list[i].line()->startPoint().x);
      weights.push_back(list[i].lineWeight());
    }
  ASSERT_EQ(feet.size(), 15u);
  // Three groups of five at the step, each starting with a short stroke, wider gaps between them.
  int gaps = 0;
  for (size_t i = 1; i < feet.size(); ++i) {
    const double d = feet[i] - feet[i - 1];
    if (std::fabs(d - 2.0) <= 1e-9) continue;
    ++gaps;
    EXPECT_GT(d, 2.0);
  }
  EXPECT_EQ(gaps, 2);
  EXPECT_EQ(weights[0], 40);
  EXPECT_EQ(weights[5], 40);
  EXPECT_EQ(weights[10], 40);
}

TEST(SlopeDrawing, PitchingPointsAtTheFootAreLoopsOfOneHatch) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  Slope slope;
  straight(*slope.s, 20);
  slope->SetPitching(true);
  slope->SetSignType(3);
  ASSERT_EQ(slope->onDraw(builder), S_OK);
  const kyrGeomEntArray& list = builder->getGeometry();
  int hatches = 0, loops = 0;
  for (int32_t i = 0; i < list.GetSize(); ++i)
    if (list[i].geometryType() == kKyrHatch) {
      ++hatches;
      loops = list[i].hatch()->m_loops.GetSize();
    }
  EXPECT_EQ(hatches, 1);
  EXPECT_EQ(loops, 10);
}

TEST(SlopeSectors, MiddlesAndTheAngleBeyondAHalfTurn) {
  kyrPline3d edge = pline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  SlopeSector s;
  s.edgeStart = {15, 0, 0};
  s.edgeEnd = {5, 0, 0};
  s.footStart = {5, -5, 0};
  s.footEnd = {15, -5, 0};
  ASSERT_TRUE(UpdateSectorMiddles(s, edge, pline({{0, -5, 0}, {20, -5, 0}})));
  EXPECT_TRUE(s.edgeMiddle.isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(s.footMiddle.isEqualTo(KyGePoint3d(10, -5, 0)));
  // A fall direction 3/2 pi counter-clockwise from the edge start turns as -pi/2 for every sector.
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {10, 0, 0}, {10, -10, 0}});
  slope->m_foot = pline({{0, -5, 0}, {5, -5, 0}, {5, -10, 0}});
  slope->m_direction = KyGeVector3d(0, -1, 0);
  ASSERT_EQ(slope->RebuildSectors(), S_OK);
  ASSERT_EQ(slope->m_sectors.GetSize(), 2);
  EXPECT_TRUE(slope->m_sectors[1].direction.isEqualTo(KyGeVector3d(-1, 0, 0), KyGeTol(1e-6, 1e-6)));
}

TEST(SlopeProperties, KeysReadAndWriteTheSlope) {
  Slope slope;
  KyrArray<KyrStringW> names;
  slope->getPropertyNames(names, 0);
  ASSERT_EQ(names.GetSize(), 7);
  EXPECT_EQ(std::wstring(names[3].c_str()), L"SlopeHatchPercent");
  EXPECT_EQ(slope->setProperty(L"SlopeHatchPercent", 0, KYRVariant(int32_t(300))), S_OK);
  EXPECT_EQ(slope->GetHatchPercent(), 101);
  EXPECT_EQ(slope->setProperty(L"SlopeStrokeStep", 0, KYRVariant(-3.0)), E_INVALIDARG);
  EXPECT_DOUBLE_EQ(slope->GetStrokeStep(), 2.0);
  EXPECT_EQ(slope->setProperty(L"SlopeNoSuchKey", 0, KYRVariant(1.0)), E_INVALIDARG);
  KYRVariant value;
  ASSERT_EQ(slope->getProperty(L"SlopeEdgeLineweight", 0, value), S_OK);
  EXPECT_EQ(value.GetAsInt(), 60);
}

TEST(SlopeSectors, ExtentsAndGripsOfAClosedSlope) {
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  slope->m_foot = pline({{-5, -5, 0}, {15, -5, 0}, {15, 15, 0}, {-5, 15, 0}}, true);
  slope->m_direction = KyGeVector3d(0, -1, 0);
  ASSERT_EQ(slope->RebuildSectors(), S_OK);
  KyrArray<_kyrBoundBlock, const _kyrBoundBlock&> blocks;
  ASSERT_EQ(slope->getSectorExtents(blocks), S_OK);
  ASSERT_EQ(blocks.GetSize(), 4);
  EXPECT_TRUE(blocks[0].contains(KyGePoint3d(5, -2, 0), KyGeTol(1e-6, 1e-6)));
  // Horizontals shown: the bound group starts at sector 0 on a closed slope; parallel types give no
  // horizontal grips.
  KyrArray<KyGePoint3d> grips;
  slope->getGripPoints(grips);
  EXPECT_EQ(grips.GetSize(), 4);
  slope->SetShowHorizontals(false);
  grips.RemoveAll();
  slope->getGripPoints(grips);
  EXPECT_GE(grips.GetSize(), 8);
}

TEST(SlopeStream, AnEdgeEntryThatIsNoPolylineLeavesTheEdgeEmptyAndReadsOn) {
  MObjPtr<IKyrStream> stream(kyrCreateStream(0), false);
  stream->putVersion(1, 0);
  stream->putDword(DWORD(0x9B64));
  stream->putGE(KyrEntityGeometry(KyGeLineSeg3d(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0))));
  stream->putGE(KyrEntityGeometry(pline({{0, -5, 0}, {5, -5, 0}})));
  stream->putDword(DWORD(0));
  stream->putVector(KyGeVector3d(0, -1, 0));
  stream->putWorkID(kyrNullWorkID());
  stream->writeVersionBlockEnd();
  stream->seekStart();
  Slope slope;
  ASSERT_EQ(slope->onRead(stream), S_OK);
  EXPECT_EQ(slope->m_edge.numVerts(), 0);
  EXPECT_EQ(slope->m_foot.numVerts(), 2);
  EXPECT_TRUE(slope->m_direction.isEqualTo(KyGeVector3d(0, -1, 0)));
}

TEST(SlopeRebuild, NeighboursFallingApartTakeTheEarlierDirection) {
  // A hairpin edge: the second sector falls opposite to the first, so their sum is zero.
  Slope slope;
  slope->m_edge = pline({{0, 0, 0}, {10, 0, 0}, {0, 0.000001, 0}});
  slope->m_foot = pline({{0, -5, 0}, {10, -5, 0}});
  slope->m_direction = KyGeVector3d(0, -1, 0);
  ASSERT_EQ(slope->RebuildSectors(), S_OK);
  for (int32_t i = 0; i < slope->m_sectors.GetSize(); ++i) {
    const KyGePoint3d& f = slope->m_sectors[i].footStart;
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y)) << i;
  }
}

namespace {
struct Grips {
  KyGripDataArray list;
  ~Grips() { kyrDeleteGrips(list); }
  const KyGripData* find(INT_PTR id) const {
    for (const KyGripData* g : list)
      if (g->m_id == id) return g;
    return nullptr;
  }
};

// Two straight sectors of 10, the foot 10 below.
void twoSectors(CKySlope& slope) {
  slope.m_edge = pline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  slope.m_foot = pline({{0, -10, 0}, {10, -10, 0}, {20, -10, 0}});
  slope.SetInclineDirection(KyGeVector3d(0, -1, 0));
  ASSERT_EQ(slope.RebuildSectors(), S_OK);
}

// A square edge of side 10 inside a square foot of side 20.
void closedSquare(CKySlope& slope) {
  slope.m_edge = pline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  slope.m_foot = pline({{-5, -5, 0}, {15, -5, 0}, {15, 15, 0}, {-5, 15, 0}}, true);
  slope.m_direction = KyGeVector3d(0, -1, 0);
  ASSERT_EQ(slope.RebuildSectors(), S_OK);
}
}  // namespace

TEST(SlopeGrips, IdentifiersFollowTheSwitches) {
  Slope slope;
  twoSectors(*slope.s);
  slope->SetShowHorizontals(false);
  Grips hidden;
  ASSERT_EQ(slope->getGrips(hidden.list, 1.0, 4, KyGeVector3d(0, 0, 1), 0), S_OK);
  for (INT_PTR id : {0x1000000, 0x1000002, 0x2000001, 0x8000001, 0x9000000, 0xA000000})
    EXPECT_NE(hidden.find(id), nullptr) << std::hex << id;
  EXPECT_EQ(hidden.find(0x4000001), nullptr);
  EXPECT_TRUE(hidden.find(0x8000001)->m_pnt.isEqualTo(KyGePoint3d(15, 0, 0)));
  EXPECT_TRUE(hidden.find(0x9000000)->m_pnt.isEqualTo(KyGePoint3d(5, -10, 0)));
  const double l = slope->GetLongStrokeHeight() * slope->drawingScale();
  EXPECT_TRUE(hidden.find(0xA000000)->m_pnt.isEqualTo(KyGePoint3d(5, -l, 0)));

  // Horizontals shown: an open chain of two sectors has one junction; line horizontals add their ends.
  slope->SetShowHorizontals(true);
  ASSERT_EQ(slope->SetHorizontalType(1, 1), S_OK);
  Grips shown;
  slope->getGrips(shown.list, 1.0, 4, KyGeVector3d(0, 0, 1), 0);
  ASSERT_EQ(shown.list.GetSize(), 3);
  EXPECT_EQ(shown.list[0]->m_id, 0x4000001);
  EXPECT_TRUE(shown.list[0]->m_pnt.isEqualTo(KyGePoint3d(10, -10, 0)));
  EXPECT_EQ(shown.list[1]->m_id, 0x5000001);
  EXPECT_EQ(shown.list[2]->m_id, 0x6000001);
  KyrArray<KyGePoint3d> points;
  slope->getGripPoints(points);
  ASSERT_EQ(points.GetSize(), shown.list.GetSize());
  for (int32_t i = 0; i < points.GetSize(); ++i) EXPECT_TRUE(points[i].isEqualTo(shown.list[i]->m_pnt)) << i;
}

TEST(SlopeGrips, MovingVertexAndInclineGrips) {
  Slope slope;
  straight(*slope.s, 10);
  slope->SetShowHorizontals(false);
  slope->SetShowEdge(true);
  slope->SetShowFoot(false);
  // Only the edge shown: the foot vertex of the same index follows.
  Grips drag;
  drag.list.Add(kyrNewDragGrip(KyGePoint3d(10, 0, 0), 0x1000001));
  ASSERT_EQ(slope->moveGrips(drag.list, KyGeVector3d(2, 0, 0), 0), S_OK);
  EXPECT_TRUE(slope->m_edge.getPointAt(1).isEqualTo(KyGePoint3d(12, 0, 0)));
  EXPECT_TRUE(slope->m_foot.getPointAt(1).isEqualTo(KyGePoint3d(12, -10, 0)));
  ASSERT_EQ(slope->m_sectors.GetSize(), 1);
  EXPECT_TRUE(slope->m_sectors[0].edgeEnd.isEqualTo(KyGePoint3d(12, 0, 0)));
  // A slope outside a document is not placed after a move; an empty list leaves the switch.
  EXPECT_FALSE(slope->GetPlaced());
  slope->SetPlaced(true);
  KyGripDataArray none;
  EXPECT_EQ(slope->moveGrips(none, KyGeVector3d(1, 0, 0), 0), S_OK);
  EXPECT_TRUE(slope->GetPlaced());
  // The incline grip toggles; twice in one list restores. A junction identifier ends the scan.
  Grips incline;
  incline.list.Add(kyrNewDragGrip(KyGePoint3d(), 0xA000000));
  const bool reversed = slope->GetInclineReversed();
  slope->moveGrips(incline.list, KyGeVector3d(), 0);
  EXPECT_NE(slope->GetInclineReversed(), reversed);
  incline.list.Add(kyrNewDragGrip(KyGePoint3d(), 0xA000000));
  slope->moveGrips(incline.list, KyGeVector3d(), 0);
  EXPECT_NE(slope->GetInclineReversed(), reversed);
  Grips stopped;
  stopped.list.Add(kyrNewDragGrip(KyGePoint3d(), 0x4000000));
  stopped.list.Add(kyrNewDragGrip(KyGePoint3d(), 0xA000000));
  slope->moveGrips(stopped.list, KyGeVector3d(), 0);
  EXPECT_NE(slope->GetInclineReversed(), reversed);
}

TEST(SlopeGrips, TheSharedVertexOfAClosedEdgeMovesOnce) {
  Slope slope;
  closedSquare(*slope.s);
  slope->SetShowHorizontals(false);
  kyrPoint3dArray edgeGrips;
  slope->m_edge.getGripPoints(edgeGrips);
  Grips drag;
  drag.list.Add(kyrNewDragGrip(KyGePoint3d(), 0x1000000));
  drag.list.Add(kyrNewDragGrip(KyGePoint3d(), 0x1000000 + edgeGrips.GetSize() - 1));
  slope->moveGrips(drag.list, KyGeVector3d(1, 1, 0), 0);
  EXPECT_TRUE(slope->m_edge.getPointAt(0).isEqualTo(KyGePoint3d(1, 1, 0)));
}

TEST(SlopeRebuild, HorizontalsRunThroughTheMiddleOfTheNearerBound) {
  Slope slope;
  straight(*slope.s, 10);
  const KyGeLineSeg3d* l = slope->m_sectors[0].horizontal.line();
  ASSERT_NE(l, nullptr);
  EXPECT_NEAR(l->startPoint().y, -5, 1e-9);
  EXPECT_NEAR(l->endPoint().y, -5, 1e-9);
  // An arc horizontal takes the radius through the nearer bound middle.
  SlopeSector s;
  s.edgeStart = KyGePoint3d(10, 0, 0);
  s.footStart = KyGePoint3d(14, 0, 0);
  s.edgeEnd = KyGePoint3d(0, 10, 0);
  s.footEnd = KyGePoint3d(0, 20, 0);
  s.horizontal = KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0), 11, 0, kPi / 2);
  EXPECT_TRUE(slope->centreHorizontal(s));
  ASSERT_NE(s.horizontal.circArc(), nullptr);
  EXPECT_NEAR(s.horizontal.circArc()->radius(), 12, 1e-9);
}

TEST(SlopeGrips, AHorizontalGripMovesItsPointAndTurnsTheFall) {
  Slope slope;
  straight(*slope.s, 10);
  slope->SetShowHorizontals(true);
  ASSERT_EQ(slope->SetHorizontalType(0, 1), S_OK);
  const KyGeLineSeg3d before = *slope->m_sectors[0].horizontal.line();
  EXPECT_FALSE(slope->moveHorizontalGrip(0, 2, KyGeVector3d(0, 1, 0)));  // a line has no middle grip
  EXPECT_FALSE(slope->moveHorizontalGrip(1, 0, KyGeVector3d(0, 1, 0)));
  Grips drag;
  drag.list.Add(kyrNewDragGrip(before.endPoint(), 0x6000000));
  drag.list.Add(kyrNewDragGrip(before.startPoint(), 0x5000000));  // only the first grip counts
  ASSERT_EQ(slope->moveGrips(drag.list, KyGeVector3d(0, 2, 0), 0), S_OK);
  const SlopeSector& s = slope->m_sectors[0];
  EXPECT_TRUE(s.horizontal.line()->startPoint().isEqualTo(before.startPoint()));
  EXPECT_TRUE(s.horizontal.line()->endPoint().isEqualTo(before.endPoint() + KyGeVector3d(0, 2, 0)));
  EXPECT_TRUE(slope->IsHorizontalEdited(0));
  EXPECT_LT(s.direction.y, 0);  // still falls towards the foot
  EXPECT_GT(s.direction.x, 0);
}

TEST(SlopeGrips, IndexedMovesFollowTheGripPointList) {
  Slope slope;
  straight(*slope.s, 10);
  slope->SetShowHorizontals(false);
  slope->SetShowEdge(false);
  slope->SetShowFoot(true);
  // Only the foot shown: index 0 is the foot's first grip and moves vertex 0 of both lines.
  kyrIntArray first;
  first.Add(0);
  ASSERT_EQ(slope->moveGripPointsAt(first, KyGeVector3d(0, -1, 0)), S_OK);
  EXPECT_TRUE(slope->m_foot.getPointAt(0).isEqualTo(KyGePoint3d(0, -11, 0)));
  EXPECT_TRUE(slope->m_edge.getPointAt(0).isEqualTo(KyGePoint3d(0, -1, 0)));
  // Horizontals shown: an open single sector has no junction, so index 0 is its horizontal's start.
  slope->SetShowHorizontals(true);
  kyrIntArray none;
  EXPECT_EQ(slope->moveGripPointsAt(none, KyGeVector3d(1, 0, 0)), E_INVALIDARG);
  ASSERT_EQ(slope->SetHorizontalType(0, 1), S_OK);
  const KyGePoint3d start = slope->m_sectors[0].horizontal.line()->startPoint();
  ASSERT_EQ(slope->moveGripPointsAt(first, KyGeVector3d(-1, 0, 0)), S_OK);
  EXPECT_TRUE(slope->m_sectors[0].horizontal.line()->startPoint().isEqualTo(start + KyGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(slope->IsHorizontalEdited(0));
}

TEST(SlopeGrips, AJunctionSlidesAlongTheFoot) {
  Slope slope;
  twoSectors(*slope.s);
  slope->SetShowHorizontals(true);
  EXPECT_FALSE(slope->moveFootJunction(2, KyGeVector3d(1, 0, 0)));
  // Forward: the bound through the edge start meets sector 1's own foot piece.
  Grips drag;
  drag.list.Add(kyrNewDragGrip(KyGePoint3d(10, -10, 0), 0x4000001));
  ASSERT_EQ(slope->moveGrips(drag.list, KyGeVector3d(2, 0, 0), 0), S_OK);
  const SlopeSector &s0 = slope->m_sectors[0], &s1 = slope->m_sectors[1];
  EXPECT_TRUE(s1.footStart.isEqualTo(KyGePoint3d(12, -10, 0)));
  EXPECT_TRUE(s1.footMiddle.isEqualTo(KyGePoint3d(16, -10, 0)));
  EXPECT_TRUE(s0.footEnd.isEqualTo(KyGePoint3d(12, -10, 0)));
  EXPECT_TRUE(s0.footMiddle.isEqualTo(KyGePoint3d(10, -10, 0)));
  EXPECT_TRUE(s1.edgeStart.isEqualTo(KyGePoint3d(10, 0, 0)));
  // Backward past the old junction: only the predecessor's piece is met (index 0 is that junction).
  kyrIntArray first;
  first.Add(0);
  ASSERT_EQ(slope->moveGripPointsAt(first, KyGeVector3d(-4, 0, 0)), S_OK);
  EXPECT_TRUE(s0.footEnd.isEqualTo(KyGePoint3d(8, -10, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s1.footStart.isEqualTo(KyGePoint3d(8, -10, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s1.footMiddle.isEqualTo(KyGePoint3d(12, -10, 0)));
}

TEST(SlopeGrips, SectorsFollowMovedVerticesAndKeepHandPlacedHorizontals) {
  Slope slope;
  twoSectors(*slope.s);
  slope->SetShowHorizontals(false);
  slope->SetShowEdge(true);
  slope->SetShowFoot(true);
  ASSERT_EQ(slope->SetHorizontalType(0, 1), S_OK);
  ASSERT_TRUE(slope->moveHorizontalGrip(0, 0, KyGeVector3d(0, -1, 0)));
  const KyGeLineSeg3d placed = *slope->m_sectors[0].horizontal.line();
  ASSERT_EQ(slope->SetHorizontalType(1, 1), S_OK);
  kyrIntArray lastFoot;
  lastFoot.Add(3 + 2);  // after the edge's three grips
  ASSERT_EQ(slope->moveGripPointsAt(lastFoot, KyGeVector3d(0, -4, 0)), S_OK);
  const SlopeSector &s0 = slope->m_sectors[0], &s1 = slope->m_sectors[1];
  EXPECT_TRUE(s1.footEnd.isEqualTo(KyGePoint3d(20, -14, 0)));
  EXPECT_TRUE(s1.footMiddle.isEqualTo(KyGePoint3d(15, -12, 0), KyGeTol(1e-6, 1e-6)));
  const KyGeLineSeg3d* l1 = s1.horizontal.line();
  ASSERT_NE(l1, nullptr);
  const KyGePoint3d mid = l1->startPoint() + (l1->endPoint() - l1->startPoint()) * 0.5;
  EXPECT_TRUE(mid.isEqualTo(KyGePoint3d(15, -6, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s0.horizontal.line()->startPoint().isEqualTo(placed.startPoint()));
  EXPECT_TRUE(s0.horizontal.line()->endPoint().isEqualTo(placed.endPoint()));

  // A horizontal parallel to the edge is laid anew from its segment's end back past its start.
  Slope straightOne;
  straight(*straightOne.s, 10);
  straightOne->SetShowHorizontals(false);
  kyrIntArray end;
  end.Add(1);
  ASSERT_EQ(straightOne->moveGripPointsAt(end, KyGeVector3d(2, 0, 0)), S_OK);
  const double ext = straightOne->GetLongStrokeHeight() * straightOne->drawingScale();
  const KyGeLineSeg3d* h = straightOne->m_sectors[0].horizontal.line();
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(h->startPoint().isEqualTo(KyGePoint3d(12 + ext, -5, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(h->endPoint().isEqualTo(KyGePoint3d(-ext, -5, 0), KyGeTol(1e-6, 1e-6)));
}

TEST(SlopeGrips, ADraggedFootMiddleBecomesAVertex) {
  Slope slope;
  straight(*slope.s, 10);
  slope->SetShowHorizontals(false);
  slope->SetShowEdge(true);
  slope->SetShowFoot(true);
  Grips drag;
  drag.list.Add(kyrNewDragGrip(KyGePoint3d(5, -10, 0), 0x9000000));
  ASSERT_EQ(slope->moveGrips(drag.list, KyGeVector3d(1, -3, 0), 0), S_OK);
  ASSERT_EQ(slope->m_foot.numVerts(), 3);
  EXPECT_TRUE(slope->m_foot.getPointAt(1).isEqualTo(KyGePoint3d(6, -13, 0)));
  EXPECT_EQ(slope->m_edge.numVerts(), 2);
  // Dropped over a segment end: nothing is inserted.
  Grips nearEnd;
  nearEnd.list.Add(kyrNewDragGrip(KyGePoint3d(3, -11.5, 0), 0x9000000));
  slope->moveGrips(nearEnd.list, KyGeVector3d(-3, 1.5, 0), 0);
  EXPECT_EQ(slope->m_foot.numVerts(), 3);
}

TEST(SlopeGrips, ADraggedEdgeMiddleSplitsItsSector) {
  Slope slope;
  straight(*slope.s, 10);
  slope->SetShowHorizontals(false);
  slope->SetShowEdge(true);
  slope->SetShowFoot(true);
  EXPECT_FALSE(slope->splitSector(1, KyGePoint3d(), KyGeVector3d()));
  Grips drag;
  drag.list.Add(kyrNewDragGrip(KyGePoint3d(5, 0, 0), 0x8000000));
  ASSERT_EQ(slope->moveGrips(drag.list, KyGeVector3d(1, 1, 0), 0), S_OK);
  ASSERT_EQ(slope->m_edge.numVerts(), 3);
  ASSERT_EQ(slope->m_foot.numVerts(), 3);
  EXPECT_TRUE(slope->m_edge.getPointAt(1).isEqualTo(KyGePoint3d(6, 1, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(slope->m_foot.getPointAt(1).isEqualTo(KyGePoint3d(6, -10, 0), KyGeTol(1e-6, 1e-6)));
  ASSERT_EQ(slope->m_sectors.GetSize(), 2);
  const SlopeSector &s0 = slope->m_sectors[0], &s1 = slope->m_sectors[1];
  EXPECT_TRUE(s0.edgeEnd.isEqualTo(KyGePoint3d(6, 1, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s1.edgeStart.isEqualTo(KyGePoint3d(6, 1, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s0.footEnd.isEqualTo(KyGePoint3d(6, -10, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s1.footStart.isEqualTo(KyGePoint3d(6, -10, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(s1.footEnd.isEqualTo(KyGePoint3d(10, -10, 0), KyGeTol(1e-6, 1e-6)));
}

TEST(SlopeGrips, SplitHorizontalsOverlapAroundTheCut) {
  Slope slope;
  straight(*slope.s, 10);
  ASSERT_TRUE(slope->splitSector(0, KyGePoint3d(5, -5, 0), KyGeVector3d(-1, 0, 0)));
  const double h = slope->GetLongStrokeHeight() * slope->drawingScale();
  ASSERT_EQ(slope->m_sectors.GetSize(), 2);
  EXPECT_NEAR(slope->m_sectors[0].horizontal.line()->endPoint().x, 4 + h, 1e-9);
  EXPECT_NEAR(slope->m_sectors[1].horizontal.line()->startPoint().x, 4 - h, 1e-9);
  EXPECT_TRUE(slope->m_edge.getPointAt(1).isEqualTo(KyGePoint3d(4, 0, 0), KyGeTol(1e-6, 1e-6)));
  EXPECT_TRUE(slope->m_sectors[1].footMiddle.isEqualTo(KyGePoint3d(7, -10, 0), KyGeTol(1e-6, 1e-6)));
}
