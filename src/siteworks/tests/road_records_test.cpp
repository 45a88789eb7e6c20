// The shared road records: bounded lookup and copies of plate series, the segment counter, the
// rubber-band base and the layer-row lookup.
#include <gtest/gtest.h>

#include <initializer_list>

#include "roadtools/RoadText.h"
#include "roadtools/RoadSinks.h"
#include "shared/RoadRecords.h"

namespace {
kyrPline3d pline(std::initializer_list<std::pair<KyGePoint3d, double>> vertices, bool closed) {
  kyrPline3d p;
  for (const auto& v : vertices) p.addVertexAt(p.numVerts(), v.first, v.second);
  p.setClosed(closed);
  return p;
}

// A counted object to watch the records' references.
struct Counted : IKyObject {};
}  // namespace

TEST(RoadRecords, PlateSeriesLookupIsBoundedAndLeavesTheOutputAlone) {
  RoadPlateSeriesArray series;
  RoadPlateSeries one;
  one.name = L"ПДН";
  one.id = 42.0;
  one.seriaValues.Add(KyrStringW(L"3.503.1-91"));
  one.markValues.Add(KyrStringW(L"ПДН-14"));
  series.Add(one);

  RoadPlateSeries out;
  out.name = L"kept";
  EXPECT_FALSE(series.GetAt(-1, out));
  EXPECT_FALSE(series.GetAt(1, out));
  EXPECT_EQ(out.name, KyrStringW(L"kept"));
  EXPECT_EQ(out.imageIndex, -1);
  EXPECT_FALSE(out.IsLoaded());

  ASSERT_TRUE(series.GetAt(0, out));
  EXPECT_EQ(out.name, KyrStringW(L"ПДН"));
  EXPECT_EQ(out.id, 42.0);
  ASSERT_EQ(out.markValues.GetSize(), out.seriaValues.GetSize());
  EXPECT_EQ(out.markValues[0], KyrStringW(L"ПДН-14"));
}

TEST(RoadRecords, CopiesShareTheCatalogueObjectsAndSelfAssignmentKeepsThem) {
  Counted* entry = new Counted;
  entry->AddRef();
  const LONG base = entry->getRefCount() - 1;
  {
    RoadPlateSeries a;
    a.entry = entry;
    entry->AddRef();
    a = a;
    EXPECT_EQ(a.entry, entry);
    EXPECT_EQ(entry->getRefCount(), base + 2);
    {
      RoadPlateSeries b;
      b = a;
      EXPECT_EQ(b.entry, entry);
      EXPECT_EQ(entry->getRefCount(), base + 3);
    }
    EXPECT_EQ(entry->getRefCount(), base + 2);
  }
  EXPECT_EQ(entry->getRefCount(), base + 1);
  entry->Release();
}

TEST(RoadRecords, SegmentsAreCountedByKind) {
  // Two lines and two half-circle arcs, closed.
  const kyrPline3d closed = pline({{{0, 0, 0}, 0.0}, {{10, 0, 0}, 1.0}, {{10, 10, 0}, 0.0}, {{0, 10, 0}, 1.0}}, true);
  int lines = -1, arcs = -1;
  EXPECT_EQ(CountPlineSegments(closed, lines, arcs), 4);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(arcs, 2);

  const kyrPline3d single = pline({{{0, 0, 0}, 0.0}}, false);
  EXPECT_EQ(CountPlineSegments(single, lines, arcs), 0);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(arcs, 0);
}

TEST(RoadRecords, RubberBandBaseFollowsTheShapeBeingBuilt) {
  const std::initializer_list<std::pair<KyGePoint3d, double>> four = {
      {{0, 0, 0}, 0.0}, {{10, 0, 0}, 0.0}, {{10, 10, 0}, 0.0}, {{0, 10, 0}, 0.0}};
  KyGePoint3d base;
  ASSERT_TRUE(GetPointRequestBase(pline(four, true), base));
  EXPECT_TRUE(base.isEqualTo(KyGePoint3d(0, 0, 0)));
  ASSERT_TRUE(GetPointRequestBase(pline(four, false), base));
  EXPECT_TRUE(base.isEqualTo(KyGePoint3d(10, 10, 0)));
  PointInputResult request;
  ASSERT_TRUE(SetPointRequestBase(pline(four, true), request));
  EXPECT_EQ(request.m_type, int32_t(kKyrPoint));
  ASSERT_TRUE(request.m_geometry.point());
  EXPECT_TRUE(request.m_geometry.point()->isEqualTo(KyGePoint3d(0, 0, 0)));
  PointInputResult untouched;
  EXPECT_FALSE(SetPointRequestBase(pline({{{1, 1, 0}, 0.0}}, false), untouched));
  EXPECT_EQ(untouched.m_type, 0);
  base = KyGePoint3d(7, 7, 7);
  EXPECT_FALSE(GetPointRequestBase(pline({{{1, 1, 0}, 0.0}}, false), base));
  EXPECT_TRUE(base.isEqualTo(KyGePoint3d(7, 7, 7)));
}

