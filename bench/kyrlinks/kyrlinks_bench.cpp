// One change at the head of a chain of link rods, each taking its length from the one before through
// a parameter dependence, until it reaches the tail ("ours"), against as many recalculations of one
// rod by its change event with no dependence involved ("floor"). The chain is as long as the ring
// guard lets a change travel in one go.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CMNTAnalyzer.h"
#include "ParserHost.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "stdpart/InsertContext.h"
#include "testsupport/KyTestFiles.h"

namespace {

constexpr int kChain = kRingLimit - 2;

struct QuietHost : IKyrParserHost {
  void print(const wchar_t*) override {}
};

std::string sourceText(const char* path) { return kyrtest::readFile(std::string(KYR_TEST_SOURCE_DIR) + "/" + path); }

// The link rod of the test library.
double rodId() {
  double id;
  const uint64_t key = 0x4B10000000000021ULL;
  std::memcpy(&id, &key, sizeof id);
  return id;
}

void start() {
  static bool started = [] {
    static const std::string path = kyrtest::makeDatabase(
        "links.db", kyrtest::shippedSchema() + sourceText("data/standards/05-parts-library.sql") +
                        sourceText("src/kyrparser/tests/data/parts_library.sql") +
                        sourceText("src/kyrparser/tests/data/relations_parts.sql"));
    setenv("KYR_STANDARDS_DB", path.c_str(), 1);
    static QuietHost host;
    kyrParserSetHost(&host);
    kyrStartObjectManagers();
    return true;
  }();
  (void)started;
}

double lengthOf(CKYRObject& part) {
  ParserVal l;
  part.m_publicVals.m_values.Find(L"L", l);
  return l.m_Num;
}

void BM_ChainChange(benchmark::State& state) {
  start();
  std::vector<MObjPtr<CKYRObject>> parts;
  for (int i = 0; i < kChain; ++i) {
    MObjPtr<CKYRObject> part(new CKYRObject(0), false);
    gpKyObjManager->addObject(part);
    part->ChangePartId(rodId());
    if (i > 0) {
      StdConstraint c;
      c.kind = kStdParams;
      c.childId = part->ID();
      c.parentId = parts.back()->ID();
      c.childName = L"L";
      c.flags = SCF_NEW | SCF_USER;
      StdConstraint::SetExpression(c, L"obj.L", SCF_ONEWAY);
      part->m_links.Add(c);
      part->SolveConstraints();
    }
    parts.push_back(part);
  }
  for (auto _ : state) parts.front()->RunAction(L"Grow", nullptr);
  if (lengthOf(*parts.back()) != lengthOf(*parts.front())) state.SkipWithError("the change did not reach the tail");
  for (auto& p : parts) gpKyObjManager->eraseObject(p->ID());
}
BENCHMARK(BM_ChainChange)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_IndependentRecalculations_Floor(benchmark::State& state) {
  start();
  MObjPtr<CKYRObject> part(new CKYRObject(0), false);
  gpKyObjManager->addObject(part);
  part->ChangePartId(rodId());
  NamedParserValArray values;
  values.Add(NamedParserVal(L"L", ParserVal(100.0)));
  for (auto _ : state)
    for (int i = 0; i < kChain; ++i) {
      values[0].m_Val.m_Num += 1;
      part->RunOnChangeParameters(L"OnChangeParameters", kyrWorkID(), values);
    }
}
BENCHMARK(BM_IndependentRecalculations_Floor)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

KYR_BENCH_MEASURE("Change along a chain of linked parts", "BM_ChainChange", "BM_IndependentRecalculations_Floor", 0);

BENCHMARK_MAIN();
