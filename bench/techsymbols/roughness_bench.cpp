// 10 000 roughness signs, each on a leader with three parameter lines and a lay symbol: their own
// drawing (ours) against emitting the primitives they draw straight into the builder (the floor);
// and the drawing saved and opened again (reported only).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/TsModule.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kyrnctl/KyEntitySupport.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"
#include "roughness/KyRoughness.h"

KYR_BENCH_MEASURE("roughness signs drawn", "BM_RoughnessDraw", "BM_RoughnessPrimitives", 3);

namespace {

constexpr int kSigns = 10000;

struct Drawing {
  IKyDocument* doc = nullptr;
  std::vector<MObjPtr<IKyObject>> signs;
  std::vector<kyrGeomEntArray> drawn;
};

Drawing& drawing() {
  static Drawing d = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    Drawing made;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&made.doc, nullptr, true))) std::abort();
    RegisterTsStrings();
    RegisterRoughnessSymbols();
    gpKyObjManager->registerClass(IID_IKyEntityRoughness, CreateEntityRoughness, L"Surface texture", 187, L"Roughness", 0, nullptr);
    for (int i = 0; i < kSigns; ++i) {
      MObjPtr<IKyObject> o(gpKyObjManager->createObject(IID_IKyEntityRoughness, 0), false);
      if (!o || FAILED(gpKyObjManager->addToDocument(o, nullptr))) std::abort();
      auto* s = dynamic_cast<CKyEntityRoughness*>(o.p);
      const KyGePoint3d at(40.0 * (i % 100), 30.0 * (i / 100), 0);
      s->setOrigin(at + KyGeVector3d(10, 10, 0));
      s->addSegment(at, at + KyGeVector3d(10, 10, 0), -1, 1, 5.0, -1.0, KyGeometryParam());
      s->setRackLength(20);
      s->setSurfPar2(L"Ra 3,2");
      s->setSurfPar1(L"Rz 20");
      s->setSurfPar3(L"2,5");
      s->setSurfDir(1);
      s->setFlags(kSurfRemove);
      kyrGeomEntArray parts;
      kyrDrawnParts(s, parts);
      made.drawn.push_back(parts);
      made.signs.push_back(o);
    }
    return made;
  }();
  return d;
}

void BM_RoughnessDraw(benchmark::State& state) {
  Drawing& d = drawing();
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  for (auto _ : state) {
    for (MObjPtr<IKyObject>& o : d.signs) {
      b->reset();
      b->getGeometry().RemoveAll();
      dynamic_cast<CKyEntityRoughness*>(o.p)->onDraw(b);
      benchmark::DoNotOptimize(b->getGeometry().GetSize());
    }
  }
  state.counters["signs"] = double(d.signs.size());
}

void BM_RoughnessPrimitives(benchmark::State& state) {
  Drawing& d = drawing();
  MObjPtr<IKyGeometryBuilder> b(kyrCreateGeometryBuilder(), false);
  for (auto _ : state) {
    for (const kyrGeomEntArray& parts : d.drawn) {
      b->reset();
      b->getGeometry().RemoveAll();
      for (int i = 0; i < parts.GetSize(); ++i) b->addEntry(parts[i]);
      benchmark::DoNotOptimize(b->getGeometry().GetSize());
    }
  }
}

void BM_RoughnessSaveAndReopen(benchmark::State& state) {
  Drawing& d = drawing();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kyr_roughness_bench";
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "signs.kyd").wstring();
  if (FAILED(d.doc->save(file.c_str()))) std::abort();
  for (auto _ : state) {
    IKyDocument* doc = nullptr;
    if (FAILED(gpKyDocManager->openDocument(&doc, file.c_str(), false, false))) std::abort();
    benchmark::DoNotOptimize(doc->getObjectCount());
    if (FAILED(doc->save(file.c_str()))) std::abort();
    doc->close();
    doc->Release();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_RoughnessDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoughnessPrimitives)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoughnessSaveAndReopen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
