// Throughput of the rich-edit control's RTF streams against their floor, a memcpy of the same bytes,
// and of its line layout against measuring every character once by the platform's text rule.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kyrbench/KyrBenchMeasure.h"
#include "kyrcore/kyrTextAdvance.h"
#include "kyui/kyui.h"
#include "kyui/kyui_richlayout.h"

namespace {

constexpr size_t kRtfBytes = size_t(1) << 20;
constexpr int kParagraphs = 10000;

KyRichCharFormat format(DWORD effects, COLORREF color = 0, LONG offset = 0) {
  KyRichCharFormat f;
  f.effects = effects;
  f.color = color;
  f.offset = offset;
  return f;
}

// Paragraphs of requirement-like text: numbered, with bold, coloured, raised and Cyrillic runs.
KyRichText paragraphs(int count) {
  KyRichText doc;
  KyRichParaFormat para;
  para.lineRule = 5;
  para.lineSpacing = 30;
  for (int i = 0; i < count; ++i) {
    doc.append(std::to_wstring(i + 1) + L". ", format(CFE_BOLD | CFE_PROTECTED | CFE_AUTOCOLOR), para);
    doc.append(L"Размеры для справок, допуск формы ", format(0, RGB(0, 0, 255)), para);
    doc.append(L"IT14/2", format(CFE_AUTOCOLOR, 0, 88), para);
    doc.append(L" and the surface roughness Ra 3.2 of every machined face\r", format(CFE_AUTOCOLOR), para);
  }
  return doc;
}

const std::string& megabyteOfRtf() {
  static const std::string rtf = [] {
    int count = 1000;
    std::string out;
    while ((out = kyRtfWrite(paragraphs(count))).size() < kRtfBytes) count = int(double(count) * double(kRtfBytes) / double(out.size())) + 50;
    return out;
  }();
  return rtf;
}

struct Source {
  const std::string* bytes;
  size_t pos = 0;
};
DWORD readChunk(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  auto* s = reinterpret_cast<Source*>(cookie);
  const size_t n = std::min(size_t(count), s->bytes->size() - s->pos);
  std::memcpy(buffer, s->bytes->data() + s->pos, n);
  s->pos += n;
  *done = LONG(n);
  return 0;
}
DWORD writeChunk(DWORD_PTR cookie, BYTE* buffer, LONG count, LONG* done) {
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(count));
  *done = count;
  return 0;
}

struct Control {
  Control() {
    owner.CreateEx(0, L"Frame", L"Owner", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
    if (!edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 800, 600), &owner, 1)) std::abort();
  }
  ~Control() {
    edit.DestroyWindow();
    owner.DestroyWindow();
  }
  CWnd owner;
  void streamIn(const std::string& rtf) {
    Source source{&rtf};
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    es.pfnCallback = readChunk;
    edit.StreamIn(SF_RTF, es);
  }
  CRichEditCtrl edit;
};

void StreamInOurs(benchmark::State& state) {
  const std::string& rtf = megabyteOfRtf();
  Control control;
  for (auto _ : state) control.streamIn(rtf);
  state.SetBytesProcessed(state.iterations() * int64_t(rtf.size()));
}
BENCHMARK(StreamInOurs)->Name("RtfStreamIn/ours")->Unit(benchmark::kMillisecond);

void StreamOutOurs(benchmark::State& state) {
  const std::string& rtf = megabyteOfRtf();
  Control control;
  control.streamIn(rtf);
  std::string out;
  out.reserve(rtf.size() + 4096);
  for (auto _ : state) {
    out.clear();
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    es.pfnCallback = writeChunk;
    control.edit.StreamOut(SF_RTF, es);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * int64_t(rtf.size()));
}
BENCHMARK(StreamOutOurs)->Name("RtfStreamOut/ours")->Unit(benchmark::kMillisecond);

// The floor of both directions: one copy of the same bytes between buffers both already hold.
void CopyFloor(benchmark::State& state) {
  const std::string& rtf = megabyteOfRtf();
  std::vector<char> to(rtf.size());
  for (auto _ : state) {
    std::memcpy(to.data(), rtf.data(), rtf.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(rtf.size()));
}
BENCHMARK(CopyFloor)->Name("RtfStreamIn/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyFloor)->Name("RtfStreamOut/floor")->Unit(benchmark::kMillisecond);

void LayoutOurs(benchmark::State& state) {
  const KyRichText doc = paragraphs(kParagraphs);
  for (auto _ : state) {
    KyRichLayout layout = kyRichLayout(doc, 9000.0);
    benchmark::DoNotOptimize(layout.height);
  }
  state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(LayoutOurs)->Name("RichLayout/ours")->Unit(benchmark::kMillisecond);

// The floor of a layout: every character measured once by the text rule at its height.
void MeasureFloor(benchmark::State& state) {
  const KyRichText doc = paragraphs(kParagraphs);
  for (auto _ : state) {
    double width = 0.0;
    for (int i = 0; i < doc.length(); ++i) width += kyrCharAdvanceRule(doc.at(i), double(doc.charFormatAt(doc.charFormatIndex(i)).height), 1.0);
    benchmark::DoNotOptimize(width);
  }
  state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(MeasureFloor)->Name("RichLayout/floor")->Unit(benchmark::kMillisecond);

KYR_BENCH_MEASURE("RTF stream-in, 1 MB", "RtfStreamIn/ours", "RtfStreamIn/floor", 1000);
KYR_BENCH_MEASURE("RTF stream-out, 1 MB", "RtfStreamOut/ours", "RtfStreamOut/floor", 600);
KYR_BENCH_MEASURE("Layout of 10 000 paragraphs", "RichLayout/ours", "RichLayout/floor", 40);

}  // namespace
BENCHMARK_MAIN();
