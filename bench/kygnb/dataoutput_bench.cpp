// The data output of a grid with three traces and five report rows with formulas ("ours": the
// rows' points, their variables and formulas run by the part interpreter, the tables kept by row
// identity) against filling tables of the same shape with fixed texts ("floor").
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "objects/grid/CKyGNBGrid.h"
#include "objects/profile/CKyGNBProfile.h"
#include "objects/trace/CKyGNBTrace.h"
#include "objects/utility/CKyGNBUtilityLines.h"
#include "module/GNBStrings.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyTable.h"
#include "kyrrt/KyrModules.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"

KYR_BENCH_MEASURE("data output of 3 traces and 5 report rows", "BM_DataOutput", "BM_FixedTableTexts", 0);

namespace {

template <class T>
T* add(REFIID cls) {
  IKyObject* o = gpKyObjManager->createObject(cls, 0);
  if (!o || FAILED(gpKyObjManager->addToDocument(o, nullptr))) std::abort();
  return dynamic_cast<T*>(o);  // the document keeps it
}

CKyGNBGrid* scene() {
  static CKyGNBGrid* grid = [] {
    kyrStartObjectManagers();
    if (!kyrLoadModule(L"KYRParser")) std::abort();
    IKyDocument* doc = nullptr;
    if (FAILED(gpKyDocManager->createDocument(&doc, nullptr, true))) std::abort();
    GNBRegisterStrings();
    GNBRegisterObjectStrings();
    GNBRegisterGridClass();
    GNBRegisterProfileClass();
    GNBRegisterTraceClass();
    GNBRegisterUtilityLinesClass();
    auto* g = add<CKyGNBGrid>(IID_IKyGNBGrid);
    KyGNBAxisParams x;
    g->GetAxis(x, kGNBAxisX);
    x.to = 100;
    x.step = 2;
    g->SetAxis(x, kGNBAxisX);
    auto* p = add<CKyGNBProfile>(IID_IKyGNBProfile);
    p->AttachToGrid(g->ID(), 0);
    KyrArray<KyGePoint3d> ground;
    for (int k = 0; k <= 20; ++k) ground.Add(KyGePoint3d(k * 5.0, 0, -1.0 + std::sin(k)));
    p->SetPoints(ground, 0);
    for (int i = 0; i < 3; ++i) {
      auto* t = add<CKyGNBTrace>(IID_IKyGNBTrace);
      t->AttachToGrid(g->ID(), 0);
      KyrArray<KyGePoint3d> points;
      for (int k = 0; k <= 10; ++k) points.Add(KyGePoint3d(k * 9.5 + 1, 0, -3 - i - 4 * std::sin(k * 0.3)));
      t->SetVertices(points, false);
    }
    GNBReportEntryArray rows;
    const struct {
      const wchar_t* name;
      const wchar_t* formula;
      int32_t type;
    } kRows[] = {{L"Ground level, m", L"Result = Surface.pnt_abs:z", kGNBGridStep},
                 {L"Distance, m", L"Result = current_point:x - prev_point:x", kGNBGridStep},
                 {L"Trace depth, m", L"Result = Trace.deep", kGNBTracePickets},
                 {L"Trace angle, deg", L"Result = Trace.angH * 57.29577951308232", kGNBTracePoints},
                 {L"Depth at step", L"Result = iff(Surface.deep > 1, Surface.deep, 0)", kGNBGridStep}};
    for (const auto& r : kRows) {
      GNBReportEntry e;
      e.name = r.name;
      e.formula = r.formula;
      e.pointType = r.type;
      rows.Add(e);
    }
    g->SetReportRows(rows);
    if (g->UpdateDataOutput() != S_OK) std::abort();
    return g;
  }();
  return grid;
}

void BM_DataOutput(benchmark::State& state) {
  CKyGNBGrid* g = scene();
  for (auto _ : state) benchmark::DoNotOptimize(g->UpdateDataOutput());
}
BENCHMARK(BM_DataOutput)->Unit(benchmark::kMillisecond);

// The same tables, every cell given a fixed text.
void BM_FixedTableTexts(benchmark::State& state) {
  CKyGNBGrid* g = scene();
  std::vector<std::pair<IKyTable*, int32_t>> tables;
  for (int32_t i = 0; i < g->OutputLinks().GetSize(); ++i) {
    IKyObject* o = gpKyObjManager->getObject(g->OutputLinks()[i].tableId);
    auto* t = dynamic_cast<IKyTable*>(o);
    if (t) tables.emplace_back(t, t->getColCount());
    if (o) o->Release();  // the document keeps it
  }
  for (auto _ : state)
    for (auto& [t, columns] : tables) {
      for (int32_t r = 0; r < t->getRowCountAbs(); ++r)
        for (int32_t c = 2; c < columns; ++c) t->setCellText(r, c, L"12.345");
      t->update();
    }
}
BENCHMARK(BM_FixedTableTexts)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
