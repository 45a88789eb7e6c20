// Load–change–store cycles of the test library's version-2 plate through the part-script cache, the
// first (uncached) load, and their floor: the same script text run by the bare interpreter for the
// same three actions (header, change, parameters), with no part bound.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "CMNTAnalyzer.h"
#include "ParserHost.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "testsupport/KyTestFiles.h"

namespace {

// Scripts report unknown names of the bare run on the command line: nothing is printed here.
struct QuietHost : IKyrParserHost {
  void print(const wchar_t*) override {}
};

std::string sourceText(const std::string& path) {
  std::ifstream in(std::string(KYR_TEST_SOURCE_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double plateId() {
  const uint64_t key = 0x4B10000000000001ULL;
  double id;
  std::memcpy(&id, &key, sizeof id);
  return id;
}

void useLibrary() {
  static const std::string path = kyrtest::makeDatabase(
      "parts.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                      sourceText("src/kyrparser/tests/data/parts_library.sql"));
  setenv("KYR_STANDARDS_DB", path.c_str(), 1);
  static QuietHost host;
  kyrParserSetHost(&host);
}

// One cycle: the part loaded (header run), a new length through "new.", the change event, the
// results stored (parameters run).
void cycle(CMNTAnalyzer& a, CKYRObject& part, double length) {
  a.LoadObject(&part, false);
  a.SetNamePrefix(L"new.");
  a.CMAnalyzer::SetDouble(L"L", length);
  a.SetNamePrefix(L"");
  a.SetAction(L"OnChangeParameters");
  a.Execute();
  a.StoreObjectVars(&part);
}

void BM_PartCycle_Cached(benchmark::State& state) {
  useLibrary();
  CMNTAnalyzer a;
  CKYRObject part(0);
  part.m_rPartId = plateId();
  part.SetTableRow(1, 3);
  cycle(a, part, 100);  // the library read and the header compiled once
  double length = 100;
  for (auto _ : state) {
    cycle(a, part, length);
    length += 1;
  }
  if (part.m_strPartName.IsEmpty()) state.SkipWithError("the part was not stored");
}
BENCHMARK(BM_PartCycle_Cached)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void BM_PartFirstLoad_Uncached(benchmark::State& state) {
  useLibrary();
  CMNTAnalyzer a;
  CKYRObject part(0);
  part.m_rPartId = plateId();
  for (auto _ : state) {
    gCacheManager.ResetCache();
    if (!a.LoadObject(&part, false)) state.SkipWithError("the part did not load");
  }
}
BENCHMARK(BM_PartFirstLoad_Uncached)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_BareScript_Floor(benchmark::State& state) {
  useLibrary();
  casheHdr script;
  gCacheManager.GetScript(script, plateId());
  const std::wstring text = script.m_strScript.c_str();
  CMAnalyzer a;
  double length = 100;
  for (auto _ : state) {
    for (const wchar_t* action : {L"ActHeader", L"OnChangeParameters", L"OnMakeParameters"}) {
      a.SetString(L"Action", action);
      a.SetDouble(L"new.L", length);
      a.Run(text.c_str());
    }
    length += 1;
  }
}
BENCHMARK(BM_BareScript_Floor)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

KYR_BENCH_MEASURE("Part load-change-store cycle through the cache", "BM_PartCycle_Cached", "BM_BareScript_Floor", 0);
KYR_BENCH_MEASURE("First, uncached part load", "BM_PartFirstLoad_Uncached", "BM_BareScript_Floor", 0);

BENCHMARK_MAIN();
