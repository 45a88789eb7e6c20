// A type-2 weld and a heat-insulation band along a polyline of 10 000 vertices, drawn (ours),
// against the same polyline drawn plain through the builder (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "boundform/KyBoundForm.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/VeskSymbols.h"
#include "weld/KyWeld.h"

namespace {

constexpr int kVertices = 10000;

// A zigzag of 10-unit steps, every tenth segment an arc.
kyrPline3d longPath() {
  kyrPline3d p;
  for (int i = 0; i < kVertices; ++i) p.addVertex(KyGePoint3d(10.0 * i, (i % 2) * 3.0, 0), i % 10 == 5 ? 0.3 : 0.0);
  return p;
}

template <class T>
T* placed(REFCLSID cls) {
  static bool started = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    IKyDocument* doc = nullptr;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    VeskSymbolsInit();
    return true;
  }();
  (void)started;
  IKyObject* o = gpKyObjManager->createObject(cls, 0);
  if (!o || FAILED(gpKyObjManager->addToDocument(o, nullptr))) std::abort();
  T* t = dynamic_cast<T*>(o);
  if (!t) std::abort();
  t->polyline() = longPath();
  return t;
}

void drawWith(IKyEntity* e, benchmark::State& state) {
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  for (auto _ : state) {
    e->onDraw(builder);
    benchmark::DoNotOptimize(builder->getGeometry().GetSize());
  }
  state.counters["entries"] = double(builder->getGeometry().GetSize());
  builder->Release();
}

void BM_WeldType2(benchmark::State& state) {
  static CKyWeld* weld = [] {
    CKyWeld* w = placed<CKyWeld>(CLSID_KyWeld);
    w->SetWeldType(2);
    return w;
  }();
  drawWith(weld, state);
}

void BM_HeatInsulation(benchmark::State& state) {
  static CKyBoundForm* form = [] {
    CKyBoundForm* f = placed<CKyBoundForm>(CLSID_KyBoundForm);
    f->SetType(BF_HEAT_ISOLATION);
    f->SetElHeight(2.0);
    return f;
  }();
  drawWith(form, state);
}

void BM_PlainPolyline(benchmark::State& state) {
  const kyrPline3d path = longPath();
  IKyGeometryBuilder* builder = kyrCreateGeometryBuilder();
  for (auto _ : state) {
    builder->getGeometry().RemoveAll();
    builder->addPolyline(path, 1);
    benchmark::DoNotOptimize(builder->getGeometry().GetSize());
  }
  builder->Release();
}

}  // namespace

BENCHMARK(BM_WeldType2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeatInsulation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPolyline)->Unit(benchmark::kMillisecond);
KYR_BENCH_MEASURE("Type-2 weld along 10 000 vertices", "BM_WeldType2", "BM_PlainPolyline", 0);
KYR_BENCH_MEASURE("Heat insulation along 10 000 vertices", "BM_HeatInsulation", "BM_PlainPolyline", 0);
BENCHMARK_MAIN();
