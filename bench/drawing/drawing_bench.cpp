// A drawing of 100 000 lines saved and opened through the documents, and the same object blobs
// written to and read from SQLite directly, in one transaction each, as the yardstick.
#include <filesystem>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyrStream.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {

constexpr int kEntities = 100000;

std::string folder() {
  static std::string dir = [] {
    std::string d = "/tmp/kyrbenchXXXXXX";
    if (!::mkdtemp(d.data())) std::abort();
    return d;
  }();
  return dir;
}

// The managers with one document of kEntities lines, made once.
IKyDocument* drawing() {
  static IKyDocument* doc = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    kyrStartObjectManagers();
    IKyDocument* d = nullptr;
    gpKyDocManager->createDocument(&d, nullptr, true);
    for (int i = 0; i < kEntities; ++i) {
      MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLine, 0), false);
      void* part = nullptr;
      object->QueryInterface(IID_IKyLine, &part);
      static_cast<IKyLine*>(part)->set(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 10, 0));
      object->Release();
      gpKyObjManager->addToDocument(object, d);
    }
    gpKyObjManager->updateAll();
    return d;
  }();
  return doc;
}

// The stream bytes of every object, as the drawing stores them.
const std::vector<std::vector<uint8_t>>& blobs() {
  static std::vector<std::vector<uint8_t>> all = [] {
    std::vector<std::vector<uint8_t>> out;
    kyrWorkIDArray ids;
    drawing()->getObjectIds(ids);
    for (const kyrWorkID& id : ids) {
      MObjPtr<IKyObject> object(gpKyObjManager->getObject(id), false);
      MComQIPtr<IKyDbObject, &IID_IKyDbObject> db(object.p);
      MObjPtr<IKyrStream> stream(kyrCreateStream(), false);
      db->write(stream);
      out.emplace_back(stream->buffer(), stream->buffer() + stream->size());
    }
    return out;
  }();
  return all;
}

void BM_SaveDrawing(benchmark::State& state) {
  IKyDocument* doc = drawing();
  const std::wstring path = kyrUtf8ToWide(folder() + "/bench.kyd");
  for (auto _ : state)
    if (FAILED(doc->save(path.c_str()))) state.SkipWithError("save failed");
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenDrawing(benchmark::State& state) {
  IKyDocument* doc = drawing();
  const std::wstring path = kyrUtf8ToWide(folder() + "/open.kyd");
  doc->save(path.c_str());
  for (auto _ : state) {
    IKyDocument* opened = nullptr;
    // Opening the same path again would hand back the open document: open a copy each time.
    const std::wstring copy = kyrUtf8ToWide(folder() + "/open-" + std::to_string(state.iterations()) + ".kyd");
    state.PauseTiming();
    std::filesystem::copy_file(kyrWideToUtf8(path), kyrWideToUtf8(copy), std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    if (FAILED(gpKyDocManager->openDocument(&opened, copy.c_str(), false, false)) || opened->getObjectCount() != kEntities)
      state.SkipWithError("open failed");
    state.PauseTiming();
    if (opened) {
      opened->close();
      opened->Release();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_OpenDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: the same rows, written with the same table shape, one transaction, then renamed.
void BM_SqliteDirectWrite(benchmark::State& state) {
  const auto& all = blobs();
  const std::string target = folder() + "/direct.db";
  for (auto _ : state) {
    const std::string temp = target + ".tmp";
    std::remove(temp.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(temp.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL; BEGIN;"
                 "CREATE TABLE objects(seq INTEGER PRIMARY KEY, class_id BLOB, work_id BLOB, guid BLOB, owner BLOB, layer TEXT,"
                 " color INTEGER, line_type TEXT, line_type_scale REAL, line_weight INTEGER, scale REAL, unit_scale REAL,"
                 " visibility REAL, dependents BLOB, data BLOB);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO objects(class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight,"
                       " scale, unit_scale, visibility, dependents, data) VALUES(?, ?, ?, NULL, '0', 0, 'ByLayer', 1, -1, 1, 1, 1, ?, ?)",
                       -1, &insert, nullptr);
    GUID g{};
    for (const auto& blob : all) {
      ++g.Data1;
      sqlite3_bind_blob(insert, 1, &IID_IKyLine, sizeof(GUID), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 2, &g, sizeof(GUID), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 3, &g, sizeof(GUID), SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 4, "", 0, SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 5, blob.data(), int(blob.size()), SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::rename(temp.c_str(), target.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_SqliteDirectWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SqliteDirectRead(benchmark::State& state) {
  const std::string target = folder() + "/direct.db";
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight, scale,"
                       " unit_scale, visibility, dependents, data FROM objects ORDER BY seq", -1, &q, nullptr);
    size_t bytes = 0;
    std::vector<uint8_t> copy;
    while (sqlite3_step(q) == SQLITE_ROW) {
      const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(q, 13));
      copy.assign(data, data + sqlite3_column_bytes(q, 13));
      bytes += copy.size();
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_SqliteDirectRead)->Unit(benchmark::kMillisecond)->Iterations(5);
KYR_BENCH_MEASURE("Drawing save, 100 000 lines", "BM_SaveDrawing", "BM_SqliteDirectWrite", 1.3);
KYR_BENCH_MEASURE("Drawing open, 100 000 lines", "BM_OpenDrawing", "BM_SqliteDirectRead", 1.5);

}  // namespace

BENCHMARK_MAIN();
