// The slope's onDraw against the builder's floor: the same number of line and arc entries added.
#include <benchmark/benchmark.h>

#include <cmath>

#include "kyrbench/KyrBenchMeasure.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kyrcore/KyrSafePtr.h"
#include "slopes/CKySlope.h"

namespace {
// A zigzag edge of n segments with its foot 10 below, sectors built.
CKySlope* longSlope(int n, bool limited) {
  auto* slope = new CKySlope;
  slope->AddRef();
  kyrPline3d edge, foot;
  for (int i = 0; i <= n; ++i) {
    edge.addVertexAt(i, KyGePoint3d(i * 10.0, (i % 2) * 2.0, 0));
    foot.addVertexAt(i, KyGePoint3d(i * 10.0, (i % 2) * 2.0 - 10.0, 0));
  }
  slope->m_edge = edge;
  slope->m_foot = foot;
  slope->SetInclineDirection(KyGeVector3d(0, -1, 0));
  slope->RebuildSectors();
  if (limited) LimitSlopeStrokeCount(slope);
  return slope;
}

// A closed mound whose edge is a 50-gon.
CKySlope* mound() {
  auto* slope = new CKySlope;
  slope->AddRef();
  kyrPline3d edge;
  for (int i = 0; i < 50; ++i) {
    const double a = 2 * 3.141592653589793 * i / 50;
    edge.addVertexAt(i, KyGePoint3d(100 * std::cos(a), 100 * std::sin(a), 0));
  }
  edge.setClosed(true);
  slope->m_edge = edge;
  slope->SetInclineDirection(KyGeVector3d(1, 0, 0));
  slope->SetLongStrokeHeight(10.0001);
  slope->BuildFootFromEdge();
  slope->RebuildSectors();
  return slope;
}

void drawSlope(benchmark::State& state, CKySlope* slope) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  int64_t entries = 0;
  for (auto _ : state) {
    slope->onDraw(builder);
    entries = builder->getGeometry().GetSize();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["entries"] = double(entries);
  slope->Release();
}

// The floor: as many line entries (and the arcs) appended straight to the builder's list.
void appendEntries(benchmark::State& state, int lines, int arcs) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  for (auto _ : state) {
    kyrGeomEntArray& list = builder->getGeometry();
    list.RemoveAll();
    builder->addLine(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
    const KyrEntityGeometry line = list[0];
    for (int i = 1; i < lines; ++i) {
      KyrEntityGeometry e(line);
      e = KyGeLineSeg3d(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 1, 0));
      list.Add(e);
    }
    for (int i = 0; i < arcs; ++i) builder->addArc(KyGePoint3d(i, 0, 0), 1.0, KyGeVector3d::kXAxis, 3.0, KyGeVector3d::kZAxis);
    benchmark::DoNotOptimize(list.GetSize());
  }
}

int entriesOf(CKySlope* slope) {
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  slope->onDraw(builder);
  const int n = builder->getGeometry().GetSize();
  slope->Release();
  return n;
}

void BM_SlopeDraw_Full(benchmark::State& state) { drawSlope(state, longSlope(2000, false)); }
void BM_SlopeDraw_Limited(benchmark::State& state) { drawSlope(state, longSlope(2000, true)); }
void BM_SlopeDraw_Mound(benchmark::State& state) { drawSlope(state, mound()); }
void BM_Floor_Full(benchmark::State& state) { appendEntries(state, entriesOf(longSlope(2000, false)), 0); }
void BM_Floor_Limited(benchmark::State& state) { appendEntries(state, entriesOf(longSlope(2000, true)), 0); }
void BM_Floor_Mound(benchmark::State& state) { appendEntries(state, entriesOf(mound()), 0); }
}  // namespace

BENCHMARK(BM_SlopeDraw_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlopeDraw_Limited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Limited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlopeDraw_Mound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Mound)->Unit(benchmark::kMillisecond);

KYR_BENCH_MEASURE("Slope onDraw, 2 000 segments at percent 100", "BM_SlopeDraw_Full", "BM_Floor_Full", 0);
KYR_BENCH_MEASURE("Slope onDraw, 2 000 segments after the stroke limit", "BM_SlopeDraw_Limited", "BM_Floor_Limited", 0);
KYR_BENCH_MEASURE("Slope onDraw, closed mound of 50 sectors", "BM_SlopeDraw_Mound", "BM_Floor_Mound", 0);

BENCHMARK_MAIN();
