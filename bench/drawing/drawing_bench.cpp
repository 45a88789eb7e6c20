// Saving and opening a drawing through the documents ("ours") against writing and reading the same
// object rows with SQLite directly ("floor"). Each "ours" case runs its floor in turn with it and
// reports counters: ratio (ours over the floor, the median of the runs) and aim (the ratio to stay
// under). Opening a million lines also reports the peak memory per object it took.
#include <filesystem>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kytyp/IKyDbObject.h"
#include "kytyp/IKyDocument.h"
#include "kyrnctl/IKyPlainEntities.h"
#include "kytyp/IKyrStream.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {

constexpr int kEntities = 100000;
constexpr int kMillion = 1000000;
std::string folder() {
  static std::string dir = [] {
    std::string d = "/tmp/kyrbenchXXXXXX";
    if (!::mkdtemp(d.data())) std::abort();
    return d;
  }();
  return dir;
}

double wallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// How long work takes on the given clock.
double timed(const std::function<void()>& work, double (*clock)()) {
  const double start = clock();
  work();
  return clock() - start;
}

// Resident and peak resident memory of the process in bytes; the peak can be reset.
long long statusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return std::atoll(line.c_str() + prefix.size()) * 1024;
  return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void startManagers() {
  static bool started = [] {
    volatile auto keep = &kyrRegisterPlainEntities;
    (void)keep;
    kyrStartObjectManagers();
    return true;
  }();
  (void)started;
}

// A drawing of count lines saved to a file, made once per count; the document is closed again, so
// that opening the file finds none of its ids taken.
std::string savedDrawing(int count) {
  const std::string path = folder() + "/lines-" + std::to_string(count) + ".kyd";
  if (std::filesystem::exists(path)) return path;
  startManagers();
  IKyDocument* d = nullptr;
  gpKyDocManager->createDocument(&d, nullptr, true);
  for (int i = 0; i < count; ++i) {
    MObjPtr<IKyObject> object(gpKyObjManager->createObject(IID_IKyLine, 0), false);
    void* part = nullptr;
    object->QueryInterface(IID_IKyLine, &part);
    static_cast<IKyLine*>(part)->set(KyGePoint3d(i, 0, 0), KyGePoint3d(i, 10, 0));
    object->Release();
    gpKyObjManager->addToDocument(object, d);
  }
  gpKyObjManager->updateAll();
  if (FAILED(d->save(kyrUtf8ToWide(path).c_str()))) std::abort();
  d->close();
  d->Release();
  return path;
}

// A drawing of a million lines: a saved drawing of a thousand, its rows repeated in SQL under
// new ids (each object's GUID its work id, as saved drawings have them), so that making it leaves
// almost nothing behind in the process.
std::string millionDrawing() {
  const std::string path = folder() + "/lines-" + std::to_string(kMillion) + ".kyd";
  if (std::filesystem::exists(path)) return path;
  std::filesystem::copy_file(savedDrawing(kMillion / 1000), path);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const int rc = sqlite3_exec(db,
                              "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999)"
                              " INSERT INTO objects(class_id, work_id, guid, owner, layer, color, line_type, line_type_scale, line_weight,"
                              " scale, unit_scale, visibility, dependents, data) SELECT o.class_id, randomblob(16), x'', o.owner,"
                              " o.layer, o.color, o.line_type, o.line_type_scale, o.line_weight, o.scale, o.unit_scale, o.visibility,"
                              " o.dependents, o.data FROM n, objects o; UPDATE objects SET guid = work_id; COMMIT;",
                              nullptr, nullptr, nullptr);
  sqlite3_close(db);
  if (rc != SQLITE_OK) std::abort();
  return path;
}

// The open document of kEntities lines the save cases write, made once.
IKyDocument* openDrawing() {
  static IKyDocument* doc = [] {
    startManagers();
    IKyDocument* d = nullptr;
    if (FAILED(gpKyDocManager->openDocument(&d, kyrUtf8ToWide(savedDrawing(kEntities)).c_str(), true, false))) std::abort();
    return d;
  }();
  return doc;
}

// The stream bytes of every object of the drawing, as the drawing stores them.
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

