// Update of a requirements block of 500 items flowing through four columns (ours) against measuring
// its 500 paragraphs at the column width without cutting or flowing them (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "block/TText.h"
#include "block/TTextRich.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyGeometryBuilder.h"
#include "kytyp/IKyObjectsManager.h"

KYR_BENCH_MEASURE("requirements block of 500 items laid out", "BM_TTextUpdate", "BM_TTextMeasure", 0);

namespace {
constexpr int kItems = 500;
constexpr double kWidth = 120.0;

struct Block {
  IKyDocument* doc = nullptr;
  MObjPtr<IKyObject> object;
  CKyTText* block = nullptr;
  TTPieceArray paragraphs;
};

Block& block() {
  static Block b = [] {
    Block made;
    if (FAILED(kyrStartObjectManagers()) || FAILED(gpKyDocManager->createDocument(&made.doc, nullptr, true)) ||
        FAILED(RegisterTTextClass()))
      std::abort();
    made.object = MObjPtr<IKyObject>(gpKyObjManager->createObject(IID_IKyTText, 0), false);
    if (!made.object || FAILED(gpKyObjManager->addToDocument(made.object, nullptr))) std::abort();
    void* impl = nullptr;
    made.object->QueryInterface(CLSID_CKyTText, &impl);
    made.block = static_cast<CKyTText*>(impl);
    made.block->Release();
    std::wstring text;
    for (int i = 1; i <= kItems; ++i)
      text += std::to_wstring(i) + L". The surface of the part is treated as the drawing shows, item " +
              std::to_wstring(i) + (i < kItems ? L"\r" : L"");
    made.block->SetTextHeight(2.5);
    made.block->SetText(text.c_str(), 0);
    made.block->SetPlacement(Explicit);
    // Four columns, each high enough for about a quarter of the items.
    const double height = made.block->MeasureText(L"1. The surface", kWidth, false) * 2.0 * kItems / 4.0;
    for (int c = 0; c < 4; ++c)
      made.block->m_regions.Add(TTRegion{{c * (kWidth + 10), height, 0}, {c * (kWidth + 10) + kWidth, 0, 0}, 0});
    TTScratchEditor scratch;
    AppendEditorText(scratch.edit(), text.c_str());
    SplitParagraphs(scratch.edit(), made.paragraphs, false);
    return made;
  }();
  return b;
}

void BM_TTextUpdate(benchmark::State& state) {
  Block& b = block();
  for (auto _ : state) {
    b.block->Update();
    benchmark::DoNotOptimize(b.block->GetFragmentCount());
  }
}
BENCHMARK(BM_TTextUpdate)->Unit(benchmark::kMillisecond);

void BM_TTextMeasure(benchmark::State& state) {
  Block& b = block();
  MObjPtr<IKyGeometryBuilder> builder(kyrCreateGeometryBuilder(), false);
  for (auto _ : state) {
    double total = 0.0;
    for (int64_t k = 0; k < b.paragraphs.GetSize(); ++k)
      total += b.block->MeasureText(b.paragraphs[k].c_str(), kWidth, false, builder.p);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_TTextMeasure)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
