// Node storage fill and outline tracing of room grids, against sorting the segments' end points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kyrbench/KyrBenchMeasure.h"
#include "qdcore/QDCore.h"

namespace {

// An n x n grid of unit rooms, one segment per room side: 2 n (n + 1) segments.
int sideFor(int segments) { return std::max(1, int(std::sqrt(segments / 2.0))); }

std::vector<MLine> roomGrid(int n) {
  std::vector<MLine> lines;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j < n; ++j) {
      lines.emplace_back(FPoint(j, i), FPoint(j + 1, i));
      lines.emplace_back(FPoint(i, j), FPoint(i, j + 1));
    }
  return lines;
}

// Fills the node storage from the grid; with outlines, also traces every room and outer outline.
void fillGrid(benchmark::State& state, bool outlines) {
  const int n = sideFor(int(state.range(0)));
  const std::vector<MLine> lines = roomGrid(n);
  IVectorStorage* vectors = CreateVectorStorage();
  for (const MLine& l : lines) {
    CVector* v = CreateVector(l);
    vectors->add(v);
    v->Release();
  }
  INodeStorage* nodes = CreateNodeStorage(0);
  std::vector<MLineArray> rooms, outers;
  for (auto _ : state) {
    nodes->build(vectors, kQDEqualPoint);
    if (outlines) benchmark::DoNotOptimize(MGetOutlines(nodes, &rooms, &outers));
  }
  if (outlines && int(rooms.size()) != n * n) state.SkipWithError("wrong room count");
  state.counters["segments"] = double(lines.size());
  state.counters["rooms"] = double(rooms.size());
  nodes->Release();
  vectors->Release();
}

void BM_FillAndOutlines(benchmark::State& state) { fillGrid(state, true); }
void BM_FillOnly(benchmark::State& state) { fillGrid(state, false); }

// The floor: the same end points sorted once.
void BM_SortEndPoints(benchmark::State& state) {
  const std::vector<MLine> lines = roomGrid(sideFor(int(state.range(0))));
  std::vector<FPoint> points;
  for (auto _ : state) {
    state.PauseTiming();
    points.clear();
    for (const MLine& l : lines) points.push_back(l.start), points.push_back(l.end);
    state.ResumeTiming();
    std::sort(points.begin(), points.end(), [](const FPoint& a, const FPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    benchmark::DoNotOptimize(points.data());
  }
  state.counters["segments"] = double(lines.size());
}

BENCHMARK(BM_FillAndOutlines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortEndPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

KYR_BENCH_MEASURE("Floor plan: nodes and outlines of 1e5 segments", "BM_FillAndOutlines/100000", "BM_SortEndPoints/100000", 5);
KYR_BENCH_MEASURE("Floor plan: nodes and outlines of 1e4 segments", "BM_FillAndOutlines/10000", "BM_SortEndPoints/10000", 0);
KYR_BENCH_MEASURE("Floor plan: nodes alone, segments", "BM_FillOnly", "BM_SortEndPoints", 0);

}  // namespace

BENCHMARK_MAIN();
