// 10 000 picks in a drawing of 100 000 lines through the documents (ours), and the same 10 000
// look-ups in a box tree of the same drawn bounds with nothing else (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "documents/src/BoxTree.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/KYRGeometry.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {

constexpr int kEntities = 100000;
constexpr int kPicks = 10000;
constexpr double kAperture = 1.0;
// Lines of up to this length about points spread over a square of this side.
constexpr double kField = 3000.0;
constexpr double kLength = 8.0;

void addLine(IKyDocument* doc, const KyGePoint3d& from, const KyGePoint3d& to) {
  MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLine, 0), false);
  void* line = nullptr;
  object->QueryInterface(IID_IKyLine, &line);
  static_cast<IKyLine*>(line)->set(from, to);
  object->Release();  // the face's reference; the holder keeps the object
  gpKyObjManager->addToDocument(object, doc);
}

// One document of kEntities lines in every direction, made once. Naming the plain entities'
// registration keeps the linker from dropping it.
IKyDocument* drawing() {
  static IKyDocument* doc = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    IKyDocument* made = nullptr;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&made, nullptr, true))) std::abort();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.0, kField), offset(-kLength / 2, kLength / 2);
    for (int i = 0; i < kEntities; ++i) {
      const KyGePoint3d middle(at(random), at(random), 0);
      const KyGeVector3d half(offset(random), offset(random), 0);
      addLine(made, middle - half, middle + half);
    }
    gpKyObjManager->updateAll();
    return made;
  }();
  return doc;
}

const std::vector<KyGePoint3d>& pickPoints() {
  static const std::vector<KyGePoint3d> points = [] {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(0.0, kField);
    std::vector<KyGePoint3d> out;
    for (int i = 0; i < kPicks; ++i) out.emplace_back(at(random), at(random), 0);
    return out;
  }();
  return points;
}

// The drawn bounds of every line of the drawing in a tree of their own.
const KyBoxTree& boundsAlone() {
  static const KyBoxTree tree = [] {
    KyBoxTree t;
    kyrWorkIDArray ids;
    drawing()->getObjectIds(ids);
    uint32_t order = 0;
    t.beginBatch(size_t(ids.GetSize()));
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
      MComQIPtr<IKyDbEntity, &IID_IKyDbEntity> db(object.p);
      kyrGeomEntArray entries;
      db->getGeometry(entries);
      KyGePoint3d lo, hi;
      entries.getOrthoBoundBlock().getMinMaxPoints(lo, hi);
      t.insert(KyBox2{{lo.x, lo.y}, {hi.x, hi.y}}, order++);
    }
    t.endBatch();
    return t;
  }();
  return tree;
}

void BM_Pick_ours(benchmark::State& state) {
  IKyDocument* doc = drawing();
  const auto& points = pickPoints();
  // The first pick draws every line into the index: that is the drawing's, not the picks'.
  findNearestObject(doc, points.front(), kAperture);
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const KyGePoint3d& p : points) found += !findNearestObject(doc, p, kAperture).IsNull();
  }
  state.counters["found"] = found;
  state.SetItemsProcessed(state.iterations() * kPicks);
}
BENCHMARK(BM_Pick_ours)->Unit(benchmark::kMillisecond);

void BM_Pick_floor(benchmark::State& state) {
  const KyBoxTree& tree = boundsAlone();
  const auto& points = pickPoints();
  size_t candidates = 0;
  for (auto _ : state) {
    candidates = 0;
    for (const KyGePoint3d& p : points) {
      const KyBox2 around{{p.x - kAperture, p.y - kAperture}, {p.x + kAperture, p.y + kAperture}};
      tree.query(around, [&](uint32_t) { ++candidates; });
    }
    benchmark::DoNotOptimize(candidates);
  }
  state.counters["candidates"] = double(candidates);
  state.SetItemsProcessed(state.iterations() * kPicks);
}
BENCHMARK(BM_Pick_floor)->Unit(benchmark::kMillisecond);
KYR_BENCH_MEASURE("Picks in 100 000 objects against the index alone", "BM_Pick_ours", "BM_Pick_floor", 0);

}  // namespace

BENCHMARK_MAIN();
