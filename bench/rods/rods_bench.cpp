// Opening a drawing of 10 000 bent bars and drawing every bar through its entity (ours), against
// handing the same bars' axis polylines to the geometry builder as they are (the floor).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kyRod.h"
#include "kyRodTable.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "module/rfModuleEntry.h"

namespace {

constexpr int kBars = 10000;

struct Fixture {
  std::wstring file;
  std::vector<kyrPline3d> axes;
};

// The drawing, written once: a grid of bars of three knots with anchors, each with its axis kept.
const Fixture& fixture() {
  static const Fixture f = [] {
    Fixture made;
    ::setenv("KYR_DATA_DIR", KYR_BENCH_DATA_DIR, 1);
    if (FAILED(kyrStartObjectManagers())) std::abort();
    RegisterRodTableClass();
    RegisterRodClasses();
    IKyDocument* doc = nullptr;
    if (FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    for (int i = 0; i < kBars; ++i) {
      const double x = (i % 100) * 1500.0, y = (i / 100) * 1500.0;
      MObjPtr<IKyObject> object(gpKyObjManager->createObject(CLSID_ReinforcementBar, 0), false);
      VeskRod* rod = VeskRod::FromObject(object);
      if (!rod) std::abort();
      rod->SetDiameter(12.0);
      rod->addKnot({x, y, 0});
      rod->addKnot({x + 1000, y, 0});
      rod->addKnot({x + 1000, y + 800, 0});
      rod->setAnker(0, kRodAnker90);
      gpKyObjManager->addToDocument(object, doc);
      kyrPline3d axis;
      rod->GetAxis(axis, fAxisFull);
      made.axes.push_back(axis);
    }
    std::string dir = std::filesystem::temp_directory_path().string() + "/rodsbenchXXXXXX";
    if (!::mkdtemp(dir.data())) std::abort();
    made.file = kyrUtf8ToWide(dir + "/bars.kyd");
    if (FAILED(doc->save(made.file.c_str()))) std::abort();
    doc->close();
    doc->Release();
    return made;
  }();
  return f;
}

void BM_OpenAndDrawBars(benchmark::State& state) {
  const Fixture& f = fixture();
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  for (auto _ : state) {
    IKyDocument* doc = nullptr;
    if (FAILED(gpKyDocManager->openDocument(&doc, f.file.c_str(), true, true))) std::abort();
    kyrWorkIDArray ids;
    doc->getObjectIds(ids);
    size_t entries = 0;
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
      MComQIPtr<IKyEntity, &IID_IKyEntity> entity(object.p);
      if (!entity) continue;
      entity->onDraw(builder);
      entries += size_t(builder->getGeometry().GetSize());
    }
    benchmark::DoNotOptimize(entries);
    state.PauseTiming();
    doc->close();
    doc->Release();
    state.ResumeTiming();
  }
  state.counters["bars"] = kBars;
}

void BM_DrawAxesRaw(benchmark::State& state) {
  const Fixture& f = fixture();
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  for (auto _ : state) {
    size_t entries = 0;
    for (const kyrPline3d& axis : f.axes) {
      builder->getGeometry().RemoveAll();
      builder->addPolyline(axis);
      entries += size_t(builder->getGeometry().GetSize());
    }
    benchmark::DoNotOptimize(entries);
  }
}

}  // namespace

BENCHMARK(BM_OpenAndDrawBars)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawAxesRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
KYR_BENCH_MEASURE("Open and draw 10 000 bent bars", "BM_OpenAndDrawBars", "BM_DrawAxesRaw", 0);
BENCHMARK_MAIN();
