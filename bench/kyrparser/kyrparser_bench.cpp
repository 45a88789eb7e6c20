// The interpreter against the same program in Python 3: a loop of a million turns over arithmetic,
// string building and a point function.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

class QuietHost : public IKyrParserHost {
 public:
  void print(const wchar_t*) override {}
  int messageBox(const wchar_t*, unsigned) override { return 7; }  // No: keep looping past 30000
};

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
  std::string command = "python3 -c \"";
  command += kPython;
  command += "\"";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("python3 failed");
  }
}
BENCHMARK(BM_PythonLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The second floor: the same loop in Lua 5.4, when it is installed.
const char* const kLua =
    "i = 0; s = 0; t = ''; d = 0\n"
    "while i < 1000000 do\n"
    "  s = s + i * 2 - i / 3\n"
    "  t = 'n' .. string.format('%.15g', i)\n"
    "  m = {(i + 0) / 2, (0 + i) / 2, 0}\n"
    "  d = d + math.sqrt(m[1] * m[1] + m[2] * m[2] + m[3] * m[3])\n"
    "  i = i + 1\n"
    "end\n";

void BM_LuaLoop(benchmark::State& state) {
  const std::string command = std::string("lua5.4 -e \"") + kLua + "\"";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("lua5.4 failed or is not installed");
  }
}
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

KYR_BENCH_MEASURE("Script loop, faster than CPython", "BM_ScriptLoop", "BM_PythonLoop", 1);
KYR_BENCH_MEASURE("Script loop against Lua 5.4", "BM_ScriptLoop", "BM_LuaLoop", 0);
}  // namespace

BENCHMARK_MAIN();
