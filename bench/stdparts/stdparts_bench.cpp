// Saving and opening a drawing of standard parts through the documents ("ours") against writing and
// reading the same object rows with SQLite directly ("floor"): the parts' own record is what differs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "entry/ModuleEntry.h"
#include "kyrbench/KyrBenchMeasure.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kytyp/IKyObjectsManager.h"
#include "kytyp/IKyrStream.h"
#include "stdpart/CKYRObject.h"

namespace {

constexpr int kParts = 10000;

std::string folder() {
  static std::string dir = [] {
    std::string d = "/tmp/kyrstdbenchXXXXXX";
    if (!::mkdtemp(d.data())) std::abort();
    return d;
  }();
  return dir;
}

void start() {
  static bool started = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    kyrStartObjectManagers();
    KyrParserInit();
    return true;
  }();
  (void)started;
}

// A part as a bound part looks: parameters of every kind, names, a table row and a dependence.
void fill(CKYRObject& p, int i, const kyrWorkID& parent) {
  p.m_rPartId = 1e-300 * (i % 7 + 1);
  p.m_params.m_values.Add(NamedParserVal(L"L", ParserVal(double(20 + i % 50))));
  p.m_params.m_values.Add(NamedParserVal(L"d", ParserVal(6.0)));
  p.m_params.m_values.Add(NamedParserVal(L"strTheName", ParserVal(L"Screw")));
  p.m_params.m_values.Add(NamedParserVal(L"P", ParserVal(KyGePoint3d(i, 0, 0))));
  p.m_publicVals.m_values.Add(NamedParserVal(L"H", ParserVal(12.5)));
  p.m_changeable.Add(KyrStringW(L"L"));
  p.m_strDefaultName = L"ISO 4017";
  p.m_strPartName = L"Screw M6x20";
  p.m_strNameTemplate = L"Screw M{d}x{L}";
  p.m_strDesignName = L"Исполнение 1";
  p.m_viewFlags = kViewFront;
  p.m_pntOrigin = KyGePoint3d(i, i % 100, 0);
  p.m_vecPlane = KyGeVector3d(0, 1, 0);
  p.SetTableRow(1, i % 10);
  if (!parent.IsNull()) {
    StdConstraint c;
    c.kind = kStdParams;
    c.parentId = parent;
    c.childId = p.ID();
    c.childName = L"L";
    c.parentName = L"L";
    c.expression = L"obj.L";
    p.m_links.Add(c);
  }
}

std::string savedDrawing() {
  const std::string path = folder() + "/parts.kyd";
  if (std::filesystem::exists(path)) return path;
  start();
  IKyDocument* d = nullptr;
  gpKyDocManager->createDocument(&d, nullptr, true);
  kyrWorkID previous;
  for (int i = 0; i < kParts; ++i) {
    IKyObject* object = gpKyObjManager->createObject(IID_IKyStdPart, 0);
    gpKyObjManager->addToDocument(object, d);
    void* part = nullptr;
    object->QueryInterface(IID_CKYRObject, &part);
    fill(*static_cast<CKYRObject*>(static_cast<IKyStdPart*>(part)), i, previous);
    previous = object->ID();
    static_cast<IKyStdPart*>(part)->Release();
    object->Release();
  }
  if (FAILED(d->save(kyrUtf8ToWide(path).c_str()))) std::abort();
  d->close();
  d->Release();
  return path;
}

IKyDocument* openDrawing() {
  static IKyDocument* doc = [] {
    start();
    IKyDocument* d = nullptr;
    if (FAILED(gpKyDocManager->openDocument(&d, kyrUtf8ToWide(savedDrawing()).c_str(), true, false))) std::abort();
    return d;
  }();
  return doc;
}

// The stream bytes of every part of the drawing, as the drawing stores them.
const std::vector<std::vector<uint8_t>>& blobs() {
  static std::vector<std::vector<uint8_t>> all = [] {
    std::vector<std::vector<uint8_t>> out;
    kyrWorkIDArray ids;
    openDrawing()->getObjectIds(ids);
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

// The floor of saving: the same rows in a table of the drawing's shape, one transaction, renamed.
void directWrite(const std::string& target, const std::vector<std::vector<uint8_t>>& all) {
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
    sqlite3_bind_blob(insert, 1, &IID_IKyStdPart, sizeof(GUID), SQLITE_TRANSIENT);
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

// The floor of opening: every object row read and its bytes copied, nothing decoded.
size_t directRead(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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
  sqlite3_finalize(q);
  sqlite3_close(db);
  return bytes;
}

void BM_OpenOurs(benchmark::State& state) {
  const std::wstring path = kyrUtf8ToWide(savedDrawing());
  for (auto _ : state) {
    IKyDocument* opened = nullptr;
    if (FAILED(gpKyDocManager->openDocument(&opened, path.c_str(), false, false)) || opened->getObjectCount() != kParts)
      state.SkipWithError("open failed");
    state.PauseTiming();
    if (opened) {
      opened->close();
      opened->Release();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_OpenOurs)->Name("StdOpen/ours")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_OpenFloor(benchmark::State& state) {
  const std::string file = savedDrawing();
  for (auto _ : state) benchmark::DoNotOptimize(directRead(file));
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_OpenFloor)->Name("StdOpen/floor")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Saving waits for the disk like its floor; both are held to processor time.
void BM_SaveOurs(benchmark::State& state) {
  IKyDocument* doc = openDrawing();
  const std::wstring path = kyrUtf8ToWide(folder() + "/bench.kyd");
  for (auto _ : state)
    if (FAILED(doc->save(path.c_str()))) state.SkipWithError("save failed");
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SaveOurs)->Name("StdSave/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveFloor(benchmark::State& state) {
  const auto& all = blobs();
  const std::string target = folder() + "/direct.db";
  for (auto _ : state) directWrite(target, all);
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_SaveFloor)->Name("StdSave/floor")->Unit(benchmark::kMillisecond)->Iterations(5);

KYR_BENCH_MEASURE("Drawing save, 10 000 standard parts", "StdSave/ours", "StdSave/floor", 0);
KYR_BENCH_MEASURE("Drawing open, 10 000 standard parts", "StdOpen/ours", "StdOpen/floor", 0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder());
  return 0;
}
