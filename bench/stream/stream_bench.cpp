// Throughput of the memory stream: a million mixed records written and read back, and a plain
// memcpy of the same bytes for comparison. Bytes per second are reported by each benchmark.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {
constexpr int kRecords = 1000000;
const kyrWorkID kId(KYR_GUID("12345678-9ABC-DEF0-1122-334455667788"), 3);

// One record: a version block with a dword, a double, a point, a bool, a work id and a short text.
void writeRecords(IKyrStream* s) {
  for (int i = 0; i < kRecords; ++i) {
    s->putVersion(1, 2);
    s->putDword(DWORD(i));
    s->putDouble(i * 0.5);
    s->putPoint(KyGePoint3d(i, i + 1, i + 2));
    s->putBool((i & 1) != 0);
    s->putWorkID(kId);
    s->putString(L"wall");
    s->writeVersionBlockEnd();
  }
}

void readRecords(IKyrStream* s) {
  WORD major = 0;
  DWORD d = 0;
  double r = 0;
  KyGePoint3d p;
  bool b = false;
  kyrWorkID id;
  KyrStringW text;
  for (int i = 0; i < kRecords; ++i) {
    s->getVersion(major);
    s->getDword(d);
    s->getDouble(r);
    s->getPoint(p);
    s->getBool(b);
    s->getWorkID(id);
    s->getString(text);
    s->readVersionBlockEnd();
  }
  benchmark::DoNotOptimize(d);
  benchmark::DoNotOptimize(text);
}

int64_t recordBytes() {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  writeRecords(s);
  return s->size();
}

void BM_WriteRecords(benchmark::State& state) {
  int64_t bytes = 0;
  for (auto _ : state) {
    MObjPtr<IKyrStream> s(kyrCreateStream(0, 0x10000, 0), false);
    writeRecords(s);
    bytes = s->size();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state) {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  writeRecords(s);
  for (auto _ : state) {
    s->seekStart();
    readRecords(s);
  }
  state.SetBytesProcessed(state.iterations() * s->size());
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const size_t n = size_t(recordBytes());
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);
KYR_BENCH_MEASURE("Object stream write, at least 25% of memcpy", "BM_WriteRecords", "BM_MemcpySameBytes", 4);
KYR_BENCH_MEASURE("Object stream read, at least 25% of memcpy", "BM_ReadRecords", "BM_MemcpySameBytes", 4);
}  // namespace

BENCHMARK_MAIN();
