// Adding 10 000 parallel construction lines to a CParallelLinesSorter, whose every comparison opens
// both lines through the object manager (ours), against std::sort over the same keys computed
// beforehand (the floor). Both report their comparison counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "axes/CStraightAxis.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDocument.h"
#include "lines/AcDbConstructionLine.h"
#include "sorting/LinesSorter.h"

namespace {

constexpr int kLines = 10000;

struct Family {
  std::vector<kyrWorkID> ids;
  std::vector<double> keys;
};

// Vertical lines in a shuffled order of their x positions, made once.
Family& family() {
  static Family f = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    IKyDocument* doc = nullptr;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    if (FAILED(RegisterConstructionLineClass())) std::abort();
    Family made;
    for (int i = 0; i < kLines; ++i) {
      const double x = double((i * 7919) % kLines) * 3.0;
      MObjPtr<IKyObject> o(gpKyObjManager->createObject(IID_IVeskEntityCLine, 0), false);
      if (!o || FAILED(gpKyObjManager->addToDocument(o, nullptr))) std::abort();
      const OpenedCLine line(o->ID());
      if (!line || !line->setPoints({x, 0, 0}, {x, 100, 0})) std::abort();
      made.ids.push_back(o->ID());
      made.keys.push_back(line->getStraightAxis()->GetMarkerCenter(0, false).x);
    }
    return made;
  }();
  return f;
}

struct CountingSorter : CParallelLinesSorter {
  int64_t comparisons = 0;
  bool Less(const kyrWorkID* a, const kyrWorkID* b) override {
    ++comparisons;
    return CParallelLinesSorter::Less(a, b);
  }
};

void LinesSorterAdd_Ours(benchmark::State& state) {
  Family& f = family();
  int64_t comparisons = 0;
  for (auto _ : state) {
    CountingSorter sorter;
    for (const kyrWorkID& id : f.ids) sorter.AddLine(id);
    comparisons = sorter.comparisons;
    benchmark::DoNotOptimize(sorter.GetLinesCount());
  }
  state.counters["comparisons"] = double(comparisons);
}
BENCHMARK(LinesSorterAdd_Ours)->Unit(benchmark::kMillisecond);

void LinesSorterAdd_StdSort(benchmark::State& state) {
  Family& f = family();
  int64_t comparisons = 0;
  for (auto _ : state) {
    std::vector<double> keys = f.keys;
    comparisons = 0;
    std::sort(keys.begin(), keys.end(), [&comparisons](double a, double b) {
      ++comparisons;
      return a < b;
    });
    benchmark::DoNotOptimize(keys.data());
  }
  state.counters["comparisons"] = double(comparisons);
}
BENCHMARK(LinesSorterAdd_StdSort)->Unit(benchmark::kMillisecond);

}  // namespace

KYR_BENCH_MEASURE("Parallel lines sorter, 10 000 lines added", "LinesSorterAdd_Ours", "LinesSorterAdd_StdSort", 0);

BENCHMARK_MAIN();
