// The host's render path on a drawing of 20 000 entities (ours) against reading every row of the
// same file with plain SQLite (the floor). Each iteration times both, so a busy machine slows them
// alike; the ratio is of the medians.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Host.h"
#include "cli/ScriptSource.h"
#include "drawing/HostDrawing.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {

constexpr int kEntities = 20000;
// The render may take this many times the floor.
constexpr double kAim = 3.0;

// A folder of the run's own, removed at its end.
const std::string& folder() {
  static const struct Folder {
    std::string path = "/tmp/kyrrenderXXXXXX";
    Folder() {
      if (!::mkdtemp(path.data())) std::abort();
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } dir;
  return dir.path;
}

// A script drawing kEntities objects on a grid: lines only, or the host's kinds in turn (line,
// polyline with an arc, circle, arc, text).
std::string script(bool mixed) {
  std::ostringstream s;
  for (int i = 0; i < kEntities; ++i) {
    const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
    switch (mixed ? i % 5 : 0) {
      case 0: s << "LINE\n" << x << ',' << y << '\n' << x + 8 << ',' << y + 3 << "\n\n"; break;
      case 1: s << "PLINE\n" << x << ',' << y << '\n' << x + 6 << ',' << y << "\nA\n" << x + 6 << ',' << y + 6 << "\nL\n"
                << x << ',' << y + 6 << "\nC\n"; break;
      case 2: s << "CIRCLE\n" << x + 4 << ',' << y + 4 << "\n3\n"; break;
      case 3: s << "ARC\n" << x << ',' << y << '\n' << x + 4 << ',' << y + 3 << '\n' << x + 8 << ',' << y << '\n'; break;
      default: s << "TEXT\n" << x << ',' << y << "\n1.5\n30\n\"T" << i << "\"\n"; break;
    }
  }
  return s.str();
}

struct Session {
  std::ostringstream out, err;
  Host host{out, err};
  HostDrawing drawing{host};
  Session() { host.setQuiet(true); }
};

// The drawing of one kind, saved once.
const std::string& drawingFile(bool mixed) {
  static std::string files[2];
  std::string& file = files[mixed];
  if (!file.empty()) return file;
  file = folder() + (mixed ? "/mixed.kyd" : "/lines.kyd");
  Session s;
  std::istringstream in(script(mixed));
  ScriptSource source(in, "render.scr");
  if (s.drawing.create() != kExitOk || s.host.runScript(source) != kExitOk || s.drawing.save(file) != kExitOk) std::abort();
  s.drawing.close();
  return file;
}

// What kyrcad render does once its modules are loaded.
void render(Session& s, const std::string& file, const std::string& picture) {
  if (s.drawing.open(file) != kExitOk || s.drawing.writeSvg(picture) != kExitOk) std::abort();
  s.drawing.close();
}

// Every column of every object row as its own type, the bytes of texts and blobs copied out as a
// reader keeps them.
void readRows(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT * FROM objects ORDER BY seq", -1, &rows, nullptr) != SQLITE_OK)
    std::abort();
  std::string bytes;
  double numbers = 0;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    for (int c = 0; c < sqlite3_column_count(rows); ++c) {
      const int type = sqlite3_column_type(rows, c);
      if (type == SQLITE_INTEGER) numbers += double(sqlite3_column_int64(rows, c));
      if (type == SQLITE_FLOAT) numbers += sqlite3_column_double(rows, c);
      if (type != SQLITE_TEXT && type != SQLITE_BLOB) continue;
      const void* data = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(rows, c)) : sqlite3_column_blob(rows, c);
      bytes.assign(data ? static_cast<const char*>(data) : "", size_t(sqlite3_column_bytes(rows, c)));
    }
  }
  benchmark::DoNotOptimize(bytes);
  benchmark::DoNotOptimize(numbers);
  sqlite3_finalize(rows);
  sqlite3_close(db);
}

template <class F>
double seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// Range 0: lines, 1: the mixed kinds.
void BM_RenderOurs(benchmark::State& state) {
  const std::string& file = drawingFile(state.range(0) != 0);
  const std::string picture = folder() + "/picture.svg";
  Session s;
  std::vector<double> ours, floor;
  for (auto _ : state) {
    floor.push_back(seconds([&] { readRows(file); }));
    ours.push_back(seconds([&] { render(s, file, picture); }));
    state.SetIterationTime(ours.back());
  }
  state.counters["ratio"] = median(ours) / median(floor);
  state.counters["aim"] = kAim;
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_RenderOurs)->Name("render/ours")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_RenderFloor(benchmark::State& state) {
  const std::string& file = drawingFile(state.range(0) != 0);
  for (auto _ : state) readRows(file);
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_RenderFloor)->Name("render/floor")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);
KYR_BENCH_MEASURE("Picture of 20 000 entities against reading their rows", "render/ours", "render/floor", 3);

}  // namespace

BENCHMARK_MAIN();
