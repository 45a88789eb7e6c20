// Throughput of the memory stream against its floor, a memcpy of the same bytes: a million mixed
// records written into a stream and read back. Each "ours" case reports ratio, the floor's time over
// its own (medians, both measured in the same run), and aim, the ratio it is held to.
//
// The writer fills a stream that already holds its buffer (cleared, not made anew), as the copy
// fills a destination it already holds: a fresh buffer of this size costs page faults in the
// kernel, which neither side controls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "kytyp/IKyrStream.h"
#include "kytyp/KYRGeometry.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {
constexpr int kRecords = 1000000;
constexpr double kAim = 0.25;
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

// The records' bytes, written once.
MObjPtr<IKyrStream> recordStream() {
  MObjPtr<IKyrStream> s(kyrCreateStream(), false);
  writeRecords(s);
  return s;
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// The floor: one copy of n bytes between buffers both already hold.
struct Copy {
  explicit Copy(size_t n) : from(n, 1), to(n) {}
  void operator()() {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  std::vector<char> from, to;
};

double floorSeconds(size_t n) {
  Copy copy(n);
  copy();
  std::vector<double> times;
  for (int i = 0; i < 15; ++i) {
    const auto start = std::chrono::steady_clock::now();
    copy();
    times.push_back(seconds(start));
  }
  return median(times);
}

// Runs one pass over a stream of the records per iteration, timing each, and sets the counters of
// an "ours" case.
template <class Pass>
void runOurs(benchmark::State& state, Pass pass) {
  MObjPtr<IKyrStream> s = recordStream();
  const int64_t bytes = s->size();
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pass(s);
    times.push_back(seconds(start));
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["ratio"] = floorSeconds(size_t(bytes)) / median(times);
  state.counters["aim"] = kAim;
}

void StreamWriteOurs(benchmark::State& state) {
  runOurs(state, [](IKyrStream* s) {
    s->clear();
    writeRecords(s);
  });
}
BENCHMARK(StreamWriteOurs)->Name("StreamWrite/ours")->Unit(benchmark::kMillisecond);

void StreamReadOurs(benchmark::State& state) {
  runOurs(state, [](IKyrStream* s) {
    s->seekStart();
    readRecords(s);
  });
}
BENCHMARK(StreamReadOurs)->Name("StreamRead/ours")->Unit(benchmark::kMillisecond);

// The same copy floors both directions; it is listed beside each.
void CopyFloor(benchmark::State& state) {
  const int64_t bytes = recordStream()->size();
  Copy copy{size_t(bytes)};
  for (auto _ : state) copy();
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(CopyFloor)->Name("StreamWrite/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyFloor)->Name("StreamRead/floor")->Unit(benchmark::kMillisecond);
}  // namespace

KYR_BENCH_MEASURE("Object stream write, at least 25% of memcpy", "StreamWrite/ours", "StreamWrite/floor", 4);
KYR_BENCH_MEASURE("Object stream read, at least 25% of memcpy", "StreamRead/ours", "StreamRead/floor", 4);

BENCHMARK_MAIN();
