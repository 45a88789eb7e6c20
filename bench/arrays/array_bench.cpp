// Build of a 100 x 100 rectangular array of a four-vertex polyline (ours: each copy written through
// its stream into a new object, moved and added), and making and adding the same 10 000 polylines
// directly (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyArrayBuilder.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

namespace {

constexpr int kSide = 100;

template <class I>
MObjPtr<I> faceOf(IKyObject* object, REFIID iid) {
  void* part = nullptr;
  if (!object || FAILED(object->QueryInterface(iid, &part))) std::abort();
  return MObjPtr<I>(static_cast<I*>(part), false);
}

kyrPline3d square(double x, double y) {
  const KyGePoint3d p[] = {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}};
  return kyrPline3d(p, 4, KyGeVector3d::kZAxis, true);
}

IKyDocument* document() {
  static IKyDocument* doc = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    IKyDocument* d = nullptr;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&d, nullptr, true))) std::abort();
    return d;
  }();
  return doc;
}

kyrWorkID sample() {
  static const kyrWorkID id = [] {
    IKyDocument* doc = document();
    MObjPtr<IKyObject> plate(gpKyObjManager->createObject(IID_IKyPolyline, 0), false);
    faceOf<IKyPolyline>(plate, IID_IKyPolyline)->set(square(0, 0));
    if (plate->ID().IsNull()) gpKyObjManager->addToDocument(plate, doc);
    return plate->ID();
  }();
  return id;
}

// The copies leave the manager again, outside the timing.
void forget(const kyrWorkIDArray& ids) {
  for (const kyrWorkID& id : ids) {
    MObjPtr<IKyObject> o(gpKyObjManager->getObject(id), false);
    if (o) gpKyObjManager->removeObject(o);
  }
}

void BM_ArrayBuild(benchmark::State& state) {
  kyrWorkIDArray sources;
  sources.Add(sample());
  MObjPtr<IKyObject> o(gpKyObjManager->createObject(CLSID_KyArrayBuilder, 0), false);
  MObjPtr<IKyArrayBuilder> builder = faceOf<IKyArrayBuilder>(o, IID_IKyArrayBuilder);
  if (FAILED(builder->Rectangular(KyGeVector3d(2, 2, 0), kSide, kSide, 1))) std::abort();
  for (auto _ : state) {
    kyrWorkIDArray made;
    if (builder->Build(sources, true, &made) != S_OK) std::abort();
    state.PauseTiming();
    state.counters["copies"] = double(made.GetSize());
    forget(made);
    state.ResumeTiming();
  }
}

void BM_AddPolylines(benchmark::State& state) {
  IKyDocument* doc = document();
  for (auto _ : state) {
    kyrWorkIDArray made;
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        MObjPtr<IKyObject> plate(gpKyObjManager->createObject(IID_IKyPolyline, 0), false);
        faceOf<IKyPolyline>(plate, IID_IKyPolyline)->set(square(2.0 * i, 2.0 * j));
        if (plate->ID().IsNull()) gpKyObjManager->addToDocument(plate, doc);
        made.Add(plate->ID());
      }
    gpKyObjManager->updateAll();
    state.PauseTiming();
    forget(made);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_ArrayBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddPolylines)->Unit(benchmark::kMillisecond);
// Each copy goes through its object stream, is moved, marked and recorded for undo: within 8 times a plain add.
KYR_BENCH_MEASURE("Array build of 10 000 copies", "BM_ArrayBuild", "BM_AddPolylines", 8);

BENCHMARK_MAIN();
