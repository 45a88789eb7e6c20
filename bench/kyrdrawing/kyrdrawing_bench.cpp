// Redrawing 10 000 standard parts whose drawing documents make 60 pieces and a hatch each, against
// appending the same entries through the geometry builder without a script.
#include <benchmark/benchmark.h>

#include <string>

#include "ParserHost.h"
#include "drawing/CDrawBuilder.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {
constexpr int kParts = 10000;
constexpr int kLines = 56;

class QuietHost : public IKyrParserHost {
 public:
  void print(const wchar_t*) override {}
  int messageBox(const wchar_t*, unsigned) override { return 6; }
  void valueError(int, int) override {}
  KyrStringW decimalSeparator() override { return KyrStringW(L","); }
};

// A document as parts have them: parameters, pieces one after another, a hatched section.
std::wstring document() {
  std::wstring text = L"Version = 2;\nW = 10; H = 4;\n";
  for (int i = 0; i < kLines; ++i)
    text += L"Line(Point(" + std::to_wstring(i) + L", 0, 0), Point(" + std::to_wstring(i) + L" + W, H, 0), 1);\n";
  text +=
      L"Hatch(0, 1, 45);\nLine(Point(0, 0, 0), Point(W, 0, 0), 1);\nLine(Point(W, 0, 0), Point(W, H, 0), 1);\n"
      L"Line(Point(W, H, 0), Point(0, H, 0), 1);\nLine(Point(0, H, 0), Point(0, 0, 0), 1);\nEnd();\n";
  return text;
}

void BM_RedrawParts_Script(benchmark::State& state) {
  static QuietHost host;
  kyrParserSetHost(&host);
  const std::wstring text = document();
  CDrawBuilder builder;
  kyrGeomEntArray main, second;
  for (auto _ : state) {
    for (int p = 0; p < kParts; ++p) {
      main.RemoveAll();
      builder.RunDrawing(text.c_str(), &main, &second);
    }
    benchmark::DoNotOptimize(main.GetSize());
  }
  state.counters["entries"] = double(main.GetSize());
}
BENCHMARK(BM_RedrawParts_Script)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RedrawParts_Builder(benchmark::State& state) {
  IKyGeometryBuilder* b = kyrCreateGeometryBuilder();
  kyrGeomEntArray main;
  b->setGeometry(&main);
  const double w = 10, h = 4;
  for (auto _ : state) {
    for (int p = 0; p < kParts; ++p) {
      main.RemoveAll();
      b->reset();
      int item = 0;
      for (int i = 0; i < kLines; ++i) {
        b->setLineType(1);
        b->addLine(KyGePoint3d(i, 0, 0), KyGePoint3d(i + w, h, 0), 0.0, ++item);
      }
      kyrPline3dList loops;
      kyrPline3d loop;
      const KyGePoint3d corners[] = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}, {0, 0, 0}};
      for (const KyGePoint3d& c : corners) loop.addVertexAt(loop.numVerts(), c, 0);
      loop.setClosed(true);
      loops.Add(loop);
      b->setLineType(2);
      b->addHatch(loops, L"ANSI31", 0.785398, 1.0, 1, kKyrColorBackground, 0.0, item + 6);
    }
    benchmark::DoNotOptimize(main.GetSize());
  }
  state.counters["entries"] = double(main.GetSize());
  b->setGeometry(nullptr);
  b->Release();
}
BENCHMARK(BM_RedrawParts_Builder)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

KYR_BENCH_MEASURE("Redraw 10 000 parts (60 pieces and a hatch)", "BM_RedrawParts_Script", "BM_RedrawParts_Builder", 0);

BENCHMARK_MAIN();
