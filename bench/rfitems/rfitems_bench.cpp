// Reinforcement project items: 50 000 items created, committed, reopened and read back, against
// plain project nodes that write and read the same properties without any item logic.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "items/rfItem.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kyrbench/KyrBenchProjectFiles.h"
#include "nodes/rfRegister.h"
#include "project_nodes.h"

namespace {

constexpr int kItems = 50000;

// The item record's properties, written and read as they stand.
const wchar_t* const kTextKeys[] = {L"Name", L"Position", L"Mark", L"designation", L"note", L"product_type",
                                    L"user_type", L"Type"};
const wchar_t* const kRealKeys[] = {L"RealMass", L"UserMass", L"MetalRealMass", L"MetalUserMass"};
const wchar_t* const kBoolKeys[] = {L"IsNameRedefined", L"MassRedefined", L"MetalMassRedefined", L"IsMarkRedefined"};

class PlainPropsNode : public TestNode {
 public:
  PlainPropsNode() : TestNode(L"PlainProps", true) {}
  HRESULT Read(IRFDataSource* source) override {
    ERRRET2(TestNode::Read(source));
    KYRVariant value;
    for (const wchar_t* key : kTextKeys)
      if (SUCCEEDED(source->GetProperty(key, value))) texts.push_back(value.GetAsString());
    for (const wchar_t* key : kRealKeys)
      if (SUCCEEDED(source->GetProperty(key, value))) sum += value.GetAsDouble();
    for (const wchar_t* key : kBoolKeys)
      if (SUCCEEDED(source->GetProperty(key, value))) flags += value.GetAsBool();
    return S_OK;
  }
  HRESULT Write(IRFDataSink* sink) override {
    ERRRET2(TestNode::Write(sink));
    for (const wchar_t* key : kTextKeys) sink->SetProperty(key, KYRVariant(L"Part"));
    for (const wchar_t* key : kRealKeys) sink->SetProperty(key, KYRVariant(1.5));
    for (const wchar_t* key : kBoolKeys) sink->SetProperty(key, KYRVariant(true));
    sink->SetProperty(L"needupdatemass", KYRVariant());
    return S_OK;
  }
  std::vector<KyrStringW> texts;
  double sum = 0;
  int flags = 0;
};

class PlainPropsCreator : public IRFFactory::Creator {
 public:
  MObjPtr<IRFBaseInternal> Create() override {
    return MObjPtr<IRFBaseInternal>(static_cast<IRFBaseInternal*>(new PlainPropsNode()), false);
  }
};

// Creates kItems nodes of the type, shapes each, commits, reopens and reads every node back.
template <class Shape>
void cycle(benchmark::State& state, const wchar_t* type, const char* file, Shape&& shape) {
  const auto path = kyrBenchProjectFile(file);
  KyrArray<KyrStringW> types;
  types.Add(type);
  for (auto _ : state) {
    std::filesystem::remove(path);
    {
      MObjPtr<IKyPrjProject> host = kyrBenchOpenProject(path, kyPrjCreateNew);
      RFProjectImpl project(Dererazavizire::Factory(), nullptr);
      project.Init(host.p, false);
      for (int i = 0; i < kItems; ++i) {
        MObjPtr<IRFBaseInternal> node = project.CreateNode(type);
        shape(node.p);
      }
      project.Commit(kyrWorkID());
    }
    gpKyPrjManager->closeAll();
    MObjPtr<IKyPrjProject> host = kyrBenchOpenProject(path, kyPrjOpenExisting);
    {
      RFProjectImpl project(Dererazavizire::Factory(), nullptr);
      project.Init(host.p, false);
      RFIdArray ids;
      project.SelectItems(ids, types, nullptr);
      int64_t read = 0;
      for (const kyrWorkID& id : ids) read += project.GetNode(id) ? 1 : 0;
      benchmark::DoNotOptimize(read);
    }
    host = nullptr;
    gpKyPrjManager->closeAll();
  }
  std::filesystem::remove(path);
}

void BM_RFItemsCycle(benchmark::State& state) {
  rfRegister();
  cycle(state, L"Item", "rfitems-bench", [](IRFBaseInternal* node) {
    IRFItemInternalPtr item(node);
    item->SetType(Dererazavizire::kItemPart);
    item->SetName(L"Part");
    item->SetMark(L"Part");
    item->SetMass(Dererazavizire::kOverallMass, 1.5);
    // Written masses are current.
    item->GetRealMass(Dererazavizire::kOverallMass);
    item->GetRealMass(Dererazavizire::kMetalMass);
  });
}

void BM_RFPlainNodesCycle(benchmark::State& state) {
  static bool registered = false;
  if (!registered) Dererazavizire::Factory().RegisterObject4NodeType(L"PlainProps", new PlainPropsCreator());
  registered = true;
  cycle(state, L"PlainProps", "rfplain-bench", [](IRFBaseInternal*) {});
}

}  // namespace

BENCHMARK(BM_RFItemsCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_RFPlainNodesCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
KYR_BENCH_MEASURE("Reinforcement project: 50 000 items created, committed, reopened, read", "BM_RFItemsCycle",
                  "BM_RFPlainNodesCycle", 1.5);

BENCHMARK_MAIN();
