// The interpreter against the same program in Python 3 and in Lua 5.4: a loop of a million turns over
// arithmetic, string building and a point function. In process, and as whole processes on a file
// (the smallest host of the interpreter against python3 and lua5.4 starting on theirs). A floor that
// is not installed is skipped, not failed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "CMAnalyzer.h"
#include "ParserHost.h"
#include "kyrbench/KyrBenchMeasure.h"

namespace {
const wchar_t* const kScript =
    L"i = 0; s = 0; t = \"\"; d = 0;\n"
    L"while (i < 1000000) {\n"
    L"  s = s + i * 2 - i / 3;\n"
    L"  t = \"n\" + i;\n"
    L"  d = d + veclen(getMiddle(Point(i, 0, 0), Point(0, i, 0)) - Point(0, 0, 0));\n"
    L"  i = i + 1;\n"
    L"}\n";

const char* const kPython =
    "import math\n"
    "i = 0; s = 0; t = ''; d = 0\n"
    "while i < 1000000:\n"
    "    s = s + i * 2 - i / 3\n"
    "    t = 'n' + format(round(i, 3), '.15g')\n"
    "    m = ((i + 0) / 2, (0 + i) / 2, 0)\n"
    "    d = d + math.sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2])\n"
    "    i = i + 1\n";

// Globals and a table for the middle point, as the Python program has them.
const char* const kLua =
    "i = 0; s = 0; t = ''; d = 0\n"
    "while i < 1000000 do\n"
    "  s = s + i * 2 - i / 3\n"
    "  t = 'n' .. string.format('%.15g', math.floor(i * 1000 + 0.5) / 1000)\n"
    "  m = {(i + 0) / 2, (0 + i) / 2, 0}\n"
    "  d = d + math.sqrt(m[1] * m[1] + m[2] * m[2] + m[3] * m[3])\n"
    "  i = i + 1\n"
    "end\n";

class QuietHost : public IKyrParserHost {
 public:
  void print(const wchar_t*) override {}
  int messageBox(const wchar_t*, unsigned) override { return 7; }  // No: keep looping past 30000
};

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The three programs as files in a folder of this run, removed at exit.
class ProgramFiles {
 public:
  ProgramFiles() : m_folder(std::filesystem::temp_directory_path() / ("kyrparser_bench." + std::to_string(getpid()))) {
    std::filesystem::create_directories(m_folder);
    std::string script;
    for (const wchar_t* c = kScript; *c; ++c) script += char(*c);  // the script is ASCII
    write("loop.kyr", script);
    write("loop.py", kPython);
    write("loop.lua", kLua);
  }
  ~ProgramFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  std::string path(const char* name) const { return (m_folder / name).string(); }

 private:
  void write(const char* name, const std::string& text) const { std::ofstream(m_folder / name) << text; }
  std::filesystem::path m_folder;
};

const ProgramFiles& programFiles() {
  static const ProgramFiles s_files;
  return s_files;
}

// Runs a program on its file as a whole process per iteration.
void runProcess(benchmark::State& state, const std::string& program, const char* file) {
  if (!installed(program)) {
    state.SkipWithError((program + " is not installed").c_str());
    return;
  }
  const std::string command = program + " " + programFiles().path(file) + " >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError((program + " failed").c_str());
  }
}

void BM_ScriptLoop(benchmark::State& state) {
  QuietHost host;
  kyrParserSetHost(&host);
  for (auto _ : state) {
    CMAnalyzer a;
    a.SetMode(2);
    const bool ok = a.Run(kScript);
    if (!ok || a.GetDouble(L"i") != 1000000) state.SkipWithError("script failed");
    benchmark::DoNotOptimize(a.GetDouble(L"d"));
  }
  kyrParserSetHost(nullptr);
}
BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PythonLoop(benchmark::State& state) {
  if (!installed("python3")) {
    state.SkipWithError("python3 is not installed");
    return;
  }
  std::string command = "python3 -c \"";
  command += kPython;
  command += "\"";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("python3 failed");
  }
}
BENCHMARK(BM_PythonLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LuaLoop(benchmark::State& state) { runProcess(state, "lua5.4", "loop.lua"); }
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Whole processes: the interpreter's host starting on the script file, against python3 on its file.
void BM_ScriptProcess(benchmark::State& state) { runProcess(state, KYR_SCRIPT_HOST, "loop.kyr"); }
BENCHMARK(BM_ScriptProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_PythonProcess(benchmark::State& state) { runProcess(state, "python3", "loop.py"); }
BENCHMARK(BM_PythonProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

KYR_BENCH_MEASURE("Script loop, faster than CPython", "BM_ScriptLoop", "BM_PythonLoop", 1);
KYR_BENCH_MEASURE("Script loop against Lua 5.4", "BM_ScriptLoop", "BM_LuaLoop", 0);
KYR_BENCH_MEASURE("Script process, faster than CPython's", "BM_ScriptProcess", "BM_PythonProcess", 1);
}  // namespace

BENCHMARK_MAIN();
