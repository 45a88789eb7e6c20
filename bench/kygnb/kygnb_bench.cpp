// A bore trace rebuilt and drawn on its grid ("ours": splines and fillet arcs, sampling, bend
// checks, shaft outline, collisions with 50 utility lines, pickets and labels) against handing its
// sampled points to the geometry builder as one polyline ("floor").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "objects/grid/CKyGNBGrid.h"
#include "objects/profile/CKyGNBProfile.h"
#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "module/GNBStrings.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"

KYR_BENCH_MEASURE("trace of 500 points rebuilt and drawn", "BM_TraceRebuildAndDraw", "BM_SampledLineRaw", 0);

namespace {

constexpr int kPoints = 500;

template <class T>
T* add(REFIID cls) {
  IKyObject* o = gpKyObjManager->createObject(cls, 0);
  if (!o || FAILED(gpKyObjManager->addToDocument(o, nullptr))) std::abort();
  return dynamic_cast<T*>(o);  // the document keeps it
}

CKyGNBTrace* scene() {
  static CKyGNBTrace* trace = [] {
    kyrStartObjectManagers();
    IKyDocument* doc = nullptr;
    if (FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    GNBRegisterStrings();
    GNBRegisterObjectStrings();
    GNBRegisterGridClass();
    GNBRegisterProfileClass();
    GNBRegisterTraceClass();
    GNBRegisterUtilityLinesClass();
    auto* grid = add<CKyGNBGrid>(IID_IKyGNBGrid);
    KyGNBAxisParams x;
    grid->GetAxis(x, kGNBAxisX);
    x.to = kPoints;
    x.scale = 100;
    grid->SetAxis(x, kGNBAxisX);
    KyGNBAxisParams h;
    grid->GetAxis(h, kGNBAxisH);
    h.from = -40;
    grid->SetAxis(h, kGNBAxisH);
    for (int i = 0; i < 10; ++i) {
      auto* p = add<CKyGNBProfile>(IID_IKyGNBProfile);
      p->AttachToGrid(grid->ID(), 0);
      KyrArray<KyGePoint3d> points;
      for (int k = 0; k <= 20; ++k) points.Add(KyGePoint3d(k * kPoints / 20.0, 0, -1.0 - 3 * i + std::sin(k + i)));
      p->SetPoints(points, 0);
    }
    for (int i = 0; i < 50; ++i) {
      auto* u = add<CKyGNBUtilityLines>(IID_IKyGNBUtilityLines);
      u->AttachToGrid(grid->ID(), 0);
      KyGePoint3d at(5 + i * 9.7, 0, -5 - (i % 7) * 3);
      u->SetPoint(at, false);
    }
    auto* t = add<CKyGNBTrace>(IID_IKyGNBTrace);
    t->AttachToGrid(grid->ID(), 0);
    KyrArray<KyGePoint3d> points;
    for (int k = 0; k < kPoints; ++k)
      points.Add(KyGePoint3d(k + 0.5, 0, -20 + 15 * std::cos(3.14159 * k / kPoints * 2) + std::sin(k * 0.3)));
    t->SetVertices(points, false);
    for (int k = kPoints / 2; k < kPoints; ++k) t->Vertices()[k].kind = CKyGNBTrace::kArc;
    t->Rebuild();
    return t;
  }();
  return trace;
}

void BM_TraceRebuildAndDraw(benchmark::State& state) {
  CKyGNBTrace* t = scene();
  for (auto _ : state) {
    t->Rebuild();
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    t->onDraw(builder);
    benchmark::DoNotOptimize(builder->getGeometry().GetSize());
  }
}
BENCHMARK(BM_TraceRebuildAndDraw)->Unit(benchmark::kMillisecond);

void BM_SampledLineRaw(benchmark::State& state) {
  CKyGNBTrace* t = scene();
  KyrArray<KyGePoint3d> points;
  for (int32_t i = 0; i < t->TracePoints().GetSize(); ++i) points.Add(t->TracePoints()[i].drawPoint);
  for (auto _ : state) {
    MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
    builder->addPolyline(points.GetData(), nullptr, points.GetSize(), 0.0);
    benchmark::DoNotOptimize(builder->getGeometry().GetSize());
  }
}
BENCHMARK(BM_SampledLineRaw)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
