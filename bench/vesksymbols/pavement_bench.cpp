// fillCourt of a 100 x 100 grid of 1 x 1 plates over a square court with four holes (ours), and
// copying, moving and handing over 10 000 plates with no fit test (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyAreaEvaluator.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyEntity.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/VeskSymbols.h"
#include "vesksymbols/IKyPavementMaker.h"

namespace {

constexpr int kSide = 100;
constexpr int kCopies = kSide * kSide;

template <class I>
MObjPtr<I> faceOf(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part))) std::abort();
  return MObjPtr<I>(static_cast<I*>(part), false);
}

kyrPline3d square(double x, double y, double size) {
  const KyGePoint3d p[] = {{x, y, 0}, {x + size, y, 0}, {x + size, y + size, 0}, {x, y + size, 0}};
  return kyrPline3d(p, 4, KyGeVector3d::kZAxis, true);
}

// The drawing with its sample plate, made once.
kyrWorkID sample() {
  static const kyrWorkID id = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    IKyDocument* doc = nullptr;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    VeskSymbolsInit();
    MObjPtr<IKyObject> plate(gpKyObjManager->createObject(IID_IKyPolyline, 0), false);
    faceOf<IKyPolyline>(plate, IID_IKyPolyline)->set(square(500, 500, 1));
    gpKyObjManager->addToDocument(plate, doc);
    return plate->ID();
  }();
  return id;
}

MObjPtr<IKyAreaEvaluator> court() {
  MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyAreaEvaluator, 0), false);
  MObjPtr<IKyAreaEvaluator> area = faceOf<IKyAreaEvaluator>(o, IID_IKyAreaEvaluator);
  area->unite(square(0, 0, kSide));
  for (double x : {20.0, 70.0})
    for (double y : {20.0, 70.0}) area->subtract(square(x + 0.5, y + 0.5, 10));
  return area;
}

// The copies leave the manager again, outside the timing.
void forget(const kyrWorkIDArray& ids) {
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    if (o) gpKyObjManager->removeObject(o);
  }
}

void BM_FillCourt(benchmark::State& state) {
  kyrWorkIDArray samples;
  samples.Add(sample());
  MObjPtr<IKyAreaEvaluator> area = court();
  MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyPavementMaker, 0), false);
  MObjPtr<IKyPavementMaker> maker = faceOf<IKyPavementMaker>(o, IID_IKyPavementMaker);
  for (auto _ : state) {
    maker->setUnit(samples);
    maker->fillCourt(area, KyGePoint3d(), KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 0.5);
    state.PauseTiming();
    kyrWorkIDArray made;
    maker->commit(&made);
    state.counters["plates"] = double(made.GetSize());
    forget(made);
    state.ResumeTiming();
  }
}

void BM_CopyPlates(benchmark::State& state) {
  MObjPtr<IKyObject> plate(gpKyObjManager->getObject(sample()), false);
  MObjPtr<IKyDbObject> db = faceOf<IKyDbObject>(plate, IID_IKyDbObject);
  for (auto _ : state) {
    kyrWorkIDArray made;
    for (int i = 0; i < kCopies; ++i) {
      MObjPtr<IKyObject> copy;
      db->clone(&copy);
      KyGeMatrix3d shift;
      shift.setToTranslation(KyGeVector3d(i % kSide - 500.0, i / kSide - 500.0, 0));
      faceOf<IKyEntity>(copy, IID_IKyEntity)->onTransform(shift);
      gpKyObjManager->addObject(copy);
      made.Add(copy->ID());
    }
    state.PauseTiming();
    forget(made);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_FillCourt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPlates)->Unit(benchmark::kMillisecond);
KYR_BENCH_MEASURE("Block filler over a court with holes", "BM_FillCourt", "BM_CopyPlates", 0);
BENCHMARK_MAIN();
