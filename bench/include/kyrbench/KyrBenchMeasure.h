// The measures a benchmark program declares for scripts/bench (the convention is described at the
// top of bench/CMakeLists.txt): each one names the case that runs our code, the case that runs its
// floor, and the aim.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

// Registers one measure in the context stanza of the program's report, keyed by the line it is
// declared on, so that the table keeps the order of the declarations.
struct KyrBenchMeasure {
  KyrBenchMeasure(int line, const char* name, const char* ours, const char* floor, double aim) {
    char key[32], value[512];
    std::snprintf(key, sizeof key, "kyr-measure-%05d", line);
    std::snprintf(value, sizeof value, "%s|%s|%s|%g", name, ours, floor, aim);
    benchmark::AddCustomContext(key, value);
  }
};

#define KYR_BENCH_CONCAT_(a, b) a##b
#define KYR_BENCH_CONCAT(a, b) KYR_BENCH_CONCAT_(a, b)
// KYR_BENCH_MEASURE("KyrArray append", "ArrayAppend_Kyr", "ArrayAppend_Std", 1.2);
#define KYR_BENCH_MEASURE(name, ours, floor, aim) \
  static const KyrBenchMeasure KYR_BENCH_CONCAT(kyrBenchMeasure, __LINE__)(__LINE__, name, ours, floor, aim)