TEST(RoadRecords, LayerRowsAndEqualWidths) {
  const int expected[] = {0, -1, -1, 1, 2, 3, -1};
  for (int row = 0; row < 7; ++row) EXPECT_EQ(LayerIndexFromRow(row), expected[row]) << row;
  EXPECT_EQ(LayerIndexFromRow(-1), -1);
  int a = 3, b = 8;
  EXPECT_EQ(EqualizeToMax(a, b), 8);
  EXPECT_EQ(a, 8);
}

TEST(RoadRecords, SeriesArrayMapsIdsAndKeepsPositionsOnRemoval) {
  RoadPlateSeriesArray cache;
  const double ids[] = {1321974929821700.0, 42.0, -0.0};
  for (double id : ids) {
    RoadPlateSeries r;
    r.id = id;
    r.name = L"plate";
    cache.Add(r);
  }
  EXPECT_EQ(cache.Find(42.0), 1);
  EXPECT_EQ(cache.Find(-0.0), 2);
  EXPECT_EQ(cache.Find(0.0), -1);  // bit for bit
  EXPECT_TRUE(cache.Remove(42.0));
  EXPECT_FALSE(cache.Remove(42.0));
  EXPECT_EQ(cache.Find(42.0), -1);
  ASSERT_EQ(cache.GetSize(), 3);
  EXPECT_TRUE(cache[1].name.IsEmpty());
  EXPECT_EQ(cache.Find(-0.0), 2);
  cache.Clear();
  EXPECT_EQ(cache.GetSize(), 0);
  EXPECT_EQ(cache.Find(1321974929821700.0), -1);
}

TEST(RoadRecords, ALayerWithoutPlatesHasNoMaterialOrExactlyNo) {
  RegisterRoadToolStrings();
  const struct {
    const wchar_t* material;
    double thickness;
    bool without;
  } cases[] = {{L"", 0.0, true},       {L"No", 0.0001, true}, {L"no", 0.0, false},
               {L"No", 0.00011, false}, {L"Sand", 0.0, false}, {L"", -0.0001, true}};
  for (const auto& c : cases) {
    PavementLayer layer;
    layer.m_strMaterial = c.material;
    layer.m_dThickness = c.thickness;
    EXPECT_EQ(IsLayerWithoutPlates(layer), c.without) << c.material << " " << c.thickness;
  }
}

TEST(RoadRecords, SinksStartEmptyAndTheTableSinkKeepsAKnownSystem) {
  CTablePlacerSink table;
  table.m_bUcsValid = true;
  table.m_ucsOrigin = KyGePoint3d(5, 6, 0);
  table.m_ucsAngle = 1.25;
  KyPickResult pick;
  bool accept = true;
  table.ActiveEnt(pick, accept);
  EXPECT_TRUE(table.m_ucsOrigin.isEqualTo(KyGePoint3d(5, 6, 0)));
  EXPECT_EQ(table.m_ucsAngle, 1.25);

  CBordSink bord;
  EXPECT_FALSE(bord.m_bScaleFromObject);
  EXPECT_EQ(bord.m_dScale, 0.0);
  EXPECT_EQ(bord.m_pReferenced, nullptr);
  EXPECT_TRUE(bord.m_direction.isEqualTo(KyGeVector3d::kXAxis));
  EXPECT_TRUE(bord.m_planeDirection.isEqualTo(KyGeVector3d::kYAxis));

  SymbolTableRow row;
  row.m_strReference = L"R1";
  row.m_nPictureCode = 3;
  SymbolTableRow& same = row;
  row = same;
  EXPECT_EQ(row.m_strReference, KyrStringW(L"R1"));
  SymbolTableRow copy(row);
  EXPECT_EQ(copy.m_nPictureCode, 3);
}
