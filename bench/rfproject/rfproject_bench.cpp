// Reinforcement project: 10 000 nodes created, committed, reopened and selected, against writing and
// selecting the same host rows ("RFID", "node-type", the packed record) through the project
// database directly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kyrbench/KyrBenchMeasure.h"
#include "project/storage/rfProjectStorage.h"
#include "project_nodes.h"

namespace {

constexpr int kNodes = 10000;

std::filesystem::path benchFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

MObjPtr<IKyPrjProject> openFile(const std::filesystem::path& path, DWORD mode) {
  MObjPtr<IKyPrjProject> host;
  gpKyPrjManager->openProject(&host.p, nullptr, mode, nullptr, path.wstring().c_str(), nullptr);
  return host;
}

void BM_RFProjectCycle(benchmark::State& state) {
  RegisterTestNodes();
  const auto path = benchFile("rfproject-bench");
  KyrArray<KyrStringW> types;
  types.Add(L"TestObject");
  for (auto _ : state) {
    std::filesystem::remove(path);
    {
      MObjPtr<IKyPrjProject> host = openFile(path, kyPrjCreateNew);
      RFProjectImpl project(Dererazavizire::Factory(), nullptr);
      project.Init(host.p, false);
      for (int i = 0; i < kNodes; ++i) {
        MObjPtr<IRFBaseInternal> node = project.CreateNode(L"TestObject");
        dynamic_cast<TestNode*>(node.p)->m_name = L"Bar";
      }
      project.Commit(kyrWorkID());
    }
    gpKyPrjManager->closeAll();
    MObjPtr<IKyPrjProject> host = openFile(path, kyPrjOpenExisting);
    RFProjectImpl project(Dererazavizire::Factory(), nullptr);
    project.Init(host.p, false);
    RFIdArray ids;
    project.SelectItems(ids, types, nullptr);
    benchmark::DoNotOptimize(ids.GetSize());
    host = nullptr;
    gpKyPrjManager->closeAll();
  }
  std::filesystem::remove(path);
}

// The rows a committed node leaves, written straight into the project database.
void BM_RFProjectRowsDirect(benchmark::State& state) {
  const auto path = benchFile("rfproject-bench-rows");
  for (auto _ : state) {
    std::filesystem::remove(path);
    {
      MObjPtr<IKyPrjProject> host = openFile(path, kyPrjCreateNew);
      MObjPtr<IKyPrjNode> root;
      host->getRootNode(&root.p, L"CM", true);
      for (int i = 0; i < kNodes; ++i) {
        MObjPtr<IKyPrjNode> node;
        root->createChild(&node.p, L"TestObject");
        GUID g{};
        CoCreateGuid(&g);
        node->setProperty(L"RFID", kyPropsObject, KYRVariant(kyrWorkID(g)));
        node->setProperty(L"node-type", kyPropsObject, KYRVariant(L"TestObject"));
        node->setProperty(L"AllProperties", kyPropsObject, KYRVariant(L"0123456789abcdef0123456789abcdef0123456789"));
      }
      host->commit();
    }
    gpKyPrjManager->closeAll();
    MObjPtr<IKyPrjProject> host = openFile(path, kyPrjOpenExisting);
    MObjPtr<IKyPrjNode> root;
    host->getRootNode(&root.p, L"CM", false);
    KyPrjNodeArray nodes;
    root->selectChilds(nodes, KyPrjQuery::type(L"TestObject").c_str(), true);
    benchmark::DoNotOptimize(nodes.GetSize());
    host = nullptr;
    gpKyPrjManager->closeAll();
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_RFProjectCycle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RFProjectRowsDirect)->Unit(benchmark::kMillisecond)->UseRealTime();
KYR_BENCH_MEASURE("Reinforcement project: 10 000 nodes created, committed, reopened, selected", "BM_RFProjectCycle",
                  "BM_RFProjectRowsDirect", 3);

BENCHMARK_MAIN();