// The floor of saving: the same rows with the same table shape, one transaction, then renamed.
// rows rows cycle through the given blobs with ids of their own.
void directWrite(const std::string& target, const std::vector<std::vector<uint8_t>>& all, int rows) {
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
  for (int i = 0; i < rows; ++i) {
    const auto& blob = all[size_t(i) % all.size()];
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

// The floor of opening: every row of the drawing's object table read, its bytes copied, nothing
// decoded.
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

// The ratio counters of an "ours" case. Ours and its floor run in turn, so that each pair meets the
// same load of a shared machine; the ratio is the median of the pairs'.
class Ratio {
 public:
  void add(double ours, double floor) {
    if (floor > 0) m_ratios.push_back(ours / floor);
  }
  void report(benchmark::State& state, double aim) {
    state.counters["ratio"] = median(m_ratios);
    state.counters["aim"] = aim;
  }

 private:
  std::vector<double> m_ratios;
};

// ---------------------------------------------------------------- open

// Opens path once, timed; the peak memory the open added goes into peakBytes.
bool timedOpen(const std::wstring& path, int count, double& seconds, long long& peakBytes) {
  resetPeak();
  const long long before = statusBytes("VmRSS");
  const double start = wallSeconds();
  IKyDocument* opened = nullptr;
  const bool ok = SUCCEEDED(gpKyDocManager->openDocument(&opened, path.c_str(), false, false)) && opened->getObjectCount() == count;
  seconds = wallSeconds() - start;
  peakBytes = statusBytes("VmHWM") - before;
  if (opened) {
    opened->close();
    opened->Release();
  }
  return ok;
}

// Opens the drawing in file, of count objects, in turn with its floor.
void openCase(benchmark::State& state, const std::string& file, int count) {
  const std::wstring path = kyrUtf8ToWide(file);
  Ratio ratio;
  for (auto _ : state) {
    double seconds = 0;
    long long bytes = 0;
    if (!timedOpen(path, count, seconds, bytes)) state.SkipWithError("open failed");
    state.SetIterationTime(seconds);
    ratio.add(seconds, timed([&] { benchmark::DoNotOptimize(directRead(file)); }, wallSeconds));
  }
  ratio.report(state, 1.5);
  state.SetItemsProcessed(state.iterations() * count);
}

// A million lines, opened in a child process made first: the memory a process has freed before
// would hide part of the peak, and the heap the million objects leave behind would slow the cases
// after. peak_mb is what the open added to the process, process_peak_mb the process's own peak,
// held to 400 MB (peak_aim_mb).
void BM_OpenMillionOurs(benchmark::State& state) {
  const std::string file = millionDrawing();
  const std::wstring path = kyrUtf8ToWide(file);
  for (auto _ : state) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) std::abort();
    const pid_t child = ::fork();
    if (child == 0) {
      double result[3] = {-1, 0, 0};
      long long bytes = 0;
      startManagers();
      if (timedOpen(path, kMillion, result[0], bytes)) result[1] = double(bytes);
      result[2] = double(statusBytes("VmHWM"));
      if (::write(pipeEnds[1], result, sizeof result) != sizeof result) ::_exit(1);
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    double result[3] = {-1, 0, 0};
    const bool got = ::read(pipeEnds[0], result, sizeof result) == sizeof result;
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    if (!got || result[0] < 0) {
      state.SkipWithError("open failed");
      break;
    }
    state.SetIterationTime(result[0]);
    Ratio ratio;
    ratio.add(result[0], timed([&] { benchmark::DoNotOptimize(directRead(file)); }, wallSeconds));
    ratio.report(state, 1.5);
    state.counters["peak_bytes_per_object"] = result[1] / kMillion;
    state.counters["peak_mb"] = result[1] / (1 << 20);
    state.counters["process_peak_mb"] = result[2] / (1 << 20);
    state.counters["peak_aim_mb"] = 400;
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_OpenMillionOurs)->Name("OpenMillion/ours")->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// No open document shares ids with the drawing: the usual case.
void BM_OpenOurs(benchmark::State& state) { openCase(state, savedDrawing(kEntities), kEntities); }
BENCHMARK(BM_OpenOurs)->Name("Open/ours")->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_OpenFloor(benchmark::State& state) {
  const std::string file = savedDrawing(kEntities);
  for (auto _ : state) benchmark::DoNotOptimize(directRead(file));
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_OpenFloor)->Name("Open/floor")->Unit(benchmark::kMillisecond)->Iterations(5);

// A copy of a drawing that is open already: every id is taken, so every object is renamed.
void BM_OpenCopyOurs(benchmark::State& state) {
  openDrawing();
  const std::string file = savedDrawing(kEntities);
  const std::string copy = folder() + "/copy.kyd";
  std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
  openCase(state, copy, kEntities);
}
BENCHMARK(BM_OpenCopyOurs)->Name("OpenCopy/ours")->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// ---------------------------------------------------------------- save

void BM_SaveOurs(benchmark::State& state) {
  IKyDocument* doc = openDrawing();
  const std::wstring path = kyrUtf8ToWide(folder() + "/bench.kyd");
  const auto& all = blobs();
  const std::string target = folder() + "/direct.db";
  // Saving is held to the floor in processor time: both wait for the disk alike.
  Ratio ratio;
  for (auto _ : state) {
    const double ours = timed([&] {
      if (FAILED(doc->save(path.c_str()))) state.SkipWithError("save failed");
    }, cpuSeconds);
    state.PauseTiming();
    ratio.add(ours, timed([&] { directWrite(target, all, kEntities); }, cpuSeconds));
    state.ResumeTiming();
  }
  ratio.report(state, 1.3);
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_SaveOurs)->Name("Save/ours")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveFloor(benchmark::State& state) {
  const auto& all = blobs();
  const std::string target = folder() + "/direct.db";
  for (auto _ : state) directWrite(target, all, kEntities);
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_SaveFloor)->Name("Save/floor")->Unit(benchmark::kMillisecond)->Iterations(5);
KYR_BENCH_MEASURE("Drawing save, 100 000 lines", "Save/ours", "Save/floor", 1.3);
KYR_BENCH_MEASURE("Drawing open, 100 000 lines", "Open/ours", "Open/floor", 1.5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder());
  return 0;
}
