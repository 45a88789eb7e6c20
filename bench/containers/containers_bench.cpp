// KyrArray against std::vector, KyrMapEx against std::unordered_map, for integer and
// identifier keys (a GUID plus an integer, hashed and compared by the GUID).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "kyrbench/KyrBenchMeasure.h"
#include "kyrcore/kyrtempl.h"

namespace {
struct BenchId {
  GUID guid{};
  int32_t extra = -1;
};
struct BenchIdHash {
  size_t operator()(const BenchId& id) const { return kyrHashGuidWords(id.guid); }
};
struct BenchIdEqual {
  bool operator()(const BenchId& a, const BenchId& b) const { return std::memcmp(&a.guid, &b.guid, sizeof(GUID)) == 0; }
};
}  // namespace
template <>
struct KyrGuidKeyOf<BenchId> {
  static const GUID& get(const BenchId& id) { return id.guid; }
};

namespace {
template <class K>
std::vector<K> makeKeys(int64_t n);

template <>
std::vector<int32_t> makeKeys<int32_t>(int64_t n) {
  std::mt19937 rng(42);
  std::vector<int32_t> keys;
  std::unordered_map<int32_t, bool> seen;
  while (int64_t(keys.size()) < n) {
    const int32_t k = int32_t(rng());
    if (seen.emplace(k, true).second) keys.push_back(k);
  }
  return keys;
}

template <>
std::vector<BenchId> makeKeys<BenchId>(int64_t n) {
  std::mt19937_64 rng(42);
  std::vector<BenchId> keys(static_cast<size_t>(n));
  for (auto& k : keys) {
    const uint64_t a = rng(), b = rng();
    std::memcpy(&k.guid, &a, 8);
    std::memcpy(reinterpret_cast<char*>(&k.guid) + 8, &b, 8);
  }
  return keys;
}

template <class K>
using KyrMapOf = KyrMapEx<K, const K&, int32_t, int32_t>;
template <class K>
using StdMapOf = std::conditional_t<std::is_same_v<K, BenchId>,
                                    std::unordered_map<BenchId, int32_t, BenchIdHash, BenchIdEqual>,
                                    std::unordered_map<int32_t, int32_t>>;

// ---- arrays ----
void ArrayAppend_Kyr(benchmark::State& state) {
  for (auto _ : state) {
    KyrArray<int32_t, int32_t> a;
    for (int32_t i = 0; i < state.range(0); ++i) a.Add(i);
    benchmark::DoNotOptimize(a.GetSize());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void ArrayAppend_Std(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int32_t> a;
    for (int32_t i = 0; i < state.range(0); ++i) a.push_back(i);
    benchmark::DoNotOptimize(a.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void ArrayIndex_Kyr(benchmark::State& state) {
  KyrArray<int32_t, int32_t> a;
  a.SetSize(state.range(0));
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t i = 0; i < a.GetSize(); ++i) sum += a[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void ArrayIndex_Std(benchmark::State& state) {
  std::vector<int32_t> a(size_t(state.range(0)));
  for (auto _ : state) {
    int64_t sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += a[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// ---- maps ----
template <class K>
void MapInsert_Kyr(benchmark::State& state) {
  const auto keys = makeKeys<K>(state.range(0));
  for (auto _ : state) {
    KyrMapOf<K> m;
    for (size_t i = 0; i < keys.size(); ++i) m[keys[i]] = int32_t(i);
    benchmark::DoNotOptimize(m.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class K>
void MapInsert_Std(benchmark::State& state) {
  const auto keys = makeKeys<K>(state.range(0));
  for (auto _ : state) {
    StdMapOf<K> m;
    for (size_t i = 0; i < keys.size(); ++i) m[keys[i]] = int32_t(i);
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class K>
void MapLookup_Kyr(benchmark::State& state) {
  const auto keys = makeKeys<K>(state.range(0));
  KyrMapOf<K> m;
  for (size_t i = 0; i < keys.size(); ++i) m[keys[i]] = int32_t(i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const K& k : keys) sum += *m.PLookup(k);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class K>
void MapLookup_Std(benchmark::State& state) {
  const auto keys = makeKeys<K>(state.range(0));
  StdMapOf<K> m;
  for (size_t i = 0; i < keys.size(); ++i) m[keys[i]] = int32_t(i);
  for (auto _ : state) {
    int64_t sum = 0;
    for (const K& k : keys) sum += m.find(k)->second;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class K>
void MapErase_Kyr(benchmark::State& state) {
  const auto keys = makeKeys<K>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* m = new KyrMapOf<K>();
    for (size_t i = 0; i < keys.size(); ++i) (*m)[keys[i]] = int32_t(i);
    state.ResumeTiming();
    for (const K& k : keys) m->RemoveKey(k);
    state.PauseTiming();
    delete m;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
template <class K>
void MapErase_Std(benchmark::State& state) {
  const auto keys = makeKeys<K>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* m = new StdMapOf<K>();
    for (size_t i = 0; i < keys.size(); ++i) (*m)[keys[i]] = int32_t(i);
    state.ResumeTiming();
    for (const K& k : keys) m->erase(k);
    state.PauseTiming();
    delete m;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
}  // namespace

#define KYR_SIZES ->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(ArrayAppend_Kyr) KYR_SIZES;
BENCHMARK(ArrayAppend_Std) KYR_SIZES;
BENCHMARK(ArrayIndex_Kyr) KYR_SIZES;
BENCHMARK(ArrayIndex_Std) KYR_SIZES;
BENCHMARK(MapInsert_Kyr<int32_t>) KYR_SIZES;
BENCHMARK(MapInsert_Std<int32_t>) KYR_SIZES;
BENCHMARK(MapLookup_Kyr<int32_t>) KYR_SIZES;
BENCHMARK(MapLookup_Std<int32_t>) KYR_SIZES;
BENCHMARK(MapErase_Kyr<int32_t>) KYR_SIZES;
BENCHMARK(MapErase_Std<int32_t>) KYR_SIZES;
BENCHMARK(MapInsert_Kyr<BenchId>) KYR_SIZES;
BENCHMARK(MapInsert_Std<BenchId>) KYR_SIZES;
BENCHMARK(MapLookup_Kyr<BenchId>) KYR_SIZES;
BENCHMARK(MapLookup_Std<BenchId>) KYR_SIZES;
BENCHMARK(MapErase_Kyr<BenchId>) KYR_SIZES;
BENCHMARK(MapErase_Std<BenchId>) KYR_SIZES;

KYR_BENCH_MEASURE("KyrArray append", "ArrayAppend_Kyr", "ArrayAppend_Std", 1.2);
KYR_BENCH_MEASURE("KyrArray index", "ArrayIndex_Kyr", "ArrayIndex_Std", 0);
KYR_BENCH_MEASURE("KyrMapEx insert, integer keys", "MapInsert_Kyr<int32_t>", "MapInsert_Std<int32_t>", 0);
KYR_BENCH_MEASURE("KyrMapEx lookup, integer keys", "MapLookup_Kyr<int32_t>", "MapLookup_Std<int32_t>", 0);
KYR_BENCH_MEASURE("KyrMapEx erase, integer keys", "MapErase_Kyr<int32_t>", "MapErase_Std<int32_t>", 0);
KYR_BENCH_MEASURE("KyrMapEx insert, identifier keys", "MapInsert_Kyr<BenchId>", "MapInsert_Std<BenchId>", 0);
KYR_BENCH_MEASURE("KyrMapEx lookup, identifier keys", "MapLookup_Kyr<BenchId>", "MapLookup_Std<BenchId>", 0);
KYR_BENCH_MEASURE("KyrMapEx erase, identifier keys", "MapErase_Kyr<BenchId>", "MapErase_Std<BenchId>", 0);

BENCHMARK_MAIN();
