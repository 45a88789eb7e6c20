// Project database: 100 000 nodes created, committed, reopened and queried, against the same rows
// written and read with plain SQLite statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kyrnctl/IKyPrjProject.h"
#include "kyrnctl/KyPrjQuery.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {

constexpr int kNodes = 100000;

std::filesystem::path benchFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}

void writeProject(const std::wstring& path) {
  MObjPtr<IKyPrjProject> prj;
  gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjCreateNew, nullptr, path.c_str(), nullptr);
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  for (int i = 0; i < kNodes; ++i) {
    MObjPtr<IKyPrjNode> n;
    root->createChild(&n.p, i % 10 ? L"Rod" : L"Task");
    n->setProperty(L"task_id", kyPropsObject, KYRVariant(int32_t(i)));
  }
  prj->commit();
  gpKyPrjManager->closeAll();
}

void BM_ProjectCreateCommit(benchmark::State& state) {
  const auto path = benchFile("kyprj-bench");
  for (auto _ : state) {
    std::filesystem::remove(path);
    writeProject(path.wstring());
  }
  std::filesystem::remove(path);
}

void BM_ProjectReopenQuery(benchmark::State& state) {
  const auto path = benchFile("kyprj-bench-q");
  std::filesystem::remove(path);
  writeProject(path.wstring());
  for (auto _ : state) {
    MObjPtr<IKyPrjProject> prj;
    gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenExisting, nullptr, path.wstring().c_str(), nullptr);
    MObjPtr<IKyPrjNode> root;
    prj->getRootNode(&root.p, L"CM", false);
    KyPrjNodeArray nodes;
    root->selectChilds(nodes, L"[node-type=\"Task\"] and [task_id=50000]", true);
    benchmark::DoNotOptimize(nodes.GetSize());
    gpKyPrjManager->closeAll();
  }
  std::filesystem::remove(path);
}

// The same rows and the same durability settings with plain statements.
void plainWrite(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE nodes(row INTEGER PRIMARY KEY, guid BLOB NOT NULL UNIQUE, parent INTEGER NOT NULL,"
               " ord INTEGER NOT NULL, role INTEGER NOT NULL, type TEXT NOT NULL);"
               "CREATE TABLE props(node INTEGER NOT NULL, kind INTEGER NOT NULL, name TEXT NOT NULL,"
               " vt INTEGER NOT NULL, val, PRIMARY KEY(node, kind, name)) WITHOUT ROWID; BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt *ins = nullptr, *prop = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO nodes VALUES(?,?,?,?,?,?)", -1, &ins, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO props VALUES(?,?,?,?,?)", -1, &prop, nullptr);
  for (int i = 0; i <= kNodes; ++i) {
    GUID g{};
    CoCreateGuid(&g);
    sqlite3_bind_int64(ins, 1, i + 1);
    sqlite3_bind_blob(ins, 2, &g, sizeof g, SQLITE_STATIC);
    sqlite3_bind_int64(ins, 3, i ? 1 : 0);
    sqlite3_bind_int64(ins, 4, i);
    sqlite3_bind_int(ins, 5, 0);
    sqlite3_bind_text(ins, 6, i % 10 ? "Rod" : "Task", -1, SQLITE_STATIC);
    sqlite3_step(ins);
    sqlite3_reset(ins);
    if (!i) continue;
    sqlite3_bind_int64(prop, 1, i + 1);
    sqlite3_bind_int(prop, 2, kyPropsObject);
    sqlite3_bind_text(prop, 3, "task_id", -1, SQLITE_STATIC);
    sqlite3_bind_int(prop, 4, 1);
    sqlite3_bind_int(prop, 5, i);
    sqlite3_step(prop);
    sqlite3_reset(prop);
  }
  sqlite3_finalize(ins);
  sqlite3_finalize(prop);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void BM_PlainCreateCommit(benchmark::State& state) {
  const auto path = benchFile("plain-bench");
  for (auto _ : state) {
    std::filesystem::remove(path);
    plainWrite(path.string());
  }
  std::filesystem::remove(path);
}

void BM_PlainReopenQuery(benchmark::State& state) {
  const auto path = benchFile("plain-bench-q");
  std::filesystem::remove(path);
  plainWrite(path.string());
  for (auto _ : state) {
    // Reading every row, as opening a project does, then the same query in SQL.
    sqlite3* db = nullptr;
    sqlite3_open(path.string().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    int64_t sum = 0;
    sqlite3_prepare_v2(db, "SELECT row, guid, parent, ord, role, type FROM nodes ORDER BY parent, ord", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_int64(s, 0) + sqlite3_column_bytes(s, 5);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT node, kind, name, vt, val FROM props", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_int64(s, 4);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, "SELECT n.row FROM nodes n JOIN props p ON p.node=n.row WHERE n.type='Task' AND p.name='task_id' AND p.val=50000", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove(path);
}

BENCHMARK(BM_ProjectCreateCommit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainCreateCommit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProjectReopenQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainReopenQuery)->Unit(benchmark::kMillisecond)->Iterations(3);
KYR_BENCH_MEASURE("Project create and commit, 100 000 nodes", "BM_ProjectCreateCommit", "BM_PlainCreateCommit", 0);
KYR_BENCH_MEASURE("Project reopen and query", "BM_ProjectReopenQuery", "BM_PlainReopenQuery", 0);

}  // namespace

BENCHMARK_MAIN();
