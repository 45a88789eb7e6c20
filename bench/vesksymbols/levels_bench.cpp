// An origin elevation mark with 1 000 marks measured from it: moving the origin, its anchor handing
// the change to every mark, and redrawing them all (ours), against transforming and redrawing the
// same 1 000 marks directly (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "level/VeskLevel.h"
#include "module/VeskSymbols.h"

namespace {

constexpr int kMarks = 1000;

struct Column {
  MObjPtr<IVeskLevel> origin;
  std::vector<MObjPtr<IVeskLevel>> marks;
};

MObjPtr<IVeskLevel> newMark(const KyGePoint3d& at) {
  MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_VeskLevel, 0), false);
  if (!o || FAILED(gpKyObjManager->addToDocument(o, nullptr))) std::abort();
  IVeskLevel* mark = nullptr;
  o->QueryInterface(IID_IVeskLevel, reinterpret_cast<void**>(&mark));
  if (!mark) std::abort();
  mark->onTransform(KyGeMatrix3d::translation(at - KyGePoint3d::kOrigin));
  mark->setLeaderPoint(at + KyGeVector3d(10, 3, 0));
  return MObjPtr<IVeskLevel>(mark, false);
}

// The drawing with its column, made once.
Column& column() {
  static Column c = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    IKyDocument* doc = nullptr;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    VeskSymbolsInit();
    Column made;
    made.origin = newMark(KyGePoint3d::kOrigin);
    made.origin->setAssociative(false);
    made.origin->setValue(0);
    for (int i = 0; i < kMarks; ++i) {
      MObjPtr<IVeskLevel> m = newMark(KyGePoint3d(20.0 * (i % 50), 30.0 * (i / 50 + 1), 0));
      if (m->setBaseLevel(made.origin->ID()) != S_OK) std::abort();
      made.marks.push_back(m);
    }
    gpKyObjManager->updateAll();
    return made;
  }();
  return c;
}

void redrawAll(Column& c) {
  for (MObjPtr<IVeskLevel>& m : c.marks) {
    kyrGeomEntArray parts;
    kyrDrawnParts(m, parts);
    benchmark::DoNotOptimize(parts.GetSize());
  }
}

void BM_MoveOriginAndRedraw(benchmark::State& state) {
  Column& c = column();
  double dy = 1.0;
  for (auto _ : state) {
    c.origin->onTransform(KyGeMatrix3d::translation(KyGeVector3d(0, dy, 0)));
    gpKyObjManager->updateAll();
    redrawAll(c);
    dy = -dy;
  }
  state.counters["marks"] = double(c.marks.size());
}

void BM_TransformAndRedrawMarks(benchmark::State& state) {
  Column& c = column();
  double dy = 1.0;
  for (auto _ : state) {
    const KyGeMatrix3d shift = KyGeMatrix3d::translation(KyGeVector3d(0, dy, 0));
    for (MObjPtr<IVeskLevel>& m : c.marks) m->onTransform(shift);
    redrawAll(c);
    dy = -dy;
  }
}

}  // namespace

BENCHMARK(BM_MoveOriginAndRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransformAndRedrawMarks)->Unit(benchmark::kMillisecond);
KYR_BENCH_MEASURE("Origin mark moved with 1000 marks measured from it", "BM_MoveOriginAndRedraw",
                  "BM_TransformAndRedrawMarks", 0);
BENCHMARK_MAIN();
